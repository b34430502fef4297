#pragma once
// The server's day: reading its date-time texts, the daily check after each time sync, the
// daily reset, the world quests of the two-hour windows and the daily sign-in reward.
#include <string>

namespace eng {
class Instance;
}

namespace game {

struct net;

// "YYYY-MM-DD HH:MM:SS" read at fixed positions, as a wall-clock reading in seconds (the
// fields taken as UTC). Characters that are not digits read as 0.
double s_time(const std::string& text);
// The same reading written back, with zero-filled fields.
std::string s_time_text(double t);
// Seconds from date-time t to the end of its two-hour world-quest window (windows start at
// even hours).
double quest_window_left(double t);
// After every accepted time sync.
void net_daily_check(net& self);
// The client's alarm 5: waits for the theatre, then clears the day's counters and uploads.
void net_daily_reset(net& self);
// The theatre's sign-in button: 500 stars a day more on a seven-day cycle, 30 moons on day 7;
// the sign-in badges open their toasts at the theatre.
void net_dayReward(const eng::Instance& theatre);

}  // namespace game
