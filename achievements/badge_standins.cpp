// What the badge rules call of the player badges and the award toasts until they land.
#include "achievements/badges.h"

namespace game {

void ac_player(double, double, double, std::optional<double>) {
    // stand-in: the player badges arrive with their own rules; nothing is counted yet.
}

void ac_medal_show(double, double, double id, double level) {
    // stand-in: the award toast arrives with the badge card; the holder card opens instead.
    if (ui_acinfo* card = ac_show(id, level)) card->type = 1;
}

}  // namespace game
