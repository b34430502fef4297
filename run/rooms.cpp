#include "run/rooms.h"

#include "core/save_store.h"
#include "engine/gfx/draw.h"
#include "objects/system.h"

namespace game {

void add_run_rooms(eng::World& w) {
    w.add_room({kRunRoom, [](eng::World& world) {
                    eng::sprite_flush_all();   // what the last room asked to have painted ahead
                    system* s = world.first<system>();
                    if (!s) s = world.create<system>(0, 0);
                    // A continued run keeps its controller; it re-reads the daily reward.
                    s->cre = SC_INI_R("game_db", "creward", -1);
                }});
}

}  // namespace game
