#include "effects/ef_num.h"

#include "engine/world/world.h"

namespace game {

ef_num* c_ef_num(double x, double y, const eng::Value& value, double type) {
    ef_num* e = eng::instance_create<ef_num>(x, y);
    e->num = value;
    e->type = type;
    return e;
}

}  // namespace game
