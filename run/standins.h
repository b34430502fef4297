#pragma once
// Neighbours the run controller calls whose owners are building them right now. Each is a
// temporary bridge in its own namespace, so it never clashes with the real one; when the
// owner's header lands, the call site switches to it and the bridge goes.
#include <string>
#include <string_view>

#include "engine/util/value.h"
#include "engine/world/instance.h"

namespace game {
struct player;
struct system;
}  // namespace game

namespace game::run_standin {

// ---- Instances of other subsystems, by object name ----------------------------------------
// Screens and markers the run only tests for or opens: found by name, so the owners' real
// types answer as soon as they land.
bool exists_named(std::string_view name);
// The network client, by name: the answering instance of the run's game-wide questions.
eng::Instance* net_instance();
double net_num(std::string_view name, double fallback);
void net_set(std::string_view name, const eng::Value& v);

// ---- Fonts ----------------------------------------------------------------------------------
// The app controller's text font (t_font); the font file at its size until there is one.
int text_font();

// ---- Music layers ---------------------------------------------------------------------------
// The voice of a music channel (the app controller keeps it), -1 when none plays.
double music_voice(int channel);
double music_position(int channel);    // seconds into the channel's music
// Lets a channel's paused music play on under the pause (the pause stops every voice).
void music_resume(int channel);

}  // namespace game::run_standin
