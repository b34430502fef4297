#pragma once
// The end of the game after a fatal message, and the answers of the message boxes that
// the game opens in the client's name.
namespace game {

struct net;

// Every step: ends the app once the fatal box has closed.
void net_game_end(net& self);
// Every step: the answer of the box that just closed, handled once.
void net_callback(net& self);

// Pays a revive in stars (callbacks 15 and 21).
void net_star_revive(net& self);
// Skips the opponent with the time star (callback 40).
void net_time_skip(net& self);

}  // namespace game
