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
// Outfits are 1-35 (0 none); a piece's pictures are named from 2 id - 1 and 2 id.
inline constexpr double kOutfitIds = 35;
// Enemy ids end at 90 (traits 1-50, devils 51-57, lords from 58): a lord id past them is
// no lord's.
inline constexpr double kSnapshotEnemyIds = 90;
// A lord's spare lives are the difficulty less its treasures, one more for lord 71; each
// is a heart the HUD draws every frame.
inline constexpr double kSnapshotLordLives = kSnapshotMaxDifficulty + 1;
// Stored star bullets of outfit 7's awakening: each opponent adds at most its points times
// 10 (200 at the 20 points a field reaches, 990 at the 99 a save's digits hold), and what the
// volleys of a short duel leave adds up over the floors: a thousand is within play (its
// volleys keep some 250 stars in flight).
inline constexpr double kSnapshotStarVolleys = 1000;
// The curse level grows by 2 at each curse event, at most one on each of the hundred floors
// of the longest run; a cursed opponent throws that many sparkles at a time.
inline constexpr double kSnapshotCurseLevel = 200;

// A turret's fire-rate factor is its gun's rate (5 at most, gun 53; gun 51 reaches 2.5 at its
// ninth star) plus 0.1 for each copy of the reload treasure held. A hundred copies is more
// than the longest run gathers: 15, a shot every 2.7 steps.
inline constexpr double kTurretFireRateTop = 5 + 0.1 * 100;

}  // namespace game
