#pragma once
// Reward offers and the platform's other calls. This desktop build has no ads: an accepted
// offer pays at once, as the platform layer answers it here.
#include <string>

namespace game {

// Pays the offer at once and returns 1.
double show_ad(const std::string& label, double code);
// Pays offer `code`: 1 the floor shop's gold, 3 a free revive, 5 1000 stars, 6 a free star
// show, 8 the run's star award again; any other code nothing.
void ad_rewards(double code);
// 1 once the title has started the client (every build), else 0.
double ad_isopen();
// The theatre's hook for a platform offer of its own; this build has none.
void show_sp_ad();
// The store-review request: on iOS the platform's prompt (or the store page when it shows
// none) and 300 stars of thanks; nothing on any other platform.
void requestReview();
// The platform's store-review prompt; false when it showed none. Only the iOS build has one.
bool platform_review_prompt();

}  // namespace game
