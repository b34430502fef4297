// Lord 88, the thunder dragon, the serpent's hidden form. Its head hangs over the arena between
// two clawed hands and drifts like the serpent's; it throws a lightning ball that turns into a
// bouncing bolt, calls rows of ground strikes from its claws, breathes a beam that follows the
// hero, and leaves an eternal spark for every bar it loses. Its bars come back, one fewer each
// time they run out.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "achievements/badges.h"
#include "bosses/last_lord_hazards.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/lord_68.h"
#include "bosses/lord_patterns.h"
#include "bosses/o_weak.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "guns/beams.h"
#include "guns/enemy_fire.h"
#include "art/art.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/player_mask.h"

namespace game {

namespace {

using lord_kit::count_down;
using lord_kit::first_step;
using lord_kit::finish;

constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);
constexpr int kGold = eng::make_colour_rgb(232, 200, 104);

// A claw point the drawing keeps in scratch slot 8 (left) or 9 (right); the head without one.
void claw(const enemy& e, int slot, double& x, double& y) {
    const eng::GArray& p = e.boss_skill_v.get(static_cast<std::size_t>(slot)).arr();
    x = p.size() >= 2 ? p.num(0) : e.x;
    y = p.size() >= 2 ? p.num(1) : e.y;
}

void mouth_glow(const enemy& e, double s) { c_ef_glow(serpent::mouth_x(e), serpent::mouth_y(e), s, kYellow); }
void mouth_ring(const enemy& e) { c_ef_blured(serpent::mouth_x(e), serpent::mouth_y(e), 1, kYellow); }

// ---- the wind-up every skill shares -------------------------------------------------------------

struct WindUp {
    double band, limit;
    double pitch_base, pitch_div;   // sound 194 at base + progress / div
};

bool wind_up(enemy& e, double& t, const WindUp& w) {
    if (!(t > w.band)) return false;
    serpent::rise(e, w.limit, 2);
    if (every_skipping(t, 10)) {
        serpent::open_mouth(e);
        SC_Sound_n(194, w.pitch_base + e.crazy_time / w.pitch_div);
        mouth_glow(e, 1);
    }
    e.crazy_time = -t;
    return true;
}

// Several beats on one clock: each one due at the clock's whole value fires, and the clock then
// loses one unit once, so no beat hides another that falls on the same value.
template <std::size_t N>
std::array<bool, N> beats(double& t, const std::array<double, N>& every_n) {
    std::array<bool, N> due{};
    bool any = false;
    for (std::size_t k = 0; k < N; ++k) {
        due[k] = whole_multiple(t, every_n[k]);
        any = any || due[k];
    }
    if (any) t -= 1;
    return due;
}

bool begin(enemy& e, int slot, double mp, double life) {
    if (!first_step(e, slot)) return false;
    SC_Sound_n(133, 0.8);
    if (slot != 2) serpent::weak_point(e, mp, life, 100);
    return true;
}

// ---- slot 1: the lightning ball -----------------------------------------------------------------

void ball(enemy& e) {
    double t = e.boss_skill_time.num(1) - global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    if (begin(e, 1, 10, 260)) {
        // The bolt the ball becomes strikes along lines: the hero is struck through a wide box.
        q_cpmask();
        eng::with<player_mask>([](player_mask& m) { m.image_xscale = 8; });
    }
    if (!wind_up(e, t, {-99, 350, 1, 100})) {
        e.crazy_time = boss_ctime_set(t, 100, -160);
        if (v.num(1) == 1) {
            mouth_ring(e);
            q_ps(15);
            std::vector<ob_bu2*> shot = fire_lord_volley(e, 240);
            for (ob_bu2* b : shot) b->ac_flag = 240;
            SC_Sound_n(188, 0.8 + eng::random(0.1));
            v.set(1, 2);
        }
    }
    if (t < -300) {
        finish(e, 1, 200);
        v.set(1, 0);
        eng::with<player_mask>([](player_mask& m) { m.alarms[1] = 300; });
        return;
    }
    e.boss_skill_time.set(1, t);
}

// ---- slot 2: the thunderbolts -------------------------------------------------------------------

void thunderbolts(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(2) - global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    if (begin(e, 2, 20, 0)) {
        for (int slot : {8, 9}) {
            double cx = 0, cy = 0;
            claw(e, slot, cx, cy);
            c_weak(cx, cy, e.depth - 1, 20, 600 + 60 * d, e.id(), std::floor(e.hpmax * 0.05), 100, 0, 60, 0.25);
        }
    }
    const double end = -341 - 60 * d;
    if (!wind_up(e, t, {-99, 350, 1, 100}) && t >= end) {
        e.crazy_time = boss_ctime_set(t, 100, end);
        const auto due = beats<2>(t, {60, std::max(1.0, 50 - 6 * d)});
        if (due[0]) {
            double cx = 0, cy = 0;
            if (eng::irand(1) == 0) {
                claw(e, 8, cx, cy);
                c_ef_glow(cx, cy, 1, kYellow);
                SC_Sound_n(143, 2 + eng::random(0.1));
                ground_bolt_row(true);
            } else {
                claw(e, 9, cx, cy);
                c_ef_glow(cx, cy, 1, kYellow);
                ground_bolt_row(false);
            }
        }
        if (due[1]) {
            serpent::open_mouth(e);
            mouth_glow(e, 1);
            SC_Sound_n(143, 2 + eng::random(0.1));
            ground_bolt_under_hero();
        }
    }
    if (t < -480 - 60 * d) {
        finish(e, 2, 500);
        v.set(1, 0);
        return;
    }
    e.boss_skill_time.set(2, t);
}

// ---- slot 3: the breath beam --------------------------------------------------------------------

void crackle(enemy& e, double pitch) {
    const int old = eng::to_int(e.boss_skill_time.num(5));
    if (old > 0) eng::audio_stop_sound(old);
    e.boss_skill_time.set(5, SC_Sound_n(191, pitch));
}

void quiet_crackle(enemy& e) {
    const int old = eng::to_int(e.boss_skill_time.num(5));
    if (old > 0) eng::audio_stop_sound(old);
    e.boss_skill_time.set(5, 0);
}

void breath(enemy& e) {
    const double d = run_difficulty();
    const double g = global.GAME_SPEED;
    double t = e.boss_skill_time.num(3) - g;
    eng::GArray& v = e.boss_skill_v;
    if (begin(e, 3, 30, 300 + 100 * d)) v.set(2, 0);
    const double end = -800 - 100 * d;
    if (!wind_up(e, t, {-99, 300, 1, 100})) {
        // 1-3. The head follows the hero, and comes lower the closer the hero stands under it.
        serpent::rise(e, 300, 2);
        if (const player* p = eng::first<player>()) {
            const double dx = p->x - e.x;
            double drift = dx * 0.005;
            if (dx > 5) drift = std::max(drift, 0.5);
            else if (dx < -5) drift = std::min(drift, -0.5);
            v.set(2, drift);
            // A hero far to the side stops the sinking; it never lifts the head out of the room.
            if (e.y > p->y - 30) e.y -= 0.5 * g;
            else if (e.y < 750) e.y += g * std::max(0.0, 5 - 0.015 * std::fabs(dx));
            v.set(5, e.y);
        }
        e.k_draw_x2 = std::clamp(e.k_draw_x2 + v.num(2), 60.0, 660.0);
        // 4.
        e.crazy_time = boss_ctime_set(t, 100, end);
        v.set(3, 999);
        const auto due = beats<3>(t, {10, 5, 13});
        // 5. Sparks leap off the floor: the lower the head, the faster and wider.
        if (due[0]) {
            crackle(e, 0.9 + eng::random(0.2));
            SC_Sound_n(188, 2.3 + eng::random(1.2));
            q_ps(10);
            std::vector<ob_bu2*> spark = fire_lord_volley(e, 242);
            const double k = 1 - (750 - e.y) / 450;
            for (ob_bu2* b : spark) {
                b->ac_flag = 242;
                b->image_blend = kGold;
                b->rsp = -7 - 5 * k;
                const double drift = (eng::irand(5) + 5 * k) / 2;
                b->dir = eng::irand(1) == 0 ? drift : -drift;
            }
        }
        // 6. The beam strikes everything under the head.
        if (due[1]) {
            c_ef_hit(e.x, 1000, 1, kYellow);
            const double below = e.y;
            if (vertical_hit(e.x, 70, 15, &below)) {
                if (player* p = eng::first<player>(); p && !(p->wudi > 0)) p->rvsp = -15;
                ac_eneny(0, 69, 6);
                t -= 1;
            }
        }
        // 7.
        const int voice = eng::to_int(e.boss_skill_time.num(5));
        if (voice > 0 && eng::audio_sound_get_track_position(voice) > 0.8) crackle(e, 0.9);
        // 8.
        if (due[2]) serpent::open_mouth(e);
    }
    if (t < end) {
        v.set(3, 0);
        quiet_crackle(e);
        finish(e, 3, 1000);
        v.set(1, 0);
        return;
    }
    e.boss_skill_time.set(3, t);
}

// ---- slot 4: the eternal spark ------------------------------------------------------------------

void eternal_spark(enemy& e) {
    double t = e.boss_skill_time.num(4) - global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    begin(e, 4, 20, 260);
    if (!wind_up(e, t, {-59, 350, 2, 60}) && v.num(1) == 1) {
        mouth_ring(e);
        q_ps(15);
        c_yellow_mark(e.x, e.y + e.digy + 60);
        SC_Sound_n(133, 0.8);
        v.set(1, 2);
    }
    if (t < -100) {
        finish(e, 4, 99999);
        v.set(1, 0);
        return;
    }
    e.boss_skill_time.set(4, t);
}

// ---- the machine's hooks --------------------------------------------------------------------------

// The fifth slot's cycle is the life-loss refill, never a cast; a restored state naming it ends.
void no_fifth(enemy& e) {
    finish(e, 5, 90000);
    e.boss_skill_v.set(1, 0);
}

void head(enemy& e) {
    const double ripple = e.boss_skill_time.num(6);
    if (ripple > 0) e.boss_skill_time.set(6, ripple - global.GAME_SPEED);
    const bool breathing = e.boss_pp == 3;
    serpent::head_step(e, !breathing, breathing ? 5 : 20);
}

// Every slot counts down, but the fifth never starts.
void ready(enemy& e) {
    e.crazy_time = 0;
    count_down(e, 1, 5, 5);
}

// The cycle: each time the bars run out the count drops by one and, while above 0, comes back
// as spare lives. Any lost bar brings the eternal spark, unless it waits already.
void life_lost(enemy& e) {
    if (e.big_boss_life <= 0) {
        const double cycle = e.boss_skill_v.num(10) - 1;
        e.boss_skill_v.set(10, cycle);
        if (cycle > 0) {
            e.big_boss_life = cycle;
            if (system* s = eng::first<system>()) s->big_boss_life = cycle;
            e.boss_skill_time.set(6, 430);
            SC_Sound_n(199, 0.8);
            ef_ani* mark = eng::instance_create<ef_ani>(360, 450);
            mark->sprite_index = sprite_of("bbs_81_6");
            mark->depth = -100;
            mark->sp_time = cycle;
            mark->pp = -1;
        }
    }
    lord_kit::trigger(e, 4, 1, true);
}

// The dragon's pressure: while it rests between skills the hero's blocks all but fail.
void over(enemy& e) {
    lord_kit::skill_over(e);
    if (player* p = eng::first<player>()) p->AP = 9999;
}

}  // namespace

void thunder_claw_shot(enemy& e) {
    eng::Instance* b = fire_e(e, 241);
    if (!b) return;
    // From one of the two claws, turned toward the hero's body.
    double cx = 0, cy = 0;
    claw(e, eng::irand(1) == 0 ? 8 : 9, cx, cy);
    b->x = cx;
    b->y = cy;
    b->direction = q_pd(b->x, b->y, b->direction);
    c_ef_hit(b->x, b->y, 1 + eng::random(0.2), 0xFFFFFF);
}

// A hidden form: it takes its map while the treasures that wake it are held.
bool takes_map_88() { return s_item_have(73) > 0 && s_item_have(50) > 0; }

constexpr LordRecord kRecord88{
    .stage = 400, .mp_base = 100, .mp_v = {0, 10, 20, 30, 20, 0, 0},
    .times = {0, 200, 500, 1000, 90000, 90000, 0}, .slots = 7, .reload_per_d = 0.05, .head_only = true,
    .head = 678, .body = 383, .goal_seconds = {100, 120, 140, 200, 300}, .map_digit = 8, .hidden_digit = 8,
    .tier = 5, .colour = eng::rgb(122, 122, 120), .size = 1.5,
    .fit = {130, 150, -280, FigureFit::Gun::set, 290, FigureFit::Op::add, -205}, .patterns = {{240, 243}},
    .rid = 20,
    .death = {{240, 241, 243}, 100, 230},
    .tint_body = LordLook::kNone, .tint_head = LordLook::kNone,
    .info = "盘踞云端的黑龙"
             "#雷霆是它的吐息,首尾相衔的循环让它不死不灭"
             "#[$=cc(3)]被子弹击中时会感电,并失去无敌[$=/]",
    .entry_line = "雷霆\n将撕裂天空", .parting_line = 38,
    .name = "雷霆黑龙", .skill_names = "雷霆一闪/雷霆万钧/雷霆吐息/永恒火花/衔尾循环",
    .facts = {.score = {.arcade = 100000, .base = 40000, .bonus = 18150, .limit = 400},
              .badge = 69, .drop = 88, .proof = 70, .element = 3},
    .map = 8, .takes_map = &takes_map_88, .form = 1, .hidden_scene = 8
};

const LordScript& lord_script_88() {
    static const LordScript s{
        .skills = {ball, thunderbolts, breath, eternal_spark, no_fifth},
        .ring_offset = -180,
        .ring_growth = 0.4,
        .shield = 5,
        .shield_drop = 140,   // over the long body, as the serpent's
        .over = &over,
        .life_lost = &life_lost,
        .placed = &serpent::placed,
        .ready = &ready,
        .before = &head,
        .shot = &thunder_claw_shot,
        .scenes = &scenes::dragon,
        .figure = &figures::thunder_dragon,
        .record = kRecord88,
    };
    return s;
}

}  // namespace game
