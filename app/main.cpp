// The desktop game: a window over the world, booted into the game's first room.
//
//   stairduel [--save-dir DIR] [--frames N] [--verbose]
//   stairduel --version
//   stairduel --help
//       --save-dir  keeps the save files in DIR instead of the player's data folder
//       --frames    stops after N frames (a short scripted run)
//       --verbose   writes the game's diagnostic lines to standard error (as does
//                   STAIRDUEL_VERBOSE=1); without it only the lines meant for people appear
//       --version   prints the game's name and version and ends, with no window
//       --help      prints this usage and ends, with no window
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/data_dir.h"
#include "core/save_store.h"
#include "core/utility.h"
#include "engine/app/world_app.h"
#include "engine/world/world.h"
#include "shell/boot.h"

#ifndef STAIRDUEL_VERSION
#define STAIRDUEL_VERSION "unknown"
#endif

namespace {

struct Options {
    std::string save_dir;
    long long frames = 0;
};

constexpr const char* kUsage = "usage: stairduel [--save-dir DIR] [--frames N] [--verbose] | --version | --help\n";

// Asked for, the usage is the answer (standard output, success); after a wrong argument it
// is the complaint.
int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Where the saves go: the folder asked for, else the player's own one. Without either
// (no home folder at all) the working folder is the only place left.
std::string choose_save_dir(const std::string& asked) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!asked.empty()) {
        fs::create_directories(asked, ec);
        if (fs::is_directory(asked, ec)) return fs::absolute(asked, ec).lexically_normal().string();
        game::report_line("save: cannot make the folder " + asked);
    }
    std::string why;
    std::string dir = game::player_save_dir(&why);
    if (dir.empty()) game::report_line("save: " + why + "; saving in the working folder");
    else if (!why.empty()) game::report_line("save: " + why);
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--save-dir" && value) {
            options.save_dir = value;
            ++i;
        } else if (a == "--frames" && value) {
            char* end = nullptr;
            options.frames = std::strtoll(value, &end, 10);
            if (*end || options.frames <= 0) return usage();
            ++i;
        } else if (a == "--verbose") {
            game::set_diagnostics_verbose(true);
        } else if (a == "--version") {
            std::printf("阶梯对决 (Stair Duel) %s\n", STAIRDUEL_VERSION);
            return 0;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return usage();
        }
    }

    game::set_save_dir(choose_save_dir(options.save_dir));
    std::error_code ec;
    // Earlier versions saved wherever the game was started from.
    game::move_old_save(std::filesystem::current_path(ec).string());
    game::report_line("save folder: " + (game::save_dir().empty() ? std::string(".") : game::save_dir()));
    if (game::data_dir_found()) {
        game::report_line("data folder: " + game::data_dir());
    } else {
        std::string places;
        for (const std::string& d : game::data_dir_candidates()) places += " " + d;
        game::report_line("data folder: not found; looked in" + places);
    }

    eng::World world;
    eng::AppConfig config;
    config.prompt_font = game::data_dir() + "/ch.ttf";
    config.max_frames = options.frames;
    return eng::run_world(config, world, [](eng::World& w) { game::boot(w); });
}
