#pragma once
// Where the desktop keeps each user's own program data.
#include <string>

namespace eng {

// $XDG_DATA_HOME when it names a folder, else $HOME/.local/share; "" with neither. A value
// that is empty or not absolute counts as unset, as the desktop's rule says: it would put the
// data beside whatever folder the program was started from.
std::string user_data_home();

}  // namespace eng
