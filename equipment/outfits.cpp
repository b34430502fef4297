/*
 * Turns the worn head and body ids into stats, gains and pictures. s_set_of_atr clears entry 2 of
 * the stat arrays and rebuilds it from kOutfits, so repeated calls do not pile up, while health
 * and entry 4 attack gains last. s_set_of picks pictures and scale, s_of_byshop pays purchase
 * gains, and s_outre records a completed set. head_id and body_id must be set before s_of_byshop
 * and s_set_of, which read them from the player.
 */
#include "equipment/outfits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "art/sprite_table.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/ui_button.h"
#include "effects/ef_num.h"
#include "effects/gain_fx.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "growth/quests.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/hp.h"

namespace game {

namespace {

// What a piece or a set gives: a stat of entry 2, or a gain paid on each equipment change.
enum class Gives { none, dmg, rate, sight, jump, jumps, ammo, hp_each, atk_each };

struct Bonus {
    Gives what = Gives::none;
    double n = 0;
};

struct OutfitRow {
    Bonus head, body, set;
};

constexpr Bonus dmg(double n) { return {Gives::dmg, n}; }
constexpr Bonus rate(double n) { return {Gives::rate, n}; }
constexpr Bonus sight(double n) { return {Gives::sight, n}; }
constexpr Bonus jump(double n) { return {Gives::jump, n}; }
constexpr Bonus jumps(double n) { return {Gives::jumps, n}; }
constexpr Bonus ammo(double n) { return {Gives::ammo, n}; }
constexpr Bonus hp_each(double n) { return {Gives::hp_each, n}; }
constexpr Bonus atk_each(double n) { return {Gives::atk_each, n}; }
constexpr Bonus none{};

// Rows by outfit id; outfits whose gifts are abilities rather than numbers stay empty.
constexpr std::array<OutfitRow, 36> kOutfits = [] {
    // Entry 0 stays empty so that an id indexes the table directly. A full outfit 1 gives 5 + 5 +
    // 10 = 20 damage; head 1 with body 6 gives 5 + 15 and no set part.
    std::array<OutfitRow, 36> t{};
    t[1] = {dmg(5), dmg(5), dmg(10)};
    t[2] = {hp_each(1), none, hp_each(4)};
    t[3] = {rate(0.2), rate(0.2), rate(0.4)};
    t[4] = {sight(60), sight(60), sight(80)};
    t[5] = {jump(2), jump(2), jump(4)};
    t[6] = {dmg(15), dmg(15), dmg(30)};
    t[7] = {hp_each(2), none, hp_each(10)};
    t[8] = {rate(0.4), rate(0.4), rate(0.8)};
    t[9] = {sight(100), rate(0.35), jump(10)};
    t[10] = {jumps(1), jump(2), jumps(1)};
    t[11] = {ammo(30), ammo(30), none};
    t[12] = {atk_each(15), jump(7), none};
    t[13] = {hp_each(5), jumps(2), none};
    t[20] = {rate(0.5), dmg(60), none};
    t[21] = {hp_each(4), none, hp_each(20)};
    t[22] = {none, sight(200), atk_each(40)};
    t[25] = {dmg(100), none, none};
    t[27] = {none, ammo(100), none};
    t[28] = {dmg(40), jumps(10), none};
    t[29] = {hp_each(25), none, none};
    t[34] = {hp_each(8), hp_each(8), none};
    t[35] = {dmg(70), rate(0.6), none};
    return t;
}();

// The negated test also turns away NaN. An outfit without numbers still returns an empty row, so
// null only means an id outside 1-35.
const OutfitRow* row_of(double id) {
    if (!(id >= 1 && id <= 35)) return nullptr;
    return &kOutfits[static_cast<std::size_t>(id)];
}

void add_to(eng::GArray& a, double n) { a.set(2, a.num(2) + n); }

// Stats go into entry 2, which is cleared before each rebuild. hp_each and atk_each add to lasting
// values, so they wait for gains; otherwise a plain recompute would pay them again.
void give(player& self, const Bonus& b, bool gains) {
    switch (b.what) {
        case Gives::none: return;
        case Gives::dmg: add_to(self.p_patk, b.n); return;
        case Gives::rate: add_to(self.p_asp, b.n); return;
        case Gives::sight: add_to(self.p_gunlen, b.n); return;
        case Gives::jump: add_to(self.p_pjump, b.n); return;
        case Gives::jumps: add_to(self.p_jumpnum, b.n); return;
        case Gives::ammo: add_to(self.p_num, b.n); return;
        case Gives::hp_each:
            if (!gains) return;
            set_v2s(v2s_hp, get_v2s(v2s_hp) + b.n);
            SEF_cure(&self, b.n);
            return;
        case Gives::atk_each:
            if (!gains) return;
            self.p_patk.set(4, self.p_patk.num(4) + b.n);
            SEF_atk(&self, b.n);
            return;
    }
}

}  // namespace

// Answers 1 for two different pieces and also when nothing is worn; 0 for a full set or when there
// is no hero.
double player_is_mix() {
    player* p = eng::first<player>();
    if (!p) return 0;
    return (p->head_id != p->body_id || (p->head_id == 0 && p->body_id == 0)) ? 1 : 0;
}

double s_out_isex(double n) {
    const player* p = eng::first<player>();
    // Nothing worn is no set: id 0 never answers.
    if (!p || !(n >= 1)) return 0;
    if (p->limit_time > 0) return 0;
    // Each route has its own lock: lock_out_state2 stops the copied set, lock_out_state the worn
    // one. A set both worn and copied still answers 1 when only one is locked.
    if (p->item_sp.num(24) == n && p->lock_out_state2 != n) return 1;
    return p->body_id == n && p->head_id == n && p->lock_out_state != n ? 1 : 0;
}

// Gives the set part without checking that the set is worn. s_set_of_atr decides that, which lets
// this serve the copied set too.
void s_set_ex(player& self, double id, double gains) {
    const OutfitRow* r = row_of(id);
    if (!r) return;
    give(self, r->set, gains == 1);
    // Set 22's attack also feeds its badge counter.
    if (gains == 1 && r->set.what == Gives::atk_each && id == 22) ac_fc(25, 40, 5000, 122, 7);
}

// Mode 1 rebuilds the stats without paying gains; other modes pay them as well, so a full outfit 2
// adds 1 + 4 = 5 health per call from the table.
void s_set_of_atr(player& self, double head, double body, double mode) {
    const double g = mode == 1 ? 0 : 1;
    for (eng::GArray* a : {&self.p_patk, &self.p_asp, &self.p_gunlen, &self.p_angle, &self.p_num,
                           &self.p_pjump, &self.p_jumpnum})
        a->set(2, 0);
    set_ak_atr(self, head, body, g, 0);
    if (const OutfitRow* r = row_of(head)) give(self, r->head, g == 1);
    if (const OutfitRow* r = row_of(body)) give(self, r->body, g == 1);
    const bool full = head == body && head > 0;
    if (full) {
        s_set_ex(self, head, g);
        set_ak_atr(self, head, head, g, 1);
    }
    // The copied set is a second set, but never the worn one twice.
    const double c = self.item_sp.num(24);
    // With a full outfit 6 worn, a copied 6 adds nothing, while a copied 1 adds its 10 damage.
    // With mixed pieces the copied set counts even if one piece has its id.
    if (c > 0 && !(full && head == c)) {
        s_set_ex(self, c, g);
        set_ak_atr(self, c, c, g, 1);
    }
    if (g == 1) {
        const double hp = get_cab(20) + get_cab(34);
        if (hp > 0) {
            set_v2s(v2s_hp, get_v2s(v2s_hp) + hp);
            SEF_cure(&self, hp);
        }
        const double atk = get_cab(35);
        if (atk > 0) {
            self.p_patk.set(4, self.p_patk.num(4) + atk);
            SEF_atk(&self, atk);
        }
    }
    if (get_v2s(v2s_hp) < 1) set_v2s(v2s_hp, 1);
    // Awakening progress counts only for a worn set not yet awakened; the hook itself knows
    // whether awakening runs at all.
    auto worn_set = [&](double id) {
        return self.head_id == id && self.body_id == id && get_is_ak(id) <= 0;
    };
    // The amount passed on is the number of copies held: two copies of treasure 43 pass 2 for
    // outfit 3.
    if (double n = s_item_num(43); n > 0 && worn_set(3)) ako_to_suc(3, 2, n);
    if (double n = s_item_num(45); n > 0 && worn_set(4)) ako_to_suc(4, 2, n);
    if (double n = s_item_num(31); n > 0 && worn_set(8)) ako_to_suc(8, 2, n);
    if (global.GAME_MAP == 5 && worn_set(16)) ako_to_suc(16, 0, 1);
}

// The look of the worn pieces: an outfit piece covers the hero's own unless the player chose
// to show the hero's own. The body hangs from the neck line, so the centre sits one drawn
// body height above the feet.
void s_set_of(player& self) {
    self.ccx2 = self.cc;
    double b = 0.5;
    self.sphs = 1;

    const double facing = self.image_xscale < 0 ? -1 : 1;
    // Rebuilt from 0.7 on each call, with only the facing kept, so size changes do not add up.
    // With both pieces 15 and p_scale 0, scale is 0.7 + 0.15 + 0.15 + 0.25 = 1.25 and b is 0.5 -
    // 0.02 - 0.02 - 0.06 = 0.4.
    double scale = 0.7 - self.p_scale / 200;
    if (self.body_id == 15) {
        scale += 0.15;
        b -= 0.02;
    }
    if (self.head_id == 15) {
        scale += 0.15;
        b -= 0.02;
    }
    if (self.head_id == 15 && self.body_id == 15) {
        scale += 0.25;
        b -= 0.06;
    }
    self.image_xscale = facing * scale;
    self.image_yscale = scale;

    const bool own_hero0 = self.hero_id == 0;
    if (self.body_id > 0 && self.show_body == 0) {
        self.bs = b;
        self.sprb = get_of_spr(self.body_id).num(1);
        self.ccx2 = 0xFFFFFF;
    } else {
        self.bs = b;
        self.sprb = self.hero_sprb;
        if (self.hero_id == 9) self.sprb = sprite_of_number(self.item_sp.num(23) == 0 ? 565 : 567);
        if (!own_hero0) self.bs -= 0.05;
        if (self.sprb != sprite_of_number(547)) self.ccx2 = 0xFFFFFF;
    }
    const int spr = static_cast<int>(self.sprb);
    // Height less y offset is the part of the picture below its origin. With 160 of it, scale 0.7,
    // bs 0.5 and a painted factor of 1, digy is -56. Without a sprite, digy keeps its former
    // value.
    if (eng::sprite_exists(spr))
        self.digy = -(eng::sprite_get_height(spr) - eng::sprite_get_yoffset(spr)) * scale * self.bs *
                    painted_factor(spr, kPlainPieceScale);

    if (self.head_id > 0 && self.show_head == 0) {
        self.hs = b;
        self.sprh = get_of_spr(self.head_id).num(0);
    } else {
        self.hs = own_hero0 ? b : b - 0.05;
        self.sprh = self.hero_sprh;
        if (self.hero_id == 9) self.sprh = sprite_of_number(self.item_sp.num(23) == 0 ? 564 : 566);
    }
    self.bs_breath = (self.body_id == 22 || self.body_id == 35) ? 0.005 : 0.03;
}

eng::GArray get_of_spr(double id, std::optional<double> plain) {
    // plain = 0 asks for the ordinary pictures even of an awakened outfit. Entry 0 is the head and
    // entry 1 the body; ordinary outfit 3 uses s_of_5 and s_of_6.
    if (!(plain && *plain == 0) && get_is_ak(id) == 1) {
        const std::array<int, 2> a = get_ak_spr(id);
        return eng::GArray{a[0], a[1]};
    }
    // An id past every outfit (or no number at all) names no picture: both pieces are
    // missing, as for no outfit, and 2n stays far inside an int.
    const double f = std::floor(id);
    const int n = f >= 1 && f <= kOutfitIds ? static_cast<int>(f) : 0;
    return eng::GArray{sprite_of("s_of_" + std::to_string(2 * n - 1)), sprite_of("s_of_" + std::to_string(2 * n))};
}

namespace {

// The awakened part of a bought piece's gains. Each factor halves (or so) per purchase and
// never recovers in the run, so buying the same piece again and again pays less and less.
void awakened_byshop(player& self, int c, double& h, double& a) {
    system* s = eng::first<system>();
    if (!s) return;
    // Codes above 100 mean the head of outfit code - 100. If the bought piece has no awakening
    // level, nothing is added, the set part included.
    const double id = c > 100 ? c - 100 : c;
    const double level = get_ak_data(0, id, c > 100 ? akf_head : akf_clothes).num();
    if (!(level > 0)) return;
    const double sym = ako_symbol(24);
    const double m = sym > 0 ? 1 + sym / 100 : 1;
    // Returns the factor as it was and stores the lowered one. From 1 with by 0.5 and floor 0.1,
    // purchases are paid at 1, 0.5, 0.25, 0.125 and then 0.1.
    auto fall = [&](std::size_t k, double by, double floor_at) {
        const double f = s->buylow.num(k);
        s->buylow.set(k, std::max(f * by, floor_at));
        return f;
    };
    auto f = [&](double outfit, int slot) { return get_ak_data(1, outfit, slot).num(); };
    if (c == 101) a += eng::rfloor(level * f(1, 0) * fall(0, 0.5, 0.1) * m);
    if (c == 1) a += eng::rfloor(level * f(1, 1) * fall(1, 0.5, 0.1) * m);
    if (c == 2) h += eng::rfloor(level * f(2, 1) * fall(3, 0.6, 0.2) * m);
    if (c == 7) h += eng::rfloor(level * f(7, 1) * fall(5, 0.8, 0.4) * m);
    if (self.head_id == self.body_id && self.body_id > 0) {
        const double set = self.body_id;
        const double sum = get_ak_data(0, set, akf_head).num() + get_ak_data(0, set, akf_clothes).num();
        if (set == 1) a += sum * f(1, 2) * fall(2, 0.5, 0.1) * m;
        if (set == 6) a += sum * f(6, 2) * fall(4, 0.7, 0.2) * m;
    }
}

}  // namespace

void s_of_byshop(player& self, double code) {
    double h = 0, a = 0;
    const int c = static_cast<int>(std::floor(code));
    awakened_byshop(self, c, h, a);
    switch (c) {
        case 132: case 32: h += 100; break;
        case 2: h += 5; break;
        case 7: h += 10; break;
        case 21: h += 50; break;
        case 1: case 101: a += 5; break;
        case 20: a += 60; break;
        case 6: case 106: a += 20; break;
        case 125: a += 50; break;
        case 128: a += 100; break;
        case 135: a += 70; break;
        default: break;
    }
    // Looks at what is worn, not at the code, so the caller has to dress the hero first.
    if (self.head_id == self.body_id && self.body_id > 0) {
        if (self.body_id == 1) a += 20;
        if (self.body_id == 6) a += 50;
    }
    // The share is taken of everything gathered so far, the awakened part included: a = 25 with t
    // = 20 becomes 30.
    if (global.g_hero == 9) {
        if (const double t = get_ab(7); t > 0) {
            h += std::floor(h * t / 100);
            a += std::floor(a * t / 100);
        }
    }
    if (h > 0) q_pcure(&self, h);
    if (a > 0) add_ef_atk(self, std::floor(a));
}

// Does not check whether the set was already had: a second call would raise outre_num again. The
// network shop therefore tests outre first, and the mark set here moves the set to its gold price.
void s_outre(player& self, double id) {
    const std::size_t at = static_cast<std::size_t>(std::max(0.0, std::floor(id)));
    self.outre.set(at, 1);
    if (s_item_have(61) > 0) {
        const double gain = id >= 26 ? 3 : id >= 16 ? 2 : 1;
        set_v2s(v2s_empty_star, get_v2s(v2s_empty_star) + gain);
        const DesignMap m = DesignMap::now();
        c_ef_num(pointer_room_x(m), pointer_room_y(m), get_v2s(v2s_empty_star), num_empty_banner);
    }
    if (system* s = eng::first<system>()) {
        s->outre_num += 1;
        quest_ck(18, s->outre_num);
    }
    ac_player(self, 2, 100 + id, 0);
}

}  // namespace game
