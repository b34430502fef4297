/*
 * Turns a pet skill id and a level into a number pair, and answers the simpler questions that hang
 * on the id: owner, list colour, random draw, price and text. Ids 1-65 lie in blocks of five per
 * hero and 66-95 are generic, so ownership and draws are plain arithmetic on the id. Values come
 * from one constant table indexed by id: the level picks one of five rank bases, then the row's
 * term says how the level joins in. Ids and levels arrive as doubles, so each table lookup tests
 * its range before it converts to an index.
 */
#include "companions/pet_skills.h"

#include "companions/pet_run.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/global.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"

namespace game {

namespace {

// How a skill's level enters its value. B is the base of the level's rank, L the level
// (99 counts as 100).
enum class Term {
    none,      // B
    lin,       // B + L x k
    // Floors only the level's share, not the sum. Skill 1 at level 45 has base 20, so it gives 20
    // + floor(22.5) = 42.
    flo,       // B + floor(L x k)
    sub,       // B - L
    pair_lin,  // [B, L x k]
    pair_sub,  // [B, k - L]: an interval that shortens as the level rises
    // The 0.3 is written in the switch, so the row's k is not read. Skill 51 at level 55 has base
    // 3 and gives [3, 9 + floor(16.5)] = [3, 25].
    pair_dice, // [B, 3 x B + floor(L x 0.3)]
};

// One skill's numbers: a base for each of the five ranks, lowest first. Bases may fall as well as
// rise, as in rows 11, 75 and 92, so code must not take a higher rank to mean a larger number. k
// is unused by none, sub and pair_dice.
struct Row {
    std::array<double, 5> base;
    Term term;
    double k;
};

using T = Term;
// Index = skill id; row 0 is the empty slot.
constexpr std::array<Row, 96> kRows{{
    {{0, 0, 0, 0, 0}, T::none, 0},
    // hero 0
    {{5, 10, 20, 50, 100}, T::flo, 0.5},
    {{10, 20, 30, 40, 50}, T::lin, 0.5},
    {{2, 5, 10, 20, 30}, T::flo, 0.1},
    {{10, 20, 30, 40, 50}, T::lin, 0.5},
    {{5, 10, 20, 35, 60}, T::lin, 0.5},
    // hero 1
    {{5, 10, 20, 35, 60}, T::lin, 0.2},
    {{5, 10, 20, 35, 60}, T::lin, 0.1},
    {{10, 15, 20, 25, 30}, T::lin, 0.2},
    {{1, 2, 3, 4, 5}, T::pair_lin, 0.7},
    {{30, 50, 80, 120, 200}, T::lin, 1},
    // hero 2
    {{1000, 800, 700, 600, 500}, T::pair_lin, 2},
    {{5, 10, 15, 20, 30}, T::lin, 0.2},
    {{1, 3, 6, 10, 15}, T::flo, 0.1},
    {{10, 20, 30, 45, 60}, T::lin, 0.3},
    {{5, 10, 15, 20, 30}, T::lin, 0.1},
    // hero 3
    {{0, 1, 2, 3, 4}, T::none, 0},
    {{5, 10, 20, 35, 60}, T::lin, 0.2},
    {{10, 15, 30, 50, 100}, T::lin, 1},
    {{15, 30, 40, 50, 70}, T::pair_lin, 0.1},
    {{10, 20, 40, 70, 150}, T::lin, 1},
    // hero 4
    {{1, 3, 6, 10, 20}, T::lin, 0.1},
    {{5, 10, 15, 20, 40}, T::lin, 0.2},
    {{1, 3, 6, 10, 20}, T::lin, 0.2},
    {{1, 2, 3, 4, 5}, T::flo, 0.1},
    {{1, 2, 4, 6, 10}, T::flo, 0.1},
    // hero 5
    {{2, 4, 7, 10, 15}, T::lin, 0.1},
    {{60, 100, 150, 220, 300}, T::pair_lin, 1},
    {{5, 10, 15, 20, 40}, T::lin, 0.1},
    {{50, 70, 100, 150, 250}, T::lin, 1},
    {{20, 50, 100, 200, 500}, T::lin, 2},
    // hero 6
    {{1, 2, 3, 5, 8}, T::pair_lin, 0.3},
    {{10, 20, 30, 50, 70}, T::lin, 0.3},
    {{1, 5, 10, 20, 40}, T::flo, 0.5},
    {{10, 15, 20, 30, 50}, T::pair_lin, 0.4},
    {{20, 40, 70, 120, 200}, T::lin, 1},
    // hero 7
    {{5, 10, 15, 20, 30}, T::lin, 0.2},
    {{3, 6, 10, 20, 30}, T::lin, 0.3},
    {{100, 150, 250, 400, 600}, T::pair_lin, 0.7},
    {{1, 2, 3, 4, 5}, T::pair_lin, 0.1},
    {{10, 20, 40, 80, 150}, T::lin, 1},
    // hero 8
    {{10, 30, 50, 70, 100}, T::lin, 1},
    {{5, 7, 10, 15, 20}, T::lin, 0.1},
    {{10, 20, 35, 50, 80}, T::lin, 0.2},
    {{5, 10, 15, 25, 40}, T::lin, 0.2},
    {{10, 30, 50, 70, 100}, T::lin, 1},
    // hero 9
    {{10, 20, 40, 60, 100}, T::lin, 1},
    {{30, 60, 100, 140, 200}, T::lin, 4},
    {{10, 30, 50, 70, 100}, T::lin, 1},
    {{2, 5, 10, 20, 40}, T::pair_lin, 0.5},
    {{10, 30, 50, 70, 130}, T::lin, 1},
    // hero 10
    {{1, 2, 3, 4, 5}, T::pair_dice, 0},
    {{1, 3, 5, 7, 10}, T::flo, 0.1},
    {{4, 10, 20, 30, 40}, T::flo, 0.4},
    {{2, 4, 8, 12, 20}, T::lin, 0.2},
    {{5, 10, 15, 20, 30}, T::flo, 0.1},
    // hero 11
    {{2, 5, 10, 15, 20}, T::flo, 0.1},
    {{30, 35, 40, 50, 75}, T::flo, 0.2},
    {{5, 10, 20, 30, 50}, T::flo, 0.5},
    {{30, 70, 100, 150, 200}, T::lin, 1},
    {{5, 10, 15, 20, 30}, T::flo, 0.2},
    // hero 12
    {{2, 4, 6, 10, 15}, T::lin, 0.1},
    {{4, 8, 12, 16, 25}, T::lin, 0.1},
    {{2, 5, 10, 15, 20}, T::lin, 0.2},
    {{6, 12, 18, 24, 30}, T::lin, 0.3},
    {{2, 5, 10, 15, 20}, T::lin, 0.2},
    // generic: the pet's attack slots
    {{100, 120, 150, 170, 250}, T::lin, 1},
    {{100, 100, 150, 170, 250}, T::lin, 1},
    {{100, 120, 140, 170, 200}, T::pair_sub, 120},
    {{100, 150, 200, 300, 500}, T::lin, 4},
    {{10, 30, 50, 70, 100}, T::pair_lin, 0.5},
    {{300, 600, 900, 1500, 3000}, T::pair_sub, 180},
    {{100, 120, 140, 160, 200}, T::pair_sub, 350},
    {{100, 140, 180, 220, 300}, T::pair_sub, 600},
    {{100, 140, 180, 230, 300}, T::pair_sub, 500},
    {{500, 400, 300, 200, 120}, T::sub, 0},
    // generic: defence, healing and gains
    {{5, 10, 15, 20, 25}, T::lin, 0.1},
    {{15, 30, 50, 80, 120}, T::pair_lin, 0.3},
    {{5, 10, 15, 25, 40}, T::lin, 0.1},
    {{10, 15, 20, 30, 50}, T::lin, 0.2},
    {{1, 2, 4, 6, 10}, T::flo, 0.2},
    {{10, 15, 20, 30, 50}, T::flo, 0.5},
    {{10, 20, 30, 40, 60}, T::lin, 0.4},
    {{1, 4, 9, 15, 30}, T::flo, 0.2},
    {{10, 20, 30, 40, 60}, T::lin, 0.4},
    {{5, 10, 15, 20, 40}, T::flo, 0.2},
    {{1, 3, 5, 10, 20}, T::lin, 0.1},
    {{10, 15, 20, 30, 50}, T::lin, 0.1},
    {{1, 2, 3, 4, 5}, T::pair_lin, 0.3},
    {{2, 4, 6, 8, 10}, T::lin, 0.1},
    {{1, 2, 3, 4, 5}, T::pair_lin, 0.01},
    {{4, 8, 12, 16, 20}, T::pair_lin, 0.4},
    {{8, 6, 5, 4, 3}, T::pair_lin, 0.4},
    {{10, 20, 30, 40, 50}, T::lin, 0.5},
    {{10, 20, 30, 40, 50}, T::lin, 1},
    // 95, the lord's gift: a per cent that the lord result scales by the lord's level
    {{5, 10, 15, 20, 30}, T::lin, 0.2},
}};
// A std::array accepts too few initialisers and zero-fills the rest, so a dropped row would still
// compile and shift the ids after it. Pinning the last two rows and the first generic one turns
// such a shift into a build error.
static_assert(kRows[95].base[4] == 30 && kRows[94].k == 1 && kRows[66].base[4] == 250, "one row per skill id");

double fl(double v) { return eng::rfloor(v); }

// Gives the id as an int, or -1 for fractions, NaN and anything outside 0-99. The negated test is
// what catches NaN, since its comparisons are false. The range is wider than the table, so a
// caller that indexes must still refuse ids above 95.
int whole_id(double skill) {
    if (!(skill >= 0 && skill <= 99) || eng::rne(skill, fl(skill))) return -1;
    return static_cast<int>(fl(skill));
}

// Folds stray heroes onto the ends, -3 to 0 and 14 to 12, which keeps the block arithmetic below
// within ids 1-65.
int hero_of(double hero) { return static_cast<int>(std::clamp(fl(hero), 0.0, 12.0)); }

}  // namespace

// Integer division maps the blocks: ids 1-5 give hero 0, 16-20 hero 3 and 61-65 hero 12.
int pet_skill_owner(double skill) {
    const int id = whole_id(skill);
    return id >= 1 && id <= 65 ? (id - 1) / 5 : -1;
}

double get_elf_spskill(double mode, std::optional<double> hero) {
    const int h = hero_of(hero ? *hero : global.g_hero);
    if (eng::req(mode, 0)) return irand2(66, 95);
    if (eng::req(mode, 1)) return irand2(5 * h + 1, 5 * h + 5);
    if (eng::req(mode, 2)) {
        // Heroes 0 and 12 sit at the ends of the hero ids, so one of the two ranges below would be
        // empty for them, such as 66 to 65 for hero 12. They draw from their single remaining
        // range instead.
        if (h == 0) return irand2(6, 65);
        if (h == 12) return irand2(1, 60);
        // The two ranges split the draws evenly, whatever their sizes.
        return irand(1) == 0 ? irand2(1, 5 * h) : irand2(5 * h + 6, 65);
    }
    return 66;
}

double get_elf_spskillcc(double skill, double hero) {
    // Has to come first, because the last return would otherwise tint generic skills as another
    // hero's.
    if (skill >= 66) return -1;
    const double h = fl(hero);
    if (skill >= 5 * h + 1 && skill <= 5 * h + 5) return eng::make_colour_rgb(235, 235, 2);
    return eng::make_colour_rgb(247, 115, 255);
}

double get_elf_spcost(double n) {
    static constexpr std::array<double, 22> kPrice{0,    10,    25,    50,    100,   200,   500,   1000,
                                                   1500, 2000,  5000,  7500,  10000, 20000, 25000, 40000,
                                                   50000, 70000, 90000, 100000, 120000, 140000};
    // Anything below 1, NaN included, and anything from 22 up costs the flat 150000, so the zero
    // in slot 0 is never handed out. A fraction is floored: 21.9 costs 140000.
    if (!(n >= 1) || n >= 22) return 150000;
    return kPrice[static_cast<std::size_t>(fl(n))];
}

// Skill 2 at level 45 is rank 2 with base 30, so it gives 30 + 45 x 0.5 = 52.5.
PetSkillValue get_elf_spskill_v(double skill, double level) {
    const int id = whole_id(skill);
    // Row 0 exists but is refused here. A NaN level would pass through the clamp and make the cast
    // to int undefined, hence the finite test.
    if (id < 1 || id > 95 || !std::isfinite(level)) return {};
    const double lv = std::clamp(level, 0.0, 100.0);
    // Ranks change every 20 levels: 19.9 is rank 0 and 20 is rank 1. Level 100 would give 5, one
    // past the last base, so it is capped at 4.
    const int r = static_cast<int>(std::min(fl(lv / 20), 4.0));
    const double L = lv >= 99 ? 100 : lv;   // the rank is taken first, from the level itself
    const Row& row = kRows[static_cast<std::size_t>(id)];
    const double B = row.base[static_cast<std::size_t>(r)];
    switch (row.term) {
        case T::none: return {B, 0, false};
        case T::lin: return {B + L * row.k, 0, false};
        case T::flo: return {B + fl(L * row.k), 0, false};
        // Row 75 is the one that uses this. Its result falls from 500 at level 0 to 120 - 100 = 20
        // at the top, so it stays positive.
        case T::sub: return {B - L, 0, false};
        case T::pair_lin: return {B, L * row.k, true};
        // Each such row has k of at least 120, above the highest L of 100, so the interval stays
        // positive. Skill 68 at level 60 gives [170, 60]. Keep k above 100 in new rows.
        case T::pair_sub: return {B, row.k - L, true};
        case T::pair_dice: return {B, 3 * B + fl(L * 0.3), true};
    }
    return {};
}

double lv_elf_skill(double skill) { return spelf_run_level(skill); }

std::string get_spelf_name(double hero) {
    // The hero id is the index, so the order is fixed and the entry count must match the upper
    // limit tested below. This list has one more entry than the effect texts.
    static constexpr const char* kNames[] = {"-时间齿轮-", "-风车月牙-", "-火爆猛岚-", "-霹雳莱恩-", "-恶魔之瞳-",
                                             "-璇玑喵喵-", "-奶油甜心-", "-傀儡幽灵-", "-贪婪丸子-", "-末路使者-",
                                             "-红莲羔羊-", "-共鸣文鳐-", "-复仇怨念-", "-未知-"};
    // Tested before the range check, which would send -9 to the empty string.
    if (eng::req(hero, -9)) return "-Nova-";
    if (!(hero >= 0 && hero <= 13) || eng::rne(hero, fl(hero))) return "";
    return kNames[static_cast<int>(fl(hero))];
}

std::string get_spelf_info(double hero) {
    // Indexed by hero id like the names, but ending at 12. The # and [$=...] marks are returned as
    // they stand; nothing is laid out here.
    static constexpr const char* kInfo[] = {
        "子弹时间中伤害增加:[$=cc(4)]40%[$=/]",
        "伤害增加:[$=cc(4)]2*爆头数*难度[$=/]",
        "每次触发事件获得:[$=cc(4)]4*难度[$=/] 生命",
        "每次触发事件获得:[$=cc(4)]8*难度[$=/] 攻击",
        "每拥有一个精华宝物#伤害增加:[$=cc(4)]10%[$=/]",
        "获得金币时填充追踪子弹#子弹伤害:[$=cc(4)]1~玩家攻击力[$=/]",
        "领主战开始时获得随机能量#获得能量次数:[$=cc(4)]0~50[$=/]",
        "未搭配套装时受伤减少:[$=cc(4)]50%[$=/]",
        "杀敌越多增加越多伤害#伤害增加:[$=cc(4)]0~杀敌数/2%[$=/]",
        "使用技能后切换形态#蓝色:受伤减少[$=cc(4)]1%*凑齐套装数量[$=/]#红色:伤害增加[$=cc(4)]5%*已买不同武器数量[$=/]",
        "击败领主获得空星#数量:[$=cc(4)]1*局内击败领主次数[$=/]#白羊座击败领主获得星辉#数量:[$=cc(4)]2*局内击败领主次数[$=/]",
        "击杀领主获得宝物#数量:[$=cc(4)]1*局内击败领主次数[$=/]#品级:[$=cc(4)]击败领主次数提高[$=/]",
        "根据提前迎击数获得宝物#数量:[$=cc(4)]1+2*领主等级[$=/]#品级:[$=cc(4)]提前迎击越多品级越高[$=/]",
    };
    if (eng::req(hero, -9)) return "-Nova-";
    if (!(hero >= 0 && hero <= 12) || eng::rne(hero, fl(hero))) return "";
    return kInfo[static_cast<int>(fl(hero))];
}

}  // namespace game
