/*
 * Runs bullets on the hero's side from creation through flight and hits to removal. create() rolls
 * the starting traits, step() then moves the bullet in the way its auto_ and stype choose, and
 * check_col() may end it, which is why alive() is tested after such calls. Bullets of one pull
 * share a turn number, so that a miss draws a single answer from the opponent. destroy() plays the
 * closing effects and makes the final bomb, reading flags such as kill and isOutRoom that must be
 * settled before removal. The trick shot's progress is kept on the player, across bullets.
 */
#include "engine/world/motion.h"
#include "objects/o_bu.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/lord_facts.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/shape.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "guns/bombs.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "guns/lord_shots.h"
#include "objects/ef_ani.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"

namespace game {


namespace {

using eng::kPi;

using fx::point_direction;
// Brought into -180..180.
double angle_wrap(double a) {
    // fmod keeps the sign of its input, so both ends need a correction: 270 becomes -90 and -200
    // becomes 160.
    a = std::fmod(a, 360);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

bool is_hero(double id) {
    player* p = eng::first<player>();
    return p && p->id() == id;
}

// The opponent is in the duel and can be counted against: alive, fighting, not shielded.
bool in_duel(const enemy& e) { return e.die == 0 && e.pp == 1 && e.boss_wudi <= 0; }

}  // namespace

// Raises both counts when the hero owns the bullet and the duel is on. pb_flag remembers that this
// bullet was counted, so that leave_room_marks() can take it out of p_bullet after a miss;
// p_bullet2 is not lowered there. create() sets myid to -1, so the owner must be set before this
// call.
void count_shot(o_bu& b) {
    enemy* e = eng::first<enemy>();
    if (e && is_hero(b.myid) && in_duel(*e)) {
        e->p_bullet += 1;
        e->p_bullet2 += 1;
        b.pb_flag = 1;
    } else {
        b.pb_flag = 0;
    }
}


// ---- creation ------------------------------------------------------------------------------

void o_bu::create() {
    turn = global.g_turn;
    atk = get_v2s(v2s_attack);
    batk = atk;
    sy = global.gy;
    lineLx = x;
    lineLy = y;
    // Slot 0 switches the beam on, slots 1 and 2 hold its starting point and slot 3 its width.
    lineshot = eng::GArray{0, x, y, 4};
    sprite_index = s_qq_type(0);
    image_xscale = image_yscale = 0.2;
    speed = 0;
    direction = 0;
    // A setting of 0 gives full alpha, 0.5 gives 0.6 and 1 gives 0.2, so the bullet stays faintly
    // visible even there.
    config_alpha = (1 - app_setting(&sys_ALL::config_alpha, 0)) * 0.8 + 0.2;
    bus_ef = app_setting(&sys_ALL::bus_ef, 0);
    hit_ef = app_setting(&sys_ALL::hit_ef, 1);
    myid = -1;

    // Only whole hundreds of ammo count: 250 ammo with a get_cab(40) of 50 adds 2 * 0.5 = 1.
    double c = get_cab(40) / 100;
    if (c > 0) atkadd += std::floor(get_v2s(v2s_ammo) / 100) * c;

    if (player* p = eng::first<player>()) {
        // The gun number is held at 0 or more before the cast, since a negative one would turn
        // into a huge index.
        double chance = p->db_gun.num(static_cast<std::size_t>(std::max(0.0, global.g_gunid))) +
                        get_sp_ability(1) + (p->item_sp.num(17) >= 2 ? 20 : 0);
        if (chance > eng::irand(99)) cri = 1;
        for (double id : {5, 6, 10, 19, 28, 29, 30, 59}) s_item_do(*this, id);
    }

    bln = 3 + eng::irand(4);
    image_yscale = image_xscale;

    if (get_cab(48) > eng::irand(99)) auto_ = 2;
    // Coming after the roll above, this replaces an auto_ of 2 with 1. The queue starts with ten
    // copies of the current point, so draw() can drop one and add one and stay at ten.
    if (s_out_isex(35) > 0) {
        image_alpha = 0.5;
        Queue_Shadow.clear();
        for (int i = 0; i < 10; ++i) Queue_Shadow.push(eng::GArray{x, y});
        auto_ = 1;
    }

    res = s_get_qqres(global.g_gunid);
    alarms[1] = 1;
}

// Answers an enemy bullet with one of the hero's side. It only reads b, so removing b is left to
// the caller, as link_step() does. With b.atk 2 and php_max 100 the attack gains 100 and then 500;
// php_max counts as at least 10.
o_bu* re_bu(ob_bu2& b) {
    ako_to_suc(32, 1, 1);
    o_bu* back = fire_bu(nullptr, b.x, b.y);
    back->rebound = 1;
    back->atk += 50 * b.atk;
    if (system* s = eng::first<system>()) back->atk += 5 * std::max(s->php_max, 10.0);
    if (global.g_hero == 2) {
        back->atk += std::floor(back->atk * get_ab(5) / 100);
        if (get_ab(7) > eng::irand(99)) c_jj_orb(b.x, b.y, 0, eng::irand(360), 3 + eng::random(4), 301);
    }
    // Clears whatever critical mark create() rolled, so a returned bullet starts without one.
    back->cri = 0;
    back->sprite_index = b.sprite_index;
    enemy* e = eng::first<enemy>();
    back->direction = e ? point_direction(b.x, b.y, e->x, e->y + e->digy) + eng::irand2(-5, 5) : b.direction - 180;
    back->image_blend = s_get_color(5);
    back->image_xscale += 0.2;
    back->image_yscale += 0.2;
    return back;
}

// Starts a bullet along the player's shot angle; without a player the heading stays at the 0 from
// create(). A nullptr shooter leaves spc alone, and callers such as bounce() and re_bu() then set
// their own heading.
o_bu* fire_bu(eng::Instance* shooter, double x, double y) {
    o_bu* b = eng::instance_create<o_bu>(x, y);
    b->rsp = 20;
    if (player* p = eng::first<player>()) {
        b->direction = p->shotangle;
        if (shooter == p && p->jump > 0) b->spc = p->jump;
    }
    return b;
}

o_bu* clone_bu(o_bu& self) {
    if (self.bu_evo_45_count > 0) return nullptr;
    // The copy is the source as it stands now, timers included, not a fresh bullet: the
    // creation's treasure hooks and rolls ran once, for the source.
    o_bu* c = eng::instance_copy(self);
    c->atk = c->lastatk = self.atk;
    c->clone = 1;
    // The copy inherits the source's pb_flag, so it is counted afresh here and its own miss can be
    // taken back separately.
    count_shot(*c);
    return c;
}

// ---- flight ----------------------------------------------------------------------------------

// The segment to the partner cuts enemy bullets until its count is spent.
void o_bu::link_step() {
    // lineLx and lineLy keep the partner's place from the step before, so the line can still burst
    // along its last course once the partner is gone.
    o_bu* partner = eng::find<o_bu>(line);
    if (!partner) {
        q_ppc_line(x, y, lineLx, lineLy, parts()._p_pixel_out_t, 25);
        line = -1;
        return;
    }
    // Beyond 300 apart the count becomes 2, and this function does not lower it when the pair
    // closes up again.
    if (bu_evo_43_count > 0 && std::hypot(partner->x - x, partner->y - y) > 300) bu_evo_43_count = 2;
    const bool stretched = bu_evo_43_count > 1;
    const eng::Shape cut = eng::Shape::segment(x, y, partner->x, partner->y);
    eng::with<ob_bu2>([&](ob_bu2& e) {
        if (line < 0) return;
        // An ordinary enemy bullet costs 1. One with sp_cc_flag set costs 3 and can be cut only by
        // a stretched line while its undestroy is 0. A cost left at 0 means the line passes it by.
        double cost = 0;
        if (e.sp_cc_flag == 0) cost = 1;
        else if (e.undestroy == 0 && stretched) cost = 3;
        eng::Shape s;
        if (cost == 0 || !eng::instance_shape(e, s) || !eng::shapes_overlap(cut, s, true)) return;
        if (lineCount > 0) {
            c_ef_blured(e.x, e.y, 0.01, 0xFFFFFF);
            // This reads the enemy bullet's place, attack and sprite, so it has to come before the
            // destroy.
            if (bu_evo_43_count > 0) re_bu(e);
            eng::instance_destroy(e);
            lineCount -= cost;
        }
        // The count may end below zero: with 2 left, a cost of 3 still cuts the bullet and leaves
        // -1. Setting line to -1 makes the first test of this loop skip the remaining bullets.
        if (lineCount <= 0) line = -1;
    });
    lineLx = partner->x;
    lineLy = partner->y;
}

void o_bu::step() {
    if (pp == 0) return;
    const double GS = global.GAME_SPEED;
    const double g = GS * BU_SPEED;
    // While time stands still, animation and built-in speed are zeroed too, and returning here
    // holds the timers below.
    if (g == 0) {
        image_speed = 0;
        speed = 0;
        return;
    }
    if (atk_atime > 0) atk_atime -= 1;

    enemy* e = eng::first<enemy>();
    // A must_hit_y above -2000 pins the bullet at a fixed offset from the opponent, growing as it
    // goes. With rsp at 0 the flight code below adds no travel of its own, and the bullet ends
    // when the opponent is gone or dying.
    if (must_hit_y > -2000) {
        if (!e || e->die > 0) {
            eng::instance_destroy(*this);
            return;
        }
        image_xscale += 0.1 * g;
        image_yscale += 0.1 * g;
        x = e->x - must_hit_x;
        y = e->y - must_hit_y;
        rsp = 0;
    }

    image_speed = no_imgs > 0 ? 0 : g;
    // A positive fix_a spins the picture apart from the heading: at rsp 20 and g 1 it gains 60
    // degrees a step. Starting it at 1, as bounce() does, is enough to set it going.
    if (fix_a > 0) {
        image_angle = direction + fix_a;
        fix_a += g * rsp * 3;
    } else {
        image_angle = direction;
    }

    if (auto_ > 0 && !home(e, g)) return;

    const double W = eng::world().room_width(), H = eng::world().room_height();
    if (pp == 1) {
        if (line >= 0) link_step();
        bool wide = auto_ > 0 || type == 18;
        // Homing bullets and type 18 may stray 400 past any edge. Others get 100 at the top and
        // sides and none at the bottom.
        double m = wide ? 400 : 100;
        bool out = x > W + m || x < -m || y > H + (wide ? 400 : 0) || y < -m;
        isOutRoom = out ? 1 : 0;
        if (out) {
            if (turn == -1) {
                eng::instance_destroy(*this);
                return;
            }
            if (counter == 1) {
                double t = turn;
                // Types 1 and 18 end here without drawing fire. Others draw it and live on with
                // turn -1, which removes them in the next step if they are still outside.
                if (type == 1 || type == 18) {
                    if (e && e->big_boss <= 0)
                        ef_text(e->x + eng::random_range(-20, 20),
                                    e->y + e->digy - e->heady - 50 - eng::random(20), "?");
                    eng::instance_destroy(*this);
                } else {
                    bullet_return_fire(*this);
                }
                // One pull draws at most one return shot, however many of its bullets miss.
                eng::with<o_bu>([t](o_bu& b) {
                    if (b.turn == t) b.turn = -1;
                });
                turn = -1;
                if (!alive()) return;
            }
        }
    }

    if (bu_evo_11_count > 0) {
        if (rsp > 2) rsp -= 0.5 * g;
        y -= g;
    }
    if (bu_evo_50_count > 0) {
        if (rsp < 4) rsp += 0.2 * g;
        if (image_alpha < 1) image_alpha += 0.05 * g;
    }

    if (stype == 1) {
        // Here rsp is the downward speed: from -15 at g 1 the bullet climbs 15, then 14, and later
        // falls faster and faster.
        y += rsp * g;
        rsp += g;
        x += dir * g;
        atime += 1;
        if (std::fmod(atime, 2) == 1) q_ppc(parts()._p_OBJ, x, y, parts()._p_bomb_t, 1);
        check_col(*this);
        if (!alive()) return;
    } else if (stype == 11 || stype == 12) {
        x += rsp * g * eng::dcos(direction);
        y -= rsp * g * eng::dsin(direction);
        rsp += g;
        atime += 1;
        if (std::fmod(atime, 8) == 1) {
            const int c = stype == 11 ? eng::make_colour_rgb(255, 95, 90) : eng::make_colour_rgb(51, 167, 247);
            q_ppc(parts()._p_OBJ, x, y, parts()._p_skill_9_4, 1, c);
            q_ppc(parts()._p_OBJ, x, y, parts()._p_skill_9_3, 1);
        }
        check_col(*this);
        if (!alive()) return;
    } else if (stype == 56) {
        turn_aside();
        return;
    } else {
        fly_substeps(e, g, W, H);
        if (!alive()) return;
        // The substeps have already moved the bullet, so the built-in speed is held at 0 to keep
        // it from moving twice.
        speed = 0;
    }

    // Follows a growing global.gy: from 100 to 104 the bullet shifts down by 4. sy then catches
    // up, so the same shift is not added again, and a shrinking value is ignored.
    if (global.gy > sy) {
        y += global.gy - sy;
        sy = global.gy;
    }
    trail_particles(GS);
}

// Lord 69 turns a finisher aside: no bomb, and a gun falls from the top edge instead.
void o_bu::turn_aside() {
    // destroy() makes a final bomb when kill is 1, so the flag must drop before the removal.
    kill = 0;
    c_ef_circle(x, y, 0.3, eng::make_colour_rgb(255, 27, 125));
    chaos_gun(x, y);
    eng::instance_destroy(*this);
}

// Trails and sparks, timed by the game speed alone; they draw from the effects' own stream.
void o_bu::trail_particles(double GS) {
    const ParticleHandles& P = parts();
    const bool shown = hit_ef > 0;
    if (cri == 1 && budebu == 0) {
        // At GS 1 ctime falls from 4 to -1 in five steps and the sixth draws the next ring.
        if (ctime < 0) {
            if (shown) q_ppc(P._p_OBJ, x, y, P._p_cir_t, 1);
            ctime = 4;
        } else {
            ctime -= GS;
        }
    }
    // Taken once before ef_time changes, so the trails below agree within a step. The two ptype
    // trails ignore hit_ef.
    const bool every_other = ef_time < 0;
    if (ef_devil_flag > 0 && every_other && shown) q_ppc(P._p_OBJ, x, y, P._p_pixel_out_black_t, 1);
    if (ptype == 1 && every_other) q_ppc(P._p_OBJ, x, y, P._p_snake_smoke, 1, eng::make_colour_rgb(146, 2, 255));
    if (ptype == 101 && every_other) q_ppc(P._p_OBJ, x, y, P.part_akp_1, 10);
    if (every_other && shown) {
        if (type == 21) q_ppc(P._p_OBJ, x, y, P._p_fire_t, 2);
        if (type == 20) q_ppc(P._p_OBJ, x, y, P._p_freeze_t, 2);
        if (type == 22) q_ppc(P._p_OBJ, x, y, P._p_life_t, 2);
        if (type == 122) {
            q_ppc(P._p_OBJ, x, y, P._p_cir_t, 6);
            q_ppc(P._p_OBJ, x, y, P._p_skill_12_4, 6);
        }
    }
    // The value set here is the gap: at GS 1, 0 draws every second step and 1 every third.
    if (every_other) {
        if (ptype == 1) ef_time = speed > 16 ? 1 : 2;
        else if (ptype == 101) ef_time = 1;
        else ef_time = 0;
    } else {
        ef_time -= (ptype == 1 && auto_ > 0) ? 1 : GS;
    }
    if (type == 24) sprite_index = sprite_of(bu_evo_49_count > 0 ? "spr_ef_splash" : "spr_qq_bomb");
}

// Returns false when it has destroyed the bullet, and step() must then stop at once. Without an
// opponent, or while its mask is spr_mask3, the bullet keeps its heading and still returns true.
bool o_bu::home(enemy* e, double g) {
    auto_to_die += g;
    if (auto_to_die > 6000) {
        eng::instance_destroy(*this);
        return false;
    }
    // An autoatk of -1 marks the first homing step; an attack of 100 then gives 120. Falling
    // spikes switch from stype 1 to 2, so they launch outward instead of dropping.
    if (autoatk == -1) {
        autoatk = 1.2 * atk;
        rsp = 15;
        if (stype == 1) stype = 2;
    }
    if (e && e->mask_index != sprite_of("spr_mask3")) {
        double tx = e->x, ty = e->y + e->digy - 10;
        double err = angle_wrap(direction - point_direction(x, y, tx, ty));
        double ae = std::fabs(err);
        // err is heading minus bearing, so subtracting along its sign turns toward the target. At
        // rsp 15 and g 1, an error of 90 turns 3 degrees and one of 150 turns 5.
        auto basic = [&] { direction = direction - std::max(ae / 30, rsp / 5) * eng::sign(err) * g; };
        if (auto_ == 4 || auto_ == 3) {
            if (e->die_drop == 1) {
                c_ef_circle(x, y, 0.1, image_blend);
                eng::instance_destroy(*this);
                return false;
            }
        }
        if (auto_ == 4) {
            basic();
            // Three phases: the bullet brakes until rsp is no longer above 0, spins in place until
            // atime2 passes 60, then flies at 12. Comparing before with the new atime2 makes the
            // burst play just once, on the crossing step.
            if (atime2 > 60) {
                rsp = 12;
            } else if (rsp > 0) {
                rsp -= 0.15 * g;
            } else {
                fix_a += 10 * g;
                double before = atime2;
                atime2 += g;
                if (before <= 60 && atime2 > 60) {
                    q_ppc(parts()._p_OBJ, x, y, parts().part_ak_7, 1);
                    c_ef_circle(x, y, 0.2, image_blend);
                }
            }
            if (ae > 2 && rsp > 10) direction = direction - ae / 15 * g * eng::sign(err);
        } else if (auto_ == 3) {
            basic();
            rsp += 0.05 * g;
            // Past 5 the speed jumps straight to 15, and the sharper turn below sets in with it.
            if (rsp > 5) rsp = 15;
            image_xscale = std::min(1.0, image_xscale + 0.01 * g);
            if (ae > 2 && rsp > 5) direction = direction - ae / 4 * g * eng::sign(err);
        } else if (auto_ == 2) {
            basic();
            if (ae > 2) {
                // Speed builds only while the aim is more than 2 degrees off. From 15 at g 1 that
                // takes about 50 such steps before the lunge.
                rsp += 0.1 * g;
                if (rsp > 20) {
                    direction = direction - ae / 4 * g * eng::sign(err);
                    rsp = 25;
                }
            }
        } else if (stype == 2) {
            // Launched spikes fly outward first, then home.
            if (rsp < 17) {
                rsp += 0.2;
                // The target serves as the origin here, so away is the error from flying straight
                // off it. At g 1 the heading lands 40 to 80 degrees to one side of that line,
                // rolled again each step.
                double away = angle_wrap(direction - point_direction(tx, ty, x, y));
                direction = direction - (away + eng::irand(40) - 80) * g;
            } else {
                image_xscale += eng::random(0.2);
                rsp = 4 + eng::irand(12);
                // From the next step the spike falls through to the growing homing below.
                stype = 0;
            }
        } else {
            basic();
            if (ae > 2) {
                rsp += 0.1 * g;
                // auto_ 12 widens only up to 0.8 and keeps the attack it was given.
                if (auto_ == 12) {
                    if (image_xscale < 0.8) image_xscale += 0.004 * g;
                    else {
                        direction = direction - ae / 4 * g * eng::sign(err);
                        rsp = 25;
                    }
                } else if (image_xscale < 1) {
                    image_xscale += 0.004 * g;
                    image_yscale += 0.004 * g;
                    // Attack follows size: an autoatk of 120 at scale 0.5 hits for 60, so an early
                    // hit is weaker.
                    atk = std::floor(autoatk * image_xscale);
                } else {
                    direction = direction - ae / 4 * g * eng::sign(err);
                    rsp = 25;
                }
            }
        }
    }
    if (autotime < 0) {
        q_ppc(parts()._p_OBJ, x, y, parts()._p_pixel_out_t, 1);
        // The more bullets are alive, the longer each waits between sparks.
        autotime = 20 + eng::count<o_bu>();
    }
    else autotime -= 1;
    return true;
}

// Splits the step so that a fast bullet cannot jump over its target: a length of 24 becomes three
// moves of 8, with a hit test after each. Long steps take three even at a low frame rate, and an
// evolved 45 bullet keeps the step_lv it has.
void o_bu::fly_substeps(enemy* e, double g, double W, double H) {
    const double L = rsp * g;
    if (bu_evo_45_count <= 0) {
        if (L > 20) step_lv = 3;
        else if (eng::fps() < 10) step_lv = 1;
        else if (eng::fps() < 30) step_lv = 2;
    }
    const int n = std::max(1, static_cast<int>(step_lv));
    for (int i = 0; i < n; ++i) {
        double dx = L / n * eng::dcos(direction), dy = -L / n * eng::dsin(direction);
        bool may = bounce_times > 0;
        bool chance = false;
        // The chance is rolled only when no sure bounce is left, and it costs something only if an
        // edge is really met.
        if (!may && bounce_more > eng::irand(99)) may = chance = true;
        if (may) {
            bool side = x + dx > W || x + dx < 0;
            bool edge = y + dy < 0 || y + dy > H;
            // A side mirrors 30 to 150, and the top or bottom mirrors 30 to 330. dx and dy were
            // worked out before this, so the new heading counts from the next substep.
            if (side) direction = 180 - direction;
            if (edge) direction = 360 - direction;
            if (side || edge) bounce(e, chance);
        }
        x += dx;
        y += dy;
        if (turn != -2) {
            check_col(*this);
            if (!alive()) return;
        }
    }
}

void o_bu::bounce(enemy* e, bool chance) {
    // At a low frame rate the splinters are thinned out or dropped. bounce_cri goes to 0 after the
    // loop, so one bounce spends them all.
    if (bounce_cri > 0) {
        double f = eng::fps();
        if (f < 15) bounce_cri = 0;
        else if (f < 40) bounce_cri = eng::irand(bounce_cri);
    }
    SC_Sound_n(7, 3);
    for (int k = 0; k < static_cast<int>(bounce_cri); ++k) {
        o_bu* s = fire_bu(nullptr, x, y);
        s->cri = 3;
        // Splinters take a third of batk, the attack at creation, so growth from earlier bounces
        // does not carry over: 100 gives 33.
        s->atk = std::floor(batk / 3);
        s->sprite_index = sprite_index;
        s->direction = e ? point_direction(x, y, e->x, e->y + e->digy) + eng::irand2(-15, 15)
                         : direction - 180;
        s->image_blend = 0xFF0292;
        s->image_xscale = s->image_yscale = 0.4;
        s->fix_a = 1;
        s->myid = myid;
        s->res = res;
        s->spc = spc;
    }
    bounce_cri = 0;
    // A lucky bounce shrinks the chance instead of using up a sure one: 50 becomes 40, then 32.
    if (chance) bounce_more *= 0.8;
    else bounce_times -= 1;
    if (bu_evo_45_count > 0) {
        bu_evo_45_count += 1;
        atk_times += 1;
        // The last bonus comes off before the new one goes on, so bonuses replace each other
        // instead of piling up. With 1000 hp and atk_times at 3 the bonus is 300.
        atk = std::max(1.0, atk - buff_atk);
        buff_atk = e ? std::floor(e->hp * atk_times / 10) : 0;
        atk += buff_atk;
        bu_evo_45_list.push(x);
        bu_evo_45_list.push(y);
        bu_evo_45_listmax += 1;
        SC_Sound_n(139, 2);
        if (ef_glow* flash = c_ef_hit(x, y, 0.3 + eng::cosmetic_rng().random(0.1), eng::make_colour_rgb(235, 235, 2))) {
            flash->sprite_index = sprite_of("spr_ef_hit9");
            flash->image_index = 1;
            flash->image_angle = eng::cosmetic_rng().random(360);
            flash->asp = 0.3;
        }
    } else {
        // When many bullets meet a low frame rate, the bounces left are cut. The attack still
        // grows by 40 percent: 100, 140, 196.
        int count = eng::count<o_bu>();
        double f = eng::fps();
        if (f < 15 && count > 300) bounce_times = 0;
        else if (f < 30 && count > 200) bounce_times = eng::irand(bounce_times);
        atk += std::floor(atk * 0.4);
    }
    image_xscale += 0.1;
    image_yscale += 0.1;
    c_ef_blured(x, y, 0.01, 0xFFFFFF);
    // The beam restarts at the bounce point; otherwise it would be drawn straight from the muzzle
    // to the bullet, across the corner.
    lineshot.set(1, x);
    lineshot.set(2, y);
    rsp += 1;
}

// ---- return fire ---------------------------------------------------------------------------

namespace {

// Plain opponents answer the hero's bullets; a lord only where its record says so.
bool opponent_fires_back(const enemy& e) {
    const LordFacts* lord = lord_facts(e.big_boss);
    return !lord || lord->fires_back;
}

}  // namespace

// Lets the opponent answer a miss, unless it is dying, frozen, has max_xuli at 600 or more, or is
// a lord that does not fire back. The bullet itself is not used.
void bullet_return_fire(o_bu&) {
    enemy* e = eng::first<enemy>();
    if (!e || !opponent_fires_back(*e) || e->die != 0 || e->max_xuli >= 600 || e->freeze > 0) return;
    for (double trait : {e->boss, e->boss2}) {
        // A first trait of 0 ends the loop, so boss2 counts only when boss is set.
        if (trait == 0) break;
        if (trait == 4 || trait == 14 || trait == 24) s_boss_skill(*e, trait);
    }
    eng::Instance* shot = nullptr;
    if (e->is_sin >= 1 && e->is_sin <= 6) {
        // is_sin picks the pattern: 1 gives 711 and 6 gives 761. The value 7 fires nothing and
        // cuts the ammo to 1 instead.
        shot = fire_e(*e, 701 + 10 * e->is_sin);
    } else if (e->is_sin == 7) {
        if (get_v2s(v2s_ammo) > 0) set_v2s(v2s_ammo, 1);
    } else {
        shot = fire_e(*e, e->gunid);
    }
    if (e->gtime > 0) e->counter_flag = 1;
    // The pattern's bullet answers; a pattern that made none leaves the opponent itself.
    if (ob_bu2* b = shot ? shot->as<ob_bu2>() : nullptr) b->counter_flag = 1;
    else if (shot) e->counter_flag = 1;
    awake_boss(5);
    ef_text(e->x + eng::random_range(-20, 20), e->y + e->digy - e->heady - 50 - eng::random(20), "!");
    ac_eneny(0, 24, 0, 7);
    ac_eneny(0, 8, 0, 7);
}

// ---- hits taken, removal, drawing ---------------------------------------------------------------

void o_bu::user_event(int n) {
    if (n != 0) return;
    // While hits remain, event 0 spends one and keeps the bullet. atk_atime then counts down in
    // step(), and turn -1 means a later exit draws no return fire.
    if (atk_times > 0) {
        atk_times -= 1;
        atk_atime = atk_step;
        turn = -1;
        if (ptype == 1) rsp = 15;
        // The splash rolls from the cosmetic stream, so it leaves the random numbers of play
        // untouched.
        if (bu_evo_49_count > 0 && eng::count<ef_ani>() < 20) {
            eng::Rng& fx = eng::cosmetic_rng();
            ef_ani* splash = eng::instance_create<ef_ani>(x + fx.random_range(-20, 20), y + fx.random_range(-20, 20));
            splash->sprite_index = sprite_of("spr_ef_hit10");
            splash->image_xscale = splash->image_yscale = 1 + fx.random(1.5);
            splash->image_angle = fx.random(360);
            splash->asp = 2 + fx.random(2);
        }
        if (hit_sp == 123) {
            if (eng::fps() < 5) atk_times = 0;
            else if (eng::fps() < 30) atk_times -= eng::irand(atk_times);
        }
        return;
    }
    if (type == 122) {
        // Two bomblets per awake time, thrown upward at 10 to 20. Their turn of -1 keeps their
        // misses from drawing fire.
        int bomblets = static_cast<int>(2 * get_v2s(v2s_awake_times));
        for (int i = 0; i < bomblets; ++i) {
            o_bu* b = fire_bu(nullptr, x, y);
            b->res = res;
            b->rsp = -15 + eng::random_range(-5, 5);
            b->pp = 1;
            b->auto_ = 12;
            b->hit_sp = 122;
            b->turn = -1;
            b->image_blend = 0xFF73F7;
            b->stype = 1;
            b->sprite_index = s_qq_type(6);
            b->sp_cc_flag = 1;
            b->atk_atime = 5;
        }
    }
    eng::instance_destroy(*this);
}

// The trick shot of awakening 20: exits in the order top, top, bottom, bottom, left, right,
// left, right; then one more exit through the top finishes it.
void trick_shot(player& p, const o_bu& b) {
    const double W = eng::world().room_width(), H = eng::world().room_height();
    int exit = -1;  // 0 top, 1 bottom, 2 left, 3 right
    // The top is tested first, so a bullet past a corner there counts as a top exit.
    if (b.y <= -100) exit = 0;
    else if (b.y > H) exit = 1;
    else if (b.x < -100) exit = 2;
    else if (b.x > W + 100) exit = 3;
    double& n = p.ako_20_spcount;
    // At 8 the sequence is complete and waits for a last top exit. Success sets 999, and
    // leave_room_marks() makes no more calls above 200; another exit leaves the count at 8 for a
    // new try.
    if (n >= 8) {
        if (b.y <= 0) {
            if (n == 8) p.ako_20_sptime = 600;
            ako_to_suc(20, 0, 1);
            n = 999;
        } else {
            ako_to_suc(20, 2, 0);
            p.ako_20_sptime = 0;
            n = 8;
        }
        return;
    }
    static constexpr int order[] = {0, 0, 1, 1, 2, 3, 2, 3};
    const int k = static_cast<int>(n);
    // A wrong exit throws the progress away: at count 3 the bottom is due, so leaving by the left
    // goes back to 0. At count 0 there is nothing to lose and no sound.
    if (exit != order[k]) {
        if (k > 0) {
            n = 0;
            SC_Sound_n(8, 0.8);
        }
        return;
    }
    n += 1;
    if (n == 8) SC_Sound_n(223, 4);
    else SC_Sound_n(222, 1.1 + 0.1 * (k == 5 || k == 7 ? n : k));
}

// Runs down the 600 steps granted by a finished trick shot. The count then returns to 8 instead of
// 0, so a single top exit earns it again.
void trick_shot_clock(player& p) {
    if (p.ako_20_sptime <= 0 || p.ako_20_spcount > 999) return;
    p.ako_20_sptime -= 1;
    if (p.ako_20_sptime > 0) return;
    ako_to_suc(20, 2, 0);
    SC_Sound_n(8, 0.8);
    p.ako_20_spcount = 8;
}

void o_bu::leave_room_marks() {
    if (y < 300) ac_fc(23, 1, 20, 120, 7);
    else ac_fcs(23, 0);
    ac_eneny(0, 29, 0);
    ac_eneny(0, 34, 0);
    enemy* e = eng::first<enemy>();
    // Takes a counted miss back out of p_bullet, but only while the duel still runs, by the same
    // test that let it in.
    if (pb_flag == 1 && nomiss == 0 && e && in_duel(*e)) e->p_bullet -= 1;
    player* p = eng::first<player>();
    if (p && myid == p->id() && p->head_id == 20 && p->body_id == 20 && p->ako_20_spcount <= 200) trick_shot(*p, *this);
}

void o_bu::destroy() {
    const ParticleHandles& P = parts();
    if (bu_ako_5_count > 0) {
        player* p = eng::first<player>();
        int knives = 1;
        // Starts at 1 for this bullet and adds the others with the mark, plus 10 while the
        // player's own count runs. Only a total of 1 means the last one is going and clears the
        // opponent's flag.
        eng::with<o_bu>([&](o_bu& b) { knives += (&b != this && b.bu_ako_5_count > 0) ? 1 : 0; });
        const double n = (p && p->ako_5_count > 0 ? 10 : 0) + knives;
        if (n <= 1) {
            if (enemy* e = eng::first<enemy>()) e->e_ako_5_on = 0;
        }
    }
    Queue_Shadow.clear();
    if (lineshot.num(0) > 0) q_ppc_line(lineshot.num(1), lineshot.num(2), x, y, P._p_pixel_out_t, 20);
    if (bu_evo_45_count > 0) {
        // The list holds x, y pairs, so its size is halved. Each segment runs to the next bounce
        // point, and the last one to where the bullet ended.
        const std::size_t m = bu_evo_45_list.size() / 2;
        for (std::size_t i = 0; i < m; ++i) {
            const double ax = bu_evo_45_list.num(2 * i), ay = bu_evo_45_list.num(2 * i + 1);
            const double bx = i + 1 < m ? bu_evo_45_list.num(2 * i + 2) : x;
            const double by = i + 1 < m ? bu_evo_45_list.num(2 * i + 3) : y;
            q_ppc_line(ax, ay, bx, by, P._p_pixel_out_t, 200);
        }
    }
    if (isOutRoom == 1) leave_room_marks();
    if (laser == 1 || laser == 2) {
        if (ef_ani* end = eng::instance_create<ef_ani>(x, y)) {
            end->depth = depth - 1;
            end->image_angle = direction;
            if (laser == 1) {
                end->sprite_index = sprite_of("spr_ef_hit7");
                end->image_xscale = end->image_yscale = 0.3 + image_xscale / 2;
            } else {
                end->sprite_index = sprite_of("spr_ef_hit4");
                end->image_xscale = end->image_yscale = 1.3;
                end->image_blend = type == 23 ? image_blend : eng::make_colour_rgb(247, 115, 255);
            }
        }
    }
    if (bu_evo_11_count > 0 && isOutRoom != 1) {
        SC_Sound_n(7, 1.5 - 0.4 * image_xscale);
        if (obj_ef* pop = c_ef(x, y, depth)) {
            pop->sprite_index = sprite_index;
            pop->image_xscale = image_xscale;
            pop->image_yscale = image_yscale;
            pop->spp = 0;
            pop->ef_flag.set(3, 1);
            pop->ef_flag.set(0, 0.3);
            pop->fv = 0.3;
        }
    }
    if (kill == 1) {
        const bool inside = isOutRoom != 1;
        // A bullet that ends outside the room sets its bomb off at (360, 640) instead of out of
        // sight.
        obj_finalbomb* f = make_finalbomb(inside ? x : 360, inside ? y : 640, depth, 0);
        f->cri = cri;
        if (cri < 0) f->image_blend = eng::make_colour_rgb(50, 17, 62);
    }
}

void o_bu::draw() {
    const int spr = static_cast<int>(sprite_index);
    const double a = image_alpha * config_alpha;
    // Evolved 45: the path of its bounces, wider with each.
    if (bu_evo_45_count > 0 && bu_evo_45_list.size() >= 2) {
        eng::draw_set_colour(eng::make_colour_rgb(255, 255, 0));
        eng::draw_set_alpha(0.8);
        const std::size_t m = bu_evo_45_list.size() / 2;
        for (std::size_t i = 0; i < m; ++i) {
            const double bx = i + 1 < m ? bu_evo_45_list.num(2 * i + 2) : x;
            const double by = i + 1 < m ? bu_evo_45_list.num(2 * i + 3) : y;
            eng::draw_line_width(bu_evo_45_list.num(2 * i), bu_evo_45_list.num(2 * i + 1), bx, by, static_cast<double>(i) + 3);
        }
        eng::draw_set_alpha(1);
    }
    if (auto_ == 1 && Queue_Shadow.size() > 0) {
        if (Shadow_time > 0) {
            eng::GArray next;
            for (std::size_t i = 1; i < Queue_Shadow.size(); ++i) next.push(Queue_Shadow.get(i));
            next.push(eng::GArray{x, y});
            Queue_Shadow = std::move(next);
        }
        Shadow_time = 1;
        const std::size_t n = Queue_Shadow.size();
        for (std::size_t i = 0; i < n; ++i) {
            const eng::Value& v = Queue_Shadow.get(i);
            if (!v.is_array()) continue;
            const eng::GArray& pt = v.arr();
            // Points run from oldest to newest, so with ten of them the alpha climbs from a tenth
            // to the full value.
            eng::draw_sprite_ext(spr, image_index, pt.num(0), pt.num(1), image_xscale, image_yscale, image_angle,
                                 static_cast<int>(image_blend), a * static_cast<double>(i + 1) / 10);
        }
    } else if (lineshot.num(0) > 0) {
        eng::draw_set_colour(static_cast<int>(image_blend));
        eng::draw_set_alpha(config_alpha);
        eng::draw_line_width(lineshot.num(1), lineshot.num(2), x, y, lineshot.num(3));
        eng::draw_set_alpha(1);
    }
    if (const o_bu* partner = eng::find<o_bu>(line)) {
        eng::draw_set_colour(s_get_color(std::floor(lineCount)));
        eng::draw_set_alpha(0.8);
        eng::draw_line_width(x, y, partner->x, partner->y, 2);
        if (bu_evo_43_count > 1) {
            // atime advances here by 0.2 per draw, and the sine of it makes the wide white line
            // pulse.
            atime += 0.2;
            eng::draw_set_colour(eng::c_white);
            eng::draw_set_alpha(std::fabs(std::sin(atime)));
            eng::draw_line_width(x, y, partner->x, partner->y, 4);
        }
        eng::draw_set_alpha(1);
    }
    if (type == 23) {
        eng::draw_sprite_ext(spr, image_index, x, y, image_xscale * 1.3, image_yscale * 1.3, image_angle, eng::c_white, a);
    } else if (bus_ef == 1) {
        const double back = speed;
        eng::draw_sprite_ext(spr, image_index, x - back * eng::dcos(image_angle), y + back * eng::dsin(image_angle),
                             image_xscale * 1.1, image_yscale * 1.1, image_angle, 0x000001, a * 0.5);
    }
    // A beam has already been drawn in place of the sprite.
    if (lineshot.num(0) > 0) return;
    double dx = 0;
    // One offset serves both axes, so the picture trembles along a diagonal while the bullet's
    // real position stays put.
    if (bu_evo_50_count > 0) dx = eng::cosmetic_rng().random_range(-2, 2) * image_xscale;
    eng::draw_sprite_ext(spr, image_index, x + dx, y + dx, image_xscale, image_yscale, image_angle,
                         static_cast<int>(image_blend), a);
}

}  // namespace game
