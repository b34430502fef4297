/*
 * Runs the game world without a window, against a save folder of its own. The constructor points
 * shared engine state (save folder, frame rate, random seed, renderer, current world) at this
 * object before the room starts, and callers then advance it with frame(). Because that state is
 * global, keep one object alive at a time.
 */
#pragma once
// A headless game world for the duel benches: its own save folder, the real start-up room,
// the art, and one frame = step + draw.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/headless.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/world/draw_glue.h"
#include "engine/world/world.h"

namespace bench {

class HeadlessDuel {
public:
    // The process id keeps benches running at once apart: "duel" in process 412 uses duel_412.
    explicit HeadlessDuel(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        game::set_save_dir(dir_.string());
        eng::set_fake_fps(60);
        eng::random_set_seed(7);
        eng::set_renderer(&renderer_);
        world_.make_current();
        eng::connect_drawing(world_);
        world_.add_room({0, [](eng::World& w) {
                             game::Pfirst();
                             w.create<game::sys_ALL>(0, 0);
                             w.create<game::sys_ban>(0, 0);
                         }});
        world_.start();
        game::art_load();
        // Replaces whatever start-up left in the globals with defaults, so it must follow start().
        game::global = game::Globals{};
    }
    ~HeadlessDuel() {
        // The engine was given a pointer to renderer_, which dies right after this body.
        eng::set_renderer(nullptr);
        std::filesystem::remove_all(dir_);
    }
    HeadlessDuel(const HeadlessDuel&) = delete;
    HeadlessDuel& operator=(const HeadlessDuel&) = delete;

    eng::World& world() { return world_; }
    void frame() {
        eng::draw_frame_begin();
        world_.step();
        eng::draw_frame_end();
    }

private:
    std::filesystem::path dir_;
    eng::HeadlessRenderer renderer_;
    eng::World world_;
};

}  // namespace bench
