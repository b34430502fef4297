#pragma once
// The run log: short lines on what happened in the run, kept on the run controller as
// "kind|id|text" entries, the six newest mirrored for the tall-screen run panel.
#include <string>

namespace game {

// Entry kinds; anything else is written as free text.
inline constexpr double kGlogAwake = 1, kGlogBadge = 2, kGlogTreasure = 3, kGlogSummary = 6, kGlogFree = -1;

// A free-text line (kind -1), or the summary text of kind 6. Other kinds given a text are
// written as free text too.
void add_glog(double kind, const std::string& text);
// An awakening (1: boss id), a badge count (2: badge id, count, target) or a treasure gained
// (3: treasure id). Any other kind writes the number as a free line.
void add_glog(double kind, double id, double count = 0, double target = 0);

// 1 HP, 2 attack, 3 gold, 4 picked stars: adds v to the stretch's sum; 0 writes the summary
// entry and clears the sums; -1 clears them.
void add_glog_sum(double kind, double v = 0);

// The fields of one entry. The text ends at the next "|" or at the end.
struct GlogEntry {
    double kind = -1;
    double id = 0;
    std::string text;
};
GlogEntry glog_parse(const std::string& entry);
// "#" shown as a blank, for one-line views.
std::string glog_one_line(const std::string& text);
// The palette colour of an entry kind (white for free text).
int glog_colour(double kind);

}  // namespace game
