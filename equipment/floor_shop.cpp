// The floor shop's rules: opening a kind, rolling its goods, buying, saving, refreshing, the
// information texts, its states and the tutorial's shop steps.
#include "equipment/elf_items.h"
#include "equipment/floor_shop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/medal.h"
#include "achievements/medal_run.h"
#include "art/gun_count.h"
#include "core/app_services.h"
#include "core/design_space.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "core/fonts.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "equipment/ui_bag.h"
#include "growth/awakening.h"
#include "growth/evolution.h"
#include "growth/quests.h"
#include "guide/guide.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/system.h"
#include "online/offers.h"
#include "player/abilities.h"
#include "core/seeds.h"

namespace game {

namespace {

// A negative index lands on slot 0 instead of wrapping to a huge unsigned value, and a fraction is
// cut off.
std::size_t at(double i) { return static_cast<std::size_t>(std::max(0.0, i)); }
std::string num(double v) { return eng::num_to_text(v); }
// Layout of the save list as used below: 0-2 kinds of the kept goods (-1 empty), 3-5 their values,
// 9-11 their prices, 18 and 19 the levels behind kinds 6 and 7, 20-22 the gun or outfit level of a
// kept good (-1 none). Saved shop slot j, 3-5, therefore uses entries j-3, j, j+6 and j+17.
double save(int k) { return global.g_shop_save.num(at(k)); }
void save_set(int k, double v) { global.g_shop_save.set(at(k), v); }
double gold() { return get_v2s(v2s_coins); }
void gold_add(double v) { set_v2s(v2s_coins, get_v2s(v2s_coins) + v); }

// Name word, palette colour and refresh base price of each kind.
struct Kind {
    double word, colour, base;
};
// Indexed by shop_type, so the row order is part of the rules. open_kind() skips row 0: the plain
// shop keeps the name and colour create() gave it and a base of 1.
constexpr Kind kKinds[] = {{17, 2, 1}, {18, 4, 3}, {19, 5, 30}, {20, 1, 10}, {21, 3, 5}, {37, 6, 1}, {47, 8, 2}};

// A shop type outside 0-6 takes the nearest row rather than reading past the table.
const Kind& kind_of(double t) { return kKinds[at(std::clamp(t, 0.0, 6.0))]; }

bool is_kind(const sys_choose& s, double k) { return s.shop_type == k; }

// Wrapped at 270 px in the text font, as the captions are drawn.
std::string wrapped(const std::string& t, double width = 270) {
    // The font stays selected afterwards, so a caller that draws next must choose its own.
    eng::draw_set_font(fx_text_font());
    return s_strbreak(t, width);
}

// Heads and outfits share one value range: 101 and up are heads, the rest outfits. Code 103 gives
// 3, and so does code 3.
double head_code_outfit(double code) { return code > 100 ? code - 100 : code; }

// Caption, awakening line and picture scale of a good of `kind` with `value` in slot k.
void describe(sys_choose& s, int k, double kind, double value) {
    const std::size_t i = at(k);
    std::string cap, ak;
    double scale = 1;
    switch (static_cast<int>(kind)) {
        case 1: cap = s_get_str(7, 1) + num(value); break;
        case 2: cap = s_get_str(7, 2) + num(value); break;
        case 3:
            cap = wrapped(get_gunevo(value) > 0 ? text_get("evo_info", value) : s_get_str(1, value));
            scale = 0.4;
            break;
        case 4: {
            const bool head = value > 100;
            cap = wrapped(head ? s_get_str(2, value - 100) : s_get_str(3, value));
            scale = 0.5;
            // get_ako_info() gives the head line at 0, the body line at 1 and the set line at 2.
            // The line is left empty unless ak_op is 1.
            if (s.ak_op == 1) ak = wrapped(get_ako_info(head_code_outfit(value), "★")[head ? 0 : 1]);
            break;
        }
        case 5: cap = s_get_str(7, 5) + num(value); break;
        case 6: cap = s_get_str(7, 6); scale = 1.4; break;
        case 7: cap = s_get_str(7, 7); scale = 1.4; break;
        case 8: cap = s_get_str(13, value); break;
        case 9: cap = s_get_str(8, 3) + " " + num(value); scale = 2; break;
        case 10:
            cap = s_get_str(26, value);
            // Elf pictures grow with the id band: id 5 stays at 1, 15 and 35 take 1.5, 25 and 45
            // take 2. The range test has to come first, since those ids are above 10 as well.
            if ((value >= 21 && value <= 29) || (value >= 40 && value <= 49)) scale = 2;
            else if (value > 10) scale = 1.5;
            break;
        default: break;
    }
    // All three fields are written for any kind, so an unknown one clears what the slot showed
    // before.
    s.text.set(i, cap);
    s.text_ak.set(i, ak);
    s.os_s.set(i, scale);
}

double pick_level(double level, bool guns) {
    // A fractional level becomes -1 and falls to the default of 1. Repeated arguments below are
    // weights: at level 2 a gun pick has two entries each for 1 and 2 but one for 3.
    switch (static_cast<int>(level == std::floor(level) ? level : -1)) {
        case 0: return 1;
        case 1: return guns ? eng::choose<double>(1, 1, 2) : eng::choose<double>(1, 2);
        case 2: return guns ? eng::choose<double>(1, 1, 2, 2, 3) : eng::choose<double>(1, 2, 2, 3);
        case 3: return guns ? eng::choose<double>(1, 1, 2, 3, 4) : eng::choose<double>(1, 2, 3, 3, 4);
        case 4: return eng::irand2(1, 4);
        default: return 1;
    }
}

// The amount or id of a fresh good; -1 when no owned gun or outfit was found.
double roll_value(sys_choose& s, int k, double kind) {
    const double F = get_v2s(v2s_floor);
    // Mode 2 counts each floor as five, so floor 30 rolls amounts as floor 150 and has passed the
    // first threshold of 100.
    const double Fp = global.g_mode == 2 ? 5 * F : F;
    const double D = get_v2s(v2s_difficulty), B = get_v2s(v2s_rblv);
    const bool lucky = is_kind(s, kShopLucky), chest = is_kind(s, kShopChest), black = is_kind(s, kShopBlack);
    const double guide = global.g_guide;
    auto R = [](double n) { return eng::irand(std::floor(n)); };
    switch (static_cast<int>(kind)) {
        case 1: {
            double h = 2 + R(Fp / 50);
            if (Fp > 100) h += R(Fp / 50);
            if (Fp > 250) h += R(Fp / 30);
            if (Fp > 400) h += R(Fp / 30);
            if (lucky) h += (R(30) + R(Fp / 30)) * 7;
            // Adding twice the amount triples it: 5 becomes 15. It happens before the difficulty
            // bonus, which then works on the tripled figure.
            if (chest) h += std::floor(h * 2);
            // The bonus comes on top of the base and is rounded down by itself. With h 10, D 1, B
            // 0 and get_cab(9) at 20 the result is 10 + floor(10 * 1.2) = 22.
            return h + std::floor(h * (D + 0.5 * B + get_cab(9) / 100));
        }
        case 2: {
            double a = 2 + R(Fp / 30);
            if (Fp > 100) a += R(Fp / 20);
            if (Fp > 250) a += R(Fp / 10);
            if (Fp > 400) a += R(Fp / 10);
            if (lucky) a += (R(50) + R(Fp / 10)) * 7;
            if (chest) a += std::floor(a * 2);
            return a + std::floor(a * (D + 0.5 * B + get_cab(8) / 100));
        }
        case 5: {
            // The last two draws widen in steps. At Fp 250 their bounds are 2 * 20 = 40 and 1 *
            // 100 = 100; below 100 both bounds are 0.
            double m = 10 + R(10) + R(Fp / 10) + R(std::floor(Fp / 100) * 20) + R(std::floor(Fp / 200) * 100);
            if (global.g_mode == 3) m += std::floor(Fp / 10);
            return m + std::floor(m * get_cab(12) / 100);
        }
        case 9: {
            // The draw is multiplied by difficulty, so at difficulty 0 the result is 0 whatever
            // was drawn, and the call below runs then too.
            const double g = eng::irand2(0, 2 * Fp + 1) * D;
            if (g == 0) ac_aac(s, 158);
            return g;
        }
        case 3:
            if (guide == 3) return 3;
            return s_random_item(s, black ? 3 : chest ? 5 : 0);
        case 4:
            // Tutorial step 9 offers head 1 (code 101) in slot 0 and outfit 1 in slot 2. With
            // equal numbers they form a set in info_texts().
            if (guide == 9 && k == 0) return 101;
            if (guide == 9 && k == 2) return 1;
            return s_random_item(s, black ? 4 : chest ? 6 : 1);
        case 6: return pick_level(save(18), true);
        case 7: return pick_level(save(19), false);
        case 8: {
            // The lucky shop fixes the rank at 5 and makes no rank draw.
            const double rank = lucky ? 5 : s_random_item(s, 2);
            return s_choose_item(rank);
        }
        case 10: return elf_random();
        default: return 0;
    }
}

// Fills fresh slot k from the type already in s.type, which roll() must set first. The value is
// settled before the caption, picture and price, because all three are derived from it.
void build_fresh(sys_choose& s, int k) {
    const std::size_t i = at(k);
    double kind = s.type.num(i);
    double value = roll_value(s, k, kind);
    // A gun or outfit that could not be found turns into kind 1 or 2. Their rolls are never -1, so
    // one retry is enough. The new kind is stored back because buy() and keep() read it from the
    // slot.
    if ((kind == 3 || kind == 4) && value == -1) {
        kind = eng::choose<double>(1, 2);
        s.type.set(i, kind);
        value = roll_value(s, k, kind);
    }
    s.sp.set(i, value);
    describe(s, k, kind, value);
    s.spr.set(i, s_getpic(kind, value));
    if (kind == 10) {
        // An elf's cost is a recipe text, not a number, so it must leave before the gold pricing
        // and the shop factors below.
        s.cost.set(i, elf_cost(value, 0));
        s.cc.set(i, elf_color(value));
        return;
    }
    double price = s_getcost(kind, value, k, &s.cc).num();
    // The shop's kind overrides the normal price: flat 7 in the lucky shop, half as much again
    // rounded down in the black one (15 becomes 22), nothing in the chest shop.
    if (is_kind(s, kShopLucky)) price = 7;
    else if (is_kind(s, kShopBlack)) price = std::floor(price * 1.5);
    else if (is_kind(s, kShopChest)) price = 0;
    s.cost.set(i, price);
}

player* hero() { return eng::first<player>(); }

// The design point of button k in room pixels.
void button_room(const sys_choose& s, int k, double& x, double& y) {
    const DesignMap m = DesignMap::now();
    x = m.room_x(s.btn_x.num(at(k)));
    y = m.room_y(s.btn_y.num(at(k)));
}

// ---- actions ------------------------------------------------------------------------------------

void buy(sys_choose& s, int k) {
    const std::size_t i = at(k);
    const double kind = s.type.num(i), value = s.sp.num(i);
    bool ok;
    // elf_buy() pays as part of this test, so the sold check must stand before it; the other way
    // round, a second press on a sold elf would pay again.
    if (kind == 10) ok = s.item.num(i) == 0 && elf_buy(value, s.cost.get(i).text()) == 1;
    else ok = gold() >= s.price(k) && s.item.num(i) == 0 && kind != -1;
    if (!ok) {
        // Event 6 marks the refusal at button i, and event 5 rebuilds the texts, including the
        // counts in an elf's price.
        s.user_event(6);
        s.user_event(5);
        return;
    }
    // A gun that keeps no ammunition count cannot take ammunition.
    if (kind == 5 && get_v2s(v2s_ammo) <= 0) {
        s.user_event(6);
        s.user_event(5);
        return;
    }
    SC_Sound_n(9, 1.3);
    s.item_atime.set(i, 0);
    s.item_pp.set(i, 0);
    s.item.set(i, 1);
    if (global.g_mode == 3) {
        if (player* p = hero()) {
            // In mode 3 a bought gun takes the slot's level even if it is lower, while an outfit
            // keeps the better one: 12 owned and 8 offered stays 12.
            if (kind == 3) p->db_gun.set(at(value), s.lv_gun.num(i));
            if (kind == 4) {
                const std::size_t o = at(head_code_outfit(value));
                p->db_out.set(o, std::max(p->db_out.num(o), s.lv_out.num(i)));
            }
        }
    }
    if (k < 3) {
        // A fresh good also uses up its keep button, 6-8.
        s.item.set(i + 6, 1);
    } else {
        // A bought saved good is erased from the save list, or the next roll() would load it
        // again. Slot 4 clears entries 1, 4 and 21.
        save_set(k - 3, -1);
        save_set(k, 0);
        save_set(17 + k, -1);
    }
    s_choose(kind, value);
    if (kind != 10) {
        // Gold is read again after s_choose(), so any change the good itself made to the coins is
        // kept. Elves skip this because elf_buy() has already taken their payment.
        set_v2s(v2s_coins, gold() - s.price(k));
        s_choose_ck(160, s.price(k));
    }
    s.info_n = 0;
    s.user_event(5);
}

// Moves a fresh good to the saved slot below it, replacing what was there. Button 7 takes slot 1
// to slot 4 and writes entries 1, 4 and 10, plus 21 for a gun or outfit. The black and chest shops
// ignore the press.
void keep(sys_choose& s, int button) {
    if (is_kind(s, kShopBlack) || is_kind(s, kShopChest)) return;
    const int k = button - 6;
    const std::size_t f = at(k), v = at(k + 3);
    s.item_atime.set(f, 0);
    s.item_pp.set(f, 0);
    s.item_atime.set(v, 0);
    s.item_pp.set(v, 0);
    SC_Sound_n(6, 1.2);
    const double kind = s.type.num(f), value = s.sp.num(f);
    save_set(k, kind);
    save_set(k + 3, value);
    // Stored because rebuild_saved() cannot derive a reduced price again; it reads this entry back
    // for kinds 2 and 3.
    save_set(k + 9, s.price(k));
    if (kind == 3) {
        save_set(k + 20, s.lv_gun.num(f));
        s.lv_gun.set(v, s.lv_gun.num(f));
    } else if (kind == 4) {
        save_set(k + 20, s.lv_out.num(f));
        s.lv_out.set(v, s.lv_out.num(f));
    }
    s.type.set(v, kind);
    s.sp.set(v, value);
    // The fresh slot now counts as sold, the saved slot is open again even if its last good was
    // bought, and the keep button is used up.
    s.item.set(f, 1);
    s.item.set(v, 0);
    s.item.set(at(button), 1);
    // Event 0 derives caption, picture and price from the type, value and save entries, so it must
    // come after all of them are written.
    s.user_event(0);
}

// Charges for a refresh and starts it, but changes no goods itself: step_end() rolls them once
// refresh is 1. With all three fresh slots sold or kept the press is refused.
void refresh_paid(sys_choose& s) {
    if (s.item.num(0) == 1 && s.item.num(1) == 1 && s.item.num(2) == 1) {
        s.user_event(6);
        return;
    }
    const double P = get_v2s(v2s_reroll);
    if (gold() < P) {
        s.user_event(6);
        return;
    }
    quest_ck(4, P);
    for (std::size_t k = 0; k < 3; ++k) s.item_pp.set(k, 1);
    SC_Sound_n(11, 1.3);
    s.retime += 1;
    player* p = hero();
    const double bonus = eng::irand(std::floor(P * get_cab(66)));
    if (bonus > 0 && p) add_ef_atk(*p, bonus);
    // The full price is taken before any refund, so the hero must hold all of it even if part
    // comes back.
    set_v2s(v2s_coins, gold() - P);
    if (p) {
        // p_refree bounds a random percentage. With a price of 40 and a draw of 25 the hero gets
        // back 10.
        const double back = std::floor(P * eng::irand(std::floor(p->p_refree)) / 100);
        if (back > 0) {
            gold_add(back);
            SEF_gold(p, back);
        }
    }
    s_choose_ck(161, P);
    // The price doubles with each paid refresh, as 10, 20, 40, until open_kind() sets it anew.
    set_v2s(v2s_reroll, 2 * P);
    // An awakened imprint may reopen sold fresh slots.
    for (int k = 0; k < 3; ++k) {
        if (s.item.num(at(k)) != 1) continue;
        // roll() leaves the sold flags alone, so without this a sold slot stays sold after the
        // refresh. The lucky shop makes it harder: with ako_symbol(11) at 20, a draw of 10 reopens
        // the slot elsewhere, but counts as 40 there and fails.
        const double d = eng::irand(99) * (is_kind(s, kShopLucky) ? 4 : 1);
        if (!(ako_symbol(11) > d)) continue;
        s.item.set(at(k), 0);
        double x = 0, y = 0;
        button_room(s, k, x, y);
        q_ppc(parts()._p_ui, x, y, parts().part_lost_coin, 30);
        SC_Sound_n(274, 1.3);
        SC_Sound_n(31, 1.3);
    }
}

// Tags the free gold box, so that step() can tell its answer from that of another box.
constexpr double kFreeGoldAnswer = 31;

void free_gold_box(sys_choose& s, const std::string& text) {
    ui_info* box = s_call_info(4, text);
    if (!box) return;
    box->text_title = "-免费金币-";
    // The network client answers the offer; without one the shop does, so an OK never pays nothing.
    const net* link = net_find();
    box->myid = link ? link->id() : s.id();
    box->my_back_id = kFreeGoldAnswer;
}

// The tutorial's shop steps: while a step's prompt is up only its button acts, and acting
// passes the step first (and may show the next).
struct GuideStep {
    double step;
    int button;
    double next;   // -1 none
};
// Steps 3, 4 and 5 lead through fresh slots 0, 1 and 2, whose kinds roll() fixes for step 3. Steps
// 9 and 10 lead to slots 0 and 2, the head and outfit of step 9.
constexpr GuideStep kGuideSteps[] = {{3, 0, 4},   {4, 1, 5},   {5, 2, -1},   {8, 10, 9}, {9, 0, 10},
                                     {10, 2, 11}, {12, 12, -1}, {13, 11, 14}, {15, 11, -1}};

// Has side effects: a true result may already have passed the step, so call it once per press.
// Steps that are not in the table restrict nothing.
bool guide_allows(int button) {
    if (guide_now() != 1) return true;
    for (const GuideStep& g : kGuideSteps) {
        if (g.step != global.g_guide) continue;
        if (button != g.button) return false;
        guide_pass(g.step);
        if (g.next >= 0) guide_show(g.next);
        // Leaving at the first match keeps one press from passing two steps, since the row of the
        // next step often follows directly and guide_show() may move g_guide on.
        return true;
    }
    return true;
}

// ---- information texts ------------------------------------------------------------------------

void elf_texts(sys_choose& s) {
    for (std::size_t k = 0; k < 3; ++k) {
        if (s.type.num(k) != 10) continue;
        const double id = s.sp.num(k);
        // The ingredient is read back from the text shown now, so the counts are renewed without
        // the offer switching to another ingredient.
        s.cost.set(k, elf_cost(id, elf_recipe_ingredient(id, s.cost.get(k).text())));
    }
    s.elf_num = "X " + num(get_v2s(v2s_star_glow));
    const system* run = eng::first<system>();
    const std::string held = run ? run->elf : "";
    auto list = [&](std::initializer_list<std::pair<int, int>> ranges) {
        std::string out;
        for (const auto& [a, b] : ranges) {
            for (int id = a; id <= b; ++id) {
                // Without a run the holdings are empty and each count is 0, which leaves the lists
                // blank.
                const double n = held.empty() ? 0 : get_str_i(held, id);
                if (n <= 0) continue;
                out += "[$=" + num(elf_color(id)) + "]" + s_get_str(26, id) + "(" + num(n) + ") [$=/]";
            }
        }
        return out;
    };
    // The three lists follow the three picture scales in describe(). The ranges may include ids
    // that are no kind, because an id with no count is skipped.
    const std::string lists[3] = {list({{1, 9}}), list({{11, 19}, {30, 39}}), list({{21, 29}, {40, 49}})};
    eng::draw_set_font(fx_text_font());
    for (std::size_t k = 0; k < 3; ++k) {
        std::string l = lists[k];
        const double w = measure_text_custom(l, 0.8).width;
        // The width was measured before the separator is added, so elf_w is that of the bare list.
        if (w > 700) l += "|";
        s.elf_str.set(k, l);
        s.elf_w.set(k, w);
        s.elf_t.set(k, 0);
    }
}

void info_texts(sys_choose& s) {
    const player* p = hero();
    const double head = p ? p->head_id : 0, body = p ? p->body_id : 0;
    s.text.set(20, "头:无");
    s.text.set(21, "衣:无");
    s.text.set(22, "");
    for (std::size_t k = 6; k <= 8; ++k) s.text_ak.set(k, "");
    if (head > 0) s.text.set(20, "N" + num(head) + "头:" + s_get_str(2, head));
    if (body > 0) s.text.set(21, "N" + num(body) + "衣:" + s_get_str(3, body));
    // A set needs the same number on head and body; two empty places, both 0, do not count.
    const bool set = head == body && head > 0;
    if (set) s.text.set(22, wrapped("[" + s_get_str(9, head) + "]:" + s_get_str(4, head), 500));
    if (s.ak_op == 1) {
        if (head > 0) s.text_ak.set(6, get_ako_info(head, "★")[0]);
        if (body > 0) s.text_ak.set(7, get_ako_info(body, "★")[1]);
        if (set) s.text_ak.set(8, get_ako_info(head, "★")[2]);
    }
    if (is_kind(s, kShopElf)) elf_texts(s);
    s.re_surf = 1;
}

// ---- rolling ------------------------------------------------------------------------------------

void rebuild_saved(sys_choose& s) {
    for (int j = 3; j <= 5; ++j) {
        const std::size_t i = at(j);
        s.text_ak.set(i, "");
        const double kind = s.type.num(i);
        // Type -1 marks an empty saved slot. The slot is blanked completely, with cost -1, so
        // nothing of a bought good remains visible.
        if (kind == -1) {
            s.os_s.set(i, 1);
            s.sp.set(i, 0);
            s.text.set(i, "");
            s.spr.set(i, s_getpic(-1, 0));
            s.cost.set(i, -1);
            continue;
        }
        const double value = s.sp.num(i);
        describe(s, j, kind, value);
        s.spr.set(i, s_getpic(kind, value));
        double price = s_getcost(kind, value, j, &s.cc).num();
        // A gun or attack good keeps the price it was saved at (the dropped gun's fifth).
        if (kind == 3 || kind == 2) price = save(j + 6);
        // Only a positive price becomes 7, so a saved good that costs nothing stays free in the
        // lucky shop.
        if (is_kind(s, kShopLucky) && price > 0) price = 7;
        s.cost.set(i, price);
    }
}

void roll(sys_choose& s) {
    const double F = get_v2s(v2s_floor);
    for (int k = 0; k < 6; ++k) {
        // The level bound is a quarter of the floor, at most 50: floor 30 gives 7, floor 200 and
        // above 50. One draw serves both lists, as a slot holds either a gun or an outfit.
        const double lv = eng::irand(std::min(std::floor(F / 4), 50.0));
        s.lv_gun.set(at(k), lv);
        s.lv_out.set(at(k), lv);
    }
    for (int k = 3; k < 6; ++k) {
        // A kept good brings its own level back over the one just drawn; -1 means none was stored.
        const double carried = save(17 + k);
        if (carried > -1) {
            s.lv_gun.set(at(k), carried);
            s.lv_out.set(at(k), carried);
        }
    }
    // The goods of an opening depend only on the run's seed and the floor.
    if (s.first_rd == 0) {
        // Seeding happens once per opening. Doing it for each refresh would deal the same goods
        // again.
        RD_SEED_SET(0);
        s.first_rd = 1;
    }
    const double t = s.shop_type;
    // The plain shop uses codes 0 and 1, depending on the gun in hand, and the other kinds follow
    // from 2: kind 1 gives code 2.
    const double code = t == 0 ? (s_is_useqq(global.g_gunid) == 1 ? 1 : 0) : t + 1;
    int treasures = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        s.text_ak.set(k, "");
        s.type.set(k, s_choose_type(s, code));
        treasures += s.type.num(k) == 8 ? 1 : 0;
    }
    if (is_kind(s, kShopChest) && treasures == 3) ac_aac(s, 191);
    // The tutorial overrides the drawn types here, before build_fresh() turns them into goods.
    if (global.g_guide == 3) {
        s.type.set(0, 1);
        s.type.set(1, 2);
        s.type.set(2, 3);
    } else if (global.g_guide == 9) {
        s.type.set(0, 4);
        s.type.set(2, 4);
    }
    for (int k = 0; k < 3; ++k) build_fresh(s, k);
    for (int k = 0; k < 3; ++k) {
        s.type.set(at(k + 3), save(k));
        s.sp.set(at(k + 3), save(k + 3));
    }
    rebuild_saved(s);
}

void open_kind(sys_choose& s) {
    const Kind& k = kind_of(s.shop_type);
    double base = 1;
    if (s.shop_type != kShopPlain) {
        s.shop_name = s_get_str(7, k.word);
        s.sccx = s_get_color(k.colour);
        base = k.base;
    }
    if (is_kind(s, kShopChest)) ako_to_suc(13, 0, 1);
    // create() placed the buttons before the kind was known, so the kinds with their own
    // arrangement need it done again.
    if (is_kind(s, kShopChest) || is_kind(s, kShopElf)) shop_buttons_layout(s);
    if (is_kind(s, kShopElf)) info_texts(s);
    const system* run = eng::first<system>();
    const double m1 = run ? run->ex_re_gold : 0, m2 = run ? run->ex_re_gold2 : 0;
    // One run value scales the base and the other adds 5 per point. Base 30 with 0.5 and 2 gives
    // 45 + 10 = 55.
    set_v2s(v2s_reroll, base * (1 + m1) + 5 * m2);
    // create() has already rolled once as a plain shop and used up the seeding. Clearing the flag
    // makes this roll start from the seed again.
    s.first_rd = 0;
    roll(s);
}

bool is_extra(const sys_choose& s) { return s.extra; }

void free_gold_offer(sys_choose& s) {
    const double draw = platform() == Platform::ios ? eng::irand(20) : eng::irand(3);
    // No offer is made while a tutorial step is active.
    if (draw == 1 && global.g_guide < 0) {
        double per = 50;
        if (const net* link = net_find()) per = link->ad_num.num(0);
        // One share per full 50 floors, at least one: floor 130 at 50 gold a share gives 100.
        s.ad_gold = std::max(1.0, std::floor(s.gn / 50)) * per;
        s.ad_show = 1;
        const sys_ALL* app = eng::first<sys_ALL>();
        // The flag decides only whether the box opens by itself; with ad_show at 1 the shop's
        // button can still open it.
        if (app && app->ad_flag == 1)
            free_gold_box(s, "\n免费金币来临啦~\n是否观看广告领取[" + num(s.ad_gold) + "]金币?\n(设置界面可以关闭该弹窗)");
    } else {
        s.ad_gold = 10;
        s.ad_show = 0;
    }
}

}  // namespace

// ---- events -------------------------------------------------------------------------------------

void sys_choose::create() {
    bool other = false;
    eng::with<sys_choose>([&](sys_choose& s) { other = other || &s != this; });
    if (other) {
        // One shop at a time: a second one goes at once and touches nothing.
        extra = true;
        // extra has to be set first: destroy() then returns early and does not free cards or end
        // the open state that belong to the first shop.
        eng::instance_destroy(*this);
        return;
    }
    global.G_UI_ISOPEN = 1;
    global.act_ui_level = 0;
    depth = -1000;
    view_v_set(*this);
    for (std::size_t k = 0; k <= kGunCount; ++k) {
        db_gun.set(k, -1);
        db_out.set(k, -1);
    }
    if (global.g_mode == 3) {
        for (std::size_t k = 0; k <= kGunCount; ++k) {
            db_gun.set(k, eng::irand2(0, 50));
            db_out.set(k, eng::irand2(0, 50));
        }
    } else {
        // The -1 filled in above remains for whatever this does not set. Mode 3 draws random
        // levels from 0 to 50 instead.
        s_get_db_item(*this);
    }
    shop_buttons_layout(*this);
    for (std::size_t k = 0; k < kShopButtons; ++k) {
        btn_s.set(k, 0);
        os_s.set(k, 1);
        sp.set(k, 1);
        cc.set(k, kWhite);
        type.set(k, 0);
        item.set(k, 0);
        text.set(k, "");
        item_atime.set(k, 0);
        item_pp.set(k, 0);
        cost.set(k, 0);
        spr.set(k, -1);
    }
    for (std::size_t k = 0; k <= 9; ++k) text_ak.set(k, "");
    ak_op = SC_INI_R("game_db", "canbe_use12", 0) > 0 ? 1 : 0;
    image_alpha = 0;
    retime = offgun = 0;
    set_v2s(v2s_reroll, 1);
    // pp is the shop's state: -1 waiting, neither drawn nor stepped; 0 open; 9 leaving.
    pp = -1;
    shop_name = s_get_str(7, 17);
    sccx = s_get_color(2);
    shop_type = 0;
    bossline = info_n = view_isok = first_rd = 0;
    gn = get_v2s(v2s_floor);
    re_surf = 1;
    atk_lv = shop_attack_grade(get_v2s(v2s_attack));
    atk_cc = s_get_color(atk_lv);
    // Rolls as a plain shop, since the kind arrives only after creation. The type, value and cost
    // defaults above must be in place by now, or they would wipe the rolled goods.
    roll(*this);
    info_texts(*this);
    free_gold_offer(*this);
}

void sys_choose::step() {
    if (is_extra(*this)) return;
    // Answers are taken before the state check, so one also counts while the shop is waiting.
    const auto taken = take_answer(*this);
    if (taken && taken->box == kFreeGoldAnswer && taken->choice == 1) show_ad("免费金币", 1);
    player* p = hero();
    if (p && p->die > 0 && pp != 9) pp = 9;
    if (pp == -1) return;
    if (pp == 0) {
        if (p) p->camara_type = 1;
        image_alpha = std::min(1.0, image_alpha + 0.05);
        // At 0.05 a step the shop needs about 20 steps to appear. The shown flag makes the block
        // run once, though the alpha then stays at 1.
        if (image_alpha >= 1 && shown == 0) {
            shown = 1;
            if (p) s_drop_qq(*p, 1);
            const double g = global.g_guide;
            // The tutorial's coins are handed over before its prompt appears, so the goods it
            // points to can be paid for.
            if (g == 3 || g == 8) gold_add(g == 3 ? 20 : 50);
            if (g == 3 || g == 8 || g == 13) guide_show(g);
        }
    }
    shop_screen_step(*this);
}

void sys_choose::step_end() {
    if (is_extra(*this)) return;
    view_v_set(*this);
    if (refresh == 1 && pp != 9) {
        static constexpr std::string_view kHolds[] = {"par_info", "ui_bag", "ui_info"};
        // The roll waits while one of these windows is open; refresh stays 1 and the test is
        // repeated on the next step.
        if (!exists_named(kHolds)) {
            user_event(4);
            refresh = 0;
        }
    }
}

// Events 1 (button pressed) and 6 (refusal mark) act on button i, which the caller must set first.
// The others work on the whole shop: 10 opens the kind, 4 rolls, 0 rebuilds the saved slots, 5 the
// texts.
void sys_choose::user_event(int n) {
    if (is_extra(*this)) return;
    switch (n) {
        case 10: open_kind(*this); break;
        case 4: roll(*this); break;
        case 0: rebuild_saved(*this); break;
        case 5: info_texts(*this); break;
        case 6: {
            double x = 0, y = 0;
            button_room(*this, static_cast<int>(i), x, y);
            ef_cancel(x, y);
            info_n = 0;
            break;
        }
        case 1: {
            const int k = static_cast<int>(i);
            if (!guide_allows(k)) return;
            if (k >= 0 && k <= 5) buy(*this, k);
            else if (k >= 6 && k <= 8) keep(*this, k);
            else if (k == kShopLeave) {
                pp = 9;
                snd_play(10, SndGroup::ui);
            } else if (k == kShopRefresh) {
                refresh_paid(*this);
            } else if (k == kShopEnemy) {
                snd_play(9, SndGroup::ui);
                guide_show(11);
                bossline = bossline == 1 ? 0 : 1;
            } else if (k == kShopBag) {
                eng::instance_create<ui_bag>(0, 0);
            } else if (k == kShopFreeGold && ad_show == 1) {
                free_gold_box(*this, "是否观看广告领取" + num(ad_gold) + "金币？");
            }
            break;
        }
        default: break;
    }
}

void sys_choose::draw() {
    if (is_extra(*this) || pp == -1) return;
    shop_draw(*this);
}

void sys_choose::destroy() {
    if (extra) return;
    shop_cards_free(*this);
    if (global.g_guide > 0) guide_cut_panels_short();
    ui_isopen_off(*this);
}

// ---- openers --------------------------------------------------------------------------------------

sys_choose* open_floor_shop(double kind, double offgun) {
    // Creation already runs create(), so the result is a complete plain shop, or an extra one that
    // is on its way out and is reported as nullptr.
    sys_choose* shop = eng::instance_create<sys_choose>(0, 0);
    if (!shop || is_extra(*shop)) return nullptr;
    shop->pp = 0;
    // The kind must be stored before event 10, which takes name, prices and goods from it.
    shop->shop_type = kind;
    shop->user_event(10);
    if (kind == kShopPlain && offgun > 1) {
        // The dropped gun is put in after the opening roll, which would otherwise overwrite slot
        // 1.
        shop->offgun = offgun;
        s_choose_offqq(*shop);
    }
    return shop;
}

bool floor_shop_waiting() {
    bool waiting = false;
    eng::with<sys_choose>([&](sys_choose& s) { waiting = waiting || (s.pp == -1 && !is_extra(s)); });
    return waiting;
}

void floor_shop_release() {
    eng::with<sys_choose>([](sys_choose& s) {
        // Only a waiting shop is opened; one that is already leaving, at 9, is not brought back.
        if (s.pp == -1) s.pp = 0;
    });
}

void floor_shop_view_ok() {
    eng::with<sys_choose>([](sys_choose& s) { s.view_isok = 1; });
}

void s_choose_offqq(sys_choose& shop) {
    if (shop.offgun <= 1) return;
    shop.type.set(1, 3);
    shop.sp.set(1, shop.offgun);
    shop.os_s.set(1, 0.5);
    shop.spr.set(1, s_getpic(3, shop.offgun));
    // The dropped gun costs a fifth, rounded down: 48 becomes 9. keep() stores this price with the
    // good.
    shop.cost.set(1, std::floor(s_getcost(3, shop.offgun, 1, &shop.cc).num() / 5));
    shop.text.set(1, wrapped(s_get_str(1, shop.offgun)));
    shop.text_ak.set(1, "");
}

double shop_attack_grade(double attack) {
    const system* run = eng::first<system>();
    const double top = run && run->atkhpmax > 0 ? run->atkhpmax : 100;
    // The grade reaches its top of 10 at half of the reference value: with 100 as reference,
    // attack 30 gives 6, and 50 or more gives 10.
    return std::clamp(std::floor(attack * 20 / top), 0.0, 10.0);
}

}  // namespace game
