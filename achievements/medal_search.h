#pragma once
// The star medal editor's automatic search: it composes medals one after another from a base
// combination and the unlocked entries, pays each in stardust like a manual edit, applies it
// and evaluates it, until the mysterious entry meets the target, the stardust runs short, the
// results keep repeating or (sequential rule) every position has been tried.
//
// The editor owns one MedalSearch, calls load() when it opens, step() every step, the
// answer_*() functions with its text prompts' answers and close() when it goes; it shows
// what an outcome asks for (notice, flashes) and refreshes itself after an applied attempt.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "achievements/medal_eval.h"

namespace game {

struct MedalSearchOutcome {
    bool attempted = false;    // an attempt ran this step
    bool applied = false;      // its candidate became the medal and was paid
    bool stopped = false;      // the search stopped by itself
    bool short_flash = false;  // stardust short: the "星屑不足" flash
    std::string notice;        // a notice for the editor to open; "" none
    std::string medal;         // the candidate, as stored
    double cost = 0;           // what it was (or would have been) paid
    MedalEval eval;            // the applied medal's evaluation
};

struct MedalSearch {
    // ---- state ----
    double running = 0;       // 0 stopped, 1 running
    double com_type = 0;      // rule: 0 random, 1 sequential
    double target_mode = 0;   // 0 stop when any target is met, 1 when all are
    bool stopped_itself = false;   // button 34 then reads "继续组合"
    // ---- targets and parameters ----
    std::vector<double> target_ids{0};   // 0 stands for none
    double target_rate = 1;
    int rate_colour = 0;
    std::vector<double> prefer{0};       // preferred entries of the random rule
    double p = 0;   // sequential position: 0 in front of the base, k after its k-th entry
    double c = 1;   // sequential candidate, 1-based into the length order
    std::string target_text, prefer_text, pc_text;   // as shown
    // ---- cadence ----
    double wait = 0;        // steps before the next attempt
    double wait_span = 0;   // the wait the last attempt set (the progress ring's span)
    std::deque<std::string> com_save_list;   // recent results, oldest first, at most 81
    std::string base_com_str;                // the base combination, a medal string

    // Reads the stored targets, parameters and base; stopped, random rule, mode any.
    void load();
    // Stores the sequential position ("exsm_ag1") and drops the kept results.
    void close();

    // Prompt answers (only "," separates; other characters of a field but digits drop).
    void answer_target(std::string_view answer);   // "!" anywhere switches the stop mode
    void answer_rate(std::string_view answer);
    void answer_prefer(std::string_view answer);
    // "" when taken; the notice text when the answer does not hold exactly one ",".
    std::string answer_sequence(std::string_view answer);

    // Button 31: the current medal becomes the base; the sequential rule starts over.
    void set_base(std::string_view medal_str);
    // Button 32.
    void switch_rule() { com_type = com_type == 0 ? 1 : 0; }
    // Button 34: starts a stopped search or stops a running one. With no unlocked entry it
    // stays stopped.
    void toggle(const std::vector<int>& dbs);
    // Button 34's label.
    std::string go_label() const;

    // One step of the editor: counts the wait down, or runs an attempt. `holding` is true
    // while a message box, the entry book or a text prompt is open: then nothing happens.
    // `dbs` is the editor's unlocked entries in length order.
    MedalSearchOutcome step(const std::vector<int>& dbs, bool holding);
    // One attempt, whatever the wait (the step calls it).
    MedalSearchOutcome attempt(const std::vector<int>& dbs);
};

// Reads a list answer: fields split at ","; each keeps its digits (0 when none).
std::vector<double> medal_search_ids(std::string_view text);

}  // namespace game
