#include "companions/heroes.h"

#include <string>

#include "art/art.h"
#include "core/save_store.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"

namespace game {

void get_hero_spr(eng::Instance& self, double hero) {
    // Hero h wears head s_hero_(2h) on body s_hero_(2h+1); an unknown hero looks like hero 0.
    int h = hero >= 0 && hero <= 12 ? static_cast<int>(hero) : 0;
    self.set_field("hero_sprb", sprite_of("s_hero_" + std::to_string(2 * h + 1)));
    self.set_field("hero_sprh", sprite_of("s_hero_" + std::to_string(2 * h)));
}

double s_get_ability(double talent) {
    static const char* first[] = {"a_atk", "a_num", "a_coin", "a_hp"};
    if (talent >= 0 && talent < 4) return SC_INI_R("game_db", first[static_cast<int>(talent)], 0);
    return SC_INI_R("game_db", "abi_" + eng::num_to_text(talent), 0);
}

double s_getAbilityValue(double, double) {
    // stand-in: the talent value tables arrive with the heroes; every talent is worth 0.
    return 0;
}

void ui_3dinfo::step() {
    if (eng::touch_released(0) || eng::back_pressed()) eng::instance_destroy(*this);
}

std::string get_hero_name(double hero) {
    // stand-in: the hero roster's names and colours arrive with the heroes; the first hero's
    // name is known, the others are shown by number in white.
    if (hero == 0) return "-方块人-";
    return "-英雄" + eng::num_to_text(hero) + "-";
}

double get_hero_color(double) { return 16777215; }

}  // namespace game
