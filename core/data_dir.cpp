#include "core/data_dir.h"

namespace game {

std::string data_dir() { return STAIRDUEL_DATA_DIR; }

}  // namespace game
