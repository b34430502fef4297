#include "growth/evolution.h"

#include "art/art.h"

namespace game {

double get_gunevo(double gun) {
    if (!(gun >= 1 && gun <= 56)) return -1;
    // stand-in: weapon evolution arrives with the growth systems; no gun is evolved yet.
    return 0;
}

double get_evo_qq_spr(double gun) {
    // stand-in: the evolved gun pictures arrive with weapon evolution; the plain one for now.
    return s_qq(static_cast<int>(gun));
}

}  // namespace game
