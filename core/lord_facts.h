#pragma once
// What the folders below bosses/ ask of a lord by its id: the part of its record
// (bosses/lord.h `LordRecord::facts`) that scoring, badges, drops, the hero's marks and the
// return fire read, its tier and which lord the current map holds. Each lord's own file fills
// its record; bosses/ answers.

namespace game {

// What a lord's defeat scores before the difficulty multiplies it.
struct LordScore {
    double speed = 100;                     // speed mode
    double arcade = 100;                    // arcade mode
    double arcade_final = 0;                // arcade mode with the final challenge taken (0: as arcade)
    // Every other mode: the base, the bonus for meeting it early and the floor score it is
    // measured against (0: no bonus), and a factor once the final challenge is taken.
    double base = 100, bonus = 0, limit = 0;
    double final_factor = 1;
};

struct LordFacts {
    LordScore score{};
    int badge = 0;                          // its boss badge
    // On a badge two forms share: the levels only the other form earns, failed as it falls
    // (0 ends the list).
    int shared_fails[2] = {};
    int drop = 1;                           // what its defeat drops
    int proof = 1;                          // what a perfect fight against it drops
    int element = 0;                        // the element its mark gives the hero (0 none)
    bool fires_back = false;                // it answers the hero's bullets as plain opponents do
};

// The facts of lord `id`; null for an id that is no lord's.
const LordFacts* lord_facts(double id);
// The lord whose badge is `badge` alone (a badge two forms share names neither); 0 for none.
double lord_of_badge(double badge);

// The lord of the current map (practice may name one), from the records' maps
// (bosses/lord.cpp).
double get_big_boss_id();
// A lord's tier, 0-5 (bosses/lord.cpp).
double get_boss_level(double id);

}  // namespace game
