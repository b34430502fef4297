#pragma once
// Heroes and talents: the hero sprites and the talent levels kept in the save.
#include <string>

#include "core/ui_basic.h"
#include "engine/world/instance.h"

namespace game {

// Sets the caller's `hero_sprb` and `hero_sprh` (body and head sprites of the hero).
void get_hero_spr(eng::Instance& self, double hero);
// Stored level of a talent (save keys a_atk, a_num, a_coin, a_hp for 0-3, "abi_" + n else).
double s_get_ability(double talent);
// The talent's value at a level.
double s_getAbilityValue(double talent, double level);
// Display name of hero 0-12, framed by dashes, and the hero's colour.
std::string get_hero_name(double hero);
double get_hero_color(double hero);

// stand-in: the detail card's faces (treasure, outfit, boss, pet skill) arrive with the hero
// screens; this card only holds what it was opened for and closes on a tap or the Back key.
struct ui_3dinfo : eng::Object<ui_3dinfo, par_ui> {
    FIELDS(ui_3dinfo,
        (double, type, 0),      // outfit, boss or treasure id
        (double, isboss, 0),
        (double, isitem, 0))
    void step() override;
};

}  // namespace game
