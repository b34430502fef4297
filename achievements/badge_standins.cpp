// What the badge rules call of the player badges and the award toasts until they land.
#include "achievements/badges.h"

namespace game {

void ac_player(double, double, double, std::optional<double>) {
    // stand-in: the player badges arrive with their own rules; nothing is counted yet.
}

ui_acinfo* ac_medal_show(double x, double y, double id, double level) {
    // stand-in: the award toast arrives with the badge card; the holder card opens instead.
    ui_acinfo* card = ac_show(id, level);
    card->x = x;
    card->y = y;
    return card;
}

}  // namespace game
