#include "achievements/medal_run.h"

namespace game {

void ac_aac(double) {
    // stand-in: one-shot badges arrive with the badge engine; nothing is granted yet.
}

double medal_tag_value(double tag) {
    // stand-in: the entries' values arrive with the star medal; each entry adds 1.
    return tag >= 1 && tag <= 99 ? 1 : 0;
}

eng::GArray get_exsm(const eng::GArray&) {
    // stand-in: the medal's extra entry arrives with the star medal; none (tag 0, value 0).
    return eng::GArray{0, 0};
}

double ac2mtag(double) {
    // stand-in: the badge-to-entry table arrives with the badges; no badge unlocks an entry.
    return -1;
}

}  // namespace game
