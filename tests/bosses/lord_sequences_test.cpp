// Every lord's entrance and death, run on a lord in place in a real run: how long each takes,
// where the lord ends up, what it keeps hidden and shielded on the way, and the music and
// title its entrance starts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "run/lord_result.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class LordSequences : public RunTest {
protected:
    enemy* make_lord(double id, double d = 1) {
        return stage_lord(id, d);
    }
};

struct Entrance {
    double lord;
    int min_frames, max_frames;   // frames from creation to the fight
    double x, y;                  // where it stands when the fight starts; NAN: not checked
    const char* title;            // the music title its entrance shows
};

// Frame counts are the timelines' lengths (a frame or two of slack either side).
const Entrance kEntrances[] = {
    {58, 139, 144, 570, NAN, "永不言败"}, {59, 139, 144, 570, NAN, "无聊"},
    {60, 139, 144, 570, NAN, "疯狂"},     {61, 430, 445, 360, 830, "深海恐惧"},
    {81, 430, 445, 360, 830, "深海真理"}, {62, 325, 330, 360, 1000, "别碰我"},
    {82, 325, 330, 360, 1000, "救救我"},  {63, 449, 454, 360, 500, "冰冷的光"},
    {64, 439, 444, 360, NAN, "没门儿"},   {65, 299, 304, 360, 700, "子弹狂欢"},
    {66, 241, 246, 360, NAN, "犹豫会败"}, {67, 408, 412, 360, 900, "蔑视"},
    {68, 218, 223, 360, NAN, "迷幻剧毒"}, {88, 198, 203, 360, NAN, "迷幻剧毒"},
    {69, 359, 364, 360, 800, "惑"},       {71, 294, 299, 360, NAN, "恶魔降临"},
};

TEST_F(LordSequences, EachLordsEntranceRunsItsLengthShieldedAndEndsInTheFightWhereItBelongs) {
    for (const Entrance& c : kEntrances) {
        SCOPED_TRACE(c.lord);
        TearDown();
        SetUp();
        enemy* e = make_lord(c.lord);
        const double id = e->id();
        int frames = 0;
        bool unshielded = false, panel_shown = false, body_shown_69 = false;
        while (e->pp == 0 && frames < 700) {
            g().step();
            ++frames;
            e = eng::find<enemy>(id);
            ASSERT_NE(e, nullptr);
            if (e->pp != 0) break;
            unshielded = unshielded || e->boss_wudi < 1;
            // The panel stays hidden from the opening on.
            // (The alien fleet, made outside the room, shows it as it flies in after 200.)
            if (frames > 3 && !(c.lord == 65 && e->ntime > 200)) panel_shown = panel_shown || run()->pp != 0;
            if (c.lord == 69 && e->ntime >= 2) body_shown_69 = body_shown_69 || e->image_alpha > 0;
        }
        EXPECT_EQ(e->pp, 1);
        EXPECT_GE(frames, c.min_frames);
        EXPECT_LE(frames, c.max_frames);
        EXPECT_FALSE(unshielded);
        EXPECT_FALSE(panel_shown);
        EXPECT_EQ(run()->pp, 1);   // the fight shows it
        EXPECT_FALSE(body_shown_69);
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(e->x, c.x, 1);
        }
        if (!std::isnan(c.y)) {
            EXPECT_NEAR(e->y, c.y, 1);
        }
        EXPECT_EQ(run()->music_name, c.title);
    }
}

TEST_F(LordSequences, RisingAndFallingLordsEndTheirEntranceAtTheirHeights) {
    struct Case {
        double lord, y, tolerance;
    } cases[] = {
        {58, -1, 0},     // -1: on its ground line
        {64, 872, 6},    // the rise out of the lava is not clamped
        {66, 600, 8},    // the sword lifts it to 600
        {68, 624, 6},    // 1500 up 4 px a frame
        {88, 700, 8},    // -500 down 6 px a frame
        {71, 640, 1},    // its feet stand 640 - digy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        TearDown();
        SetUp();
        enemy* e = make_lord(c.lord);
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        if (c.lord == 58) {
            EXPECT_NEAR(e->y, e->local_y, 1);
        } else if (c.lord == 71) {
            EXPECT_NEAR(e->y + e->digy, c.y, c.tolerance);
        } else {
            EXPECT_NEAR(e->y, c.y, c.tolerance);
        }
    }
}

TEST_F(LordSequences, TheGunnersSlamDownFromAboveAndTheMusicStartsFortyFramesIn) {
    enemy* e = make_lord(59);
    g().step(2);
    EXPECT_LT(e->y, -400);                 // still far above at the start of the slam
    EXPECT_EQ(e->ntime, 62);               // the opening in the second frame jumped it by 60
    const std::string before = run()->music_name;
    ASSERT_TRUE(g().step_until([&] { return run()->music_name == "无聊"; }, 60));
    EXPECT_NEAR(e->ntime, 101, 1);
    EXPECT_NEAR(e->y, e->local_y, 1);      // landed at clock 100
}

// The music banner of a lord's track comes in from past the right edge and stands with both
// its lines ending inside the screen until it leaves.
TEST_F(LordSequences, TheLordsMusicBannerComesToRestInsideTheScreen) {
    make_lord(59);
    ASSERT_TRUE(g().step_until([&] { return run()->music_name == "无聊"; }, 200));
    const auto banner_right = [&](const std::string& line) {
        const DesignMap m = DesignMap::now();
        double right = -1;
        for (const eng::DrawCall& c : g().drawn()) {
            if (c.kind != eng::DrawKind::text || c.text != line || c.colour != 0xFFFFFF) continue;
            EXPECT_EQ(c.halign, eng::HAlign::right);
            right = (c.x - m.vx) / m.sxs;
        }
        return right;
    };
    g().step(2);
    EXPECT_GT(banner_right(run()->music_by), 720) << "sliding in from past the edge";
    g().step(110);   // in: it rests from here until it leaves
    for (const std::string& line : {run()->music_name, run()->music_by}) {
        SCOPED_TRACE(line);
        EXPECT_NEAR(banner_right(line), 700, 12);   // the lord's entrance shakes the screen
        EXPECT_LE(banner_right(line), 714);
    }
}

TEST_F(LordSequences, TheSeaBeastsClockSlowsWhileItSurfacesAndIsWholeAgainAfter220) {
    enemy* e = make_lord(61);
    std::vector<double> clocks;
    while (e->pp == 0 && clocks.size() < 600) {
        g().step();
        clocks.push_back(e->ntime);
    }
    ASSERT_FALSE(clocks.empty());
    int whole_after_220 = 0, fractional_before = 0;
    for (double t : clocks) {
        if (t > 221) whole_after_220 += t == std::floor(t) ? 1 : 0;
        if (t > 3 && t < 219) fractional_before += t == std::floor(t) ? 0 : 1;
    }
    EXPECT_GT(fractional_before, 100);
    for (double t : clocks) {
        if (t > 221) {
            EXPECT_EQ(t, std::floor(t)) << t;
        }
    }
    EXPECT_GT(whole_after_220, 30);
}

TEST_F(LordSequences, TheKingsRetryTauntCountsTheRestoresOfTheFight) {
    struct Case {
        double restores;
        std::string line;   // empty: any of the taunts
    } cases[] = {{10, "第11次"}, {12, "第13次"}, {3, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restores);
        TearDown();
        SetUp();
        enemy* e = make_lord(67);
        SC_INI_W(kSaveSection, "boss_reborn", c.restores);
        ASSERT_TRUE(g().step_until([&] { return e->ntime >= 315; }, 400));
        eng::Instance* b = eng::find(e->logid);
        ASSERT_NE(b, nullptr);
        const std::string text = b->get_field("text").text();
        if (!c.line.empty()) {
            EXPECT_EQ(text, c.line);
        } else {
            EXPECT_FALSE(text.empty());
        }
    }
}

struct Death {
    double lord;
    int frames;          // frames from the fatal hit to the result screen
    bool vanishes;       // the body hides under a burst
    double dy_sign;      // -1 it leaves upward, +1 it sinks, 0 it stays
};

const Death kDeaths[] = {
    {58, 202, true, 0},  {59, 202, true, 0},   {60, 202, true, 0},  {61, 252, false, 1},
    {81, 252, false, 1}, {62, 192, false, 1},  {82, 192, false, 1}, {63, 202, true, 0},
    {64, 252, false, 1}, {65, 202, true, 0},   {66, 202, true, 0},  {67, 202, true, 1},
    {68, 232, false, -1}, {88, 232, false, -1}, {69, 212, false, -1}, {71, 252, false, -1},
};

TEST_F(LordSequences, EachLordsDeathRunsItsLengthThenOpensTheLordResult) {
    for (const Death& c : kDeaths) {
        SCOPED_TRACE(c.lord);
        TearDown();
        SetUp();
        enemy* e = make_lord(c.lord);
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        const double id = e->id();
        e->big_boss_life = 0;
        e->hp = 0;
        e->boss_wudi = 0;
        ASSERT_TRUE(g().step_until([&] { return e->die == 1; }, 5));
        const double y0 = e->y;
        double lowest_alpha = 1, last_y = y0;
        int frames = 0;
        while (!g().exists<ui_result>() && frames < 400) {
            g().step();
            ++frames;
            if (enemy* l = eng::find<enemy>(id)) {
                lowest_alpha = std::min(lowest_alpha, l->image_alpha);
                last_y = l->y;
                EXPECT_DOUBLE_EQ(l->rvsp, 0);   // no fly-off
            }
        }
        ASSERT_TRUE(g().exists<ui_result>());
        EXPECT_NEAR(frames, c.frames, 3);
        EXPECT_EQ(lowest_alpha <= 0, c.vanishes);
        if (c.dy_sign > 0) {
            EXPECT_GT(last_y, y0 + 20);
        } else if (c.dy_sign < 0) {
            EXPECT_LT(last_y, y0 - 200);
        } else {
            EXPECT_NEAR(last_y, y0, 1);
        }
        EXPECT_EQ(global.GAME_PP, 3);
        EXPECT_FALSE(g().exists<ob_bu2>());   // its bullets went with it
    }
}

TEST_F(LordSequences, OnlyANormalRunMarksTheGuardedElementAtALordsDeath) {
    struct Case {
        double lord, mode;
        double shown;
    } cases[] = {{66, 0, 1}, {69, 0, 1}, {88, 0, 1}, {66, 9, 0}, {63, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        TearDown();
        SetUp();
        enemy* e = make_lord(c.lord);
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        global.g_mode = c.mode;
        e->big_boss_life = 0;
        e->hp = 0;
        e->boss_wudi = 0;
        ASSERT_TRUE(g().step_until([&] { return e->die == 1 && e->ntime >= 2; }, 10));
        EXPECT_EQ(e->ele_show, c.shown);
        global.g_mode = 0;
    }
}

TEST_F(LordSequences, TheTutorialLordWalksInAndFliesOffLikeAnyoneElse) {
    enemy* e = make_lord(70);
    const double start_x = e->x;
    ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 120));
    EXPECT_NEAR(e->x, e->nx, 1);
    EXPECT_NE(start_x, e->nx);
    e->big_boss_life = 0;
    e->hp = 0;
    e->boss_wudi = 0;
    ASSERT_TRUE(g().step_until([&] { return e->die == 1; }, 5));
    const double x0 = e->x;
    g().step(10);
    EXPECT_GT(e->rvsp, 0);   // the ordinary fly-off: thrown up, then falling
    EXPECT_LT(e->image_alpha, 1);
    EXPECT_NE(e->x, x0);
}

// Pictures kept beside the build for a look: a slam entrance, the sea beast surfacing, the
// fight and a death under its burst.
TEST_F(LordSequences, ScreensOfEntrancesAFightAndADeath) {
    // Each picture shows the lord's own body; its name plate and bar come with the fight, not
    // with the entrance, and stay over its death.
    struct Case {
        double lord;
        double entrance_clock;
        const char* name;
        const char* body;
    } cases[] = {{59, 135, "lord59", "spr_lord59_body"},
                 {61, 240, "lord61", "spr_lord61_body"},
                 {88, 150, "lord88", "bbs_81_body"}};
    const auto shows = [&](const Case& c, const char* phase, bool plate) {
        SCOPED_TRACE(phase);
        g().step();
        EXPECT_GT(g().count_calls(c.body), 0);
        EXPECT_EQ(g().count_calls("spr_name_plate"), plate ? 1 : 0);
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(std::string(c.name) + "_" + phase + ".png")));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        TearDown();
        SetUp();
        enemy* e = make_lord(c.lord);
        ASSERT_TRUE(g().step_until([&] { return e->ntime >= c.entrance_clock || e->pp == 1; }, 700));
        shows(c, "entrance", false);
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        g().step(150);
        shows(c, "fight", true);
        e->big_boss_life = 0;
        e->hp = 0;
        e->boss_wudi = 0;
        ASSERT_TRUE(g().step_until([&] { return e->die == 1 && e->ntime >= 60; }, 80));
        shows(c, "death", true);
    }
}

TEST_F(LordSequences, EasingsStartAndEndOnTheirValues) {
    using Ease = double (*)(double, double, double);
    struct Case {
        Ease f;
        const char* name;
    } cases[] = {{ease_elastic_in, "elastic in"},
                 {ease_elastic_out, "elastic out"},
                 {ease_elastic_in_out, "elastic in-out"},
                 {ease_back_in, "back in"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.f(-500, 900, 0), -500, 1e-9);
        EXPECT_NEAR(c.f(-500, 900, 1), 900, 1e-9);
    }
    // Elastic in stays near its start most of the way and slams in at the end.
    EXPECT_NEAR(ease_elastic_in(0, 100, 0.5), 0, 3.5);
    // Back in dips below its start before it leaves.
    EXPECT_LT(ease_back_in(0, 100, 0.3), 0);
    // Elastic out overshoots its end early.
    EXPECT_GT(ease_elastic_out(0, 100, 0.1), 100);
}

}  // namespace
}  // namespace game::testing
