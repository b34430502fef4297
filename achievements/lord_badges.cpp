// Badges 51-80: the lords and the seven sins. Their reports always name the level they are
// meant for, so a rule sees only reports of the armed level.
#include <cmath>

#include "achievements/badges.h"
#include "achievements/boss_badges.h"
#include "core/global.h"
#include "core/run_values.h"
#include "objects/system.h"

namespace game::boss_badge {

namespace {

struct LordRow {
    int badge;
    Rule l1, l2, l3, l6;
};

constexpr Rule kCount(double n) { return {Kind::count, n, true}; }
constexpr Rule kLimit(double n) { return {Kind::limit, n, true}; }
constexpr Rule kClean{Kind::clean};
constexpr Rule kInstant{Kind::instant};
constexpr Rule kFlag{Kind::flag};
constexpr Rule kRace{Kind::race};

// Levels 1, 2, 3 and 6 of the lords that have them.
constexpr LordRow kLords[] = {
    {51, kCount(2), kCount(5), kRace, kLimit(3)},
    {52, kClean, kClean, kCount(10), kCount(10)},
    {53, kCount(5), kCount(10), kCount(3), kCount(4)},
    {54, kClean, kInstant, kClean, kFlag},
    {55, kCount(10), kClean, kInstant, kClean},
    {56, kClean, kClean, kInstant, kCount(3)},
    {57, kCount(4), kClean, kCount(20), kFlag},
    {58, kClean, kCount(15), kCount(1), kFlag},
    {59, kClean, kCount(2), kClean, kClean},
    {60, kClean, kCount(8), kClean, kClean},
    {61, kClean, kClean, kLimit(10), kLimit(50)},
    {62, kClean, kClean, kClean, kClean},
    {63, kClean, kClean, kClean, kFlag},
    {69, kClean, kClean, kClean, kClean},
    {79, kFlag, kClean, kClean, kClean},
};

const Rule* lord_row(double badge, double level) {
    for (const LordRow& row : kLords) {
        if (row.badge != badge) continue;
        if (level == 1) return &row.l1;
        if (level == 2) return &row.l2;
        if (level == 3) return &row.l3;
        if (level == 6) return &row.l6;
    }
    return nullptr;
}

double samsara() { return get_v2s(v2s_rblv); }

}  // namespace

Answer lord_rule(const Report& r) {
    const double lv = r.level;
    const double d = r.s.system_hard;
    const double need = lv <= 1 ? 2 : (lv == 3 && r.badge == 79) ? 2 : 3;
    if (lv <= 7 && lv != 5 && gated(r, d >= need)) return kNoAnswer;
    if (lv == 0) return run_kind(r, kInstant);
    if (lv == 4) return run_kind(r, kLimit(5));
    if (lv == 7) {
        if (r.event != 0 || !is_open(r)) return kNoAnswer;
        ac_info(3);
        succeed(r, false);
        ac_medal_show(360, 640, r.badge, 8)->type = 1;
        return kNoAnswer;
    }
    const Rule* rule = lord_row(r.badge, lv);
    if (!rule) return kNoAnswer;
    // Map 0's lords: the variant that cannot earn a level marks it failed at arming.
    if (r.badge == 61 && r.event == 0 && r.value && *r.value == 1) {
        if (is_open(r)) fail(r);
        return kNoAnswer;
    }
    // Lord 58 at level 6: a jump fails at once, strikes count to the limit.
    if (r.badge == 51 && lv == 6 && r.event == 0 && r.value && *r.value == 1) {
        if (is_open(r)) fail(r);
        return kNoAnswer;
    }
    // Lord 65 at level 3: a sharp-shooting kill opens its toast at once.
    if (r.badge == 56 && lv == 3 && r.event == 0 && r.value && *r.value == 1 && is_open(r)) {
        ac_info(3);
        succeed(r, false);
        ac_medal_show(360, 640, r.badge, 4)->type = 1;
        return kNoAnswer;
    }
    return run_kind(r, *rule);
}

namespace {

// Greed's thefts: the amounts add up to a bound.
Answer sum_to(const Report& r, bool reaching_fails) {
    constexpr double kBound = 300;
    if (r.event == 1) {
        ac_info(0, kBound);
        return kNoAnswer;
    }
    if (r.event == 2) {
        if (reaching_fails && is_open(r)) succeed(r);
        return kNoAnswer;
    }
    if (r.event != 0 || !is_open(r)) return kNoAnswer;
    r.s.boss_ac_num += r.value.value_or(0);
    if (r.s.boss_ac_num >= kBound) {
        if (reaching_fails) {
            fail(r);
        } else {
            ac_info(3);
            succeed(r);
        }
    } else {
        ac_info(r.s.boss_ac_num, kBound);
    }
    return kNoAnswer;
}

struct SinRow {
    int badge;
    Rule l1, l3, l6;
};

constexpr SinRow kSins[] = {
    {71, kCount(1), kClean, kClean},
    {72, kCount(15), kLimit(10), kCount(100)},
    {73, {}, {}, kClean},
    {74, kClean, kCount(10), kInstant},
    {75, kLimit(5), kClean, kLimit(5)},
    {76, kLimit(10), kLimit(5), kCount(492)},
    {77, kClean, kClean, kClean},
};

}  // namespace

Answer sin_rule(const Report& r) {
    const double lv = r.level;
    const double d = r.s.system_hard;
    const double sam = samsara();
    // Levels 0, 2, 4, 7 and 8 ask for samsara 1-5 and are decided at the death.
    double k = -1;
    if (lv == 0) k = 1;
    else if (lv == 2) k = 2;
    else if (lv == 4) k = 3;
    else if (lv == 7) k = 4;
    else if (lv == 8) k = 5;
    if (k > 0) {
        if (gated(r, sam >= k)) return kNoAnswer;
        if (r.event == 2 && is_open(r) && global.g_mode == 0) {
            r.s.boss_ac_state = 1;
            if (d >= k) succeed(r);
        }
        return kNoAnswer;
    }
    if (lv == 1 && gated(r, d >= 2)) return kNoAnswer;
    if (lv == 3 && gated(r, d >= 3 && sam >= 2)) return kNoAnswer;
    if (lv == 6 && gated(r, d >= 3 && sam >= 3)) return kNoAnswer;
    if (r.badge == 73 && lv == 1) return sum_to(r, true);
    if (r.badge == 73 && lv == 3) return sum_to(r, false);
    for (const SinRow& row : kSins) {
        if (row.badge != r.badge) continue;
        if (lv == 1) return run_kind(r, row.l1);
        if (lv == 3) return run_kind(r, row.l3);
        if (lv == 6) return run_kind(r, row.l6);
    }
    return kNoAnswer;
}

}  // namespace game::boss_badge
