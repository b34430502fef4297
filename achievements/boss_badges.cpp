/*
 * Runs the boss-badge attempt for the current opponent, whose state lives in the boss_ac_ fields
 * of the system object. ac_title_set resets those fields, stores the badge with its saved level
 * and sends a query; later reports enter through ac_eneny, pass the filters in dispatch and reach
 * the rule family for the badge's band. A family can hand its rule to run_kind, which counts,
 * fails or completes the attempt and writes the status line. Success queues the next level but
 * leaves boss_ac_lv alone until the next arming.
 */
#include "achievements/boss_badges.h"

#include <algorithm>
#include <cmath>

#include "achievements/badge_ids.h"
#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "core/draw_state.h"
#include "core/global.h"
#include "core/lord_facts.h"
#include "core/markup.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/system.h"
#include "run/lord_result.h"

namespace game {

namespace {

constexpr std::string_view kNotOpen = "（暂未开放,请等待更新）";

// Checked at arming and again on each report, so an armed attempt falls silent while either
// condition holds.
bool engine_off() { return global.g_mode == 9 || global.g_guide > -1; }

std::string text(double v) { return eng::num_to_text(v); }

// An event 3 names its level in arg and counts only if that level is the stored one; other events
// work on the level fixed at arming.
boss_badge::Answer dispatch(double event, double badge, double arg, std::optional<double> value) {
    using namespace boss_badge;
    if (engine_off()) return kNoAnswer;
    system* s = eng::first<system>();
    if (!s) return kNoAnswer;
    double level = 0;
    if (event == 3) {
        level = arg;
        if (get_ac(badge) != level) return kNoAnswer;
        // Beyond the purchase, a stored-level report feeds only the attempt armed now.
        if (level != 5 && badge != s->boss_ac_id) return kNoAnswer;
    } else {
        if (badge != s->boss_ac_id) return kNoAnswer;
        level = s->boss_ac_lv;
    }
    if (badge < 0) return kNoAnswer;
    // The attempt comes back from the run snapshot: a damaged one arms nothing.
    if (badge != std::floor(badge) || !(level >= 0 && level <= 9) || level != std::floor(level)) return kNoAnswer;
    const Report r{event, badge, arg, value, level, *s};
    if (badge >= 51 && badge <= 80) {
        // The level travels in different places: badges 51-80 name it in arg and leave value for
        // details, while 1-50 may name it in value and keep arg for an amount. A 1-50 report
        // without a value passes for whatever level is armed.
        if (event == 0 && arg != level) return kNoAnswer;
    } else if (badge >= 1 && badge <= 50) {
        if (event == 0 && value && *value != level) return kNoAnswer;
    } else {
        return kNoAnswer;
    }
    // Level 5 is earned only by buying the badge's treasure.
    if (level == 5) {
        if (event == 3 && ac2item(badge) > 0) {
            // The toast for level 6 is opened here, so succeed is told not to raise the popup
            // flags.
            ac_medal_show(360, 640, badge, 6)->type = 1;
            succeed(r, false);
        }
        return kNoAnswer;
    }
    // The sins lie inside 51-80 and have to be picked out before the wider test.
    if (badge >= 71 && badge <= 77) return sin_rule(r);
    if (badge >= 51) return lord_rule(r);
    return trait_rule(r);
}

}  // namespace

namespace boss_badge {

void succeed(const Report& r, bool popups) {
    // A purchase can raise a badge that is not the one armed; that attempt stays as it is.
    if (r.badge == r.s.boss_ac_id) r.s.boss_ac_state = 1;
    // The level worked on is the one being cleared, so clearing level 3 queues level 4.
    ac_delay_level(r.badge, r.level + 1);
    diagnostic_line("成就-完成:" + text(r.badge) + "," + text(r.level + 1));
    if (!popups) return;
    if (enemy* e = eng::first<enemy>()) e->medal_show = 1;
    if (ui_result* res = eng::first<ui_result>()) res->medal_show = 1;
}

void fail(const Report& r) {
    ac_info(2);
    r.s.boss_ac_state = 1;
}

bool is_open(const Report& r) { return r.s.boss_ac_state == 0; }

// The result reads the other way round: true means the requirement is not met and the caller
// returns. The attempt stays open, so a later report that meets the gate still counts.
bool gated(const Report&, bool met) {
    if (met) return false;
    ac_info(1);
    return true;
}

namespace {

// A report adds to the first counter; the status follows.
void add_up(const Report& r, const Rule& rule) {
    r.s.boss_ac_num += rule.add == 0 ? r.arg : rule.add;
    ac_info(r.s.boss_ac_num, rule.n);
}

void done(const Report& r) {
    ac_info(3);
    succeed(r);
}

}  // namespace

// Query, stored-level report and death are handled before the fight report, since only fight
// reports share the open check further down. With n 3 and steps of 1, count succeeds and limit
// fails on the third report, while count_past and fail_past act on the fourth.
Answer run_kind(const Report& r, const Rule& rule, bool holds) {
    system& s = r.s;
    if (r.event == 1) {
        if (rule.kind == Kind::race) ac_info(0, 0);
        else if (rule.shown) ac_info(0, rule.n);
        return kNoAnswer;
    }
    if (r.event == 3) {
        if (rule.kind == Kind::race) {
            s.boss_ac_num2 += 1;
            ac_info(s.boss_ac_num, s.boss_ac_num2);
        }
        return kNoAnswer;
    }
    if (r.event == 2) {
        switch (rule.kind) {
            case Kind::fail_past:
            case Kind::limit:
            case Kind::clean:
            case Kind::timed:
                // These kinds win by not having failed: fail sets the state to 1, so an attempt
                // still open at the death has held out.
                if (is_open(r)) succeed(r);
                break;
            case Kind::race:
                // A tie is not enough: 4 against 3 wins, 4 against 4 does not.
                if (is_open(r) && s.boss_ac_num > s.boss_ac_num2) succeed(r);
                break;
            case Kind::achieve:
                // The report already settled the state, so is_open cannot decide here.
                // boss_ac_num3 goes from 1 (achieved) to 2 (paid), which stops a second death
                // report from paying again.
                if (s.boss_ac_num3 == 1) {
                    s.boss_ac_num3 = 2;
                    succeed(r);
                }
                break;
            case Kind::at_death:
                if (is_open(r) && holds) succeed(r);
                break;
            default:
                break;
        }
        return kNoAnswer;
    }
    if (r.event != 0) return kNoAnswer;
    if (rule.kind == Kind::race) {
        s.boss_ac_num += 1;
        ac_info(s.boss_ac_num, s.boss_ac_num2);
        return kNoAnswer;
    }
    if (!is_open(r)) return kNoAnswer;
    switch (rule.kind) {
        case Kind::count:
            add_up(r, rule);
            if (eng::rge(s.boss_ac_num, rule.n)) done(r);
            break;
        case Kind::count_past:
            add_up(r, rule);
            if (eng::rgt(s.boss_ac_num, rule.n)) done(r);
            break;
        case Kind::fail_past:
            add_up(r, rule);
            if (eng::rgt(s.boss_ac_num, rule.n)) fail(r);
            break;
        case Kind::limit:
            add_up(r, rule);
            if (eng::rge(s.boss_ac_num, rule.n)) fail(r);
            break;
        case Kind::clean:
            fail(r);
            break;
        case Kind::instant:
            done(r);
            break;
        case Kind::flag:
            // A report with no value, or one other than 0 and 1, changes nothing.
            if (r.value && *r.value == 1) done(r);
            else if (r.value && *r.value == 0) fail(r);
            break;
        case Kind::achieve:
            ac_info(3);
            s.boss_ac_state = 1;
            s.boss_ac_num3 = 1;
            break;
        case Kind::timed:
            // The time replaces the counter instead of adding to it, and only the display is
            // rounded down: 12.8 shows as 12 but is compared as 12.8.
            s.boss_ac_num = r.arg;
            if (eng::rgt(s.boss_ac_num, rule.n)) fail(r);
            else ac_info(std::floor(s.boss_ac_num), rule.n);
            break;
        default:
            break;
    }
    return kNoAnswer;
}

}  // namespace boss_badge

// A kind outside 1-4 clears the panel line. The text is returned even when no system exists to
// hold it.
std::string ac_info(double kind) {
    std::string line;
    if (kind == 1) line = "难度未满足";
    else if (kind == 2) line = "已失败";
    else if (kind == 3) line = "已完成";
    else if (kind == 4) line = "敌人未觉醒";
    if (system* s = eng::first<system>()) s->boss_ac_info = line;
    return line;
}

std::string ac_info(double a, double b) {
    std::string line = "[" + text(a) + "/" + text(b) + "]";
    if (system* s = eng::first<system>()) s->boss_ac_info = line;
    return line;
}

void ac_eneny(double event, double badge, double level, std::optional<double> n) {
    dispatch(event, badge, level, n);
}

void ac_title_fit(system& s) {
    text_font();
    const double w = string_width_s(0.8, s.boss_ac_text);
    // A line measuring 800 at scale 0.8 is shrunk to 640 / 800 * 0.8 = 0.64. Lines up to 640 keep
    // 0.8, and the floor of 100 avoids dividing by zero for an empty line.
    s.boss_ac_ss1 = std::min(640 / std::max(w, 100.0), 1.0) * 0.8;
    s.boss_ac_ss2 = string_width_s(s.boss_ac_ss1, s.boss_ac_text) / 312 + 0.25;
}

void ac_title_set(double enemy_id, double only_at_7) {
    const double badge = ac_e2id(enemy_id);
    const double level = get_ac(badge);
    // Returns before any field is touched, so an attempt already armed survives.
    if (only_at_7 == 1 && level != 7) return;
    if (engine_off()) return;
    system* s = eng::first<system>();
    if (!s) return;
    // Level 9 gets an empty line, and a condition marked as not open is blanked below; the attempt
    // is armed in both cases.
    std::string line = level <= 8 ? text_get("ac_text", badge, level) : std::string();
    if (line == kNotOpen) line.clear();
    s->boss_ac_text = line;
    ac_title_fit(*s);
    s->boss_ac_state = 0;
    s->boss_ac_num = 0;
    s->boss_ac_num2 = 0;
    s->boss_ac_num3 = 0;
    s->boss_ac_id = badge;
    s->boss_ac_lv = level;
    s->boss_ac_info = "";
    // The query has to follow the reset, because dispatch compares the badge with boss_ac_id and
    // takes the level from boss_ac_lv. It may also write the status line that was just cleared.
    const boss_badge::Answer a = dispatch(1, badge, 0, {});
    if (badge >= 1 && badge <= 50 && (level == 0 || level == 3)) {
        if (a.first == -1) ac_info(1);
        else ac_info(a.first, a.second);
    }
    // Two forms that share a badge: each fails the levels only the other earns.
    if (const LordFacts* lord = lord_facts(enemy_id))
        for (int fails : lord->shared_fails)
            if (fails > 0) dispatch(0, badge, fails, 1);
}

}  // namespace game
