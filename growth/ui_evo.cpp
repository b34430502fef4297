/*
 * Runs the evolution screen, which shows a gun's recipe and turns the gun into its evolved form or
 * into an item. refresh() loads the recipe for gunid and checks it against the held treasures, and
 * the buttons rely on what it stored. There are two ways to evolve: one takes stars and materials,
 * the other takes evolution points. Both go through grant() and then on_evolve(), in that order,
 * because on_evolve() reloads the state that grant() changed and uses the no_gun flag it set. The
 * gun picker's answer comes back through step().
 */
#include "growth/ui_evo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "achievements/badges.h"
#include "achievements/ui_flag.h"
#include "core/pet_hooks.h"
#include "core/ui_3dinfo.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/elf_items.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "core/ui_qqinfo.h"
#include "growth/evolution.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/spbtn.h"
#include "core/run_log.h"

namespace game {

namespace {

constexpr int kSndEvolve = 223, kSndKept = 29;
// Unused buttons are parked at this position instead of being removed, so button indices stay
// fixed.
constexpr double kOff = -1000;

// Negative numbers become 0, since converting a negative double to an unsigned index is undefined.
std::size_t at(double i) { return static_cast<std::size_t>(std::max(0.0, i)); }
std::string num(double v) { return eng::num_to_text(v); }
std::string two_decimals(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// A name as the material slots show it: four characters, then at most fourteen more below.
std::string slot_name(const std::string& name) {
    if (eng::utf8_length(name) <= 4) return name;
    return eng::utf8_substr(name, 0, 4) + "\n" + eng::utf8_substr(name, 4, 14);
}

// The treasure counts the materials are matched against: the hero's, or the run's copy.
eng::GArray held_items() {
    // The list is returned by value, so refresh() can cross treasures off it without taking them
    // from the hero.
    if (const player* p = eng::first<player>()) return p->db_item;
    if (const system* s = eng::first<system>()) return s->db_item;
    return {};
}

}  // namespace

bool evo_forced_open() { return (global.g_hero == 11 && get_ab(6) > 0) || global.g_mode == 9; }

double ui_evo::slot_x(int k, int n) {
    // Up to five materials share one row. With seven, the first five fill the top row and the last
    // two sit below at x 296 and 424, centred on 360.
    const int first = n < 6 ? n : 5;
    const bool top = k < first;
    const int row_n = top ? first : n - first;
    const int idx = top ? k : k - first;
    return 360 + (idx - (row_n - 1) / 2.0) * 128;
}

double ui_evo::slot_y(int k, int n) {
    const int first = n < 6 ? n : 5;
    return k < first ? 735 : 885;
}

void ui_evo::create() {
    // 1.
    x = 360;
    y = 640;
    ui_basic::create();
    global.G_UI_ISOPEN = 1;
    // 2. Every entry starts off screen; the five controls take their places.
    for (int k = 0; k < kButtons; ++k) {
        s_ui_btn_set(*this, k, kOff, kOff, 60);
        btn_s.set(at(k), 1);
    }
    btn_num = kButtons;
    // The bottom corners belong to the run's two HUD keys, which stay live under the screen.
    s_ui_btn_set(*this, 0, 130, 1125, 50);
    s_ui_btn_set(*this, 1, 590, 1005, 64);
    s_ui_btn_set(*this, 2, 360, 1050, 85);
    s_ui_btn_set(*this, 4, 130, 1005, 64);
    block_on<ui_info>();
    block_on<par_info>();
    block_on<ui_flag>();
    // 3.
    gunid = global.g_gunid;
    // -1 marks the points route as closed. refresh() puts the current points here when the route
    // is open, and the button handler tests for 0 or more.
    EXEVO = -1;
    // Outside mode 9 the limit is one per full hundred of the stage base, so 250 allows hardness
    // 2.
    exevo_max = global.g_mode == 9 ? 5 : std::floor(get_v2s(v2s_stage_base) / 100);
    // 4.
    refresh();
    depth = -1000;
    call_id = -1;
    call_c_id = -1;
    no_gun = 0;
}

void ui_evo::destroy() {
    global.G_UI_ISOPEN = 0;
    // Undoes the camera type that step() sets while the screen is open.
    if (player* p = eng::first<player>()) p->camara_type = 3;
}

double ui_evo::price() const {
    double p = get_evo_data(gunid, 2);
    const double v = spelf_do(57);
    // The discount is a percentage, rounded down: a price of 33 with 10 percent off is 29.7 and
    // becomes 29. Mode 9 overrides the result with 0.
    if (v > 0) p = std::floor(p * (100 - v) / 100);
    if (global.g_mode == 9) p = 0;
    return p;
}

void ui_evo::refresh() {
    // 1.
    if (evo_forced_open()) {
        EXEVO = get_v2s(v2s_evo_point);
        s_ui_btn_set(*this, 3, 590, 1125, 50);
    } else {
        s_ui_btn_set(*this, 3, kOff, kOff, 60);
    }
    // 2.
    can_evo = get_gunevo(gunid) > 0 ? 1 : 0;
    evo_is_item_id = evo_is_item(gunid);
    // An evolution that yields an item has no gun sprite to show.
    spr_gun = evo_is_item_id > 0 ? -1 : get_evo_qq_spr(gunid);
    // 3.
    gun_name = text_get("evo_name", gunid);
    gun_info = text_get("evo_info", gunid);
    gun_info_r.clear();
    gun_info_i = 0;
    // 4.
    const std::vector<double> recipe = get_evo_data(gunid);
    // The recipe holds the material count, the hardness and the star price, followed by the
    // material ids from index 3. The copy kept here serves the material cards opened later.
    evo_item = eng::GArray{};
    for (std::size_t k = 0; k < recipe.size(); ++k) evo_item.set(k, recipe[k]);
    evo_item_max = recipe.empty() ? 0 : recipe[0];
    evo_hard = recipe.size() > 1 ? recipe[1] : 0;
    evo_cost = price();
    evo_cost_str = "X" + num(evo_cost);
    // 5.
    eng::GArray copy = held_items();
    // 6.
    evo_fail = 0;
    evo_fail_str.clear();
    evo_item_name = evo_item_name_show = evo_item_cc = evo_item_rank = evo_item_have = eng::GArray{};
    const int n = static_cast<int>(evo_item_max);
    for (int k = 0; k < n; ++k) {
        const double id = recipe[at(3 + k)];
        const std::string& name = s_get_str(13, id);
        evo_item_name.set(at(k), name);
        evo_item_name_show.set(at(k), slot_name(name));
        evo_item_cc.set(at(k), get_item_cc(id));
        evo_item_rank.set(at(k), s_get_rank(3, id));
        // Each match uses up one treasure of the copy. A recipe that wants the same id twice while
        // one is held marks the first slot as present and the second as missing.
        if (copy.num(at(id)) > 0) {
            copy.set(at(id), copy.num(at(id)) - 1);
            evo_item_have.set(at(k), 1);
        } else {
            evo_item_have.set(at(k), 0);
            evo_fail = 1;
            // Gathers every missing name, which evolve() then lists in its refusal.
            evo_fail_str += "[" + name + "]";
        }
    }
    // 7.
    for (int k = kFirstMaterial; k < kButtons; ++k) {
        const int slot = k - kFirstMaterial;
        if (slot < n) s_ui_btn_set(*this, k, slot_x(slot, n), slot_y(slot, n), 55);
        else s_ui_btn_set(*this, k, kOff, kOff, 55);
    }
}

void ui_evo::evolve() {
    // Despite its name, can_evo is 1 when the gun has already evolved, so there is nothing left to
    // do.
    if (can_evo == 1 || get_evo_data(gunid).empty()) return;
    // 1.
    const double cost = price();
    const double stars = get_v2s(v2s_stars_picked);
    // 2.-3.
    if (evo_fail == 1) {
        s_call_info(0, "材料不足无法进化#还需要以下宝物:#" + evo_fail_str);
        return;
    }
    if (stars < cost) {
        s_call_info(0, "当前拾取的星星:[" + num(stars) + "]#需要消耗[" + num(cost) + "]才能进化");
        return;
    }
    // 4.
    set_v2s(v2s_stars_picked, stars - cost);
    grant();
    // 5. The pet may keep each material, one roll each.
    const double keep = spelf_do(56);
    const std::vector<double> recipe = get_evo_data(gunid);
    for (int k = 0; k < static_cast<int>(evo_item_max); ++k) {
        const double id = recipe[at(3 + k)];
        // A keep of 30 saves the material on rolls 0 to 29. A keep of 0 never beats a roll, so
        // without the bonus the material is lost.
        if (keep > eng::irand(99)) {
            SC_Sound_n(kSndKept, 2.5);
            add_glog(-1, "循环利用:[" + s_get_str(13, id) + "]成功保留了下来 ");
        } else {
            s_lose_item(id);
        }
    }
    // 6.
    on_evolve();
}

// Evolves by paying the hardness in evolution points; neither stars nor materials are checked or
// taken.
void ui_evo::force_evolve() {
    if (get_evo_data(gunid).empty()) return;
    if (can_evo == 1) {
        s_call_info(0, "该武器已经进化了");
        return;
    }
    const double hard = get_evo_data(gunid, 1);
    // The limit is tested before the points, so a gun above it is refused however many points
    // there are.
    if (hard > exevo_max) {
        s_call_info(0, "当前最高进化难度为[" + num(exevo_max) + "]#击杀领主后上限+1#街机模式杀敌100上限+1");
        return;
    }
    const double points = get_v2s(v2s_evo_point);
    if (points >= hard) {
        set_v2s(v2s_evo_point, points - hard);
        grant();
        on_evolve();
    } else {
        s_call_info(0, "当前进化点数为[" + num(points) + "]#进化该武器需要[" + num(hard) + "]");
    }
}

void ui_evo::grant() {
    const double item = evo_is_item(gunid);
    // An item result leaves the held gun and its evolved mark alone. no_gun passes this on to
    // on_evolve().
    if (item > 0) {
        s_choose_outre(item);
        no_gun = 1;
        return;
    }
    if (system* s = eng::first<system>()) s->gunevo.set(at(gunid), 1);
    // The picker may have chosen a gun other than the one in hand, and evolving it also makes it
    // the current gun.
    if (global.g_gunid != gunid) global.g_gunid = gunid;
}

void ui_evo::on_evolve() {
    // 1.
    refresh();
    // 2.
    SC_Sound_n(kSndEvolve, 1);
    // 3.
    add_glog(-1, "武器进化:[" + s_get_str(10, gunid) + "] 进化成 [" + gun_name + "]");
    // 4.
    const double h = get_evo_data(gunid, 1);
    spelf_do(58, h);
    spelf_do(59, h);
    // 5.
    const DesignMap m = DesignMap::now();
    // The particles need room coordinates, so the evolve button's place in the layout is converted
    // first.
    const double bx = m.room_x(btn_x.num(2)), by = m.room_y(btn_y.num(2));
    q_ppc(parts()._p_ui, bx, by, parts()._p_ui_result_star, 5);
    q_ppc(parts()._p_ui, bx, by, parts()._p_recycle, 70);
    q_ppc(parts()._p_ui, bx, by, parts()._p_skill_11_1, 70);
    // 6.
    if (h >= 4) ac_player(*this, 0, 148, 2);
    if (global.g_hero == 11) {
        if (system* s = eng::first<system>()) {
            const double c = s->ac_flag_count.num(38) + 1;
            s->ac_flag_count.set(38, c);
            // Testing for exactly 15 reports the badge once, on the fifteenth evolution counted
            // for hero 11.
            if (c == 15) ac_player(*this, 0, 148, 8, -99);
        }
    }
    // 7.
    player* p = eng::first<player>();
    if (p) {
        s_set_atr(*p, 1);
        change_qq_spr(*p, global.g_gunid);
        // Skipped when the evolution gave an item, since the gun did not change. The flag is
        // cleared just below so that it does not carry over to the next evolution.
        if (no_gun == 0) s_set_gnum(*p, 1);
    }
    no_gun = 0;
    // 8.
    if (!p || global.g_hero != 11) return;
    const double a = get_ab(4);
    if (a > 0) {
        // The bonus adds up over evolutions and scales with hardness. The logged share flattens
        // out as it grows: 25 gives 1 - 100/125 = 0.20, and 100 gives 0.50.
        p->evo_def += a * h;
        add_glog(-1, "进化守护发动:当前拥有[" + two_decimals(1 - 100 / (p->evo_def + 100)) + "]减伤");
    }
    const double b = get_ab(5);
    if (b > 0) {
        // With b at 3 and hardness 2, the attack gain is rolled between 1 and 6.
        const double n = eng::irand2(1, b * h);
        add_ef_atk(*p, n);
        add_glog(-1, "进化之力发动:提升了[" + num(n) + "]攻击力");
    }
}

void ui_evo::pick_gun() {
    ui_flag* picker = eng::instance_create<ui_flag>(0, 0);
    picker->type = 4;
    picker->sp_type = 1;
    // These two fields bring the answer back to this screen as box 0, which step() looks for. They
    // are set before the picker's event 2 is run.
    picker->myid = id();
    picker->my_back_id = 0;
    picker->user_event(2);
}

void ui_evo::hud_keys() {
    if (global.g_guide >= 0 || !pointer_pressed()) return;
    const DesignMap m = DesignMap::now();
    const double mx = pointer_room_x(m), my = pointer_room_y(m);
    if (check_spbtn_press(mx, my, 0) == 1) {
        // Pressing the first HUD key may change the held gun, so the screen goes back to showing
        // the current one.
        gunid = global.g_gunid;
        refresh();
    }
    check_spbtn_press(mx, my, 1);
}

void ui_evo::step() {
    hud_keys();
    ui_basic::step();
    // The base step may have just handled the close button. Returning here keeps the open flag and
    // the camera from being set again during closing.
    if (pp == 9) return;
    global.G_UI_ISOPEN = 1;
    if (player* p = eng::first<player>()) p->camara_type = 7;
    atime += 1;
    // The summary types itself out.
    gun_info_i = std::min(gun_info_i + 0.4, static_cast<double>(eng::utf8_length(gun_info)));
    // Adding 0.4 repeatedly can end just under a whole number, and the tiny offset keeps floor()
    // from showing that character a step late.
    gun_info_r = eng::utf8_substr(gun_info, 0, static_cast<std::size_t>(std::floor(gun_info_i + 1e-9)));
    // The picker's answer.
    // Only a gun with a recipe can be shown; anything else the picker sends is dropped.
    const auto taken = take_answer(*this);
    if (taken && taken->box == 0 && !get_evo_data(taken->choice).empty()) {
        gunid = std::floor(taken->choice);
        refresh();
    }
}

void ui_evo::user_event(int n) {
    // Event 0 reloads the screen, event 1 is a button press, and event 2 runs the after-evolution
    // work without any payment.
    if (n == 0) {
        refresh();
        return;
    }
    if (n == 2) {
        on_evolve();
        return;
    }
    if (n != 1) return;
    switch (static_cast<int>(i)) {
        case 0:
            pp = 9;
            SC_Sound_n(kSndClick, 1.1);
            break;
        case 1: {
            ui_qqinfo* card = eng::instance_create<ui_qqinfo>(0, 0);
            card->spr_gun = spr_gun;
            card->initial = 1;
            card->evo = 1;
            card->gunid = gunid;
            snd_play(gunid, SndGroup::gun_reload);
            break;
        }
        case 2: evolve(); break;
        case 3:
            // EXEVO stays at -1 until the points route has been open, so the button does nothing
            // before that.
            if (EXEVO >= 0) force_evolve();
            break;
        case 4: pick_gun(); break;
        default: {
            const int slot = static_cast<int>(i) - kFirstMaterial;
            // Ignores buttons beyond the current recipe, whose material ids start at index 3.
            if (slot < 0 || slot >= static_cast<int>(evo_item_max)) break;
            ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
            card->type = evo_item.num(at(3 + slot));
            card->isitem = 1;
            break;
        }
    }
}

}  // namespace game
