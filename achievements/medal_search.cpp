/*
 * Composes medals automatically, paying stardust for each try until one meets the target. load
 * restores the rules from the save, the answer functions change and store them, and toggle starts
 * or stops the search. step is the clock: it counts down the wait and then lets attempt build a
 * candidate from the base medal and the unlocked entries, pay for it, store it as the worn medal
 * and evaluate it. Ending the search goes through the running flag, which the later stages of
 * attempt check before spending anything.
 */
#include "achievements/medal_search.h"

#include <algorithm>
#include <cmath>

#include "achievements/medal_tags.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/util/utf8.h"

namespace game {
namespace {

constexpr const char* kDb = "game_db";
constexpr std::size_t kKeptMax = 81;
// These two bound the candidate loops when entry after entry is too long for the limit.
constexpr int kRandomFailures = 30;
constexpr int kSequentialFailures = 100;

const char* const kShortNotice =
    "[星屑]不足,无法进行组合\n[星屑]可以通过完成游戏后结算获得\n获得的数量等同于结算的星星数量";
const char* const kCycleNotice = "当前基础词条顺序组合已循环完成\n已经停止自动组合";
const char* const kFormatNotice = "格式有误,只能包含数字与一个逗号\n格式例子:[3,2]";

// The digits of a text as one whole number; 0 without any.
double digits_number(std::string_view s) {
    // Everything but digits is dropped, so "-12" reads as 12 and letters alone read as 0.
    const std::string d = eng::string_digits(s);
    double v = 0;
    for (char ch : d) v = v * 10 + (ch - '0');
    return v;
}

std::string joined(const std::vector<double>& ids) {
    std::string s;
    for (std::size_t k = 0; k < ids.size(); ++k) s += (k ? "," : "") + eng::num_to_text(ids[k]);
    return s;
}

std::string pc_of(double p, double c) { return eng::num_to_text(p) + "," + eng::num_to_text(c); }

int comma_count(std::string_view s) { return static_cast<int>(std::count(s.begin(), s.end(), ',')); }

// The limit as the rules may use it: a damaged save must not make an attempt endless.
double read_limit() {
    const double v = eng::text_to_num(SC_INI_STR_R(kDb, "starmedal_len", kMedalDefaultLimit), kMedalDefaultLimit);
    return std::clamp(std::floor(std::isfinite(v) ? v : kMedalDefaultLimit), kMedalDefaultLimit,
                      static_cast<double>(kMedalMaxLimit));
}

double read_stardust() {
    // The default balance applies only when the key is missing. A stored text that is no number
    // counts as 0, so a broken save does not hand out the default.
    const double v = eng::text_to_num(SC_INI_STR_R(kDb, "starmedal_star", kMedalDefaultStardust), 0);
    return std::isfinite(v) ? v : 0;
}

// irand includes its upper bound, hence n - 1. For an empty list it answers 0, which is then no
// valid index.
double draw_index(std::size_t n) { return n == 0 ? 0 : eng::irand(static_cast<double>(n) - 1); }

}  // namespace

std::vector<double> medal_search_ids(std::string_view text) {
    std::vector<double> out;
    for (const std::string& field : eng::string_split(text, ",")) out.push_back(digits_number(field));
    // The result is never empty. A 0 in it matches nothing, because entry ids start at 1.
    if (out.empty()) out.push_back(0);
    return out;
}

void MedalSearch::load() {
    target_ids = medal_search_ids(SC_INI_STR_R(kDb, "target_exsm_id", ""));
    target_text = joined(target_ids);
    target_rate = eng::text_to_num(SC_INI_STR_R(kDb, "target_exsm_rate", "1"), 0);
    if (!std::isfinite(target_rate)) target_rate = 0;
    rate_colour = medal_rate_colour(target_rate);
    prefer = medal_search_ids(SC_INI_STR_R(kDb, "exsm_ag0", ""));
    prefer_text = joined(prefer);
    const std::string ag1 = SC_INI_STR_R(kDb, "exsm_ag1", "0,1");
    p = 0;
    c = 1;
    // Exactly one comma is required because both halves are indexed below; otherwise the start
    // position 0,1 stays.
    if (comma_count(ag1) == 1) {
        const std::vector<double> pc = medal_search_ids(ag1);
        p = pc[0];
        c = pc[1];
    }
    pc_text = ag1;
    base_com_str = SC_INI_STR_R(kDb, "base_com_str", "");
    // A search does not resume by itself: loading stops it and puts both modes back to 0.
    running = com_type = target_mode = 0;
    stopped_itself = false;
    wait = wait_span = 0;
    com_save_list.clear();
}

void MedalSearch::close() {
    running = 0;
    // Sequential attempts advance the position in memory only, so this write is what keeps their
    // progress.
    SC_INI_STR_W(kDb, "exsm_ag1", pc_of(p, c));
    com_save_list.clear();
}

void MedalSearch::answer_target(std::string_view answer) {
    // An exclamation mark flips the mode and is then dropped with the other non-digits: "!5"
    // switches the mode and sets target 5.
    if (!answer.empty() && answer.find('!') != std::string_view::npos) target_mode = target_mode == 0 ? 1 : 0;
    target_ids = medal_search_ids(answer);
    target_text = joined(target_ids);
    SC_INI_STR_W(kDb, "target_exsm_id", target_text);
}

void MedalSearch::answer_rate(std::string_view answer) {
    target_rate = digits_number(answer);
    rate_colour = medal_rate_colour(target_rate);
    SC_INI_STR_W(kDb, "target_exsm_rate", eng::num_to_text(target_rate));
}

void MedalSearch::answer_prefer(std::string_view answer) {
    prefer = medal_search_ids(answer);
    prefer_text = joined(prefer);
    SC_INI_STR_W(kDb, "exsm_ag0", prefer_text);
}

// Answers an empty string on success. On a format error it returns the notice and leaves both the
// position and the save unchanged.
std::string MedalSearch::answer_sequence(std::string_view answer) {
    if (answer.empty()) {
        p = 0;
        c = 1;
    } else if (comma_count(answer) == 1) {
        const std::vector<double> pc = medal_search_ids(answer);
        p = pc[0];
        c = pc[1];
    } else {
        return kFormatNotice;
    }
    pc_text = pc_of(p, c);
    SC_INI_STR_W(kDb, "exsm_ag1", pc_text);
    return "";
}

void MedalSearch::set_base(std::string_view medal_str) {
    base_com_str = std::string(medal_str);
    SC_INI_STR_W(kDb, "base_com_str", base_com_str);
    // The old position counts through insertions into the old base, so a new base starts the cycle
    // over.
    p = 0;
    c = 1;
    pc_text = "0,1";
    SC_INI_STR_W(kDb, "exsm_ag1", pc_text);
}

void MedalSearch::toggle(const std::vector<int>& dbs) {
    if (running == 1) {
        running = 0;
        // Stopping by hand clears this, so go_label offers a fresh start and not a continuation.
        stopped_itself = false;
        return;
    }
    // An attempt draws from the unlocked entries; with none there is nothing to search.
    if (dbs.empty()) return;
    running = 1;
    stopped_itself = false;
}

std::string MedalSearch::go_label() const {
    if (running == 1) return "停止组合";
    return stopped_itself ? "继续组合" : "开始组合";
}

MedalSearchOutcome MedalSearch::step(const std::vector<int>& dbs, bool holding) {
    // Holding pauses the countdown as well, so the rest of the wait is still due afterwards.
    if (running != 1 || holding) return {};
    if (wait > 0) {
        // The wait may be fractional, as a high rate is added to it: 31.5 takes 32 steps to run
        // out.
        wait -= 1;
        return {};
    }
    return attempt(dbs);
}

MedalSearchOutcome MedalSearch::attempt(const std::vector<int>& dbs) {
    MedalSearchOutcome out;
    out.attempted = true;
    // Leaves at least one idle step between two attempts.
    wait = 1;
    // A negative sound number stops silently. Clearing running does not leave attempt; the code
    // after it has to check the flag.
    const auto stop = [&](int sound, double pitch) {
        running = 0;
        stopped_itself = true;
        out.stopped = true;
        if (sound >= 0) SC_Sound_n(sound, pitch);
    };
    if (dbs.empty()) {
        stop(-1, 1);
        return out;
    }

    // The base and the balance. Evaluating the base would only give its length.
    const std::vector<int> base = medal_ids(base_com_str, kMedalSlots);
    // The length of the base is part of the price of each attempt, not only that of the added
    // entries.
    const double B = medal_len(base);
    const double s = read_stardust();
    const double limit = read_limit();
    const std::size_t n = dbs.size();
    std::vector<int> cand = base;
    double A = 0;
    int f = 0;

    // The candidate.
    if (com_type == 0) {
        double m = static_cast<double>(n) - 1;
        // 1 means the first unlocked entry has length 1 and can serve as filler, 2 that from now
        // on only this filler is picked, and 0 that there is none.
        int o = medal_tag_len(dbs[0]) == 1 ? 1 : 0;
        while (f < kRandomFailures) {
            std::size_t pick = static_cast<std::size_t>(eng::irand(m));
            // Two tries in ten go to the preferred list. A preferred id that is 0 or not unlocked
            // falls back to an ordinary draw.
            if (eng::irand(9) < 2) {
                const double e = prefer.empty() ? 0 : prefer[static_cast<std::size_t>(draw_index(prefer.size()))];
                const auto at = std::find(dbs.begin(), dbs.end(), static_cast<int>(e));
                if (e > 0 && e == std::floor(e) && at != dbs.end()) {
                    pick = static_cast<std::size_t>(at - dbs.begin());
                } else {
                    pick = static_cast<std::size_t>(eng::irand(m));
                }
            }
            if (o == 2) pick = 0;
            const double L = medal_tag_len(dbs[pick]);
            if (B + A + L <= limit) {
                A += L;
                // The position may equal the size, so an entry can also land at the end. The base
                // entries keep their order among themselves.
                const auto at = static_cast<std::ptrdiff_t>(eng::irand(static_cast<double>(cand.size())));
                cand.insert(cand.begin() + at, dbs[pick]);
            } else {
                ++f;
                // Once the range is down to the first entries, the filler takes the room that is
                // left; without one the candidate is finished.
                if (m < 2) {
                    if (o == 1) o = 2;
                    else break;
                } else {
                    // Each failure narrows the draw towards the front of the list: from 40,
                    // between 1 and 20 is taken off. At least 1 remains.
                    m -= eng::irand2(1, std::floor(m / 2));
                }
            }
            // A candidate still shorter than 2 after a try switches to the filler, or ends the
            // loop when that is impossible or already done.
            if (B + A < 2) {
                if (o == 1) o = 2;
                else break;
            }
        }
    } else {
        // Here p is the place in the base where one entry is inserted, from 0 to the base's size,
        // and c is the number of that entry counted from 1. A base of two entries therefore has
        // three places, and the cycle is complete once p passes 2.
        const double count = static_cast<double>(base.size());
        const double nn = static_cast<double>(n);
        const auto cycle_done = [&] {
            stop(29, 2);
            out.notice = kCycleNotice;
        };
        // A successful try with the last entry leaves c one past the end, so the step to the next
        // place happens here on the following attempt.
        if (c > nn) {
            c = 1;
            p += 1;
        }
        if (p < 0) p = 0;
        if (p > count) cycle_done();
        while (running == 1 && f < kSequentialFailures) {
            // The clamp covers a typed position such as 0,0, which then starts at the first entry.
            const auto at = static_cast<std::size_t>(std::clamp(c - 1, 0.0, nn - 1));
            const double L = medal_tag_len(dbs[at]);
            if (B + L <= limit) {
                cand.insert(cand.begin() + static_cast<std::ptrdiff_t>(p), dbs[at]);
                A = L;
                c += 1;
                break;
            }
            ++f;
            c += 1;
            if (c >= nn) {
                c = 1;
                p += 1;
                if (p < 0) p = 0;
                if (p > count) cycle_done();
            }
        }
        pc_text = pc_of(p, c);
    }

    // Pay, keep, apply and test.
    out.medal = medal_str_of(cand);
    out.cost = B + A;
    // A finished cycle has cleared running by now, so nothing is paid or stored for it.
    if (running == 1) {
        // A balance equal to the cost is enough and leaves 0.
        if (s < B + A) {
            out.short_flash = true;
            out.notice = kShortNotice;
            stop(-1, 1);
        } else {
            // Counted before the new medal is added, so r holds only earlier copies. The search
            // stops when seven are already kept, and this eighth one is still paid for and
            // applied.
            const auto r = static_cast<double>(std::count(com_save_list.begin(), com_save_list.end(), out.medal));
            if (com_save_list.size() >= kKeptMax) com_save_list.pop_front();
            com_save_list.push_back(out.medal);
            if (r > 6) {
                stop(29, 0.5);
                out.notice = "近" + std::to_string(com_save_list.size()) + "次结果内发现" + eng::num_to_text(r) +
                             "次重复结果\n未避免浪费星屑,已经停止自动组合\n请改变规则和基础词条后再进行尝试";
            }
            SC_INI_STR_W(kDb, "starmedal_str", out.medal);
            SC_INI_STR_W(kDb, "starmedal_star", eng::num_to_text(s - (B + A)));
            out.applied = true;
            out.eval = medal_eval(medal_slots(out.medal, kMedalSlots));
            // With each target listed once, 1 means only the id matched, 2 only the rate and 3
            // both. Mode 0 accepts either, the other mode needs both.
            double t = static_cast<double>(std::count(target_ids.begin(), target_ids.end(), out.eval.id));
            if (eng::rge(out.eval.rate, target_rate)) t += 2;
            const bool met = target_mode == 0 ? t > 0 : t >= 3;
            if (met) {
                if (target_mode == 0 && t >= 2) stop(18, 4);
                else stop(223, 3.5);
            }
            // A high rate holds the search longer: a rate of 12 waits 1 + 20 + 12 = 33.
            if (out.eval.rate >= 10) wait += 20 + out.eval.rate;
        }
    }
    // The progress ring spans this wait; every attempt ticks.
    wait_span = wait;
    SC_Sound_n(210, 4);
    return out;
}

}  // namespace game
