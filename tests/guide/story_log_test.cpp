// The story stage in the running game: which log the theatre shows on arrival for each
// orb count and stage, what every log writes, the final lord's last words at its death,
// and the staff captions that tutorial head-shot kills float up.
#include <string>

#include "core/markup.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "effects/ef_num.h"
#include "core/fonts.h"
#include "engine/gfx/renderer.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "guide/story_log.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "run/lord_result.h"
#include "tests/guns/bullet_fixture.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

double stage() { return SC_INI_R(kSaveSection, "g_guide_r", -1); }

// The story panels up now (did 0), by their first line.
std::vector<std::string> logs_up() {
    std::vector<std::string> out;
    eng::with<obj_sp_dialog>([&](obj_sp_dialog& p) {
        if (p.did == 0) out.push_back(p.text[0]);
    });
    return out;
}

bool intro_up() {
    bool up = false;
    eng::with<obj_sp_dialog>([&](obj_sp_dialog& p) { up = up || p.did == 3; });
    return up;
}

// ---- the theatre's arrival ------------------------------------------------------------------

class StoryArrival : public TheatreTest {};

struct Arrival {
    double orbs, stage_before;
    const char* log;         // a piece of the log's first line, nullptr for none
    bool intro;              // the first-visit welcome
    double stage_after;
};

TEST_F(StoryArrival, TheTheatreShowsTheLogOfTheOrbsWonOnlyWhenTheStageHasCaughtUp) {
    const Arrival cases[] = {
        {0, 0, nullptr, true, 1},
        {1, 0, "第一颗", true, 2},       // the welcome moves the stage to 1, which log 1 needs
        {0, 1, nullptr, false, 1},
        {1, 1, "第一颗", false, 2},
        {2, 1, nullptr, false, 1},       // two orbs but log 1 unseen: log 1 needs exactly one
        {2, 2, "第二颗", false, 3},
        {3, 3, "第三颗", false, 4},
        {4, 4, "四颗宝珠", false, 5},
        {4, 5, nullptr, false, 5},       // the final lord has not fallen in its extra-life form
        {4, 6, "使命", false, 7},
        {4, 7, nullptr, false, 7},
        {3, 6, "使命", false, 7},        // the finale does not look at the orbs
    };
    for (const Arrival& c : cases) {
        SCOPED_TRACE(std::to_string(c.orbs) + " orbs at stage " + std::to_string(c.stage_before));
        restart([&] {
            for (int k = 0; k < 4; ++k) SC_INI_W(kSaveSection, "el" + std::to_string(k), k < c.orbs ? 1 : 0);
            SC_INI_W(kSaveSection, "g_guide_r", c.stage_before);
        });
        to_hub();
        const std::vector<std::string> up = logs_up();
        if (c.log) {
            ASSERT_EQ(up.size(), 1u);
            EXPECT_NE(up[0].find(c.log), std::string::npos) << up[0];
        } else {
            EXPECT_TRUE(up.empty());
        }
        EXPECT_EQ(intro_up(), c.intro);
        EXPECT_EQ(stage(), c.stage_after);
    }
}

TEST_F(StoryArrival, TheFinalLordsFallAtStageFiveBringsTheFinaleOnTheNextVisit) {
    restart([] {
        for (int k = 0; k < 4; ++k) SC_INI_W(kSaveSection, "el" + std::to_string(k), 1);
        SC_INI_W(kSaveSection, "g_guide_r", 5);
    });
    to_hub();
    EXPECT_TRUE(logs_up().empty());
    show_log_do(-1);
    EXPECT_EQ(stage(), 6);
    relaunch();
    to_hub();
    const std::vector<std::string> up = logs_up();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_NE(up[0].find("使命"), std::string::npos) << up[0];
    EXPECT_EQ(stage(), 7);
}

// Whether the last frame drew the line whole, in the colour, at full strength.
bool drew_line(const GameHarness& g, const std::string& line, int colour) {
    for (const eng::DrawCall& d : g.drawn())
        if (d.kind == eng::DrawKind::text && d.text == line && d.colour == colour && d.alpha > 0.9) return true;
    return false;
}

// How many pieces of a sprite the last frame drew into the story window (not onto the screen,
// where the theatre's own companion stands).
int drawn_in_window(const GameHarness& g, const std::string& sprite) {
    int n = 0;
    for (const eng::DrawCall& d : g.drawn()) n += d.sprite_name == sprite && d.target != eng::kScreen ? 1 : 0;
    return n;
}

TEST_F(StoryArrival, ScreensOfTheFirstOrbsLogAndOfTheFinalLordsLastWords) {
    restart([] {
        SC_INI_W(kSaveSection, "el0", 1);
        SC_INI_W(kSaveSection, "g_guide_r", 1);
    });
    to_hub();
    g->step(50 + 2 * 201 + 60);   // the third line, the first of the features, has typed out
    // The companion tells it, the feature line in its colour and without its colour code.
    EXPECT_TRUE(drew_line(*g, "通过神殿的英雄\n可以在天赋面板\n使用[元素之力]了", s_get_color(4)));
    EXPECT_GT(drawn_in_window(*g, "spr_nova_body"), 0);
    EXPECT_EQ(drawn_in_window(*g, "bbs_10_sp_head"), 0);
    const eng::Image img = shot("story_log1.png");
    ASSERT_EQ(img.w, 720);
    eng::with<obj_sp_dialog>([](obj_sp_dialog& p) { eng::instance_destroy(p); });
    eng::with<obj_dialog>([](obj_dialog& b) { eng::instance_destroy(b); });
    show_log_do(-1);
    g->step(90);
    // The final lord unmasked: its face without the cloak it fought in, its first words in white.
    EXPECT_TRUE(drew_line(*g, "时间之轮\n即将再次转动...", eng::c_white));
    EXPECT_GT(drawn_in_window(*g, "bbs_10_sp_head"), 0);
    EXPECT_GT(drawn_in_window(*g, "bbs_10_sp_eye"), 0);
    EXPECT_EQ(drawn_in_window(*g, "bbs_10_sp_cloak"), 0);
    EXPECT_EQ(drawn_in_window(*g, "spr_nova_body"), 0);
    shot("story_log_final.png");
}

// ---- what each log writes and how it looks ----------------------------------------------------

class StoryLogs : public HubTest {};

TEST_F(StoryLogs, EachLogWritesItsStageAndComesWithItsSpeakerAndPace) {
    struct Case {
        double n, before;
        double after;
        double type, back, line_time, lines;
    } cases[] = {
        {-1, 3, 3, 22, 1, 60, 2},   // only the fifth stage moves on
        {-1, 5, 6, 22, 1, 60, 2},
        {-1, 7, 7, 22, 1, 60, 2},
        {0, 5, 5, 21, 1, 100, 1},   // writes nothing
        {1, 1, 2, 0, 0, 200, 6},
        {2, 9, 3, 0, 0, 200, 6},    // logs 1-5 write without looking
        {3, 3, 4, 0, 0, 200, 6},
        {4, 4, 5, 0, 0, 200, 6},
        {5, 6, 7, 0, 0, 200, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        SC_INI_W(kSaveSection, "g_guide_r", c.before);
        obj_sp_dialog* p = show_log_do(c.n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(stage(), c.after);
        EXPECT_EQ(p->did, 0);
        EXPECT_EQ(p->mode, 3);
        EXPECT_EQ(p->y, 100);
        EXPECT_EQ(p->depth, -20001);
        EXPECT_EQ(p->type, c.type);
        EXPECT_EQ(p->back_index, c.back);
        EXPECT_EQ(p->ptime_end, c.line_time);
        EXPECT_EQ(p->textnum + 1, c.lines);
        for (int k = 0; k < c.lines; ++k) EXPECT_FALSE(p->text[static_cast<std::size_t>(k)].empty()) << k;
        eng::instance_destroy(*p);
    }
}

TEST_F(StoryLogs, OtherNumbersShowNothingAndLeaveTheStage) {
    for (double n : {-2.0, 6.0, 2.5, 99.0, -1e300}) {
        SCOPED_TRACE(n);
        SC_INI_W(kSaveSection, "g_guide_r", 3);
        EXPECT_EQ(show_log_do(n), nullptr);
        EXPECT_EQ(stage(), 3);
        EXPECT_FALSE(g->exists<obj_sp_dialog>());
    }
}

TEST_F(StoryLogs, TheOrbLogsColourTheirFeatureLines) {
    struct Case {
        double n;
        int line;
        const char* code;
    } cases[] = {{1, 2, "@4"}, {1, 3, "@5"}, {2, 2, "@5"}, {3, 2, "@5"}, {4, 2, "@5"}, {5, 2, "@5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        obj_sp_dialog* p = show_log_do(c.n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->text[static_cast<std::size_t>(c.line)].rfind(c.code, 0), 0u) << p->text[static_cast<std::size_t>(c.line)];
        eng::instance_destroy(*p);
    }
}

TEST_F(StoryLogs, AShownLogPlaysItsLinesAndLeaves) {
    obj_sp_dialog* p = show_log_do(1);
    const double id = p->id();
    // A 50-frame slide, six lines of 201 frames, a 51-frame slide out.
    ASSERT_TRUE(g->step_until([&] { return eng::find(id) == nullptr; }, 50 + 6 * 201 + 60));
}

// ---- the final lord's death -------------------------------------------------------------------

class FinalLordWords : public RunTest {};

TEST_F(FinalLordWords, TheFinalLordsDeathSpeaksInTheFormItFoughtIn) {
    struct Case {
        double extra_life;
        double type;
        double stage_after;
    } cases[] = {{0, 21, 5}, {1, 22, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra_life);
        TearDown();
        SetUp();
        SC_INI_W(kSaveSection, "g_guide_r", 5);
        enemy* e = stage_lord(71);
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        e->boss_skill_v.set(8, c.extra_life);
        e->big_boss_life = 0;
        e->hp = 0;
        e->boss_wudi = 0;
        ASSERT_TRUE(g().step_until([&] { return g().exists<obj_sp_dialog>(); }, 300));
        obj_sp_dialog* p = g().first<obj_sp_dialog>();
        EXPECT_EQ(p->type, c.type);
        EXPECT_EQ(p->did, 0);
        EXPECT_EQ(stage(), c.stage_after);
        ASSERT_TRUE(g().step_until([&] { return g().exists<ui_result>(); }, 400));
    }
}

// ---- staff captions ------------------------------------------------------------------------

class StaffCaptions : public BulletRange {};

TEST_F(StaffCaptions, ATutorialHeadShotKillFloatsTheRoleOfItsKillNumberOverTheHandle) {
    struct Case {
        double kills_before;
        const char* caption;
    } cases[] = {{0, "制作人\nNova"}, {1, "程序\nNova"}, {12, "咕咕?\nNova"}, {19, "~\nNova"}, {20, "\nNova"}, {40, "\nNova"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills_before);
        TearDown();
        SetUp();
        global.g_guide = 4;
        set_v2s(0, c.kills_before);
        foe().hp = 1;
        o_bu& b = shot(kFeetX, kHeadY, 50);
        b.atk = 50;
        hit_at(b);
        ASSERT_LE(foe().hp, 0);
        o_text* t = g().first<o_text>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, c.caption);
        EXPECT_EQ(t->type, 1);
        EXPECT_EQ(t->dfont, fx_text_font());
        EXPECT_EQ(t->image_alpha, 0);
        EXPECT_EQ(t->x, foe().x);
        EXPECT_EQ(t->y, foe().y - foe().body - 230);
    }
}

TEST_F(StaffCaptions, OutsideTheTutorialAKillFloatsNoCaption) {
    for (double guide : {-1.0, 0.0}) {
        SCOPED_TRACE(guide);
        TearDown();
        SetUp();
        global.g_guide = guide;
        foe().hp = 1;
        o_bu& b = shot(kFeetX, kHeadY, 50);
        b.atk = 50;
        hit_at(b);
        ASSERT_LE(foe().hp, 0);
        EXPECT_FALSE(g().exists<o_text>());
    }
}

}  // namespace
}  // namespace game::testing
