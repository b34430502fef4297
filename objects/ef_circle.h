#pragma once
// The skill object: one type for every ring, shield, guard, turret, lord hazard and skill
// mini-game of a run, told apart by its kind code `type`. The creator makes it through
// c_ef_circle, writes the kind and the kind's fields in the same step, and the object does
// the rest: its kind's own rules, then the shared fade and the world scroll.
#include "engine/world/instance.h"

namespace game {

struct o_bu;
struct ob_bu2;
struct o_jj;

struct ef_circle : eng::Object<ef_circle> {
    FIELDS(ef_circle,
        // ---- kind and owner ----
        (double, type, 0)             // kind code; an unknown code behaves as 0
        (double, myid, -1)            // owner or target the kind follows or serves
        // ---- the shared fade and the world scroll ----
        (double, size, 0.5)           // target scale, and the growth unit of the fade
        (double, sy, 0)               // floor scroll at creation
        (double, ny, 0)               // y at creation
        (double, spp, 0.1)            // alpha lost per step while fading
        (double, keep_scence_y, 0)    // 1: the fade leaves y alone
        // ---- per-kind state ----
        (double, pp, 0)               // phase; 0 is the start everywhere
        (double, sp, 0)               // slot, phase angle, reach or health
        (double, ptime, 100)          // main timer
        (double, ptime2, 150)         // second timer
        (double, atime, 0) (double, atime2, 0) (double, atime3, 0)
        (double, sp_flag, 0)          // count or switch: shield points, bounces, armed, soul decoy
        (double, sp_flag2, 0)         // second switch: a soul's order number
        (eng::GArray, sp_v, {0, 0, 0})
        (eng::GArray, thunder_x, {0, 0, 0})
        (eng::GArray, thunder_y, {0, 0, 0})
        (eng::GArray, bq, {0, 0, 0, 0, 0, 0})   // start and two bend points of a curve
        (double, gun_x, 0) (double, gun_y, 0) (double, angle, 0)   // an attack orb's muzzle and aim
        // ---- what a ring takes ----
        (double, re_flag, 0)          // 1: enemy bullets taken come back as the hero's
        (double, all_flag, 0)         // 1: takes every bullet, line shots and special ones too
        (double, supercc, 0)          // 1: may take special enemy bullets too
        (double, c_evo_24_count, 0)   // ammunition each bullet taken costs
        (double, destroy_bullet_num, -1)   // enemy bullets taken; -1 not counted
        (double, ac_flag, 0)          // hero badge armed on the ring
        (double, yuansu_type, 0)      // element of the element ring: 0 green, 1 gold, 2 blue, 3 red
        // ---- look ----
        (double, hit_ef, 1))          // alpha factor from the bullet-transparency setting

    void create() override;
    void step() override;
    void draw() override;
    void alarm(int n) override;
    void user_event(int n) override;
    static void collisions(eng::Collisions<ef_circle>& c);
    // Only the kinds that answer a touch are tested against bullets and summons.
    bool wants_collisions() const override;

    // The bullet of the collision being handled; user event 0 removes it.
    eng::Instance* touching = nullptr;

    void touch_shot(o_bu& b);
    void touch_enemy_bullet(ob_bu2& b);
    void touch_summon(o_jj& j);
};

// The shared rules of the skill objects, for the kinds' own steps.
namespace skill {

// One step of the fade: alpha down by spp, scales up by size x spp (both on the fight
// clock), and its end. False when the step ends here (the object gone, or a shield that
// started again).
bool common_fade(ef_circle& c);
// Keeps the creation height against the floor scroll (unless the kind rides on its own).
void world_scroll(ef_circle& c);
// A follower's growth from its creation scale to `size` over about ten steps.
void grow_in(ef_circle& c);

// Whether a player bullet gets past the shared filter to the kinds that react after it.
bool shot_reaches_kind(const ef_circle& c, const o_bu& b);
// Whether an enemy bullet may be taken by the ring at all.
bool enemy_bullet_reaches_kind(const ef_circle& c, const ob_bu2& b);
// The ordinary look of a bullet (style 0), all that absorbing and clearing rings without
// all_flag take.
bool ordinary_look(const eng::Instance& bullet);
// A solid ball with a soft halo and a highlight, so a guard reads as a thing that blocks.
void draw_guard_ball(double x, double y, double r, int colour, double alpha);

}  // namespace skill
}  // namespace game
