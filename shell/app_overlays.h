#pragma once
// What the app controller draws above every room: the now-playing mark, the tall-screen
// panel (run numbers in a run, the notice and thanks tickers in the theatre), the move pads
// and awakening buttons of a run, the frame-rate text and the id watermark.
#include <string>
#include <vector>

#include "engine/util/value.h"

namespace game {

struct sys_ALL;

// Prepares the id watermark from the player's server id with a fresh key 1-9.
void IDC_INI();
// The watermark rows for an id and a key: row 0 the key, rows 1-9 the first nine digits
// shifted by it (mod 10), -1 where the id is shorter.
eng::GArray idc_rows(const std::string& id, int key);

// A thanks entry "number|name": its number (0 when not a number) and its name.
struct ThxEntry {
    double number = 0;
    std::string name;
};
ThxEntry thx_parse(const std::string& entry);
// Past a hundred billion tickets (a number shown for ages anyway) the weight stops growing, so
// that ten thousand of them still add up to an exact whole number. A number is held to where
// that happens when it is read: as the time the entry is shown it must still fall by a half
// step, which the 1e16 of a double cannot.
inline constexpr double kThxMostTickets = 1e11;
inline constexpr double kThxMostNumber = (kThxMostTickets - 1) * 300;
// An entry's chance in the draw: floor(number / 300) + 1 tickets; a negative number none.
double thx_weight(double number);
// The draw laid out as tickets, entry after entry, each with its weight: the entry that holds
// ticket 0 .. (total - 1); -1 past the last ticket. The same odds as a list holding every
// ticket, without building one.
double thx_tickets(const std::vector<double>& numbers);
int thx_pick(const std::vector<double>& numbers, double ticket);

// The scroll of a notice wider than 700 after one drawn step: it runs from 0 down to
// -(width + 50) and starts again.
double notice_scroll(double t, double width);

// Marks the start of the frame's work, for the unthrottled rate of the frame-rate text.
void frame_work_begin();

}  // namespace game
