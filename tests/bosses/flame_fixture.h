#pragma once
// A flame lord of map 0 in place in a real duel, and a recorder that runs one of its slots
// through the game's own steps, noting the clock, where the lord stood and what it made.
#include <cmath>
#include <vector>

#include "bosses/lord.h"
#include "bosses/o_weak.h"
#include "engine/gfx/draw.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"

namespace game::testing {

// A bullet or orb as it was in the step that made it.
struct Made {
    double id, type, x, y, direction, rsp, ac_flag, scale, atk_add, sp_cc_flag, blend, sp_flag, myid, ptime;
};

// A weak point as it was made.
struct WeakSeen {
    bool made = false;
    double mp_re = 0, ltime = 0, stime = 0, maxhp = 0, fix_y = 0, size = 0;
};

struct Frame {
    double before, after;   // the slot clock around the step
    double x, y, crazy, wudi, mask;
    double shake = 0;       // the hero's camera-shake timer after the step
    std::vector<Made> bullets, orbs;
};

// Degrees from a to b, in (-180, 180].
inline double turn_between(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

class FlameLord : public RunTest {
protected:
    // Lord `id` at difficulty d on the right post, fighting; its slots wait far away so only
    // what a test starts runs.
    enemy& lord(double id, double d) {
        enemy* e = stage_lord(id, d, kHeroHp);
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 800));
        EXPECT_TRUE(g().step_until([&] { return e->boss_pp == -1; }, 400));
        for (int k = 1; k <= 5; ++k) e->boss_skill_time.set(k, 50000);
        e->gunnum = e->gunnum_max = 1000;
        seen_ = last_id();
        weak_ = {};
        return *e;
    }
    static double last_id() {
        double top = 0;
        eng::with<eng::Instance>([&](eng::Instance& i) { top = std::max(top, static_cast<double>(i.id())); });
        return top;
    }
    // Starts `slot` and steps the game until the lord leaves it.
    std::vector<Frame> cast(enemy& e, int slot, double speed = 1, int limit = 6000) {
        e.boss_pp = slot;
        e.boss_skill_time.set(slot, 0);
        e.boss_skill_v.set(1, 0);
        return run_slot(e, slot, speed, limit);
    }
    std::vector<Frame> run_slot(enemy& e, int slot, double speed = 1, int limit = 6000) {
        std::vector<Frame> frames;
        for (int k = 0; k < limit && e.boss_pp == slot; ++k) {
            global.GAME_SPEED = speed;
            heal();
            Frame f;
            f.before = e.boss_skill_time.num(slot);
            g().step();
            f.after = e.boss_skill_time.num(slot);
            f.x = e.x;
            f.y = e.y;
            f.crazy = e.crazy_time;
            f.wudi = e.boss_wudi;
            f.mask = e.mask_index;
            if (const player* p = g().first<player>()) f.shake = p->alarms[1];
            collect(f);
            frames.push_back(std::move(f));
        }
        return frames;
    }
    void collect(Frame& f) {
        const double from = seen_;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.id() <= from) return;
            f.bullets.push_back({static_cast<double>(b.id()), b.type, b.x, b.y, b.direction, b.rsp, b.ac_flag,
                                 b.image_xscale, b.atk_add, b.sp_cc_flag, static_cast<double>(b.image_blend),
                                 b.sp_flag, b.myid, 0});
        });
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.id() <= from || (c.type != 12 && c.type != 15)) return;
            f.orbs.push_back({static_cast<double>(c.id()), c.type, c.x, c.y, c.direction, 0, 0, c.image_xscale, 0,
                              0, static_cast<double>(c.image_blend), 0, c.myid, c.ptime});
        });
        eng::with<o_weak>([&](o_weak& w) {
            if (w.id() <= from || weak_.made) return;
            weak_ = {true, w.mp_re, w.ltime, w.stime, w.maxhp, w.fix_y, w.size};
        });
        seen_ = std::max(seen_, last_id());
    }
    // The frames in which bullets of `type` were made.
    static std::vector<const Frame*> volleys(const std::vector<Frame>& frames, double type) {
        std::vector<const Frame*> out;
        for (const Frame& f : frames)
            for (const Made& b : f.bullets)
                if (b.type == type) {
                    out.push_back(&f);
                    break;
                }
        return out;
    }
    static std::vector<Made> of_type(const Frame& f, double type) {
        std::vector<Made> out;
        for (const Made& b : f.bullets)
            if (b.type == type) out.push_back(b);
        return out;
    }
    // The clock value a pulse acted at, at full speed: one step below where the step began.
    static double pulse_clock(const Frame& f) { return std::floor(f.before - 1); }
    // Steps the skill-over glide until the lord is ready (or tired) again.
    void settle(enemy& e, int limit = 600) {
        for (int k = 0; k < limit && e.boss_pp == 0; ++k) {
            global.GAME_SPEED = 1;
            heal();
            g().step();
        }
    }
    // The hero outlasts every skill: its HP is topped up before each step (a lord's hits on
    // a hero above its arena HP grow with the excess, so the pool cannot just be deep).
    static void heal() { set_v2s(2, kHeroHp); }
    static constexpr double kHeroHp = 100000;
    // The first weak point made since the lord stood ready.
    const WeakSeen& weak() const { return weak_; }

    double seen_ = 0;
    WeakSeen weak_;
};

}  // namespace game::testing
