/*
 * Collects small helpers that the screens and the run share: drawing, separated text, log lines,
 * particle bursts and a queue of field writes. The rectangle and line helpers go through
 * with_colour, which leaves colour and alpha as it found them. SDM and q_show write through
 * diagnostic_line, while report_line prints without asking the verbose flag. sys2p stores name and
 * value pairs on the running system instance, and sys2p_flush later writes them to the hero in the
 * same order and empties the queue.
 */
#include "core/utility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "core/global.h"
#include "core/sys_all.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

// ---- Drawing ---------------------------------------------------------------------------

namespace {

// Draws with a colour and alpha of its own and leaves the caller's draw state as it was.
template <class F>
void with_colour(int colour, double alpha, F&& draw) {
    // Only colour and alpha are saved; a font, alignment or other state changed inside draw()
    // stays changed.
    const int old_colour = eng::draw_get_colour();
    const double old_alpha = eng::draw_get_alpha();
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(alpha);
    draw();
    eng::draw_set_colour(old_colour);
    eng::draw_set_alpha(old_alpha);
}

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

}  // namespace

void draw_rec_ext(double x1, double y1, double x2, double y2, int colour, double alpha) {
    with_colour(colour, alpha, [&] { eng::draw_rectangle(x1, y1, x2, y2, false); });
}

void draw_line_ext(double x1, double y1, double x2, double y2, double width, int colour, double alpha) {
    with_colour(colour, alpha, [&] { eng::draw_line_width(x1, y1, x2, y2, width); });
}

void draw_line_dir(double x, double y, double length, double dir, double width, int colour, double alpha) {
    // Degrees counter-clockwise with y growing downward.
    const double x2 = x + length * std::cos(dir * kDegToRad);
    const double y2 = y - length * std::sin(dir * kDegToRad);
    draw_line_ext(x, y, x2, y2, width, colour, alpha);
}

void draw_line_sprite(double x1, double y1, double x2, double y2, double yscale, int colour,
                      double alpha, int sprite, double unit, double frame) {
    // unit is the sprite length that counts as scale 1, and 0 would divide by zero below. From (0,
    // 0) to (30, -40) with unit 10, the distance 50 gives an x scale of 5 and a direction of about
    // 53 degrees.
    if (unit == 0) return;
    const double dx = x2 - x1, dy = y2 - y1;
    const double dist = std::hypot(dx, dy);
    const double dir = std::atan2(-dy, dx) / kDegToRad;
    eng::draw_sprite_ext(sprite, frame, x1, y1, dist / unit, yscale, dir, colour, alpha);
}

void draw_black_bg(const eng::Instance& self, double alpha) {
    const eng::ViewRect v = eng::view_get();
    // Colour 1, not 0: almost black.
    draw_rec_ext(v.x, v.y, v.x + v.w, v.y + v.h, 1, alpha * self.image_alpha);
}

// ---- Random ----------------------------------------------------------------------------

double irand(double n) { return eng::irand(n); }

double irand2(double a, double b) { return eng::irand2(a, b); }

// ---- Strings and numbers ---------------------------------------------------------------

std::string string_extract(std::string_view s, std::string_view sep, int n) {
    // Fields count from 0: for "a|b|c" and n = 1 the loop drops "a|" and the cut at the next
    // separator leaves "b". An empty separator returns the text whole.
    std::string rest(s);
    if (sep.empty()) return rest;
    for (int k = 0; k < n; ++k) {
        const std::size_t at = rest.find(sep);
        if (at == std::string::npos) break;   // past the last field the last one stays
        rest.erase(0, at + sep.size());
    }
    const std::size_t at = rest.find(sep);
    if (at != std::string::npos) rest.resize(at);
    return rest;
}

std::string string_middle(std::string_view s, std::string_view a, std::string_view b) {
    // Positions from 1, 0 when absent, as the game's text scripts count them.
    const int start = eng::string_pos(a, s) + eng::string_length(a);
    // For "x[ab]y" between "[" and "]", start is 2 + 1 = 3 and count is 5 - 3 = 2, giving "ab". b
    // is looked up from the beginning of s, so it must not occur before a.
    const int count = eng::string_pos(b, s) - start;
    return eng::string_copy(s, start, count);
}

eng::GArray str_extract_list(std::string_view s, int n) {
    eng::GArray out;
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    const int len = eng::string_length(s);
    int read = 0;   // length of the fields read so far, each written back with its "|"
    for (int k = 0; k < n; ++k) {
        double v = -1;
        // string_extract repeats the last field past the end, so read has to tell when the text is
        // used up. "5|7" with n = 3 counts 2, then 4, passes the length 3 and gives 5, 7, -1. The
        // count uses the number as num_to_text writes it, so the fields must be written that way
        // too.
        if (read < len) {
            v = eng::text_to_num(string_extract(s, "|", k), 0);
            read += eng::string_length(eng::num_to_text(v)) + 1;
        }
        out[static_cast<std::size_t>(k)].v = v;
    }
    return out;
}

std::string per2str(double f) {
    if (eng::req(f, 1)) return "MAX";
    // Rounding down keeps a nearly full value from showing as full: 0.999 gives 99%.
    return eng::num_to_text(eng::rfloor(f * 100)) + "%";
}

double reverse_id(double id, int n, const std::function<double(int)>& fn) {
    if (!fn) return -1;
    // Indices are tried in rising order, so among equal ids the lowest one wins.
    for (int k = 0; k < n; ++k)
        if (eng::req(fn(k), id)) return k;
    return -1;
}

eng::DateTime timestamp(double s) {
    // The server's clock is UTC+8 whatever zone the device is in.
    return eng::utc_time(s + 8 * 3600);
}

// ---- Diagnostics -----------------------------------------------------------------------

namespace {

std::function<void(const std::string&)>& sink() {
    // Built on first use, so it exists even if other code logs during static initialisation.
    static std::function<void(const std::string&)> s;
    return s;
}

bool& verbose() {
    // The environment is read once, on the first call; a later set_diagnostics_verbose replaces
    // the result.
    static bool on = [] {
        const char* v = std::getenv("STAIRDUEL_VERBOSE");
        return v && std::string_view(v) == "1";
    }();
    return on;
}

}  // namespace

void set_diagnostic_sink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

bool diagnostics_verbose() { return verbose(); }
void set_diagnostics_verbose(bool on) { verbose() = on; }

void diagnostic_line(const std::string& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    if (verbose()) std::cerr << line << '\n';
}

void report_line(const std::string& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::cerr << line << '\n';
}

void SDM(const eng::Value& v) { diagnostic_line(v.text()); }

void q_show(std::string_view label, const eng::Value& value) {
    diagnostic_line(std::string(label) + ":" + value.text());
}

std::string dump_line(std::initializer_list<eng::Value> values) {
    std::string line;
    int i = 0;
    for (const eng::Value& v : values) {
        line += '[';
        line += std::to_string(i++);
        line += "]:";
        line += v.text();
        line += ' ';
    }
    return line;
}

// ---- Effects, sprites and queues -------------------------------------------------------

void q_ppc(int system, double x, double y, int type, double count, std::optional<int> colour) {
    if (global.GAME_SPEED <= 0) {
        // The interface and hub systems keep running in the pause; the others stand still.
        sys_ALL* app = eng::first<sys_ALL>();
        // The test for system >= 0 keeps a negative system from matching a handle field that is
        // negative too.
        const bool pause_proof = app && system >= 0 && (system == app->_p_ui || system == app->_p_reset);
        if (!pause_proof) return;
    }
    if (colour) eng::part_particles_create_colour(system, x, y, type, static_cast<std::uint32_t>(*colour), count);
    else eng::part_particles_create(system, x, y, type, count);
}

void q_ppc_line(double x1, double y1, double x2, double y2, int type, double count) {
    if (global.GAME_SPEED <= 0) return;
    const ParticleHandles& h = parts();
    // The emitter is shared, so its region is set right before each burst.
    eng::part_emitter_region(h._p_OBJ, h._p_OBJ_em, x1, x2, y1, y2, eng::ps_shape_line, eng::ps_distr_linear);
    eng::part_emitter_burst(h._p_OBJ, h._p_OBJ_em, type, count);
}

void cc_delete(eng::GArray& c) {
    // Only the slots the list holds: a missing one reads as 0, which names a real sprite.
    for (std::size_t k = 0; k < std::min<std::size_t>(8, c.size()); ++k) {
        const double spr = c.num(k);
        if (spr < 0 || spr != std::floor(spr) || !eng::sprite_exists(static_cast<int>(spr))) continue;
        q_show("清理服装", static_cast<double>(k));
        eng::sprite_delete(static_cast<int>(spr));
        // A negative slot fails the check above, so a second call does not delete a sprite whose
        // index has since been reused.
        c.set(k, -4);
    }
}

void sys2p(const std::string& name, const eng::Value& value) {
    game::system* run = eng::first<game::system>();
    if (!run) return;
    // A negative count is taken as 0, because converting a negative double to size_t is undefined.
    const double k = run->sys2p_do < 0 ? 0 : std::floor(run->sys2p_do);
    run->sys2p_str.set(static_cast<std::size_t>(k), name);
    run->sys2p_v.set(static_cast<std::size_t>(k), value);
    run->sys2p_do = k + 1;
}

void sys2p_flush(eng::Instance& hero) {
    game::system* run = eng::first<game::system>();
    if (!run) return;
    for (std::size_t k = 0; k < static_cast<std::size_t>(std::max(0.0, run->sys2p_do)); ++k) {
        const std::string name = run->sys2p_str.get(k).text();
        if (name.empty() || name == "0") continue;
        hero.set_field(name, run->sys2p_v.get(k));
        q_show(name, run->sys2p_v.get(k));
    }
    // Only the count is reset; the old entries stay and are overwritten by the next sys2p calls.
    run->sys2p_do = 0;
    // The queue may have come back with a snapshot: what it wrote is bounded as a restore is.
    eng::bound_restored(hero);
}

}  // namespace game
