#include "online/offers.h"

#include "engine/world/world.h"
#include "growth/revive.h"
#include "hub/star_shows.h"
#include "hub/sys_level.h"

namespace game {

double show_ad(const std::string& label, double code) {
    (void)label;
    ad_rewards(code);
    return 1;
}

void ad_rewards(double code) {
    // The free draw of the theatre's arena.
    if (code == 6) {
        if (sys_level* lv = eng::first<sys_level>()) free_draw_reward(*lv);
        return;
    }
    // stand-in: the other rewards arrive with the reward offers.
    if (code == 3) revive_free();
}

double ad_isopen() {
    // stand-in: offers open once the title has started the client (sys_ALL.noad).
    return 0;
}

}  // namespace game
