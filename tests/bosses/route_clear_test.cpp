// A whole normal run, played as a player would: a strong hero shoots every opponent down,
// jumps when a shot comes close, skips the floor events, climbs to each map's lord, beats it,
// takes the next map of the route and ends at the last lord's result screen. The hero's
// attack and health are raised; the lords fight by their own rules.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "core/message_box.h"
#include "core/save_store.h"
#include "equipment/sys_event.h"
#include "objects/ob_bu2.h"
#include "run/lord_result.h"
#include "run/ui_pass.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class RouteClear : public RunTest {
protected:
    // Where the stuck run was, for the failure message.
    std::string where() {
        std::ostringstream s;
        s << "map " << global.GAME_MAP << ", floor " << get_v2s(1) << ", fight state " << global.GAME_PP;
        if (const enemy* e = g().first<enemy>()) {
            s << ", opponent " << e->big_boss << " (hp " << e->hp << "/" << e->hpmax << ", state " << e->boss_pp
              << ", pp " << e->pp << ")";
        } else {
            s << ", no opponent";
        }
        if (const player* p = g().first<player>()) s << "; hero pp " << p->pp << " at (" << p->x << ", " << p->y << ")";
        if (const sys_event* w = g().first<sys_event>())
            s << "; wheel pp " << w->pp << " kind " << w->ev_type << " alpha " << w->image_alpha << " hold " << w->cancel_v
              << " pressed " << w->pressed << " btn " << w->btnid << " at " << w->x << "," << w->y;
        s << "; overlays:";
        eng::with<eng::Instance>([&](eng::Instance& i) {
            const std::string n(i.object_name());
            if (n.rfind("ui_", 0) == 0 || n.rfind("sys_", 0) == 0 || n.rfind("ef_change", 0) == 0 || n.rfind("o_", 0) == 0) s << " " << n;
        });
        return s.str();
    }
    // The button of `map` on the next-map dialog.
    static int button_of(const ui_pass& d, double map) {
        for (int k = 0; k < static_cast<int>(d.sp.size()); ++k)
            if (d.sp.num(static_cast<std::size_t>(k)) == map) return k;
        return -1;
    }
    bool shot_close(const player& p) {
        bool close = false;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.type == 199 || !b.visible) return;
            close = close || std::hypot(b.x - p.x, b.y - (p.y + p.digy)) < 160;
        });
        return close;
    }
};

TEST_F(RouteClear, AStrongHeroClimbsFromTheFirstMapToTheLastLordsResult) {
    // The route: the first map, the deep sea, the frost hills, the serpent's temple (its orb
    // already won, so it leads on) and the last map.
    const double route[] = {0, 1, 3, 8, 10};
    SC_INI_W(kSaveSection, "el2", 1);
    start_duel(0);
    ASSERT_EQ(global.g_mode, 0);
    setting("skip_e", 1);
    const double ctrl = eng::first<sys_ALL>()->control_mode;
    const double fire_x = ctrl == 1 ? 200 : 520, jump_x = ctrl == 1 ? 520 : 200;

    std::set<double> lords;
    std::size_t leg = 0;
    double floor_seen = -1, map_seen = -1;
    long frames_here = 0, total = 0;
    bool shortened = false;
    const long kFloorBudget = 4000, kLordBudget = 60000, kTotalBudget = 600000;
    for (;;) {
        ++total;
        ASSERT_LT(total, kTotalBudget) << "the run took too long; stuck at " << where();
        // Strong, not immortal by rule: the hero's stats are simply kept high.
        if (get_v2s(2) < 5e6) set_v2s(2, 1e7);
        run()->gphpmax = 1e7;
        set_v2s(3, std::max(get_v2s(3), 1e6));

        if (global.GAME_MAP != map_seen) {
            map_seen = global.GAME_MAP;
            ASSERT_LT(leg, std::size(route)) << "left the route at " << where();
            ASSERT_EQ(global.GAME_MAP, route[leg]) << "took a map off the route";
            shortened = false;
        }
        // Each map's climb is cut to its last few floors: the lord comes by force after 100.
        if (!shortened && global.GAME_PP == 0 && run()) {
            set_v2s(1, std::max(get_v2s(1), run()->level_gn + 97));
            shortened = true;
        }
        if (get_v2s(1) != floor_seen) {
            floor_seen = get_v2s(1);
            frames_here = 0;
        }
        ++frames_here;
        const bool lord = global.GAME_PP >= 1;
        ASSERT_LT(frames_here, lord ? kLordBudget : kFloorBudget) << "stuck at " << where();

        if (ui_info* box = g().first<ui_info>()) {
            if (box->image_alpha >= 0.9 && total % 10 == 0) g().tap(box->btn_x.num(0), box->btn_y.num(0));
            else g().step();
            continue;
        }
        if (ui_result* r = g().first<ui_result>()) {
            if (r->pp != 8) {
                g().step();
                continue;
            }
            if (global.GAME_MAP == route[std::size(route) - 1]) break;   // the last lord's result
            frames_here = 0;
            g().tap(570, 1060);
            g().step(20);
            continue;
        }
        if (ui_pass* d = g().first<ui_pass>()) {
            if (d->image_alpha < 1) {
                g().step();
                continue;
            }
            ++leg;
            ASSERT_LT(leg, std::size(route));
            const int k = button_of(*d, route[leg]);
            ASSERT_GE(k, 0) << "the dialog after map " << global.GAME_MAP << " does not offer map " << route[leg];
            g().tap(360, 640 + 80 * k);
            g().step(5);
            continue;
        }
        if (g().exists<sys_event>()) {
            g().step();   // the player's setting skips the floor events by itself
            continue;
        }
        player* p = hero();
        const enemy* e = g().first<enemy>();
        if (e && e->big_boss > 0) lords.insert(e->big_boss);
        if (p && p->pp == 1 && p->jump == 0 && shot_close(*p) && total % 4 == 0) {
            g().tap(jump_x, 900);
        } else if (p && e && p->pp == 1 && total % 8 == 0) {
            g().tap(fire_x, 900);
        } else {
            g().step();
        }
    }
    EXPECT_EQ(leg, std::size(route) - 1);
    EXPECT_EQ(global.GAME_MAP, 10);
    EXPECT_EQ(global.GAME_PP, 3) << "the last lord fell";
    ASSERT_TRUE(g().exists<ui_result>());
    // Each map's own lord (or one of its forms) was met on the way.
    EXPECT_TRUE(lords.count(58) || lords.count(59) || lords.count(60));
    EXPECT_TRUE(lords.count(61) || lords.count(81));
    EXPECT_TRUE(lords.count(63));
    EXPECT_TRUE(lords.count(68) || lords.count(88));
    EXPECT_TRUE(lords.count(71));
}

}  // namespace
}  // namespace game::testing
