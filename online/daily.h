#pragma once
// The server's day: reading its date-time texts, the daily check after each time sync and
// the daily reset.
#include <string>

namespace game {

struct net;

// "YYYY-MM-DD HH:MM:SS" read at fixed positions, as a wall-clock reading in seconds (the
// fields taken as UTC). Characters that are not digits read as 0.
double s_time(const std::string& text);
// After every accepted time sync.
void net_daily_check(net& self);
// The client's alarm 5.
void net_daily_reset(net& self);

}  // namespace game
