/*
 * Checks what the particle system hands to the renderer: how many draw calls, with which sprite
 * and blend, and where the corners of a quad land. HeadlessRenderer records the calls in order,
 * while TriangleCatcher also keeps the vertices. A test installs its recorder, sets up kinds,
 * fills systems and then draws them directly or through the depth-ordered pass. Systems, kinds and
 * the particles' random stream are global, so the fixture resets them around the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/headless.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"
#include "engine/util/random.h"

namespace eng {
namespace {

// Keeps the triangles a backend would be given, in output pixels.
class TriangleCatcher : public Renderer {
public:
    struct Batch {
        DrawCall call;
        TexSource tex;
        std::vector<Vertex> tris;
    };
    void begin_frame() override { batches.clear(); }
    void end_frame() override {}
    Size output_size() const override { return {720, 1280}; }
    void set_target(int) override {}
    void set_blend(BlendMode) override {}
    void clear(const DrawCall&) override {}
    void draw(const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris) override {
        // The span only views the caller's memory, which may be gone after the call, so the
        // vertices are copied into the batch.
        batches.push_back({call, tex, {tris.begin(), tris.end()}});
    }
    bool make_surface(int, int, int) override { return false; }
    void free_surface(int) override {}
    Image read_pixels(int, int, int, int w, int h) override { return Image(w, h); }

    std::vector<Batch> batches;
};

class ParticleDrawing : public ::testing::Test {
protected:
    // The order matters: the reset comes first because it would otherwise take the new system with
    // it. The fixed seed makes the random choices repeat from run to run.
    void SetUp() override {
        particles_reset();
        particles_random_seed(3);
        sys = part_system_create();
    }
    void TearDown() override {
        // The recorder is a local of the test body and is already destroyed here, so the global
        // pointer to it must be dropped.
        set_renderer(nullptr);
        particles_reset();
    }
    int kind(int life) {
        int t = part_type_create();
        // Equal bounds leave nothing to chance: the life is exactly this many steps.
        part_type_life(t, life, life);
        return t;
    }
    int sys = -1;
};

TEST_F(ParticleDrawing, ASystemDrawsOneBatchPerLookAndBlend) {
    HeadlessRenderer rec;
    set_renderer(&rec);
    draw_frame_begin();
    SpriteInfo info;
    info.name = "test_spark";
    info.width = info.height = 8;
    int spr = sprites().add(info, {Image(8, 8, {255, 255, 255, 255})});

    int glow = kind(30);
    part_type_shape(glow, pt_shape_disk);
    part_type_blend(glow, true);
    int spark = kind(30);
    part_type_sprite(spark, spr, false, false, false);
    int ghost = kind(30);
    part_type_alpha1(ghost, 0);   // nothing to see: not sent at all
    part_particles_create(sys, 100, 100, glow, 50);
    part_particles_create(sys, 200, 200, spark, 20);
    part_particles_create(sys, 300, 300, ghost, 10);
    part_particles_create(sys, 110, 110, glow, 5);   // joins the first batch

    // Neither batch uses subtract, so finding it again after the draw shows that it was put back
    // and not merely left over from the last batch.
    gpu_set_blendmode(BlendMode::subtract);
    part_system_drawit(sys);
    EXPECT_EQ(gpu_get_blendmode(), BlendMode::subtract);   // the caller's blend comes back

    // Stops the test before the two lookups below could read past the recorded calls.
    ASSERT_EQ(rec.count(DrawKind::primitive), 2);
    const DrawCall& a = rec.calls()[0];
    const DrawCall& b = rec.calls()[1];
    EXPECT_EQ(a.sprite_name, "pt_shape_disk");
    // The bursts of 50 and 5 share a look and a blend, so they arrive as 55 quads of two
    // triangles: 330 vertices in one call.
    EXPECT_EQ(a.vertices, 55 * 6);
    EXPECT_EQ(a.blend, BlendMode::add);
    EXPECT_EQ(b.sprite_name, "test_spark");
    EXPECT_EQ(b.vertices, 20 * 6);
    EXPECT_EQ(b.blend, BlendMode::normal);
}

TEST_F(ParticleDrawing, AQuadIsPlacedScaledAndTurnedCounterClockwise) {
    TriangleCatcher cap;
    set_renderer(&cap);
    draw_frame_begin();
    view_set(0, 0, 720, 1280);
    int t = kind(10);
    part_type_shape(t, pt_shape_square);   // 64 × 64, origin in the middle
    part_type_size(t, 0.5, 0.5, 0, 0);
    part_type_scale(t, 2, 1);               // 64 wide, 32 tall before turning
    part_type_orientation(t, 90, 90, 0, 0, false);
    // Red sits in the low byte of a colour, so the vertices must come out with r at 255 and b at
    // 0.
    part_type_colour1(t, 0x0000FF);
    part_type_alpha1(t, 0.5);
    // The particle is born at the system's origin, and the origin moves afterwards, so the quad
    // must be centred on (100, 200).
    part_particles_create(sys, 0, 0, t, 1);
    part_system_position(sys, 100, 200);
    part_system_drawit(sys);

    ASSERT_EQ(cap.batches.size(), 1u);
    const auto& tris = cap.batches[0].tris;
    ASSERT_EQ(tris.size(), 6u);
    // Starts inside out, so the first vertex replaces all four bounds and the loop ends with the
    // quad's bounding box.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vertex& v : tris) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        EXPECT_EQ(v.col.r, 255);
        EXPECT_EQ(v.col.b, 0);
        EXPECT_NEAR(v.col.a, 128, 1);
    }
    // A quarter turn stands the 64 × 32 quad upright: 32 wide, 64 tall about (100, 200).
    EXPECT_NEAR(x0, 84, 1e-3);
    EXPECT_NEAR(x1, 116, 1e-3);
    EXPECT_NEAR(y0, 168, 1e-3);
    EXPECT_NEAR(y1, 232, 1e-3);
    // Counter-clockwise: the texture's top-left corner ends at the bottom-left.
    auto tl = std::find_if(tris.begin(), tris.end(), [](const Vertex& v) { return v.u == 0 && v.v == 0; });
    ASSERT_NE(tl, tris.end());
    EXPECT_NEAR(tl->x, 84, 1e-3);
    EXPECT_NEAR(tl->y, 232, 1e-3);
}

TEST_F(ParticleDrawing, TheDrawPassSetsSystemsBetweenInstanceDepths) {
    HeadlessRenderer rec;
    set_renderer(&rec);
    draw_frame_begin();
    int t = kind(10);
    part_type_shape(t, pt_shape_disk);
    int back = sys, front = part_system_create(), manual = part_system_create();
    part_system_depth(back, 5050);
    part_system_depth(front, -11011);
    part_system_automatic_draw(manual, false);
    // The manual system gets a particle too, so a pass that wrongly included it would add a third
    // primitive to the list.
    for (int s : {back, front, manual}) part_particles_create(s, 0, 0, t, 1);

    // Instances at depths 6000, 0 and -20000, drawn as rectangles in between.
    particles_draw_begin();
    for (double depth : {6000.0, 0.0, -20000.0}) {
        // Puts down the systems that lie behind this depth before the instance is drawn. Depth
        // 5050 falls between 6000 and 0, and -11011 between 0 and -20000, so one system goes
        // before the second rectangle and one before the third.
        particles_draw_until(depth);
        draw_rectangle(depth, 0, depth + 1, 1, false);
    }
    particles_draw_finish();

    std::vector<DrawKind> kinds;
    for (const DrawCall& c : rec.calls()) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<DrawKind>{DrawKind::rectangle, DrawKind::primitive, DrawKind::rectangle,
                                            DrawKind::primitive, DrawKind::rectangle}));
}

TEST_F(ParticleDrawing, DrawingParticlesLeavesTheGamesStreamAlone) {
    HeadlessRenderer rec;
    set_renderer(&rec);
    random_set_seed(77);
    // The first number after seeding with 77 is the reference; seeding again rewinds the stream to
    // just before it.
    const double expected = irand(1000000000);
    random_set_seed(77);
    int t = kind(40);
    // Random start frames, sizes, wiggles, turns and colours all call for chance, which must come
    // from the particles' own stream.
    part_type_sprite(t, part_shape_sprite(pt_shape_star), true, false, true);
    part_type_size(t, 0.2, 1, 0, 0.3);
    part_type_orientation(t, 0, 360, 2, 4, true);
    part_type_colour_hsv(t, 0, 255, 100, 255, 200, 255);
    part_particles_create(sys, 0, 0, t, 200);
    for (int i = 0; i < 10; ++i) {
        part_system_update(sys);
        part_system_drawit(sys);
    }
    EXPECT_EQ(irand(1000000000), expected);
}

}  // namespace
}  // namespace eng
