#pragma once
// Small scripts every subsystem calls: bands and blocks drawn in one call, random integers
// on the game's one stream, string fields, diagnostics, particle bursts, freeing costume
// sprites and the hero's pause queue.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/clock.h"
#include "engine/util/value.h"

namespace eng {
class Instance;
}

namespace game {

// ---- Drawing (into the current target at once) ----------------------------------------
void draw_rec_ext(double x1, double y1, double x2, double y2, int colour, double alpha);
void draw_line_ext(double x1, double y1, double x2, double y2, double width, int colour, double alpha);
void draw_line_dir(double x, double y, double length, double dir, double width, int colour, double alpha);
// The frame stretched from the first point to the second: xscale = distance / unit.
void draw_line_sprite(double x1, double y1, double x2, double y2, double yscale, int colour,
                      double alpha, int sprite, double unit, double frame);
// Darkens the whole view at alpha times the caller's own opacity.
void draw_black_bg(const eng::Instance& self, double alpha);

// ---- Random integers on the one seeded stream ------------------------------------------
double irand(double n);              // 0..n, both included
double irand2(double a, double b);   // a..b, both included

// ---- Strings and numbers ----------------------------------------------------------------
std::string string_extract(std::string_view s, std::string_view sep, int n);
std::string string_middle(std::string_view s, std::string_view a, std::string_view b);
eng::GArray str_extract_list(std::string_view s, int n);
std::string per2str(double f);       // "MAX" at 1, else the whole per cent and "%"
// The first k in 0..n-1 with fn(k) == id, -1 when none: the inverse of a numbered table.
double reverse_id(double id, int n, const std::function<double(int)>& fn);
// A server time (seconds since 1970) read as the wall clock of UTC+8.
eng::DateTime timestamp(double s);

// ---- Diagnostics: lines for the developer, never shown to the player -------------------
void SDM(const eng::Value& v);
void q_show(std::string_view label, const eng::Value& value);
template <class... A>
void dump(const A&... args);
// Where diagnostic lines go; tests catch them here. Without a sink they reach standard error
// only while verbose (--verbose, or STAIRDUEL_VERBOSE=1), so a player's terminal stays quiet.
void set_diagnostic_sink(std::function<void(const std::string&)> sink);
void diagnostic_line(const std::string& line);
bool diagnostics_verbose();
void set_diagnostics_verbose(bool on);
// A line for the person running the game (where the saves go, a save that failed): it goes
// where diagnostics go, and to standard error even while they are quiet.
void report_line(const std::string& line);

// ---- Effects, sprites and queues --------------------------------------------------------
// A burst of `count` particles; skipped while the fight clock stands still, except on the
// two systems that keep running in the pause (the app controller's _p_ui and _p_reset).
void q_ppc(int system, double x, double y, int type, double count, std::optional<int> colour = {});
// The same burst on the world system, spread along the segment from (x1, y1) to (x2, y2).
void q_ppc_line(double x1, double y1, double x2, double y2, int type, double count);
// Frees the hue-shifted costume sprites an opponent made (its `succubus_c[0..7]`).
void cc_delete(eng::GArray& costumes);
// Queues a field write for the hero while it sleeps in the pause; nothing without a run.
void sys2p(const std::string& name, const eng::Value& value);
// Empties the queue into the hero, in order, when the pause ends.
void sys2p_flush(eng::Instance& hero);

// ---- dump ------------------------------------------------------------------------------
std::string dump_line(std::initializer_list<eng::Value> values);
template <class... A>
void dump(const A&... args) {
    diagnostic_line(dump_line({eng::Value(args)...}));
}

}  // namespace game
