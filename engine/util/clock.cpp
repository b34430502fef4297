/*
 * Converts between instants, held as seconds since 1970 in UTC, and calendar readings, using its
 * own integer date arithmetic and asking the system only for the current time and the zone offset.
 * A local reading is made by shifting the instant by that offset and splitting it as if it were
 * UTC. The fake clock, once set, replaces both system sources, so the conversions run unchanged on
 * top of it. A separate counter turns per-frame ticks into a rate, and takes its time from the
 * caller rather than from this clock.
 */
#include "engine/util/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {

namespace {

struct ClockState {
    bool fake = false;
    double fake_t = 0;
    int fake_offset = 0;
};
ClockState& clk() {
    static ClockState s;
    return s;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (era arithmetic).
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    // Years are counted from March, so the leap day falls at the end and one formula gives the
    // month starts; January and February belong to the year before. 1970-01-01 becomes day 306 of
    // year 1969 and comes out as 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Integer division truncates toward zero, so a negative count is first moved down to land in
    // the era below.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Floors before splitting, so t = -0.5 reads 23:59:59 on 1969-12-31; a non-finite t reads as the
// epoch.
DateTime split_seconds(double t) {
    if (!std::isfinite(t)) t = 0;
    const double whole = std::floor(t);
    const auto secs = static_cast<std::int64_t>(whole);
    std::int64_t days = secs / 86400, rest = secs % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime out;
    civil_from_days(days, out.year, out.month, out.day);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    out.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return out;
}

// Local zone offset at time t, in seconds east of UTC.
long local_offset(double t) {
    if (clk().fake) return clk().fake_offset;
    std::time_t tt = static_cast<std::time_t>(std::floor(std::isfinite(t) ? t : 0));
    std::tm tm{};
    if (!localtime_r(&tt, &tm)) return 0;
    return tm.tm_gmtoff;
}

}  // namespace

double now_seconds() {
    if (clk().fake) return clk().fake_t;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

DateTime utc_time(double t) { return split_seconds(t); }
DateTime local_time(double t) { return split_seconds(t + static_cast<double>(local_offset(t))); }
DateTime local_now() { return local_time(now_seconds()); }
DateTime utc_now() { return utc_time(now_seconds()); }

double from_utc(const DateTime& d) {
    // Months outside 1-12 carry into the year, so "month 13" is January next year.
    std::int64_t y = d.year, m = d.month - 1;
    y += m >= 0 ? m / 12 : (m - 11) / 12;
    m = ((m % 12) + 12) % 12;
    // Only the first of the month goes through the calendar; the day and the time are added as
    // plain amounts, so April 31 comes out as May 1.
    const std::int64_t days = days_from_civil(y, static_cast<int>(m + 1), 1) + (d.day - 1);
    return static_cast<double>(days * 86400 + d.hour * 3600LL + d.minute * 60LL + d.second);
}

double from_local(const DateTime& d) {
    const double guess = from_utc(d);
    // The offset at the local reading and at the true instant can differ near a zone change.
    double t = guess - static_cast<double>(local_offset(guess));
    // Subtracts from guess, not from t, so the second offset replaces the first instead of adding
    // to it.
    return guess - static_cast<double>(local_offset(t));
}

std::string date_time_text(const DateTime& d) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
}

double add_days(double t, double days) { return t + days * 86400.0; }
double add_seconds(double t, double seconds) { return t + seconds; }
double seconds_between(double from, double to) { return to - from; }
double days_between(double from, double to) { return (to - from) / 86400.0; }

int calendar_days_between(double from, double to) {
    auto day_number = [](double t) {
        DateTime d = local_time(t);
        return days_from_civil(d.year, d.month, d.day);
    };
    return static_cast<int>(day_number(to) - day_number(from));
}

int day_of_month(double t) { return local_time(t).day; }

double seconds_since_midnight(double t) {
    const DateTime d = local_time(t);
    // The offset is a whole number of seconds, so the fraction of t is also that of the local
    // reading.
    const double f = std::isfinite(t) ? t - std::floor(t) : 0;
    return d.hour * 3600.0 + d.minute * 60.0 + d.second + f;
}

void set_fake_time(double t, int utc_offset_seconds) {
    clk().fake = true;
    clk().fake_t = t;
    clk().fake_offset = utc_offset_seconds;
}

void set_fake_local_time(int year, int month, int day, int hour, int minute, int second,
                         int utc_offset_seconds) {
    DateTime d;
    d.year = year;
    d.month = month;
    d.day = day;
    d.hour = hour;
    d.minute = minute;
    d.second = second;
    // 05:17 at an offset of 3600 is stored as 04:17 UTC, and local_time adds the hour back.
    set_fake_time(from_utc(d) - utc_offset_seconds, utc_offset_seconds);
}

void advance_fake_time(double seconds) { clk().fake_t += seconds; }
void use_real_time() { clk().fake = false; }
bool time_is_fake() { return clk().fake; }

namespace {

struct FrameRate {
    double measured = kNominalFps;
    double fake = -1;
    double window_start = -1;
    int frames = 0;
};
FrameRate& fr() {
    static FrameRate s;
    return s;
}

}  // namespace

double fps() { return fr().fake >= 0 ? fr().fake : fr().measured; }

void frame_rate_tick(double now) {
    auto& s = fr();
    if (s.window_start < 0 || now < s.window_start) {
        // First tick, or the clock went back: start a fresh window.
        s.window_start = now;
        s.frames = 0;
        return;
    }
    // The tick that opened the window is not counted, so frames matches the intervals elapsed: 50
    // further ticks over 1.25 s give 40.
    ++s.frames;
    const double elapsed = now - s.window_start;
    if (elapsed >= 1.0) {
        s.measured = std::round(s.frames / elapsed);
        s.frames = 0;
        s.window_start = now;
    }
}

// A negative value means "no fake" to fps(), so a negative request is held at 0.
void set_fake_fps(double f) { fr().fake = f < 0 ? 0 : f; }
void use_real_fps() { fr().fake = -1; }
void reset_frame_rate() { fr() = FrameRate{}; }

}  // namespace eng
