#include "engine/app/world_app.h"

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/input/prompt.h"
#include "engine/world/draw_glue.h"
#include "engine/world/world.h"

namespace eng {

void link_dialogs_to(World& w) {
    set_dialog_sink([&w](const DialogAnswer& a) {
        AsyncEvent e;
        e.kind = AsyncKind::dialog;
        e["id"] = Value(a.id);
        e["status"] = Value(a.status);
        e["result"] = Value(a.result);
        w.post_async(std::move(e));
    });
}

void unlink_dialogs() { set_dialog_sink(nullptr); }

void feed_keys_to(World& w) {
    for (int k : keys_pressed()) w.press_key(k);
}

void restart_world(World& w) {
    // The first room starts its own music; voices of the old game would play on unowned.
    audio_stop_all();
    w.activate_all();
    w.with<Instance>([&w](Instance& i) { w.destroy(i); });
    w.start();
}

int run_world(const AppConfig& config, World& w, std::function<void(World&)> boot) {
    AppHooks hooks;
    hooks.start = [&] {
        link_dialogs_to(w);
        connect_drawing(w);  // default sprite drawing, particles by depth, the GUI pass
        if (boot) boot(w);
        w.start();
    };
    hooks.step = [&] {
        feed_keys_to(w);
        w.step();
        return true;
    };
    hooks.restart = [&] { restart_world(w); };
    hooks.finish = [] { unlink_dialogs(); };
    return run_app(config, hooks);
}

}  // namespace eng
