#pragma once
// The tops of what a restore may bring back (the saved types' restore_ranges_) where a count
// has no table of its own.
namespace game {

// Treasure copies, hit stacks, lives: far above anything a run reaches, small enough that a
// loop over one ends at once.
inline constexpr double kSnapshotCountCap = 9999;
// Difficulty grows with some events, but never near this.
inline constexpr double kSnapshotMaxDifficulty = 99;
// The devils are 1-7; an index of the devil order reaches 7 once all are met.
inline constexpr double kSnapshotDevils = 7;

}  // namespace game
