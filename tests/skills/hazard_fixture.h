#pragma once
// A running duel for the skill objects' tests: the hero kept alive, the opening volley gone,
// and helpers that place the hero, count the damage packets a hit sent and drop an orb.
#include "core/run_values.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "tests/run/run_fixture.h"

namespace game::testing {

class HazardTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
        set_v2s(2, 100000);
        g().world().destroy_all<ob_bu2>();
    }
    void difficulty(double d) { set_v2s(9, d); }
    // Places the hero with its feet at (x, y), still.
    void hero_at(double x, double y) {
        player* p = hero();
        p->x = p->xprevious = x;
        p->y = p->yprevious = y;
        p->digy = -40;
        p->rvsp = p->rhsp = 0;
        p->hsp_at = 50;
    }
    // Damage packets landed on `target` (of attack `atk` when given) since the last call.
    int packets(double target, double atk = -1) {
        int n = 0;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.type != 199 || b.myid != target) return;
            if (atk < 0 || b.atk_add == atk) ++n;
            eng::instance_destroy(b);
        });
        return n;
    }
    o_jj& orb_at(double x, double y, double type = 0) {
        o_jj* j = eng::instance_create<o_jj>(x, y);
        j->type = type;
        return *j;
    }
};

}  // namespace game::testing
