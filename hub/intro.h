#pragma once
// The first-launch intro: the title voice, the crack intro obj_story and the opening
// monologue, whose last line starts the tutorial run.
#include "engine/world/instance.h"

namespace game {

// The crack intro. Phases: -1 to 2 cracks, 3 bars closing, 4 caption, 5 black.
struct obj_story : eng::Object<obj_story> {
    FIELDS(obj_story,
        (double, type, 1),
        (double, pp, -1),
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

// stand-in: the tutorial prompt controller arrives with the tutorial; it only has to exist
// and outlive the rooms.
struct sys_guide : eng::Object<sys_guide> {
    void create() override { persistent = true; }
};

// stand-in: the cut-in dialogue arrives with the tutorial's dialogue; this plays the two
// beats the intro needs with their timing: line 0 at the 60th step, each line held `hold`
// steps, and the hand-offs on the lines the intro listens for.
struct intro_cutin : eng::Object<intro_cutin> {
    FIELDS(intro_cutin,
        (double, did, 2),          // 2 the title voice, 1 the opening monologue
        (double, lines, 4),
        (double, hold, 150),
        (double, line, -1),        // the line shown, -1 before the first
        (double, clock, 0),        // steps until the next line (or the end)
        (double, red_time, 0),     // steps the current line stays red
        (double, out, 0))          // 1 sliding out

    void create() override;
    void step() override;
    void draw() override;

private:
    void show_line();
};

}  // namespace game
