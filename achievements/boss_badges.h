#pragma once
// The boss badge engine: the attempt armed for the current opponent and its shared steps.
// The per-badge rules live beside it (trait_badges.cpp, lord_badges.cpp).
#include <optional>
#include <string>
#include <utility>

namespace game {

struct system;

namespace boss_badge {

// One call of ac_eneny as the rules see it.
struct Report {
    double event = 0;                  // 0 fight report, 1 query, 2 death, 3 stored-level report
    double badge = 0;
    double arg = 0;
    std::optional<double> value;
    double level = 0;                  // the level the call works on
    system& s;
};

// (kill count, kills needed) of a query at levels 0 and 3; (-1, -1) for every other call.
using Answer = std::pair<double, double>;
inline constexpr Answer kNoAnswer{-1, -1};

// The attempt succeeds: it settles, queues the next level and, unless `popups` is false,
// flags the enemy and the lord result screen to open the popup when they pay out.
void succeed(const Report& r, bool popups = true);
// Settles the attempt as failed with "已失败".
void fail(const Report& r);
// ---- rule kinds shared by the families ----
// Fight-report steps act only while the attempt is open.
enum class Kind {
    none,
    count,      // each report adds; done when the count reaches n
    count_past, // the same, done only once the count exceeds n
    fail_past,  // each report adds; failed once the count exceeds n; done at death if open
    limit,      // each report adds; failed once the count reaches n; done at death if open
    clean,      // any report fails; done at death if open
    instant,    // any report is done
    flag,       // value 1 done, value 0 failed
    race,       // fight reports add to the first counter, stored-level reports to the second;
                // done at death when the first is ahead
    achieve,    // a report achieves; the death report completes an achieved attempt
    timed,      // the report carries the fight time; failed once it exceeds n; done at death
    at_death,   // no reports; the death report decides (the rule gives the condition)
};
struct Rule {
    Kind kind = Kind::none;
    double n = 0;
    bool shown = false;    // the arming query shows [0/n]
    double add = 1;        // what one report adds (0: the report's arg is the amount)
};

bool is_open(const Report& r);
// True (and "难度未满足" shown) when a gate is not met: the call stops there.
bool gated(const Report& r, bool met);
// Runs one rule kind for the report. `holds` is the death-time condition of at_death.
Answer run_kind(const Report& r, const Rule& rule, bool holds = true);

// The rule families: 1-50, lords and sins.
Answer trait_rule(const Report& r);
Answer lord_rule(const Report& r);
Answer sin_rule(const Report& r);

}  // namespace boss_badge

// Fits the boss panel's condition line: its scale and the width of the bar behind it.
void ac_title_fit(system& s);

// The status line: "[a/b]", or by kind 1 "难度未满足", 2 "已失败", 3 "已完成", 4 "敌人未觉醒".
std::string ac_info(double kind);
std::string ac_info(double a, double b);

}  // namespace game
