/*
 * Runs the event wheel: a ring of buttons that pays income as it opens, rolls which events are
 * offered, and sends the chosen one to its handler. create fills the ring through offer_roll and
 * layout, step animates it and turns a press and release on one button into user_event, and
 * destroy settles what was only marked while the wheel was up. ev_type says which ring is showing,
 * so the pet menu and hero ring reuse the same instance by rewriting its button arrays. pp is the
 * open or closing state: user_event sets 9 before it calls a handler, and a handler that wants the
 * wheel to stay puts 0 back. alarms[2] delays both the camera's return and the wheel's removal.
 */
#include "equipment/sys_event.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "achievements/medal_run.h"
#include "achievements/ui_medal_view.h"
#include "art/art.h"
#include "bosses/scaling.h"
#include "companions/pet_run.h"
#include "companions/ui_elf.h"
#include "core/app_services.h"
#include "core/design_space.h"
#include "core/global.h"
#include "core/heroes.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/blessings.h"
#include "equipment/floor_shop.h"
#include "equipment/items.h"
#include "equipment/network_shop.h"
#include "growth/awakening.h"
#include "growth/sins.h"
#include "growth/ui_evo.h"
#include "guide/guide.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/hp.h"
#include "player/spbtn.h"
#include "core/run_log.h"
#include "core/seeds.h"
#include "skills/element_ball.h"

namespace game {

namespace {

// Button positions are kept in design space around this centre; DesignMap turns them into room
// coordinates for hit tests and effects.
constexpr double kCentreX = 360, kCentreY = 640;
const char* const kAutoSkipText = "自动跳过事件\n(设置里可以关闭)";

// Turns a double count or slot into an index: fractions are cut off and negatives become 0, so a
// loop bounded by a negative count does not run.
std::size_t at(double i) { return static_cast<std::size_t>(std::max(0.0, i)); }
// The compare is strict, so v = 0 fails even against a draw of 0.
bool chance(double v) { return v > eng::irand(99); }


void float_above_hero(const std::string& text, double dy, double scale, double alpha) {
    player* p = eng::first<player>();
    if (!p) return;
    if (ef_num* t = c_ef_num(p->x, p->y - dy, eng::Value(text), num_line)) {
        t->size = scale;
        t->image_alpha = alpha;
    }
}

// create calls this with 1 and destroy with 0; both calls are needed, or the hero and the o_jj
// instances keep their bars hidden after the wheel has gone.
void bars_hidden(double v) {
    if (player* p = eng::first<player>()) p->no_draw_bar = v;
    eng::with<o_jj>([&](o_jj& j) { j.nodraw_bar = v; });
}

void set_camera(double kind) {
    if (player* p = eng::first<player>()) p->camara_type = kind;
}

// The screens that hold the wheel's input while they are up.
constexpr std::string_view kInputHolds[] = {"ui_elf", "par_info", "ui_bag", "ui_info", "ui_medal_view"};
bool input_held() { return exists_named(kInputHolds); }

// The screen's depth is taken from the wheel's, so with the wheel at -1000 it gets -1010.
void open_elf(sys_event& w, double type, double mtype) {
    ui_elf* e = eng::instance_create<ui_elf>(0, 0);
    e->type = type;
    e->mtype = mtype;
    e->depth = w.depth - 10;
}

// ---- the offer roll ---------------------------------------------------------------------------

void add_kind(sys_event& w, double kind) {
    // btn_num is both the count and the next empty slot, so the write must come before the
    // increment. create starts it at 1 because slot 0 already holds kind 0.
    ev_set(w, w.btn_num, kind);
    w.btn_num += 1;
}

// Appends kinds in call order, which is also their order round the ring. The order of the random
// draws is part of the result: moving an offer shifts the draws of those after it.
void offer_roll(sys_event& w, system& s, player* p) {
    // Luck L scales the chances below, and D counts floors from s.level_gn rather than from zero.
    const double L = event_luck(get_sp_ability(3) - s.curse_event_down);
    const double F = get_v2s(v2s_floor), D = F - s.level_gn, r = get_v2s(v2s_rblv), mode = global.g_mode;
    const bool all = w.all_events == 1, t = w.test_flag == 1;
    const double orbs = get_element_num();
    const bool blessings = s.BCok == 1 && orbs >= 3;
    const bool network = orbs > 3;
    bool layer = false;
    if (blessings) {
        // In mode 0 the chance climbs slowly, then restarts steeper: D = 30 compares 3 with the
        // draw, D = 50 compares 5, and D = 120 compares 70.
        if (mode == 0) layer = D > 50 ? D - 50 > eng::irand(100) : D / 10 > eng::irand(100);
        else if (mode == 3) layer = eng::irand(F) / 50 > eng::irand(100);
        else if (mode == 2) layer = eng::irand(F) + 10 > v_random();
    }
    auto offer = [&](double kind, bool allowed, double c, bool forced) {
        if (!allowed) return;
        // The roll is made before forced is looked at, so a forced offer still uses up its draw. A
        // kind that isn't allowed returns earlier and draws nothing.
        const bool rolled = chance(c);
        if (rolled || forced) add_kind(w, kind);
    };
    offer(1, true, 16 * L, all || t);
    offer(12, global.g_hero == 10, 50 * L, all || t);
    offer(13, s_item_have(61) > 0, 20 * L, all || t);
    offer(2, true, 6 * L, all || t);
    // Finer than the percent rolls: at L = 1 only a draw of 0 out of irand(399) passes.
    if (mode != 1 && (eng::irand(399) < L || t)) add_kind(w, 3);
    offer(6, mode != 1, 5 * L, all || t);
    offer(5, mode != 1 && blessings, 4 * L, layer || t);
    offer(7, mode != 1 && blessings, 2 * L, layer || t);
    offer(4, true, 19 * L, all || t);
    // Forces kind 9 on floors divisible by 20 while r is above 0; floor 40 qualifies, floor 50
    // does not.
    const bool fmod = [&](double k) { return std::fmod(F, k) == 0 && r > 0; }(20);
    offer(9, network, 5 * L, fmod || all || t);

    // The lord offer depends on mode and floor, not on luck. Mode 2 gives it on even floors from
    // 16, mode 3 from floor 250 at multiples of ten, and the modes without a branch of their own
    // once D reaches 49.
    bool lord = false;
    if (mode == 1) lord = false;
    else if (mode == 2) lord = F > 15 && std::fmod(F, 2) == 0;
    else if (mode == 3) lord = F >= 250 && (std::fmod(F, 10) == 0 || t);
    else if (mode == 9) lord = true;
    else lord = D >= 49 || t;
    if (lord) add_kind(w, 8);

    w.out_get_flag = 0;
    w.out_text = "当前未复制套装";
    if (p && p->item_sp.num(24) > 0) w.out_text = "已复制:[" + s_get_str(9, p->item_sp.num(24)) + "]";
    // Copying needs a matching, non-zero head and body. out_get_flag keeps what get_2blessing says
    // before the copy, because copy_set tests it for 0 before paying hero 9 and only then calls
    // set_2blessing.
    if (p && s_item_have(60) > 0 && p->body_id > 0 && p->body_id == p->head_id) {
        w.out_get_flag = get_2blessing(p->body_id);
        add_kind(w, 11);
    }
    offer(14, s_item_have(62) > 0, 25 * L, (std::fmod(F, 30) == 0 && r > 0) || all || t);
    offer(15, mode != 3, 10 * L, (std::fmod(F, 60) == 0 && r > 0) || all || t);

    // The devil pact, decided in the same pass.
    if (s.sin_index < 7) {
        // Only a non-zero sin_flag makes the centre of the wheel clickable. The entry comes from
        // sin_list at sin_index, and that index moves on in destroy when the pact is left untaken.
        bool devil = false;
        if (mode == 2) devil = s.sin_num >= 7 && F > 50 && eng::irand(50) + eng::irand(30) * L > eng::irand(99);
        else if (mode != 1 && mode != 3 && mode != 9)
            devil = s.sin_num >= 25 && r > 0 && s.sin_num * L > eng::irand(99);
        if (devil) w.sin_flag = s.sin_list.num(at(s.sin_index));
    }
}

// ---- the income paid as a wheel opens -----------------------------------------------------------

void pay_income(player& p, system* s) {
    const double B = s_item_do(p, 77, 0);
    double G = global.g_hero == 2 ? eng::irand(p.p_getgold) : p.p_getgold;
    // B is a fraction added on top and rounded down: G = 25 with B = 0.5 gives 25 + 12 = 37. The
    // same B raises the cab 52 and 53 gains below, but not cab 70.
    G += std::floor(G * B);
    set_v2s(v2s_coins, get_v2s(v2s_coins) + G);
    SEF_gold(&p, G);
    pet_skill(2);
    pet_skill(3);
    spelf_do(85);
    if (const double c = get_cab(52); c > 0) q_pcure(&p, c + std::floor(c * B));
    if (const double c = get_cab(53); c > 0) add_ef_atk(p, c + std::floor(c * B));
    if (const double c = get_cab(70); c > 0) p.chest_lucky += eng::irand(c);
    // Runs after the payout, so the coins just added count towards the 23333.
    if (global.g_hero == 5 && s && s->system_hard > 1 && get_v2s(v2s_coins) >= 23333) ac_player(p, 0, 142, 8);
}

// ---- the rings opened inside the wheel ------------------------------------------------------------

void new_ring(sys_event& w, double ev_type, double count, double radius, double hit, double angle_fix) {
    w.ev_type = ev_type;
    w.pp = 0;
    w.image_alpha = 0;
    w.anit = 0;
    w.btn_num = count;
    w.btn_size = 1;
    w.blen = radius;
    w.angle_fix = angle_fix;
    for (std::size_t k = 0; k < at(count); ++k) {
        // Buttons are spaced evenly and anticlockwise, with y subtracted because it grows
        // downwards. Three buttons with angle_fix 90 sit at 90, 210 and 330 degrees, so at radius
        // 250 the first is at (360, 390).
        const double a = (static_cast<double>(k) / count * 360 + angle_fix) * std::numbers::pi / 180;
        s_ui_btn_set(w, static_cast<double>(k), kCentreX + radius * std::cos(a), kCentreY - radius * std::sin(a), hit);
        w.btn_s.set(k, 0);
    }
}

void pet_menu(sys_event& w) {
    new_ring(w, 5, 3, 250, 97, 90);
    static const char* caption[3] = {"附魔/强化", "随机召唤精灵", "指定召唤精灵"};
    const double tint[3] = {static_cast<double>(eng::make_colour_rgb(232, 200, 104)),
                            static_cast<double>(eng::make_colour_rgb(21, 205, 81)),
                            static_cast<double>(eng::make_colour_rgb(235, 235, 2))};
    for (std::size_t k = 0; k < 3; ++k) {
        w.type.set(k, static_cast<double>(k));
        w.sp.set(k, static_cast<double>(k));
        w.text.set(k, eng::Value(caption[k]));
        w.cc.set(k, tint[k]);
    }
}

// type holds the hero index itself, which user_event passes straight to open_elf when this ring is
// clicked.
void hero_ring(sys_event& w) {
    const double heroes = 13;
    new_ring(w, 6, heroes, 280, 65, 90);
    for (std::size_t h = 0; h < at(heroes); ++h) {
        w.type.set(h, static_cast<double>(h));
        w.sp.set(h, static_cast<double>(h));
        w.text.set(h, eng::Value(get_hero_name(static_cast<double>(h))));
        w.cc.set(h, get_hero_color(static_cast<double>(h)));
    }
}

// Plays the cancel effect at the button, then reopens the wheel by undoing the pp = 9 from
// user_event.
void refuse_at_button(sys_event& w, int i) {
    const DesignMap m = DesignMap::now();
    ef_cancel(m.room_x(w.btn_x.num(at(i))), m.room_y(w.btn_y.num(at(i))));
    w.pp = 0;
}

// Lord challenge: armed at once in the tutorial, otherwise a toggle settled by Destroy.
void lord_challenge(sys_event& w) {
    guide_pass(16);
    // Here pp stays 9, so the wheel goes on closing, and to_boss stays 0, so destroy grants none
    // of the challenge rewards.
    if (global.g_guide > -1) {
        if (player* p = eng::first<player>(); p && p->gun_no == 0) changeqq(*p);
        global.GAME_PP = 1;
        return;
    }
    // Only a mark is flipped here. The wheel stays open, so the player can change their mind or
    // pick another event, and destroy reads the final value.
    if (w.to_boss == 0) {
        w.to_boss = 1;
        SC_Sound_n(kSndClick, 1.5);
        SC_Sound_n(kSndClick, 2);
    } else {
        w.to_boss = 0;
        SC_Sound_n(kSndClick, 0.7);
    }
    w.pp = 0;
}

// Refuses when head and body don't match or when this set is already the copied one. Otherwise it
// records the set, pays hero 9's bonus and recomputes attributes.
void copy_set(sys_event& w, int i) {
    player* p = eng::first<player>();
    system* s = eng::first<system>();
    if (!p || !(p->body_id > 0 && p->body_id == p->head_id && p->item_sp.num(24) != p->body_id)) {
        refuse_at_button(w, i);
        return;
    }
    const double outfit = p->body_id;
    p->item_sp.set(24, outfit);
    // Must come before set_2blessing below. Each gain makes its own draw up to N, and ammo is
    // raised only when there is some already.
    if (global.g_hero == 9 && w.out_get_flag == 0) {
        const double N = get_ab(6);
        q_pcure(p, eng::irand(N));
        add_ef_atk(*p, eng::irand(N));
        if (get_v2s(v2s_ammo) > 0) {
            const double a = eng::irand(N);
            set_v2s(v2s_ammo, get_v2s(v2s_ammo) + a);
            SEF_gnum(p, a);
        }
        const double g = eng::irand(N);
        set_v2s(v2s_coins, get_v2s(v2s_coins) + g);
        SEF_gold(p, g);
        if (s) {
            s->ac_flag_count.set(8, s->ac_flag_count.num(8) + 1);
            // Tests for equality, so the award is called on the 20th payout and not on those after
            // it; the count of 5 below works the same way.
            if (s->ac_flag_count.num(8) == 20) ac_player(w, 0, 146, 8);
        }
    }
    set_2blessing(1, outfit);
    SC_Sound_n(kSndClick, 1.2);
    if (s) {
        s->sp_item.set(0, outfit);
        s->ac_flag_count.set(1, s->ac_flag_count.num(1) + 1);
        if (s->ac_flag_count.num(1) == 5) ac_player(w, 0, 146, 2, -99);
    }
    for (int k = 0; k < 3; ++k) q_ppc(parts()._p_OBJ, p->x, p->y + p->digy, parts()._p_wstar_t, 10);
    // Attributes are recomputed last, once item_sp 24 and the blessing hold the new set.
    s_set_atr(*p, 1);
    // step keeps a closing wheel alive until this alarm has run out, which leaves time for the
    // effect before the camera returns.
    w.alarms[2] = 100;
}

// Kinds and shop numbers are different scales: kind 6 opens shop 5 and kind 12 opens shop 6.
void first_ring(sys_event& w, int i) {
    const double kind = w.type.num(at(i));
    system* s = eng::first<system>();
    // Set before the dispatch, so a refused copy or a lord toggle counts as well.
    if (kind != 6 && s) s->ac_only_treasure = 1;
    switch (static_cast<int>(kind)) {
        case 0: open_floor_shop(0, w.offgun); break;
        case 1: open_floor_shop(1); break;
        case 2: open_floor_shop(2); break;
        case 3:
            open_floor_shop(3);
            ac_aac(w, 182);
            break;
        case 4: open_floor_shop(4); break;
        case 6: open_floor_shop(5); break;
        case 12: open_floor_shop(6); break;
        case 9: eng::instance_create<ui_cc>(0, 0); break;
        case 14: eng::instance_create<ui_evo>(0, 0); break;
        case 15: eng::instance_create<ui_medal_view>(0, 0); break;
        case 5:
        case 7: bc_event_open(w, kind); break;
        case 8: lord_challenge(w); break;
        case 11: copy_set(w, i); break;
        case 13: pet_menu(w); break;
        default: break;
    }
}

// Works on the ring built by pet_menu, where the slot number alone decides the action. Slot 0
// costs nothing, slot 1 costs 2 stars and slot 2 costs 5.
void pet_button(sys_event& w, int i) {
    system* s = eng::first<system>();
    const double stars = get_v2s(v2s_empty_star);
    switch (i) {
        case 0:
            open_elf(w, s ? s->spelf_type : 0, 2);
            w.super_elf = 0;
            w.pp = 0;
            break;
        case 1:
            if (stars < 2) {
                refuse_at_button(w, i);
                return;
            }
            // spelf_num is the wheel's own copy of the star count and has to be refreshed after
            // each spend.
            set_v2s(v2s_empty_star, stars - 2);
            w.spelf_num = get_v2s(v2s_empty_star);
            // super_elf is read for this summon, then cleared and rolled afresh for the next, so
            // one lucky roll serves one summon.
            open_elf(w, w.super_elf > 0 ? -9 : 0, 4);
            w.super_elf = 0;
            if (s && s->super_elf == 1 && eng::irand(4) == 1) w.super_elf = 1;
            w.pp = 0;
            break;
        case 2:
            if (stars < 5) {
                refuse_at_button(w, i);
                return;
            }
            set_v2s(v2s_empty_star, stars - 5);
            w.spelf_num = get_v2s(v2s_empty_star);
            w.super_elf = 0;
            // The stars are already paid by this point. hero_ring resets pp through new_ring, so
            // this case needs no pp = 0 of its own.
            hero_ring(w);
            break;
        default: break;
    }
}

void final_choice(sys_event& w, int i) {
    // Slot 0 declines: nothing is marked and the wheel simply closes.
    if (i != 1) return;
    if (system* s = eng::first<system>()) s->event_status = 1;
    // Set before the hero check, so the wheel holds for the same time even when there is no hero
    // to show the effect on.
    w.alarms[2] = 120;
    player* p = eng::first<player>();
    if (!p) return;
    SC_Sound_n(kSndClick, 0.6);
    const double cy = p->y + p->digy;
    c_ef_circle(p->x, cy, 2, eng::c_white);
    const int colours[4] = {eng::make_colour_rgb(21, 205, 81), eng::make_colour_rgb(235, 235, 2),
                            eng::make_colour_rgb(51, 167, 247), eng::make_colour_rgb(255, 95, 90)};
    const double dx[4] = {-100, -50, 100, 50}, dy[4] = {20, 50, 20, 50};
    for (int k = 0; k < 4; ++k) {
        c_ef_blured(p->x, cy, 1, colours[k]);
        c_element_ball(p->x, cy, k, p->x + dx[k], cy + dy[k]);
    }
}

}  // namespace

// Turns a luck value into a multiplier with diminishing returns, and bad luck gives the reciprocal
// of the same good luck: 100 gives 1 + 400 / 200 = 3, -100 gives 1/3, and 0 gives 1. The result
// stays between 1/5 and 5.
double event_luck(double p) {
    if (p > 0) return 1 + 4 * p / (100 + p);
    const double q = std::fabs(p);
    return 1 / (1 + 4 * q / (100 + q));
}

sys_event* open_sys_event(double offgun) {
    sys_event* w = eng::instance_create<sys_event>(kCentreX, kCentreY);
    // Assigned after the instance is made, so create must not rely on offgun; it is read later by
    // alarm 1 and first_ring.
    w->offgun = offgun;
    return w;
}

// Needs the final btn_num. Above seven, each button shrinks the size by 0.05 while the ring
// widens: ten buttons give size 0.85 and radius 400 - 127.5 = 272.5. Odd counts start at the top,
// even ones at the right.
void sys_event::layout(double hit) {
    angle_fix = std::fmod(btn_num, 2) == 1 ? 90 : 0;
    btn_size = btn_num > 7 ? 1 - (btn_num - 7) * 0.05 : 1;
    blen = 250 + 150 - 150 * btn_size;
    for (std::size_t k = 0; k < at(btn_num); ++k) {
        const double a = (static_cast<double>(k) / btn_num * 360 + angle_fix) * std::numbers::pi / 180;
        s_ui_btn_set(*this, static_cast<double>(k), kCentreX + blen * std::cos(a), kCentreY - blen * std::sin(a),
                     hit * btn_size);
        btn_s.set(k, 0);
    }
}

// Order matters: income is paid first, then the floor rules set all_events, which offer_roll
// reads, and layout comes after the roll because it depends on the button count. The final choice
// then overwrites whatever was rolled.
void sys_event::create() {
    global.G_UI_ISOPEN = 1;
    view_v_set(*this);
    image_alpha = 0;
    depth = -1000;
    spelf_reset();
    system* s = eng::first<system>();
    player* p = eng::first<player>();
    btn_num = 1;
    ev_type = 0;
    ev_lv = 0;
    sin_flag = 0;
    spelf_num = get_v2s(v2s_empty_star);
    super_elf = 0;
    cmode_sp_do = 0;
    to_boss = 0;
    BCMAX = s ? s->BCMAX : 0;
    BCLV = s ? s->BCLV : 0;
    if (s && s->super_elf == 1 && eng::irand(4) == 1) super_elf = 1;
    delay_type = delay_time = 0;
    // Slot 0 is filled before any roll, so a wheel on which nothing else comes up still offers
    // kind 0.
    ev_set(*this, 0, 0);

    if (p) pay_income(*p, s);
    bars_hidden(1);

    test_flag = platform() == Platform::windows && app_setting(&sys_ALL::LIVEING, 0) == 0 ? 1 : 0;
    btnid = -1;

    const double F = get_v2s(v2s_floor), mode = global.g_mode;
    // Full-offer floors are multiples of 10 in mode 2, each floor in mode 9 and multiples of 50
    // elsewhere. cmode_sp_do is only a mark: destroy raises the difficulty, unless the lord
    // challenge was armed.
    all_events = 0;
    if (mode == 2 && std::fmod(F, 10) == 0) {
        all_events = 1;
        if (F <= 50) get_sstik(2);
        if (F == 10 || F == 20 || F == 30 || F == 40) cmode_sp_do = 1;
    } else if (mode == 9) {
        all_events = 1;
    } else if (mode != 2 && std::fmod(F, 50) == 0) {
        all_events = 1;
    }

    // Guide steps 1 to 16 skip the random roll. Step 16 shows two buttons, and user_event accepts
    // only the one of kind 8.
    if (global.g_guide >= 1 && global.g_guide <= 16) {
        if (global.g_guide == 16) {
            ev_set(*this, 1, 8);
            btn_num = 2;
            guide_show(16);
        }
    } else if (s) {
        offer_roll(*this, *s, p);
    }
    layout();

    // Replaces the rolled ring with a yes or no choice. Moving final_boss on to 2 stops the next
    // wheel from asking again.
    if (s && s->final_boss == 1) {
        ev_type = 4;
        btn_num = 2;
        for (std::size_t k = 0; k < 2; ++k) {
            type.set(k, static_cast<double>(k));
            sp.set(k, static_cast<double>(k));
        }
        text.set(0, eng::Value("不使用"));
        cc.set(0, -1);
        text.set(1, eng::Value("使用"));
        cc.set(1, eng::make_colour_rgb(255, 95, 90));
        angle_fix = 0;
        btn_size = 1;
        blen = 250;
        for (std::size_t k = 0; k < 2; ++k) {
            s_ui_btn_set(*this, static_cast<double>(k), kCentreX + (k == 0 ? 250 : -250), kCentreY, 97);
            btn_s.set(k, 0);
        }
        // Set after the roll, so it adds no offers; its effect here is the longer auto-skip wait
        // below.
        all_events = 1;
        s->final_boss = 2;
    }

    cancel_v = pressed = auto_skip = sin_ok = 0;
    sin_str = "[" + get_sin_data(1, sin_flag).text() + "]";
    sin_cc = get_sin_data(0, sin_flag).num();

    if (app_setting(&sys_ALL::skip_e, 0) == 1) {
        // A pending pact waits 120 steps less skip_time. Each automatic skip adds 20, so untouched
        // wheels wait 120, then 100, then 80; a press sets it back to 0. Full-offer wheels wait
        // 180 whatever skip_time is.
        auto_skip = sin_flag > 0 ? std::max(0.0, 120 - (s ? s->skip_time : 0)) : 0;
        if (all_events == 1) auto_skip = 180;
        // With nothing to wait for, the wheel goes straight to closing. image_alpha is still 0, so
        // it is removed without having faded in.
        if (auto_skip == 0) {
            pp = 9;
            alarms[2] = 1;
            float_above_hero(kAutoSkipText, 180, 0.7, 2.5);
        }
    } else if (btn_num == 1) {
        // With kind 0 as the only button there is nothing to choose, so alarm 1 opens that shop
        // directly.
        alarms[1] = 1;
    }
    if (mode != 2 && btn_num >= 12) ac_aac(*this, 161);

    // Looks only: the animation clock draws from the cosmetic stream.
    atime = eng::cosmetic_rng().random(3);
    atimesp = eng::cosmetic_rng().random_range(0.1, 0.2);
}

// Handles one state per call: closing returns early, then comes the opening animation, and input
// and the auto-skip countdown run only once the fade is full and no other screen holds the input.
void sys_event::step() {
    atime += atimesp;
    angle += std::fabs(std::sin(atime / 3)) / 2;
    player* p = eng::first<player>();
    // A dead hero closes the wheel from whatever ring is showing.
    if (p && p->die > 0) pp = 9;
    if (global.g_guide < 0 && pointer_pressed()) {
        const DesignMap m = DesignMap::now();
        check_spbtn_press(pointer_room_x(m), pointer_room_y(m), 0);
        check_spbtn_press(pointer_room_x(m), pointer_room_y(m), 1);
    }

    if (pp == 9) {
        // Both alarms must have run out before the wheel may go. Destroying it sooner would lose
        // the camera's return in alarm 2 or the bc_alarm call in alarm 4.
        const bool idle = alarms[2] < 0 && alarms[4] < 0;
        if (image_alpha > 0) {
            image_alpha = std::max(0.0, image_alpha - 0.06);
            for (std::size_t k = 0; k < at(btn_num); ++k) btn_s.set(k, std::max(0.0, btn_s.num(k) - 0.1));
            // The camera is left alone while a sys_choose screen is up.
            if (idle && !eng::exists<sys_choose>()) set_camera(3);
        }
        if (image_alpha <= 0 && idle) eng::instance_destroy(*this);
        return;
    }

    if (image_alpha == 0) set_camera(2);
    // Buttons start to grow six steps apart: button 0 at anit 1, button 1 at 7, button 2 at 13.
    // The cap is where the last one has started.
    anit = std::min(anit + 1, btn_num * 6);
    for (std::size_t k = 0; k < at(btn_num); ++k) {
        if (!(static_cast<double>(k) < anit / 6)) continue;
        const double before = btn_s.num(k);
        const double now = std::min(btn_size, before + 0.1 * btn_size);
        btn_s.set(k, now);
        // Sounds on the one step that crosses 70% of full size, with a higher value for each later
        // button.
        if (before < 0.7 * btn_size && now >= 0.7 * btn_size) SC_Sound_n(kSndClick, 1.4 + static_cast<double>(k) / 10);
    }
    image_alpha = std::min(1.0, image_alpha + 0.1);

    if (input_held() || image_alpha < 1) return;

    const DesignMap m = DesignMap::now();
    const double mx = pointer_room_x(m), my = pointer_room_y(m);
    auto inside = [&](int k) {
        return std::hypot(mx - m.room_x(btn_x.num(at(k))), my - m.room_y(btn_y.num(at(k)))) <
               btn_area.num(at(k)) * m.sxs;
    };
    auto in_centre = [&] { return std::hypot(mx - m.room_x(kCentreX), my - m.room_y(kCentreY)) < 80 * m.sxs; };

    if (pointer_pressed()) {
        cancel_v = 0;
        pressed = 1;
        btnid = -1;
        // Maps the press from room back to design coordinates; the checks avoid dividing by a zero
        // scale.
        touch_x = m.sxs > 0 ? (mx - m.vx) / m.sxs : mx;
        touch_y = m.sys > 0 ? (my - m.vy - m.fix_y) / m.sys : my;
        for (int k = 0; k < static_cast<int>(btn_num); ++k) {
            // A button that is still growing can't be pressed.
            if (inside(k) && btn_s.num(at(k)) >= btn_size) {
                btnid = k;
                btn_s.set(at(k), 1.1 * btn_size);
                break;
            }
        }
        // -3 stands for the centre, keeping it apart from -1, which means empty space. It counts
        // only on the first ring and with a pact on offer.
        if (btnid == -1 && sin_flag > 0 && ev_type == 0 && in_centre()) btnid = -3;
        if (auto_skip > 0) {
            auto_skip = 0;
            if (system* s = eng::first<system>()) s->skip_time = 0;
        }
    }
    if (pointer_released()) {
        cancel_v = 0;
        pressed = 0;
        // The pressed button is saved before btnid is cleared. The release must land on the same
        // button, so sliding off it cancels the click.
        const int b = static_cast<int>(btnid);
        for (std::size_t k = 0; k < at(btn_num); ++k) btn_s.set(k, btn_size);
        btnid = -1;
        if (b >= 0 && b < static_cast<int>(btn_num) && inside(b)) {
            i = b;
            user_event(1);
        } else if (b == -3 && in_centre()) {
            // The pact is a toggle as well: a second click withdraws it, and destroy reads the
            // final state.
            sin_ok = sin_ok == 1 ? 0 : 1;
            SC_Sound_n(kSndClick, 1.5);
        }
    }
    // Holding on empty space dismisses the wheel: ticks begin after 10 steps and it closes on the
    // 41st. Letting go earlier resets the count.
    if (pressed == 1 && btnid == -1) {
        cancel_v += 1;
        if (cancel_v > 10) {
            // The tick follows itself: a new one starts as soon as the last has played out.
            const int tick = sound_of_number(kSndClick);
            if (!(tick >= 0 && eng::audio_is_playing(tick))) SC_Sound_n(kSndClick, 1.5 + cancel_v / 20);
        }
        if (cancel_v > 40) {
            SC_Sound_n(kSndClick, 0.8);
            ako_to_suc(35, 1, 1);
            q_ppc(parts()._p_ui, mx, my, parts()._p_wstar_t, 10);
            alarms[2] = 10;
            pp = 9;
            return;
        }
    }
    if (auto_skip > 0) {
        auto_skip -= 1;
        // Ends like the held cancel, but also lengthens skip_time so that the next pact wait is
        // shorter.
        if (auto_skip <= 1) {
            if (system* s = eng::first<system>()) s->skip_time += 20;
            auto_skip = 0;
            alarms[2] = 1;
            pp = 9;
            ako_to_suc(35, 1, 1);
            float_above_hero(kAutoSkipText, 180, 0.7, 2.5);
        }
    }
}

void sys_event::step_end() { view_v_set(*this); }

void sys_event::alarm(int n) {
    if (n == 1) {
        open_floor_shop(0, offgun);
        eng::instance_destroy(*this);
    } else if (n == 2) {
        set_camera(3);
    } else if (n == 4) {
        bc_alarm(*this);
    }
}

void sys_event::user_event(int n) {
    if (n != 1) return;
    const int k = static_cast<int>(i);
    // The check comes before pp = 9, so a wrong button during this guide step leaves the wheel
    // open.
    if (global.g_guide == 16 && type.num(at(k)) != 8) return;
    // Closing is the default for a click. It must be set before the dispatch, or it would
    // overwrite the pp = 0 of handlers that keep the wheel up.
    pp = 9;
    SC_Sound_n(kSndClick, 1.1);
    switch (static_cast<int>(ev_type)) {
        case 0: first_ring(*this, k); break;
        case 1:
        case 2:
        case 3: bc_choose(*this, k); break;
        case 4: final_choice(*this, k); break;
        case 5: pet_button(*this, k); break;
        case 6:
            open_elf(*this, type.num(at(k)), 3);
            pp = 0;
            break;
        default: break;
    }
}

// Settles the pact, the difficulty rise and the lord challenge here, so they take effect however
// the wheel was closed.
void sys_event::destroy() {
    bars_hidden(0);
    system* s = eng::first<system>();
    if (s && sin_flag > 0) {
        if (sin_ok == 1) {
            s->sin_flag = sin_flag;
        } else {
            // A pact left untaken is passed over: the index moves on, so a later wheel offers the
            // next entry of the list.
            s->sin_index += 1;
            sin_reset(*this);
        }
    }
    ui_isopen_off(*this);
    add_glog_sum(0);
    player* p = eng::first<player>();
    if (p && p->run_time > 0) add_glog(-1, "速通双刃剑剩余时间:" + eng::num_to_text(p->run_time) + "秒");

    if (cmode_sp_do == 1 && to_boss == 0) {
        const double d = get_v2s(v2s_difficulty) + 1;
        set_v2s(v2s_difficulty, d);
        set_v2s(v2s_tail_revive, get_v2s(v2s_tail_revive) + 1);
        const DesignMap m = DesignMap::now();
        if (ef_num* t = c_ef_num(m.room_x(360), m.room_y(610), eng::Value("难度提升至：" + get_hard_str(d)), num_line)) {
            t->size = 1.5;
            t->image_alpha = 2.5;
        }
        global.g_delay = 1;
    }

    if (to_boss == 1 && s) {
        const double F = get_v2s(v2s_floor);
        // Falls by one per floor past level_gn: 60 floors past gives 40, and from 100 on it is
        // zero or negative. It is both the percent chance of each reward and the scale of hero
        // 12's gains.
        const double R = 100 - F + s->level_gn;
        double granted = 0;
        for (double k = get_cab(69); k > 0; --k) {
            if (!chance(R)) continue;
            // Climbs one rank per successful draw and stops at the first failure or at 4; on floor
            // 250 each draw is 25 against irand(99).
            double rank = 0;
            while (rank < 4 && F / 10 > eng::irand(99)) rank += 1;
            s_choose_outre(s_choose_item(rank));
            granted += 1;
        }
        if (granted > 0) add_glog(-1, "快速通关奖励:奖励了[" + eng::num_to_text(granted) + "]个宝物");
        pet_skill(12);
        if (p && global.g_hero == 12) {
            const double N = get_ab(7) * R;
            // R can be zero or negative on late floors, and irand2(1, N) needs a positive upper
            // bound.
            if (N > 0) {
                q_pcure(p, eng::irand2(1, N));
                add_ef_atk(*p, eng::irand2(1, N));
                if (get_v2s(v2s_ammo) > 0) {
                    const double a = eng::irand2(1, N);
                    set_v2s(v2s_ammo, get_v2s(v2s_ammo) + a);
                    SEF_gnum(p, a);
                }
                const double g = eng::irand2(1, N);
                set_v2s(v2s_coins, get_v2s(v2s_coins) + g);
                SEF_gold(p, g);
            }
        }
        if (p && global.g_mode == 9) p->sl_mode_flag = 20;
        global.GAME_PP = 1;
        ako_to_suc(30, 2, R);
    }
}

}  // namespace game
