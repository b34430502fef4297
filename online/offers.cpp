#include "online/offers.h"

namespace game {

double show_ad(const std::string& label, double code) {
    (void)label;
    ad_rewards(code);
    return 1;
}

void ad_rewards(double code) {
    // stand-in: the rewards arrive with the reward offers.
    (void)code;
}

double ad_isopen() {
    // stand-in: offers open once the title has started the client (sys_ALL.noad).
    return 0;
}

}  // namespace game
