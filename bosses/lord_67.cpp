// Lord 67, the soul king of the fire temple. Its throne sways up and down the arena while it
// is ready; it fires an orb of flame that bursts into a fan, closes a cage of bullets around
// the hero, calls the hero's own treasures back to itself as orbs that seal a copy each, and on
// its last bar fills the stage with flying guns that fire beams.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/lord_hazards.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/player_mask.h"
#include "skills/summon.h"

namespace game {

namespace {

using lord_kit::count_down;
using lord_kit::first_step;
using lord_kit::finish;

using eng::kPi;
constexpr int kWhite = 0xFFFFFF;

// ---- the sway ---------------------------------------------------------------------------------

void follow_sway(enemy& e) {
    const double ph = e.boss_skill_v.num(0);
    e.x = 360 + 50 * std::sin(ph);
    e.y = 900 + 200 * std::sin(ph / 2);
}

// The throne glides from the sway phase it had when the skill began to `to`.
void sway_to(enemy& e, double to, double progress) {
    e.boss_skill_v.set(0, ease_in_out_back(e.boss_skill_v.num(5), to, std::clamp(progress, 0.0, 1.0)));
    follow_sway(e);
}

// ---- what every skill shares --------------------------------------------------------------------

void weak_point(enemy& e, double mp, double life, double delay) {
    lord_kit::weak_point(e, mp, life, delay, 0, -370, 0.25);
}

// A ring of white blur that gathers in under the throne.
void charge_ring(const enemy& e, double s) {
    if (ef_blured* r = c_ef_blured(e.x, e.y + e.digy + 60, s, kWhite)) r->type = 1;
}

void charge_beat(enemy& e, double& t, double n, double s, double pitch) {
    if (!every_skipping(t, n)) return;
    SC_Sound_n(29, pitch);
    charge_ring(e, s);
}

void mask(enemy& e, bool open) { e.mask_index = sprite_of(open ? "spr_mask3" : "spr_mask"); }

// ---- slot 1: the orb of flame -------------------------------------------------------------------

void flame_orb(enemy& e) {
    double t = e.boss_skill_time.num(1) - global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 1)) weak_point(e, 10, 260, 100);
    if (t > -99) {
        charge_beat(e, t, 20, 2, 0.3 + e.crazy_time / 100);
        e.crazy_time = -t;
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -160);
        if (v.num(1) == 1) {
            fire_e(e, 96);
            v.set(1, 2);
        }
    }
    if (t < -160) {
        finish(e, 1, 300);
        return;
    }
    e.boss_skill_time.set(1, t);
}

// ---- slot 2: the cage ---------------------------------------------------------------------------

void cage(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(2) - global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 2)) weak_point(e, 10, 260, 100);
    if (t > -99) {
        charge_beat(e, t, 10, 2, 1);
        e.crazy_time = -t;
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -160);
        if (v.num(1) == 1) {
            v.set(1, 2);
            const player* p = eng::first<player>();
            const double px = p ? p->x : 360, py = p ? p->y : 1000;
            ef_circle* ring = c_closing_ring(px, py, 300 - 10 * d);
            const double a = eng::irand(360);
            const int n = static_cast<int>(2 * d + 5);
            for (int i = 0; i < n; ++i) {
                eng::Instance* shot = fire_e(e, 98);
                ob_bu2* b = shot ? shot->as<ob_bu2>() : nullptr;
                if (!b || !ring) continue;
                b->sp_flag = ring->id();
                b->atime2 = a + 300.0 * i / n;
            }
        }
    }
    if (t < -160) {
        finish(e, 2, 400);
        return;
    }
    e.boss_skill_time.set(2, t);
}

// ---- slot 3: the treasure seal ------------------------------------------------------------------

// Every copy the lock list still holds, by treasure id; each copy is one lot of a draw.
struct SealedPool {
    std::array<double, 101> copies{};
    double total = 0;

    explicit SealedPool(const enemy& e) {
        for (std::size_t id = 0; id < copies.size(); ++id) {
            copies[id] = std::max(0.0, std::ceil(e.lock_item.num(id)));
            total += copies[id];
        }
    }
    // Takes out copy `lot` (0 .. total - 1, in id order) and gives its treasure.
    double take(double lot) {
        std::size_t id = 0;
        while (id + 1 < copies.size() && lot >= copies[id]) lot -= copies[id++];
        copies[id] -= 1;
        total -= 1;
        return static_cast<double>(id);
    }
};

void send_seal_orbs(enemy& e) {
    const int d = static_cast<int>(std::clamp(run_difficulty(), 1.0, 5.0));
    SealedPool pool{e};
    const bool full = pool.total > d;
    const double gx = 360, gy = e.y - 200;
    for (int i = 0; i < d; ++i) {
        double x = 360, y = e.y + 200;
        if (d > 1) {
            x = 360 + 300 * eng::dcos(200 + 160.0 * i / (d - 1));
            y = gy + 300 * eng::dsin(180.0 * i / (d - 1));
        }
        double id = -1;
        if (full) {
            // Each orb takes its own entry, so no count can go below zero.
            id = pool.take(eng::irand(pool.total - 1));
        }
        c_seal_orb(x, y, id, gx, gy);
    }
}

void treasure_seal(enemy& e) {
    double t = e.boss_skill_time.num(3) - global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 3)) {
        weak_point(e, 20, 520, 100);
        v.set(5, v.num(0));
    }
    if (t > -99) {
        sway_to(e, 3 * kPi, -t / 100);
        charge_beat(e, t, 20, 2, 0.3 + e.crazy_time / 100);
        e.crazy_time = -t;
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -400);
        e.boss_wudi = 5;
        if (v.num(1) == 1) {
            v.set(0, 3 * kPi);
            follow_sway(e);
            v.set(6, 1);
            mask(e, true);
            send_seal_orbs(e);
            v.set(1, 2);
        } else if (every_skipping(t, 20)) {
            q_ps(10);
            SC_Sound_n(140, 0.4);
            c_ef_blured(e.x, e.y - 200, 2, kWhite);
        }
    }
    if (t < -400) {
        // The orbs still on their way seal nothing.
        eng::with<ef_circle>([](ef_circle& c) {
            if (c.type != 32) return;
            c_ef_blured(c.x, c.y, 0.3, kWhite);
            eng::instance_destroy(c);
        });
        finish(e, 3, 600);
        mask(e, false);
        v.set(6, 0);
        return;
    }
    e.boss_skill_time.set(3, t);
}

// ---- slot 5: the gun-beam barrage ---------------------------------------------------------------

double gun_delay(int i, int n, double over) { return n > 1 ? over * i / (n - 1) : 0; }

void wave(int which) {
    const double d = run_difficulty();
    switch (which) {
        case 1: {
            const int n = static_cast<int>(20 + 10 * d);
            for (int i = 0; i < n; ++i)
                c_flying_gun(50 + 620.0 * i / (n - 1), eng::irand2(150, 300), gun_delay(i, n, 400), 30);
            break;
        }
        case 2: {
            const int n = static_cast<int>(15 + 6 * d);
            for (int i = 0; i < n; ++i)
                c_flying_gun(eng::irand(1) == 0 ? 50 : 670, 1000 - 450.0 * i / (n - 1), gun_delay(i, n, 300), 30);
            break;
        }
        case 3: {
            const int n = static_cast<int>(20 + 10 * d);
            const double a = eng::irand(180);
            for (int i = 0; i < n; ++i) {
                const double b = a + 360.0 * i / (n - 1);
                c_flying_gun(std::clamp(360 + 600 * eng::dcos(b), 50.0, 670.0),
                             std::clamp(750 - 600 * eng::dsin(b), 150.0, 1100.0), gun_delay(i, n, 250), 60);
            }
            break;
        }
        case 4: {
            const int n = static_cast<int>(13 + 7 * d);
            for (int i = 0; i < n; ++i) {
                const double x = eng::irand(1) == 0 ? 50 : 670;
                const double y = eng::irand(1) == 0 ? 300 : 1100;
                c_flying_gun(x, y, gun_delay(i, n, 400), 120);
            }
            break;
        }
        default: {
            std::vector<ef_circle*> ring;
            for (int i = 0; i < 40; ++i) {
                const double b = 360.0 * i / 49;
                ring.push_back(c_flying_gun(std::clamp(360 + 600 * eng::dcos(b), 50.0, 670.0),
                                            std::clamp(750 - 600 * eng::dsin(b), 150.0, 1100.0), i, 50 - 4 * d));
            }
            // A gap to escape through.
            const int from = 15 + static_cast<int>(eng::irand(10));
            const int gap = static_cast<int>(std::max(0.0, 6 - d));
            for (int k = from; k < from + gap && k < 40; ++k)
                if (ring[static_cast<std::size_t>(k)]) eng::instance_destroy(*ring[static_cast<std::size_t>(k)]);
            break;
        }
    }
}

void barrage(enemy& e) {
    const double g = global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    double t = e.boss_skill_time.num(5);
    if (first_step(e, 5)) {
        q_cpmask();
        v.set(5, v.num(0));
        weak_point(e, 30, 2800, 400);
    }
    // The wind-up runs at half pace.
    t -= t > -199 ? g / 2 : g;
    if (t > -199) {
        sway_to(e, 3 * kPi - 0.1, -t / 200);
        charge_beat(e, t, 10, 3, 0.3 + e.crazy_time / 200);
        e.crazy_time = -t / 2;
    } else {
        e.crazy_time = boss_ctime_set(t, 200, -2600);
        e.boss_wudi = 5;
        q_ps(3);
        const double phase = v.num(1);
        if (phase == 1) {
            mask(e, true);
            v.set(0, 3 * kPi - 0.1);
            follow_sway(e);
            v.set(6, 2);
            wave(1);
            v.set(1, 2);
        } else if ((phase == 2 && t < -700) || (phase == 3 && t < -1260) || (phase == 4 && t < -1700) ||
                   (phase == 5 && t < -2400)) {
            wave(static_cast<int>(phase));
            v.set(1, phase + 1);
        }
    }
    if (t < -2600) {
        ac_eneny(0, 58, 6, 1);
        finish(e, 5, 9999);
        v.set(6, 0);
        mask(e, false);
        // The beam box outlives the barrage a little, for the last beams in flight.
        eng::with<player_mask>([](player_mask& m) { m.alarms[1] = 600; });
        return;
    }
    e.boss_skill_time.set(5, t);
}

// ---- the machine's hooks ----------------------------------------------------------------------

// The fourth slot never casts; should a restored state name it, it ends at once.
void no_fourth(enemy& e) { finish(e, 4, 600); }

void ready(enemy& e) {
    const double g = global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    double ph = v.num(0) + 0.01 * g;
    if (ph > 4 * kPi) ph -= 4 * kPi;
    v.set(0, ph);
    follow_sway(e);
    e.crazy_time = 0;
    count_down(e, 1, 5, 4);
}

void over(enemy& e) {
    mask(e, false);
    lord_kit::skill_over(e);
}

// Each lost bar looses a swarm of hostile orbs, more with every bar gone.
// Each bar lost so far sends out six hostile orbs; the last bar brings the barrage.
void life_lost(enemy& e) {
    const double n = 6 * (run_difficulty() - e.big_boss_life);
    for (int k = 0; k < n; ++k) jj::c_jj_hostile(e.x, e.y + e.guny, eng::random(360), 12 + eng::random(8), 401);
    if (e.big_boss_life <= 0) lord_kit::trigger(e, 5, 1);
}

void placed(enemy& e) {
    e.x = 360;
    e.y = 800;
    e.depth = 1350;
    e.gunlen = 127;
    // The king seals the hero's treasures: from now on every treasure test reads this copy,
    // and its skills take copies away.
    const eng::GArray* held = nullptr;
    if (player* p = eng::first<player>()) held = &p->db_item;
    else if (system* sy = eng::first<system>()) held = &sy->db_item;
    e.lock_item = eng::GArray{};
    for (int k = 0; k <= 100; ++k) e.lock_item.set(k, held ? held->num(k) : 0);
    e.lock_item_flag = 1;
    e.anima.set(0, 0);
    e.boss_skill_v.set(4, 0);
}

}  // namespace

constexpr LordRecord kRecord67{
    .stage = 400, .mp_base = 100, .mp_v = {0, 10, 10, 20, 10, 30}, .times = {0, 200, 400, 600, 600, 10000},
    .reload_per_d = 0.05, .head = 666, .body = 669, .goal_seconds = {100, 120, 140, 180, 220}, .hp_base = 60,
    .hp_step = 5, .hit_base = 70, .hit_step = 5, .map_digit = 7, .tier = 3, .shot_pattern = 95,
    .colour = eng::rgb(255, 95, 90), .size = 0.8,
    .fit = {35, 30, -20, FigureFit::Gun::set, -140, FigureFit::Op::add, 35, -35}, .patterns = {{95, 98}},
    .rid = 7, .hovers = false,
    .death = {{31, 32, 33}, 150, 200},
    .remark_portrait = 17, .remarks = {{32, 32}, {33, 33}, {35, 34}, {40, 35}, {48, 36}},
    .tint_body = LordLook::kNone, .tint_head = LordLook::kNone,
    .info = "火之神殿的魂灵"
             "#由能量凝成的魂灵,能用枷锁封印玩家的宝物",
    .entry_line = "宝物的力量\n属于我", .parting_line = 17,
    .name = "心魂", .skill_names = "能量迸发/能量牢笼/宝物枷锁/能量倾泻/无限",
    .facts = {.score = {.speed = 22925, .arcade = 40000, .base = 13850, .bonus = 18150, .limit = 400},
              .badge = 58, .drop = 38, .proof = 70, .element = 2},
    .map = 7
};

const LordScript& lord_script_67() {
    static const LordScript s{
        .skills = {flame_orb, cage, treasure_seal, no_fourth, barrage},
        .ring_offset = -180,
        .ring_growth = 0.4,
        .shield = 3,
        .over = &over,
        .life_lost = &life_lost,
        .placed = &placed,
        .ready = &ready,
        .scenes = &scenes::king,
        .figure = &figures::king,
        .record = kRecord67,
    };
    return s;
}

}  // namespace game
