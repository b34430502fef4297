#pragma once
// An enemy bullet: everything that can hurt the hero by touch. It settles its base damage
// when made, its final damage and speed one step later, and flies by its kind.
#include "engine/world/instance.h"

namespace game {

struct o_bu;

struct ob_bu2 : eng::Object<ob_bu2> {
    FIELDS(ob_bu2,
        (double, type, 0)             // kind code; 0 ordinary
        (double, stype, 0)            // 1: falling fragment
        (double, rsp, 0)              // speed per step before the time scale
        (double, arsp, 0)             // acceleration per step
        (double, dir, 0)              // sideways drift of lobbed kinds
        (double, highsp, 0)           // 1: ignores slow motion and pause
        (double, a_fix, 0)            // turn of the drawn look against the direction
        (double, atk, 1)              // damage to the hero, whole, at least 1
        (double, atk_add, 0)          // maker's share of the enemy's base attack
        (double, atk_buff, 0)         // flat damage added last at arming
        (double, bln, 5)              // blood drops when it hurts
        (double, pp, 0)               // 0 not armed, 1 armed
        (double, hit_flag, 0)         // 1: may touch the hero
        (double, hit_time, 0)         // steps before it may hurt again
        (double, hit_time_step, 5)    // re-hit pause after each contact
        (double, undestroy, 0)        // 1: stays after hurting, never reflected or erased
        (double, must_hit, 0)         // 1 no reflect/block/walk dodge; 2 through invincibility; 3 through charges
        (double, sp_cc_flag, 0)       // above 0: erasers leave it alone
        (double, counter_flag, 0)     // 1: return fire of a counter trait
        (double, turn, 0)             // -1 on splinters and shrapnel, as on hero bullets
        (double, ac_flag, 0)          // badge tag of a hit
        (double, kill, 0)             // 1: finisher
        (double, clear_energy, 0)     // 1: a hit may drain the hero's energy
        (double, laser, 0)            // 1: hit marker of a beam
        (double, hit_player, 0)       // 1 once removed for hurting the hero
        (double, isOutRoom, 0)        // 1 when removed for leaving the room
        (double, outscreen_delete_flag, 0)
        (double, myid, -1)            // anchor; 107 means the hero
        (double, tx, 0)
        (double, ty, 0)
        (double, atime, 0)
        (double, atime2, 0)
        (double, atime3, 0)
        (double, se_flag, 0)
        (double, sp_flag, 0)
        (eng::GArray, bq, {0})        // curve points, x and y pairs
        (double, auto_, 0)            // 1: homing on the hero
        (double, auto_to_die, 0)
        (double, bounce_times, 0)
        (double, bounce_atimes, 0)
        (double, bounce_bot, 1280)
        (eng::GArray, lineshot, {})   // trail line: on, start x, start y, width
        (double, line, -1)
        (double, lineCount, 5)
        (double, lineLx, 0)
        (double, lineLy, 0)
        (double, sy, 0)               // scroll height last followed
        (double, fix_x, 0)
        (double, fix_y, 0)
        (double, num_ef_id, -1)
        (double, sp_skip, 0)
        (double, bus_ef, 0))          // 1: draws its ghost trail

    void create() override;
    void step_begin() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void alarm(int n) override;
    void user_event(int n) override;

    static void collisions(eng::Collisions<ob_bu2>& c);

private:
    void chain_link();
    void bounce();
    void touch_shot(o_bu& shot);
};

// The object number by which a packet is glued to the hero.
inline constexpr double kHeroObject = 107;

// A damage packet that must hit: an invisible kind-199 bullet glued to `target` (kHeroObject
// for the hero, else an instance id), gaining floor(atk_add x the enemy's base attack) when it
// arms; must-hit level 2 unless given.
ob_bu2* q_phit(double target, double atk_add, double must_hit = 2);

// Base damage of a fresh enemy bullet by mode, difficulty and level count, before the
// run's curses, the medal and the enemy's terms.
double ob_bu2_base_atk(double mode, double difficulty, double level);
// Speed factor of the difficulty at arming.
double ob_bu2_difficulty_speed(double difficulty);

}  // namespace game
