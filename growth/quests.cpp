/*
 * Draws the four quests, scores them during a run and pays their claims. quest_ini stores the
 * quest strings. In a run quest_ck moves the progress of matching open slots and hands finished
 * ones to quest_suc, while quest_fail closes slots that can no longer be met. A slot's state lives
 * both in the run controller and in the save, and the saved one decides whether a slot may still
 * change. quest_get_rewards later moves the saved state on to claimed.
 */
#include "growth/quests.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "achievements/badges.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "growth/wallet.h"
#include "objects/net.h"
#include "objects/sys_level.h"
#include "objects/system.h"

namespace game {

namespace {

constexpr int kSndQuestDone = 41;     // the toast's chime
constexpr int kSndQuestReward = 76;   // a claim paid

// Save key of a slot's state, such as q_sta2 for slot 2. The values are 0 open, 1 done, 2 claimed
// and -1 failed.
std::string sta_key(std::size_t slot) { return "q_sta" + std::to_string(slot); }

// Guards the casts to an index: fractions, values out of range and NaN all give false.
bool whole_in(double v, double lo, double hi) { return v >= lo && v <= hi && v == std::floor(v); }

// Targets by rank 0-4, quest ids 1-20.
constexpr std::array<std::array<double, 5>, 20> kTargets = {{
    {50, 150, 250, 350, 500},          // 1 kills
    {30, 100, 150, 250, 400},          // 2 head-shot kills
    {15, 30, 50, 100, 200},            // 3 air head-shot kills
    {256, 512, 1024, 2048, 4096},      // 4 gold of one shop refresh
    {5, 7, 10, 12, 15},                // 5 bosses out of ammunition
    {1000, 2000, 3000, 5000, 8000},    // 6 gold held
    {500, 1000, 2000, 4000, 8000},     // 7 attack
    {250, 500, 1000, 2000, 4000},      // 8 highest HP
    {800, 1600, 3200, 6400, 12800},    // 9 ammunition
    {450, 400, 350, 300, 260},         // 10 floors at most, at the clear
    {1, 1, 2, 3, 4},                   // 11 clear difficulty
    {1, 1, 1, 2, 3},                   // 12 clear difficulty without a revive
    {2, 3, 4, 5, 5},                   // 13 lord rating
    {2, 1, 3, 1, 1},                   // 14 a clear in the rank's mode
    {1, 1, 1, 1, 2},                   // 15 kills of one trait boss
    {5, 5, 5, 5, 5},                   // 16 a full lord result in one map
    {2, 3, 5, 7, 12},                  // 17 props broken in one map
    {4, 6, 8, 10, 15},                 // 18 sets completed
    {5, 10, 15, 25, 35},               // 19 guns taken
    {10, 20, 30, 40, 60},              // 20 treasures held
}};

// Whether this run's mode can meet quest `id` at `rank`; ids without a mode of their own
// have no rule to meet, so an explicit fail always takes them.
bool mode_rule_holds(double id, double rank) {
    // Quests 11 and 12 are judged here by mode alone; their difficulty is a target, compared in
    // quest_ck.
    const double m = global.g_mode;
    if (id == 10 || id == 11 || id == 12 || id == 17) return m == 0;
    if (id == 13) return m == 2;
    if (id == 14) {
        if (rank == 0) return m == 2;
        if (rank == 1) return m == 1;
        if (rank == 2) return m == 3;
        return true;
    }
    return false;
}

void replace_all(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

std::string mode_prefix(double id, double rank) {
    if (id == 10 || id == 17) return "<常规>";
    // The difficulty wording follows rows 11 and 12 of kTargets: quest 11 asks for difficulty 1 at
    // ranks 0 and 1, then 2, 3 and 4. A change to those rows needs the same change here.
    if (id == 11) return std::string("<常规>") + (rank <= 1 ? "<轻松以上>" : rank == 2 ? "<正常以上>" : rank == 3 ? "<困难以上>" : "<噩梦以上>");
    if (id == 12) return std::string("<常规>") + (rank <= 2 ? "<轻松以上>" : rank == 3 ? "<正常以上>" : "<困难以上>");
    if (id == 13) return "<挑战>";
    if (id == 14) return rank == 0 ? "<挑战>" : rank == 1 ? "<竞速>" : rank == 2 ? "<街机>" : "";
    return "<任意模式>";
}

// Quest 13's text names the rating to reach instead of a number.
const char* rating_text(double rank) {
    static const char* kTexts[] = {"达成A以上评价", "达成S以上评价", "达成X以上评价", "无伤击败领主",
                                   "游戏开始即可完成,白嫖之王~"};
    // Clamping keeps the index inside the five texts, so rank 7 reads like rank 4.
    const double r = std::clamp(std::floor(rank), 0.0, 4.0);
    return kTexts[static_cast<int>(r)];
}

// A rank listed twice is twice as likely: from {0, 0, 1, 1, 2} ranks 0 and 1 each come up twice as
// often as 2. The list must not be empty.
double pick(std::initializer_list<double> from) {
    const auto n = static_cast<double>(from.size());
    return from.begin()[static_cast<std::size_t>(eng::irand(n - 1))];
}

}  // namespace

// ---- drawing and describing ------------------------------------------------------------------

namespace {

std::string draw_quest(std::optional<double> given_id, std::optional<double> given_rank) {
    // The id is always drawn, so a named quest leaves the stream where a drawn one would.
    double id = eng::irand2(1, 20);
    if (given_id) id = *given_id;
    double rank = 0;
    if (given_rank) rank = *given_rank;
    else if (id == 11) rank = pick({1, 2, 3, 4});
    else if (id == 12) rank = pick({2, 2, 3, 4});
    else if (id == 14) rank = pick({0, 0, 1, 1, 2});
    else if (id == 16 || id == 17) rank = pick({0, 1, 2, 3, 4});
    else rank = pick({0, 0, 1, 2, 3, 4});
    // The parts are joined by bars, so quest 17 at rank 2 with extra 4 becomes 17|2|4.
    std::string q = eng::num_to_text(id) + "|" + eng::num_to_text(rank);
    if (id == 15) {
        double ex = 0;
        if (rank == 0) ex = eng::irand2(1, 10);
        else if (rank == 1) ex = eng::irand2(11, 20);
        else if (rank == 2) ex = eng::irand2(21, 40);
        else if (rank == 3) ex = eng::irand2(31, 50);
        else ex = eng::irand2(41, 50);
        q += "|" + eng::num_to_text(ex);
    } else if (id == 16 || id == 17) {
        // Rank 0 keeps extra 0 without a draw, and quest 16 at rank 4 is fixed at 10, so these
        // cases use one random number fewer.
        double ex = 0;
        if (rank == 1) ex = eng::irand2(1, 2);
        else if (rank == 2) ex = eng::irand2(3, 5);
        else if (rank == 3) ex = eng::irand2(6, 9);
        else if (rank >= 4) ex = id == 16 ? 10 : eng::irand2(6, 9);
        q += "|" + eng::num_to_text(ex);
    }
    return q;
}

}  // namespace

std::string get_quest() { return draw_quest({}, {}); }
std::string get_quest(double id) { return draw_quest(id, {}); }
std::string get_quest(double id, double rank) { return draw_quest(id, rank); }

double get_quest_num(double id, double rank) {
    if (!whole_in(id, 1, 20)) return 1;
    // Fractions are dropped and negative ranks count as 0: quest 4 at rank 2.5 gives 1024, at rank
    // -1 it gives 256.
    const double r = std::clamp(std::floor(rank), 0.0, 4.0);
    return kTargets[static_cast<std::size_t>(id) - 1][static_cast<std::size_t>(r)];
}

double get_quest_num(double id, double rank, double kind) {
    // These quests keep their real target in the table for quest_ck and the text; only the
    // displayed one becomes 1.
    if (kind == 1 && (id == 11 || id == 12 || id == 13 || id == 14 || id == 16)) return 1;
    return get_quest_num(id, rank);
}

double get_quest_cost(double rank) {
    if (!whole_in(rank, 0, 4)) return 0;
    return 200 * std::pow(2.0, rank);
}

std::string get_quest_text(double id, double rank, double extra) {
    std::string t = mode_prefix(id, rank) + "\n" + s_get_str(33, id);
    // The name is looked up only when the template has the placeholder, since extra means a boss
    // in one quest and a map in another, and nothing in the rest.
    if (t.find("X头目") != std::string::npos) replace_all(t, "X头目", "[" + s_get_str(5, extra) + "]");
    if (t.find("X场景") != std::string::npos) replace_all(t, "X场景", "[" + s_get_str(21, extra) + "]");
    // Quest 13 leaves before the N replacement, because its target is worded by rating_text.
    if (id == 13) return t + rating_text(rank);
    replace_all(t, "N", eng::num_to_text(get_quest_num(id, rank)));
    return t;
}

void quest_ini() {
    // Slot 0 stands for all four: a missing key also reads as "0", and then every slot is drawn
    // anew.
    if (SC_INI_STR_R(kSaveSection, "q_str0", "0") != "0") return;
    for (int k = 0; k < 4; ++k) SC_INI_STR_W(kSaveSection, "q_str" + std::to_string(k), get_quest());
}

// ---- the run's rules ---------------------------------------------------------------------------

void quest_ck(double id, double value, std::optional<double> extra_in) {
    system* s = eng::first<system>();
    if (!s || global.g_load_status == 1 || global.g_guide > 0) return;
    // A slot whose string cannot be read holds id 0: no event may finish it.
    if (!whole_in(id, 1, 20)) return;
    const double extra = extra_in.value_or(0);
    // The same quest can sit in several slots, perhaps at different ranks, so the loop goes on
    // after a match and each slot is scored against its own target.
    for (std::size_t k = 0; k < 4; ++k) {
        if (s->quest_id.num(k) != id || s->quest_state.num(k) != 0) continue;
        // Progress is kept in four consecutive run values starting at v2s_quest0, so these must
        // stay adjacent and in slot order.
        const double slot = static_cast<double>(v2s_quest0 + k);
        const double own_ex = s->quest_ex.num(k);
        double progress = get_v2s(slot);
        // These quests add up events: 48 kills plus 2 reach the 50 of rank 0. Quests 15 and 17 add
        // too, but only when the event's boss or map matches the slot's own extra. For the others
        // the newest value replaces the old one.
        if (id == 1 || id == 2 || id == 3 || id == 5) progress += value;
        else if (id == 15 || id == 17) {
            if (eng::req(extra, own_ex)) progress += value;
        } else progress = value;
        set_v2s(slot, progress);
        s->quest_num.set(k, progress);
        const double n = get_quest_num(id, s->quest_rank.num(k));
        bool done = false;
        // Here a lower number is better. At rank 2 the target is 350: a report with extra above 0
        // finishes the quest at 350 or less, while an ordinary report of 351 fails it at once and
        // 350 leaves it open.
        if (id == 10) {
            if (extra > 0) done = eng::rle(progress, n);
            else if (eng::rgt(progress, n) && SC_INI_R(kSaveSection, sta_key(k), 0) == 0) {
                s->quest_state.set(k, -1);
                SC_INI_W(kSaveSection, sta_key(k), -1);
            }
        } else if (id == 14) {
            done = extra > 0;
        } else if (id == 16) {
            // The matching map alone decides; the stored progress plays no part in finishing this
            // quest.
            done = eng::req(extra, own_ex);
        } else {
            done = eng::rge(progress, n);
        }
        if (done) quest_suc(*s, static_cast<double>(k));
    }
}

void quest_fail(system& s, double id, double force) {
    for (std::size_t k = 0; k < 4; ++k) {
        if (s.quest_id.num(k) != id || s.quest_state.num(k) != 0) continue;
        const bool rule_fails = !mode_rule_holds(id, s.quest_rank.num(k));
        // Cleared only when the mode itself rules quest 12 out; a forced failure in a fitting mode
        // leaves the flag alone.
        if (id == 12 && rule_fails) s.reborn_quest = 0;
        if (!rule_fails && !(force > 0)) continue;
        // A result already in the save stands, even where the controller's field still says open.
        if (SC_INI_R(kSaveSection, sta_key(k), 0) != 0) continue;
        s.quest_state.set(k, -1);
        SC_INI_W(kSaveSection, sta_key(k), -1);
    }
}

void quest_suc(system& s, double slot) {
    if (!whole_in(slot, 0, 3)) return;
    const auto k = static_cast<std::size_t>(slot);
    // Makes completion happen once: after the first call the saved state is no longer 0, so the
    // chime and the chain cannot repeat for this slot.
    if (SC_INI_R(kSaveSection, sta_key(k), 0) != 0) return;
    s.quest_state.set(k, 1);
    SC_INI_STR_W(kSaveSection, sta_key(k), "1");
    s.quest_suc_time = 3;
    SC_Sound_n(kSndQuestDone, 1.5);
    // q_cb2 is the running chain and q_cb the best one: with both at 4, this completion raises
    // both to 5.
    const double chain = SC_INI_R(kSaveSection, "q_cb2", 0) + 1;
    SC_INI_W(kSaveSection, "q_cb2", chain);
    s.quest_combo = chain;
    if (chain > SC_INI_R(kSaveSection, "q_cb", 0)) SC_INI_W(kSaveSection, "q_cb", chain);
}

// ---- the hub's side ----------------------------------------------------------------------------

void quest_get_rewards(const eng::Instance& self, double slot, double stars, double rank) {
    if (!whole_in(slot, 0, 3)) return;
    SC_INI_STR_W(kSaveSection, sta_key(static_cast<std::size_t>(slot)), "2");
    set_star(stars);
    SC_Sound_n(kSndQuestReward, 1.1);
    // Only real ranks have a claim counter; a damaged quest string pays nothing and counts nothing.
    if (whole_in(rank, 0, 4)) set_aac(100 + rank);
    ac_quest_pass(self);
}

void quest_quest_time_set() {
    sys_level* lv = eng::first<sys_level>();
    if (!lv) return;
    const net* n = net_find();
    // Without a network object no clock correction is applied.
    const double offset = n ? n->lntime : 0;
    const double device = eng::from_utc(eng::local_now());
    const double e = (device - lv->quest_net_time) - offset;
    lv->quest_show_time = e;
    // With quest_sec 600 and 75.5 seconds elapsed, 524.5 remain, shown as 8 minutes and 44
    // seconds.
    lv->quest_show_min = std::floor((lv->quest_sec - e) / 60);
    lv->quest_show_sec = std::fmod(std::floor(lv->quest_sec - e), 60);
}

}  // namespace game
