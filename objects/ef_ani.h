#pragma once
// The one-shot animation: every instance plays one effect and removes itself. Its sprite
// picks what it does: most are looks only (sparks, claws, lava bubbles, lock rings, emoji),
// a few carry rules (the cone strike, the temple ending, the revival ring, the name card).
#include <string>

#include "engine/world/instance.h"

namespace game {

struct ef_ani : eng::Object<ef_ani> {
    FIELDS(ef_ani,
        (double, sp_time, 0)      // per-sprite timer, phase, count or parameter
        (double, sp_time2, 0)     // second per-sprite value
        (double, atime, 0)        // animation clock
        (double, pp, 0)           // per-sprite state
        (double, myid, -1)        // instance followed or flown to
        (double, size, 1)         // growth per frame or base scale
        (double, fix_y, 0)        // offset from the followed instance
        (std::string, text, "")   // a name card's text
        (double, text_flag, 0)    // 1: a name card
        (double, asp, 1))         // pace of the short sparks

    void create() override;
    void step() override;
    void draw() override;

    // Which sprite rules it follows, worked out again whenever its sprite changes.
    int branch = -1;
    double branch_sprite = -2;
};

// The temple ending: the element ball (element 0-3) that flies into the hero and turns into
// the light column that lifts it off the map and stores the element; the last map's column
// that ends the run as cleared.
ef_ani* temple_ending_ball(double x, double y, double depth, double element);
ef_ani* last_map_column(double x, double y);

// The name card of an awakened opponent's new trait (or of a failed awakening).
ef_ani* awake_name_card(const eng::Instance& opponent, const std::string& text);

}  // namespace game
