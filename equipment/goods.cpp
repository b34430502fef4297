/*
 * Sorts gun, outfit and treasure ids into grades, and turns an offer, given as a kind and a value,
 * into a price, colour or sprite. Guns and outfits share one lookup over two band tables, while
 * treasures follow ranges of their own. s_getcost and s_getpic switch on the kind and pass guns
 * and outfits on to dedicated functions; the price side can also write a colour into the caller's
 * array. Some prices mix the floor or stage with a random roll. The per-grade counts are read from
 * the first player found in the world.
 */
#include "equipment/goods.h"

#include <array>
#include <cmath>

#include "art/art.h"
#include "art/gun_count.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/elf_items.h"
#include "equipment/outfits.h"
#include "growth/evolution.h"
#include "growth/sins.h"
#include "objects/player.h"

namespace game {

namespace {

// Both ends belong to the band, so the bands join up only for whole ids: 8.5 lies between 8 and 9
// and gets no gun grade.
struct Band {
    double lo, hi;
};
constexpr std::array<Band, 5> kGunBands{{{1, 8}, {9, 16}, {17, 24}, {25, 40}, {41, 56}}};
constexpr std::array<Band, 5> kOutfitBands{{{1, 5}, {6, 10}, {11, 15}, {16, 25}, {26, 35}}};

bool within(double id, double lo, double hi) { return eng::rge(id, lo) && eng::rle(id, hi); }

// Grade 0-4 of id in the bands, -1 outside them.
int band_of(const std::array<Band, 5>& bands, double id) {
    for (int g = 0; g < 5; ++g)
        if (within(id, bands[g].lo, bands[g].hi)) return g;
    return -1;
}

// Null means the kind has no five-band table, so a caller has to test the result before using it.
const std::array<Band, 5>* bands_of_kind(double kind) {
    if (eng::req(kind, 1)) return &kGunBands;
    if (eng::req(kind, 2)) return &kOutfitBands;
    return nullptr;
}

// A null array or a negative slot skips the write, which lets the price functions pass their
// optional arguments straight through.
void put_colour(eng::GArray* cc, double slot, int colour) {
    if (cc && slot >= 0) cc->set(static_cast<std::size_t>(eng::rfloor(slot)), colour);
}

// The scale drops back to 4 after 80, so a higher id does not mean a higher grade. Ids above 90
// have none.
double treasure_grade(double id) {
    if (within(id, 1, 10)) return 1;
    if (within(id, 11, 20)) return 2;
    if (within(id, 21, 30)) return 3;
    if (within(id, 31, 40)) return 4;
    if (within(id, 41, 80)) return 5;
    if (within(id, 81, 90)) return 4;
    return -1;
}

// The two special runs return before the general colour and price steps. For 69, v - 66 is 3,
// giving colour 3 and a price of 600.
double treasure_price(double v, eng::GArray* cc, double slot) {
    if (within(v, 67, 71)) {
        put_colour(cc, slot, s_get_color(v - 66));
        return (v - 66) * 200;
    }
    if (within(v, 73, 79)) {
        // 80 - v walks the sins backwards: 73 asks for 7 and 79 asks for 1.
        put_colour(cc, slot, static_cast<int>(get_sin_data(0, 80 - v).num()));
        return 3885;
    }
    put_colour(cc, slot, static_cast<int>(get_item_cc(v)));
    if (within(v, 1, 10)) return 200;
    if (within(v, 11, 20)) return 300;
    if (within(v, 21, 30)) return 500;
    if (within(v, 31, 40) || within(v, 91, 100)) return 800;
    // Catches whatever has no price above: 41-66, 72, 80-90 and ids outside 1-100.
    return 150;
}

// Counts, per grade, the entries of `record` above 0 over ids from..to.
eng::GArray count_by_grade(const eng::GArray& record, const std::array<Band, 5>& bands, int from, int to) {
    eng::GArray n{0, 0, 0, 0, 0};
    for (int id = from; id <= to; ++id) {
        // Only the sign matters here: an entry of 3 adds one to its grade, the same as an entry of
        // 1.
        if (record.num(static_cast<std::size_t>(id)) <= 0) continue;
        const int g = band_of(bands, id);
        // The test keeps the -1 of an id outside the bands from being cast to a huge index.
        if (g >= 0) n.set(static_cast<std::size_t>(g), n.num(static_cast<std::size_t>(g)) + 1);
    }
    return n;
}

}  // namespace

// ---- grades -----------------------------------------------------------------------------

double s_get_rank(double kind, double id) {
    if (eng::req(kind, 3)) return treasure_grade(id);
    const auto* bands = bands_of_kind(kind);
    return bands ? band_of(*bands, id) : -1;
}

double get_out_rank(double id) { return band_of(kOutfitBands, id); }

double s_get_cc(double kind, double id) {
    // The kind is checked first because s_get_rank would also answer for treasures, whose scale
    // does not fit this colour step. Gun 20 has grade 2 and takes colour 3.
    const double g = bands_of_kind(kind) ? s_get_rank(kind, id) : -1;
    return g < 0 ? -1 : s_get_color(g + 1);
}

void s_get_item_rank(ui_info& self, double kind, double id) {
    const auto* bands = bands_of_kind(kind);
    if (!bands) return;
    int g = band_of(*bands, id);
    // band_of gives -1 on either side of the table, so the last band's end tells them apart:
    // outfit 36 leaves the box alone, outfit 0 shows as C.
    if (g < 0) {
        if (eng::rgt(id, bands->back().hi)) return;
        g = 0;   // below the first band, zero and negative ids included
    }
    self.sp_rank = kGradeLetters[g];
    self.sp_rank_c = s_get_color(g + 1);
}

// ---- gold prices --------------------------------------------------------------------------

eng::Value s_getcost(double kind, double value, double slot, eng::GArray* cc) {
    const double floor_no = get_v2s(v2s_floor), stage = get_v2s(v2s_stage_base);
    // A fractional kind becomes -1 and ends in the default case; a bare cast would turn 3.5 into a
    // gun.
    const int k = eng::req(kind, eng::rfloor(kind)) ? static_cast<int>(kind) : -1;
    switch (k) {
        case 0:
            put_colour(cc, slot, eng::make_colour_rgb(192, 192, 192));
            return 5;
        case 1:
            put_colour(cc, slot, s_get_color(1));
            // The roll is made on every call, so asking twice can give two prices. With value 20
            // and stage base 30 the price is 5 to 9.
            return eng::rfloor(irand(value / 5) + stage / 10) + 2;
        case 2:
            put_colour(cc, slot, s_get_color(1));
            return eng::rfloor(irand(value / 10) + stage / 15) + 1;
        case 3: return s_getqqcost(value, slot, cc);
        case 4: return s_getofcost(value, slot, cc);
        case 5:
            put_colour(cc, slot, s_get_color(2));
            // Below floor 100 the last roll is 0 and the price is 15-30; on floor 250 it adds up
            // to 40 more.
            return 15 + irand(15) + irand(eng::rfloor(floor_no / 100) * 20);
        case 6: case 7: {
            put_colour(cc, slot, s_get_color(value + 1));
            static constexpr double kGun[] = {20, 10, 20, 40, 100}, kOutfit[] = {20, 10, 25, 100, 200};
            const double* t = k == 6 ? kGun : kOutfit;
            // The range and whole-number tests guard the index. Level 3 costs 40 for guns and 100
            // for outfits; a value that fails them costs 20.
            return within(value, 1, 4) && eng::req(value, eng::rfloor(value)) ? t[static_cast<int>(value)] : 20;
        }
        case 8: return treasure_price(value, cc, slot);
        case 9:
            put_colour(cc, slot, s_get_color(4));
            return 0;
        case 10:
            put_colour(cc, slot, static_cast<int>(elf_color(value)));
            return elf_cost(value, 0);
        default: return -1;
    }
}

double s_getqqcost(double gun, double slot, eng::GArray* cc) {
    static constexpr double kPrice[] = {10, 25, 50, 100, 250};
    const int g = band_of(kGunBands, gun);
    if (g < 0) return 20;
    // Filled once, on the first call, so the two palette colours stay as they were at that moment.
    static const int kColour[] = {eng::make_colour_rgb(118, 255, 118), eng::make_colour_rgb(104, 169, 232),
                                  eng::make_colour_rgb(247, 115, 255), s_get_color(4), s_get_color(5)};
    put_colour(cc, slot, kColour[g]);
    return kPrice[g];
}

double s_getofcost(double code, double slot, eng::GArray* cc) {
    static constexpr double kPrice[] = {10, 25, 50, 100, 250};
    // Both pieces of an outfit cost the same: head 108 and body 8 are id 8, grade 1, price 25.
    const int g = band_of(kOutfitBands, code > 100 ? code - 100 : code);
    if (g < 0) return 20;
    put_colour(cc, slot, s_get_color(g + 1));
    return kPrice[g];
}

// ---- pictures -----------------------------------------------------------------------------

double s_getpic(double kind, double value) {
    const int k = eng::req(kind, eng::rfloor(kind)) ? static_cast<int>(kind) : -1;
    switch (k) {
        case 0: case 1: return sprite_of_number(378);
        case 2: return sprite_of_number(9);
        case 3: return s_getqq(value);
        case 4: return s_getof(value);
        case 5: return sprite_of_number(10);
        case 6: return get_buyrank(value, 0);
        case 7: return get_buyrank(value, 1);
        case 8: return sprite_of_number(396);
        case 9: return sprite_of_number(7);
        case 10: return sprite_of_number(335);
        default: return 0;
    }
}

double s_getqq(double gun) {
    double id = eng::rfloor(gun);
    // Replaced before the evolution lookup, so both picture paths below receive an id within 1-56.
    if (id <= 0 || id > 56) id = 1;
    if (get_gunevo(id) > 0) return get_evo_qq_spr(id);
    return s_qq(static_cast<int>(id));
}

double s_getof(double code) {
    const bool head = code > 100;
    double id = eng::rfloor(head ? code - 100 : code);
    if (id < 1 || id > 35) id = 1;
    // The sprite pair holds the head in entry 0 and the body in entry 1.
    return get_of_spr(id).num(head ? 0 : 1);
}

double get_buyrank(double level, double kind) {
    const std::string stem = eng::req(kind, 1) ? "spr_out_rank_" : "spr_qq_rank_";
    return sprite_of(stem + eng::num_to_text(level));
}

std::string s_buylevel(double kind, double level) {
    const std::string& word = s_get_str(7, eng::req(kind, 0) ? 10 : 11);
    // A level outside 0-4 leaves the label without a letter instead of reading past the table.
    const int g = within(level, 0, 4) ? static_cast<int>(eng::rfloor(level)) : -1;
    return word + (g >= 0 ? kGradeLetters[g] : "");
}

// ---- the network shop ---------------------------------------------------------------------

double get_item_cost(double id) {
    // The single ids and 73-79 must come before the grade test: they sit in grade 5, which
    // otherwise falls through to 1. So 25 costs 3, 60 costs 1 and 75 costs 5.
    if (eng::req(id, 48)) return 2;
    if (eng::req(id, 49) || eng::req(id, 50)) return 3;
    if (within(id, 73, 79)) return 5;
    const double g = treasure_grade(id);
    if (eng::req(g, 2) || eng::req(g, 3) || eng::req(g, 4)) return g;
    return 1;
}

// ---- per-grade counts ---------------------------------------------------------------------

eng::GArray get_out_rank_num() {
    const player* hero = eng::first<player>();
    return hero ? count_by_grade(hero->outre, kOutfitBands, 1, 35) : eng::GArray{0, 0, 0, 0, 0};
}

eng::GArray get_qq_rank_num() {
    const player* hero = eng::first<player>();
    return hero ? count_by_grade(hero->gunre, kGunBands, 2, kGunCount) : eng::GArray{0, 0, 0, 0, 0};
}

eng::GArray get_item_rank_num() {
    eng::GArray n{0, 0, 0, 0, 0};
    const player* hero = eng::first<player>();
    if (!hero) return n;
    for (std::size_t id = 1; id <= 100; ++id) {
        // Integer division gives tens: 10 goes to entry 0, 11 to entry 1, and the cap puts 41 and
        // up in entry 4.
        const std::size_t g = std::min<std::size_t>((id - 1) / 10, 4);
        // Adds the amount held, so three copies count three times; a negative amount counts as 0
        // and cannot lower the total.
        n.set(g, n.num(g) + std::max(0.0, hero->db_item.num(id)));
    }
    return n;
}

}  // namespace game
