#include "growth/awakening.h"

namespace game {

// stand-in: outfit awakening arrives with the growth systems; no outfit is awakened yet,
// so there is no imprint, no stance and no skill to use.
double ako_symbol(double, std::optional<double>) { return -1; }

double ako_ex(double n) {
    // stand-in: see above; the arrival hook has nothing to do yet.
    return n == 1 ? -1 : 0;
}

double ako_skill(double) {
    // stand-in: see above; every use is refused.
    return -1;
}

void ako_5_do() {
    // stand-in: see above; there is no stance to end.
}

void set_ak_atr(player&, double, double, double, double) {
    // stand-in: awakening levels and factors arrive with the awakening tables; an awakened
    // piece adds nothing beyond its plain row yet.
}

void ako_to_suc(double, double, double) {
    // stand-in: see above; no condition makes progress.
}

std::array<std::string, 3> get_ako_info(double, const std::string&) { return {}; }

}  // namespace game

namespace game {

void ako_do(double id) {
    // stand-in: awakening an outfit in the run arrives with the awakening screens; the charge
    // its caller pays is all that happens yet.
    (void)id;
}

}  // namespace game
