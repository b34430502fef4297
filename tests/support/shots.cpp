#include "tests/support/shots.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace game {

std::string shot_path(std::string_view name) {
    const char* env = std::getenv("STAIRDUEL_SHOTS_DIR");
    const std::filesystem::path dir = env && *env ? env : STAIRDUEL_SHOTS_DIR;
    const std::filesystem::path path = dir / std::filesystem::path(name);
    std::error_code ignored;   // a folder that cannot be made fails the write that follows
    std::filesystem::create_directories(path.parent_path(), ignored);
    return path.string();
}

}  // namespace game
