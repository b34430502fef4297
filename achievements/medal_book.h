#pragma once
// The entry book file mt.ini: section mt with the counters num (next free slot) and rnum
// (records shown) and the records mt<n>, each a save code of two-digit entry ids,
// optionally "|" and a description; sealed over its letters and digits only. Adding a
// record is write_mt (core/digit_string.h); listing and the record actions live here.
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/value.h"

namespace game {

// One shown record of the book.
struct BookRecord {
    double slot = 0;           // n of its key mt<n>
    std::string raw;           // the stored text
    std::string code;          // the text before the first "|", cut to 56 characters
    bool has_bar = false;      // whether a description follows
    std::string description;   // the text after the bar
    eng::GArray ids;           // the entry ids its pairs read as, 1-99, at most 28
};

struct BookListing {
    bool damaged = false;   // the seal failed: the book was emptied and sealed again
    std::vector<BookRecord> shown;
};

// Lists the book: a damaged one is emptied (and reported by the flag and a console line);
// empty records and records with more than one bar are dropped from the file; records whose
// code is odd or shorter than 2 stay in the file but are not shown; rnum is written and the
// seal renewed, which also creates a missing book.
BookListing mt_list();
// The entry ids a save code reads as: its first 28 pairs, each clamped to 1-99.
eng::GArray mt_code_ids(std::string_view code);
// The ids as a medal string: each in decimal followed by "|".
std::string mt_medal_string(const eng::GArray& ids);

// The record actions; each answers false (and does nothing) on a damaged book.
// Empties one record's slot; the next listing drops it.
bool mt_delete(double slot);
// Writes the section anew: the chosen record first, then every other shown record, in slots
// 0, 1, 2 ... without gaps; hidden records are dropped.
bool mt_move_top(double slot);
// Two records trade their slots.
bool mt_swap(double slot_a, double slot_b);
// Deletes the whole section and seals the empty book.
void mt_clear();

}  // namespace game
