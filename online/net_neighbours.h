#pragma once
// What the client asks of screens and services outside the online subsystem that are not
// in the game yet. Each body is a stand-in; when its owner lands, call the owner instead
// and delete the entry here.
#include <string>
#include <vector>

namespace game::standin {

// stand-in: the platform's browser; the addresses asked are kept for a look.
void url_open(const std::string& url);
const std::vector<std::string>& urls_opened();

// stand-in: the profile editor.
void profile_editor_saved();

}  // namespace game::standin
