// The tutorial's lord in the running game: from the event wheel's challenge at step 16,
// through the lessons that lord 70 opens (17 dodge, 18 jump, 19 weak lord, 20 hero skill),
// to the hopeless fight of step 21 and the return to the theatre. Pictures of the step-17
// prompt and of the fight are kept beside the build (tutorial_step17.png, lord70_fight.png).
// Along the way the lessons' panels leave what they name in sight, and no two speech
// bubbles stand one over the other.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/run_values.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "equipment/sys_event.h"
#include "guide/guide.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "guide/sys_guide.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class TutorialLord : public RunTest {
protected:
    sys_guide* guide() { return g().first<sys_guide>(); }
    enemy* lord() {
        enemy* e = g().first<enemy>();
        return e && e->big_boss == 70 ? e : nullptr;
    }
    bool prompt_at(double step) { return global.g_guide == step && guide_now() == 1; }
    // The tutorial run as it stands when the floor's boss of step 16 falls: the lessons
    // before it are done and their panels gone.
    void reach_step_16() {
        start_run(-1);
        ASSERT_TRUE(g().step_until([] { return guide_now() == 1; }, 600));
        eng::with<obj_sp_dialog>([](obj_sp_dialog& p) { eng::instance_destroy(p); });
        eng::with<obj_dialog>([](obj_dialog& d) { eng::instance_destroy(d); });
        guide()->_guide_show = 0;
        global.GAME_SPEED = 1;
        global.g_guide = 16;
        global.g_guide2 = 0;
        enemy* e = g().first<enemy>();
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 600));
        e->boss = 1;
        e->hp = 0;
    }
    // Pairs of bubbles in sight drawn at one place, the later hiding the earlier.
    static int stacked_bubbles() {
        std::vector<const obj_dialog*> shown;
        eng::with<obj_dialog>([&](obj_dialog& d) {
            if (d.image_alpha > 0) shown.push_back(&d);
        });
        int pairs = 0;
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = a + 1; b < shown.size(); ++b)
                pairs += std::fabs(shown[a]->x - shown[b]->x) < 30 && std::fabs(shown[a]->y - shown[b]->y) < 30 ? 1 : 0;
        return pairs;
    }
    // The lesson panel in sight (not leaving), or nullptr.
    static const obj_sp_dialog* lesson_panel() {
        const obj_sp_dialog* found = nullptr;
        eng::with<obj_sp_dialog>([&](obj_sp_dialog& p) {
            if (p.did == 1 && p.pp < 2) found = &p;
        });
        return found;
    }
    // Whether a panel's frame (rows y-446..y-6 resting on y, y+4..y+444 hanging from it)
    // overlaps the design rows y1..y2.
    static bool covers(const obj_sp_dialog& p, double y1, double y2) {
        const bool hangs = p.mode >= 2;
        const double top = hangs ? p.y + 4 : p.y - 446, bottom = hangs ? p.y + 444 : p.y - 6;
        return top < y2 && bottom > y1;
    }
    // Taps the wheel's button of event kind `kind` once the buttons have grown in.
    void tap_event(sys_event& w, double kind) {
        ASSERT_TRUE(g().step_until([&] { return w.image_alpha >= 1 && w.btn_s.num(w.btn_num - 1) >= w.btn_size; }, 300));
        for (std::size_t k = 0; k < static_cast<std::size_t>(w.btn_num); ++k) {
            if (w.type.num(k) != kind) continue;
            g().tap(w.btn_x.num(k), w.btn_y.num(k));
            return;
        }
        ADD_FAILURE() << "no event of kind " << kind;
    }
};

TEST_F(TutorialLord, TheChallengeLeadsThroughTheLordsLessonsToTheTheatre) {
    SC_INI_W("game_db", "g_guide_r", 0);
    reach_step_16();

    // 16: the wheel offers the shop and the challenge; only the challenge is taken.
    ASSERT_TRUE(g().step_until([&] { return g().exists<sys_event>(); }, 600));
    sys_event* wheel = g().first<sys_event>();
    EXPECT_EQ(wheel->btn_num, 2);
    EXPECT_EQ(guide_now(), 1);
    tap_event(*wheel, 8);
    EXPECT_EQ(global.g_guide, 17);
    EXPECT_EQ(global.GAME_PP, 1);
    // Taken while the thief's panel still slid in: its second line is what stays.
    g().step(120);
    EXPECT_EQ(stacked_bubbles(), 0);

    // The climb into the arena; the tutorial's lord stands there with 500 HP.
    ASSERT_TRUE(g().step_until([&] { return lord() && lord()->pp == 1; }, 4000));
    enemy* e = lord();
    EXPECT_DOUBLE_EQ(e->hpmax, 500);
    const double lord_id = e->id();

    // 17: the dropping orb comes close; the game stops until the gun is switched.
    ASSERT_TRUE(g().step_until([&] { return prompt_at(17); }, 3000));
    EXPECT_EQ(global.GAME_SPEED, 0);
    g().step(60);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("tutorial_step17.png")));
    {
        // The panel leaves the lit gun key and the hero, with its bars, in sight.
        const obj_sp_dialog* p = lesson_panel();
        ASSERT_NE(p, nullptr);
        const eng::ViewRect v = eng::view_get();
        const double head = (hero()->y - 140 - v.y) * 720 / v.w, feet = (hero()->y - v.y) * 720 / v.w;
        EXPECT_FALSE(covers(*p, 1150, 1280)) << "the panel covers the gun key";
        EXPECT_FALSE(covers(*p, head, feet)) << "the panel covers the hero";
        EXPECT_EQ(stacked_bubbles(), 0);
    }
    g().tap(560, 640);   // a jump is no answer to this lesson
    EXPECT_EQ(global.g_guide, 17);
    g().tap(90, 1235);   // the gun key
    EXPECT_EQ(global.g_guide, 18);
    EXPECT_EQ(global.GAME_SPEED, 1);

    // 18: the sweeping orb; a jump answers it.
    ASSERT_TRUE(g().step_until([&] { return prompt_at(18); }, 3000));
    g().step(30);
    EXPECT_EQ(stacked_bubbles(), 0);
    g().tap(500, 650);
    EXPECT_EQ(global.g_guide, 19);

    // 19: the lord runs dry and the weak lesson waits for the continue button.
    ASSERT_TRUE(g().step_until([&] { return prompt_at(19); }, 4000));
    EXPECT_EQ(eng::find<enemy>(lord_id)->boss_pp, 99);
    EXPECT_EQ(hero()->supertime, 0);
    g().tap(360, 1050);
    EXPECT_EQ(global.g_guide, 20);

    // 20: the hero shoots the weak lord until it loses its life; its fan follows.
    bool life_lost = false;
    // A pull whenever the sweep crosses the lord, as a player times it.
    auto on_target = [&] {
        const player* h = hero();
        const enemy* l = eng::find<enemy>(lord_id);
        if (!h || !l || h->pp != 1 || h->nofire > 0) return false;
        const double to_lord = fx::point_direction(h->x, h->y + h->digy, l->x, l->y + l->digy);
        return std::fabs(fx::angle_difference(h->shotangle, to_lord)) < 4;
    };
    for (int f = 0; f < 30000 && !life_lost; ++f) {
        if (on_target()) g().tap(200, 900);
        else g().step();
        life_lost = global.g_guide2 >= 1;
    }
    ASSERT_TRUE(life_lost);
    EXPECT_EQ(eng::find<enemy>(lord_id)->big_boss_life, 0);
    ASSERT_TRUE(g().step_until([&] { return prompt_at(20); }, 3000));
    EXPECT_EQ(global.g_guide2, 2);
    EXPECT_EQ(global.GAME_SPEED, 0);
    g().tap(630, 1235);   // the hero skill key
    EXPECT_EQ(global.g_guide, 21);

    // 21: the endless barrage; the hero survives 21 falls and the 22nd ends the tutorial.
    bool fight_shot = false;
    double most_falls = 0;
    for (int f = 0; f < 40000 && g().world().room() != kHubRoom; ++f) {
        if (!fight_shot && g().count<ob_bu2>() > 8 && global.g_guide2 >= 1) {
            fight_shot = eng::image_save_png(g().shot_frame(), shot_path("lord70_fight.png"));
            continue;
        }
        if (global.g_guide == 21) most_falls = std::max(most_falls, global.g_guide2);
        g().step();
    }
    EXPECT_TRUE(fight_shot);
    EXPECT_EQ(most_falls, 21);
    ASSERT_EQ(g().world().room(), kHubRoom);
    g().step(3);
    EXPECT_NE(g().first<sys_level>(), nullptr);
    EXPECT_EQ(SC_INI_R("game_db", "g_guide_r", 0), 1);   // the tutorial is behind the player
}

}  // namespace
}  // namespace game::testing
