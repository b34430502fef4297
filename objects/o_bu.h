#pragma once
// A player bullet: every shot of the hero's side. It holds still for one step, then its
// attack is settled and it flies in sub-steps, resolving its hits at each.
#include "engine/world/instance.h"

namespace game {

struct enemy;
struct ob_bu2;
struct player;

struct o_bu : eng::Object<o_bu> {
    FIELDS(o_bu,
        // ---- identity and bookkeeping ----
        (double, myid, -1)            // the shooter: the hero, a summon or none (-1)
        (double, soulid, -1)          // the summon whose gun fired it
        (double, type, 0)             // bullet kind
        (double, hit_sp, 0)           // special hit style
        (double, clone, 0)            // 0 primary, 1 copy, 2 special shot without copies
        (double, turn, 0)             // trigger pull; -1 never draws return fire, -2 hit this step
        (double, counter, 1)          // 1: leaving the room unhit draws return fire
        (double, nomiss, 0)           // 1: not counted as a miss
        (double, pb_flag, 0)          // 1: counted as a shot in the hit rate
        (double, isOutRoom, 0)
        (double, sy, 0)               // scroll height last followed
        // ---- attack ----
        (double, atk, 0)
        (double, batk, 0)             // base attack
        (double, atkadd, 0)           // fraction applied once when settled
        (double, buff_atk, 0)         // flat amount after the fraction
        (double, lastatk, 0)          // attack a copy took from its source
        (double, cri, 0)              // 1 critical, 3 split of a critical bounce, -1 weak finisher
        (double, res, 0)              // element 0-2
        (double, res_flag, 0)         // 1 advantage, -1 resisted, 0 neutral
        (double, no_res, 0)           // 1: resisted counts as advantage
        (double, BU_SPEED, 1)         // speed factor the opponent forces
        (double, bu_head_shot, 0)     // 1: every hit is a head hit
        (double, spc, 0)              // air-shot mark: the hero's jump count
        (double, elec_bu, 0)
        (double, estar, 0)
        (double, kill, 0)             // 1: finisher
        (double, renum, 0)
        (double, reset_time, 0)
        (double, snum, 0)
        (double, bln, 3)              // blood droplets of a hit
        (double, laser, 0)
        (double, budebu, 0)
        (double, sp_cc_flag, 0)       // 0: enemy links and erasers may cancel it
        (double, rebound, 0)
        (double, bu_ako_5_count, 0)
        (double, ef_devil_flag, 0)
        // ---- evolved marks ----
        (double, bu_evo_1_count, 0) (double, bu_evo_5_count, 0) (double, bu_evo_6_count, 0)
        (double, bu_evo_10_count, 0) (double, bu_evo_11_count, 0) (double, bu_evo_20_count, 0)
        (double, bu_evo_21_count, 0) (double, bu_evo_25_count, 0) (double, bu_evo_26_count, 0)
        (double, bu_evo_27_count, 0) (double, bu_evo_28_count, 0) (double, bu_evo_32_count, 0)
        (double, bu_evo_35_count, 0) (double, bu_evo_38_count, 0) (double, bu_evo_40_count, 0)
        (double, bu_evo_42_count, 0) (double, bu_evo_43_count, 0) (double, bu_evo_45_count, 0)
        (double, bu_evo_47_count, 0) (double, bu_evo_48_count, 0) (double, bu_evo_49_count, 0)
        (double, bu_evo_50_count, 0) (double, bu_evo_53_count, 0)
        (eng::GArray, bu_evo_45_list, {})
        (double, bu_evo_45_listmax, 0)
        // ---- flight ----
        (double, pp, 0)               // 0 waiting, 1 flying
        (double, rsp, 0)              // speed in pixels per step
        (double, step_lv, 3)          // sub-steps per step
        (double, stype, 0)            // motion style
        (double, dir, 0)              // side drift of a falling bomblet
        (double, fix_a, -1)           // spin
        (double, auto_, 0)            // homing mode (`auto` in the rules)
        (double, autoatk, -1)
        (double, autotime, 0)
        (double, auto_to_die, 0)
        (double, must_hit_x, -9999)   // pinned offset; below -2000 not pinned
        (double, must_hit_y, -9999)
        (double, line, -1)            // linked partner
        (double, lineCount, 3)
        (double, lineLx, 0)
        (double, lineLy, 0)
        (eng::GArray, lineshot, {})   // [on, start x, start y, width]
        (double, bounce_times, 0)
        (double, bounce_more, 0)
        (double, bounce_cri, 0)
        (double, atk_times, 0)        // extra hits left
        (double, atk_step, 5)
        (double, atk_atime, 0)        // hit cooldown
        (double, atime, 0)
        (double, atime2, 0)
        (double, ctime, 0)
        (double, ef_time, 0)
        (double, no_imgs, 0)
        (double, ptype, 0)
        // ---- look ----
        (double, config_alpha, 1)
        (double, bus_ef, 0)
        (double, hit_ef, 1)
        (eng::GArray, Queue_Shadow, {})
        (double, ShadowCount, 10)
        (double, Shadow_time, 0))

    void create() override;
    void step() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void destroy() override;
    void draw() override;

private:
    bool home(enemy* e, double g);  // false once the bullet is gone
    void link_step();
    void fly_substeps(enemy* e, double g, double W, double H);
    void bounce(enemy* e, bool chance);
    void turn_aside();
    void trail_particles(double GS);
    void leave_room_marks();
};

// Creates one player bullet at (x, y) along the hero's aim, speed 20, with the hero's
// attack; `shooter` is the instance firing it (an air shot is marked only for the hero).
o_bu* fire_bu(eng::Instance* shooter, double x, double y);
// Turns the enemy bullet `b` back as a player bullet flying at the opponent; the caller
// removes `b`.
o_bu* re_bu(ob_bu2& b);

// A copy of the bullet that carries every field; none (nullptr) for an evolved-45 bullet.
o_bu* clone_bu(o_bu& self);

// A bullet of the hero's own joins the opponent's hit rate while the opponent is in the duel.
void count_shot(o_bu& b);

// The hit resolver, at the bullet's present point.
void check_col(o_bu& self);

// The hero's clock of a finished trick shot: when it runs out the challenge waits at its last exit.
void trick_shot_clock(player& p);

// The opponent's answer to a missed pull, in its context (exempt opponents do nothing).
void bullet_return_fire(o_bu& self);

}  // namespace game
