#pragma once
// The game's globals, read like the rules name them: global.SSN, global.GAME_SPEED.
// Each subsystem adds the members it owns here, with their start values.

namespace game {

struct Globals {
    // Save write freeze: 0 while writes are allowed, 64 after a failed seal test.
    double SSN = 0;
    // Scales every movement and timer of a run: 1 normal, 0 paused.
    double GAME_SPEED = 1;
    // Mode of the run: 0 normal, 1 speed, 2 challenge, 3 arcade, 9 practice.
    double g_mode = 0;
};

extern Globals global;

}  // namespace game
