#pragma once
// Where the pictures that tests and `make shots` write go: the folder named by the
// STAIRDUEL_SHOTS_DIR environment variable, or shots/ in the build folder. Never the
// source tree.
//
//     EXPECT_TRUE(eng::image_save_png(g.shot_frame(), shot_path("hud_normal.png")));
#include <string>
#include <string_view>

namespace game {

// The path of picture `name` (which may start with a subfolder: "road/title.png"), its
// folder made.
std::string shot_path(std::string_view name);

}  // namespace game
