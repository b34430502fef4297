// Lord 63, the thousand-year snow maiden of the frost map. She hovers at a post on one side of
// the arena, crosses to the other after most skills, and gathers a ring of ice orbs that take
// the hero's shots. Her clocks count up (slots 1, 2 and 5) or down from a set length (slot 3);
// every glide is a tenth of the way per step, whatever the game speed.
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/lord_hazards_frost.h"
#include "bosses/o_weak.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

using lord_kit::first_step;

constexpr int kCyan = eng::make_colour_rgb(0, 255, 255);
constexpr int kWhite = 0xFFFFFF;
constexpr double kCentreX = 360, kCentreY = 500;

double centre_y(const enemy& e) { return e.y + e.digy; }

void glide(enemy& e, double x, double y) {
    e.x = SC_VS_TO(e.x, x);
    e.y = SC_VS_TO(e.y, y);
}

void note_side(enemy& e) { e.boss_skill_v.set(0, e.x > 360 ? 1 : 0); }

void charge_ring(const enemy& e, double size) {
    if (ef_blured* r = c_ef_blured(e.x, centre_y(e) + 40, size, kCyan)) r->type = 1;
}

void shock_ring(const enemy& e, double size) { c_ef_circle(e.x, centre_y(e), size, kCyan); }

void snow(double x, double y, double n) { q_ppc(parts()._p_OBJ, x, y, parts()._p_snow, n); }

void weak_point(enemy& e, double mp, double life, double delay, double fy, double size, bool any_speed = false) {
    o_weak* w = lord_kit::weak_point(e, mp, life, delay, 0, fy, size);
    if (w && any_speed) {
        w->vaild = 1;
        w->ac_flag = 1;
    }
}

void finish(enemy& e, int slot, double again) {
    lord_kit::finish(e, slot, again);
    e.boss_skill_v.set(1, 0);
}

// An ice orb circling the lord, from the skill object's smallest scale unless told.
void ice_orb(const enemy& e, double scale = 0) {
    auto* o = eng::instance_create<ef_circle>(e.x, centre_y(e));
    static constexpr int looks[] = {392, 393, 394};
    o->type = 10;
    o->sprite_index = sprite_of_number(looks[eng::to_int(eng::irand(2))]);
    o->myid = e.id();
    o->ny = o->y;
    if (scale > 0) o->image_xscale = o->image_yscale = scale;
}

// ---- slot 1: the great snowflake -----------------------------------------------------------

void great_snowflake(enemy& e) {
    double t = e.boss_skill_time.num(1);
    if (first_step(e, 1)) {
        note_side(e);
        weak_point(e, 20, 400, 100, -100, 0.2);
    }
    if (t < 300) {
        glide(e, kCentreX, kCentreY);
        t += global.GAME_SPEED;
    }
    if (t <= 120) {
        if (every_skipping(t, 20, 1)) {
            SC_Sound_n(148, 0.9 + e.crazy_time / 300);
            charge_ring(e, 0.6);
        }
        e.crazy_time = t / 120 * 100;
    } else {
        e.crazy_time = boss_ctime_set(t, -120, 300);
        if (e.boss_skill_v.num(1) == 1) {
            e.boss_skill_v.set(1, 2);
            shock_ring(e, 8);
            SC_Sound_n(146, 1 + eng::random(0.2));
            fire_e(e, 76);
        }
    }
    if (t >= 300) return finish(e, 1, 400);
    e.boss_skill_time.set(1, t);
}

// ---- slot 2: the ice spray -------------------------------------------------------------------

void ice_spray(enemy& e) {
    const double d = run_difficulty();
    const double end = 220 + 30 * d, last_shot = 160 + 30 * d;
    double t = e.boss_skill_time.num(2);
    const bool left = e.x < 360;
    if (first_step(e, 2)) weak_point(e, 20, 450, 60, -100, 0.2);
    if (t < end) {
        t += global.GAME_SPEED;
        if (t <= 60) {
            if (every_skipping(t, 20, 1)) {
                SC_Sound_n(148, 1);
                charge_ring(e, 0.6);
            }
            e.crazy_time = t / 60 * 100;
        } else {
            e.crazy_time = boss_ctime_set(t, -60, end);
            if (t <= last_shot) {
                // The spray leaves sideways, toward the open half of the arena.
                eng::Rng& fx = eng::cosmetic_rng();
                const double a = left ? fx.random_range(-60, 60) : fx.random_range(120, 240);
                q_ppc(parts()._p_OBJ, e.x + 30 * std::cos(a * 3.14159265358979 / 180), centre_y(e) + 40,
                      parts()._p_snow2, 1);
                if (every_skipping(t, 6, 1)) {
                    c_ef_hit(e.x, centre_y(e) + 40, 0.6, kCyan);
                    if (eng::Instance* b = fire_e(e, 77); b && b != &e) {
                        b->direction = left ? eng::random_range(-50, 50) : eng::random_range(130, 230);
                        b->image_angle = b->direction;
                    }
                }
            }
        }
    }
    if (t >= end) {
        // Straight back to the machine: she fires from where she stands and stays there.
        e.boss_skill_time.set(2, 500);
        e.boss_skill_v.set(1, 0);
        boss_will_weak(e);
        return;
    }
    e.boss_skill_time.set(2, t);
}

// ---- slot 3: the snow dance ------------------------------------------------------------------

void snow_dance(enemy& e) {
    const double d = run_difficulty();
    const double start = 1400 + 40 * d;
    double t = e.boss_skill_time.num(3);
    if (first_step(e, 3)) {
        note_side(e);
        e.boss_skill_v.set(2, eng::irand(1) == 0 ? 392 : 394);
        t = start;
        weak_point(e, 40, 600, 600, -70, 0.16, true);
    }
    if (t > 300 + 40 * d) e.crazy_time = 100 - (t - 500) / (900 + 40 * d) * 100;
    else e.crazy_time = t / (300 + 40 * d) * 100;
    if (t > 0) {
        glide(e, kCentreX, kCentreY + 10 * std::sin(e.atime2));
        if (fx::point_distance(e.x, e.y, kCentreX, kCentreY) < 50) {
            if (t == start) {
                c_ef_glow(e.x, centre_y(e), 1, kCyan);
                SC_Sound_n(151, 0.6);
            }
            t -= global.GAME_SPEED;
            const double laid_at = std::floor(t);
            if (t > 1300 && every_skipping(t, 10, -1)) {
                SC_Sound_n(147, 1.1 + eng::random(0.1));
                shock_ring(e, 4);
                c_snow_ball(e.x - 32, centre_y(e) - 60, 2460 + 40 * d - laid_at,
                            sprite_of_number(eng::to_int(e.boss_skill_v.num(2))), 0.3 + 0.1 * d);
            }
        }
    }
    if (t <= 0) {
        e.boss_skill_time.set(3, 10000);
        e.boss_pp = 0;
        return;
    }
    e.boss_skill_time.set(3, t);
}

// ---- slot 4: the ice guard -------------------------------------------------------------------

void ice_guard(enemy& e) {
    ice_orb(e);
    SC_Sound_n(149, 1.2);
    shock_ring(e, 8);
    e.boss_skill_time.set(4, 10000);
    e.boss_pp = -1;
}

// ---- slot 5: the blizzard --------------------------------------------------------------------

void wind(const enemy& e) {
    auto* a = eng::instance_create<ef_ani>(e.x, centre_y(e));
    a->sprite_index = sprite_of("bbs_3_wind");
    a->myid = e.id();
    const double sx = 3 + eng::cosmetic_rng().random(6);
    a->image_xscale = sx;
    a->image_yscale = 1.5 * sx;
    a->image_alpha = 0.4;
    a->sp_time = 45;
}

void blizzard_step(enemy& e, double t) {
    const double g = global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    if (player* p = eng::first<player>()) {
        // (a) The hero who runs from the storm, well past the lord on the side it came from.
        const bool from_left = v.num(6) == 0;
        if ((from_left && e.x - p->x > 200) || (!from_left && p->x - e.x > 200)) ac_eneny(0, 54, 6, 1);
        // (b)
        e.x += (p->x - e.x) / 400 * g;
        // (c) Only the horizontal distance counts: above or below, the storm still bites.
        if (v.num(5) > 0) {
            v.set(5, v.num(5) - g);
        } else {
            v.set(5, 6);
            if (std::fabs(e.x - p->x) < 200) {
                if (ob_bu2* b = q_phit(kHeroObject, 10)) b->ac_flag = 54;
                p->rvsp = -6;
            }
        }
    }
    // (d), (e)
    q_ps(6);
    eng::Rng& fx = eng::cosmetic_rng();
    const double rx = e.x + fx.random_range(-250, 250), ry = centre_y(e) + fx.random_range(-250, 250);
    c_ef_circle(rx, ry, 6, kCyan);
    snow(rx, ry, 1);
    (void)t;
}

void blizzard(enemy& e) {
    const double d = run_difficulty();
    const double end = 700 + 55 * d, hurting = 600 + 55 * d;
    eng::GArray& v = e.boss_skill_v;
    double t = e.boss_skill_time.num(5);
    if (first_step(e, 5)) {
        note_side(e);
        const bool right = eng::irand(1) == 1;
        v.set(4, right ? 670 : 50);
        v.set(6, right ? 1 : 0);
        v.set(5, 0);
    }
    if (t < end) {
        t += global.GAME_SPEED;
        if (t <= 200) {
            glide(e, v.num(4), kCentreY);
            if (every_skipping(t, 20, 1)) {
                SC_Sound_n(148, 1);
                charge_ring(e, 1);
            }
            e.crazy_time = t / 2;
        } else {
            e.crazy_time = boss_ctime_set(t, -200, end);
            if (v.num(1) == 1) {
                c_ef_flash(kWhite, 0.3);
                v.set(1, 2);
            }
            if (t <= hurting) {
                blizzard_step(e, t);
                if (every_skipping(t, 20, 1)) {
                    SC_Sound_n(152, 1 + eng::random(0.1));
                    for (int k = 0; k < 5; ++k) snow(eng::cosmetic_rng().random(720), 150, 1);
                    wind(e);
                }
            }
        }
    }
    if (t >= end) return finish(e, 5, 900);
    e.boss_skill_time.set(5, t);
}

// ---- the frame -------------------------------------------------------------------------------

// Back to the post across from where the skill started, then the shared rule.
void back_to_post(enemy& e) {
    const double post = e.boss_skill_v.num(0) == 1 ? 150 : 570;
    glide(e, post, e.local_y);
    if (fx::point_distance(e.x, e.y, post, e.local_y) >= 10) return;
    e.x = post;
    e.y = e.local_y;
    lord_kit::skill_over(e);
}

void tired(enemy& e) { e.boss_skill_v.set(3, 0); }

// Rested again: the first ice orb found shatters.
void refilled(enemy& e) {
    ef_circle* orb = nullptr;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (!orb && c.type == 10) orb = &c;
    });
    if (!orb) return;
    c_ef_blured(orb->x, orb->y, 0.6, kWhite);
    snow(orb->x, orb->y, 20);
    eng::instance_destroy(*orb);
    e.boss_skill_v.set(3, 1);
}

// Her shots leave from her chest.
MuzzlePoint muzzle(const enemy& e, double) { return {e.x, e.y + e.digy + 20}; }

// She floats where she was made.
void placed(enemy& e) { e.local_y = e.y; }

// The last bar brings the blizzard, an earlier one her ice guard if it is far off; each bar
// lost so far leaves an ice orb circling her, which her rest shatters.
void life_lost(enemy& e) {
    if (e.big_boss_life <= 0) lord_kit::trigger(e, 5, 1);
    else if (e.boss_skill_time.num(3) > 3000) lord_kit::trigger(e, 3, 1);
    SC_Sound_n(149, 1.2);
    const double lost = run_difficulty() - e.big_boss_life;
    for (double k = 0; k < lost; ++k) {
        ef_circle* orb = c_ef_circle(e.x, e.y + e.digy, 0.5, kWhite);
        if (!orb) continue;
        static constexpr int looks[] = {392, 393, 394};
        orb->type = 10;
        orb->sprite_index = sprite_of_number(looks[eng::to_int(eng::irand(2))]);
        orb->image_xscale = 0.4;
        orb->myid = e.id();
    }
}

// The ice queen cannot be iced or frozen.
void shrugs_off(enemy& e) {
    e.ice = 0;
    e.freeze = 0;
}

}  // namespace

// How it stands on its encyclopedia page.
void model_pose_63(enemy& e) {
    e.k_draw_x = e.k_draw_y = 0;
}

constexpr LordRecord kRecord63{
    .stage = 300, .mp_base = 100, .mp_v = {0, 20, 20, 40, 30, 40}, .times = {0, 200, 400, 10000, 800, 10000},
    .reload_per_d = 0.05, .head = 630, .body = 634, .goal_seconds = {100, 120, 140, 190, 240}, .hp_base = 50,
    .hp_step = 5, .hit_base = 65, .hit_step = 5, .map_digit = 3, .tier = 2, .shot_pattern = 75,
    .colour = eng::rgb(26, 160, 231), .size = 0.7, .fit = {0, 0, 30}, .patterns = {{75, 77}},
    .rid = 3,
    .death = {{10, 14}, 100, 200},
    .info = "冰霜雪地的主人"
             "#沉睡千年的雪女,冰晶与雪花是她的武器"
             "#[$=cc(3)]被子弹击中时会僵硬[$=/]",
    .entry_line = "寒冰之下\n万物沉睡", .parting_line = 13,
    .name = "千年雪女", .skill_names = "雪花刃/冰吹连弹/雪花轮舞/冰晶护体/零度冰封",
    .facts = {.score = {.speed = 16175, .arcade = 20000, .base = 8350, .bonus = 15650, .limit = 300},
              .badge = 54, .drop = 34, .proof = 69},
    .map = 3, .model_pose = &model_pose_63
};

const LordScript& lord_script_63() {
    static const LordScript s{
        .skills = {great_snowflake, ice_spray, snow_dance, ice_guard, blizzard},
        .refilled = &refilled,
        .refill_base = 700,
        .refill_per_level = 50,
        .ring_growth = 0.3,
        .shield = 3,
        .over = &back_to_post,
        .tired = &tired,
        .life_lost = &life_lost,
        .placed = &placed,
        .shrugs_off = &shrugs_off,
        .muzzle = &muzzle,
        .scenes = &scenes::snow,
        .figure = &figures::queen,
        .record = kRecord63,
    };
    return s;
}

}  // namespace game
