#pragma once
#include <string>
#include <vector>

namespace game {

// The folder holding the shipped data (ch.ttf, mgc.txt), found beside the executable: the
// installed share/stairduel, the build's data folder, or the folder the build installs to.
// When none holds the data, the first place looked.
std::string data_dir();
// The places data_dir() looks, in order.
std::vector<std::string> data_dir_candidates();
// Whether data_dir() found the data.
bool data_dir_found();

}  // namespace game
