#pragma once
// The backdrop behind the theatre.
#include "engine/world/instance.h"

namespace game {

// Paints the backdrop of the theatre's arena map every frame, then the white flash of a
// rebuilt arena fading over 50 frames.
struct ui_backDraw : eng::Object<ui_backDraw> {
    FIELDS(ui_backDraw, (double, unused, 0))

    void create() override { depth = 1000; }
    void draw() override;
};

}  // namespace game
