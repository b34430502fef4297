/*
 * Keeps one process-wide platform flag and carries a request to leave from prompt to close.
 * game_to_end either closes at once through ENDGAME or opens a box whose answer goes to the
 * network client. ENDGAME passes the text to the installed sink, or to the app loop while that
 * sink is empty.
 */
#include "core/app_services.h"

#include "core/global.h"
#include "core/message_box.h"
#include "engine/app/app.h"
#include "engine/world/world.h"
#include "objects/net.h"

namespace game {

namespace {

Platform g_platform = Platform::windows;

EndSink& end_sink() {
    static EndSink sink;
    return sink;
}

// The answer id the network client acts on for the exit prompt.
constexpr double kExitAnswer = 20;

}  // namespace

Platform platform() { return g_platform; }
void set_platform(Platform p) { g_platform = p; }
bool on_windows() { return g_platform == Platform::windows; }

double is_test_mode() { return on_windows() ? 0 : 1; }

double QD_exit(double variant) {
    for (double v : {2.0, 3.0, 6.0, 8.0, 10.0, 14.0})
        if (variant == v) return 1;
    return 0;
}

void ENDGAME(const std::string& text, double forced) {
    // Set before the sink runs, so a sink already sees the app marked as ending.
    if (forced == 1) global.OFF_GAME = 1;
    if (end_sink()) end_sink()(text);
    else eng::app_end(text);
}

// Installing an empty sink restores the app loop as receiver.
EndSink set_endgame_sink(EndSink sink) {
    EndSink old = std::move(end_sink());
    end_sink() = std::move(sink);
    return old;
}

void game_to_end() {
    if (eng::exists<ui_info>()) return;
    if (QD_exit(kBuildVariant) == 1) {
        ENDGAME("退出游戏", 0);
        return;
    }
    ui_info* box = s_call_info(1, "是否直接退出游戏？");
    if (!box) return;
    if (net* client = net_find()) {
        // A stale answer of an earlier box must not be taken for this one.
        client->call_c_id = -1;
        box->myid = client->id();
    }
    box->my_back_id = kExitAnswer;
}

eng::Instance* first_named(std::string_view object_name) {
    eng::Instance* found = nullptr;
    eng::with<eng::Instance>([&](eng::Instance& inst) {
        // The returns below leave only the lambda, so this test is what keeps the first match.
        if (found) return;
        for (const eng::TypeInfo* t : inst.object_type().chain)
            if (t->name == object_name) {
                found = &inst;
                return;
            }
    });
    return found;
}

}  // namespace game
