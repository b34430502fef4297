#pragma once
// The star medal's entries: the catalogue of 99, the stored form of a medal, its length and
// the length limit's price. A medal is an ordered list of entry ids kept in the save key
// "starmedal_str" as "12|5|99|"; its length is counted in characters of the entry names.
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/value.h"

namespace game {

inline constexpr int kMedalEntryCount = 99;   // entry ids 1..99
inline constexpr int kMedalSlots = 28;        // slots a run and the evaluation read
inline constexpr int kMedalEditorSlots = 30;  // slots the editor reads
inline constexpr int kMedalEntryCustom = 50;  // "自定义": raises the mysterious entry, personal
inline constexpr int kMedalEntryStar = 99;    // "★": raises the mysterious entry by 2%
inline constexpr int kMedalMaxLimit = 28;     // highest length limit
inline constexpr double kMedalDefaultLimit = 6;
inline constexpr double kMedalDefaultStardust = 100;

// Catalogue, straight from the table (no sys_ALL needed). Ids outside 1..99 give "" / 0.
const std::string& medal_tag_name_of(double id);
const std::string& medal_tag_info_of(double id);
int medal_tag_len(double id);            // characters of the name; 0 for 75-80 and outside
// One copy's amount; -1 outside 1..99.
double medal_tag_value(double id);
// Cap of the entry as a mysterious entry; -1 (none) but for 30, 45, 46 and 65.
double medal_tag_max(double id);
// Stars to raise the length limit from `limit` to limit + 1; 0 outside 6..27.
double get_starmedal_cost(double limit);
// The entry's template with `value` in place of every "vv".
std::string medal_tag_fill(double id, double value);

// Slots of a stored medal (str_extract_list): entry ids, -1 past the end; <= 0 is empty.
eng::GArray medal_slots(std::string_view medal_str, int n = kMedalSlots);
// The entries of a stored medal, in slot order (at most n slots read); anything but a
// catalogue id (junk from a damaged save or a typed code) is left out.
std::vector<int> medal_ids(std::string_view medal_str, int n = kMedalSlots);
// The stored form: every id followed by "|".
std::string medal_str_of(const std::vector<int>& ids);
// Sum of the name lengths of the non-empty slots.
int medal_len(const eng::GArray& slots);
int medal_len(const std::vector<int>& ids);

// Entries the player may use, in badge order: badges 1..168 at level 5 or more that name an
// entry, with entry 63 (everyone's) between the badges 149 and 152; empty while "ac0" is "0".
std::vector<int> medal_unlocked();
// The same list sorted by name length, shortest first, equal lengths in badge order (the
// order the automatic search draws from).
std::vector<int> medal_length_order(const std::vector<int>& unlocked);

}  // namespace game
