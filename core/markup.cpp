/*
 * Draws, measures and reshapes text that carries inline tags. Run::go cuts a text into segments at
 * tags and line breaks; for each it lets apply turn the tag into colour, opacity, font or
 * one-segment effects, measures the result and, when drawing, passes it to draw_segment.
 * draw_text_custom makes two such passes, because a centred or right-aligned line can't be placed
 * before its full width is known. Font, alignment, colour and opacity live in the engine's drawing
 * state, so the entry points put back what the passes change. The functions after them wrap,
 * shorten and tag text by the same tag syntax without drawing it.
 */
#include "core/markup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <vector>

#include "core/palette.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/util/utf8.h"

namespace game {

namespace {

// A tag runs from these three characters to the next "]", so a command can't contain that
// character. A "[" without "$=" after it is ordinary text.
constexpr std::string_view kTagOpen = "[$=";

// ---- small parsing helpers -------------------------------------------------------------

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole text as a finite number, or nothing.
bool read_number(std::string_view s, double& out) {
    s = trim(s);
    if (s.empty()) return false;
    // strtod needs a terminated string, which a view into the middle of a text doesn't offer,
    // hence the copy.
    std::string buf(s);
    char* end = nullptr;
    double v = std::strtod(buf.c_str(), &end);
    // The number must fill the whole text, so "12px" is refused, as are infinity and NaN. On
    // failure the output is left untouched.
    if (end != buf.c_str() + buf.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Colour arguments are digits; a name of a resource is not looked up and reads as none (-1).
double arg_num(const std::vector<std::string_view>& a, std::size_t i, double fallback = 0) {
    // Three outcomes: a readable argument gives its number, one that is present but unreadable
    // gives -1, and a missing one gives the fallback. An empty argument counts as present.
    double v;
    if (i < a.size() && read_number(a[i], v)) return v;
    return i < a.size() ? -1 : fallback;
}

std::vector<std::string_view> split_args(std::string_view inner) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // Runs one step past the end so the last piece is pushed as well. Empty input therefore gives
    // one empty argument, not none, and "1,,3" gives three. The pieces are views into the original
    // text and live no longer than it does.
    for (std::size_t i = 0; i <= inner.size(); ++i) {
        if (i == inner.size() || inner[i] == ',') {
            out.push_back(trim(inner.substr(start, i - start)));
            start = i + 1;
        }
    }
    return out;
}

// Keeps the low 24 bits. The -1 that arg_num gives for an unreadable colour becomes 0xFFFFFF,
// white.
int to_colour(double v) { return static_cast<int>(eng::to_whole<long long>(v) & 0xFFFFFF); }

// Created on the first call, so a font may be registered before this file's other statics exist.
// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, int, std::less<>>& font_names() {
    static std::map<std::string, int, std::less<>> m;
    return m;
}

// ---- one call of the renderer ----------------------------------------------------------

struct Effects {
    // A fresh Effects is made for each segment, and its defaults mean no effect. What must outlast
    // a segment is kept elsewhere: colour and opacity in Run, the font in the engine. The scales
    // multiply the call's scale, and dx and dy shift what is drawn without moving the text that
    // follows.
    double sx = 1, sy = 1, angle = 0, dx = 0, dy = 0;
    bool mark = false;
    int mark_c = 0;
    double mark_a = 0;
    bool under = false;
    // The underline's distance below the text box, its thickness and its opacity.
    double u_dy = 0, u_w = 1, u_a = 1;
    int u_c = 0;
    bool secret = false;
    // The characters that may stand in for hidden ones; with an empty set nothing is drawn, but
    // the space is kept.
    std::vector<std::string> secret_set;
    // The sprite drawn ahead of the segment's text, or negative for none.
    int img = -1;
    double img_frame = 0;
    bool img_ext = false;
    double ie_dx = 0, ie_dy = 0, ie_xs = 1, ie_ys = 1, ie_rot = 0, ie_alpha = 1;
};

// One text's renderer. The constructor's values stay fixed, while go resets colour, opacity and
// line widths at its start, so the same object can measure first and draw afterwards.
class Run {
public:
    Run(double scale, double alpha, int base, double sep, int start_colour)
        : scale_(scale), alpha_(alpha), base_(base), sep_(sep), start_colour_(start_colour) {}

    // Lays the text out; draws it too when `draw` (then line widths and the raise of a
    // measuring run place each line).
    MarkupResult go(std::string_view text, bool draw, double x, double y, const std::vector<double>* line_w, double raise);

    std::vector<double> line_widths;   // filled by every run

private:
    void apply(std::string_view cmd, Effects& e);
    void draw_segment(std::string_view seg, const Effects& e, double X, double Y, double w, double h, double line_a);

    // The opacity of the whole call; cur_alpha_ below already includes it.
    double scale_, alpha_;
    // White means that no base colour was asked for, which lets plain number tags choose the
    // colour.
    int base_;
    // Line spacing before scaling; 0 or less means that lines follow each other by the height of
    // the font.
    double sep_;
    int start_colour_;
    int colour_ = kWhite;
    double cur_alpha_ = 1;
};

// Carries out one tag. Effects go into e and end with the segment, while colour_, cur_alpha_ and
// the engine's font stay until another tag changes them. It runs in the measuring pass too, since
// font and scale decide the widths.
void Run::apply(std::string_view cmd, Effects& e) {
    double v;
    // Resets colour and opacity but not the font, which stays until another font tag or the end of
    // the call.
    if (cmd == "/") {
        colour_ = base_;
        cur_alpha_ = alpha_;
        return;
    }
    if (read_number(cmd, v)) {
        // A base colour other than white overrules the number. The caller's drawing colour comes
        // in by this way as well, so it too gives way to the base colour.
        colour_ = base_ != kWhite ? base_ : to_colour(v);
        return;
    }
    std::size_t open = cmd.find('(');
    // The last closing parenthesis is taken, so a secret set may itself contain one.
    std::size_t close = cmd.rfind(')');
    // A command without parentheses that is neither a slash nor a number ends up here, and so does
    // the empty command go passes for an unclosed tag.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        colour_ = base_;
        return;
    }
    std::string_view name = trim(cmd.substr(0, open));
    std::string_view inner = cmd.substr(open + 1, close - open - 1);
    // Handled before the arguments are split, because commas and spaces are valid characters of
    // the set.
    if (name == "secret") {
        e.secret = true;
        e.secret_set = eng::utf8_chars(inner);
        return;
    }
    std::vector<std::string_view> a = split_args(inner);
    if (name == "cc") {
        colour_ = s_get_color(arg_num(a, 0));
    } else if (name == "rgb" || name == "make_color_rgb") {
        colour_ = eng::make_colour_rgb(eng::to_int(arg_num(a, 0)), eng::to_int(arg_num(a, 1)),
                                       eng::to_int(arg_num(a, 2)));
    } else if (name == "hsv" || name == "make_color_hsv") {
        colour_ = eng::make_colour_hsv(arg_num(a, 0), arg_num(a, 1), arg_num(a, 2));
    } else if (name == "merge_color") {
        colour_ = eng::merge_colour(to_colour(arg_num(a, 0)), to_colour(arg_num(a, 1)), arg_num(a, 2));
    } else if (name == "a") {
        // Multiplies the call's opacity, not the current one, so repeated tags don't add up: 0.5
        // in a call drawn at 0.8 gives 0.4 however often it is repeated.
        cur_alpha_ = arg_num(a, 0, 1) * alpha_;
    } else if (name == "font") {
        int f = markup_font(a.empty() ? std::string_view{} : a[0]);
        // An unregistered name leaves the font as it is.
        if (f >= 0) eng::draw_set_font(f);
    } else if (name == "scale") {
        e.sx = arg_num(a, 0, 1);
        // A single argument scales both directions.
        e.sy = arg_num(a, 1, e.sx);
    } else if (name == "angle") {
        e.angle = arg_num(a, 0);
    } else if (name == "pos") {
        e.dx = arg_num(a, 0);
        e.dy = arg_num(a, 1);
    } else if (name == "mark") {
        e.mark = true;
        e.mark_c = to_colour(arg_num(a, 0));
        e.mark_a = arg_num(a, 1, 1);
    } else if (name == "u") {
        e.under = true;
        e.u_dy = arg_num(a, 0);
        e.u_w = arg_num(a, 1, 1);
        e.u_c = to_colour(arg_num(a, 2));
        e.u_a = arg_num(a, 3, 1);
    } else if (name == "img" || name == "img_ext") {
        e.img = a.empty() ? -1 : eng::sprite_find(a[0]);
        e.img_frame = arg_num(a, 1);
        if (name == "img_ext") {
            e.img_ext = true;
            e.ie_dx = arg_num(a, 2);
            e.ie_dy = arg_num(a, 3);
            e.ie_xs = arg_num(a, 4, 1);
            e.ie_ys = arg_num(a, 5, 1);
            e.ie_rot = arg_num(a, 6);
            e.ie_alpha = arg_num(a, 7, 1);
        }
    } else {
        colour_ = base_;
    }
}

// Where to put the drawing point of a box (top-left X, Ytop, size w x h) turned by `angle`
// about its centre, for an anchor `ay` below the box top.
std::pair<double, double> turned_anchor(double X, double Ytop, double w, double h, double ay, double angle) {
    // Text is turned about its drawing point, so that point has to be moved for the box to seem to
    // turn about its centre. The signs fit a y axis that points down: a 100 x 20 box at (0, 0)
    // turned by 90 with ay 0 has its centre at (50, 10), and its top-left corner goes to (40, 60).
    double rad = angle * std::numbers::pi / 180, cs = std::cos(rad), sn = std::sin(rad);
    double cx = X + w / 2, cy = Ytop + h / 2;
    double vx = -w / 2, vy = ay - h / 2;
    return {cx + vx * cs + vy * sn, cy - vx * sn + vy * cs};
}

// The distance from the top of a box of height h to the y the engine is given: 15 for a
// middle-aligned box of 30.
double valign_offset(double h) {
    switch (eng::draw_get_valign()) {
        case eng::VAlign::middle: return h / 2;
        case eng::VAlign::bottom: return h;
        default: return 0;
    }
}

// Draws a sprite frame scaled and turned about the centre (cx, cy) of its frame.
void sprite_about_centre(int spr, double frame, double cx, double cy, double xs, double ys, double rot, int colour,
                         double alpha) {
    double sw = eng::sprite_get_width(spr), sh = eng::sprite_get_height(spr);
    // The offset from the frame's centre to the sprite's origin, scaled. The sprite is drawn and
    // turned at its origin, so this offset is turned along with it to keep the centre in place.
    double vx = (eng::sprite_get_xoffset(spr) - sw / 2) * xs, vy = (eng::sprite_get_yoffset(spr) - sh / 2) * ys;
    double rad = rot * std::numbers::pi / 180, cs = std::cos(rad), sn = std::sin(rad);
    eng::draw_sprite_ext(spr, frame, cx + vx * cs + vy * sn, cy - vx * sn + vy * cs, xs, ys, rot, colour, alpha);
}

// Paints picture, underline, text and mark in that order, each over the one before. It leaves the
// drawing colour and opacity changed; draw_text_custom restores them after the whole text.
void Run::draw_segment(std::string_view seg, const Effects& e, double X, double Y, double w, double h, double line_a) {
    const double xs = scale_ * e.sx, ys = scale_ * e.sy;
    const double ytop = Y - valign_offset(h);
    double pen = X;
    if (e.img >= 0) {
        // The picture is centred on the height of one "A" and isn't affected by the text's scale.
        double cy = ytop + line_a / 2;
        if (e.img_ext) {
            double iw = eng::sprite_get_width(e.img) * e.ie_xs;
            sprite_about_centre(e.img, e.img_frame, pen + e.ie_dx + iw / 2, cy + e.ie_dy, e.ie_xs, e.ie_ys, e.ie_rot,
                                colour_, e.ie_alpha * cur_alpha_);
            // Must advance by the same amount as img_w in go, or the text after the picture would
            // no longer stand where it was measured.
            pen += iw + e.ie_dx;
        } else {
            sprite_about_centre(e.img, e.img_frame, pen + eng::sprite_get_width(e.img) / 2.0, cy, 1, 1, 0, kWhite,
                                cur_alpha_);
            pen += eng::sprite_get_width(e.img);
        }
    }
    if (e.under) {
        eng::draw_set_alpha(e.u_a);
        double ly = ytop + h + e.u_dy;
        eng::draw_line_width_colour(pen, ly, pen + w, ly, e.u_w, e.u_c, e.u_c);
    }
    eng::draw_set_colour(colour_);
    // Set after the underline, which has an opacity of its own.
    eng::draw_set_alpha(cur_alpha_);
    if (e.secret) {
        // Each hidden character stands in a slot one "A" wide, drawn anew at every call.
        double slot = eng::string_width("A") * xs;
        std::size_t n = eng::utf8_length(seg);
        for (std::size_t k = 0; k < n && !e.secret_set.empty(); ++k) {
            const std::string& c = e.secret_set[eng::cosmetic_rng().below(e.secret_set.size())];
            eng::draw_text_transformed(pen + slot * static_cast<double>(k), Y, c, xs, ys, 0);
        }
    } else if (!seg.empty()) {
        double ay = Y - ytop;
        // At angle 0 the given point is used directly; otherwise it is moved so that the segment
        // turns about its own centre.
        auto [dx, dy] = e.angle != 0 ? turned_anchor(pen, ytop, w, h, ay, e.angle) : std::pair{pen, Y};
        if (sep_ > 0) eng::draw_text_ext_transformed(dx, dy, seg, sep_, 10000, xs, ys, e.angle);
        else eng::draw_text_transformed(dx, dy, seg, xs, ys, e.angle);
    }
    if (e.mark) {
        eng::draw_set_colour(e.mark_c);
        eng::draw_set_alpha(e.mark_a * alpha_);
        eng::draw_rectangle(pen, ytop, pen + w, ytop + h, false);
    }
}

MarkupResult Run::go(std::string_view text, bool draw, double x, double y, const std::vector<double>* line_w,
                     double raise) {
    MarkupResult out;
    // Both passes have to start from the same state, or tags would act differently in the drawing
    // pass than in the measured one.
    colour_ = kWhite;
    cur_alpha_ = alpha_;
    line_widths.clear();
    // Positions count from the start of the text. tallest is the height the current line's
    // pictures need, and widest the longest line so far.
    double pen_x = 0, pen_y = 0, tallest = 0, widest = 0;
    bool after_break = false;
    std::size_t line = 0;
    const eng::HAlign halign = eng::draw_get_halign();
    // Each segment is placed by its left edge; the caller's alignment is applied to the whole line
    // through its measured width, and set again at the end.
    if (draw) eng::draw_set_halign(eng::HAlign::left);

    std::string_view rest = text;
    // Once a search for "]" has failed no later tag closes either: remembering that keeps a
    // run of unclosed tags linear.
    bool no_close = false;
    // An index into the whole text, while the other positions in the loop count from the start of
    // rest.
    std::size_t tag_at = text.find(kTagOpen);
    while (!rest.empty()) {
        Effects e;
        // The command of this segment.
        if (rest.substr(0, kTagOpen.size()) == kTagOpen) {
            std::size_t close = no_close ? std::string_view::npos : rest.find(']');
            no_close = close == std::string_view::npos;
            if (close == std::string_view::npos) {
                // An unclosed tag is dropped and what follows drawn in the base colour.
                rest.remove_prefix(kTagOpen.size());
                // An empty command matches nothing in apply and so sets the base colour.
                apply("", e);
            } else {
                apply(rest.substr(kTagOpen.size(), close - kTagOpen.size()), e);
                rest.remove_prefix(close + 1);
            }
        } else if (!after_break) {
            // Reached just by text at the very start that has no tag before it. It takes the
            // drawing colour of the call, written as a number so that apply's base colour rule
            // holds for it too.
            apply(std::to_string(start_colour_), e);
        }
        // A run goes on past a line break in its colour; its other effects end there.
        after_break = false;

        // The segment: up to the next tag or line break.
        // The next tag is found again only once it has been passed, and the break is looked
        // for only before it, so each byte is scanned about once.
        const std::size_t at = text.size() - rest.size();
        if (tag_at != std::string_view::npos && tag_at < at) tag_at = text.find(kTagOpen, at);
        std::size_t next_tag = tag_at == std::string_view::npos ? tag_at : tag_at - at;
        std::size_t brk = rest.substr(0, next_tag).find_first_of("#\n");
        bool ends_line = brk != std::string_view::npos;
        // The segment may be empty: of two tags in a row the first gets no text, so a scale there
        // has nothing to enlarge, while a colour or font lasts and a picture is still drawn.
        std::size_t len = ends_line ? brk : std::min(next_tag, rest.size());
        std::string_view seg = rest.substr(0, len);
        char brk_char = ends_line ? rest[brk] : 0;
        // A line break is consumed here, but a tag is left for the next round.
        rest.remove_prefix(ends_line ? len + 1 : len);

        const double xs = scale_ * e.sx, ys = scale_ * e.sy;
        // Measured after the tag was applied, as it may have changed the font or the scale.
        const double line_a = eng::string_height("A") * ys;
        double w = e.secret ? eng::string_width("A") * xs * static_cast<double>(eng::utf8_length(seg))
                            : eng::string_width(seg) * xs;
        double h = (sep_ > 0 ? eng::string_height_ext(seg, sep_, -1) : eng::string_height(seg)) * ys;
        double img_w = 0;
        if (e.img >= 0) {
            double sh = eng::sprite_get_height(e.img);
            if (e.img_ext) {
                img_w = eng::sprite_get_width(e.img) * e.ie_xs + e.ie_dx;
                // A negative scale flips the picture, and its height must still count as positive.
                sh *= std::fabs(e.ie_ys);
            } else {
                img_w = eng::sprite_get_width(e.img);
            }
            // Leaves 4 pixels of room: a picture 40 high asks for a line of 44.
            tallest = std::max(tallest, sh + 4);
        }

        if (draw) {
            double lw = line_w && line < line_w->size() ? (*line_w)[line] : 0;
            double off = halign == eng::HAlign::centre ? -lw / 2 : halign == eng::HAlign::right ? -lw : 0;
            double X = x + off + pen_x + e.dx;
            double Y = y - (sep_ > 0 ? raise : 0) + pen_y + e.dy;
            draw_segment(seg, e, X, Y, w, h, line_a);
        }

        pen_x += img_w + w;
        out.plain += seg;
        if (ends_line) {
            line_widths.push_back(pen_x);
            widest = std::max(widest, pen_x);
            pen_x = 0;
            // A picture higher than the text sets the distance to the next line; otherwise the
            // scaled spacing does, so 40 at scale 0.5 gives 20, and without a spacing the text
            // height. That height is taken from the segment that ends the line.
            if (tallest > line_a) pen_y += tallest;
            else if (sep_ > 0) pen_y += sep_ * scale_;
            else pen_y += line_a;
            tallest = 0;
            // The plain text drops the tags but keeps the break character as it was written.
            out.plain += brk_char;
            after_break = true;
            ++line;
        }
    }
    // The last line has no break to close it, so its width is stored here; even an empty text has
    // one line, of width 0.
    line_widths.push_back(pen_x);
    out.width = std::max(widest, pen_x);
    out.height = pen_y + (sep_ > 0 ? eng::string_height_ext("A", sep_, -1) : eng::string_height("A")) * scale_;
    if (draw) eng::draw_set_halign(halign);
    return out;
}

}  // namespace

int s_get_color(double n) {
    static constexpr std::array<int, 12> palette{
        kWhite, 5360917, 16230195, 16741367, 6867176, kPaletteRed, kPaletteYellow, 16712338, kPaletteLightBlue, 8199167,
        13145802, 9792233};
    // Out of range, fractional and NaN numbers give white; entry 0 of the table just lets the
    // numbers serve as indices.
    if (!(n >= 1 && n <= 11) || n != std::floor(n)) return kWhite;
    return palette[static_cast<std::size_t>(n)];
}

MarkupResult measure_text_custom(std::string_view text, double scale, int base_colour, double sep) {
    // Font tags switch the engine's font even when nothing is drawn, so the caller's font has to
    // be put back.
    const int font = eng::draw_get_font();
    Run r(scale, 1, base_colour, sep, eng::draw_get_colour());
    MarkupResult out = r.go(text, false, 0, 0, nullptr, 0);
    eng::draw_set_font(font);
    return out;
}

MarkupResult draw_text_custom(double x, double y, std::string_view text, double scale, double alpha, int base_colour,
                              double sep) {
    const int colour = eng::draw_get_colour();
    const double old_alpha = eng::draw_get_alpha();
    const int font = eng::draw_get_font();
    // A measuring run first: lines are placed by their real widths. A middle-aligned block
    // of several lines is raised by half the height of its whole text measured as one piece,
    // tags and breaks read as plain characters (wrapped at 1200 px only).
    Run r(scale, alpha, base_colour, sep, colour);
    r.go(text, false, 0, 0, nullptr, 0);
    // A copy is needed, because the drawing pass clears line_widths before it places the first
    // line.
    std::vector<double> widths = r.line_widths;
    double raise = 0;
    if (eng::draw_get_valign() == eng::VAlign::middle && text.find_first_of("#\n") != std::string_view::npos) {
        std::string whole(text);
        std::replace(whole.begin(), whole.end(), '\n', '#');
        raise = string_height_s(scale, whole, sep) / 2;
    }
    // The measuring pass may have ended in a tag's font; the drawing pass has to begin with the
    // same font for the widths to hold.
    eng::draw_set_font(font);
    MarkupResult out = r.go(text, true, x, y, &widths, raise);
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(old_alpha);
    return out;
}

// Registering a name again replaces its font. Until it is registered, a font tag with that name
// does nothing.
void markup_font_name(std::string name, int font) { font_names()[std::move(name)] = font; }

int markup_font(std::string_view name) {
    auto it = font_names().find(name);
    return it == font_names().end() ? -1 : it->second;
}

std::string text_tag(std::string_view text) {
    std::string out(text);
    for (int id = 0; id < 70; ++id) {
        const std::string& kw = s_get_str(32, id);
        // An empty keyword would be found at position 0 and put an empty tag pair there.
        if (kw.empty()) continue;
        std::size_t at = out.find(kw);
        // Each keyword is marked at its first occurrence only, and the search runs over the text
        // with the tags already put in, so the order of the ids matters.
        if (at == std::string::npos) continue;
        out.replace(at, kw.size(), "[$=cc(2)]" + kw + "[$=/]");
    }
    return out;
}

// Inserts brk before the character that follows once a line has grown wider than the limit, so a
// line may pass it by up to one character: at width 100 with characters of 30, four fit (120) and
// the fifth starts the next line. Characters are measured in the current font at scale 1, so set
// the font first and allow for any scale in the width.
std::string s_strbreak(std::string_view text, double width, std::string_view brk, int mode) {
    std::string out;
    // The width of the drawn characters of the current line (no tags, no "#"), kept as a sum:
    // measuring the whole line again at every character made long names quadratic.
    double line_w = 0;
    bool line_empty = true;
    bool no_close = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, kTagOpen.size()) == kTagOpen) {
            std::size_t close = no_close ? std::string_view::npos : text.find(']', i);
            no_close = close == std::string_view::npos;
            // Tags are copied whole and take no width. An unclosed one takes the rest of the text
            // with it, unbroken.
            std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        char32_t cp = 0;
        // Steps by whole characters, so a break never falls inside a multi-byte one.
        std::size_t n = eng::utf8_next(text, i, &cp);
        std::string_view ch = text.substr(i, n);
        i += n;
        if (cp == U'#' || cp == U'\n') {
            out.append(ch);
            line_w = 0;
            line_empty = true;
            continue;
        }
        bool digit = cp >= U'0' && cp <= U'9';
        // In any mode but 0 a break waits until the next character isn't a digit, which keeps
        // numbers in one piece even if the line runs over.
        if (!line_empty && line_w > width && (mode == 0 || !digit)) {
            out.append(brk);
            line_w = 0;
        }
        out.append(ch);
        line_w += eng::string_width(ch);
        line_empty = false;
    }
    return out;
}

double string_width_s(double scale, std::string_view s) { return eng::string_width(s) * scale; }

double string_height_s(double scale, std::string_view s, double sep) {
    return eng::string_height_ext(s, sep, 1200) * scale;
}

// The sizes are those measured at the given scale. Width and height each ask for a reduction and
// the smaller scale wins: at scale 1, 300 x 50 into 200 x 40 gives 0.67 by width and 0.8 by
// height, so 0.67. Text that already fits keeps its scale.
double get_text_auto_scale(double scale, double w, double h, double max_w, double max_h) {
    double by_w = w > max_w && w > 0 ? scale * max_w / w : scale;
    double by_h = h > max_h && h > 0 ? scale * max_h / h : scale;
    return std::min(by_w, by_h);
}

// Gives the beginning of the text with n visible characters, for text that appears bit by bit.
// Closed tags on the way are kept whole and don't count, but a tag right after the last counted
// character is left out. Break characters count as one, and n of 0 or less gives an empty text.
std::string string_typing_custom(std::string_view text, int n) {
    std::size_t i = 0;
    int seen = 0;
    bool no_close = false;
    while (i < text.size() && seen < n) {
        // An opening without an end is counted character by character like ordinary text, and no
        // further search for an end is made.
        if (!no_close && text.substr(i, kTagOpen.size()) == kTagOpen) {
            std::size_t close = text.find(']', i);
            no_close = close == std::string_view::npos;
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        i += eng::utf8_next(text, i);
        ++seen;
    }
    return std::string(text.substr(0, i));
}

}  // namespace game
