#include "engine/app/folders.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>

#include "engine/io/data_home.h"

namespace eng {

namespace {

// SDL hands out its paths with a trailing slash and in memory of its own.
std::string take_sdl_path(char* p) {
    if (!p) return {};
    std::string out = p;
    SDL_free(p);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// Each missing folder of the path, made private to the user as the desktop's own are.
bool make_folders(const std::string& path) {
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (at == std::string::npos) break;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string user_data_dir(std::string_view app) {
    // Not SDL's: it takes an empty XDG_DATA_HOME for a folder and puts the data in the
    // working folder (or in / for root). No organisation part: the folder is the game's name.
    const std::string home = user_data_home();
    if (home.empty()) return {};
    std::string dir = home;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    dir += (dir == "/" ? "" : "/") + std::string(app);
    return make_folders(dir) ? dir : std::string();
}

std::string exe_dir() { return take_sdl_path(SDL_GetBasePath()); }

}  // namespace eng
