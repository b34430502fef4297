#pragma once
// The folders the desktop gives a program; usable before SDL starts.
#include <string>
#include <string_view>

namespace eng {

// The user's own data folder for this app (user_data_home()/<app>: $XDG_DATA_HOME/<app>,
// else ~/.local/share/<app>), created when missing; "" when the desktop has none. A data home
// that cannot hold it falls back to ~/.local/share; `why` (when given) then says what was
// wrong, and why "" came back; it is left empty when all went as it should.
std::string user_data_dir(std::string_view app, std::string* why = nullptr);

// The folder of the running executable; "" when it cannot be told.
std::string exe_dir();

}  // namespace eng
