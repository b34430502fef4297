#include "engine/app/folders.h"

#include <SDL.h>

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

}  // namespace

std::string user_data_dir(std::string_view app) {
    // No organisation part: the folder is named after the game alone.
    return take_sdl_path(SDL_GetPrefPath("", std::string(app).c_str()));
}

std::string exe_dir() { return take_sdl_path(SDL_GetBasePath()); }

}  // namespace eng
