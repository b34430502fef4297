#pragma once
// Running a World in the app: its step is the app's step, key presses become key_press
// events, prompt answers become async dialog events, and a restart empties the world
// and enters the first room again.
#include <functional>

#include "engine/app/app.h"

namespace eng {

class World;

// Prompt and message answers go to the world as AsyncKind::dialog events with
// "id", "status" (1 OK, 0 cancelled) and "result" (the text).
void link_dialogs_to(World& w);
void unlink_dialogs();
// This step's key presses as the world's key_press events (after input_begin_step).
void feed_keys_to(World& w);
// Stops every sound and destroys every instance, persistent and deactivated ones too,
// then enters the first room.
void restart_world(World& w);

// boot registers the rooms (and whatever the game sets up first); then the first room
// is entered and the loop runs.
int run_world(const AppConfig& config, World& w, std::function<void(World&)> boot);

}  // namespace eng
