// The headless recorder: what each drawing call records, and that bad ids never crash.
#include <gtest/gtest.h>

#include "engine/gfx/draw.h"
#include "engine/gfx/headless.h"
#include "engine/gfx/sprite.h"
#include "gfx_fixture.h"

using namespace eng;

namespace {

// Installs a renderer that records drawing calls instead of drawing them, then makes calls through
// the public drawing functions and reads back what was recorded. Drawing state is global and
// outlives a test, so SetUp puts colour, alpha, fog, alignment and view back to known values and
// opens a frame. TearDown takes the recorder out again before the fixture that owns it is
// destroyed. Blend mode and font are not part of that reset, so a test that changes the blend mode
// restores it itself.
class Recorder : public ::testing::Test {
protected:
    void SetUp() override {
        set_renderer(&rec);
        draw_frame_begin();
        draw_set_colour(c_white);
        draw_set_alpha(1);
        draw_set_fog(false, 0);
        draw_set_halign(HAlign::left);
        draw_set_valign(VAlign::top);
        view_set(0, 0, 720, 1280);
        three = gfxtest::flat_sprite("rec_three", 10, 10, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}, 5, 5);
    }
    void TearDown() override { set_renderer(nullptr); }

    HeadlessRenderer rec;
    int three = -1;
};

TEST_F(Recorder, SpriteCallKeepsItsArguments) {
    gpu_set_blendmode(BlendMode::add);
    // The arguments differ from one another, so two of them swapped on the way to the record would
    // show up below.
    draw_sprite_ext(three, 1, 10, 20, 2, 3, 45, c_red, 0.5);
    // Restored before the first ASSERT, which would leave the test early. The record must still
    // say add, because a call keeps the state it was made under.
    gpu_set_blendmode(BlendMode::normal);
    ASSERT_EQ(rec.calls().size(), 1u);
    const DrawCall& c = rec.calls()[0];
    EXPECT_EQ(c.kind, DrawKind::sprite);
    EXPECT_EQ(c.sprite, three);
    EXPECT_EQ(c.sprite_name, "rec_three");
    EXPECT_EQ(c.frame, 1);
    EXPECT_DOUBLE_EQ(c.x, 10);
    EXPECT_DOUBLE_EQ(c.y, 20);
    EXPECT_DOUBLE_EQ(c.xscale, 2);
    EXPECT_DOUBLE_EQ(c.yscale, 3);
    EXPECT_DOUBLE_EQ(c.rotation, 45);
    EXPECT_EQ(c.colour, c_red);
    EXPECT_DOUBLE_EQ(c.alpha, 0.5);
    EXPECT_EQ(c.blend, BlendMode::add);
    EXPECT_EQ(c.target, kScreen);
    EXPECT_FALSE(c.gui);
    EXPECT_EQ(rec.count_sprite("rec_three"), 1);
}

TEST_F(Recorder, FrameIndexWrapsDownAndAround) {
    // The index is floored first and then wrapped into 0 to 2. So -0.5 becomes -1 and then 2, -4
    // is two steps above -6 and gives 2, and 1e9 gives 1 because 999999999 divides by 3.
    const std::pair<double, int> cases[] = {{0, 0}, {2.9, 2}, {3, 0}, {7.5, 1}, {-1, 2}, {-0.5, 2}, {-4, 2}, {1e9, 1}};
    for (auto [given, want] : cases) {
        // Without this the record would grow from case to case and the size check of 1 would fail
        // on the second one.
        rec.clear_calls();
        draw_sprite(three, given, 0, 0);
        ASSERT_EQ(rec.calls().size(), 1u) << given;
        EXPECT_EQ(rec.calls()[0].frame, want) << "frame " << given;
    }
}

TEST_F(Recorder, UnknownSpritesDrawNothing) {
    int gone = gfxtest::flat_sprite("rec_gone", 4, 4, {{1, 1, 1, 255}});
    sprite_delete(gone);
    int empty = gfxtest::flat_sprite("rec_empty", 4, 4, {});
    // Four ways for an id to be bad: negative, far out of range, deleted, and made from an empty
    // list of frames.
    for (int bad : {-1, 99999, gone, empty}) {
        draw_sprite(bad, 0, 1, 1);
        draw_sprite_ext(bad, 0, 1, 1, 1, 1, 0, c_white, 1);
        draw_sprite_part(bad, 0, 0, 0, 2, 2, 1, 1);
        draw_sprite_part_ext(bad, 0, 0, 0, 2, 2, 1, 1, 1, 1, c_white, 1);
        draw_sprite_stretched(bad, 0, 1, 1, 5, 5);
        draw_sprite_stretched_ext(bad, 0, 1, 1, 5, 5, c_white, 1);
        draw_sprite_pos(bad, 0, 0, 0, 1, 0, 1, 1, 0, 1, 1);
        draw_sprite_general(bad, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1);
        draw_sprite_tiled(bad, 0, 0, 0);
        // A primitive opened with a bad sprite must swallow its vertices and its end as well,
        // leaving no untextured triangle in the record.
        draw_primitive_begin_texture(PrimKind::triangle_list, bad, 0);
        draw_vertex_texture(0, 0, 0, 0);
        draw_vertex_texture(1, 0, 1, 0);
        draw_vertex_texture(1, 1, 1, 1);
        draw_primitive_end();
        EXPECT_EQ(sprite_hue_shift(bad, 90), -1);
        EXPECT_EQ(sprite_get_number(bad), 0);
    }
    // One check after the loop is enough, since nothing clears the record in between.
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(Recorder, ShapesKeepTheirGeometryAndState) {
    draw_set_colour(c_blue);
    draw_set_alpha(0.25);
    draw_rectangle(1, 2, 3, 4, true);
    draw_line_width(5, 6, 7, 8, 3);
    // The amount 150 is beyond a full bar. It is recorded as 100, and the colour is then the far
    // end of the red to green mix, plain green.
    draw_healthbar(0, 0, 100, 10, 150, c_black, c_red, c_green, BarDir::left_to_right, true, false);
    draw_primitive_begin(PrimKind::triangle_fan);
    // Five vertices still make one recorded call, which is why the total below is 4: rectangle,
    // line, bar and fan.
    for (int k = 0; k < 5; ++k) draw_vertex_colour(k, k * 2, c_red, 1);
    draw_primitive_end();
    ASSERT_EQ(rec.calls().size(), 4u);
    const DrawCall& r = rec.calls()[0];
    EXPECT_EQ(r.kind, DrawKind::rectangle);
    EXPECT_TRUE(r.outline);
    EXPECT_EQ(r.colour, c_blue);
    EXPECT_DOUBLE_EQ(r.alpha, 0.25);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::array{r.x, r.y, r.x2, r.y2}), (std::array{1.0, 2.0, 3.0, 4.0}));
    const DrawCall& l = rec.calls()[1];
    EXPECT_EQ(l.kind, DrawKind::line);
    // A line keeps its thickness in w, while its end point goes to x2 and y2.
    EXPECT_DOUBLE_EQ(l.w, 3);
    EXPECT_DOUBLE_EQ(l.x2, 7);
    const DrawCall& h = rec.calls()[2];
    EXPECT_DOUBLE_EQ(h.value, 100);  // amounts above 100 fill the bar, no more
    EXPECT_EQ(h.colour, c_green);
    const DrawCall& p = rec.calls()[3];
    EXPECT_EQ(p.kind, DrawKind::primitive);
    EXPECT_EQ(p.prim, PrimKind::triangle_fan);
    EXPECT_EQ(p.vertices, 5);
    // The health bar is recorded under a kind of its own and does not add to the rectangles.
    EXPECT_EQ(rec.count(DrawKind::rectangle), 1);
}

TEST_F(Recorder, CallsCarryTargetPassAndFog) {
    int s = surface_create(32, 32);
    ASSERT_TRUE(surface_set_target(s));
    draw_sprite(three, 0, 0, 0);
    surface_reset_target();
    draw_begin_gui();
    draw_set_fog(true, c_yellow);
    draw_sprite(three, 0, 0, 0);
    // Fog and pass are put back before the checks. The second call must still report both, as they
    // were on when it was made.
    draw_set_fog(false, 0);
    draw_begin_world();
    ASSERT_EQ(rec.calls().size(), 2u);
    EXPECT_EQ(rec.calls()[0].target, s);
    EXPECT_FALSE(rec.calls()[0].gui);
    EXPECT_EQ(rec.calls()[1].target, kScreen);
    EXPECT_TRUE(rec.calls()[1].gui);
    EXPECT_TRUE(rec.calls()[1].fog);
    EXPECT_EQ(rec.calls()[1].fog_colour, c_yellow);
    surface_free(s);
}

TEST_F(Recorder, EachFrameStartsWithAnEmptyRecord) {
    draw_sprite(three, 0, 0, 0);
    draw_frame_end();
    // SetUp opened the frame that ends here, so the count goes to 1 without a draw_frame_begin in
    // this test.
    EXPECT_EQ(rec.frames(), 1);
    EXPECT_EQ(rec.calls().size(), 1u);  // readable until the next frame begins
    draw_frame_begin();
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(Recorder, TextsAreRecordedInOrder) {
    int f = font_add(gfxtest::font_path(), 24, false, 32, 127);
    ASSERT_GE(f, 0);
    draw_set_font(f);
    draw_set_halign(HAlign::centre);
    // These characters lie outside the range 32 to 127 given to font_add, yet the text is recorded
    // unchanged.
    draw_text(1, 2, "子弹时间");
    draw_text_ext_transformed_colour(3, 4, "1234", 30, 200, 2, 2, 90, c_red, c_green, c_blue, c_white, 0.5);
    EXPECT_EQ(rec.texts(), (std::vector<std::string>{"子弹时间", "1234"}));
    EXPECT_TRUE(rec.drew_text("1234"));
    // The match is on the whole text: "123" is only the start of a recorded one.
    EXPECT_FALSE(rec.drew_text("123"));
    const DrawCall& t = rec.calls()[1];
    EXPECT_EQ(t.font, f);
    EXPECT_EQ(t.halign, HAlign::centre);
    // For text, value holds the line separation and w the wrapping width. Of the four corner
    // colours, the first ends up in colour.
    EXPECT_DOUBLE_EQ(t.value, 30);
    EXPECT_DOUBLE_EQ(t.w, 200);
    EXPECT_DOUBLE_EQ(t.rotation, 90);
    EXPECT_EQ(t.colour, c_red);
    EXPECT_DOUBLE_EQ(t.alpha, 0.5);
    font_delete(f);
}

TEST_F(Recorder, SurfacesHoldTheirClearedColour) {
    int s = surface_create(8, 4);
    ASSERT_TRUE(surface_exists(s));
    EXPECT_EQ(surface_get_width(s), 8);
    EXPECT_EQ(surface_getpixel(s, 3, 3), (Rgba{0, 0, 0, 0}));  // new surfaces are transparent
    surface_set_target(s);
    draw_clear_alpha(make_colour_rgb(10, 20, 30), 0.5);
    surface_reset_target();
    // Alpha 0.5 is 127.5 on the 0 to 255 scale and comes out rounded up to 128.
    EXPECT_EQ(surface_getpixel(s, 3, 3), (Rgba{10, 20, 30, 128}));
    // The surface has columns 0 to 7. A copy 4 wide from column 6 takes columns 6 and 7 into its
    // own 0 and 1, and its columns 2 and 3 stay transparent. The width remains 4 and is not cut to
    // the part that overlaps.
    int copy = sprite_create_from_surface(s, 6, 0, 4, 4, 1, 2);  // half of it lies outside
    const Sprite* sp = sprites().get(copy);
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->info.width, 4);
    EXPECT_DOUBLE_EQ(sp->info.yorigin, 2);
    EXPECT_EQ(sp->frames[0].at(1, 0), (Rgba{10, 20, 30, 128}));
    EXPECT_EQ(sp->frames[0].at(3, 0), (Rgba{0, 0, 0, 0}));
    sprite_delete(copy);
    surface_free(s);
    EXPECT_FALSE(surface_exists(s));
}

TEST_F(Recorder, StaleAndBadSurfaceIdsAreHarmless) {
    int s = surface_create(4, 4);
    surface_set_target(s);
    surface_free(s);  // freeing the target falls back to the screen
    EXPECT_EQ(surface_get_target(), kScreen);
    EXPECT_FALSE(surface_set_target(s));
    int t = surface_create(4, 4);
    // Were an id handed out twice, the stale s in the loop below would reach the live surface t.
    EXPECT_NE(t, s);  // ids are not reused
    for (int bad : {s, -1, 123456}) {
        draw_surface(bad, 0, 0);
        draw_surface_ext(bad, 0, 0, 1, 1, 0, c_white, 1);
        draw_surface_part(bad, 0, 0, 2, 2, 0, 0);
        draw_surface_stretched(bad, 0, 0, 9, 9);
        EXPECT_EQ(surface_getpixel(bad, 0, 0), (Rgba{}));
        EXPECT_EQ(sprite_create_from_surface(bad, 0, 0, 2, 2, 0, 0), -1);
        // For s this is a second free, which must leave t and the renderer untouched.
        surface_free(bad);
    }
    EXPECT_EQ(rec.count(DrawKind::surface), 0);
    // Zero, negative and oversized dimensions all give -1 instead of a surface.
    for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {100000, 4}}) EXPECT_EQ(surface_create(w, h), -1);
    surface_reset_target();  // more resets than sets
    EXPECT_EQ(surface_get_target(), kScreen);
    surface_free(t);
}

TEST_F(Recorder, ANewRendererStartsWithoutTheOldSurfaces) {
    int s = surface_create(4, 4);
    HeadlessRenderer other;
    set_renderer(&other);
    EXPECT_FALSE(surface_exists(s));
    // The local renderer is destroyed when this body ends, before TearDown runs, so rec has to be
    // current again by then. The check above is an EXPECT, so a failure there still reaches this
    // line.
    set_renderer(&rec);
}

TEST_F(Recorder, WithoutARendererNothingHappens) {
    set_renderer(nullptr);
    draw_sprite(three, 0, 0, 0);
    draw_rectangle(0, 0, 1, 1, false);
    draw_sprite_ext_solid(three, 0, 0, 0, 1, 1, 0.5, c_white, SolidPart{{0, 0, 8, 8}, Rgba{9, 9, 9, 255}});
    EXPECT_EQ(surface_create(4, 4), -1);
    EXPECT_FALSE(screen_save("/nonexistent/x.png"));
    set_renderer(&rec);
    // Calls made with no renderer are dropped, not held back for the next one to be installed.
    EXPECT_TRUE(rec.calls().empty());
}

}  // namespace
