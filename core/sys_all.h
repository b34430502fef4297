#pragma once
// The app-wide controller: one instance for the whole process.
#include "effects/particle_catalogue.h"
#include "engine/world/instance.h"

namespace game {

// stand-in: the app controller's start-up, settings, per-frame services and its other
// alarms arrive with the app controller; this holds what the save store and the particle
// bursts need of it (alarm 5 after a save failure, the two pause-proof particle systems).
// The particle handles (_p_OBJ, _p_ui, ... every kind) are its fields through ParticleHandles.
struct sys_ALL : eng::Object<sys_ALL>, ParticleHandles {
    FIELDS(sys_ALL,
        (double, gameend, 0),     // above 0: the app ends once the box `call_die` is gone
        (double, call_die, -1))   // the failure box, by instance id

    void create() override;
    void alarm(int n) override;
};

// The app controller, made first when none exists.
sys_ALL* sys_all_ensure();

}  // namespace game
