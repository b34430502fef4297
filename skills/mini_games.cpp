// The timing game and the soul hunt. The timing game counts real time from the measured frame
// rate, so five seconds stay five seconds and the marker keeps its pace on a slow device.
#include "skills/mini_games.h"

#include <algorithm>
#include <cmath>

#include "bosses/lord.h"
#include "core/global.h"
#include "core/palette.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "enemies/score.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/ef_circle_kinds.h"

namespace game {

namespace {

// Within this distance of the centre a tap keeps the game going.
constexpr double kSweetSpot = 50;

bool pressed_anywhere() { return eng::touch_pressed(0) || eng::touch_pressed(1) || eng::touch_pressed(2); }

// Slot 0 is a signed distance from the centre and slot 1 an angle, so the marker swings through
// the centre along a slowly turning line. At 150 and 90 degrees it stands 150 above the centre.
double marker_x(const ef_circle& c) { return c.x + c.sp_v.num(0) * eng::dcos(c.sp_v.num(1)); }
double marker_y(const ef_circle& c) { return c.y - c.sp_v.num(0) * eng::dsin(c.sp_v.num(1)); }

// Glass breaking off the marker: a flash and a spray of pale shards falling away.
void glass(double x, double y, double scale) {
    c_ef_hit(x, y, scale, eng::c_white);
    // Shards use the looks stream, so they do not shift the seeded draws that damage depends on.
    eng::Rng& fx = eng::cosmetic_rng();
    for (int k = 0; k < 6; ++k)
        c_ef_blood(x, y, 0.4 * scale, fx.random_range(4, 9), fx.random(360), kPaletteLightBlue);
}

// ---- the timing game ---------------------------------------------------------------------------

double tap_damage(const ef_circle& c, const enemy& e) {
    double d;
    // ptime2 is a percentage of hpmax. With hpmax 10000 and ptime2 20, a boss loses 2000 plus up
    // to 200, any other enemy between 500 and 2000. The inner max keeps the range in order for
    // shares below 5. A tap outside the sweet spot then gets a random part of that, but at least
    // 1.
    if (e.big_boss > 0) {
        d = std::floor(e.hpmax * c.ptime2 / 100);
        d += eng::irand(std::floor(d / 10));
    } else {
        d = std::floor(e.hpmax * eng::random_range(5, std::max(5.0, c.ptime2)) / 100);
    }
    if (std::fabs(c.sp_v.num(0)) >= kSweetSpot) d = eng::irand(d);
    return std::max(1.0, d);
}

void tap(ef_circle& c, enemy& e) {
    SC_Sound_n(139, 1);
    ef_flash* flash = c_ef_flash(eng::c_white, 0.5);
    if (flash) {
        flash->sp_flag = 1;
        flash->true_time = 1;
        flash->depth = c.depth - 10;
    }
    q_ps(5);
    const double d = tap_damage(c, e);
    e.hp -= d;
    sp_enemy_hp_reduce(e);
    const double mx = marker_x(c), my = marker_y(c);
    // Read before the count goes up, so the first good tap gets the plain size and sound and later
    // ones build on it.
    const double hits = c.sp_v.num(2);
    if (ef_num* n = c_ef_num(mx, my, d)) {
        n->cc = kPaletteLightBlue;
        n->depth = c.depth - 2;
        n->size = 2 + 0.5 * hits;
    }
    if (std::fabs(c.sp_v.num(0)) < kSweetSpot) {
        SC_Sound_n(144, 1.5 + 0.1 * hits);
        c.sp_v.set(2, hits + 1);
        // A good tap makes the swing faster for the rest of the game, by 0.02 to 0.03 and by 0.01
        // more against a boss. A miss sets pp to 9 instead, which ends the game in the same step.
        c.atime3 += 0.02 + eng::random(0.01) + (e.big_boss > 0 ? 0.01 : 0);
        q_ps(20);
        c_ef_circle(mx, my, 3, kPaletteYellow);
    } else {
        c.pp = 9;
        c_ef_circle(mx, my, 3, kPaletteRed);
    }
    glass(mx, my, 0.6 + eng::random(0.3) + 0.2 * hits);
}

// Takes hero bullets and orbs out of the world while the game runs. The end of timing_game_step
// has to call activate_all, or they would stay out.
void hold_out_of_play() {
    eng::World& w = eng::world();
    eng::with<o_bu>([&](o_bu& b) { w.deactivate(b); });
    eng::with<o_jj>([&](o_jj& j) {
        if (j.type == 0) w.deactivate(j);
    });
}

// Moves through pp: 0 fades in, 1 plays and 9 fades out. A game speed of 0 halts all three.
void timing_game_step(ef_circle& c) {
    if (global.GAME_SPEED == 0) return;
    if (c.pp == 0) {
        c.image_alpha = std::min(1.0, c.image_alpha + 0.1);
        if (eng::rge(c.image_alpha, 1)) {
            c.image_alpha = 1;
            global.g_save_pause = 1;
            c.pp = 1;
            hold_out_of_play();
        }
        return;
    }
    if (c.pp == 1) {
        // Held down again on each step in case something raised it. It must stay above 0, or the
        // check at the top would stop this game too.
        if (global.GAME_SPEED > 0.01) global.GAME_SPEED = 0.01;
        enemy* e = eng::first<enemy>();
        const player* p = eng::first<player>();
        if (!e || !p || p->die > 0) {
            c.pp = 9;
        } else {
            c.sp_v.set(0, 300 * std::sin(c.atime2));
            c.sp_v.set(1, c.sp_v.num(1) + 1);
            if (pressed_anywhere()) tap(c, *e);
            // Asks for pp again because the tap just above may have ended the game.
            if (c.pp == 1 && eng::rgt(c.ptime, 0)) {
                c.atime += 1;
                const double f = eng::fps();
                // The number of sixtieths of a second this frame lasted. At 30 fps it is 2, so the
                // 300 in ptime runs out after 150 frames, still five seconds. With no measured
                // rate yet it counts as 1.
                const double k = f > 0 ? 60 / f : 1;
                c.ptime -= k;
                c.atime2 += c.atime3 * k;
            }
            if (c.pp == 1 && eng::rle(c.ptime, 0)) c.pp = 9;
        }
    }
    if (c.pp != 9) return;
    // Fading out begins in the very step that ends the game.
    c.image_alpha -= 0.1;
    if (eng::rgt(c.image_alpha, 0)) return;
    if (player* hero = eng::first<player>()) {
        // Time picks up again from a crawl, and the long supertime given at the start is cut to
        // 20.
        global.GAME_SPEED = 0.1;
        hero->supertime = 20;
    }
    global.g_save_pause = 0;
    eng::world().activate_all();
    eng::instance_destroy(c);
}

// ---- the soul hunt -----------------------------------------------------------------------------

void blur(const ef_circle& c) { c_ef_blured(c.x, c.y, 0.05, c.image_blend); }

void clear_souls() {
    eng::with<ef_circle>([](ef_circle& s) {
        if (s.type != 202) return;
        blur(s);
        eng::instance_destroy(s);
    });
}

void death_burst(const enemy& e) {
    for (int k = 0; k < 66; ++k)
        q_ppc(parts()._p_OBJ, e.x + eng::random_range(-50, 50), e.y + e.digy + eng::random_range(-80, 80),
              parts()._p_death_t, 1);
    SC_Sound_n(27, 0.5);
    SC_Sound_n(139, 0.7);
}

// The figure climbs as souls run out: 1.5 with five left, 3 with none.
void soul_chime(double left) { SC_Sound_n(144, 3 - 0.3 * left); }

// A wrong soul or a decoy: the hunt starts over with one soul more and one decoy fewer.
void failed_hunt(enemy& e) {
    SC_Sound_n(27, 0.4);
    e.e_evo_40_count += 1;
    e.e_evo_40_re -= 1;
    // Also destroys the soul that was just shot, so soul_shot has to check that it is still
    // present afterwards.
    clear_souls();
}

void lord_soul(const ef_circle& s, enemy& lord) {
    // A lord's souls are numbered and must be shot from the highest down. With three left only
    // number 3 counts; hitting number 2 fails the hunt.
    if (s.sp_flag2 != lord.e_evo_40_count) {
        failed_hunt(lord);
        return;
    }
    lord.e_evo_40_count -= 1;
    soul_chime(lord.e_evo_40_count);
    if (lord.e_evo_40_count > 0) return;
    death_burst(lord);
    boss_mp(lord, lord.gunnum_max);
}

void foe_soul(enemy& e) {
    e.e_evo_40_count -= 1;
    soul_chime(e.e_evo_40_count);
    if (e.e_evo_40_count > 0) return;
    // The last soul: the revivals that earlier hunts bought back are spent, and the foe falls.
    e.RBTIMES -= e.e_evo_40_cc;
    // The system keeps its own copy of the revivals, which has to match before the foe's health
    // reaches 0.
    if (system* s = eng::first<system>()) s->RBTIMES = e.RBTIMES;
    if (e.hp > 0) {
        e.hp = 0;
        death_burst(e);
        sp_enemy_hp_reduce(e);
        // Checked again after sp_enemy_hp_reduce, so the score is given only if the foe is still
        // at 0 or below.
        if (e.hp <= 0) {
            get_score(e, 1);
            get_score(e, 3);
        }
    }
    boss_event(e.hp, e.cc);
}

void soul_step(ef_circle& c) {
    const double g = global.GAME_SPEED;
    c.atime += g;
    // Only decoys, marked by sp_flag 1, drift about; a real soul just ages where it stands.
    if (c.sp_flag != 1) return;
    c.atime2 += 0.1 * g;
    c.x += eng::dcos(c.direction) * 3;
    c.y -= eng::dsin(c.direction) * 3;
    skill::keep_on_stage(c);
}

}  // namespace

ef_circle* start_timing_game(double share) {
    if (!eng::exists<enemy>()) return nullptr;
    bool running = false;
    // A second game would share the same pause and game speed, so none starts while one of type
    // 104 exists.
    eng::with<ef_circle>([&](ef_circle& c) { running = running || c.type == 104; });
    if (running) return nullptr;
    if (player* p = eng::first<player>()) {
        // Raises supertime to at least 300 and leaves a longer one alone.
        if (!(p->supertime > 300)) p->supertime = 300;
    }
    global.GAME_SPEED = 0.01;
    auto* c = static_cast<ef_circle*>(c_ef_circle(360, 600, 1, eng::c_white));
    c->type = 104;
    c->depth = -500;
    c->ptime2 = share;
    c->atime3 = 0.02 + eng::random(0.03);
    // A random starting phase, so the first pass through the centre cannot be learned by heart.
    c->atime2 = eng::random(2);
    c->pp = 0;
    c->image_alpha = 0;
    c->image_xscale = c->image_yscale = 1;
    c->ptime = 300;
    c->sp_v.set(1, eng::irand(360));
    c->keep_scence_y = 1;
    return c;
}

namespace skill {

bool mini_game_step(ef_circle& c) {
    if (c.type == 104) timing_game_step(c);
    else if (c.type == 202) soul_step(c);
    else return false;
    return true;
}

bool soul_shot(ef_circle& c, o_bu& b) {
    if (c.type != 202) return false;
    // The soul still claims the hit, but ignores bullets without bu_evo_40_count and any shot
    // while its own alpha is not exactly 1.
    if (!(b.bu_evo_40_count > 0) || c.image_alpha != 1) return true;
    enemy* e = eng::first<enemy>();
    if (e) {
        if (c.sp_flag == 1) failed_hunt(*e);
        else if (e->big_boss > 0) lord_soul(c, *e);
        else foe_soul(*e);
    }
    if (c.present()) {
        blur(c);
        eng::instance_destroy(c);
    }
    b.user_event(0);
    return true;
}

}  // namespace skill
}  // namespace game
