// The seven devils' own patterns: every one plays its own sounds and spends no ammunition.
// Callers often move or re-time the returned bullet afterwards; that shaping is theirs.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "growth/sins.h"
#include "guns/enemy_fire.h"
#include "guns/enemy_patterns.h"
#include "guns/fire.h"
#include "guns/fire_patterns.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "player/hp.h"
#include "player/rescue.h"

namespace game {

namespace {

double fl(double v) { return eng::rfloor(v); }
int sin_colour(int n) { return static_cast<int>(get_sin_data(0, n).num()); }
void size(ob_bu2& b, double s) { b.image_xscale = b.image_yscale = s; }
// Sets the two fields as a pair, so a pattern that wants undestroy also has to choose its
// hit_time_step, from 5 to 60 in the cases below.
void lasting(ob_bu2& b, double every) {
    b.undestroy = 1;
    b.hit_time_step = every;
}
// Touches sp_flag only and leaves the speed alone: pattern 711 calls this and keeps its rsp of 3.
void still(ob_bu2& b) { b.sp_flag = -1; }
// The angle is taken from the point passed in, so a bullet that is shifted first must be aimed
// after the shift.
double at_hero(double x, double y) { return q_pd(x, y, 270); }

// Patterns take their bullets from here so that the result stays in step with what was fired. In a
// volley r.last ends up on the final bullet alone, so a caller that reshapes it leaves the earlier
// ones as they were.
ob_bu2& bullet(enemy& self, PatternResult& r) {
    ob_bu2* b = fire_bu_e(self);
    r.last = b;
    r.made = true;
    return *b;
}

// Moves a fresh bullet and restarts its trail where it now is.
void move(ob_bu2& b, double dx, double dy) {
    b.x += dx;
    b.y += dy;
    b.lineshot.set(1, b.x);
    b.lineshot.set(2, b.y);
}

// A random whole-degree error within angle_area to either side: with 10 the shot strays from -10
// to 10 degrees.
double aside(const enemy& self) {
    const double a = self.angle_area;
    return eng::irand2(-a, a);
}

void anim(double x, double y, double depth, const char* picture, double s, int colour) {
    ef_ani* e = eng::instance_create<ef_ani>(x, y);
    e->depth = depth;
    e->sprite_index = sprite_of(picture);
    e->image_angle = eng::irand(359);
    e->image_xscale = e->image_yscale = s;
    e->image_blend = colour;
}

// Gluttony's bite: the hero loses HP straight away and an orb carries it to the devil.
void bite(enemy& self) {
    player* p = eng::first<player>();
    if (!p) return;
    const double d = self.boss_hard;
    s_add_ghp(-d);
    // The HP was taken directly and not by a bullet's hit, so the death check has to be made here,
    // right after the loss.
    CheckPlayerIsDie(*p);
    if (ef_num* n = c_ef_num(p->x, p->y - 100, d, 0)) n->COL_FLAG = 1;
    const double x0 = p->x + eng::irand2(-20, 20), y0 = p->y + p->digy + eng::irand2(-20, 20);
    ef_circle* orb = eng::instance_create<ef_circle>(x0, y0);
    orb->type = 721;
    // The orb keeps the devil's id and not a pointer, so it holds no reference that could outlive
    // the devil.
    orb->myid = self.id();
    orb->sprite_index = sprite_of("spr_projectile");
    orb->image_blend = eng::make_colour_rgb(255, 27, 125);
    orb->keep_scence_y = 1;
    orb->spp = 0.1 + eng::irand(10) / 100;
    // Carries the amount bitten, the same d the hero has just lost.
    orb->sp_flag2 = d;
    const double sign = eng::irand(1) == 0 ? -1 : 1;
    // Three x, y pairs that begin at the orb's own position. The second point lies 100 to 400
    // above or below the start, by sign: from y0 = 500 with sign -1 it falls between 100 and 400.
    orb->bq = eng::GArray{x0, y0, x0 + eng::irand2(-330, 330), y0 + sign * (100 + eng::irand(300)),
                          self.x + x0 / 2 + eng::irand2(-20, 20), y0 + eng::irand2(-100, 100)};
    c_ef_circle(x0, y0, 0.4, eng::c_white);
    SC_Sound_n(27, 5);
}

// Sloth's sleep: a drifting "z" and a slightly lower damage cap.
void sleep(enemy& self) {
    // Lowered before the effect is made, so the cap falls even when no "z" appears. Once the value
    // is 0 or less it is left alone.
    if (self.bbsafe > 0) self.bbsafe -= 0.001;
    obj_ef* z = c_ef(self.x, self.y + self.digy, self.depth - 100);
    if (!z) return;
    z->txt = eng::irand(1) == 0 ? "Z" : "z";
    z->sprite_index = sprite_of("spr_r_null");
    z->direction = eng::random_range(85, 95);
    z->spp = 1 + eng::random(1);
    z->image_xscale = z->image_yscale = 0.3;
    z->ef_flag.set(0, 0.2);
    z->ef_flag.set(3, 0.05 + eng::random(0.1));
    z->ef_flag.set(7, (eng::irand(1) == 0 ? -1 : 1) * (100 + eng::irand(50)));
    z->fv = 0.01;
    z->gsp = -1;
}

// The three shots of pride rise from above the devil and creep.
ob_bu2& pride_shot(enemy& self, PatternResult& r, double speed, double kind) {
    ob_bu2& b = bullet(self, r);
    b.rsp = speed;
    b.type = kind;
    // Placed 150 to 300 above the muzzle before aiming, since the direction below is measured from
    // the new place.
    move(b, eng::irand2(-50, 50), -eng::irand2(150, 300));
    b.image_blend = sin_colour(7);
    b.direction = at_hero(b.x, b.y) + aside(self);
    b.image_angle = b.direction;
    return b;
}

}  // namespace

bool is_devil_pattern(double pattern) {
    if (!kDevilPatterns.holds(pattern)) return false;
    const int p = static_cast<int>(pattern);
    // Only the last digit is tested, not whether a case exists: 723 passes if the range holds it,
    // and devil_pattern then answers with its default bullet, while 724 is refused.
    return p % 10 >= 1 && p % 10 <= 3;
}

// Runs one pattern and reports through the result. The no_shot and no_cost flags are set before
// the switch and so hold for every pattern, the default included. Cases that fire no bullet set
// r.none, and a caller must check for that before it uses r.last.
PatternResult devil_pattern(enemy& self, int pattern) {
    PatternResult r;
    r.no_shot = r.no_cost = true;
    const double d = self.boss_hard;
    const double aim = self.angle;
    switch (pattern) {
        case 711: {
            SC_Sound_n(34, 3);
            ob_bu2& b = bullet(self, r);
            // The sideways shift is random, so x is held between 20 and 700: a devil at 690 with a
            // shift of 40 gives 700, not 730. The circle and the aim come later because both use
            // the final position.
            b.x = std::clamp(b.x + eng::irand2(-50, 50), 20.0, 700.0);
            b.y += eng::irand2(-100, 50);
            c_ef_circle(b.x, b.y, 0.3, eng::c_white);
            b.direction = at_hero(b.x, b.y);
            b.image_blend = sin_colour(1);
            b.rsp = 3;
            b.clear_energy = 1;
            b.sprite_index = sprite_of("full_heart");
            still(b);
            b.a_fix = 90;
            size(b, 0.4);
            b.atk_add = 2;
            break;
        }
        case 712: {
            SC_Sound_n(34, 2);
            ob_bu2& b = bullet(self, r);
            b.direction = aim;
            b.a_fix = 90;
            b.image_blend = sin_colour(1);
            // Starts at rest: direction only records the aim, and type 712 tells this heart apart
            // from the moving one of 711.
            b.rsp = 0;
            b.type = 712;
            b.clear_energy = 1;
            b.sprite_index = sprite_of("full_heart");
            size(b, 0.4);
            b.atk_add = 2;
            still(b);
            b.sp_cc_flag = 2;
            break;
        }
        case 713: {
            ob_bu2& b = bullet(self, r);
            // Strays up to 10 degrees either way by a fixed range, where other patterns use the
            // devil's own angle_area.
            b.direction = aim + eng::irand2(-10, 10);
            b.image_blend = sin_colour(1);
            b.rsp = 2;
            b.type = 713;
            b.sprite_index = sprite_of("spr_qq_stab2");
            size(b, 0.5);
            b.atk_add = 2;
            still(b);
            b.sp_cc_flag = 2;
            lasting(b, 5);
            break;
        }
        case 721:
            bite(self);
            // The bite has done its work on the hero directly, so there is no bullet to hand back.
            r.none = true;
            break;
        case 722: {
            ob_bu2& b = bullet(self, r);
            b.sprite_index = sprite_of("spr_projectile");
            b.image_blend = sin_colour(2);
            size(b, 0.4);
            // Begins fully transparent and without speed, so nothing is seen at the moment of
            // firing.
            b.image_alpha = 0;
            b.image_angle = eng::irand(180);
            b.direction = aim;
            b.pp = 0;
            b.rsp = 0;
            b.type = 722;
            b.atk_add = 2;
            lasting(b, 5);
            break;
        }
        case 731: {
            SC_Sound_n(274, 1.5 + eng::random(0.2));
            // One coin plus one for each full hundred the hero holds, up to 7: 250 coins give 3,
            // and from 600 on the count stays at 7.
            const int n = static_cast<int>(std::min(1 + fl(get_v2s(v2s_coins) / 100), 7.0));
            for (int i = 0; i < n; ++i) {
                ob_bu2& b = bullet(self, r);
                // The bonus grows with the volley: with 3 coins each bullet rolls its own 0 to 30
                // extra attack.
                b.atk += eng::irand(10 * n);
                b.sprite_index = sprite_of("spr_ui_coin3");
                size(b, 0.4);
                b.image_angle = eng::irand(180);
                // Spreads the coins 3 degrees apart with the fan centred on the aim: three go at
                // -3, 0 and 3 degrees, two at -1.5 and 1.5, and a single one straight ahead.
                b.direction = aim + 3 * i - 1.5 * n + 1.5;
                b.rsp = 5;
                b.atk_add = 1;
                still(b);
            }
            break;
        }
        case 732: {
            ob_bu2& b = bullet(self, r);
            b.sprite_index = sprite_of("spr_ui_coin3");
            size(b, 1);
            b.image_angle = eng::irand(180);
            b.direction = at_hero(b.x, b.y);
            b.rsp = 0;
            b.type = 732;
            b.atk_add = 2;
            // Grows with boss_hard: a value of 10 gives 11.
            b.atime3 = 5 + 0.6 * d;
            still(b);
            lasting(b, 10);
            b.sp_cc_flag = 2;
            SC_Sound_n(274, 0.7);
            break;
        }
        case 741:
            sleep(self);
            r.none = true;
            break;
        case 742: {
            ob_bu2& b = bullet(self, r);
            b.direction = aim;
            b.image_blend = sin_colour(4);
            b.rsp = 5;
            b.type = 742;
            b.sprite_index = sprite_of("spr_projectile");
            size(b, 1);
            b.atk_add = 2;
            lasting(b, 10);
            break;
        }
        case 743: {
            ob_bu2& b = bullet(self, r);
            b.direction = aim;
            b.image_blend = sin_colour(4);
            b.rsp = 2;
            b.type = 743;
            b.sprite_index = sprite_of("spr_qq_stab2");
            size(b, 0.4);
            b.atk_add = 2;
            b.sp_cc_flag = 2;
            break;
        }
        case 751: case 752: {
            // Slot 1 buys different things: at 3, pattern 751 fires 4 bullets, while 752 still
            // fires one but gives it 5 bounces.
            const int n = pattern == 751 ? 1 + static_cast<int>(self.boss_skill_v.num(1)) : 1;
            for (int i = 0; i < n; ++i) {
                ob_bu2& b = bullet(self, r);
                // Each bullet starts 160 to 240 above the muzzle at its own random spot, and so
                // needs its own aim from there.
                move(b, eng::irand2(-20, 20), -200 + eng::irand2(-40, 40));
                b.lineshot.set(0, 1);
                b.direction = at_hero(b.x, b.y) + aside(self);
                c_ef_circle(b.x, b.y, 0.5, eng::c_white);
                b.sprite_index = s_qq_type(2);
                b.atk_add = 2;
                if (pattern == 751) {
                    b.rsp = 7;
                    size(b, 0.1);
                    // Only the bullet's base attack is halved, and the slot 0 bonus is added
                    // whole: 15 with a bonus of 4 gives 7 + 4 = 11. Pattern 752 keeps the full
                    // base and would give 19.
                    b.atk = fl(b.atk / 2) + self.boss_skill_v.num(0);
                } else {
                    b.rsp = 13 + eng::random(3);
                    size(b, 0.4);
                    b.image_blend = sin_colour(5);
                    b.atk += self.boss_skill_v.num(0);
                    b.type = 752;
                    b.bounce_times = 2 + self.boss_skill_v.num(1);
                }
                b.image_angle = b.direction;
            }
            break;
        }
        case 753: {
            // An effect circle and not a bullet, so r.last is not set. It is tied to the hero by
            // id, and without a hero myid keeps its default.
            ef_circle* c = eng::instance_create<ef_circle>(self.x, self.y + self.digy);
            c->type = 753;
            c->size = 1;
            c->image_blend = sin_colour(5);
            if (player* p = eng::first<player>()) c->myid = p->id();
            c->ptime = 120;
            r.none = true;
            break;
        }
        case 761: {
            ob_bu2& b = bullet(self, r);
            b.image_blend = sin_colour(6);
            b.rsp = 7;
            b.type = 71;
            move(b, eng::irand2(-20, 20), eng::irand2(-40, 40));
            // Aimed after the small random shift, then strayed by angle_area; the picture is
            // turned to the final direction.
            b.direction = at_hero(b.x, b.y) + aside(self);
            b.image_angle = b.direction;
            c_ef_circle(b.x, b.y, 0.3, eng::c_white);
            b.sprite_index = s_qq_type(6);
            size(b, 0.4);
            b.atk_add = 2;
            break;
        }
        case 771: {
            ob_bu2& b = pride_shot(self, r, 1, 771);
            anim(b.x, b.y, b.depth - 10, "spr_ef_splash", 0.7, sin_colour(7));
            // Pride pays for its shots with its own HP, down to one hundredth of the most.
            const double cost = fl(self.hpmax / 100);
            // The shot is already made and flies whether or not it is paid for. The strict test
            // keeps the devil from killing itself: with hpmax 5000 the cost is 50, so 51 HP drops
            // to 1 and 50 HP pays nothing.
            if (self.hp > cost) {
                self.hp -= cost;
                // Comes after the deduction because it is given the HP that remains.
                boss_event(self.hp, self.cc);
            }
            c_ef_circle(b.x, b.y, 0.3, sin_colour(7));
            size(b, 0.4);
            break;
        }
        case 772: {
            // Same start and speed as 771 but with no HP cost.
            ob_bu2& b = pride_shot(self, r, 1, 772);
            b.sprite_index = sprite_of("spr_spark");
            anim(b.x, b.y, b.depth - 10, "spr_ef_hit10", 0.7, sin_colour(7));
            size(b, 0.5);
            b.sp_cc_flag = 2;
            break;
        }
        case 773: {
            ob_bu2& b = bullet(self, r);
            b.rsp = 0;
            // Uses the same offsets as pride_shot but is built by hand, because this one has no
            // speed and is aimed without the angle_area spread.
            move(b, eng::irand2(-50, 50), -eng::irand2(150, 300));
            anim(b.x, b.y, b.depth - 10, "spr_ef_basorb", 2, sin_colour(7));
            b.sprite_index = s_qq_type(9);
            size(b, 0.3);
            b.direction = at_hero(b.x, b.y);
            b.image_angle = b.direction;
            b.kill = 1;
            lasting(b, 60);
            b.sp_cc_flag = 2;
            b.type = 773;
            b.atime2 = 6;
            break;
        }
        // A number with no case still fires a plain bullet with no further shaping.
        default: r.none = false; bullet(self, r); break;
    }
    return r;
}

}  // namespace game
