/*
 * Checks the shared helpers in two groups: pure functions on text, numbers, time and random draws,
 * and then scripts that act on a world, a renderer, particle systems or sprites. The pure ones
 * mostly run tables of inputs and wanted results. The others build a small world or a recording
 * renderer, call the script and read back draw calls, particle counts, fields or diagnostic lines.
 * The renderer, diagnostic sink, clock, view, game speed and sprite table are shared by the whole
 * process, so tests that change them put them back or clean up after themselves.
 */
#include "core/utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/headless.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {
namespace {

TEST(StringFields, ExtractCountsFromZeroAndRepeatsTheLastField) {
    struct Case { const char* s; const char* sep; int n; const char* want; };
    const Case cases[] = {
        {"a|b|c", "|", 0, "a"},
        {"a|b|c", "|", 2, "c"},
        {"a|b|c", "|", 5, "c"},      // past the end: the last field again
        {"a||c", "|", 1, ""},
        {"abc", "|", 0, "abc"},
        {"一::二::三", "::", 1, "二"},  // a longer separator, multi-byte text
        {"", "|", 3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(string_extract(c.s, c.sep, c.n), c.want) << c.s << " " << c.n;
}

// The result starts after the first opening mark and ends before the first closing mark, so the
// tag pair chosen decides which of several tagged values comes back.
TEST(StringFields, MiddleTakesTheTextBetweenTheFirstOccurrences) {
    struct Case { const char* s; const char* a; const char* b; const char* want; };
    const Case cases[] = {
        {"[v1]12[/v1][v2]9[/v2]", "[v1]", "[/v1]", "12"},
        {"[v1]12[/v1][v2]9[/v2]", "[v2]", "[/v2]", "9"},
        {"名字:小明;", "名字:", ";", "小明"},      // counted in characters, not bytes
        {"nothing here", "<", ">", ""},          // neither occurs
        {"x>y<z", "<", ">", ""},                 // the end comes first
    };
    for (const Case& c : cases) EXPECT_EQ(string_middle(c.s, c.a, c.b), c.want) << c.s;
}

// The result has exactly n entries whatever the text holds: missing ones become -1 and surplus
// fields are dropped, as "1|2|3" with n = 2 gives 1 and 2.
TEST(StringFields, ExtractListFillsMinusOneAfterTheText) {
    struct Case { const char* s; int n; std::vector<double> want; };
    const Case cases[] = {
        {"1|2|3", 5, {1, 2, 3, -1, -1}},
        {"1|2|3|", 5, {1, 2, 3, -1, -1}},   // a trailing separator changes nothing
        {"", 2, {-1, -1}},
        {"10|0|7.5", 3, {10, 0, 7.5}},
        {"1|2|3", 2, {1, 2}},
    };
    for (const Case& c : cases) {
        const eng::GArray got = str_extract_list(c.s, c.n);
        // A wrong length ends the test here, so the loop below never reads past the list.
        ASSERT_EQ(got.size(), c.want.size()) << c.s;
        for (std::size_t k = 0; k < c.want.size(); ++k) EXPECT_DOUBLE_EQ(got.num(k), c.want[k]) << c.s << " " << k;
    }
}

TEST(NumberTexts, PerCentFloorsAndShowsMaxAtOne) {
    struct Case { double f; const char* want; };
    // In doubles 0.29 * 100 comes out just below 29, so a bare floor would show 28%; this case
    // pins 29%. MAX belongs to exactly 1, since 1.5 shows as 150%.
    const Case cases[] = {{1, "MAX"}, {0.999, "99%"}, {0, "0%"}, {0.456, "45%"}, {1.5, "150%"}, {0.29, "29%"}};
    for (const Case& c : cases) EXPECT_EQ(per2str(c.f), c.want) << c.f;
}

TEST(NumberTexts, ReverseIdFindsTheSmallestIndex) {
    const std::vector<double> table{5, 7, 9, 7};
    // The lookup does no bounds check, so the n given to reverse_id must not exceed the four
    // entries of the table.
    auto fn = [&](int k) { return table[static_cast<std::size_t>(k)]; };
    EXPECT_EQ(reverse_id(7, 4, fn), 1);
    EXPECT_EQ(reverse_id(5, 4, fn), 0);
    EXPECT_EQ(reverse_id(8, 4, fn), -1);
    EXPECT_EQ(reverse_id(7, 1, fn), -1);   // only the first n entries are searched
}

TEST(NumberTexts, TimestampReadsServerSecondsAsUtcPlusEight) {
    struct Case { double s; int y, mo, d, h, mi, se; };
    // 1700000000 is 22:13:20 on 14 November in UTC; eight hours later it is 06:13:20 on the 15th,
    // so this case also crosses a day.
    const Case cases[] = {
        {0, 1970, 1, 1, 8, 0, 0},
        {16 * 3600, 1970, 1, 2, 0, 0, 0},          // midnight in UTC+8
        {1700000000, 2023, 11, 15, 6, 13, 20},
    };
    eng::set_fake_time(0, -5 * 3600);   // the device's own zone must not matter
    for (const Case& c : cases) {
        const eng::DateTime t = timestamp(c.s);
        EXPECT_EQ(t.year, c.y);
        EXPECT_EQ(t.month, c.mo);
        EXPECT_EQ(t.day, c.d);
        EXPECT_EQ(t.hour, c.h);
        EXPECT_EQ(t.minute, c.mi);
        EXPECT_EQ(t.second, c.se);
    }
    // The fake clock is process-wide and would otherwise stay in force for later tests.
    eng::use_real_time();
}

TEST(RandomIntegers, StayInTheirClosedRangeOnTheSeededStream) {
    eng::random_set_seed(1234);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(irand(0), 0);
        EXPECT_EQ(irand2(5, 5), 5);
        const double v = irand2(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 3);
        EXPECT_EQ(v, static_cast<int>(v));
    }
    // The same seed gives the same draws: the scripts draw from the one stream.
    eng::random_set_seed(99);
    // Declarators initialise from left to right, so irand draws before irand2. The checks after
    // reseeding must keep that order and the same arguments to meet the same stream.
    const double a = irand(1000), b = irand2(10, 20);
    eng::random_set_seed(99);
    EXPECT_EQ(irand(1000), a);
    EXPECT_EQ(irand2(10, 20), b);
}

class Diagnostics : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture and its lines go away.
        set_diagnostic_sink([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override { set_diagnostic_sink(nullptr); }
    std::vector<std::string> lines;
};

TEST_F(Diagnostics, LinesUseTheNumberFormatter) {
    SDM(3.0);
    SDM(2.5);
    q_show("清理服装", 4);
    dump(7, "abc");
    dump(1.25);
    // Whole numbers print without decimals and 2.5 prints with two. q_show joins label and value
    // with a colon, while dump tags each argument with its index and leaves a space after each
    // one.
    const std::vector<std::string> want{"3", "2.50", "清理服装:4", "[0]:7 [1]:abc ", "[0]:1.25 "};
    EXPECT_EQ(lines, want);
}

}  // namespace
}  // namespace game

// ---- the scripts that act on the world --------------------------------------------------

namespace game {
namespace {

TEST(BlackBackground, CoversTheViewAtTheCallersOpacity) {
    eng::World world;
    eng::HeadlessRenderer rec;
    eng::set_renderer(&rec);
    eng::draw_frame_begin();
    eng::view_set(40, 300, 720, 1280);
    eng::Instance* self = world.create<eng::Instance>(0, 0);
    // The instance's opacity multiplies the argument: 0.4 * 0.5 = 0.2. The 0.9 set below as the
    // current draw alpha must not enter the product, but must still be there afterwards.
    self->image_alpha = 0.4;
    eng::draw_set_colour(eng::c_red);
    eng::draw_set_alpha(0.9);
    draw_black_bg(*self, 0.5);
    ASSERT_EQ(rec.calls().size(), 1u);
    const eng::DrawCall& c = rec.calls()[0];
    EXPECT_EQ(c.kind, eng::DrawKind::rectangle);
    EXPECT_FALSE(c.outline);
    EXPECT_EQ(c.colour, 1);
    EXPECT_NEAR(c.alpha, 0.2, 1e-12);
    EXPECT_EQ(c.x, 40);
    EXPECT_EQ(c.y, 300);
    // The rectangle follows the view's offset, not the room's origin: 40 + 720 = 760 across and
    // 300 + 1280 = 1580 down.
    EXPECT_EQ(c.x2, 760);
    EXPECT_EQ(c.y2, 1580);
    // The caller's draw state is left as it was.
    EXPECT_EQ(eng::draw_get_colour(), eng::c_red);
    EXPECT_EQ(eng::draw_get_alpha(), 0.9);
    eng::draw_frame_end();
    eng::view_set(0, 0, 720, 1280);
    eng::set_renderer(nullptr);
}

TEST(StretchedShapes, BandsAndBlocksLandWhereAsked) {
    eng::HeadlessRenderer rec;
    eng::set_renderer(&rec);
    eng::draw_frame_begin();
    // The 10-pixel width is the unit length passed to draw_line_sprite below, which makes the
    // expected stretch easy to work out.
    const int spr = eng::sprites().add({"stretch_test", 10, 3}, {eng::Image(10, 3)});
    draw_rec_ext(10, 20, 110, 70, eng::c_blue, 0.5);
    draw_line_ext(0, 0, 30, 40, 6, eng::c_green, 0.25);
    draw_line_dir(100, 100, 50, 90, 4, eng::c_red, 1);      // 90 degrees points up the screen
    draw_line_dir(100, 100, 50, 180, 4, eng::c_red, 1);
    // The line runs from (0, 0) to (0, -30), straight up the screen, hence a rotation of 90. Its
    // width of 2 is expected directly as the vertical scale.
    draw_line_sprite(0, 0, 0, -30, 2, eng::c_white, 0.75, spr, 10, 1);
    const std::vector<eng::DrawCall>& c = rec.calls();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, eng::DrawKind::rectangle);
    EXPECT_EQ(c[0].colour, eng::c_blue);
    EXPECT_EQ(c[0].alpha, 0.5);
    EXPECT_EQ(c[0].x2, 110);
    EXPECT_EQ(c[0].y2, 70);
    EXPECT_EQ(c[1].kind, eng::DrawKind::line);
    EXPECT_EQ(c[1].w, 6);
    EXPECT_EQ(c[1].colour, eng::c_green);
    EXPECT_EQ(c[1].alpha, 0.25);
    EXPECT_NEAR(c[2].x2, 100, 1e-9);
    EXPECT_NEAR(c[2].y2, 50, 1e-9);
    EXPECT_NEAR(c[3].x2, 50, 1e-9);
    EXPECT_NEAR(c[3].y2, 100, 1e-9);
    EXPECT_EQ(c[4].kind, eng::DrawKind::sprite);
    EXPECT_EQ(c[4].sprite, spr);
    EXPECT_NEAR(c[4].xscale, 3, 1e-9);       // 30 pixels over a 10-pixel unit
    EXPECT_EQ(c[4].yscale, 2);
    EXPECT_NEAR(c[4].rotation, 90, 1e-9);
    EXPECT_EQ(c[4].alpha, 0.75);
    eng::draw_frame_end();
    eng::set_renderer(nullptr);
    // The sprite table outlives this test, so the added sprite is removed by hand.
    eng::sprite_delete(spr);
}

class ParticleBursts : public ::testing::Test {
protected:
    void SetUp() override {
        eng::particles_reset();
        // The controller must exist before its two system handles can be filled in. world_sys is
        // deliberately stored in neither handle, so it stands for an ordinary system that the
        // pause stops.
        app = world.create<sys_ALL>(0, 0);
        app->_p_ui = eng::part_system_create();
        app->_p_reset = eng::part_system_create();
        world_sys = eng::part_system_create();
        type = eng::part_type_create();
        eng::part_type_life(type, 100, 100);
    }
    void TearDown() override {
        global.GAME_SPEED = 1;
        eng::particles_reset();
    }
    eng::World world;
    sys_ALL* app = nullptr;
    int world_sys = -1, type = -1;
};

TEST_F(ParticleBursts, StandStillInThePauseExceptOnTheTwoPauseProofSystems) {
    struct Case { double speed; int expected_world, expected_ui, expected_reset; };
    // A speed of zero or below stops bursts on the ordinary system. Any positive speed lets the
    // full count through: 0.01 still gives 3, so the count is not scaled by speed.
    const Case cases[] = {{1, 3, 3, 3}, {0, 0, 3, 3}, {-1, 0, 3, 3}, {0.01, 3, 3, 3}};
    for (const Case& c : cases) {
        // The systems live through all the cases, so without clearing, counts from one speed would
        // add to the next.
        eng::part_particles_clear(world_sys);
        eng::part_particles_clear(static_cast<int>(app->_p_ui));
        eng::part_particles_clear(static_cast<int>(app->_p_reset));
        global.GAME_SPEED = c.speed;
        q_ppc(world_sys, 10, 10, type, 3);
        q_ppc(static_cast<int>(app->_p_ui), 10, 10, type, 3);
        q_ppc(static_cast<int>(app->_p_reset), 10, 10, type, 3, eng::c_red);
        EXPECT_EQ(eng::part_particles_count(world_sys), c.expected_world) << "speed " << c.speed;
        EXPECT_EQ(eng::part_particles_count(static_cast<int>(app->_p_ui)), c.expected_ui);
        EXPECT_EQ(eng::part_particles_count(static_cast<int>(app->_p_reset)), c.expected_reset);
    }
}

TEST(PauseQueue, AppliesEveryWriteInOrderWhenThePauseEnds) {
    eng::World world;
    eng::Instance* hero = world.create<eng::Instance>(0, 0);
    // There is no game::system instance yet, so this write is dropped; the hero must not have the
    // field after the flush.
    sys2p("move_type", 1);   // no run: nothing is queued
    game::system* run = world.create<game::system>(0, 0);
    EXPECT_EQ(run->sys2p_do, 0);
    EXPECT_EQ(run->sys2p_str.get(4).text(), "");
    EXPECT_EQ(run->sys2p_v.num(4), -999);
    sys2p("camara_type", 5);
    sys2p("movex", 120);
    sys2p("camara_type", 0);   // the later write wins
    // These four follow the three writes above, making seven entries, so the queue has to grow
    // past its initial five slots. aksx3 is the seventh and proves the last one is kept.
    for (int k = 0; k < 4; ++k) sys2p("aksx" + std::to_string(k), k);   // past the first five
    EXPECT_EQ(run->sys2p_do, 7);
    std::vector<std::string> lines;
    set_diagnostic_sink([&](const std::string& l) { lines.push_back(l); });
    // Flushing writes each queued pair to the hero, reports it as a line and sets the count back
    // to 0.
    sys2p_flush(*hero);
    set_diagnostic_sink(nullptr);
    EXPECT_EQ(hero->get_field("camara_type").num(), 0);
    EXPECT_EQ(hero->get_field("movex").num(), 120);
    EXPECT_EQ(hero->get_field("aksx3").num(), 3);
    EXPECT_FALSE(hero->has_field("move_type"));
    EXPECT_EQ(run->sys2p_do, 0);
    ASSERT_EQ(lines.size(), 7u);
    // Both camara_type writes are reported, 5 first and 0 third, so repeated names are replayed in
    // order rather than merged.
    EXPECT_EQ(lines[0], "camara_type:5");
    EXPECT_EQ(lines[2], "camara_type:0");
}

TEST(CostumeSprites, FreesOnlyTheSpritesThatExist) {
    eng::World world;
    const int a = eng::sprites().add({"cc_test_a", 4, 4}, {eng::Image(4, 4)});
    const int b = eng::sprites().add({"cc_test_b", 4, 4}, {eng::Image(4, 4)});
    const int kept = eng::sprites().add({"cc_test_kept", 4, 4}, {eng::Image(4, 4)});
    // -4 marks a slot without a sprite. Slots 0 to 7 are the costume slots, so the sprite in index
    // 8 has to survive.
    eng::GArray costumes{-4, a, -4, -4, b, -4, -4, -4, kept};
    std::vector<std::string> lines;
    set_diagnostic_sink([&](const std::string& l) { lines.push_back(l); });
    cc_delete(costumes);
    EXPECT_EQ(lines, (std::vector<std::string>{"清理服装:1", "清理服装:4"}));
    EXPECT_FALSE(eng::sprite_exists(a));
    EXPECT_FALSE(eng::sprite_exists(b));
    EXPECT_TRUE(eng::sprite_exists(kept));   // index 8 is not a costume slot
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(costumes.num(k), -4) << k;

    lines.clear();
    cc_delete(costumes);   // nothing left to free
    eng::GArray none;
    // Reading a missing slot as 0 would name sprite 0, which may belong to something else. Its
    // state is noted first, so the check holds whether or not that sprite exists.
    const bool zero_was = eng::sprite_exists(0);
    cc_delete(none);   // made no costume sprites at all
    EXPECT_EQ(eng::sprite_exists(0), zero_was) << "a slot the list lacks names no sprite";
    set_diagnostic_sink(nullptr);
    EXPECT_TRUE(lines.empty());
    eng::sprite_delete(kept);
}

}  // namespace
}  // namespace game
