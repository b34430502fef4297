#pragma once
// How many guns there are: ids 1..kGunCount, each with its picture, its table row, its
// evolved form and its slot in the hero's records (index 0 unused).
namespace game {
inline constexpr int kGunCount = 56;
}  // namespace game
