#pragma once
// Reward offers.
#include <string>

namespace game {

// Pays the offer at once and returns 1.
double show_ad(const std::string& label, double code);
void ad_rewards(double code);
// 1 once the title has started the client (every build), else 0.
double ad_isopen();

}  // namespace game
