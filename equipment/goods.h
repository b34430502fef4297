#pragma once
// The floor shop's goods: grades of guns, outfits and treasures, the gold price and picture of
// every offer kind, the star-ticket prices of the network shop, the per-grade counts, and the
// rule book of the offers themselves: which kind a fresh slot holds, how a gun, outfit or
// treasure offer is drawn, what buying each kind does, and the purchase levels.
//
// Offer kinds: 0 and 1 HP, 2 attack, 3 gun, 4 outfit piece, 5 ammunition, 6 gun purchase
// level, 7 outfit purchase level, 8 treasure, 9 gold, 10 element elf. An outfit piece is named
// by its offer code: the body piece by the bare outfit id (1-35), the head by 100 + the id.
#include <string>

#include "engine/util/value.h"
#include "engine/world/instance.h"

namespace game {

struct sys_choose;
struct ui_info;

// ---- grades -----------------------------------------------------------------------------
// Grade index 0-4 (C, B, A, S, X): guns 1-8, 9-16, 17-24, 25-40, 41-56; outfits 1-5, 6-10,
// 11-15, 16-25, 26-35.
inline constexpr const char* kGradeLetters[5] = {"C", "B", "A", "S", "X"};

// Kind 1 guns and 2 outfits give 0-4; kind 3 treasures their own scale (1-10 → 1, 11-20 → 2,
// 21-30 → 3, 31-40 → 4, 41-80 → 5, 81-90 → 4); -1 for any other id or kind.
double s_get_rank(double kind, double id);
// Grade 0-4 of outfit 1-35; -1 outside.
double get_out_rank(double id);
// Palette colour of the grade for kind 1 (gun) or 2 (outfit); -1 outside the bands.
double s_get_cc(double kind, double id);
// Writes the grade letter into the box's `sp_rank` and its colour into `sp_rank_c`. Ids
// below the first band read as C; ids above the last leave both fields as they were.
void s_get_item_rank(ui_info& self, double kind, double id);

// ---- gold prices --------------------------------------------------------------------------
// The price of an offer. When `cc` is given, the price colour goes into its entry `slot`.
// A number for every kind but 10, whose price is the elf's recipe text (paid outside gold);
// -1 for an unknown kind.
eng::Value s_getcost(double kind, double value, double slot = 0, eng::GArray* cc = nullptr);
// Price of a gun and of an outfit piece; the colour into `cc[slot]` when given (none for an
// id outside the bands).
double s_getqqcost(double gun, double slot = 0, eng::GArray* cc = nullptr);
double s_getofcost(double code, double slot = 0, eng::GArray* cc = nullptr);

// ---- pictures -----------------------------------------------------------------------------
// Sprite of an offer; 0 for an unknown kind.
double s_getpic(double kind, double value);
// Sprite of a gun (the evolved look when evolved in the run); ids outside 1-56 show gun 1.
double s_getqq(double gun);
// Sprite of an outfit piece by offer code (awakened look when awakened); bad ids show outfit 1.
double s_getof(double code);
// Badge sprite of a purchase level: kind 1 outfits, any other kind guns.
double get_buyrank(double level, double kind);
// "枪支购买等级:" (kind 0) or "装备购买等级:" followed by the level's letter.
std::string s_buylevel(double kind, double level);

// ---- the network shop ---------------------------------------------------------------------
// Star-ticket price of a treasure.
double get_item_cost(double id);

// ---- per-grade counts (five entries, grades 0-4) ----------------------------------------------
// Sets completed in the run, guns used in the run (the starting gun never counts), and
// treasures held (41-100 together in the last entry). All zeros without a hero.
eng::GArray get_out_rank_num();
eng::GArray get_qq_rank_num();
eng::GArray get_item_rank_num();

// ---- the offers ----------------------------------------------------------------------------
// Kind of a fresh slot; k = shop_type + 1 for the special shops, 1 or 0 for the ordinary one
// (whether the gun in hand uses ammunition). Reads the shop's refresh count.
double s_choose_type(const sys_choose& shop, double k);
// Value of a gun (k 0, 3, 5), outfit (1, 4, 6) or treasure rank (2) offer; -1 when no owned
// gun or outfit turned up.
double s_random_item(const sys_choose& shop, double k);
// 0 (body) or 100 (head), to balance the pieces among the saved slots.
double choose_out_hb();

// ---- buying -----------------------------------------------------------------------------------
// Applies a bought offer to the hero.
void s_choose(double kind, double value);
// The hero's purchase counter `shop[index]` += add.
void s_choose_ck(double index, double add);
// Moves a purchase level one row after a purchase: k 0 guns, any other value outfits.
void s_shop_lv(double k);

}  // namespace game
