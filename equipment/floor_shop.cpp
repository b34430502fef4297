#include "equipment/floor_shop.h"

#include "core/ui_basic.h"
#include "engine/world/world.h"

namespace game {

void sys_choose::step() {
    if (opened == 1 && ++steps >= 2) eng::instance_destroy(*this);
}

void sys_choose::user_event(int n) {
    if (n == 10) opened = 1;
}

void sys_choose::destroy() { ui_isopen_off(*this); }

void s_choose_offqq(sys_choose& shop) {
    if (shop.offgun > 1) shop.offgun_offered = 1;
}

}  // namespace game
