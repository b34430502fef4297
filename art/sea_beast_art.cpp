// The deep-sea beast: a dark dome rising behind the arena with one slit eye and a fanged maw
// at its lower edge, and four tentacles; its bright form is ivory and gold with glowing runes
// and a third eye. The hands are whole tentacles rising from their wrist, so a sweep lays
// their length across the floor.
#include "art/sea_beast_art.h"

#include <cmath>
#include <string>

#include "art/painters.h"
#include "art/sprite_table.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

const C kDeep = rgb(38, 62, 104);
const C kDeepBelly = rgb(70, 120, 150);
const C kIvory = rgb(236, 226, 196);
// Shared by the dome's runes, the glow of bbs_11_eye1 and both layers of bbs_11_eye2, so changing
// it recolours them all together.
const C kRune = rgb(90, 230, 240);

// find() == 0 makes this a prefix test, and the second underscore matters: "bbs_1_hand" does not
// match "bbs_11_".
bool bright_piece(const std::string& n) { return n.find("bbs_11_") == 0 || n == "spr_lord81_body"; }

// The socket: the eye is drawn under the body, so the dome leaves a hole where it looks out.
struct Socket {
    // Picture pixels, with y measured from the top edge; the centre x is always the dome's cx.
    // These do not scale with rx, so a resized dome needs a new socket.
    double y, rx, ry;
};

void dome(Canvas& cv, double w, double h, double cx, double top, double rx, C base, C belly, C spots, bool runes,
          Socket eye) {
    // A dome whose sides run straight down past the picture's foot: the floor hides its base.
    Path body = Path::ellipse(cx, top + rx * 0.95, rx, rx * 0.95);
    // The box starts at the ellipse's widest row and ends exactly at h. For spr_lord61_body that
    // row is 12 + 285 = 297, and the box is 323 tall, reaching 620.
    body.add(Path::rect(cx - rx, top + rx * 0.95, 2 * rx, h - top - rx * 0.95));
    // Knobbly ridges along the crown.
    for (int i = 0; i < 7; ++i) {
        // Spreads seven bumps from 0.18 to 0.82 of a half turn, leaving the flanks smooth; i = 3
        // falls on the centre line.
        const double a = kPi * (0.18 + 0.64 * i / 6);
        body.add(Path::circle(cx - std::cos(a) * rx * 0.92, top + rx * 0.95 - std::sin(a) * rx * 0.88, rx * 0.13));
    }
    // The ellipse, box and bumps are merged before the hole joins them. The hole's outline runs
    // the other way, so it cuts the body rather than adding to it.
    body.normalised();
    Path hole = Path::ellipse(cx, eye.y, eye.rx, eye.ry);
    body.add(hole.reversed());
    cv.shape(body, base, true);
    const double by = top + rx * 1.55;   // a paler throat round the maw
    cv.fill(Path::ellipse(cx, by, rx * 0.7, rx * 0.42), Paint::rad({cx, by}, rx * 0.7, belly, with_alpha(belly, 0)));
    for (int i = 0; i < 9; ++i) {
        // Neither argument depends on the frame, so lighting the body does not ask for a different
        // spot pattern.
        const double u = unit(static_cast<std::uint32_t>(i), 61), v = unit(static_cast<std::uint32_t>(i), 62);
        const double x = cx + (u - 0.5) * rx * 1.5, y = top + rx * 0.25 + v * rx * 0.8;
        // With rx 300 this drops spots within 66 px of the centre line and more than 165 px below
        // the top, so fewer than nine may be drawn.
        if (std::fabs(x - cx) < rx * 0.22 && y > top + rx * 0.55) continue;   // the face stays clear
        cv.fill(Path::circle(x, y, rx * (0.04 + 0.04 * u)), Paint(spots));
    }
    if (runes) {
        for (int side : {-1, 1}) {
            Path r = Path::capsule({cx + side * rx * 0.35, top + rx * 0.45}, {cx + side * rx * 0.62, top + rx * 0.8}, rx * 0.04);
            r.add(Path::capsule({cx + side * rx * 0.62, top + rx * 0.8}, {cx + side * rx * 0.5, top + rx * 1.05}, rx * 0.04));
            cv.fill(r.normalised(), Paint(kRune));
        }
        cv.fill(Path::regular(cx, top + rx * 0.3, rx * 0.08, 4, 0), Paint(kRune));
    }
    cv.gloss(Path::ellipse(cx, top + rx * 0.95, rx, rx * 0.95), 0.25f);
    // A dark rim round the socket and a heavy brow over it.
    cv.stroke(Path::ellipse(cx, eye.y, eye.rx, eye.ry), eye.ry * 0.25, Paint(darker(base, 0.55f)));
    // The band is centred below the eye but has a larger radius than the socket. For an eye of 58
    // by 38 it is about 14.5 px thick.
    cv.shape(Path::arc_band(cx, eye.y + eye.ry * 0.4, eye.rx * 1.35, eye.rx * 1.1, 200, 340), darker(base, 0.35f));
    (void)w;
}

// Builds the arm as a strip of left and right edge points, then merges in the paddle. The paddle's
// height and the top margin are fixed pixels, fitted to the 120 by 450 hand pictures.
void tentacle(Canvas& cv, double w, double h, C skin, C sucker) {
    // The centre line sways once from the wrist (bottom) to the tip (top).
    std::vector<P> left, right;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double y = h - 8 - t * (h - 70);
        // The sine passes zero at t = 1/1.3, about 0.77, so the arm leans right first and its tip
        // ends left of centre.
        const double x = w / 2 + std::sin(t * kPi * 1.3) * w * 0.16;
        // For w = 120 the half width shrinks from 36 at the wrist to 9.6 at the tip.
        const double half = (1 - t) * w * 0.22 + w * 0.08;
        left.push_back({x - half, y});
        right.push_back({x + half, y});
    }
    std::vector<P> outline = left;
    // The right edge is walked backwards, tip to wrist, so the polygon closes without crossing
    // itself.
    for (auto it = right.rbegin(); it != right.rend(); ++it) outline.push_back(*it);
    Path arm = Path::polygon(outline);
    // The slapping paddle at the tip.
    const P tip = left.back();
    // tip is a left edge point: the first w * 0.08 is the half width at t = 1 and returns to the
    // centre line, the second shifts the paddle right.
    const double tx = tip.x + w * 0.08 + w * 0.08;
    arm.add(Path::ellipse(tx, 52, w * 0.3, 48));
    cv.shape(arm.normalised(), skin, true);
    cv.gloss(arm, 0.3f);
    // Suckers down the inner side and on the paddle.
    for (int i = 2; i < n; i += 3) {
        const double t = static_cast<double>(i) / n;
        const P& p = right[static_cast<std::size_t>(i)];
        const double r = (1 - t) * w * 0.07 + 3;
        // Stepping in by 1.2 radii leaves a fifth of a radius between the sucker and the arm's
        // right edge point.
        cv.shape(Path::circle(p.x - r * 1.2, p.y, r), sucker);
    }
    for (int k = 0; k < 3; ++k) cv.shape(Path::circle(tx - w * 0.12 + k * w * 0.12, 58, 7), sucker);
}

void slit_eye(Canvas& cv, double w, double h, C iris, C glow) {
    const double cx = w / 2, cy = h / 2;
    // The glow goes down first and fades out at the picture's side edges; iris, pupil and
    // highlight then cover its middle.
    cv.fill(Path::ellipse(cx, cy, w * 0.5, h * 0.5), Paint::rad({cx, cy}, w * 0.5, with_alpha(glow, 0.8f), with_alpha(glow, 0)));
    Path eye = Path::ellipse(cx, cy, w * 0.4, h * 0.34);
    cv.shape(eye, iris);
    cv.fill(Path::ellipse(cx, cy, w * 0.07, h * 0.3), Paint(pal::ink));
    cv.fill(Path::circle(cx - w * 0.16, cy - h * 0.12, h * 0.08), Paint(pal::white));
}

void maw(Canvas& cv, double w, double h, C inside, C teeth) {
    const double cx = w / 2, cy = h / 2;
    Path m = Path::ellipse(cx, cy, w * 0.46, h * 0.4);
    cv.shape(m, inside);
    cv.fill(Path::ellipse(cx, cy + h * 0.1, w * 0.3, h * 0.2), Paint::rad({cx, cy + h * 0.1}, w * 0.3, darker(inside, 0.6f), inside));
    const int fangs = 7;
    for (int i = 0; i < fangs; ++i) {
        // Spaces the fangs evenly from -0.36w to +0.36w; for w = 240 they stand 28.8 px apart.
        const double x = cx - w * 0.36 + i * w * 0.72 / (fangs - 1);
        const double drop = (i % 2 == 0 ? 0.28 : 0.2) * h;
        cv.shape(Path::polygon({{x - w * 0.035, cy - h * 0.3}, {x + w * 0.035, cy - h * 0.3}, {x, cy - h * 0.3 + drop}}), teeth);
        // Lower fangs face only the short upper ones. At h = 100 the upper tip is at y 40 and the
        // lower at y 62, leaving a 22 px gap.
        if (i % 2 == 1)
            cv.shape(Path::polygon({{x - w * 0.03, cy + h * 0.32}, {x + w * 0.03, cy + h * 0.32}, {x, cy + h * 0.12}}), teeth);
    }
}

void ink(Canvas& cv, double w, double h) {
    const C c = rgb(28, 16, 44);
    Path p = Path::ellipse(w / 2, h / 2, w * 0.44, h * 0.4);
    p.add(Path::circle(w * 0.2, h * 0.45, h * 0.28)).add(Path::circle(w * 0.78, h * 0.52, h * 0.3));
    p.add(Path::circle(w * 0.5, h * 0.3, h * 0.25));
    // Merging the ellipse and its three lobes first gives one blot instead of four overlapping
    // shapes.
    cv.shape(p.normalised(), c);
    cv.fill(Path::ellipse(w * 0.4, h * 0.36, w * 0.14, h * 0.08), Paint(with_alpha(rgb(140, 110, 190), 0.6f)));
}

}  // namespace

const std::vector<SeaBeastDef>& sea_beast_defs() {
    // The sprite table registers these rows, and paint_sea_beast uses them as its guard. A new row
    // also needs a branch there, or it returns true with nothing painted.
    static const std::vector<SeaBeastDef> list = {
        {"spr_lord61_body", 650, 620, 325, 380, 2, 600},
        {"bbs_11_body", 220, 210, 110, 125, 2, -1},
        {"bbs_1_eye", 120, 76, 60, 38, 2, -1},
        {"bbs_11_eye1", 70, 44, 35, 22, 2, -1},
        {"bbs_11_eye", 90, 56, 45, 28, 2, -1},
        {"bbs_11_eye2", 120, 120, 60, 60, 2, -1},
        {"bbs_1_mouth", 240, 100, 120, 50, 2, -1},
        {"bbs_11_mouth1", 130, 60, 65, 30, 2, -1},
        {"bbs_1_hand", 120, 450, 60, 440, 2, -1},
        {"bbs_11_hand1", 120, 450, 60, 440, 2, -1},
        {"bbs_1_ink", 60, 60, 30, 30, 1, -1},
    };
    return list;
}

bool paint_sea_beast(Canvas& cv, const SpriteDef& d, int frame) {
    const std::string& n = d.name;
    bool ours = false;
    for (const SeaBeastDef& s : sea_beast_defs()) ours = ours || n == s.name;
    if (!ours) return false;
    const bool bright = bright_piece(n);
    const double w = d.w, h = d.h;
    // Only the body and hand branches use this; eyes and maws paint the same picture in both
    // frames.
    const float lit = frame ? 0.15f : 0.0f;
    if (n == "spr_lord61_body") {
        dome(cv, w, h, w / 2, 12, 300, lighter(kDeep, lit), kDeepBelly, darker(kDeep, 0.3f), false, {309, 58, 38});
    } else if (n == "bbs_11_body") {
        dome(cv, w, h, w / 2, 4, 102, lighter(kIvory, lit), rgb(250, 214, 120), rgb(200, 170, 110), true, {101, 27, 18});
    } else if (n.find("hand") != std::string::npos) {
        if (bright) tentacle(cv, w, h, lighter(rgb(226, 204, 150), lit), rgb(250, 240, 210));
        else tentacle(cv, w, h, lighter(rgb(92, 62, 130), lit), rgb(190, 150, 210));
    } else if (n == "bbs_1_eye") {
        slit_eye(cv, w, h, rgb(250, 210, 60), rgb(255, 200, 40));
    } else if (n == "bbs_11_eye1") {
        slit_eye(cv, w, h, rgb(120, 240, 250), kRune);
    } else if (n == "bbs_11_eye") {
        slit_eye(cv, w, h, rgb(250, 200, 90), rgb(255, 220, 120));
    } else if (n == "bbs_11_eye2") {
        const double c = w / 2;
        cv.fill(Path::circle(c, c, c), Paint::rad({c, c}, c, with_alpha(kRune, 0.9f), with_alpha(kRune, 0)));
        cv.shape(Path::regular(c, c, c * 0.3, 4, 0), lighter(kRune, 0.4f));
    } else if (n == "bbs_1_mouth") {
        maw(cv, w, h, rgb(120, 20, 40), rgb(240, 236, 220));
    } else if (n == "bbs_11_mouth1") {
        maw(cv, w, h, rgb(200, 90, 110), rgb(250, 220, 130));
    } else if (n == "bbs_1_ink") {
        ink(cv, w, h);
    }
    return true;
}

}  // namespace game::art_detail
