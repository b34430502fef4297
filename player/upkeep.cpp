// The hero's per-step upkeep besides input and hits: level sparkles, status marks and their
// timers, the growth of evolved gun 13, the treasures that act every step, the awakenings'
// volleys and orbs, and the afterimage queue.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/stages.h"
#include "skills/o_ef_snow.h"

namespace game {

namespace {

// The hero's sparkles and marks have a stream of their own: they draw all run long, and
// other looks that share the cosmetic stream keep their sequence.
eng::Rng& looks() {
    static eng::Rng rng(0x5EA1u);
    return rng;
}

double frame_rate() { return eng::fps() > 0 ? eng::fps() : eng::kNominalFps; }

double level_of(const eng::GArray& levels, double id) {
    return id >= 0 && std::isfinite(id) ? levels.num(static_cast<std::size_t>(id)) : 0;
}

// n sparkles in a box around the hero's centre: dx across either way, dy_lo..dy_hi down.
void sparkles(const player& self, double n, int colour, double dx, double dy_lo, double dy_hi) {
    const ParticleHandles& h = parts();
    const double cx = self.x, cy = self.y + self.digy;
    for (int k = 0; k < static_cast<int>(std::min(n, 50.0)); ++k)
        q_ppc(h._p_OBJ, cx + looks().random_range(-dx, dx), cy + looks().random_range(dy_lo, dy_hi), h._p_lstar, 1,
              colour);
}

void level_sparkles(player& self) {
    const double t = std::floor(self.nice_show_time);
    if (t == 18) {
        const double n = std::floor(level_of(self.db_gun, global.g_gunid) / 5);
        sparkles(self, n, s_get_color(2 * n), 30, -10, 10);
        self.nice_show_time -= 1;
    } else if (t == 10) {
        const double n = std::floor(level_of(self.db_out, self.head_id) / 10);
        sparkles(self, n, s_get_color(n), 20, -40, -20);
        self.nice_show_time -= 1;
    } else if (t == 2) {
        const double n = std::floor(level_of(self.db_out, self.body_id) / 10);
        sparkles(self, n, s_get_color(n), 20, 15, 35);
        self.nice_show_time -= 1;
    }
    if (self.nice_show_time < 0) self.nice_show_time = 75 + looks().irand(40);
    else self.nice_show_time -= global.GAME_SPEED;
}

// Marks rise from all round the body, so they read as marks and not as a smudge on the face.
void around_body(int kind, double cx, double cy, double n) {
    if (global.GAME_SPEED <= 0) return;
    const ParticleHandles& h = parts();
    eng::part_emitter_region(h._p_OBJ, h._p_OBJ_em, cx - 30, cx + 30, cy - 20, cy + 45, eng::ps_shape_ellipse,
                             eng::ps_distr_linear);
    eng::part_emitter_burst(h._p_OBJ, h._p_OBJ_em, kind, n);
}

void status_marks(player& self) {
    const ParticleHandles& h = parts();
    const double g = global.GAME_SPEED;
    const double cx = self.x, cy = self.y + self.digy;
    if (global.g_gunid == 48 && g > 0 && self.absorb > 3) q_ppc(h._p_OBJ, cx, cy, h._p_life_t, 1);
    // The seal runs down only in the duel: on a walk each mark step gives back the twenty
    // steps since the last one, so it holds exactly.
    if (self.limit_time > 0) {
        self.limit_time -= 1;
        if (std::fmod(std::floor(self.limit_time), 20) == 1) {
            around_body(h._p_limit_t, cx, cy, 3);
            self.limit_time += self.pp == 1 ? -1 : 20;
        }
    }
    if (self.death_time > 0) {
        self.death_ani_time += 1;
        if (self.death_ani_time >= 32) {
            self.death_ani_time = 0;
            around_body(h._p_death_t, cx, cy, self.death_time);
        }
    }
    const double skill9 = self.item_sp.num(26);
    if ((skill9 == 1 || skill9 == 2) && whole_multiple(self.nice_show_time, 12))
        q_ppc(h._p_OBJ, cx, cy, h._p_skill_6, 1,
              skill9 == 1 ? eng::make_colour_rgb(255, 95, 90) : eng::make_colour_rgb(51, 167, 247));
    const int element_kinds[] = {h._p_skill_1_fire, h._p_skill_1_water, h._p_skill_1_wind};
    for (std::size_t k = 0; k < 3; ++k) {
        const double left = self.item_sp.num(13 + k);
        if (left <= 0) continue;
        if (whole_multiple(self.nice_show_time, 4)) q_ppc(h._p_OBJ, cx, cy, element_kinds[k], 1);
        if (self.pp == 1) self.item_sp.set(13 + k, left - g);
    }
    if (self.evo_13_on > 0) self.evo_13_count = std::min(self.evo_13_count + 0.1, 30.0);
}

bool enemy_ready(const enemy& e) { return e.wudi <= 0 && e.boss_wudi <= 0 && e.pp == 1; }

// What a volley may do now: fire at a ready opponent, wait for one that is arriving or
// invincible, or idle for a moment on an empty floor.
enum class Volley { fire, wait, empty };
Volley volley_state() {
    const enemy* e = eng::first<enemy>();
    if (!e) return Volley::empty;
    return enemy_ready(*e) ? Volley::fire : Volley::wait;
}

o_bu* volley_bullet(player& self, double spr, int colour, double speed) {
    o_bu* b = fire_bu(&self, self.x, self.y + self.digy);
    b->direction = eng::random(360);
    b->image_angle = b->direction;
    b->sprite_index = spr;
    b->image_blend = colour;
    b->rsp = speed;
    b->autoatk = 0;
    b->cri = 0;
    b->myid = self.id();
    return b;
}

void star_volley(player& self) {
    const double fr = frame_rate();
    double n = std::min(1 + std::floor(self.ako_7_count / 20), 100.0);
    if (fr < 45) n = std::min(n, 50.0);
    if (fr < 30) n = eng::irand(n);
    if (fr < 20) n = 0;
    const double star = sprite_of("spr_qq_star");
    for (int k = 0; k < static_cast<int>(n); ++k) {
        const int colour = looks().irand(1) == 0 ? eng::make_colour_rgb(106, 206, 255) : eng::make_colour_rgb(254, 155, 216);
        o_bu* b = volley_bullet(self, star, colour, 3 + eng::irand(9));
        b->image_xscale += 0.3;
        b->image_yscale += 0.3;
        b->auto_ = 4;
        b->fix_a = 5;
    }
    self.ako_7_count -= n;
    self.ako_7_time = 10 + eng::irand(30) + (keep_fps_clear_bu() > 0 ? 180 : 0);
}

void blur_volley(player& self) {
    const double fr = frame_rate();
    const ParticleHandles& h = parts();
    c_ef_hit(self.x, self.y + self.digy, 0.5, eng::make_colour_rgb(51, 167, 247));
    double n = eng::irand2(6, 30);
    if (fr < 30) n = eng::irand(n);
    n = std::min(n, std::floor(self.ako_8_count));
    n = std::max(n, 0.0);
    const double blur = sprite_of("spr_blured_c");
    q_ppc(h._p_OBJ, self.x, self.y + self.digy, h.part_ak_8, n);
    for (int k = 0; k < static_cast<int>(n); ++k) {
        o_bu* b = volley_bullet(self, blur, eng::make_colour_rgb(0, 0, 128), 3 + eng::irand(4));
        b->auto_ = 2;
    }
    self.ako_8_count -= n;
    self.ako_8_time = 60 + (fr < 20 ? 60 : 0) + (fr < 10 ? 120 : 0);
}

// One volley clock: fires when it has run out and an opponent stands ready.
void volley_clock(double& count, double& time, void (*fire)(player&), player& self) {
    if (count <= 0) return;
    if (const system* s = eng::first<system>(); s && s->jj_stop != 0) return;
    if (time < 0) {
        switch (volley_state()) {
            case Volley::fire: fire(self); break;
            case Volley::empty: time = 5; break;
            case Volley::wait: break;
        }
        return;
    }
    time -= global.GAME_SPEED < 1 ? 0.5 : 1;
}

}  // namespace

void stage_upkeep_marks(player& self) {
    level_sparkles(self);
    status_marks(self);
}

void stage_upkeep_treasures(player& self) {
    for (double id : {3, 35, 57, 75}) s_item_do(self, id);
    if (s_item_have(30) > 0) self.item_sp.set(3, std::min(self.item_sp.num(3) + 0.001 * global.GAME_SPEED, 1.0));
    const double flakes = s_item_num(34);
    if (flakes > 0 && eng::count<o_ef_snow>() < flakes) make_snowflake(self);
}

void stage_upkeep_awakenings(player& self) {
    const ParticleHandles& h = parts();
    const double g = global.GAME_SPEED;
    if (self.ako_3_time > 0) {
        self.ako_3_time -= 1;
        q_ppc(h._p_OBJ, self.x, self.y + self.digy, h.part_ak_3, 1);
    }
    if (self.ako_6_on > 0) self.ako_6_time += g;
    volley_clock(self.ako_7_count, self.ako_7_time, star_volley, self);
    volley_clock(self.ako_8_count, self.ako_8_time, blur_volley, self);
    if (self.ako_26_cd > 0) self.ako_26_cd -= g;
    trick_shot_clock(self);
    if (self.ako_34_on > 0) {
        if (self.ako_34_time > 0) self.ako_34_time -= g < 0.8 ? 0.5 : 1;
        if (self.ako_34_time <= 0) {
            c_jj_orb(self.x, self.y + self.digy, 0, eng::random(360), eng::irand2(6, 16), 301);
            // Each level takes a second off the five; a level of five or more would make an
            // orb every step, so a second is the shortest wait.
            self.ako_34_time = std::max(300 - self.ako_34_cd * 60, 60.0);
        }
    }
}

void stage_shadow_queue(player& self) {
    if (self.Queue_Shadow.size() > 0) return;
    self.ShadowCount = 14;
    for (std::size_t i = 0; i < 14; ++i) self.Queue_Shadow.set(i, eng::GArray{self.x, self.y, 0});
    self.Shadow_x = self.Shadow_y = 0;
}

}  // namespace game
