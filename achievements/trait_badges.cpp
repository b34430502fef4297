// Badges 1-50: one per trait boss. Levels 0, 2, 3, 6 and 8 share one pattern with
// difficulty tiers by boss range; levels 1, 4 and 7 are a feat of the boss's own trait.
#include <algorithm>
#include <array>
#include <cmath>

#include "achievements/boss_badges.h"
#include "achievements/o_ac.h"
#include "core/boss_traits.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/utility.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "core/run_log.h"

namespace game::boss_badge {

namespace {

// 0 for bosses 1-10, 1 for 11-30, 2 for 31-40, 3 for 41-50.
int tier(double b) { return b <= 10 ? 0 : b <= 30 ? 1 : b <= 40 ? 2 : 3; }

// The gun each boss carries, for level 2.
constexpr std::array<int, 51> kBossGun = {
    0,  3,  1,  6,  5,  4,  2,  8,  7,  14, 13, 11, 18, 15, 9,  22, 17, 34, 12, 38, 24, 32, 19, 21, 16, 39,
    1,  20, 10, 23, 27, 29, 50, 30, 25, 36, 28, 37, 33, 35, 26, 31, 47, 45, 43, 53, 46, 44, 40, 42, 41};

double difficulty(const Report& r) { return r.s.system_hard; }
double samsara() { return get_v2s(v2s_rblv); }
bool in_speed_one() { return eng::req(global.GAME_SPEED, 1); }

// Null when no enemy exists, so callers test the result before using it.
enemy* boss() { return eng::first<enemy>(); }
bool boss_weak() {
    enemy* e = boss();
    return e && boss_is_weak(*e) > 0;
}

// Either outfit slot empty or the two from different outfits.
bool outfits_mixed() {
    // False in just one case: both slots filled with the same positive id. With no player in the
    // world this and outfits_none are both true, and whatever counts as none also counts as mixed.
    const player* p = eng::first<player>();
    return !p || p->head_id <= 0 || p->body_id <= 0 || p->head_id != p->body_id;
}
bool outfits_none() {
    const player* p = eng::first<player>();
    return !p || (p->head_id <= 0 && p->body_id <= 0);
}

// Levels 0 and 3: counted kills kept in the save's kill digits.
Answer kills(const Report& r, double needed, bool counts) {
    // Both levels share one digit store: badge 12 keeps its level 0 kills at index 12 and its
    // level 3 kills at index 62.
    const double index = r.level == 0 ? r.badge : r.badge + 50;
    const double have = get_sv("ac_e", index);
    // Arming answers with the stored progress, or with -1 when the difficulty is too low for kills
    // to count.
    if (r.event == 1) return counts ? Answer{have, needed} : Answer{-1, needed};
    if (r.event != 2 || !counts) return kNoAnswer;
    // A counted death adds 2, so a stored 4 becomes 6 and meets a need of 5, while a need of 2 is
    // met from zero. The meeting kill goes to succeed and skips the digit write below, so the
    // value written here is below the need.
    const double now = have + 2;
    if (eng::rge(now, needed)) {
        succeed(r);
        return kNoAnswer;
    }
    ac_delay_digit(index, now, 2);
    add_glog(2, r.badge, now, needed);
    diagnostic_line("成就-击杀数量:" + eng::num_to_text(r.badge) + "," + eng::num_to_text(now));
    return kNoAnswer;
}

// Levels 6 and 8: decided at the death in a normal run at enough samsara.
Answer samsara_kill(const Report& r, double need_samsara, double need_difficulty) {
    if (r.event != 2 || !is_open(r)) return kNoAnswer;
    if (global.g_mode != 0 || samsara() < need_samsara) return kNoAnswer;
    // The state is set before the difficulty is looked at, so a death in a normal run with enough
    // samsara settles the attempt even when the difficulty is too low to succeed.
    r.s.boss_ac_state = 1;
    if (difficulty(r) >= need_difficulty) succeed(r);
    return kNoAnswer;
}

// Boss shots (arg 0) against hero shots (arg 1): done at the death when the hero fired more.
Answer race(const Report& r) {
    // boss_ac_num holds the hero's shots and boss_ac_num2 the boss's, the reverse of the arg
    // numbering. The comparison at the death is strict: 12 against 12 wins nothing.
    system& s = r.s;
    if (r.event == 1) {
        ac_info(0, 0);
    } else if (r.event == 0) {
        if (r.arg == 0) s.boss_ac_num2 += 1;
        else if (r.arg == 1) s.boss_ac_num += 1;
        ac_info(s.boss_ac_num, s.boss_ac_num2);
    } else if (r.event == 2 && s.boss_ac_num > s.boss_ac_num2) {
        succeed(r);
    }
    return kNoAnswer;
}

// Only reports of one sub-kind (arg) take part; the others are ignored.
Answer fed_by(const Report& r, double arg, const Rule& rule, bool holds = true) {
    // The filter looks at event 0 alone. Arming and death pass through whatever their arg, so the
    // rule behind it still gets its start and its end.
    if (r.event == 0 && r.arg != arg) return kNoAnswer;
    return run_kind(r, rule, holds);
}

// Count to n of reports `feed`, where a report `reset` sets the count back to 0.
Answer count_with_reset(const Report& r, double feed, double reset, double n, bool shown_on_reset) {
    // The reset has to be caught before fed_by, which would drop it as a foreign sub-kind. Once
    // the badge is no longer open a reset is ignored, so the finished count stays as it was.
    if (r.event == 0 && r.arg == reset) {
        if (!is_open(r)) return kNoAnswer;
        r.s.boss_ac_num = 0;
        if (shown_on_reset) ac_info(0, n);
        return kNoAnswer;
    }
    return fed_by(r, feed, {Kind::count, n, true});
}

// Count to n of reports `feed`, then the kill completes it.
Answer count_then_kill(const Report& r, double feed, double n) {
    if (r.event == 0) {
        if (r.arg != feed || !is_open(r)) return kNoAnswer;
        r.s.boss_ac_num += 1;
        // With n at 5, reports one to four just update the status line; the fifth, and later ones
        // while the badge is open, go to the achieve rule. Arming and death take the last line,
        // which hands that same rule the target too.
        if (eng::rge(r.s.boss_ac_num, n)) return run_kind(r, {Kind::achieve});
        ac_info(r.s.boss_ac_num, n);
        return kNoAnswer;
    }
    return run_kind(r, {Kind::achieve, n, true});
}

// Done at once, the status line left as it is.
Answer quiet_instant(const Report& r, double feed) {
    // Arming and death do nothing here; the matching report alone can complete the badge, and no
    // ac_info call is made on the way.
    if (r.event == 0 && r.arg == feed && is_open(r)) succeed(r);
    return kNoAnswer;
}

// Decided when the badge is armed: the outfits worn then.
Answer decided_at_arming(const Report& r) {
    if (r.event == 1) {
        if (outfits_mixed()) {
            ac_info(3);
            // boss_ac_num3 carries the verdict from arming to the death, where it turns on the
            // boss's medal. Changing outfits during the fight alters nothing, since they are not
            // read again.
            r.s.boss_ac_num3 = 1;
            succeed(r);
        } else {
            fail(r);
        }
    } else if (r.event == 2 && r.s.boss_ac_num3 == 1) {
        if (enemy* e = boss()) e->medal_show = 1;
    }
    return kNoAnswer;
}

// Badge 46 at level 1: the fight time passing 20 seconds is enough, no kill needed.
Answer outlast(const Report& r, double n) {
    // Falls through on purpose: the next test returns for any event but 0, so arming does no more
    // than show the empty count. Negative args are not times and are dropped there too.
    if (r.event == 1) ac_info(0, n);
    if (r.event != 0 || r.arg < 0 || !is_open(r)) return kNoAnswer;
    r.s.boss_ac_num = r.arg;
    // Strictly more than n: a time of exactly 20 does not pass. The floor is for display, so 19.7
    // reads as 19 while the stored and compared value keeps its fraction.
    if (eng::rgt(r.arg, n)) {
        ac_info(3);
        succeed(r);
    } else {
        ac_info(std::floor(r.arg), n);
    }
    return kNoAnswer;
}

// Badge 42: the gun-break rules.
Answer gun_break(const Report& r) {
    if (r.level == 1) {
        if (r.event == 0) {
            // Arg 0 is the report that matters at level 1; it sets state 2 directly. Any other
            // report returns without effect, and arming and death use the plain clean rule.
            if (r.arg != 0 || !is_open(r)) return kNoAnswer;
            ac_info(2);
            r.s.boss_ac_state = 2;
            return kNoAnswer;
        }
        return run_kind(r, {Kind::clean});
    }
    // Level 4: five breaks, then hold on to the gun until the kill.
    if (r.event == 0 && r.arg == 2) {
        if (is_open(r)) {
            ac_info(2);
            r.s.boss_ac_state = 2;
        }
        return kNoAnswer;
    }
    return count_then_kill(r, 1, 5);
}

// Picks the rule for one badge at level 1 or 4, after its difficulty gate where it has one. The
// gate comes first and a true result from gated ends the call, so the rule below it sees no event
// of a run that is too easy. Level 4 mostly reuses the level 1 rule with a harder number, a higher
// gate or another report sub-kind.
Answer level_1_or_4(const Report& r) {
    const int b = static_cast<int>(r.badge);
    const bool four = r.level == 4;
    const double d = difficulty(r);
    // For badges standing alone: k1 is the difficulty needed at level 1 and k4 at level 4. The
    // triples index their own arrays by t instead.
    auto gate = [&](double k1, double k4) { return gated(r, d >= (four ? k4 : k1)); };
    auto n = [&](double n1, double n4) { return four ? n4 : n1; };
    const int t = (b - 1) / 10;   // the place of 1/11/21-style badges in their triple
    // A gate of 0 is met by any difficulty from 0 up.
    constexpr double kNone = 0;
    switch (b) {
        case 1: case 11: case 21: {
            // Badge 21 has t = 2, so it needs difficulty 3 and a count of 8 at level 1 or 16 at
            // level 4. Note that t goes by tens, unlike tier, which puts 11-30 in one band.
            const double gates[] = {kNone, 2, 3};
            if (gated(r, d >= gates[t])) return kNoAnswer;
            const double n1[] = {2, 4, 8}, n4[] = {4, 8, 16};
            return run_kind(r, {Kind::count, four ? n4[t] : n1[t], true});
        }
        case 2: case 12: case 22: {
            const double gates[] = {kNone, 2, 3};
            if (gated(r, d >= gates[t])) return kNoAnswer;
            // The numbers fall as the badge gets harder because this kind fails once they are
            // passed, where a count must reach them.
            const double n1[] = {5, 4, 3}, n4[] = {3, 2, 2};
            return run_kind(r, {Kind::fail_past, four ? n4[t] : n1[t], true});
        }
        case 3: case 13: case 23: {
            const double g1[] = {kNone, 2, 3}, g4[] = {2, 3, 4};
            if (gated(r, d >= (four ? g4[t] : g1[t]))) return kNoAnswer;
            return race(r);
        }
        case 4: case 14: case 24: {
            const double g1[] = {kNone, kNone, 2}, g4[] = {kNone, kNone, 3};
            if (gated(r, d >= (four ? g4[t] : g1[t]))) return kNoAnswer;
            const double n1[] = {5, 10, 25}, n4[] = {10, 20, 50};
            return run_kind(r, {Kind::count, four ? n4[t] : n1[t], true});
        }
        case 5: case 15: case 25: {
            const double g1[] = {kNone, 2, 3}, g4[] = {2, 3, 4};
            if (gated(r, d >= (four ? g4[t] : g1[t]))) return kNoAnswer;
            return run_kind(r, {Kind::achieve});
        }
        case 6: case 16: case 26: {
            const double gates[] = {kNone, 2, 3};
            if (gated(r, d >= gates[t])) return kNoAnswer;
            const double n1[] = {1, 5, 10}, n4[] = {2, 3, 4};
            // Level 4 asks for a smaller number than level 1 in the two later badges, but in a
            // row: a report with arg 1 sends the count back to 0. For badge 26 that is 4 unbroken
            // against 10 in total.
            if (four) return count_with_reset(r, 0, 1, n4[t], false);
            return fed_by(r, 0, {Kind::count, n1[t], true});
        }
        case 7: return run_kind(r, {Kind::count, n(2, 5), true});
        case 8:
            if (gate(kNone, 3)) return kNoAnswer;
            // The two levels watch different sub-kinds, so a report that matters for one is
            // dropped before it reaches the other's clean rule.
            return fed_by(r, four ? 1 : 0, {Kind::clean});
        case 9: return run_kind(r, {Kind::count, n(10, 20), true});
        case 10: return count_with_reset(r, 0, 1, n(25, 70), true);
        case 17: return quiet_instant(r, four ? 1 : 0);
        case 18:
            if (gate(kNone, 3)) return kNoAnswer;
            return run_kind(r, {Kind::fail_past, n(5, 2), true});
        case 19: return count_then_kill(r, four ? 1 : 0, n(5, 10));
        case 20: return run_kind(r, {Kind::fail_past, n(3, 0), !four});
        case 27:
            if (gate(2, 3)) return kNoAnswer;
            // At level 1 a report with arg 1 is forgiven; at level 4 it reaches the clean rule
            // like the rest.
            if (r.event == 0 && r.arg == 1 && !four) return kNoAnswer;
            return run_kind(r, {Kind::clean});
        case 28:
            if (gate(2, 3)) return kNoAnswer;
            if (four) return run_kind(r, {Kind::count_past, 500, true, 0});
            // The gun held is read afresh on each call and handed over as the condition, so at the
            // death it is the gun in use then that decides.
            return run_kind(r, {Kind::at_death}, global.g_gunid == 1 || global.g_gunid == 8 || global.g_gunid == 44);
        case 29:
            if (gate(2, 3)) return kNoAnswer;
            return run_kind(r, {Kind::fail_past, n(2, 1), true});
        case 30:
            if (gate(2, 3)) return kNoAnswer;
            if (four) return run_kind(r, {Kind::at_death}, in_speed_one());
            return fed_by(r, 0, {Kind::clean});
        case 31:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::count_past, n(200, 500), true, 0});
        case 32:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::fail_past, n(5, 0), !four});
        case 33:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::count_past, n(60, 90), true, 3});
        case 34:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::fail_past, 5, true});
        case 35:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::at_death}, boss_weak());
        case 36:
            if (gate(3, 4)) return kNoAnswer;
            return fed_by(r, four ? 1 : 0, {Kind::clean});
        case 37:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::at_death}, four ? outfits_none() : outfits_mixed());
        case 38:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::count_past, n(500, 2000), true, 0});
        case 39:
        case 43:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::clean});
        case 40:
            if (gate(3, 4)) return kNoAnswer;
            return quiet_instant(r, four ? 1 : 0);
        case 41:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::count_past, n(20, 25), true});
        case 42:
            if (gate(3, 4)) return kNoAnswer;
            return gun_break(r);
        case 44:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::count_past, n(50, 100), true});
        case 45:
            // One step lower than its neighbours: the other badges from 41 to 50 ask for 3 and 4.
            if (gate(2, 3)) return kNoAnswer;
            if (four) return run_kind(r, {Kind::clean});
            return run_kind(r, {Kind::at_death}, boss_weak());
        case 46:
            if (gate(3, 4)) return kNoAnswer;
            // Badge 46 gets two sorts of report. Level 1 takes args from 0 up as the fight time,
            // level 4 takes -1 alone, so neither is disturbed by the other's.
            if (!four) return outlast(r, 20);
            // The death has to branch off first, because it is judged by the boss being weak while
            // the events before it run under the clean rule.
            if (r.event == 2) return run_kind(r, {Kind::at_death}, boss_weak());
            return fed_by(r, -1, {Kind::clean});
        case 47:
            if (gate(3, 4)) return kNoAnswer;
            return decided_at_arming(r);
        case 48:
            if (gate(3, 4)) return kNoAnswer;
            if (four) return fed_by(r, 1, {Kind::clean});
            // The same as quiet_instant with feed 0, except that the status line is set to 3
            // before succeeding.
            if (r.event == 0 && r.arg == 0 && is_open(r)) {
                ac_info(3);
                succeed(r);
            }
            return kNoAnswer;
        case 49:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::timed, n(10, 5), true});
        case 50:
            if (gate(3, 4)) return kNoAnswer;
            return run_kind(r, {Kind::count, n(10, 12), true});
        default:
            return kNoAnswer;
    }
}

// Level 7 only listens to the awakened boss; some rules take only their value-7 report.
Answer level_7(const Report& r) {
    enemy* e = boss();
    // Without an awakened boss each event ends here with status 4, arming and death included, so
    // the rules below can count on a living entry in e.
    if (!e || e->aboss_num == 0) {
        ac_info(4);
        return kNoAnswer;
    }
    const int b = static_cast<int>(r.badge);
    // A report may carry no value at all; the first half of the test keeps the empty optional from
    // being read.
    const bool sevens = r.value && *r.value == 7;
    auto only_sevens = [&](const Rule& rule, bool holds = true) {
        // Like fed_by, this drops reports alone, so arming and death still reach the rule.
        if (r.event == 0 && !sevens) return kNoAnswer;
        return run_kind(r, rule, holds);
    };
    switch (b) {
        case 1: case 11: case 21: return run_kind(r, {Kind::count, 20, true});
        case 2: return run_kind(r, {Kind::limit, 4, true});
        case 3: case 23: case 18: case 19: case 29: case 24: case 8: case 26: case 27: case 30:
            return only_sevens({Kind::clean});
        // The triples of the lower levels do not hold here: 24 sits with the clean badges above
        // while 4 and 14 count to 20.
        case 4: case 14: return run_kind(r, {Kind::count, 20, true});
        case 5: case 15: return run_kind(r, {Kind::achieve});
        case 6: case 16: return count_with_reset(r, 0, 1, 3, true);
        case 7: return only_sevens({Kind::count, 2});
        case 9: return only_sevens({Kind::limit, 5});
        case 10: return count_with_reset(r, 0, 1, 100, true);
        case 12: case 22: case 25: return only_sevens({Kind::timed, 5});
        case 13: return race(r);
        case 17: return quiet_instant(r, 1);
        case 20: return only_sevens({Kind::count, 10});
        case 28: case 31: case 37: case 38: return only_sevens({Kind::instant});
        case 32: return run_kind(r, {Kind::fail_past, 0});
        case 33: return only_sevens({Kind::count, 2});
        case 34: return run_kind(r, {Kind::fail_past, 5, true});
        case 35: return run_kind(r, {Kind::at_death}, boss_weak());
        case 36: return run_kind(r, {Kind::at_death}, in_speed_one());
        case 39: case 43: case 45: return run_kind(r, {Kind::clean});
        case 40: return quiet_instant(r, 1);
        case 41: return run_kind(r, {Kind::count_past, 30, true});
        case 42: return only_sevens({Kind::limit, 10});
        case 44: return run_kind(r, {Kind::count_past, 100, true});
        case 46:
            if (r.event == 2) return run_kind(r, {Kind::at_death}, boss_weak());
            return fed_by(r, -1, {Kind::clean});
        case 47: return decided_at_arming(r);
        case 48: return fed_by(r, 1, {Kind::clean});
        case 49: return run_kind(r, {Kind::timed, 5, true});
        case 50: return run_kind(r, {Kind::count, 12, true});
        default: return kNoAnswer;
    }
}

}  // namespace

// Sends one event to the rule for the badge's level. Levels 0, 3, 6 and 8 differ just in the
// numbers that tier picks, while 1, 4 and 7 have a switch per badge. The badge must be 1-50: level
// 2 uses it as an index into the gun table, whose entry 0 is a filler.
Answer trait_rule(const Report& r) {
    const double b = r.badge;
    const double d = difficulty(r);
    const int t = tier(b);
    switch (static_cast<int>(r.level)) {
        case 0: {
            // Badge 35 is in tier 2, so it needs difficulty 3 and a count of 2, which a single
            // kill gives.
            const double gate[] = {1, 2, 3, 3}, needs[] = {5, 5, 2, 5};
            return kills(r, needs[t], d >= gate[t]);
        }
        case 3: {
            const double gate[] = {2, 3, 4, 4}, needs[] = {5, 5, 2, 3};
            return kills(r, needs[t], d >= gate[t]);
        }
        case 2:
            if (r.event == 2 && is_open(r)) {
                // The death settles the attempt whichever gun is held; a match with the table then
                // succeeds.
                r.s.boss_ac_state = 1;
                if (global.g_gunid == kBossGun[static_cast<std::size_t>(b)]) succeed(r);
            }
            return kNoAnswer;
        case 6: {
            const double gate[] = {2, 3, 4, 4};
            // Samsara 1 is enough here and level 8 asks for 3 and one more step of difficulty:
            // badge 12 needs 3 at this level and 4 at that one.
            return samsara_kill(r, 1, gate[t]);
        }
        case 8: {
            const double gate[] = {3, 4, 5, 5};
            return samsara_kill(r, 3, gate[t]);
        }
        case 1:
        case 4: return level_1_or_4(r);
        case 7: return level_7(r);
        default: return kNoAnswer;
    }
}

}  // namespace game::boss_badge
