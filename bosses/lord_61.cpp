// Lords 61 and 81, the deep-sea beast and its bright hidden form. The body never leaves the
// middle of the stage; every shot, glow and pull starts at or aims at its mouth, which follows
// the hero slowly as the beast is drawn.
#include "bosses/lord_61.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/lord_hazards.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/bg_part.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

using lord_kit::every_latched;
using lord_kit::first_step;
using lord_kit::finish;
using lord_kit::tick;

constexpr int kDark = 4210752;        // (64, 64, 64)
constexpr int kLightGrey = 12632256;  // (192, 192, 192)
constexpr int kCyan = 16776960;       // (0, 255, 255)
constexpr int kBlack = 1;             // a black that is not "no colour"
constexpr int kWhite = 0xFFFFFF;

struct Point {
    double x, y;
};

// The mouth: the drawn mouth point once the beast has been drawn, else under its face.
Point mouth(const enemy& e) {
    if (e.k_draw_x > -1000) return {e.k_draw_x, e.k_draw_y + 70};
    return {e.x, e.y + e.digy + 40};
}

double hero_side() {
    const player* p = eng::first<player>();
    return p && p->x > 360 ? 1 : -1;
}

eng::Instance* shoot(enemy& self, double pattern, double tag = 0) {
    eng::Instance* b = fire_e(self, pattern);
    if (!b || b == &self) return nullptr;
    if (ob_bu2* bb = b->as<ob_bu2>(); bb && tag > 0) bb->ac_flag = tag;
    return b;
}

void glow(const enemy& e, double size, int colour) {
    const Point m = mouth(e);
    c_ef_glow(m.x, m.y, size, colour);
}

void shock_ring(const enemy& e, double size) {
    const Point m = mouth(e);
    if (eng::Instance* r = c_ef_circle(m.x, m.y, size, kDark)) {
        r->sprite_index = sprite_of("spr_shut");
        r->image_angle = eng::cosmetic_rng().random(360);
    }
}

void shock_glow(double x, double y, double size, int colour) { c_ef_circle(x, y, size, colour); }

void weak_point(enemy& e, double life, double delay, double fx, double fy) {
    lord_kit::weak_point(e, 10, life, delay, fx, fy, 0.15);
}

// The dark gathering beat of the wind-ups; the bar shows how far it has come.
void gather(enemy& e, double& t, double size) {
    if (every_skipping(t, 20)) {
        SC_Sound_n(135, 0.6 + e.crazy_time / 100);
        glow(e, size, kDark);
    }
}

void sea_hand(enemy& e, double x, double s) { c_sea_hand(x, s, e.big_boss == 81); }

// ---- the shots of slots 1 and 3, the hand of slot 2 ---------------------------------------------

struct Form {
    double shots_until, end, again_fixed, pattern_1, tag_1, pattern_3, tag_3, hand_end;
};
constexpr Form kDeep{-130, -200, -1, 65, 65, 66, 0, -200};
constexpr Form kBright{-180, -260, 300, 207, 0, 206, 206, -300};

const Form& form_of(const enemy& e) { return e.big_boss == 81 ? kBright : kDeep; }
double again(const Form& f) { return f.again_fixed > 0 ? f.again_fixed : 200 + eng::irand(100); }

void barrage(enemy& e) {
    const Form& f = form_of(e);
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(1);
    if (first_step(e, 1)) {
        e.boss_skill_v.set(3, 0);
        weak_point(e, 300, 100, 0, 50);
    }
    if (t > -99) {
        gather(e, t, 2);
        e.crazy_time = -t;
    } else {
        e.crazy_time = boss_ctime_set(t, 100, f.end);
        if (t > f.shots_until && every_latched(e, t, 8 - d, 3)) {
            SC_Sound_n(131, 1.2 + eng::random(0.2));
            shoot(e, f.pattern_1, f.tag_1);
        }
    }
    if (t < f.end) {
        finish(e, 1, again(f));
        return;
    }
    tick(e, 1, t);
}

void slap(enemy& e) {
    const Form& f = form_of(e);
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(2);
    if (first_step(e, 2)) {
        weak_point(e, 400, 250, -180, -80);
        weak_point(e, 400, 250, 180, -80);
    }
    if (t > -59) {
        if (every_skipping(t, 20)) {
            SC_Sound_n(135, 0.6 + e.crazy_time / 100);
            shock_ring(e, 8);
        }
        e.crazy_time = -t * 10 / 6;
    } else {
        e.crazy_time = boss_ctime_set(t, 60, f.hand_end);
        if (e.boss_skill_v.num(1) == 1) {
            e.boss_skill_v.set(1, 2);
            // The hand always comes in on the hero's side.
            sea_hand(e, hero_side() > 0 ? 790 : -70, 0.9 + 0.1 * d);
        }
    }
    if (t < f.hand_end) {
        finish(e, 2, again(f));
        return;
    }
    tick(e, 2, t);
}

void ink_bomb(enemy& e) {
    const Form& f = form_of(e);
    const double end = e.big_boss == 81 ? -300 : -200;
    double t = e.boss_skill_time.num(3);
    if (first_step(e, 3)) {
        e.boss_skill_v.set(3, 1);
        weak_point(e, 320, 100, 0, 50);
    }
    if (t > -99) {
        gather(e, t, 2);
        e.crazy_time = -t;
    } else {
        e.crazy_time = boss_ctime_set(t, 100, end);
        if (e.boss_skill_v.num(1) == 1) {
            e.boss_skill_v.set(1, 2);
            e.boss_skill_v.set(3, hero_side());
            q_ps(26);
            shock_ring(e, 10);
            shoot(e, f.pattern_3, f.tag_3);
            SC_Sound_n(128, 0.8 + eng::random(0.1));
        }
    }
    if (t < end) {
        finish(e, 3, again(f));
        return;
    }
    tick(e, 3, t);
}

// ---- the swallow ------------------------------------------------------------------------------

void spawn_jellyfish(const enemy& e, double n) {
    for (int k = 0; k < n; ++k) {
        const double x = eng::irand(1) == 0 ? 720 + 20 : -20;
        auto* j = eng::instance_create<bg_part>(x, eng::irand2(600, 1000));
        if (!j->present()) continue;
        j->type = eng::irand(1);
        j->myid = e.id();
        j->partscale = 1;
        j->sprite_index = sprite_of("bbg_part_1_8");
        j->depth = -50;
        j->sp_flag = 3;
        j->mtype = 1;
    }
}

void droplets(double x, double y) {
    eng::Rng& fx = eng::cosmetic_rng();
    for (int k = 0; k < 10; ++k)
        c_ef_blood(x, y, fx.random_range(0.3, 0.6), fx.random_range(3, 8), fx.random(360), kCyan);
    c_ef_glow(x, y, 1, kCyan);
}

// Pulls every jellyfish toward the mouth (across first, then up once t is below -200); calls
// `eat` for each one that reaches it.
template <class Eat>
void pull_jellyfish(const enemy& e, double t, double p, Eat eat) {
    const double g = global.GAME_SPEED;
    const double L = mouth(e).y;
    const int look = sprite_of("bbg_part_1_8");
    eng::with<bg_part>([&](bg_part& j) {
        if (j.sprite_index != look) return;
        if (std::fabs(j.x - 360) > 10) j.x += g * (360 - j.x) * p / 2;
        if (t < -200 && std::fabs(j.y - L) > 10) j.y += g * (L - j.y) * p;
        if (std::fabs(j.x - 360) <= 20 && std::fabs(j.y - L) <= 20) {
            droplets(j.x, j.y);
            SC_Sound_n(132, 1.1 + eng::random(0.2));
            eat();
            eng::instance_destroy(j);
        }
    });
}

void pull_hero(double p) {
    player* h = eng::first<player>();
    q_ps(15);
    if (h && std::fabs(h->x - 360) > 10) h->x += global.GAME_SPEED * (360 - h->x) * p;
}

void inhale_beat(enemy& e, double& t) {
    if (every_skipping(t, 7)) {
        const Point m = mouth(e);
        shock_glow(m.x, m.y, 8, kLightGrey);
        SC_Sound_n(129, 1.4 + eng::random(0.2));
    }
}

void red_fire(const enemy& e) {
    q_ppc(parts()._p_OBJ, e.x + eng::cosmetic_rng().random_range(-250, 250),
          e.y + eng::cosmetic_rng().random_range(-250, 100), parts()._p_firered, 1);
}

void swallow_61(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(4);
    if (first_step(e, 4)) spawn_jellyfish(e, d);
    e.crazy_time = -t / 3;
    const double p = -t / 3000;
    pull_jellyfish(e, t, p, [&] {
        e.hp += std::floor(e.hpmax * 0.2);   // no cap: a good meal takes it past its maximum
        q_ppc(parts()._p_OBJ, mouth(e).x, mouth(e).y, parts()._p_cure_t, 30);
        boss_event(e.hp, e.cc);
    });
    pull_hero(p);
    inhale_beat(e, t);
    if (t < -300) {
        finish(e, 4, 10000);
        e.boss_skill_time.set(1 + static_cast<int>(eng::irand(2)), 1);
        e.boss_skill_v.set(1, 0);
        return;
    }
    tick(e, 4, t);
}

void swallow_81(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(4);
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 4)) {
        v.set(5, 0);
        spawn_jellyfish(e, 2 * d);
    }
    e.crazy_time = -t / 5;
    if (t > -300) {
        const double p = -t / 3000;
        pull_jellyfish(e, t, p, [&] {
            ac_eneny(0, 62, 6);
            v.set(5, v.num(5) + 1);
        });
        pull_hero(p / 3);
        inhale_beat(e, t);
    }
    if (v.num(5) > 0) {
        red_fire(e);
        q_ps(3);
    }
    if (t < -400) {
        if (v.num(5) > 0) {
            // What it swallowed comes back out as bombs, with a spiralling ring of bubbles.
            shock_ring(e, 10);
            SC_Sound_n(128, 0.8 + eng::random(0.1));
            v.set(3, hero_side());
            q_ps(26);
            for (int k = 0; k < v.num(5); ++k) shoot(e, 206);
            v.set(5, 0);
            const double r = eng::irand(180);
            for (int i = 0; i < 9; ++i) {
                if (eng::Instance* b = shoot(e, 208)) {
                    b->direction = 40 * i + r;
                    b->image_angle = b->direction;
                }
            }
        } else {
            e.boss_skill_time.set(1 + static_cast<int>(eng::irand(2)), 1);
        }
    }
    if (t < -500) {
        finish(e, 4, 10000);
        v.set(1, 0);
        return;
    }
    tick(e, 4, t);
}

// ---- the finishers -------------------------------------------------------------------------------

// Both forms' finishers open alike: the first step resets the side mark and the two latches, the
// mouth gathers for 200 steps as the rage meter fills, then the meter runs down to `end`. True
// once gathered.
bool finisher_gathered(enemy& e, double& t, double end) {
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 5)) {
        v.set(3, 1);
        v.set(4, 0);
        v.set(5, 0);
    }
    if (t > -200) {
        gather(e, t, 3);
        e.crazy_time = -t / 200 * 100;
        return false;
    }
    e.crazy_time = boss_ctime_set(t, 200, end);
    return true;
}

void rage_61(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(5);
    eng::GArray& v = e.boss_skill_v;
    if (finisher_gathered(e, t, -1400) && t > -1201) {
        if (every_latched(e, t, 7, 5)) shock_ring(e, 8);
        red_fire(e);
        q_ps(3);
        if (every_latched(e, t, 140 - 10 * d, 4)) {
            if (eng::irand(1) == 0) {
                shock_ring(e, 10);
                v.set(3, eng::irand(1) == 0 ? -1 : 1);
                shoot(e, 66);
                SC_Sound_n(128, 0.8 + eng::random(0.1));
            } else {
                // In its rage the hand may come from either side.
                sea_hand(e, eng::irand(1) == 0 ? 770 : -50, 0.9 + 0.07 * d);
            }
        }
    }
    if (t < -1400) {
        finish(e, 5, 10000);
        return;
    }
    tick(e, 5, t);
}

void ancient_power(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(5);
    eng::GArray& v = e.boss_skill_v;
    if (finisher_gathered(e, t, -250) && every_skipping(t, 7)) {
        const Point m = mouth(e);
        shock_glow(m.x, m.y, 8, kBlack);
        SC_Sound_n(129, 0.2 + eng::random(0.1));
    }
    if (t < -250) {
        v.set(6, eng::irand(2));
        v.set(7, 600 - 30 * d);
        SC_Sound_n(133, 0.7);
        c_ef_flash(kBlack, 0.2);
        finish(e, 5, 10000);
        return;
    }
    tick(e, 5, t);
}

// ---- the shared frame ------------------------------------------------------------------------------

void settle(enemy& e) {
    e.x = 360;
    e.depth = 1350;
    e.digy = 0;
    e.mask_xs = 33;
    e.mask_ys = 13;
    e.image_xscale = 33 * e.img_xscale;
    e.image_yscale = 13 * e.img_xscale;
    lord_kit::skill_over(e);
}

// Both forms aim from the mouth.
double aim(const enemy& e, double chest_x, double chest_y) {
    return fx::point_direction(e.k_draw_x, e.k_draw_y + 70, chest_x, chest_y);
}

// The bright form's barrier bounces a hero bullet of the wrong element back as a shot from the
// hit point. It uses the bullet up but does not shield the lord: the hit still lands.
bool barrier_touched(enemy& e, o_bu& b) {
    if (!(e.boss_skill_v.num(7) > 0) || b.res == e.boss_skill_v.num(6)) return false;
    ac_eneny(0, 62, 3);
    if (eng::Instance* shot = fire_e(e, 65)) {
        shot->x = b.x;
        shot->y = b.y;
        player* p = eng::first<player>();
        shot->direction = p ? fx::point_direction(b.x, b.y, p->x, p->y + p->digy) : 270;
        shot->sprite_index = s_qq_type(6);
        if (ob_bu2* sb = shot->as<ob_bu2>()) {
            // White, not the ink of the plain shot: it blinds as that one does.
            sb->image_blend = kWhite;
            sb->sp_cc_flag = 2;
            sb->rsp = 10;
            sb->atk_add = 10;
        }
    }
    if (b.hit_sp == 123) b.atk_times = 0;
    snd_play(1, SndGroup::ui);
    c_ef_blured(b.x, b.y, 0.01, 0xFFFFFF);
    if (b.alive()) b.user_event(0);
    return false;
}

// Every recovery from exhaustion is followed at once by the swallow.
void refilled(enemy& e) { e.boss_skill_time.set(4, 1); }

// The beast lies below the stage, in front of the stairs, and shows no bubble.
void placed(enemy& e) {
    e.x = 360;
    e.y = 1500;
    e.depth = 1350;
    e.local_y = e.y;
    e.buble_flag = 0;
}

// The bright form starts with no element barrier raised.
void placed_81(enemy& e) {
    placed(e);
    e.boss_skill_v.set(6, -1);
}

void rage_at_last(enemy& e) {
    if (e.big_boss_life <= 0) lord_kit::trigger(e, 5, 1);
}

// The ancient power answers the bar two below the difficulty; any other bar brings the swallow.
void lost_81(enemy& e) {
    if (e.big_boss_life == std::max(0.0, run_difficulty() - 2)) lord_kit::trigger(e, 5, 1);
    else lord_kit::trigger(e, 4, 1);
}

// Blinding and freezing slide off the deep-sea body.
void shrugs_off(enemy& e) {
    if (e.blind > 0) e.blind = -5;
    if (e.freeze > 0) e.freeze = -5;
}

// Both forms share the first three slots; the swallow, the fifth slot and what a lost bar
// brings are each form's own.
LordScript make_script(void (*swallow)(enemy&), void (*fifth)(enemy&), void (*lost)(enemy&),
                       void (*place)(enemy&), const LordScenes& scenes, const LordFigure& figure,
                       const LordRecord& record) {
    return LordScript{
        .skills = {barrage, slap, ink_bomb, swallow, fifth},
        .refilled = &refilled,
        .ring_growth = 0.4,
        .shield = 7,   // the beast fills the lower screen
        .over = &settle,
        .life_lost = lost,
        .placed = place,
        .shrugs_off = &shrugs_off,
        .aim = &aim,
        .scenes = &scenes,
        .figure = &figure,
        .record = record,
    };
}

}  // namespace

void sea_barrier_step(enemy& self) {
    eng::GArray& v = self.boss_skill_v;
    const double left = v.num(7);
    if (left > 1) {
        v.set(7, left - global.GAME_SPEED);
        return;
    }
    if (!(left > 0)) return;
    // Raised once, it never drops: only its element changes.
    v.set(7, 600 - 60 * run_difficulty());
    v.set(6, eng::irand(2));
    c_ef_flash(kBlack, 0.5);
    SC_Sound_n(133, 0.8);
    shock_glow(self.x, self.y + self.digy - 200, 8, kDark);
}

// How it stands on its encyclopedia page.
void model_pose_61(enemy& e) {
    e.nx = e.ny = 0;
}

constexpr LordRecord kRecord61{
    .stage = 200, .mp_base = 100, .mp_v = {0, 10, 10, 10, 5, 40}, .times = {0, 200, 250, 300, 10000, 10000},
    .reload_per_d = 0.05, .head_only = true, .head = 383, .body = 600,
    .goal_seconds = {80, 100, 120, 160, 200}, .hp_base = 30, .hp_step = 10, .hit_base = 60, .hit_step = 5,
    .map_digit = 1, .tier = 1, .shot_pattern = 65, .colour = eng::rgb(222, 93, 144), .size = 0.8,
    .fit = {0, 0, 200, FigureFit::Gun::set, 50, FigureFit::Op::set, 0}, .mask_xs = 33, .mask_ys = 13,
    .patterns = {{65, 66}}, .rid = 1,
    .death = {{}, -1, 250},
    .tint_head = LordLook::kNone, .spark_w = 180, .spark_h = 150,
    .info = "遗迹深海的霸主"
             "#潜伏在遗迹中的巨兽,用触手、粘液与吞噬猎杀闯入者,[$=cc(3)]被子弹击中时会致盲[$=/]"
             "#[$=cc(6)]携带特殊的宝物时,它会以另一种形态出现[$=/]",
    .entry_line = "深海的怒火\n将吞没你", .parting_line = 11,
    .name = "深海巨兽", .skill_names = "连环喷射/触手打击/粘液喷射/巨兽吞噬/怒火中烧",
    .facts = {.score = {.speed = 10925, .arcade = 10000, .base = 5850, .bonus = 10150, .limit = 200},
              .badge = 52, .drop = 33, .proof = 68},
    .map = 1, .model_y = 830, .model_pose = &model_pose_61
};

const LordScript& lord_script_61() {
    static const LordScript s =
        make_script(swallow_61, rage_61, rage_at_last, placed, scenes::sea_beast, figures::sea_beast, kRecord61);
    return s;
}

// A hidden form: it takes its map while the treasures that wake it are held.
bool takes_map_81() { return s_item_have(49) > 0; }

constexpr LordRecord kRecord81{
    .stage = 200, .mp_base = 100, .mp_v = {0, 10, 10, 10, 10, 10}, .times = {0, 200, 250, 300, 10000, 10000},
    .reload_per_d = 0.05, .head_only = true, .head = 383, .body = 600,
    .goal_seconds = {100, 120, 140, 190, 240}, .map_digit = 1, .hidden_digit = 1, .tier = 3,
    .shot_pattern = 205, .colour = eng::rgb(90, 157, 215), .size = 0.8,
    .fit = {0, 0, 200, FigureFit::Gun::set, 50, FigureFit::Op::set, 0}, .patterns = {{205, 208}},
    .rid = 13,
    .death = {{}, -1, 250},
    .tint_head = LordLook::kNone, .spark_w = 180, .spark_h = 150,
    .info = "深海遗迹的远古之兽"
             "#被光明唤醒的古兽,用怒涛与气泡吞噬一切",
    .entry_line = "古老的光芒\n从未熄灭", .parting_line = 38,
    .name = "光明古兽", .skill_names = "气泡喷射/怒涛打击/聚能喷射/吞噬爆发/远古之力",
    .facts = {.score = {.arcade = 40000, .base = 13850, .bonus = 10150, .limit = 200},
              .badge = 62, .drop = 81, .proof = 68},
    .map = 1, .takes_map = &takes_map_81, .form = 1
};

const LordScript& lord_script_81() {
    static const LordScript s = [] {
        LordScript b = make_script(swallow_81, ancient_power, lost_81, placed_81, scenes::bright_sea_beast,
                                   figures::bright_sea_beast, kRecord81);
        b.every_step = &sea_barrier_step;
        b.touched = &barrier_touched;
        return b;
    }();
    return s;
}

}  // namespace game
