#include "achievements/badges.h"

#include <algorithm>

#include "core/digit_string.h"
#include "core/save_store.h"
#include "engine/input/input.h"
#include "engine/world/world.h"
#include "engine/util/numtext.h"

namespace game {

void ac_eneny(double, double, double, std::optional<double>) {
    // stand-in: the boss badges arrive with the badge engine; nothing is counted yet.
}

void ac_player(double, double, double, std::optional<double>) {
    // stand-in: the hero badges arrive with the badge engine; nothing is counted yet.
}

double get_aac(double id) { return SC_INI_R("game_db", "aac_" + eng::num_to_text(id), 0); }

double get_ac(double id) { return get_sv("ac0", id); }

std::string ac_name(double id) { return "徽章" + eng::num_to_text(id); }

void ui_acinfo::step() {
    if (eng::touch_released(0) || eng::back_pressed()) eng::instance_destroy(*this);
}

ui_acinfo* ac_show(double id, double level) {
    ui_acinfo* card = eng::instance_create<ui_acinfo>(0, 0);
    card->id = id;
    card->level = std::min(level, 9.0);
    return card;
}

}  // namespace game
