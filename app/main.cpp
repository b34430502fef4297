// The desktop game: a window over the world, booted into the game's first room.
#include "core/data_dir.h"
#include "engine/app/world_app.h"
#include "engine/world/world.h"

#if __has_include("core/boot.h")
#include "core/boot.h"
#define STAIRDUEL_HAS_BOOT 1
#endif

int main() {
    eng::World world;
    eng::AppConfig config;
    config.prompt_font = game::data_dir() + "/ch.ttf";
#ifdef STAIRDUEL_HAS_BOOT
    return eng::run_world(config, world, [](eng::World& w) { game::boot(w); });
#else
    // No game rooms yet: the window opens on an empty world.
    return eng::run_world(config, world, nullptr);
#endif
}
