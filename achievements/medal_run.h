#pragma once
// One-shot badges, granted where their deed happens.

namespace eng {
class Instance;
}

namespace game {

// Grants one-shot badge `id` outright when it is still at level 0; its award toast opens where
// `self`, the instance whose deed it was, stands.
void ac_aac(const eng::Instance& self, double id);
// The theatre opening's secret: every map badge above level 3.
void ac_theatre_secrets(const eng::Instance& theatre);

}  // namespace game
