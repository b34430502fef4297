#include "online/daily.h"

#include "engine/util/clock.h"
#include "online/net.h"

namespace game {

namespace {
int digits(const std::string& text, std::size_t from, std::size_t count) {
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        char c = i < text.size() ? text[i] : '0';
        v = v * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return v;
}
}  // namespace

double s_time(const std::string& text) {
    eng::DateTime d;
    d.year = digits(text, 0, 4);
    d.month = digits(text, 5, 2);
    d.day = digits(text, 8, 2);
    d.hour = digits(text, 11, 2);
    d.minute = digits(text, 14, 2);
    d.second = digits(text, 17, 2);
    return eng::from_utc(d);
}

void net_daily_check(net& self) {
    // stand-in: the day change and the world quests arrive with the daily reset; only the
    // day of the server's date is kept.
    self.ntime_day = eng::utc_time(self.nettime).day;
}

void net_daily_reset(net& self) {
    // stand-in: the per-day counters and the daily upload arrive with the daily reset.
    (void)self;
}

}  // namespace game
