// What the lord tests share: the stage's bullets and circle effects of one kind, and a lord made
// on a real run's stage whose slots can be cast one at a time by the machine alone.
#pragma once

#include <functional>
#include <vector>

#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"

namespace game::testing {

inline std::vector<ob_bu2*> bullets_of(double type) {
    std::vector<ob_bu2*> out;
    eng::with<ob_bu2>([&](ob_bu2& b) {
        if (b.type == type) out.push_back(&b);
    });
    return out;
}

// A colour below 0 takes every tint.
inline std::vector<ef_circle*> of_kind(double type, int colour = -1) {
    std::vector<ef_circle*> out;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type == type && (colour < 0 || c.image_blend == colour)) out.push_back(&c);
    });
    return out;
}

class LordTest : public RunTest {
protected:
    // The lord `id` staged on a fresh duel and waited for (at most `wait` steps) until its
    // entrance is over and it fights.
    enemy& fighting_lord(double id, const LordStage& s, int wait) {
        enemy* e = stage_lord(id, s);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, wait));
        return *e;
    }
    // Clears what the entrance and earlier casts left on the stage.
    void quiet() {
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_weak>();
        g().world().destroy_all<ef_circle>();
    }
    // A new game, for a case of a table that needs one.
    void fresh() {
        TearDown();
        SetUp();
    }
    // Every slot's clock far off, so no skill starts by itself.
    static void hold_slots(enemy& e) {
        for (int s = 1; s <= 5; ++s) e.boss_skill_time.set(s, 100000);
    }
    // Puts the lord on the first step of `slot`.
    static void start_slot(enemy& e, int slot) {
        e.boss_pp = slot;
        e.boss_skill_time.set(slot, 0);
        e.boss_skill_v.set(1, 0);
    }
    struct SlotRun {
        int steps = 0;
        double mp_spent = 0;
    };
    // One slot from its first step to its end with the machine alone (the stage stands still, so
    // everything the skill made is still there), at game speed `speed`, with full MP. After each
    // step `each` gets the slot's clock as it stood before that step.
    static SlotRun run_slot(enemy& e, int slot, double speed = 1, const std::function<void(double)>& each = {}) {
        start_slot(e, slot);
        e.gunnum = e.gunnum_max;
        const double mp = e.gunnum;
        SlotRun r;
        for (; r.steps < 50000 && e.boss_pp == slot; ++r.steps) {
            const double t = e.boss_skill_time.num(slot);
            global.GAME_SPEED = speed;
            big_boss_skill(e);
            global.GAME_SPEED = 1;
            if (each) each(t);
        }
        r.mp_spent = mp - e.gunnum;
        return r;
    }
};

}  // namespace game::testing
