#include "achievements/badge_ids.h"

namespace game {

namespace {

double enemy_to_badge(double id) {
    if (id < 0) return 0;
    if (id <= 50) return id;
    if (id >= 51 && id <= 57) return id + 20;   // the seven sins
    if (id == 58) return 51;
    if (id == 59 || id == 60) return 61;        // map 0's two lords share one badge
    if (id >= 61 && id <= 69) return id - 9;
    if (id == 70) return 78;
    if (id == 71) return 79;
    if (id >= 81 && id <= 89) return id - 19;
    if (id == 90) return 80;
    return id;
}

double badge_to_enemy(double id) {
    if (id == 51) return 58;
    if (id >= 52 && id <= 60) return id + 9;
    if (id >= 62 && id <= 70) return id + 19;
    if (id >= 71 && id <= 77) return id - 20;
    if (id == 78) return 70;
    if (id == 79) return 71;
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
