#pragma once
// The backdrop behind the theatre.
#include "engine/world/instance.h"

namespace game {

// stand-in: the map backdrop painter (draw_hero_bg) arrives with the scenery; this paints
// the arena's sky in the theatre's hue and the hall below, and fades the white flash of a
// rebuilt arena.
struct ui_backDraw : eng::Object<ui_backDraw> {
    FIELDS(ui_backDraw, (double, unused, 0))

    void create() override { depth = 1000; }
    void draw() override;
};

}  // namespace game
