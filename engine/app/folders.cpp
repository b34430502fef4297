#include "engine/app/folders.h"

#include <SDL.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    if (::stat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string app_folder(std::string base, std::string_view app) {
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + (base == "/" ? "" : "/") + std::string(app);
}

}  // namespace

std::string user_data_dir(std::string_view app, std::string* why) {
    // Not SDL's: it takes an empty XDG_DATA_HOME for a folder and puts the data in the
    // working folder (or in / for root). No organisation part: the folder is the game's name.
    std::string note;
    const std::string home = user_data_home(&note);
    const auto told = [&](std::string dir) {
        if (why) *why = note.empty() ? std::string() : note + "; using " + dir;
        return dir;
    };
    if (!home.empty()) {
        const std::string dir = app_folder(home, app);
        if (make_folders(dir)) return told(dir);
        note = "the data folder " + dir + " cannot be made: " + std::strerror(errno);
        // A data home that could not hold the folder after all: the home's own, as for an
        // unusable value.
        const std::string fallback = home_data_home();
        if (!fallback.empty() && fallback != home) {
            const std::string other = app_folder(fallback, app);
            if (make_folders(other)) return told(other);
            note += "; nor " + other + ": " + std::strerror(errno);
        }
    }
    if (why) *why = note.empty() ? "the desktop names no data folder" : note;
    return {};
}

std::string exe_dir() { return take_sdl_path(SDL_GetBasePath()); }

}  // namespace eng
