#pragma once
// A lord range: a normal run's duel whose opponent is turned into the lord under test, its
// entrance over, held still (no reload, no skill slot starts) so that only the test fires.
// The hero stands at its duel spot with HP to spare. Difficulty 2 throughout.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "bosses/lord.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"

namespace game::testing {

class LordRange : public RunTest {
protected:
    static constexpr double kD = 2;

    // Lord `id` at its post, ready and calm. Any earlier lord and bullet are gone.
    enemy& lord(double id) {
        if (!started_) {
            start_duel(0);
            set_v2s(2, 1e6);
            run()->gphpmax = 1e6;
            started_ = true;
        }
        set_v2s(9, kD);
        g().world().destroy_all<enemy>();
        g().world().destroy_all<ob_bu2>();
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, id);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 700)) << "lord " << id << " never stood";
        calm(*e);
        g().world().destroy_all<ob_bu2>();
        return *e;
    }
    // No reload and no skill slot: the lord fires only what a test asks of it.
    static void calm(enemy& e) {
        e.set_field("guntimesp", 0);
        e.set_field("guntime", 0);
        for (int k = 0; k < 10; ++k) e.boss_skill_time.set(k, 1e9);
    }
    // The bullets one fire_e call made, in the order made.
    std::vector<ob_bu2*> fire(enemy& e, double pattern) {
        std::set<int> before;
        eng::with<ob_bu2>([&](ob_bu2& b) { before.insert(b.id()); });
        last_ = fire_e(e, pattern);
        std::vector<ob_bu2*> made;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (!before.count(b.id())) made.push_back(&b);
        });
        return made;
    }
    // The hero's centre, where aimed bullets go.
    double hero_cx() { return hero()->x; }
    double hero_cy() { return hero()->y + hero()->digy; }

    eng::Instance* last_ = nullptr;
    bool started_ = false;
};

}  // namespace game::testing
