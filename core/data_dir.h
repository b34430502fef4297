#pragma once
#include <string>

namespace game {

// The folder holding the shipped data (ch.ttf, mgc.txt): the build's data folder.
std::string data_dir();

}  // namespace game
