/*
 * Runs the breakable props through one life cycle, with mtype choosing the branch in the step, the
 * break event and the draw. A step moves the prop, updates its glow or flames, and then tests
 * bullets: while life is above 0 hero bullets wear it down, and after that a near bullet triggers
 * user_event(0). That event pays the reward unless get_flag is 1, then destroys the prop. Leaving
 * the screen or losing the owner destroys a prop directly and pays nothing. Jars take their place,
 * tint and fade from their bg stair.
 */
#include "effects/bg_part.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/bbg.h"
#include "effects/bg.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/quests.h"
#include "guns/bombs.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/hp.h"

namespace game {

namespace {

constexpr double kRoomW = 720, kRoomH = 1280;
// Looks and sound pitch draw from scenery_rng(), reward rolls from the engine's own functions;
// keep a new random call on the matching side.
eng::Rng& looks() { return scenery_rng(); }
double roll(double a, double b) { return eng::irand2(a, b); }

struct Box {
    double l, t, r, b;
};

// Covers the whole sprite rectangle, scaled about its origin; rotation and the sign of the scale
// are ignored. At x = 100 with width 40, origin 10 and scale 2 it runs from 80 to 160. Without a
// valid sprite an 8 x 8 box stands in.
Box box_of(const eng::Instance& i) {
    const int s = static_cast<int>(i.sprite_index);
    double w = 8, h = 8, xo = 4, yo = 4;
    if (eng::sprite_exists(s)) {
        w = eng::sprite_get_width(s);
        h = eng::sprite_get_height(s);
        xo = eng::sprite_get_xoffset(s);
        yo = eng::sprite_get_yoffset(s);
    }
    const double sx = std::fabs(i.image_xscale), sy = std::fabs(i.image_yscale);
    return {i.x - xo * sx, i.y - yo * sy, i.x + (w - xo) * sx, i.y + (h - yo) * sy};
}

// An overlap on an axis counts as 0, so touching boxes give 0, and boxes 3 px apart across and 4
// px apart down give 5.
double gap(const Box& a, const Box& b) {
    const double dx = std::max({0.0, a.l - b.r, b.l - a.r});
    const double dy = std::max({0.0, a.t - b.b, b.t - a.b});
    return std::hypot(dx, dy);
}

// The result is infinity when no bullet of this type exists, so the distance tests in step then
// fail.
template <class Bullet>
double nearest_gap(const Box& me) {
    double best = std::numeric_limits<double>::infinity();
    eng::with<Bullet>([&](Bullet& b) { best = std::min(best, gap(me, box_of(b))); });
    return best;
}

player* hero() { return eng::first<player>(); }

// Coins n: the gold feedback at the prop and the run's coins.
void coins(bg_part& p, double n) {
    SEF_gold(&p, n);
    set_v2s(v2s_coins, get_v2s(v2s_coins) + n);
}
void heal_here(const bg_part& p, double n) { q_pcure2(p.x, p.y, n); }
void attack(double n) {
    if (player* h = hero()) add_ef_atk(*h, n);
}
void ammo(double n) {
    // With no ammo left, neither the number effect nor the bonus is given, so a prop cannot refill
    // a store that has run dry.
    if (get_v2s(v2s_ammo) <= 0) return;
    SEF_gnum(hero(), n);
    set_v2s(v2s_ammo, get_v2s(v2s_ammo) + n);
}
void treasure(double rank) { s_choose_outre(s_choose_item(rank)); }
void ring(const bg_part& p, double s) { c_ef_circle(p.x, p.y, s, eng::c_white); }
void burst(const bg_part& p, int kind, double n) { q_ppc(parts()._p_OBJ, p.x, p.y, kind, n); }

}  // namespace

void bg_part::create() {
    atime_sp = 0.05 + looks().random(0.05);
    local_y = y;
    image_alpha = 0;
    image_speed = 0;
    // Step returns while this alarm is running, which leaves time to fill in fields such as myid
    // and mtype after creation; a jar that finds no stair destroys itself.
    alarms[0] = 1;
    if (eng::exists<sys_level>()) {
        eng::instance_destroy(*this);
        return;
    }
    // The ninth plain jar of a run turns the next jars into treasure jars.
    if (std::floor(global.GAME_MAP) == 0) {
        const player* h = hero();
        bool treasure_in_play = false;
        eng::with<bg_part>([&](bg_part& o) {
            if (&o != this && o.mtype == 0 && o.sp_flag > 0 && o.y < kRoomH + 300) treasure_in_play = true;
        });
        // The flag alternates every five floors: floor 23 gives 4, which is even, so 1; floor 27
        // gives 5, which is odd, so 2.
        if (h && h->item_sp.num(12) > 8 && !treasure_in_play)
            sp_flag = std::fmod(std::floor(get_v2s(v2s_floor) / 5), 2.0) + 1;
    }
}

void bg_part::step() {
    if (alarms[0] > 0) return;
    const double g = global.GAME_SPEED;
    const int kind = static_cast<int>(mtype);
    // 1. Motion.
    switch (kind) {
        case 0: {
            atime += g * atime_sp;
            // The jar has no travel of its own: it follows the foot line left by the stair's last
            // draw, and goes when the stair goes.
            const bg* stair = eng::find<bg>(myid);
            if (!stair) {
                eng::instance_destroy(*this);
                return;
            }
            y = stair->part_py;
            image_blend = stair->dir == 1 ? stair->cc1 : stair->cc2;
            // -20 is nearer the viewer than the stair overlay at -5, so the overlay's copy of the
            // stair does not cover a jar at the foot.
            depth = stair->part_high == 2 ? -20 : stair->depth - 1;
            image_alpha = stair->_alpha;
            // In draw these scales sway the content alone, but box_of reads them too, so the jar's
            // hit box breathes by up to 20 percent.
            image_xscale = partscale * (1 + 0.2 * std::sin(atime / 2));
            image_yscale = partscale * (1 + 0.2 * std::cos(atime / 2));
            image_angle = 9 * std::sin(atime);
            break;
        }
        case 1: {
            if (g > 0) {
                // One swim stroke: starting from 3 at game speed 1, the prop moves about 45 px up
                // and sideways while the value falls to 0.4, then sinks about 62 px until it
                // reaches -15 and a new stroke is rolled.
                if (sp_time1 > 0.4) {
                    y -= sp_time1 * g;
                    x += (type == 0 ? 1 : -1) * sp_time1 * g;
                    sp_time1 -= 0.1 * g;
                    atime += 3 * g * atime_sp;
                } else if (sp_time1 > -15) {
                    y += 0.4 * g;
                    sp_time1 -= 0.1 * g;
                    atime += g * atime_sp;
                } else {
                    sp_time1 = 3 + looks().irand(2);
                }
                image_alpha = std::min(1.0, image_alpha + 0.1 * g);
                image_xscale = (type == 0 ? -partscale : partscale) + 0.05 * partscale * std::sin(atime);
                image_yscale = partscale + 0.05 * partscale * std::cos(atime);
            }
            const double w = std::max(1, eng::sprite_get_width(static_cast<int>(sprite_index))) * std::fabs(image_xscale);
            if (x > 820 + w || x < -100 - w) {
                eng::instance_destroy(*this);
                return;
            }
            break;
        }
        case 2: {
            image_alpha = std::min(1.0, image_alpha + 0.1 * g);
            atime += g * atime_sp;
            image_xscale = partscale * (1 + 0.05 * std::sin(atime / 2));
            image_yscale = partscale * (1 + 0.05 * std::cos(atime / 2));
            image_angle = 30 + 9 * std::sin(atime);
            // The owner's death removes the prop without going through user_event, so no reward is
            // paid. An owner that is not found leaves the prop in place.
            const enemy* e = eng::find<enemy>(myid);
            if (e && e->die > 0) {
                c_ef_circle(x, y, 0.2, eng::c_white);
                eng::instance_destroy(*this);
                return;
            }
            break;
        }
        case 3:
            image_alpha = std::min(1.0, image_alpha + 0.1 * g);
            atime += g * atime_sp;
            image_angle += 9 * std::sin(atime);
            // At game speed 1 the move swings between 12 px up and 8 px down per step, a net climb
            // of about 2.
            y -= (10 * std::sin(atime) + 2) * g;
            if (y < -300) {
                eng::instance_destroy(*this);
                return;
            }
            break;
        case 4:
            atime += g * atime_sp;
            image_angle += 9;
            y += 3 * g;
            sp_time1 += 1;
            if (static_cast<long long>(sp_time1) % 6 == 0) {
                const ParticleHandles& p = parts();
                const double rx = std::max(1, eng::sprite_get_width(static_cast<int>(sprite_index))) *
                                  std::fabs(image_xscale) / 3;
                q_ppc(p._p_OBJ, x + looks().random_range(-rx, rx), y + looks().random_range(-rx, rx), p._p_fireball, 1);
            }
            if (y > 1400) {
                eng::instance_destroy(*this);
                return;
            }
            break;
        case 5:
            atime += g * atime_sp / 3;
            image_angle = 5 * std::sin(atime);
            x += (sp_time1 == 1 ? 1 : -1) * (2 * std::sin(atime) + 1) * g;
            if (x > 1020 || x < -400) {
                eng::instance_destroy(*this);
                return;
            }
            break;
        case 6: case 7: case 8: case 9:
            image_alpha = std::min(1.0, image_alpha + 0.1 * g);
            atime += g * atime_sp;
            // Speed builds while the heading turns, so the path is a widening spiral: at game
            // speed 1 a full turn takes 60 steps and adds 3 to the speed.
            sp_time1 += 0.05 * g;
            direction += 6 * g;
            speed = sp_time1 * g;
            if (x < -100 || x > 820 || y < -300 || y > 1380) {
                eng::instance_destroy(*this);
                return;
            }
            break;
        case 10:
            image_alpha = std::min(1.0, image_alpha + 0.1 * g);
            atime += g * atime_sp;
            y += g;
            if (y > 1400) {
                eng::instance_destroy(*this);
                return;
            }
            break;
        default: break;
    }
    // 2. A treasure jar burns; a meteor's hit glow fades.
    if (kind == 0 && (sp_flag == 1 || sp_flag == 2)) {
        // ef_time is a delay here, not a repeat timer: once past 5 it keeps rising, and a flame
        // particle is emitted on every further step.
        ef_time += g;
        if (ef_time > 5) {
            const ParticleHandles& p = parts();
            q_ppc(p._p_OBJ, x + looks().irand2(-10, 10), y - looks().irand2(20, 70), sp_flag == 1 ? p._p_fire : p._p_fire2, 1);
        }
    } else if (ef_time > 0) {
        ef_time -= 0.1 * g;
    }
    // 3. Hits.
    if (life > 0) {
        eng::with<o_bu>([&](o_bu& b) {
            // Absorbing compares the two origins on each axis, 28 px at size 1, and not the box
            // gap used for breaking.
            if (std::fabs(b.x - x) > 28 * size || std::fabs(b.y - y) > 28 * size) return;
            // Several bullets may count in one step and push life below 0, which the test above
            // treats like 0. The break itself waits for a later step because of the return after
            // the loop.
            life -= 1;
            ef_time = 1;
            SC_Sound(static_cast<int>(se_id) > 0 ? sound_of_number(static_cast<int>(se_id)) : -1, 2 + looks().random(1));
            // An absorbed hit makes the big meteor grow, with the sign test keeping a mirrored one
            // mirrored. size grows too, so the absorbing reach widens by 1.4 px a hit.
            if (kind == 10 && sptype == 1) {
                image_xscale += 0.05 * (image_xscale < 0 ? -1 : 1);
                image_yscale += 0.05;
                size += 0.05;
            } else if (kind == 10) {
                if (system* s = eng::first<system>()) s->ac_flag_count.set(18, 1);
            }
            c_ef_blured(b.x, b.y, 0.01, eng::c_white);
            b.user_event(0);
        });
        return;
    }
    const Box me = box_of(*this);
    // Hero bullets are tested first, so when both sorts are near in the same step the reward is
    // still paid. The bullet is only measured here, not changed.
    if (nearest_gap<o_bu>(me) < 30 * size) {
        user_event(0);
    } else if (nearest_gap<ob_bu2>(me) < 30 * size) {
        get_flag = 1;
        user_event(0);
    }
}

void bg_part::user_event(int n) {
    if (n != 0) return;
    if (ef_glow* glow = c_ef_hit(x, y, 0.5, eng::c_white)) glow->asp = 0.5;
    if (get_flag != 1) {
        // The percentage is rounded down before it is added: with 25, a roll of 30 pays 30 + 7 =
        // 37.
        const double b = get_cab(22) / 100;
        auto bonus = [&](double v) { return v + std::floor(v * b); };
        const double d = get_v2s(v2s_difficulty);
        const double big = sptype == 1 ? 10 : 1;
        const int kind = static_cast<int>(mtype);
        quest_ck(17, 1, std::floor(global.GAME_MAP));
        // 81 + kind gives every kind its own row, from 81 for a jar to 91 for the meteor; the
        // literal 81, 86 and 91 further down are those same rows.
        ac_player(*this, 0, 81 + kind, 1);
        ac_player(*this, 0, 81 + kind, 7);
        auto complete_big = [&] {
            if (sptype == 1) ac_player(*this, 0, 81 + kind, 3, -99);
        };
        auto droplets = [&](bool upward) {
            for (int k = 0; k < 20; ++k)
                c_ef_blood(x, y, 0.07, looks().random_range(1, 2), upward ? 90 + looks().random_range(-20, 20) : looks().random(360),
                           eng::c_white);
        };
        const ParticleHandles& p = parts();
        switch (kind) {
            case 0:
                SC_Sound_n(2, looks().random_range(0.6, 0.8));
                droplets(true);
                if (sp_flag == 1 || sp_flag == 2) {
                    // The item may be null and may lack these fields, so both are checked before
                    // use. local_y hands over the height at which the jar was created.
                    if (eng::Instance* item = s_out_item(x, y, sp_flag == 1 ? 49 : 50, this)) {
                        item->depth = depth - 1;
                        item->image_alpha = 1;   // shown at once: a jar's prize needs no release
                        if (item->has_field("local_y")) item->set_field("local_y", local_y);
                        if (item->has_field("type")) item->set_field("type", 1);
                    }
                    SC_Sound_n(18, 2);
                    ac_player(*this, 0, 81, 3, -99);
                } else {
                    if (player* h = hero()) h->item_sp.set(12, h->item_sp.num(12) + 1);
                    coins(*this, bonus(roll(10, 20) + roll(0, 5 * d)));
                }
                break;
            case 1:
                SC_Sound_n(7, looks().random_range(0.3, 0.4));
                droplets(false);
                if (sp_flag == 3) {
                    coins(*this, bonus(roll(10, 20)));
                    ac_eneny(0, 52, 3);
                } else {
                    coins(*this, bonus(roll(20, 40)));
                    // Here the factor 10 goes inside bonus, while kind 2 applies it outside, and
                    // rounding makes them differ: with 25 percent, a 5 becomes 62 inside but 60
                    // outside.
                    heal_here(*this, bonus((roll(5, 15) + 4 * d) * big));
                    complete_big();
                }
                break;
            case 2:
                SC_Sound_n(11, looks().random_range(2, 2.1));
                burst(*this, p._p_bs_2_die, 6);
                ring(*this, 0.3);
                coins(*this, bonus(roll(10, 30)));
                attack(bonus(roll(5, 15) + 8 * d) * big);
                complete_big();
                break;
            case 3:
                SC_Sound_n(146, looks().random_range(2, 2.1));
                burst(*this, p._p_bs_3_die, 6);
                ring(*this, 0.3);
                coins(*this, bonus(roll(20, 50)) * big);
                if (eng::irand(3) == 0) treasure(eng::irand2(1, 2));
                complete_big();
                break;
            case 4:
                SC_Sound_n(159, looks().random_range(2, 2.1));
                burst(*this, p._p_bs_4_die, 6);
                ring(*this, 0.3);
                coins(*this, bonus(roll(10, 30)));
                attack(bonus(roll(10, 25) + 10 * d) * big);
                complete_big();
                break;
            case 5: {
                SC_Sound_n(29, looks().random_range(5, 5.1));
                burst(*this, p._p_bs_4_die, 6);
                ring(*this, 0.4);
                // The variant picks the reward, and draw uses the same number as the sprite frame,
                // so the two orders must stay matched.
                const int what = static_cast<int>(type);
                if (what == 0) {
                    if (player* h = hero()) q_pcure(h, bonus(roll(10, 60)));
                } else if (what == 1) {
                    ammo(bonus(roll(10, 300)));
                } else if (what == 2) {
                    system* s = eng::first<system>();
                    // Energy is compared before a pass of seven calls, not between them, so a
                    // started pass is completed. Five passes is the limit, and a missing system
                    // object ends the loop at once.
                    for (int pass = 0; pass < 5 && s && s->hero_energy.num(0) < s->hero_energy.num(1); ++pass)
                        for (int k = 0; k <= 6; ++k) playerskill_add(k);
                } else if (what == 3) {
                    coins(*this, bonus(roll(10, 120)));
                } else if (what == 4) {
                    attack(bonus(roll(10, 130)));
                } else {
                    const double rank = eng::irand2(1, 4);
                    treasure(rank);
                    if (rank == 4) ac_player(*this, 0, 86, 3, -99);
                }
                break;
            }
            case 6: case 7: case 8: case 9: {
                SC_Sound_n(65, 0.7);
                static const int elems[] = {0, 1, 2, 3};
                const int e = elems[kind - 6];
                const int kinds[] = {p._p_element1, p._p_element2, p._p_element3, p._p_element4};
                burst(*this, kinds[e], 6);
                ring(*this, 0.4);
                if (kind == 6) coins(*this, bonus(roll(30, 80)) * big);
                else if (kind == 7) {
                    coins(*this, bonus(roll(10, 30)));
                    attack(bonus((roll(20, 40) + 20 * d) * big));
                } else if (kind == 8) {
                    coins(*this, bonus(roll(1, 140)) * big);
                } else {
                    heal_here(*this, bonus(roll(30, 60)) * big);
                    ammo(bonus(roll(10, 100)));
                }
                complete_big();
                break;
            }
            case 10:
                SC_Sound_n(2, looks().random_range(0.6, 0.8));
                SC_Sound_n(113, looks().random_range(0.7, 1.7));
                ring(*this, 0.4);
                // The small meteor pays nothing from this row; the flat extras below still apply
                // to it.
                if (sptype == 1) {
                    ac_player(*this, 0, 91, 3, -99);
                    SC_Sound_n(22, 0.5);
                    if (ef_blured* blur = c_ef_blured(x, y, 0.35, eng::make_colour_rgb(50, 17, 62)))
                        blur->sprite_index = sprite_of("p_circle_alpha");
                    // The costume lord catches a thrown gun instead of the blast.
                    if (succubus_chaos() != 1)
                        if (obj_finalbomb* f = make_finalbomb(360, 640, depth, 0)) f->cri = eng::irand(1);
                }
                break;
            default: break;
        }
        // Flat extras for whichever kind was broken, added after the switch and untouched by bonus
        // and big.
        if (const double c = get_cab(81); c > 0) coins(*this, c);
        if (const double c = get_cab(82); c > 0) heal_here(*this, c);
        if (const double c = get_cab(83); c > 0) attack(c);
    }
    // Comes last because the code above still reads the prop's place and depth and passes the prop
    // on. It also runs for the unrewarded break.
    eng::instance_destroy(*this);
}

void bg_part::draw() {
    const int s = static_cast<int>(sprite_index);
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    const int tint = static_cast<int>(image_blend);
    switch (static_cast<int>(mtype)) {
        case 0: {
            const int content = sprite_of_number(static_cast<int>(spr));
            // The content goes first, so the jar is painted over it, and its 108 px lift scales
            // with partscale. It sways while the jar keeps a fixed scale and angle 0.
            eng::draw_sprite_ext(content, 0, x, y - 108 * partscale, image_xscale, image_yscale, image_angle, tint, a);
            eng::draw_sprite_ext(s, 0, x, y, partscale, partscale, 0, tint, a);
            break;
        }
        case 1: {
            const double jx = sp_flag == 3 ? looks().irand2(-2, 2) : 0, jy = sp_flag == 3 ? looks().irand2(-2, 2) : 0;
            eng::draw_sprite_ext(s, 0, x + jx, y + jy, 0.8 * image_xscale, 0.8 * image_yscale, 3 * std::sin(atime), tint,
                                 a * 0.8);
            eng::draw_sprite_ext(s, 0, x + jx, y + jy, image_xscale, image_yscale, image_angle, tint, a);
            break;
        }
        case 2: {
            const int flower = sptype == 1 ? sprite_of("bbs_21_flower4") : sprite_of("bbg_2_3");
            eng::draw_sprite_ext(flower, 0, x, y - 2, image_xscale, image_yscale, image_angle, tint, a);
            eng::draw_sprite_ext(sprite_of_number(static_cast<int>(spr)), 0, x, y, 0.7 * partscale, 0.7 * partscale, 0,
                                 tint, a);
            break;
        }
        case 3: {
            const int blue = eng::make_colour_rgb(51, 167, 247);
            // The big variant is kept faint: a 20 percent body and a blue layer that peaks at 10
            // percent. The absolute sine gives two pulses per cycle of atime.
            const double k = sptype == 1 ? 0.2 : 1, kb = sptype == 1 ? 0.1 : 1;
            eng::draw_sprite_ext(s, 0, x, y, image_xscale, image_yscale, image_angle, tint, a * k);
            eng::draw_sprite_ext(s, 0, x, y, image_xscale, image_yscale, image_angle, blue, a * kb * std::fabs(std::sin(atime)));
            break;
        }
        case 4:
            // With the rate set in create, atime moves 0.05 to 0.1 a step at game speed 1, so a
            // frame lasts 10 to 20 steps.
            eng::draw_sprite_ext(s, std::floor(atime), x, y, image_xscale, image_yscale, image_angle, tint, a);
            break;
        case 5:
            eng::draw_sprite_ext(sprite_of("bbs_5_hat"), 0, x, y, 0.7, 0.7, image_angle, tint, a * 0.4);
            eng::draw_sprite_ext(s, type, x, y, image_xscale, image_yscale, image_angle, tint, a);
            break;
        case 6: case 7: case 8: case 9: {
            const double oy = y + 5 * std::sin(2 * atime);
            eng::draw_sprite_ext(s, type, x, oy, image_xscale, image_yscale, image_angle, tint, a);
            const int glow = sprite_of("spr_element2");
            eng::draw_sprite_ext(glow, type, x, oy, image_xscale, image_yscale, image_angle, eng::c_white,
                                 a * std::fabs(std::sin(atime)));
            if (sptype == 1) {
                // Size pulses up to double while opacity follows a slower sine, so the halo's
                // largest and brightest moments drift apart.
                const double k = 2 * std::fabs(std::sin(2 * atime));
                eng::draw_sprite_ext(glow, type, x, oy, image_xscale * k, image_yscale * k, image_angle, eng::c_white,
                                     0.7 * a * std::fabs(std::sin(1.5 * atime)));
            }
            break;
        }
        case 10:
            if (sptype == 1) {
                eng::draw_sprite_ext(sprite_of("spr_ef_blackhole"), 5 * atime, x, y, 0.5, 0.5, image_angle + 70 * atime,
                                     tint, a);
            } else {
                eng::draw_sprite_ext(s, 0, x, y, 0.9 * image_xscale, 0.9 * image_yscale, image_angle, tint, a);
                // Frame 1 is the glow: a pulse of at most 5 percent, raised to full when an
                // absorbed hit sets ef_time to 1; that extra light fades in about ten steps at
                // game speed 1.
                eng::draw_sprite_ext(s, 1, x, y, 0.9 * image_xscale, 0.9 * image_yscale, image_angle, tint,
                                     std::clamp((0.05 * std::fabs(std::sin(atime)) + ef_time) * a, 0.0, 1.0));
            }
            break;
        default:
            eng::draw_sprite_ext(s, 0, x, y, image_xscale, image_yscale, image_angle, tint, a);
            break;
    }
}

}  // namespace game
