/*
 * Checks the clock's calendar arithmetic, its fake time and zone, and the measured frame rate.
 * Times are seconds since 1970 in UTC, held in a double; local readings add the zone offset. The
 * fake time and the frame counter are global, so the fixture puts both back after each test.
 */
#include "engine/util/clock.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct ClockTest : ::testing::Test {
    void TearDown() override {
        use_real_time();
        reset_frame_rate();
    }
};

// weekday is left unset: from_utc works without it, and utc_time fills it in.
DateTime date(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    DateTime out;
    out.year = y;
    out.month = m;
    out.day = d;
    out.hour = h;
    out.minute = mi;
    out.second = s;
    return out;
}

}  // namespace

TEST_F(ClockTest, FakeLocalTimeReadsBack) {
    set_fake_local_time(2024, 3, 1, 5, 17, 0);
    DateTime now = local_now();
    EXPECT_EQ(now.hour, 5);
    EXPECT_EQ(now.minute, 17);
    EXPECT_EQ(now.day, 1);
    EXPECT_EQ(now.weekday, 5);  // a Friday
    EXPECT_EQ(seconds_since_midnight(now_seconds()), 5 * 3600 + 17 * 60);
    // 05:17:00 plus 90.5 seconds is 05:18:30.5; the half second must survive.
    advance_fake_time(90.5);
    EXPECT_EQ(local_now().minute, 18);
    EXPECT_DOUBLE_EQ(seconds_since_midnight(now_seconds()), 5 * 3600 + 18 * 60 + 30.5);
}

TEST_F(ClockTest, FakeZoneShiftsLocalButNotUtc) {
    set_fake_local_time(2024, 1, 1, 5, 17, 0, 8 * 3600);  // 05:17 at UTC+8
    EXPECT_EQ(local_now().hour, 5);
    DateTime utc = utc_now();
    EXPECT_EQ(utc.year, 2023);
    EXPECT_EQ(utc.month, 12);
    EXPECT_EQ(utc.day, 31);
    EXPECT_EQ(utc.hour, 21);
    // Counts in local time: the same instant is the 31st in UTC.
    EXPECT_EQ(day_of_month(now_seconds()), 1);
}

TEST_F(ClockTest, CalendarConversionsRoundTrip) {
    struct Case { DateTime d; double t; int weekday; };
    // Weekdays count from Sunday as 0. 2000 is a leap year by the 400-year rule, 2147483648 is one
    // past a signed 32-bit time, and -1 must land on the day before 1970, where division that
    // truncates would give day 0.
    const Case cases[] = {
        {date(1970, 1, 1), 0, 4},
        {date(2000, 2, 29, 12), 951825600, 2},
        {date(2000, 3, 1), 951868800, 3},
        {date(1900, 3, 1), -2203891200, 4},       // 1900 had no 29 February
        {date(2038, 1, 19, 3, 14, 8), 2147483648.0, 2},
        {date(1969, 12, 31, 23, 59, 59), -1, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(from_utc(c.d), c.t) << c.t;
        DateTime back = utc_time(c.t);
        EXPECT_EQ(back.year, c.d.year) << c.t;
        EXPECT_EQ(back.month, c.d.month) << c.t;
        EXPECT_EQ(back.day, c.d.day) << c.t;
        EXPECT_EQ(back.hour, c.d.hour) << c.t;
        EXPECT_EQ(back.minute, c.d.minute) << c.t;
        EXPECT_EQ(back.second, c.d.second) << c.t;
        EXPECT_EQ(back.weekday, c.weekday) << c.t;
    }
    // Out-of-range fields carry over: month 13 is the next January, and day 0 is the last day of
    // the month before.
    EXPECT_EQ(from_utc(date(2023, 13, 1)), from_utc(date(2024, 1, 1)));
    EXPECT_EQ(from_utc(date(2024, 3, 0)), from_utc(date(2024, 2, 29)));
}

TEST_F(ClockTest, DateArithmetic) {
    const double t = from_utc(date(2024, 2, 28, 23, 59, 0));
    EXPECT_EQ(utc_time(add_days(t, 1)).day, 29);
    EXPECT_EQ(utc_time(add_days(t, 2)).month, 3);
    EXPECT_EQ(utc_time(add_seconds(t, 61)).minute, 0);
    EXPECT_EQ(seconds_between(t, add_seconds(t, 61)), 61);
    // days_between keeps fractions, unlike calendar_days_between below, which counts midnights
    // crossed.
    EXPECT_DOUBLE_EQ(days_between(t, add_seconds(t, 36 * 3600)), 1.5);

    set_fake_time(0, 0);  // local = UTC for the calendar counts
    const double late = from_utc(date(2024, 5, 1, 23, 59));
    // Two minutes after 23:59 is already the next date, so this counts 1; one minute earlier is
    // the same date and counts 0.
    EXPECT_EQ(calendar_days_between(late, late + 120), 1);
    EXPECT_EQ(calendar_days_between(late, late - 86400 * 3), -3);
    EXPECT_EQ(calendar_days_between(late, late - 60), 0);
}

TEST_F(ClockTest, RealClockMoves) {
    use_real_time();
    EXPECT_FALSE(time_is_fake());
    EXPECT_GT(now_seconds(), from_utc(date(2020, 1, 1)));
}

TEST_F(ClockTest, FrameRateIsMeasuredOncePerSecond) {
    EXPECT_EQ(fps(), kNominalFps);
    double t = 100;
    // The first tick only opens the measuring second at t = 100; the 25th tick after it, at 101,
    // closes it and gives 25.
    frame_rate_tick(t);
    for (int i = 1; i < 25; ++i) frame_rate_tick(t + i / 25.0);
    EXPECT_EQ(fps(), kNominalFps);  // the first second is not over yet
    frame_rate_tick(t + 1.0);
    EXPECT_EQ(fps(), 25);
    for (int i = 1; i <= 40; ++i) frame_rate_tick(t + 1.0 + i / 40.0);
    EXPECT_EQ(fps(), 40);
    for (int i = 1; i <= 20; ++i) frame_rate_tick(t + 2.0 + i * 0.1);
    EXPECT_EQ(fps(), 10);  // 10 frames over the second that ended at t + 3
}

TEST_F(ClockTest, FakeFrameRateOverridesMeasurement) {
    set_fake_fps(25);
    // Two seconds of ticks at 60 a second are still measured behind the fake value, so 60 shows as
    // soon as the override is lifted.
    for (int i = 0; i <= 120; ++i) frame_rate_tick(i / 60.0);
    EXPECT_EQ(fps(), 25);
    use_real_fps();
    EXPECT_EQ(fps(), 60);
}

TEST_F(ClockTest, DateTextsArePaddedToTheirFixedWidths) {
    // The year 987 shows that years are padded to four digits, which keeps every later field at a
    // fixed position.
    struct Case { DateTime d; const char* want; };
    const Case cases[] = {
        {{2018, 9, 2, 12, 0, 0}, "2018-09-02 12:00:00"},
        {{1999, 12, 31, 23, 59, 59}, "1999-12-31 23:59:59"},
        {{987, 1, 5, 3, 4, 5}, "0987-01-05 03:04:05"},
    };
    for (const Case& c : cases) EXPECT_EQ(date_time_text(c.d), c.want);
    // The reading that replies are parsed with finds each field at its place.
    EXPECT_EQ(date_time_text(utc_time(from_utc({2026, 3, 7, 8, 9, 10}))), "2026-03-07 08:09:10");
}
