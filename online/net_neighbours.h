#pragma once
// What the client asks of screens and services outside the online subsystem that are not
// in the game yet. Each body is a stand-in; when its owner lands, call the owner instead
// and delete the entry here.

namespace game::standin {

// stand-in: the profile editor.
void profile_editor_saved();

}  // namespace game::standin
