// Lord 71, the chaos demon of the last map. It glides from point to point over the arena and
// fights with rays, boomerangs, pillars of black flame and a seal on the hero's outfit sets;
// at the fight's start and after each lost bar it draws in the essences it can take, lets the
// hero shoot the one it would rather give away, and absorbs it as a buff for the rest of the
// fight. Its event form takes two essences at the top level each time and, on its last bar,
// casts off its body and fights on as a head.
//
// Scratch values: [0] last essence absorbed, [1] skill phase, [3] last whole clock value of a
// periodic shot (the refill rate while exhausted), [4] spiral angle of the boomerangs, [5] glide
// progress 0-100, [6] essence chosen for the running absorption, [8] form (0 normal, 1 event,
// 2 true). The glide runs from `safes[0..1]` to (`k_draw_x2`, `k_draw_y2`).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/last_lord_hazards.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/o_weak.h"
#include "core/boss_traits.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "guns/boss_guards.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/hp.h"
#include "skills/boss_kinds.h"
#include "skills/hero_wards.h"
#include "skills/o_anima.h"
#include "skills/summon.h"

namespace game {

namespace {

using lord_kit::every_latched;
using lord_kit::first_step;
using lord_kit::finish;

using eng::rgb;
constexpr int kNearBlack = 1;
constexpr int kViolet = rgb(247, 115, 255);
constexpr int kPink = rgb(255, 27, 125);
constexpr int kPurple = rgb(146, 2, 255);
constexpr int kBlue = rgb(51, 167, 247);
constexpr int kWhite = 0xFFFFFF;

double v(const enemy& e, int k) { return e.boss_skill_v.num(static_cast<std::size_t>(k)); }
void set_v(enemy& e, int k, double x) { e.boss_skill_v.set(static_cast<std::size_t>(k), x); }
double form(const enemy& e) { return v(e, 8); }
bool true_form(const enemy& e) { return form(e) == 2; }
// The level of an absorbed essence; 0 while it is not absorbed.
double level(const enemy& e, int slot) {
    const double a = e.anima.num(static_cast<std::size_t>(slot));
    return a < 0 ? -a : 0;
}

// ---- the essences -------------------------------------------------------------------------------

struct Essence {
    int picture;        // the treasure whose picture the token shows
    const char* name;   // the buff's name on the HUD line
    int colour;
};
constexpr Essence kEssences[17] = {
    {9, "闪避", rgb(204, 51, 153)},   {14, "保护", rgb(180, 86, 80)},  {20, "攻击", rgb(212, 15, 62)},
    {22, "子弹球", rgb(73, 78, 212)}, {30, "持久", rgb(255, 250, 77)}, {41, "力量", rgb(219, 69, 40)},
    {42, "生命", rgb(219, 96, 143)},  {43, "装弹", rgb(114, 219, 129)}, {44, "弹药", rgb(138, 216, 219)},
    {45, "感知", rgb(255, 216, 86)},  {46, "暴击", rgb(192, 192, 192)}, {47, "格挡", rgb(105, 105, 105)},
    {48, "星星", rgb(244, 240, 25)},  {49, "光", kWhite},                {50, "暗", rgb(70, 70, 70)},
    {51, "能力", rgb(219, 69, 40)},   {55, "灵沐", rgb(74, 229, 255)},
};
// The essences that only the hero's treasures offer, until the last bar offers them all.
constexpr int kTreasureSlots[] = {0, 1, 2, 3, 4, 13, 14, 15, 16};

std::vector<int> on_offer(const enemy& e) {
    std::vector<int> slots;
    for (int k = 0; k <= 16; ++k)
        if (e.anima.num(static_cast<std::size_t>(k)) > 0) slots.push_back(k);
    return slots;
}

int random_offer(const enemy& e) {
    const std::vector<int> slots = on_offer(e);
    if (slots.empty()) return -1;
    return slots[static_cast<std::size_t>(eng::irand(static_cast<double>(slots.size() - 1)))];
}

// A cooldown shortened by the light essence.
double lit(const enemy& e, double cooldown) { return cooldown * (1 - 0.1 * level(e, 13)); }

ef_circle* circle(double x, double y, double size, int colour) {
    return dynamic_cast<ef_circle*>(c_ef_circle(x, y, size, colour));
}

void guard_orbs(enemy& e, int n, double scale, double radius, double apart, double way, int colour) {
    for (int i = 0; i < n; ++i) {
        ef_circle* c = circle(e.x, e.y + e.digy, scale, colour);
        if (!c) continue;
        c->type = 30;
        c->myid = e.id();
        c->sp = i;
        c->sp_v.set(0, radius);
        c->sp_v.set(1, apart);
        c->sp_v.set(2, way);
    }
}

void shield_ring(enemy& e, double size) {
    ef_circle* c = circle(e.x, e.y + e.digy, size, kPink);
    if (!c) return;
    c->type = 29;
    c->myid = e.id();
    c->size = size;
    c->image_xscale = c->image_yscale = 0;
}

// What an essence does once, as it is absorbed; the others act where their rules live.
void absorb_once(enemy& e, int slot, double n) {
    system* s = eng::first<system>();
    switch (slot) {
        case 1: {
            const int orbs = static_cast<int>(n);
            if (orbs > 0) guard_orbs(e, orbs, 0.3, 180, 360.0 / orbs, 1, kViolet);
            break;
        }
        case 4:
            guard_orbs(e, static_cast<int>(std::ceil(n / 2)), 0.5, 280, 720.0 / n, -1, kViolet);
            shield_ring(e, 2);
            if (n > 2) shield_ring(e, 1.75);
            if (n > 4) shield_ring(e, 1.5);
            break;
        case 6:
            e.hpmax += e.hpmax * 0.25 * n;
            e.hp = e.hpmax;
            if (s) s->bosshpmax = e.hpmax;
            break;
        case 7: e.guntimesp *= 1 + 0.25 * n; break;
        case 8:
            e.gunnum_max *= std::floor(1 + 0.25 * n);
            e.gunnum = e.gunnum_max;
            if (s) s->gunnum_max = e.gunnum_max;
            break;
        case 12: ac_eneny(0, 79, 1, 1); break;
        case 16:
            if (player* p = eng::first<player>()) {
                p->p_jumpnum.set(3, p->p_jumpnum.num(3) - n);
                s_set_atr(*p, 1);
            }
            break;
        default: break;
    }
}

void absorb(enemy& e, int slot) {
    if (slot < 0 || slot > 16) return;
    const Essence& x = kEssences[slot];
    set_v(e, 0, slot);
    if (system* s = eng::first<system>()) s->bosstxt += std::string("|") + x.name;
    const double n = form(e) > 0 ? 6 : 1 + run_difficulty() - e.big_boss_life;
    e.anima.set(static_cast<std::size_t>(slot), -n);
    absorb_once(e, slot, n);
    boss_event(e.hp, x.colour);
}

// ---- the glide ----------------------------------------------------------------------------------

void new_glide(enemy& e) {
    e.safes.set(0, e.x);
    e.safes.set(1, e.y);
    e.k_draw_x2 = eng::irand2(150, 570);
    e.k_draw_y2 = true_form(e) ? eng::irand2(400, 700) : eng::irand2(500, 850);
    set_v(e, 5, 0);
}

void glide(enemy& e) {
    if (e.boss_pp >= 3) return;
    // A lord that has never glided starts its first glide from where it stands.
    if (v(e, 5) > 100 || e.k_draw_x2 <= -1000) new_glide(e);
    else set_v(e, 5, v(e, 5) + 0.5 * global.GAME_SPEED);
    const double k = std::min(v(e, 5), 100.0) / 100;
    e.x = ease_in_out_back(e.safes.num(0), e.k_draw_x2, k);
    e.y = ease_in_out_back(e.safes.num(1), e.k_draw_y2, k);
}

// ---- what the skills share ----------------------------------------------------------------------

void weak_point(enemy& e, double life) {
    const bool head = true_form(e);
    c_weak(e.x, e.y, e.depth - 1, 10, life, e.id(), std::floor(e.hpmax * (head ? 0.1 : 0.05)), 100, 0,
           head ? -50 : -300, 0.25);
}

void glow(const enemy& e, double size, int colour) { c_ef_glow(e.x, e.y + e.digy + 60, size, colour); }

// The wind-up while the clock is above -99: a rising hum and a glow under the lord.
void wind_up(enemy& e, double& t, double n, double size, int colour) {
    if (every_skipping(t, n)) {
        SC_Sound_n(176, 0.9 + e.crazy_time / 100);
        glow(e, size, colour);
    }
    e.crazy_time = -t;
}

bool opening(enemy& e, int slot) {
    if (!first_step(e, slot)) return false;
    set_v(e, 3, 0);
    return true;
}

ob_bu2* shoot(enemy& e, double pattern) {
    eng::Instance* made = fire_e(e, pattern);
    return made == &e ? nullptr : dynamic_cast<ob_bu2*>(made);
}

void turn(ob_bu2* b, double by) {
    if (!b) return;
    b->direction += by;
    b->image_angle = b->direction;
}

// ---- slot 1: demon rays -------------------------------------------------------------------------

void ray(enemy& e, double wait, double by) {
    ob_bu2* b = shoot(e, 121);
    if (!b) return;
    b->atime2 = wait;
    turn(b, by);
}

void demon_rays(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(1) - global.GAME_SPEED;
    if (opening(e, 1)) weak_point(e, 300);
    if (t > -99) {
        wind_up(e, t, 20, 0.8, kNearBlack);
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -300);
        // The bands are read on the whole clock, so slow motion fires no extra volley.
        if (std::floor(t) > -200 && every_latched(e, t, 30)) {
            if (ob_bu2* a = shoot(e, 121)) {
                a->atime2 = 10;
                a->rsp = 18;
            }
            ray(e, 2, -eng::irand2(10, 20));
            ray(e, 4, eng::irand2(20, 30));
            if (d > 3) {
                ray(e, 6, -eng::irand2(10, 30));
                ray(e, 8, eng::irand2(30, 50));
            }
        }
        if (true_form(e) && every_skipping(t, 10)) {
            if (ob_bu2* m = shoot(e, 124)) {
                m->atime2 = eng::irand2(-5, 5);
                m->atime = 90;
                m->rsp = 2;
                m->direction = m->image_angle = eng::irand(359);
            }
        }
    }
    if (t < -300) {
        finish(e, 1, 300);
        return;
    }
    e.boss_skill_time.set(1, t);
}

// ---- slot 2: boomerangs -------------------------------------------------------------------------

void boomerangs(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(2) - global.GAME_SPEED;
    if (opening(e, 2)) {
        weak_point(e, 300);
        s_qq_location_e(e);
        set_v(e, 4, e.angle);
    }
    if (t > -99) {
        wind_up(e, t, 20, 0.5, kNearBlack);
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -300);
        if (v(e, 1) == 1) {
            SC_Sound_n(28, 2);
            SC_Sound_n(28, 1.5);
            set_v(e, 1, 2);
        }
        if (std::floor(t) > -110 - 10 * d && every_latched(e, t, 5)) {
            ob_bu2* first = shoot(e, 122);
            const double aim = first ? first->direction : e.angle;
            turn(first, eng::irand2(-30, 30));
            if (true_form(e)) {
                for (int k = 0; k < d; ++k) {
                    set_v(e, 4, v(e, 4) + 360 / (6 + 6 * d) / d);
                    if (ob_bu2* b = shoot(e, 122)) b->direction = b->image_angle = aim + v(e, 4);
                }
            }
        }
    }
    if (t < -300) {
        finish(e, 2, 300);
        return;
    }
    e.boss_skill_time.set(2, t);
}

// ---- slot 3: pillars of black flame -------------------------------------------------------------

void pillar(enemy& e, double x, double y, double delay, int colour) {
    if (ef_circle* c = c_black_geyser(x, y, delay, colour)) c->myid = e.id();
}

void pillars(enemy& e) {
    const double d = run_difficulty();
    q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts()._p_bs_10_skill, 40);
    SC_Sound_n(175, 0.9);
    pillar(e, 75, 1000, 30 - 4 * d, kViolet);
    pillar(e, 645, 1000, 30 - 4 * d, kViolet);
    for (int i = 0; i < d; ++i) {
        const double spread = std::floor(120 / d);
        pillar(e, 100 + 520 * i / d + eng::irand2(-spread, spread), 1000, 40 + 10 * i - 4 * d, kViolet);
    }
    if (true_form(e))
        for (int i = 0; i < 5; ++i) pillar(e, 80 + 140 * i, 1030, 100 + 5 * i - 10 * d, kBlue);
}

void black_flame(enemy& e) {
    double t = e.boss_skill_time.num(3) - global.GAME_SPEED;
    if (opening(e, 3)) weak_point(e, 400);
    if (t > -99) {
        wind_up(e, t, 10, 2, eng::to_int(e.cc));
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -240);
        if (v(e, 1) == 1) {
            pillars(e);
            set_v(e, 1, 2);
        }
    }
    if (t < -240) {
        finish(e, 3, lit(e, 300));
        return;
    }
    e.boss_skill_time.set(3, t);
}

// ---- slot 4: the ability seal -------------------------------------------------------------------

void seal_ring(enemy& e) {
    const double d = run_difficulty();
    const int n = static_cast<int>(5 * d);
    for (int i = 0; i < n; ++i) {
        auto* b = eng::instance_create<ob_bu2>(e.x, e.y + e.digy);
        b->pp = 1;
        b->type = 62;
        b->sprite_index = s_qq_type(60);
        b->image_blend = eng::c_black;
        b->image_xscale = b->image_yscale = 0.3;
        b->rsp = 8;
        b->atk_add = 5;
        b->sp_cc_flag = 2;
        b->direction = b->image_angle = 360.0 * i / n;
    }
}

void seal_hero(enemy& e) {
    player* p = eng::first<player>();
    if (!p) return;
    if (p->limit_time <= 0) {
        o_text* t = ef_text(p->x, p->y + p->digy - 100, "能力封印");
        t->type = 20;
        t->image_xscale = t->image_yscale = 0.6;
    }
    if (player_debuff() == 1) {
        const double d = run_difficulty(), f = 1 + 0.2 * level(e, 15);
        const double add = (s_out_isex(32) == 1 ? 50 * d : 450 + 150 * d) * f;
        p->limit_time = std::min(p->limit_time + add, 1800.0);
    }
    if (ef_flash* fl = c_ef_flash(kNearBlack, 0.1)) fl->type = 0;
    q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts()._p_limit_t, 150);
    SC_Sound_n(19, 3);
}

void ability_seal(enemy& e) {
    double t = e.boss_skill_time.num(4) - global.GAME_SPEED;
    if (opening(e, 4)) weak_point(e, 300);
    if (t > -99) {
        wind_up(e, t, 20, 1, kNearBlack);
        e.boss_skill_time.set(4, t);
        return;
    }
    if (true_form(e)) seal_ring(e);
    q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts()._p_bs_10_skill, 40);
    SC_Sound_n(175, 0.9);
    glow(e, 2, eng::to_int(e.cc));
    seal_hero(e);
    finish(e, 4, lit(e, 350));
}

// ---- slot 5: the essence absorption -------------------------------------------------------------

void mask(enemy& e, bool open) { e.mask_index = sprite_of(open ? "spr_mask3" : "spr_mask"); }

void call_tokens(enemy& e) {
    mask(e, true);
    set_v(e, 1, 1);
    q_ppc(parts()._p_OBJ, 360, 640, parts()._p_bs_10_start, 50);
    if (e.big_boss_life <= 0 || form(e) == 1) {
        for (int k : kTreasureSlots)
            if (e.anima.num(static_cast<std::size_t>(k)) == 0)
                e.anima.set(static_cast<std::size_t>(k), kEssences[k].picture);
    }
    const std::vector<int> slots = on_offer(e);
    const double m = static_cast<double>(slots.size());
    for (std::size_t j = 0; j < slots.size(); ++j) {
        auto* o = eng::instance_create<o_anima>(e.x, e.y);
        o->index = slots[j];
        o->type = e.anima.num(static_cast<std::size_t>(slots[j]));
        o->image_index = o->type - 1;
        o->myid = e.id();
        o->a_def = 360 * static_cast<double>(j) / m;
    }
    set_v(e, 6, random_offer(e));
}

// The last bar of the event form: the body falls away and the head fights on.
void cast_off_body(enemy& e) {
    set_v(e, 8, 2);
    e.gunnum = e.gunnum_max * 2;
    e.gunnum_max = e.gunnum;
    if (system* s = eng::first<system>()) s->gunnum_max = e.gunnum_max;
    const int head = sprite_of("bbs_10_head");
    const double h = head >= 0 ? eng::sprite_get_height(head) : 200;
    e.mask_ys = 0.7 * h - 40;
    e.image_yscale = e.mask_ys / 10;
    e.heady = 0.7 * h - 100;
    e.body = 0.7 * h - 40;
    e.digy = -e.body / 2;
    e.y = 540;
    e.safes.set(1, 540);
    SC_Sound_n(135, 0.3);
    if (ef_blured* r = c_ef_blured(360, 640, 6, kPurple)) r->depth = e.depth - 1;
    if (ef_flash* f = c_ef_flash(kPurple, 0.1)) f->type = 0;
    q_ppc(parts()._p_OBJ, 360, 640, parts()._p_bs_10_start2, 80);
    q_ps(50);
}

void absorption(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(5) - global.GAME_SPEED;
    if (v(e, 1) == 0) call_tokens(e);
    e.boss_wudi = 5;
    e.x += (360 - e.x) * 0.2;
    e.y += (740 - e.y) * 0.2;
    e.crazy_time = boss_ctime_set(t, 0, -400 + 50 * d);
    if (!(t < -400 + 50 * d)) {
        e.boss_skill_time.set(5, t);
        return;
    }
    anima_time_out();
    e.safes.set(0, 360);
    e.safes.set(1, 740);
    set_v(e, 5, 0);
    SC_Sound_n(174, 1.5);
    SC_Sound_n(29, 0.3);
    const int takes = form(e) > 0 ? 2 : 1;
    int slot = static_cast<int>(v(e, 6));
    // A pick that is no longer on offer (a restored fight) falls back to the lord's own choice.
    if (slot < 0 || slot > 16 || e.anima.num(static_cast<std::size_t>(slot)) <= 0) slot = random_offer(e);
    for (int k = 0; k < takes && slot >= 0; ++k) {
        absorb(e, slot);
        if (k + 1 < takes) slot = random_offer(e);
    }
    const int last = static_cast<int>(v(e, 0));
    glow(e, 3, last >= 0 && last <= 16 ? kEssences[last].colour : kWhite);
    finish(e, 5, 900000);
    mask(e, false);
    if (form(e) == 1 && e.big_boss_life <= 0) {
        cast_off_body(e);
    } else if (form(e) != 1) {
        ac_eneny(0, 79, 3);
        ac_eneny(0, 79, 6);
    }
}

// ---- the machine's hooks ------------------------------------------------------------------------

void over(enemy& e) {
    lord_kit::skill_over(e);
    mask(e, false);
}

void every_step(enemy& e) {
    // The dark essence quickens the refill of an exhausted pool.
    if (e.boss_pp == 99 && v(e, 1) == 1 && eng::rlt(e.gunnum, e.gunnum_max)) {
        const double n = level(e, 14);
        if (n > 0)
            e.gunnum = std::min(e.gunnum_max, e.gunnum + global.GAME_SPEED * v(e, 3) * 0.25 * n);
    }
    glide(e);
}

void refilled(enemy& e) { c_ef_glow(e.x, e.y + e.digy, 2, kWhite); }

// ---- the essences in the shared rules -----------------------------------------------------------

// Block: a hero bullet that touches the lord is stopped, ten percent a level.
bool touched(enemy& e, o_bu& b) {
    const double n = level(e, 11);
    if (n <= 0 || !(eng::irand(99) < n * 10)) return false;
    snd_play(1, SndGroup::ui);
    if (b.alive()) b.user_event(0);
    c_ef_blured(b.x, b.y, 0.01, kWhite);
    return true;
}

// Dodge and bullet balls, on every landed hit.
void hit(enemy& e) {
    const double dodge = level(e, 0);
    if (dodge > 0 && boss_is_weak(e) == 0 && eng::irand(9) < 2) e.wudi = eng::irand(25 * dodge);
    // Too many hero bullets for the frame rate: the lord's essence clears them.
    if (dodge > 0 && boss_is_weak(e) == 0 && keep_fps_clear_bu() > 0) trait_clear_ring(e);
    const double balls = level(e, 3);
    if (balls > 0 && get_jj_num(1) < 40) {
        const int orbs = eng::to_int(eng::irand(balls));
        for (int k = 0; k < orbs; ++k)
            jj::c_jj_hostile(e.x, e.y + e.digy, eng::irand(360), eng::random_range(8, 13), 201);
    }
}

// Strength: every enemy bullet hits a quarter harder a level.
void bullet_made(const enemy& e, ob_bu2& b) {
    const double n = level(e, 5);
    if (n > 0) b.atk += eng::rfloor(b.atk * 0.25 * n);
}

// Crit: every enemy bullet grows a tenth a level as it is armed.
void bullet_armed(const enemy& e, ob_bu2& b) {
    const double n = level(e, 10);
    if (n <= 0) return;
    b.image_xscale += 0.1 * n;
    b.image_yscale += 0.1 * n;
}

// A final bomb empties the lord's ammunition rather than its life; the true form gains from it.
void bombed(enemy& e, double cri) {
    if (true_form(e)) e.gunnum += 10;
    else e.gunnum = std::max(0.0, e.gunnum - eng::irand(cri == 1 ? 100 : 50));
}

// Attack and stars, on every hit the hero takes.
void hurts_hero(enemy& e, player& p, ob_bu2& b) {
    double stars = 0;
    if (const double n = level(e, 2); n > 0) {
        e.atk_ob += eng::irand(n);
        c_ef_blured(p.x, p.tempy, 0.4, p.cc);
        snd_play(0, SndGroup::impact);
    }
    if (const double n = level(e, 12); n > 0) stars = eng::irand(n);
    // A star breeds no stars, nor does a bullet that lasts through its hits.
    if (stars <= 0 || b.type == 123 || b.undestroy != 0) return;
    // Star shrapnel flies off behind the bullet and comes back.
    for (int i = 0; i < stars; ++i) {
        const double back = b.direction - 180 + eng::irand2(-30, 30);
        ob_bu2* s = fire_bu_e(b.x - eng::dcos(b.direction) * 50, b.y + eng::dsin(b.direction) * 50, back);
        s->type = 123;
        s->rsp = 5;
        s->atime = 30;
        s->turn = -1;
        s->sp_cc_flag = 2;
        s->image_xscale = b.image_xscale / 2;
        s->image_yscale = b.image_yscale / 2;
        s->sprite_index = s_qq_type(4);
    }
}

// Perception: the hero's bullet time runs a fifth nearer full speed a level.
double bullet_time(const enemy& e, double speed) {
    const double n = level(e, 9);
    return n > 0 ? std::min(speed * (1 + 0.2 * n), 1.0) : speed;
}

// The demon stands in the middle of the screen. Its anima slots hold the treasures of the
// hero's it takes the essence of, and a fixed set in slots 5-12.
void placed(enemy& e) {
    e.y = 640;
    e.gunlen = 127;
    e.anima = eng::GArray{};
    for (int k = 0; k <= 16; ++k) e.anima.set(k, 0);
    struct Essence {
        int slot, treasure, alt;
    };
    static constexpr Essence essences[] = {{0, 9, 9},    {1, 14, 14},  {2, 20, 20},  {3, 22, 22}, {4, 30, 30},
                                           {13, 49, 65}, {14, 50, 66}, {15, 51, 51}, {16, 55, 55}};
    for (const Essence& x : essences)
        if (s_item_have(x.treasure) > 0 || s_item_have(x.alt) > 0) e.anima.set(x.slot, x.treasure);
    for (int k = 5; k <= 12; ++k) e.anima.set(k, 36 + k);
}

// A lost bar brings the absorption, unless it waits already.
void life_lost(enemy& e) { lord_kit::trigger(e, 5, 1, true); }

}  // namespace

// How it stands on its encyclopedia page.
void model_pose_71(enemy& e) {
    e.sprite_index = sprite_of_number(743);
}

constexpr LordRecord kRecord71{
    .stage = 500, .mp_base = 100, .mp_v = {0, 10, 10, 10, 10, 0}, .times = {0, 200, 300, 600, 1000, 1},
    .reload_per_d = 0.05, .head = 741, .body = 743, .goal_seconds = {110, 130, 150, 190, 240}, .hp_base = 60,
    .hp_step = 5, .hit_base = 70, .hit_step = 5, .map_digit = 10, .tier = 4, .shot_pattern = 120,
    .colour = eng::rgb(128, 128, 128), .size = 0.7, .fit = {30, 90, -170, FigureFit::Gun::set, 50},
    .patterns = {{120, 122}, {124, 124}}, .rid = 10, .primes_shot = false,
    .death = {{28, 29, 30}, 160, 250}, .last = true, .event_goal_seconds = {130, 150, 190, 240, 300},
    .event_title = "深渊恶魔",
    .tint_body = LordLook::kNone, .tint_head = LordLook::kNone,
    .info = "混沌空间的支配者,夺取他人力量的恶魔"
             "#[$=secret(没有人见过它真正的力量)]没有人见过它真正的力量[$=/]",
    .entry_line = "还想查看我的能力?", .parting_line = 21,
    .name = "混沌恶魔", .skill_names = "还想查看我的能力?想peach!",
    .facts = {.score = {.speed = 29675, .arcade = 60000, .arcade_final = 100000,
                         .base = 19350, .bonus = 20650, .limit = 500, .final_factor = 1.2},
              .badge = 79, .proof = 71},
    .map = 10, .model_y = 1000, .model_pose = &model_pose_71
};

const LordScript& lord_script_71() {
    static const LordScript s{
        .skills = {demon_rays, boomerangs, black_flame, ability_seal, absorption},
        .refilled = &refilled,
        .ring_offset = -180,
        .ring_growth = 0.4,
        .shield = 5,
        .refill_index = 3,
        .over = &over,
        .every_step = &every_step,
        .life_lost = &life_lost,
        .placed = &placed,
        .aim = &lord_kit::hand_aim,
        .touched = &touched,
        .hit = &hit,
        .bullet_made = &bullet_made,
        .bullet_armed = &bullet_armed,
        .bombed = &bombed,
        .hurts_hero = &hurts_hero,
        .bullet_time = &bullet_time,
        .scenes = &scenes::chaos,
        .figure = &figures::demon,
        .record = kRecord71,
    };
    return s;
}

// ---- the endurance bubbles (ring kind 29) ----------------------------------------------------
// A bubble sits round the demon until a shot bursts it; it fades out widening, stays down for
// 600 steps and grows back whole.

namespace skill {

bool demon_bubble_step(ef_circle& c) {
    if (c.type != 29) return false;
    const double g = global.GAME_SPEED;
    if (c.pp == 0) {
        if (eng::rlt(c.image_xscale, c.size)) c.image_xscale = std::min(c.size, c.image_xscale + g * c.size / 10);
        c.image_yscale = c.image_xscale;
        const enemy* lord = eng::find<enemy>(c.myid);
        if (!lord) return true;
        c.x = lord->x;
        c.y = lord->y + lord->digy + 30;
        if (lord->die > 0) {
            eng::instance_destroy(c);
            return true;
        }
        // The bubble is drawn far wider than its picture's own shape, and the lord's body
        // inside it would take a shot first: it takes what has crossed its rim.
        const double r = shield_radius(c);
        eng::with<o_bu>([&](o_bu& b) {
            if (c.pp == 0 && std::hypot(b.x - c.x, b.y - c.y) < r) c.touch_shot(b);
        });
    } else if (c.pp == 1) {
        c.image_alpha -= 0.1 * g;
        c.image_xscale += g * c.size / 10;
        c.image_yscale = c.image_xscale;
        if (eng::rle(c.image_alpha, 0)) {
            c.pp = 2;
            c.ptime = 600;
        }
    } else {
        c.ptime -= g;
        if (eng::rle(c.ptime, 0)) {
            c.pp = 0;
            c.image_xscale = c.image_yscale = 0;
            c.image_alpha = 1;
        }
    }
    return true;
}

bool demon_bubble_shot(ef_circle& c, o_bu&) {
    if (c.type != 29) return false;
    if (c.pp == 2) return true;   // down: the shot goes through
    c.pp = 1;
    snd_play(6, SndGroup::skill);
    c.user_event(0);
    return true;
}

}  // namespace skill

}  // namespace game
