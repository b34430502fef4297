#include "engine/io/data_home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// A folder we may make files in, or one that is not there yet and may still be made.
bool usable_folder(const char* path, int* err) {
    struct stat st {};
    if (::stat(path, &st) != 0) {
        *err = errno;
        return errno == ENOENT;
    }
    if (!S_ISDIR(st.st_mode)) {
        *err = ENOTDIR;
        return false;
    }
    if (::access(path, W_OK | X_OK) != 0) {
        *err = errno;
        return false;
    }
    return true;
}

}  // namespace

std::string home_data_home() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return {};
}

std::string user_data_home(std::string* why) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        int err = 0;
        if (usable_folder(xdg, &err)) return xdg;
        // The desktop's rule for a value that cannot be used: as if it were unset.
        if (why) *why = "XDG_DATA_HOME (" + std::string(xdg) + ") is not a folder that can be written: " + std::strerror(err);
    }
    return home_data_home();
}

}  // namespace eng
