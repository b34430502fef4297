#pragma once
// The first-launch intro: the title voice, the crack intro obj_story and the opening
// monologue, whose last line starts the tutorial run.
#include "engine/world/instance.h"
#include "guide/sys_guide.h"

namespace game {

// The crack intro. Phases: -1 to 2 cracks, 3 bars closing, 4 caption, 5 black.
struct obj_story : eng::Object<obj_story> {
    FIELDS(obj_story,
        (double, type, 1)
        (double, pp, -1)
        (double, atime, 0))

    void create() override;
    void step() override;
    void draw() override;

private:
    void crack();
};

// The caption's alpha at phase-4 clock t: in over 100 steps, held 100, out over 200.
double story_caption_alpha(double t);

// Starts the title voice (the title's lead-in has run out).
void intro_voice_start();
// Starts the opening monologue (the crack intro has gone black).
void intro_monologue_start();

}  // namespace game
