#include "player/run_fields.h"

#include "engine/world/world.h"
#include "run/system.h"

namespace game {

eng::Value run_get(std::string_view name) {
    system* s = eng::first<system>();
    return s ? s->get_field(name) : eng::Value{};
}

double run_num(std::string_view name) { return run_get(name).num(); }

void run_set(std::string_view name, const eng::Value& v) {
    if (system* s = eng::first<system>()) s->set_field(name, v);
}

}  // namespace game
