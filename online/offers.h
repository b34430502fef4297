#pragma once
// Reward offers.
#include <string>

namespace game {

// Pays the offer at once and returns 1.
double show_ad(const std::string& label, double code);
void ad_rewards(double code);
// 1 while offers are shown.
double ad_isopen();

}  // namespace game
