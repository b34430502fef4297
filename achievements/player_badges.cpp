// Player badges 81-149: maps, the named account badges, outfits, the mixed outfit, heroes.
// Every deed calls ac_player with the level it advances; only the badge's stored level reacts.
#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "achievements/ui_acinfo.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/sys_level.h"
#include "core/run_log.h"

namespace game {

namespace {

// Passed as a deed's amount, it completes the level outright and has it written at once. It is a
// marker and is never added to a counter.
constexpr double kAtOnceAmount = -99;
constexpr double kDifficultySlot = v2s_difficulty;
constexpr double kRebirthSlot = v2s_rblv;

// Under none, a deed cannot advance the level through a rule.
enum class Kind { none, at_once, counter };

// What it takes to leave one level. A badge has a single saved counter that runs on through its
// levels, so offset is the count at which this level starts and target is what must be added above
// it. A minimum of 0 means no condition, and immediate writes the new level without waiting for a
// save point.
struct LevelRule {
    Kind kind = Kind::none;
    double target = 0;
    double offset = 0;
    double min_difficulty = 0;
    double min_rebirth = 0;
    bool immediate = false;
};

LevelRule at_once(double min_difficulty = 0, double min_rebirth = 0, bool immediate = false) {
    return {Kind::at_once, 0, 0, min_difficulty, min_rebirth, immediate};
}
LevelRule counter(double target, double offset, double min_difficulty = 0, bool immediate = false) {
    return {Kind::counter, target, offset, min_difficulty, 0, immediate};
}

// Level 1 runs the counter from 0 to 30 and level 7 from 30 to 230; the levels between do not
// touch it. Level 5 has no rule.
LevelRule map_rule(int lv) {
    switch (lv) {
        case 0: case 2: case 3: case 6: case 8: return at_once();
        case 1: return counter(30, 0);
        case 4: return at_once(4);
        case 7: return counter(200, 30, 0, true);
        default: return {};
    }
}

LevelRule outfit_rule(int badge, int lv) {
    // Splits 101-135 into five bands, ending at 105, 110, 115, 125 and 135, which index the tables
    // below.
    const int band = badge <= 105 ? 0 : badge <= 110 ? 1 : badge <= 115 ? 2 : badge <= 125 ? 3 : 4;
    static constexpr double kT0[5] = {5, 5, 5, 10, 15};
    static constexpr double kT1[5] = {200, 400, 600, 800, 1000};
    static constexpr double kT2[5] = {50, 100, 200, 300, 400};
    // The offsets are running sums of the earlier targets and must change with them. In band 3, 10
    // + 800 = 810 starts level 2, and 810 + 300 = 1110 starts level 3.
    static constexpr double kO2[5] = {205, 405, 605, 810, 1015};
    static constexpr double kT3[5] = {20, 40, 60, 80, 100};
    static constexpr double kO3[5] = {255, 505, 805, 1110, 1415};
    static constexpr double kGate4[5] = {0, 2, 2, 2, 3};
    switch (lv) {
        case 0: return counter(kT0[band], 0);
        case 1: return counter(kT1[band], kT0[band]);
        case 2: return counter(kT2[band], kO2[band]);
        case 3: return counter(kT3[band], kO3[band]);
        case 4: return at_once(kGate4[band]);
        case 6: return at_once();
        case 7: return at_once(0, 2, true);
        default: return {};
    }
}

// The counter levels end at 500, 700 and 760, each offset being the end of the one before.
LevelRule mixed_rule(int lv) {
    switch (lv) {
        case 0: case 6: return at_once();
        case 1: return counter(500, 0);
        case 2: return counter(200, 500);
        case 3: return counter(60, 700);
        case 4: return at_once(2);
        case 7: return at_once(0, 2, true);
        default: return {};
    }
}

LevelRule hero_rule(int lv) {
    switch (lv) {
        case 0: return counter(1000, 0);
        case 1: case 2: case 6: case 8: return at_once();
        case 3: return counter(500, 1000);
        case 4: return at_once(3);
        // Continues from level 3's end at 1500 up to 1600, and counts only deeds done at
        // difficulty 3 or more.
        case 7: return counter(100, 1500, 3);
        default: return {};
    }
}

LevelRule level_rule(int badge, double level) {
    // Fractions and NaN leave here, before the cast to int.
    if (level != std::floor(level) || level < 0 || level > 9) return {};
    const int lv = static_cast<int>(level);
    if (badge >= 81 && badge <= 91) return map_rule(lv);
    if (badge >= 101 && badge <= 135) return outfit_rule(badge, lv);
    if (badge == 136) return mixed_rule(lv);
    if (badge >= 137 && badge <= 149) return hero_rule(lv);
    return {};
}

bool is_named(double badge) { return badge >= 92 && badge <= 99; }

// Practice runs and the tutorial count nothing; in the theatre every deed counts.
bool deeds_refused() {
    if (eng::exists<sys_level>()) return false;
    return global.g_mode == 9 || global.g_guide > -1;
}

// Has to match the key that o_ac::write builds, or the counter would be saved under one name and
// read under another.
std::string counter_key(double badge) { return "_ap" + eng::num_to_text(badge); }

// Also returned when a deed was recorded, so it does not signal refusal. Real progress is
// recognisable by its target, which is positive in every counter rule.
constexpr std::array<double, 2> kNothing = {-1, -1};

// Event 1 only asks for progress; any other event records a deed. Steps that can refuse come
// before the first record is created, so a refused deed leaves nothing behind.
std::array<double, 2> record_deed(const eng::Instance& at, double event, double badge, double level,
                                  std::optional<double> n) {
    if (!(badge >= 81 && badge <= 149) || badge != std::floor(badge)) return kNothing;
    const int b = static_cast<int>(badge);
    const double stored = get_ac(badge);

    // The query goes by the stored level and ignores the level argument. Badge 101 at level 1 with
    // a saved counter of 55 gives 50 of 200, as the first 5 belong to level 0.
    if (event == 1) {
        if (deeds_refused()) return kNothing;
        const LevelRule r = level_rule(b, stored);
        if (r.kind != Kind::counter) return kNothing;
        return {SC_INI_R("game_db", counter_key(badge), 0) - r.offset, r.target};
    }

    // Lets callers report a deed for several levels in turn: only the one matching the stored
    // level goes further.
    if (stored != level) return kNothing;
    if (deeds_refused()) return kNothing;

    double add = n.value_or(1);
    bool completes = false;
    bool immediate = false;
    // Named badges have no rule in level_rule; their callers have already checked the threshold,
    // so the level completes and is written at once.
    if (is_named(badge)) {
        completes = true;
        add = kAtOnceAmount;
    } else {
        const LevelRule r = level_rule(b, level);
        if (r.kind == Kind::none) return kNothing;
        // A deed below the required difficulty or rebirth level is dropped whole and does not move
        // the counter either.
        if (r.min_difficulty > 0 && !eng::rge(get_v2s(kDifficultySlot), r.min_difficulty)) return kNothing;
        if (r.min_rebirth > 0 && !eng::rge(get_v2s(kRebirthSlot), r.min_rebirth)) return kNothing;
        immediate = r.immediate;
        if (r.kind == Kind::at_once || add == kAtOnceAmount) {
            completes = true;
        } else {
            // The counter grows from the saved value, not from records still pending.
            double count = SC_INI_R("game_db", counter_key(badge), 0) + 2 * add;
            // A count past the end is cut to it: badge 101 at level 1 stops at 5 + 200 = 205,
            // exactly where level 2 starts, so no surplus carries over.
            if (eng::rge(count - r.offset, r.target)) {
                count = r.target + r.offset;
                completes = true;
            }
            ac_delay_counter(badge, count, 2 * add);
            // Logs progress within the level, without the counts of earlier levels.
            add_glog(kGlogBadge, badge, count - r.offset, r.target);
        }
    }

    if (!completes) return kNothing;
    o_ac* record = ac_delay_level(badge, level + 1);
    // The flag makes destroy() write the level now. Other level records stay pending until
    // ac_confirm_all.
    if (record && (add == kAtOnceAmount || immediate)) {
        record->suc_flag = 1;
        eng::instance_destroy(*record);
    }
    // Shown on completion, even if the level itself is still waiting for a save point.
    ac_award_show(at, badge, level + 1);
    return kNothing;
}

}  // namespace

std::array<double, 2> ac_player(const eng::Instance& self, double event, double badge, double level,
                                std::optional<double> n) {
    return record_deed(self, event, badge, level, n);
}

void ac_named_pass(const eng::Instance& self, double badge, double total, const std::array<double, 8>& thresholds) {
    // Ascending order matters, because each level written lets the next call match. With level 5
    // absent, a badge that reaches 5 climbs no further in this pass.
    static constexpr double kLevels[8] = {0, 1, 2, 3, 4, 6, 7, 8};
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        if (eng::rge(total, thresholds[i])) ac_player(self, 0, badge, kLevels[i]);
    }
}

// Badge 92 at level 0 with a total of 12 meets 2, 5 and 10, and so rises to level 3 in one pass.
void ac_theatre_open(const eng::Instance& theatre) {
    ac_named_pass(theatre, 92, SC_INI_R("game_db", "gun_num", 0), {2, 5, 10, 15, 20, 100, 300, 500});
    ac_named_pass(theatre, 94, SC_INI_R("game_db", "b_star", 0),
                  {5000, 10000, 50000, 100000, 200000, 1000000, 3000000, 5000000});
}

void ac_quest_pass(const eng::Instance& self) {
    // Each level reads its own total: quests of a rank, chain points, or all ranks together.
    const double ranks[5] = {get_aac(100), get_aac(101), get_aac(102), get_aac(103), get_aac(104)};
    const double chain = get_aac(105);
    const struct {
        double level, total, threshold;
    } steps[] = {
        {0, ranks[0], 5},  {1, chain, 10},     {2, ranks[1], 10}, {3, ranks[2], 15},
        {4, ranks[3], 20}, {6, chain, 100},    {7, ranks[4], 30},
        {8, ranks[0] + ranks[1] + ranks[2] + ranks[3] + ranks[4], 500},
    };
    // An unmet step blocks the later ones, even if their own totals suffice: with 5 quests of the
    // first rank but a chain of 4, badge 95 stops at level 1 however many second-rank quests are
    // done.
    for (const auto& st : steps)
        if (eng::rge(st.total, st.threshold)) ac_player(self, 0, 95, st.level);
}

// Alternates between the two measures. With 12 entries and a length of 16, levels 0, 1 and 2 pass
// and badge 99 stops at 3, which needs length 20. The 99 here is a badge number, not the medal
// entry of that id.
void ac_medal_pass(const eng::Instance& self, double entries, double medal_len) {
    const struct {
        double level, total, threshold;
    } steps[] = {
        {0, entries, 5},  {1, medal_len, 15}, {2, entries, 10}, {3, medal_len, 20},
        {4, entries, 20}, {6, entries, 30},   {7, entries, 40}, {8, medal_len, 28},
    };
    for (const auto& st : steps)
        if (eng::rge(st.total, st.threshold)) ac_player(self, 0, 99, st.level);
}

}  // namespace game
