#pragma once
// Map entry: the map's unlock mark, its hazard on the hero by difficulty, the intro banner
// and its music; the scene change between two maps of a run; the map lookups.
#include "engine/world/instance.h"

namespace game {

// Applies everything of the map in global.GAME_MAP (hazards only when a hero exists).
void map_sp_do();
// Frame of spr_ss_icon for scene-effect card 1-3 of a map.
double get_ss_index(double map, double card);

// The white curtain that sweeps over the scene while it is rebuilt for map_id: 65 steps
// covering, one step rebuilding, 100 steps uncovering; then the next opponent comes.
struct ef_change_scene : eng::Object<ef_change_scene> {
    FIELDS(ef_change_scene,
        (double, pp, 0)           // 0 covering, 1 rebuild, 2 uncovering
        (double, back_x, 0)       // lower edge of the curtain, world units
        (double, map_id, 0))      // destination map

    void create() override;
    void step() override;
    void draw() override;
};

}  // namespace game
