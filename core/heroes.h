#pragma once
// Heroes and talents: the thirteen heroes' fixed facts, and the talents' levels, prices,
// values, names, colours and texts.
#include <string>

#include "engine/world/instance.h"

namespace game {

// ---- the roster -------------------------------------------------------------------------
inline constexpr int kHeroCount = 13;

// Display name with its dashes ("-方块人-"); 13 is the second twin, -9 the mascot pet's line.
std::string get_hero_name(double hero);
// Colour (blue in the high byte); white for any id outside 0-12.
int get_hero_color(double hero);
// The star price of unlocking a hero (the first argument is the price kind, always 0).
double get_hero_cost(double kind, double hero);
// One-line description; "" outside 0-12.
std::string get_hero_detail(double hero);
// kind 0: how the hero gains energy; kind 1: its constellation skill; "" otherwise.
std::string get_hero_sp(double hero, double kind);
// A hero's pictures: body, head, their scale (0.7) and its item picture (50 + hero); an
// unknown hero looks like hero 0.
struct HeroSprites {
    double body, head, scale, item;
};
HeroSprites hero_sprites(double hero);
// Sets the caller's `hero_sprb`, `hero_sprh`, `hero_sprs` and `spr_hero_item` to those.
void get_hero_spr(eng::Instance& self, double hero);
// Always 0: both looks of a hero are the same pictures.
double change_hero();

// ---- talents ----------------------------------------------------------------------------
// Base talent k of hero h is 4h + k (0-51); element talent k is 60 + 4h + k (60-111).
inline constexpr int kTalentMaxLevel = 20;

// Stored level (save keys a_atk, a_num, a_coin, a_hp for 0-3, "abi_" + id otherwise).
double s_get_ability(double talent);
// Stores a level as given.
void s_set_ability(double talent, double level);
// Price curve of a hero's base talents: 0 for heroes 0-1, 1 for 2-5, 2 for 6-12.
double get_hero_ability_type(double hero);
// The stars that buy level + 1 on a curve (0-3; any other curve prices like 2).
double s_getAbilityCost(double curve, double level);
// The talent's effect value at a level; the level itself for an id without an entry.
double s_getAbilityValue(double talent, double level);
// Display name ("-初始攻击-"); "" for an id without a talent.
std::string get_hero_ability_name(double talent);
// Colour of a display name; white for any other text.
int get_hero_ability_color(const std::string& name);
// Description template of a display name (n marks the value); "暂未开放内容" otherwise.
std::string get_hero_ability_de(const std::string& name);
// The four templates of the set the theatre shows (its `ability_type`), one per line.
std::string get_hero_ablity_info(double hero);
// The same for an explicit set: 0 base, 1 element.
std::string get_hero_ablity_info(double hero, double set);
// Eight talent lines with values and gold brackets in markup. Mode 0: the run's values
// (`system.ability`) of `hero`; mode 1: the stored levels of the caller's `type`.
std::string get_hero_ablity_info_game(eng::Instance& self, double hero, double mode);

}  // namespace game
