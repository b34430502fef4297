#pragma once
// The life of a column hazard on the floor, shared by the chaos demon's black geyser and the
// thunder dragon's ground bolt: it swells to full size while its wind-up (`ptime`) runs out,
// erupts with two sounds and a shake, strikes its column every 5 steps while sparks rise from
// the floor, then shrinks away. `atime2` carries its strength to the drawing.
#include "core/particle_catalogue.h"

namespace game {

struct ef_circle;

struct FloorColumn {
    int sound_a;                       // the eruption's two sounds and their pitches
    double pitch_a;
    int sound_b;
    double pitch_b;
    void (*strike)(ef_circle&);        // one strike down the column
    double floor_y;                    // where the sparks rise from
    double spread;                     // the sparks' half width
    int ParticleHandles::*sparks;      // their kind
    double sparks_until;               // no sparks once the clock is below this
    double ends_at;                    // the clock value at which the column starts to shrink
};

// One step of a column of `kind`, at game speed g.
void floor_column_step(ef_circle& c, double g, const FloorColumn& kind);

}  // namespace game
