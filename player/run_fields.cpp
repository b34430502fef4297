/*
 * Reads or writes one field of the first system instance, which the caller picks by pointer to
 * member, so a new double or array field needs no accessor of its own.
 */
#include "player/run_fields.h"

#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

double run_num(double system::*field) {
    const system* s = eng::first<system>();
    return s ? s->*field : 0;
}

eng::GArray run_array(eng::GArray system::*field) {
    const system* s = eng::first<system>();
    return s ? s->*field : eng::GArray{};
}

void run_set(double system::*field, double v) {
    if (system* s = eng::first<system>()) s->*field = v;
}

void run_set(eng::GArray system::*field, const eng::GArray& v) {
    if (system* s = eng::first<system>()) s->*field = v;
}

}  // namespace game
