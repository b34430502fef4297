#include "player/pending.h"

#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "player/player.h"
#include "run/system.h"

namespace game::pending {

double setting(std::string_view name, double fallback) {
    sys_ALL* app = eng::first<sys_ALL>();
    if (!app || !app->has_field(name)) return fallback;
    return app->get_field(name).num();
}

eng::Value sys_get(std::string_view name) {
    system* s = eng::first<system>();
    return s ? s->get_field(name) : eng::Value{};
}

double sys_num(std::string_view name) { return sys_get(name).num(); }

void sys_set(std::string_view name, const eng::Value& v) {
    if (system* s = eng::first<system>()) s->set_field(name, v);
}

double get_map_cc(double) { return 0xFFFFFF; }
void quest_ck(double, double) {}
bool boss_arena_reached(const player&) { return false; }
void overlay_view_ok() {}
bool on_desktop() { return true; }
void RD_SEED_SET(double) {}
void map_sp_do(player& self) { s_set_atr(self, 1); }

void s_get_item(double) {}

}  // namespace game::pending
