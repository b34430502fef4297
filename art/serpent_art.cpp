// The poison serpent hangs its hooded head over the arena: the hood and the upper jaw are one
// piece drawn over the open mouth and the throat, so squashing the hood as the jaw opens shows
// the mouth beneath. Its body rings are ovals of green scales that the drawing darkens toward the
// floor. The thunder dragon is built the same way in slate and gold, with horns, whiskers that
// glow as it opens its mouth, tusks, and two clawed hands whose palms its lightning leaves from.
#include "art/serpent_art.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "art/painters.h"
#include "art/sprite_table.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

const C kScale = rgb(70, 170, 70);
const C kScaleDark = rgb(34, 96, 44);
const C kBelly = rgb(214, 230, 130);
const C kMouth = rgb(120, 24, 44);
const C kVenom = rgb(120, 240, 90);
const C kSlate = rgb(58, 60, 76);
const C kSlateLight = rgb(104, 108, 128);
const C kGoldPlate = rgb(214, 180, 96);
const C kBolt = rgb(250, 240, 110);
const C kFang = rgb(246, 242, 228);

P at(const SpriteDef& d, double rx, double ry) { return {d.xo + rx, d.yo + ry}; }

Path poly(const SpriteDef& d, std::initializer_list<P> rel) {
    std::vector<P> pts;
    for (const P& p : rel) pts.push_back(at(d, p.x, p.y));
    return Path::polygon(pts);
}

Path fang(const SpriteDef& d, double x, double y, double w, double len, bool down = true) {
    const double s = down ? 1 : -1;
    return poly(d, {{x - w, y}, {x + w, y}, {x + w * 0.2, y + s * len * 0.7}, {x, y + s * len}});
}

// ---- the serpent -----------------------------------------------------------------------------------

// A ring of the body: an oval of scales with a pale belly band across its middle.
void ring(Canvas& cv, const SpriteDef& d, C base, C dark, C belly) {
    const double cx = d.w / 2.0, cy = d.h / 2.0, rx = d.w * 0.46, ry = d.h * 0.42;
    Path body = Path::ellipse(cx, cy, rx, ry);
    cv.shape(body, base, true);
    cv.fill(Path::ellipse(cx, cy + ry * 0.1, rx * 0.42, ry * 0.78), Paint(belly));
    for (int k = -1; k <= 1; ++k)
        cv.stroke(Path::arc_band(cx, cy + ry * 0.1 + k * ry * 0.5, rx * 0.42, rx * 0.38, 200, 340), 1.5, Paint(darker(belly, 0.3f)));
    for (int i = 0; i < 4; ++i) {
        const double x = cx + (i < 2 ? -1 : 1) * rx * (0.62 + 0.14 * (i % 2)), y = cy - ry * 0.2 + (i % 2) * ry * 0.45;
        cv.fill(Path::ellipse(x, y, rx * 0.11, ry * 0.2), Paint(dark));
    }
    cv.gloss(body, 0.3f);
}

// The throat and the open mouth behind the hood: lower jaw, tongue and lower fangs.
void serpent_jaw(Canvas& cv, const SpriteDef& d, C scale, C dark, C inside, C glow, C tongue) {
    Path neck = Path::rect(d.xo - 46, 0, 92, d.yo + 120);
    cv.shape(neck, dark, true);
    Path jaw = Path::ellipse(d.xo, d.yo + 150, 68, 62);
    cv.shape(jaw, scale, true);
    Path mouth = Path::ellipse(d.xo, d.yo + 146, 52, 48);
    cv.fill(mouth, Paint::rad(at(d, 0, 150), 52, glow, inside));
    for (int i = -2; i <= 2; ++i) {
        if (i == 0) continue;
        cv.shape(fang(d, i * 17.0, 190, 5, 22, false), kFang);
    }
    // A forked tongue hanging out of the lower lip.
    Path t = Path::capsule(at(d, 0, 150), at(d, 0, 208), 9);
    t.add(Path::capsule(at(d, 0, 206), at(d, -10, 226), 6)).add(Path::capsule(at(d, 0, 206), at(d, 10, 226), 6));
    cv.shape(t.normalised(), tongue);
}

// The hood and upper jaw, hanging from the crown: the hood flares wide, the eyes sit where it
// narrows, and the snout ends in two fangs over the mouth.
void serpent_hood(Canvas& cv, const SpriteDef& d, C scale, C dark, C belly, C eye, bool horns) {
    if (horns) {
        for (double s : {-1.0, 1.0}) {
            Path h = poly(d, {{s * 34, 40}, {s * 60, 10}, {s * 96, -4}, {s * 80, 22}, {s * 56, 52}});
            cv.shape(h, kGoldPlate, true);
        }
    }
    Path hood = poly(d, {{0, 0},       {60, 12},  {100, 50},  {106, 96},  {84, 128}, {52, 146},
                         {44, 176},    {26, 200}, {0, 206},   {-26, 200}, {-44, 176}, {-52, 146},
                         {-84, 128},   {-106, 96}, {-100, 50}, {-60, 12}});
    cv.shape(hood, scale, true);
    // The pale inside of the hood and the band down the snout.
    cv.fill(poly(d, {{0, 24}, {56, 42}, {76, 86}, {46, 120}, {0, 132}, {-46, 120}, {-76, 86}, {-56, 42}}), Paint(belly));
    cv.fill(poly(d, {{0, 140}, {18, 150}, {14, 190}, {0, 198}, {-14, 190}, {-18, 150}}), Paint(darker(belly, 0.1f)));
    // Dark marks on the hood's wings.
    for (double s : {-1.0, 1.0}) {
        cv.fill(Path::ellipse(d.xo + s * 82, d.yo + 82, 12, 22), Paint(dark));
        cv.fill(Path::ellipse(d.xo + s * 30, d.yo + 62, 10, 10), Paint(dark));
    }
    // Eyes: slit pupils, glowing; the dragon's sit wide, clear of its crest and tusks.
    for (double s : {-1.0, 1.0}) {
        const P c = horns ? at(d, s * 64, 112) : at(d, s * 30, 146);
        cv.fill(Path::ellipse(c.x, c.y, 20, 14), Paint::rad(c, 20, with_alpha(eye, 0.9f), with_alpha(eye, 0)));
        cv.shape(Path::polygon({{c.x - 15 * s, c.y - 6}, {c.x + 13 * s, c.y - 8}, {c.x + 15 * s, c.y + 4},
                                {c.x - 10 * s, c.y + 8}}),
                 eye);
        cv.fill(Path::ellipse(c.x + 2 * s, c.y, 2.5, 7), Paint(pal::ink));
    }
    // Nostrils and the fangs over the mouth.
    for (double s : {-1.0, 1.0}) cv.fill(Path::ellipse(d.xo + s * 8, d.yo + 192, 3, 2), Paint(pal::ink));
    cv.shape(fang(d, -16, 198, 5, 28), kFang);
    cv.shape(fang(d, 16, 198, 5, 28), kFang);
    cv.gloss(hood, 0.28f);
}

// ---- the dragon's own pieces ---------------------------------------------------------------------

void whiskers(Canvas& cv, const SpriteDef& d, bool lit) {
    const C c = lit ? kBolt : kGoldPlate;
    for (int k = 0; k < 3; ++k) {
        std::vector<P> pts;
        for (int i = 0; i <= 12; ++i) {
            const double t = i / 12.0;
            pts.push_back(at(d, 130 * t, -10 + k * 18 + 26 * std::sin(t * kPi * 1.4 + k) * t));
        }
        Path w;
        for (std::size_t i = 1; i < pts.size(); ++i) w.add(Path::capsule(pts[i - 1], pts[i], (1.2 - i / 12.0) * 7));
        if (lit) cv.fill(w.normalised(), Paint(with_alpha(c, 0.9f)));
        else cv.shape(w.normalised(), c);
    }
    if (lit) cv.fill(Path::circle(d.xo + 10, d.yo, 26), Paint::rad(at(d, 10, 0), 26, with_alpha(kBolt, 0.8f), with_alpha(kBolt, 0)));
}

void tusk(Canvas& cv, const SpriteDef& d) {
    Path t = poly(d, {{-12, 0}, {12, 0}, {10, 30}, {2, 56}, {-4, 62}, {-6, 40}});
    cv.shape(t, kFang, true);
    cv.gloss(t, 0.3f);
}

void crest(Canvas& cv, const SpriteDef& d) {
    Path plate = poly(d, {{0, -40}, {30, -6}, {18, 34}, {0, 44}, {-18, 34}, {-30, -6}});
    cv.shape(plate, kGoldPlate, true);
    cv.fill(poly(d, {{4, -26}, {-10, 2}, {2, 2}, {-6, 30}, {12, -6}, {0, -6}}), Paint(kBolt));
    cv.gloss(plate, 0.35f);
}

void forearm(Canvas& cv, const SpriteDef& d) {
    Path arm = Path::capsule(at(d, 0, -6), at(d, 120, -96), 46);
    arm.add(Path::capsule(at(d, 120, -96), at(d, 166, -110), 40));
    cv.shape(arm.normalised(), kSlate, true);
    for (int i = 0; i < 5; ++i) {
        const double t = 0.15 + 0.16 * i;
        const P p = at(d, 120 * t, -6 - 90 * t);
        cv.fill(Path::regular(p.x - 8, p.y - 18, 9, 3, -120), Paint(kGoldPlate));
    }
    cv.gloss(arm, 0.25f);
}

void claws(Canvas& cv, const SpriteDef& d) {
    Path palm = Path::ellipse(d.xo, d.yo, 34, 28);
    cv.shape(palm, kSlateLight, true);
    cv.fill(Path::circle(d.xo, d.yo, 22), Paint::rad(at(d, 0, 0), 22, with_alpha(kBolt, 0.95f), with_alpha(kBolt, 0.1f)));
    for (int k = -2; k <= 2; ++k) {
        const double a = (90 + 22 * k) * kPi / 180;
        const double bx = 28 * std::cos(a), by = 20 * std::sin(a);
        const double tx = 58 * std::cos(a), ty = 52 * std::sin(a);
        Path talon = poly(d, {{bx - 6, by}, {bx + 6, by}, {tx + 2, ty}});
        cv.shape(talon, kFang, true);
    }
}

void cycle_mark(Canvas& cv, const SpriteDef& d) {
    const double cx = d.xo, cy = d.yo, r = d.w * 0.4;
    cv.fill(Path::circle(cx, cy, r * 1.2), Paint::rad({cx, cy}, r * 1.2, with_alpha(kBolt, 0.35f), with_alpha(kBolt, 0)));
    // A dragon ring biting its own tail.
    cv.shape(Path::arc_band(cx, cy, r, r * 0.74, -60, 270), kSlate, true);
    for (int i = 0; i < 12; ++i) {
        const double a = (-50 + 26 * i) * kPi / 180;
        cv.fill(Path::regular(cx + std::cos(a) * r * 0.87, cy - std::sin(a) * r * 0.87, r * 0.06, 4, 0), Paint(kGoldPlate));
    }
    const double ha = -80 * kPi / 180;
    cv.shape(Path::ellipse(cx + std::cos(ha) * r * 0.87, cy - std::sin(ha) * r * 0.87, r * 0.22, r * 0.16), kSlateLight, true);
    cv.fill(Path::circle(cx + std::cos(ha) * r * 0.87 + 6, cy - std::sin(ha) * r * 0.87 - 4, r * 0.04), Paint(kBolt));
    cv.fill(poly(d, {{6, -34}, {-16, 4}, {0, 4}, {-8, 36}, {18, -8}, {2, -8}}), Paint(kBolt));
}

}  // namespace

const std::vector<SerpentDef>& serpent_defs() {
    static const std::vector<SerpentDef> list = {
        {"bbs_8_head", 224, 240, 112, 8, 2},   {"bbs_8_body", 160, 250, 80, 20, 2},
        {"bbs_8_body2", 70, 44, 35, 22, 2},    {"bbs_81_head", 224, 240, 112, 8, 2},
        {"bbs_81_body", 160, 250, 80, 20, 2},  {"bbs_81_body2", 74, 46, 37, 23, 2},
        {"bbs_81_1", 150, 100, 10, 40, 2},     {"bbs_81_2", 30, 70, 15, 4, 2},
        {"bbs_81_3", 70, 96, 35, 46, 2},       {"bbs_81_4", 200, 170, 30, 140, 2},
        {"bbs_81_5", 130, 100, 65, 36, 2},     {"bbs_81_6", 220, 220, 110, 110, 2},
    };
    return list;
}

bool is_serpent_piece(std::string_view name) {
    for (const SerpentDef& s : serpent_defs())
        if (name == s.name) return true;
    return false;
}

bool paint_serpent(Canvas& cv, const SpriteDef& d, int frame) {
    if (!is_serpent_piece(d.name)) return false;
    const std::string& n = d.name;
    const float lit = frame ? 0.15f : 0.0f;
    if (n == "bbs_8_head") serpent_hood(cv, d, lighter(kScale, lit), kScaleDark, kBelly, rgb(250, 220, 60), false);
    else if (n == "bbs_8_body") serpent_jaw(cv, d, kScale, kScaleDark, kMouth, kVenom, rgb(200, 40, 70));
    else if (n == "bbs_8_body2") ring(cv, d, lighter(kScale, lit), kScaleDark, kBelly);
    else if (n == "bbs_81_head") serpent_hood(cv, d, lighter(kSlate, lit), rgb(30, 30, 40), kSlateLight, kBolt, true);
    else if (n == "bbs_81_body") serpent_jaw(cv, d, kSlate, rgb(36, 36, 48), rgb(70, 40, 20), kBolt, rgb(150, 60, 60));
    else if (n == "bbs_81_body2") ring(cv, d, lighter(kSlate, lit), rgb(30, 30, 40), kGoldPlate);
    else if (n == "bbs_81_1") whiskers(cv, d, frame == 1);
    else if (n == "bbs_81_2") tusk(cv, d);
    else if (n == "bbs_81_3") crest(cv, d);
    else if (n == "bbs_81_4") forearm(cv, d);
    else if (n == "bbs_81_5") claws(cv, d);
    else if (n == "bbs_81_6") cycle_mark(cv, d);
    return true;
}

}  // namespace game::art_detail
