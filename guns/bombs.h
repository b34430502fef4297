#pragma once
// Two delayed blasts: a bomb stuck on a fighter, and the screen-filling final bomb.
#include "engine/world/instance.h"

namespace game {

struct ob_bu2;
struct player;

// A bomb stuck on a fighter: type 0 on the enemy (the hero's sticky shots), type 1 on the
// hero (the enemy's kind-49 shots). Once armed it goes off after `ptime` and delivers its
// damage as a bullet that cannot miss.
struct o_bomb : eng::Object<o_bomb> {
    FIELDS(o_bomb,
        (double, type, 0)
        (double, tid, -1)            // the carrier
        (double, myid, -1)           // the shooter, passed to the blast bullet
        (double, atk, 0)
        (double, atk_times, 0)
        (double, spc, 0)
        (double, res, 0)
        (double, res_flag, 0)
        (double, fix_x, 0)
        (double, fix_y, 0)
        (double, fix_a, 0)           // type 1: angle and distance around the hero's centre
        (double, fix_len, 0)
        (double, pp, 0)              // 0 loose, 1 stuck, 2 armed
        (double, ptime, 0)           // frames left once armed
        (double, ssb, 0))            // 1: a bomb of the evolved sticky gun

    void create() override;
    void step() override;
    void draw() override;
};

// The finishing blast: type 0 ends the enemy, type 1 leaves the hero at 1 HP.
struct obj_finalbomb : eng::Object<obj_finalbomb> {
    FIELDS(obj_finalbomb,
        (double, type, 0)
        (double, cri, 0)             // 1 sure kill, below 0 dark (strips ammunition)
        (double, ac_flag, 0)
        (double, stype, 0)
        (double, pp, 0)              // 0 growing, 1 gone off, 2 fading
        (double, ptime, 0)
        (double, m_time, 0)          // extra wait: 10 frames per final bomb present
        (double, atime, 0)
        (double, ny, 0)
        (double, sy, 0))

    void create() override;
    void step() override;
    void draw() override;
};

// A bomb stuck on `carrier` 20 px ahead of `bullet`, in the bullet's look, set off for the
// shooter `myid` with damage `atk`.
o_bomb* plant_bomb(const eng::Instance& bullet, const eng::Instance& carrier, double myid, double atk);
// The kind-49 hit on the hero: sticks a new bomb, or a red detonator arms those on the hero.
void stick_bomb_on_hero(player& hero, ob_bu2& bullet);
// Arms every bomb of `type` (of type 0 those not yet armed): the k-th gains floor(atk x 0.5k)
// and goes off after 3k frames.
void arm_bombs(double type);
// A final bomb at (x, y) behind `depth`.
obj_finalbomb* make_finalbomb(double x, double y, double depth, double type);

}  // namespace game
