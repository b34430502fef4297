#pragma once
// The darkness of the costume lord's nightmare: the arena goes black but for a square of light
// that follows the hero and shrinks, while yellow hearts widen it again. Hunters coming close
// to a wide light are turned away; once it has shrunk to its floor they get through.
#include "engine/world/instance.h"
#include "guns/lord_shots.h"

namespace game {

struct o_envelop : eng::Object<o_envelop> {
    FIELDS(o_envelop,
        (double, ptime, 4)        // the light's target: the size eases toward 2 x ptime
        (double, pp, 0)           // 0 opening, 1 shrinking, 2 closing
        (double, atime, 0)        // steps in the current phase
        (double, show_heart, 0))  // 1: yellow hearts stay visible in the dark

    void create() override;
    void step() override;
    void draw() override;
};

// The window the nightmare opens, dark in `colour`, centred on the hero.
o_envelop* c_envelop(int colour);
// A yellow heart shot by the hero: the light's target grows by 3, at most 4.
void envelop_widen(o_envelop& w);

}  // namespace game
