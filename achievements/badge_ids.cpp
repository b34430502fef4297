#include "achievements/badge_ids.h"

#include "core/lord_facts.h"

namespace game {

namespace {

// Enemy ids 83-90 that no lord of ours bears keep their badges' places after the lords'.
double enemy_to_badge(double id) {
    if (id < 0) return 0;
    if (id <= 50) return id;
    if (id >= 51 && id <= 57) return id + 20;   // the seven sins
    if (const LordFacts* lord = lord_facts(id)) return lord->badge;
    if (id >= 83 && id <= 89) return id - 19;
    if (id == 90) return 80;
    return id;
}

double badge_to_enemy(double id) {
    if (const double lord = lord_of_badge(id); lord > 0) return lord;
    if (id >= 64 && id <= 70) return id + 19;
    if (id >= 71 && id <= 77) return id - 20;
    if (id == 80) return 90;
    return id;
}

double badge_to_number(double id) {
    if (id >= 101 && id <= 135) return id - 100;
    if (id >= 137 && id <= 149) return id - 137;
    return id;
}

}  // namespace

double ac_e2id(double id, double mode) {
    if (mode == 1) return badge_to_enemy(id);
    if (mode == 2) return badge_to_number(id);
    return enemy_to_badge(id);
}

}  // namespace game
