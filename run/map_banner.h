#pragma once
// The map's intro banner, drawn by the run controller over the duel while atime7 runs.

namespace game {

struct system;

void draw_map_banner(system& s);

}  // namespace game
