#include "achievements/badges.h"

#include "core/save_store.h"
#include "engine/util/numtext.h"

namespace game {

void ac_eneny(double, double, double, std::optional<double>) {
    // stand-in: the boss badges arrive with the badge engine; nothing is counted yet.
}

void ac_player(double, double, double, std::optional<double>) {
    // stand-in: the hero badges arrive with the badge engine; nothing is counted yet.
}

double get_aac(double id) { return SC_INI_R("game_db", "aac_" + eng::num_to_text(id), 0); }

}  // namespace game
