// The tutorial in the running game: what opens and passes a step, the continue button,
// the input locks at their steps, the beats' line rules, and its end in the theatre.
#include <cmath>
#include <string>

#include "core/global.h"
#include "core/run_values.h"
#include "effects/ef_num.h"
#include "engine/gfx/draw.h"
#include "engine/world/shape.h"
#include "guide/guide.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "guide/sys_guide.h"
#include "hub/draw_ui_high.h"
#include "hub/ui_start.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "player/rescue.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class Tutorial : public RunTest {
protected:
    sys_guide* guide() { return g().first<sys_guide>(); }
    int panels(double did) {
        int n = 0;
        eng::with<obj_sp_dialog>([&](obj_sp_dialog& p) { n += p.did == did ? 1 : 0; });
        return n;
    }
    void clear_panels() {
        eng::with<obj_sp_dialog>([](obj_sp_dialog& p) { eng::instance_destroy(p); });
        eng::with<obj_dialog>([](obj_dialog& d) { eng::instance_destroy(d); });
    }
    // The tutorial run from its mode set to the hero at its stair.
    void start_tutorial() {
        start_run(-1);
        ASSERT_EQ(global.g_guide, 0);
        ASSERT_TRUE(g().step_until([] { return guide_now() == 1; }, 600));
    }
};

TEST_F(Tutorial, ShowAndPassActOnlyOnTheCurrentStepInNormalModeAndWithAPromptUp) {
    global.g_mode = 0;
    global.g_guide = 4;
    struct Ignored {
        const char* why;
        void (*call)();
    } ignored[] = {
        {"pass without a prompt", [] { guide_pass(4); }},
        {"show of another step", [] { guide_show(5); }},
        {"show outside normal mode", [] { global.g_mode = 1; guide_show(4); global.g_mode = 0; }},
    };
    for (const Ignored& c : ignored) {
        SCOPED_TRACE(c.why);
        c.call();
        EXPECT_EQ(guide_now(), 0);
        EXPECT_EQ(global.g_guide, 4);
    }
    guide_show(4);
    EXPECT_EQ(guide_now(), 1);
    guide_pass(5);   // not the current step
    EXPECT_EQ(global.g_guide, 4);
    global.g_guide2 = 3;
    global.GAME_SPEED = 0;
    guide_pass(4);
    EXPECT_EQ(global.g_guide, 5);
    EXPECT_EQ(global.g_guide2, 0);
    EXPECT_EQ(guide_now(), 0);
    EXPECT_EQ(global.GAME_SPEED, 1);
}

TEST_F(Tutorial, TheOwnPanelsOfTheFirstTwoStepsWaitAndPassingAdvancesThem) {
    global.g_guide = 0;
    guide_show(0);
    ASSERT_EQ(panels(1), 1);
    obj_sp_dialog* p = g().first<obj_sp_dialog>();
    EXPECT_EQ(p->ptime_end, kCutinUntilPassed);
    EXPECT_EQ(p->mode, 0);
    g().step(400);
    EXPECT_EQ(p->pp, 1);   // still waiting
    guide_pass(0);
    EXPECT_EQ(p->pp, 2);   // its only line advanced: it slides out
    guide_show(1);
    obj_sp_dialog* q = nullptr;
    eng::with<obj_sp_dialog>([&](obj_sp_dialog& d) { if (&d != p) q = &d; });
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->text_tp[0], 2);
}

TEST_F(Tutorial, TheContinueButtonAppearsAtItsFourStepsFreezesAndMovesTheTutorialOn) {
    struct Case {
        double step, next;
        bool next_prompt;
        double speed_after;
    } cases[] = {{6, 7, true, 0}, {11, 12, true, 1}, {14, 15, true, 1}, {19, 20, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        clear_panels();
        global.g_mode = 0;
        global.g_guide = c.step;
        global.GAME_SPEED = 1;
        guide_show(c.step);
        EXPECT_EQ(global.GAME_SPEED, 0);
        EXPECT_EQ(guide()->btn_x.num(0), 360);
        EXPECT_EQ(guide()->btn_y.num(0), 1050);
        g().tap(100, 1050);   // beside the button: nothing
        EXPECT_EQ(global.g_guide, c.step);
        g().tap(360, 1050);
        EXPECT_EQ(global.g_guide, c.next);
        EXPECT_EQ(guide_now(), c.next_prompt ? 1 : 0);
        EXPECT_EQ(global.GAME_SPEED, c.speed_after);
        EXPECT_EQ(guide()->btn_x.num(0), kGuideButtonRestX);
        guide()->_guide_show = 0;
    }
}

TEST_F(Tutorial, TheFirstStepsLockTheInputUntilTheirPromptAndPassOnTheRightTap) {
    start_tutorial();
    player* h = hero();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(global.GAME_SPEED, 0);   // the hero reached its stair: frozen for the lesson
    EXPECT_EQ(panels(1), 1);
    g().tap(560, 640);                 // a jump is refused at step 0
    EXPECT_EQ(h->jump, 0);
    EXPECT_EQ(global.g_guide, 0);
    g().tap(180, 640);                 // the first shot
    EXPECT_EQ(global.g_guide, 1);
    EXPECT_EQ(guide_now(), 0);
    EXPECT_EQ(global.GAME_SPEED, 1);
    g().tap(560, 640);                 // no prompt yet: the jump is refused
    EXPECT_EQ(h->jump, 0);
    // The opponent's shot comes close: the jump lesson opens and freezes.
    ASSERT_TRUE(g().step_until([] { return guide_now() == 1; }, 900));
    EXPECT_EQ(global.g_guide, 1);
    EXPECT_EQ(global.GAME_SPEED, 0);
    g().tap(180, 640);                 // firing is refused at step 1
    EXPECT_EQ(global.g_guide, 1);
    g().tap(560, 640);
    EXPECT_EQ(global.g_guide, 2);
    EXPECT_GT(h->jump, 0);
}

TEST_F(Tutorial, BeatsOutsideTheirRangeOpenNothingAndEachBeatOpensOnePanel) {
    for (double n : {-3.0, 18.0, 2.5, 100.0}) {
        guide_do(n);
        EXPECT_EQ(g().count<obj_sp_dialog>(), 0) << n;
    }
    global.g_guide = 5;   // beats that act on the run need one; the rest only open a panel
    for (int n = -2; n <= 17; ++n) {
        if (n == -2 || n == 16) continue;   // their last lines change rooms
        clear_panels();
        guide_do(n);
        EXPECT_EQ(g().count<obj_sp_dialog>(), 1) << n;
    }
    global.GAME_SPEED = 1;
}

TEST_F(Tutorial, LinesOfTheHopelessFightFollowTheStepCurrentWhenTheyAdvance) {
    start_duel(0);
    global.g_guide = 21;
    global.g_guide2 = 3;
    guide_do(15);
    obj_sp_dialog* p = g().first<obj_sp_dialog>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(g().step_until([&] { return p->pp == 1; }, 100));
    const double expected[] = {150, 60, 200};
    for (int k = 1; k <= 3; ++k) {
        p->user_event(1);
        EXPECT_EQ(p->ptime_end, expected[k - 1]) << k;
        obj_dialog* b = eng::find<obj_dialog>(p->logid);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->ptime, expected[k - 1]);
    }
}

TEST_F(Tutorial, ASecondCloseBulletDuringTheTimeStopDoesNotStartItAgain) {
    global.g_guide = 2;
    global.g_guide2 = 1;
    guide_do(1);
    EXPECT_EQ(global.g_guide2, 2);
    EXPECT_EQ(global.GAME_SPEED, 0);
    global.GAME_SPEED = 1;
}

TEST_F(Tutorial, TheTwentySecondFallEndsTheTutorialAndTheTheatreWelcomesTheHeroOnce) {
    SC_INI_W("game_db", "g_guide_r", 0);
    start_tutorial();
    eng::first<sys_ALL>()->ad_flag = 0;   // no free-stars offer over the theatre (a coin flip)
    // Fast-forward to the hopeless fight: twenty-one falls end with 5 HP, the next one kills.
    clear_panels();
    guide()->_guide_show = 0;
    global.GAME_SPEED = 1;
    global.g_guide = 21;
    global.g_guide2 = 0;
    player* h = hero();
    ASSERT_NE(h, nullptr);
    for (int fall = 1; fall <= 21; ++fall) {
        set_v2s(2, 0);
        CheckPlayerIsDie(*h);
        ASSERT_EQ(get_v2s(2), 5) << fall;
        ASSERT_EQ(h->die, 0) << fall;
        ASSERT_EQ(global.g_guide2, fall);
    }
    EXPECT_EQ(panels(1), 0);
    set_v2s(2, 0);
    CheckPlayerIsDie(*h);
    EXPECT_NE(h->die, 0);
    ASSERT_EQ(panels(1), 1);   // the defeat beat
    ASSERT_TRUE(g().step_until([] { return eng::first<sys_ALL>()->alarms[11] > 0; }, 2000));
    ASSERT_TRUE(g().step_until([&] { return g().world().room() == kHubRoom; }, 400));
    g().step(3);
    EXPECT_NE(g().first<sys_level>(), nullptr);
    EXPECT_EQ(SC_INI_R("game_db", "g_guide_r", 0), 1);
    EXPECT_EQ(panels(3), 1);   // the welcome beat of the first visit

    // The mode select after it opens as on any save that never launched from it: the drum's
    // entry 2, speed, under the pointer.
    clear_panels();
    g().step(5);
    const draw_ui_high* bar = g().first<draw_ui_high>();
    ASSERT_NE(bar, nullptr);
    const eng::ViewRect v = eng::view_get();
    g().tap(bar->btn_x.num(kTabSortie) - v.x, bar->btn_y.num(kTabSortie) - v.y);
    ui_start* start = g().first<ui_start>();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(g().step_until([&] { return start->ms == 2 && start->image_alpha >= 0.95 && start->bu_sp == 0; }, 400));
    g().step(30);
    EXPECT_EQ(start->entry_at_pointer(), 2);
    EXPECT_EQ(start->show_mode_str, "竞速模式");
    EXPECT_EQ(global.g_mode, 1);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("tutorial_end_mode_select.png")));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A head shot lands on the tutorial's opponent: its kill floats the staff caption of the kill.
TEST_F(Tutorial, TutorialHeadShotKillsFloatTheStaffCaptionOfTheirKillNumber) {
    struct Case {
        double kills_before;
        const char* caption;
    } cases[] = {{0, "制作人\nNova"}, {5, "剧情\nNova"}, {25, "\nNova"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills_before);
        TearDown();
        SetUp();
        start_tutorial();
        // Past the first prompt, as the first opponents fall in the tutorial.
        clear_panels();
        guide()->_guide_show = 0;
        global.GAME_SPEED = 1;
        global.g_guide = 3;
        enemy* e = nullptr;
        ASSERT_TRUE(g().step_until([&] {
            e = g().first<enemy>();
            return e && e->pp == 1 && e->die == 0;
        }, 1500));
        eng::with<o_text>([](o_text& t) { eng::instance_destroy(t); });
        set_v2s(0, c.kills_before);
        e->hp = 1;
        e->wudi = e->boss_wudi = 0;
        set_v2s(3, 1000);
        o_bu* b = fire_bu(nullptr, e->x, e->y - e->body - 8);   // above the neck line: a head shot
        ASSERT_NE(b, nullptr);
        b->atk = 1000;
        b->pp = 1;
        check_col(*b);
        ASSERT_LE(e->hp, 0);
        o_text* t = g().first<o_text>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, c.caption);
        // It fades in while it rises before sliding away.
        g().step(5);
        EXPECT_GT(t->image_alpha, 0);
        if (c.kills_before == 0) {
            g().step(25);
            EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("staff_caption.png")));
        }
    }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The jump lesson opens for the first bullet that comes within 150 px of the hero, box to
// box, while the hero stands in the duel with a jump left, in the air too; a bullet that finds
// the hero unable to jump is spent on the lesson all the same and never opens it later.
TEST_F(Tutorial, TheJumpLessonOpensForAnyHeroWithAJumpLeftAndEachBulletIsLookedAtOnce) {
    struct Case {
        const char* what;
        double jump, jumpnum, fly;
        double gap;           // box to box, from the hero's right edge
        bool opens;
    };
    const Case cases[] = {
        {"standing, 140 px off", 0, 0, 0, 140, true},
        {"standing, 160 px off", 0, 0, 0, 160, false},
        {"in the air with a second jump", 1, 1, 0, 140, true},
        {"flying", 1, 0, 1, 140, true},
        {"in the air, no jump left", 1, 0, 0, 140, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start_tutorial();
        g().tap(180, 640);   // the first shot passes step 0
        ASSERT_EQ(global.g_guide, 1);
        player& h = *hero();
        enemy* e = g().first<enemy>();
        ASSERT_NE(e, nullptr);
        e->set_field("guntimesp", 0);
        eng::with<ob_bu2>([](ob_bu2& b) { eng::instance_destroy(b); });
        eng::with<o_bu>([](o_bu& b) { eng::instance_destroy(b); });
        // The hero held where it is, so that only the rule is measured.
        h.jump = c.jump, h.jumpnum = c.jumpnum, h.fly = c.fly;
        h.y = c.jump > 0 ? 900 : 1000;
        h.rvsp = 0;
        // A still bullet level with the hero's centre, `gap` px off its right side (the hero
        // stands 80 px across at scale 1).
        ob_bu2* b = eng::instance_create<ob_bu2>(h.x, h.y + h.digy);
        b->pp = 0, b->rsp = 0, b->alarms[1] = -1;
        eng::Shape bs;
        ASSERT_TRUE(eng::instance_shape(*b, bs));
        b->x += 40 * std::fabs(h.image_xscale) + c.gap + (b->x - bs.left);
        if (c.gap == 140) {
            ASSERT_GT(std::hypot(b->x - h.x, b->y - (h.y - 40)), 150) << "centres lie further off";
        }
        g().step();
        EXPECT_EQ(guide_now() == 1, c.opens);
        EXPECT_EQ(global.GAME_SPEED == 0, c.opens);
        EXPECT_EQ(b->sp_skip, c.gap < 150 ? 1 : 0);
        if (!c.opens && c.gap < 150) {
            // Back on the ground with the bullet still close: it has had its look.
            h.jump = 0;
            h.y = 1000;
            g().step();
            EXPECT_EQ(guide_now(), 0);
        }
    }
}

}  // namespace
}  // namespace game::testing
