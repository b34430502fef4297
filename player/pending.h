#pragma once
// Neighbours the hero calls whose owners are still building them. Each line here is a
// temporary bridge in its own namespace, so it can never clash with the real one; when the
// owner's header lands, the call site switches to it and the bridge goes.
#include <string_view>

#include "engine/util/value.h"
#include "engine/world/instance.h"

namespace game {
struct player;
}

namespace game::pending {

// A setting kept on the app controller, by name; the default without one.
double setting(std::string_view name, double fallback);
// A field of the run controller, by name (0 / nothing without a run).
eng::Value sys_get(std::string_view name);
double sys_num(std::string_view name);
void sys_set(std::string_view name, const eng::Value& v);

// stand-in: the lord's arena marker arrives with the lord stage; it is never reached yet.
bool boss_arena_reached(const player& self);
// stand-in: the floor shop and the event wheel arrive with the floor choices; no overlay
// waits for the zoom yet.
void overlay_view_ok();
// stand-in: the platform value arrives with the app controller; this is the desktop build.
bool on_desktop();
// stand-in: the run seeds arrive with the run controller; the stream is left alone.
void RD_SEED_SET(double kind);
// stand-in: the map colours arrive with the run controller; white for every map.
double get_map_cc(double map);
// stand-in: quest progress by event arrives with the quests; nothing is counted yet.
void quest_ck(double id, double n);
// stand-in: the run's map rules arrive with the run controller; every factor stays 1
// and the attributes are recomputed.
void map_sp_do(player& self);

// stand-in: treasure gains arrive with the treasures; nothing is gained yet.
void s_get_item(double id);

}  // namespace game::pending
