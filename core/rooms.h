#pragma once
// The room numbers screens of every folder change room to.

namespace game {

inline constexpr int kRunRoom = 2;   // ui_room: the run controller's room
inline constexpr int kHubRoom = 3;   // game_room: the hub

}  // namespace game
