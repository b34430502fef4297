#include "core/data_dir.h"

#include <filesystem>

#include "engine/app/folders.h"

// Where the data lies from the executable's folder once installed and in the build, and
// the installed folder itself: settings of the build, so the game can move with its data.
#ifndef STAIRDUEL_DATA_FROM_BIN
#error "the installed data folder, seen from the executable, is a setting of the build"
#endif
#ifndef STAIRDUEL_BUILD_DATA_FROM_BIN
#error "the build's data folder, seen from the executable, is a setting of the build"
#endif
#ifndef STAIRDUEL_INSTALLED_DATA
#define STAIRDUEL_INSTALLED_DATA ""
#endif

namespace game {

namespace {

namespace fs = std::filesystem;

// The word list ships with every build, so it marks a data folder.
bool holds_data(const std::string& dir) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / "mgc.txt", ec);
}

struct Found {
    std::string dir;
    bool found = false;
};

const Found& found() {
    static const Found f = [] {
        const std::vector<std::string> places = data_dir_candidates();
        for (const std::string& d : places)
            if (holds_data(d)) return Found{d, true};
        return Found{places.empty() ? std::string("data") : places.front(), false};
    }();
    return f;
}

}  // namespace

std::vector<std::string> data_dir_candidates() {
    std::vector<std::string> out;
    const std::string exe = eng::exe_dir();
    if (!exe.empty()) {
        for (const char* rel : {STAIRDUEL_DATA_FROM_BIN, STAIRDUEL_BUILD_DATA_FROM_BIN})
            out.push_back((fs::path(exe) / rel).lexically_normal().string());
    }
    const std::string installed = STAIRDUEL_INSTALLED_DATA;
    if (!installed.empty()) out.push_back(installed);
    for (std::string& d : out)
        if (d.size() > 1 && d.back() == '/') d.pop_back();
    return out;
}

std::string data_dir() { return found().dir; }

bool data_dir_found() { return found().found; }

}  // namespace game
