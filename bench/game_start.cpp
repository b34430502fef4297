// The real game in its window: the time from start to the first title frame on screen, and
// the resident memory once the hub has been entered and drawn for two seconds. The clock is
// the real one, so the hall's backdrop is drawn at random; its layers differ in size (the
// driver's copy of them moves own memory by about 6 MB), so the figures say which it met.
//
//   bench_game_start [--software | --accelerated]     (under Xvfb: xvfb-run -a ...)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/proc_status.h"
#include "shell/boot.h"
#include "core/save_store.h"
#include "engine/app/app.h"
#include "engine/app/world_app.h"
#include "engine/world/draw_glue.h"
#include "engine/world/world.h"
#include "objects/sys_level.h"
#include "run/rooms.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::status_mb;

}  // namespace

int main(int argc, char** argv) {
    const auto t0 = Clock::now();
    bool software = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--software")) software = true;
        else if (!std::strcmp(argv[i], "--accelerated")) software = false;
        else {
            std::fprintf(stderr, "usage: %s [--software | --accelerated]\n", argv[0]);
            return 2;
        }
    }
    char tmpl[] = "/tmp/stairduel-start-XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    if (!dir) return 1;
    game::set_save_dir(dir);

    eng::World w;
    eng::AppConfig config;
    config.software_renderer = software;
    config.audio = true;   // as the game runs (SDL_AUDIODRIVER=dummy without a device)
    constexpr long long kHubAt = 30, kHubFrames = 120;
    int backdrop = -1;
    double first_frame_ms = -1, hub_mb = -1, title_mb = -1, hub_anon = -1, hub_file = -1, hub_heap = -1, title_heap = -1;
    using bench::heap_mb;
    bool in_hub = false;

    eng::AppHooks hooks;
    hooks.start = [&] {
        eng::link_dialogs_to(w);
        eng::connect_drawing(w);
        game::boot(w);
        w.start();
    };
    hooks.step = [&] {
        eng::feed_keys_to(w);
        w.step();
        const long long f = eng::app_frames();
        if (f == 0) first_frame_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (f == kHubAt) {
            title_mb = status_mb();
            title_heap = heap_mb();
            in_hub = w.room_goto(game::kHubRoom);
        }
        if (f == kHubAt + kHubFrames) {
            hub_mb = status_mb();
            hub_anon = status_mb("RssAnon:");
            hub_file = status_mb("RssFile:");
            hub_heap = heap_mb();
            if (const game::sys_level* lv = eng::first<game::sys_level>()) backdrop = static_cast<int>(lv->map_type);
        }
        return f < kHubAt + kHubFrames;
    };
    hooks.finish = [] { eng::unlink_dialogs(); };
    const int rc = eng::run_app(config, hooks);
    // The first frame is on screen once draw_frame_end of frame 0 has presented; the step
    // hook runs just before it, so the figure leaves out one present.
    std::printf("game start, %s renderer: first title frame %.1f ms; resident %.1f MB on the title, "
                "%.1f MB after %lld frames in the hub (%.1f MB own memory, %.1f MB mapped files)%s\n",
                software ? "software" : "accelerated", first_frame_ms, title_mb, hub_mb, kHubFrames, hub_anon,
                hub_file, in_hub ? "" : " (the hub room is missing)");
    const bench::Stores st = bench::stores_now();
    std::printf("  heap in use: %.1f MB on the title, %.1f MB in the hub (hall backdrop %d)\n", title_heap, hub_heap, backdrop);
    std::printf("  stores: sounds %.1f MB; sprite pixels %.1f MB in %d of %d sprites; %d glyph atlases %.1f MB\n",
                st.sound_mb, st.sprite_mb, st.painted, st.sprites, st.fonts, st.atlas_mb);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
