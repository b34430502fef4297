#pragma once
// Evaluating a star medal: the texts the screens show and the mysterious entry, a dice roll
// seeded from the MD5 digest of the medal text (so a medal always yields the same one).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/value.h"

namespace game {

struct MedalEval {
    int id = 1;              // the mysterious entry, 1..99 (never 50 or 99)
    double value = 0;        // whole; 0 for an entry not open yet
    std::string text;        // its template filled, "*" in front when the up-rate is positive
    int colour = 0;          // 0xBBGGRR
    int count = 0;           // non-empty slots, "★" included
    std::string names;       // entry names joined by "|"
    std::string medal_text;  // entry names written together; its length is the medal length
    std::string code;        // every id as two digits, in slot order
    std::array<std::string, 28> lines;  // "1.子弹速度+10", ... for entries other than "★"
    double rate = 0;         // digit score / max(letter score, 50); 0 for an entry not open
    int stars = 0;           // "★" entries
    double up_rate = 0;      // what 50 and "★" add to the value, as a fraction
    std::string digest;      // MD5 of medal_text, 32 lower-case hex digits
    double seed = 0;         // what the dice were seeded with
};

// Evaluates the first 28 slots (ids; 0 or less empty). Without net_id the player's own
// network id joins the seed when 50 or "★" is present. Seeds the game's random stream and
// reseeds it unpredictably afterwards; nothing else changes.
MedalEval medal_eval(const eng::GArray& slots, std::optional<std::string_view> net_id = {});
// The same as an 11-item array: id, value, text, colour, count, names, medal text, code,
// entry lines (28 texts), rate, "★" count.
eng::GArray get_exsm(const eng::GArray& slots);
eng::GArray get_exsm(const eng::GArray& slots, std::string_view net_id);
// 1..6 for "a".."f", 0 for anything else.
double medal_md5_16(std::string_view ch);
// The colour a mysterious entry's rate shows in: grey up to 1, palette floor(rate/2) below 20,
// palette 10 from 20.
int medal_rate_colour(double rate);
// The player's own network id, as the seed takes it.
std::string medal_own_net_id();

}  // namespace game
