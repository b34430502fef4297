#pragma once
// A headless game for the targets that load into the running game, set up as the run tests
// set it up: a save area of its own, the process-wide objects, and a way to play a duel up
// to its first snapshot.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/snapshot.h"
#include "engine/io/textfile.h"
#include "tests/run/run_fixture.h"

namespace fuzz {

class Game {
public:
    Game() {
        dir_ = std::filesystem::temp_directory_path() / ("fuzz_game_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        game::set_save_dir(dir_.string());
        game::set_diagnostic_sink([](const std::string&) {});
        game::set_endgame_sink([](const std::string&) {});
        game::art_load();
        restart();
    }
    ~Game() {
        g_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The app starting again on the same save area.
    void restart() {
        g_.reset();
        game::global = game::Globals{};
        game::Pfirst();
        game::global.G_UI_ISOPEN = 0;
        game::set_platform(game::Platform::windows);
        g_ = std::make_unique<game::GameHarness>(game::seed(7));
        game::sys_all_ensure();
        if (!eng::exists<game::sys_ban>()) eng::instance_create<game::sys_ban>(0, 0);
        eng::instance_create<game::testing::quiet_net>(0, 0);
        eng::instance_create<game::sys_guide>(0, 0);
    }
    // A duel whose first opponent has settled, so the snapshot is written. False when it
    // never got that far.
    bool settle_duel() {
        game::game_mode_set(0);
        game::rm_to(game::kRunRoom);
        g_->step();
        game::system* s = g_->first<game::system>();
        if (!s) return false;
        s->alarms[1] = 1;
        g_->step();
        g_->step_until([] {
            game::enemy* e = eng::first<game::enemy>();
            return e && e->pp == 1 && game::global.g_save_pause == 0;
        }, 300);
        game::global.g_save_pause = 0;
        return g_->step_until([] { return eng::file_exists(game::save_path(game::kSnapshotFile)); }, 600);
    }
    // The save area moves to a folder of its own (a forked copy of the game must not share
    // its parent's files); the old folder is left to its owner.
    void move_to(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        dir_ = dir;
        game::set_save_dir(dir_.string());
    }
    game::GameHarness& harness() { return *g_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<game::GameHarness> g_;
};

}  // namespace fuzz
