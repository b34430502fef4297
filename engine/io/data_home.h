#pragma once
// Where the desktop keeps each user's own program data.
#include <string>

namespace eng {

// $XDG_DATA_HOME when it names a folder that can be written (or that is not there yet), else
// $HOME/.local/share; "" with neither. A value that is empty or not absolute counts as unset,
// as the desktop's rule says: it would put the data beside whatever folder the program was
// started from. One that names a file or a folder closed to us is passed over too, and `why`
// (when given) then tells what was wrong with it.
std::string user_data_home(std::string* why = nullptr);
// $HOME/.local/share; "" without an absolute $HOME.
std::string home_data_home();

}  // namespace eng
