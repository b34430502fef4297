#pragma once
// Digit strings: per-item flags and small counters kept as one text of decimal digits
// per save key, element i being the digit at position i + 1. An absent key reads "0",
// which means never written: every element reads 0 and the first write lays down the
// key's whole template. Also the fixed-width fields of any digit text and the writer of
// the medal entry book mt.ini.
#include <string>
#include <string_view>

#include "engine/util/value.h"

namespace eng {
class IniStore;
}

namespace game {

double get_sv(std::string_view key, double i);
// Stores one digit (0-9) as element i; goes through the save's write accessor.
void set_sv(std::string_view key, double i, double value);
// The all-zero template of a key (10 digits for keys without one of their own).
std::string ini_sv(std::string_view key);
// A key's stored text at least as long as its template: a missing key reads as the template
// and a short (hand-edited) one is padded with zeros, so a write never falls off its end.
std::string sv_text(std::string_view key);
// `value` as a field of `width` digits: floored, held to 0 .. 10^width - 1, zero-padded.
std::string digits_of(double value, int width);

// The number written by `length` characters of `text` from `position` (counted from 1).
double get_str_i(std::string_view text, double position, double length = 1);
// `text` with the characters from `position` on overwritten by the text form of `value`;
// the length of `text` never changes.
std::string set_str_i(std::string_view text, const eng::Value& value, double position);

// The entry book.
inline constexpr int kBookCap = 200;
// What the player is told when a damaged book is started again ("#" breaks the line).
inline constexpr std::string_view kBookResetText =
    "词条本数据已损坏(已经清空重置)#可能有以下原因造成#1.私自修改2.手机系统删除了数据文件";
inline constexpr std::string_view kBookSection = "mt";
// 0 stored, 1 an entry with the same code is already there, 2 the book is full, 3 the book
// could not be written (nothing is stored; the player has been told). A damaged book is kept
// aside (keep_damaged_book), the player told, and the entry starts a new one.
inline constexpr double kBookNotWritten = 3;
double write_mt(std::string_view text);

// The book's counters as read, each in its range, for the seal covers only letters and digits
// (a "-" or a "." slipped in still passes it). `num` is whole, from 0 up to 1e15; any other
// becomes one past the highest stored entry. `rnum` is whole, from 0 up to the cap (above it:
// the cap, a full book); any other becomes the count of the stored entries that are not empty.
struct BookCounts {
    double num = 0;
    double rnum = 0;
};
BookCounts book_counts(const eng::IniStore& ini);

}  // namespace game
