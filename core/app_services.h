#pragma once
// The platform the app runs on and the app's exit paths.
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Instance;
}

namespace game {

// This program is the desktop build; the phone branches are taken when a test says so.
enum class Platform { windows, android, ios };
Platform platform();
void set_platform(Platform p);
bool on_windows();

// 1 on every platform but the desktop, 0 on the desktop.
double is_test_mode();

// The build variant a few switches test; only variant 0 is this game.
inline constexpr double kBuildVariant = 0;
// 1 for the variants whose Back key leaves without asking (2, 3, 6, 8, 10, 14).
double QD_exit(double variant);

// Asks the platform to close the app with the text ("1" forced, "退出游戏" the player's own
// exit); forced 1 also marks the app as ending (global.OFF_GAME).
void ENDGAME(const std::string& text, double forced);
// Where close requests go: the app loop by default; tests catch them here. Returns the
// previous sink.
using EndSink = std::function<void(const std::string&)>;
EndSink set_endgame_sink(EndSink sink);

// The Back key's exit prompt: nothing while a message box is open; otherwise an OK/Cancel
// box "是否直接退出游戏？" answered to the network client with answer id 20.
void game_to_end();

// The first present instance of the object so named (or of a type built on it): for
// neighbours this controller only pokes by name. Null when there is none.
eng::Instance* first_named(std::string_view object_name);

}  // namespace game
