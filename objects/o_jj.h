#pragma once
// The summon: everything that floats beside the duel and acts by itself, told apart by
// `type` (0 orb, 1 hostile orb, 2 gun turret, 4 doll, 5 familiar, 6 ghost double, 7 element
// elf, 8 constellation pet, 9 dark ball, 11 fish; 3 is reserved). A creator makes one, sets
// its kind and the kind's fields in the same step, and the summon does the rest.
#include "engine/world/instance.h"
#include "objects/restore_limits.h"

namespace game {

struct o_bu;
struct ob_bu2;

struct o_jj : eng::Object<o_jj> {
    FIELDS(o_jj,
        // ---- kind, state and owner ----
        (double, type, 0)             // kind, see above
        (double, pp, 0)               // 0 growing in, 1 active, 2 pulled to the king, 3 to a collector
        (double, myid, -1)            // owner, king orb or collector bullet it flies to; -1 free
        (double, size, 0.5)           // scale it grows to
        (double, spp, 0)              // launch speed along direction
        // ---- life and fire ----
        (double, ptime, 110)          // life (orbs), alive flag (turret), uses, interval ... 0 ends it
        (double, ptime2, 0)           // fire countdown: fires at 0 or less
        (double, ptime3, 0)           // second counter
        (double, ptime_max, 1)        // largest ptime seen
        (double, fast_atk_jj, 1)      // fire countdown step; above 5 a fast orb
        (double, atime, 0)            // bobbing and pulse phase
        // ---- aim and the held gun ----
        (double, img_dir, 1)          // facing: 1 right, -1 left
        (double, shotangle, 0)        // angle of the held gun and of the last shot
        (double, dir, 0)              // aim of the current shot
        (double, gun_x, 0)            // where a hostile orb's enemy bullet starts
        (double, gun_y, 0)
        (double, angle, 0)            // and its aim
        (double, muzzle_x, 0)
        (double, muzzle_y, 0)
        (double, digy, 0)             // aim point offset from y
        (double, gunlen2, 11)         // the muzzle lies gunlen2 x 0.25 from the centre
        (double, gunid, 1)            // the gun it fires
        (double, sprg, -1)            // picture of the held gun
        // ---- turret ----
        (double, pnum, 1)             // shots left
        (double, pnummax, 1)          // shot capacity
        (double, psp, 1)              // fire-rate factor
        (double, gatk, 100)           // attack of each shot
        (double, satk, 0)             // the hero's gun attack stat, copied one step after birth
        (double, ojj_ratk, 0)         // attack base of orb shots (the hero's attack at the opponent's set-up)
        (eng::GArray, p_patk, {0, 0}) // own gun stat slots, slot 1 filled for turrets
        (eng::GArray, p_asp, {0, 0})
        (eng::GArray, p_num, {0, 0})
        (double, hit_time, 0)         // steps of hit immunity
        (double, pro_bb, 0)           // shield charges 0-5
        (double, energy, 0)           // gun-56 final-bomb charge; opponents met by the king orb
        (double, energy_max, 7)
        (double, laser_id, -1)        // beam of a gun-53 shooter
        (double, laser_cost, 0)       // heat of a gun-53 shooter
        (double, max_xuli, 0)         // charge of a gun-37 shooter (0-600)
        (double, line, -1)            // last linked bullet of the shooter
        (double, ssgun, 0)            // map-gun level (gun 52)
        (double, ssgunc, -1)          // and its colour
        (double, fire_nofire, 0)      // 1: the last shot only started a burst or charge
        (double, evo_41_shotangle, 0) // steps left of the flipped gun picture
        (double, col_time, 0)         // steps left of pushing apart from other turrets
        (double, mass, 100)           // weight in that pushing
        // ---- orbs and elements ----
        (double, king_flag, 0)        // 1: the king orb
        (double, dark_flag, 0)        // 1: a dark ball
        (eng::GArray, yuansu, {0, 0, 0, 0, 0, 0, 0})   // elements 0-3, king counters 4-6
        (double, ac_re_count, 0)      // revivals of this orb
        // ---- companions, elves and the pet ----
        (double, release_time, 0)     // flash of a release: strength
        (double, release_cc, -1)      // and colour
        (double, sp_flag, 0)          // per kind: hostile orb bullet, fish slot, ghost form
        (double, elf_type, 0)
        (double, wawa_pp, 0)          // companion state
        (double, wawa_pro, 0) (double, wawa_cd, 0) (double, wawa_atknum, 0) (double, wawa_dir, 0)
        (double, wawa_tx, 0) (double, wawa_ty, 0)
        (double, tid, -1)             // the familiar's target
        (double, sprb, -1) (double, sprh, -1) (double, sprb_id, 0) (double, sprh_id, 0)
        (double, pet_angle, 0)
        (double, skill_auto_time, 0) (double, skill_auto_sp, 0)
        (eng::GArray, spelf, {0, 0, 0, 0, 0}) (eng::GArray, spelf_v, {0, 0, 0, 0, 0})
        (eng::GArray, spelf_spv, {0, 0, 0, 0, 0}) (eng::GArray, spelftime, {0, 0, 0, 0, 0})
        (double, spelf_type, 0) (double, atk_off, 0) (double, counter_atk, 0)
        (double, together_atk, 0) (double, skill_wudi_cd, 0) (double, skill_wudi_cd_max, 1)
        (double, skill_auto_bnum, 0) (double, skill_auto_bnum_max, 1)
        (double, logid, -1)           // the pet's speech bubble
        (double, lx, 0)               // top end of the doll's string
        // ---- look ----
        (double, nodraw_bar, 0))      // 1 hides the bars over summons

    // What a restore may bring back: the rates and counts that set how often a summon acts.
    static constexpr eng::FieldRange restore_ranges_[] = {
        {"psp", 0, kTurretFireRateTop},
        {"fast_atk_jj", 0, 10},          // 1 plain, 10 a fast orb
        {"energy_max", 2, kSnapshotCountCap},   // shots to a gun-56 final bomb: never below 2
        {"pro_bb", 0, 5},
        {"max_xuli", 0, 600},
    };

    void create() override;
    void step() override;
    void alarm(int n) override;
    void draw() override;
    void destroy() override;
    void user_event(int n) override;
    static void collisions(eng::Collisions<o_jj>& c);

    void touch_shot(o_bu& b);
    void touch_enemy_bullet(ob_bu2& b);

    // The enemy bullet of the collision being handled; user event 0 removes it.
    eng::Instance* touching = nullptr;
};

// The shared rules of every summon, for the kinds' own code.
namespace jj {

// The fire countdown's fall this step by fast_atk_jj and the measured frame rate.
double countdown_step(const o_jj& j);
// One step of an expired summon's shrink; false once it is destroyed.
bool shrink_out(o_jj& j);
// Keeps a summon inside the screen.
void clamp(o_jj& j);
// Removes the enemy bullet `b` with a tiny blur ring unless it is special, cannot be
// destroyed or must hit.
void eat_enemy_bullet(o_jj& j, ob_bu2& b);

}  // namespace jj

// Makes an orb (or any floating kind) at (x, y) launched along `dir` at `spp` with `ptime`.
o_jj* c_jj_orb(double x, double y, double kind, double dir, double spp, double ptime);

// The number of summons of one kind, and of gun turrets.
double get_jj_num(double type);

}  // namespace game
