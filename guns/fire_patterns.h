#pragma once
// The numbers of the opponent's fire patterns (what fire_e takes), in bands that never meet.
// An opponent fires the gun in its hand by the gun's own id, so the guns' band is the gun ids
// and every other band starts above the last gun.
#include "art/gun_count.h"

namespace game {

struct PatternBand {
    int first, last;
    // A whole number inside the band (fractions and out-of-range values name no pattern).
    constexpr bool holds(double pattern) const {
        return pattern >= first && pattern <= last && pattern == static_cast<double>(static_cast<int>(pattern));
    }
};

// The gun look-alikes: gun g fires pattern g; 0 and 1 are also the plain sub-shots of bursts.
inline constexpr PatternBand kGunPatterns{0, kGunCount};
// The lords' own patterns; each lord claims its part in its record.
inline constexpr PatternBand kLordPatterns{57, 243};
// The gliding orb, the fan and the homing orb, inside the lords' band: any lord's to fire, and
// the only lord patterns that play the gun's fire frame.
inline constexpr PatternBand kAnyLordPatterns{200, 202};
// The seven devils': devil n uses 7n1-7n3.
inline constexpr PatternBand kDevilPatterns{711, 773};

static_assert(kGunPatterns.last < kLordPatterns.first,
              "a gun's pattern would be a lord's: an opponent holding it would fire the lord's shot; "
              "a gun past 56 needs the lords' band moved up first (docs/layout.md, Add a gun)");
static_assert(kLordPatterns.last < kDevilPatterns.first, "the lords' and the devils' patterns meet");
static_assert(kAnyLordPatterns.first >= kLordPatterns.first && kAnyLordPatterns.last <= kLordPatterns.last);

}  // namespace game
