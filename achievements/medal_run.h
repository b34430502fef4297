#pragma once
// One-shot badges, granted where their deed happens.

namespace eng {
class Instance;
}

namespace game {

// Grants one-shot badge `id` outright when it is still at level 0, with its award toast at
// (x, y), the caller's place.
void ac_aac(double id, double x = 360, double y = 640);
// The same, reported by `self`: the toast opens where it stands.
void ac_aac(const eng::Instance& self, double id);
// The theatre opening's secret: every map badge above level 3.
void ac_theatre_secrets();

}  // namespace game
