#pragma once
// The wall clock and the measured frame rate, both injectable so a test can say
// "it is 05:17" or "the game runs at 25 fps". Times are seconds since 1970-01-01 UTC, as reals.
#include <cstdint>
#include <string>

namespace eng {

struct DateTime {
    int year = 1970;
    int month = 1;    // 1-12
    int day = 1;      // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 Sunday .. 6 Saturday
};

double now_seconds();                 // the clock's current time (fake when set)
DateTime local_time(double t);        // in the local zone (the fake zone when faked)
DateTime utc_time(double t);
DateTime local_now();
DateTime utc_now();
double from_utc(const DateTime& d);   // weekday ignored; out-of-range fields roll over
double from_local(const DateTime& d);
// "YYYY-MM-DD HH:MM:SS", the form dates take in texts, saves and replies.
std::string date_time_text(const DateTime& d);

double add_days(double t, double days);
double add_seconds(double t, double seconds);
double seconds_between(double from, double to);          // to - from
double days_between(double from, double to);             // as a real: 1.5 for 36 hours
int calendar_days_between(double from, double to);       // local dates: 23:59 -> 00:01 is 1
int day_of_month(double t);                              // local
double seconds_since_midnight(double t);                 // local, with the fraction

// Tests pin the clock. The fake clock stands still until moved; local time under it is
// UTC shifted by `utc_offset_seconds`, so results never depend on the machine's zone.
void set_fake_time(double t, int utc_offset_seconds = 0);
void set_fake_local_time(int year, int month, int day, int hour, int minute, int second = 0,
                         int utc_offset_seconds = 0);
void advance_fake_time(double seconds);
void use_real_time();
bool time_is_fake();

// Frame rate: the runner calls frame_rate_tick(now) once per frame; fps() is the number of
// frames counted over the last whole second, renewed once per second. Until the first
// second is measured it reads the nominal 60, so rules that divide by it stay finite.
inline constexpr double kNominalFps = 60;
double fps();
void frame_rate_tick(double now);
void set_fake_fps(double f);
void use_real_fps();
void reset_frame_rate();

}  // namespace eng
