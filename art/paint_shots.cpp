// Bullets and effects: bright cores with soft glows. Effects are light so tints colour them.
#include <algorithm>
#include <cmath>

#include "art/painters.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

C bullet_colour(int id) {
    static const C list[] = {pal::yellow, pal::orange, pal::red, pal::gold, pal::cyan, pal::violet, pal::white,
                             pal::green, pal::pink, pal::pink, pal::blue, pal::teal, pal::orange, pal::violet,
                             pal::cyan, pal::cyan, pal::yellow, pal::teal, pal::dark, pal::steel, pal::pink,
                             pal::gold, pal::cyan, pal::white, pal::white, pal::white, pal::orange};
    int n = static_cast<int>(sizeof(list) / sizeof(list[0]));
    return list[((id % n) + n) % n];
}

void glow_disc(Canvas& cv, double cx, double cy, double r, C c, float a = 0.8f) {
    cv.fill(Path::circle(cx, cy, r), Paint::rad({cx, cy}, r, with_alpha(c, a), with_alpha(c, 0)));
}

void paint_bullet(Canvas& cv, const SpriteDef& d, int frame) {
    double w = d.w, h = d.h, cx = w / 2, cy = h / 2;
    C c = bullet_colour(d.id);
    double bw = d.br - d.bl, bh = d.bb - d.bt;
    double wob = frame * 0.06;
    if (d.shape == eng::MaskShape::capsule) {
        glow_disc(cv, cx, cy, w * 0.5, c, 0.35f);
        P a{d.bl + bh / 2, cy}, b{d.br - bh / 2, cy};
        if (d.id == 7 || d.id == 19) {   // an arrow or a knife: a pointed head
            cv.shape(Path::polygon({{d.bl, cy - bh * 0.2}, {d.br - bh * 0.9, cy - bh * 0.2}, {d.br - bh * 0.9, cy - bh * 0.5},
                                    {d.br, cy}, {d.br - bh * 0.9, cy + bh * 0.5}, {d.br - bh * 0.9, cy + bh * 0.2}, {d.bl, cy + bh * 0.2}}),
                     d.id == 19 ? pal::steel : c);
            return;
        }
        cv.shape(Path::capsule(a, b, bh), c);
        cv.fill(Path::capsule({a.x + bh * 0.3, cy - bh * 0.1}, {b.x, cy - bh * 0.1}, bh * 0.4), Paint(with_alpha(pal::white, 0.85f)));
        return;
    }
    double r = bw / 2;
    switch (d.id) {
        case 12:   // the sun: pale, so the lord that fires it tints it its own colour
            glow_disc(cv, cx, cy, w * 0.5, lighter(pal::yellow, 0.6f), 0.6f);
            cv.fill(Path::star(cx, cy, r * 1.35, r * 1.05, 12, frame * 7.0),
                    Paint(with_alpha(lighter(pal::yellow, 0.75f), 0.9f)));
            cv.shape(Path::circle(cx, cy, r), lighter(pal::yellow, 0.85f));
            glow_disc(cv, cx, cy, r * 0.8, pal::white, 0.95f);
            return;
        case 27:   // a pale bubble for its shooter to tint
            cv.fill(Path::circle(cx, cy, r), Paint::rad({cx, cy}, r, with_alpha(pal::white, 0.35f), with_alpha(pal::white, 0.8f)));
            cv.stroke(Path::circle(cx, cy, r), cv.outline() * 0.5, Paint(with_alpha(pal::white, 0.95f)));
            cv.fill(Path::ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.2), Paint(with_alpha(pal::white, 1.0f)));
            return;
        case 14: case 17:   // bubbles and orbs: hollow-looking spheres
            cv.fill(Path::circle(cx, cy, r), Paint::rad({cx - r * 0.3, cy - r * 0.3}, r * 1.4, with_alpha(pal::white, 0.3f), with_alpha(pal::cyan, 0.6f)));
            cv.stroke(Path::circle(cx, cy, r), cv.outline() * 0.7, Paint(with_alpha(lighter(pal::cyan, 0.4f), 0.9f)));
            cv.fill(Path::ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.18), Paint(with_alpha(pal::white, 0.9f)));
            return;
        case 3: case 21: {   // stars; the 21s are tinted by their shooter, so they are white
            const C sc = d.id == 21 ? pal::white : c;
            glow_disc(cv, cx, cy, w * 0.5, sc, 0.5f);
            cv.shape(Path::star(cx, cy, r * 1.3, r * 0.6, 5, -90 + frame * 15.0), sc);
            return;
        }
        case 22: case 23:   // ice and snow: a crystal
            if (frame > 0 && d.frames > 1) {
                // The later frames are shards of their own: flown small as an ice lord's shots
                // and drawn huge as a thaw's burst, so they stay soft and without the outline
                // that would turn into a thick band.
                glow_disc(cv, cx, cy, w * 0.5, pal::cyan, 0.3f);
                cv.fill(Path::star(cx, cy, r * 1.35, r * (0.3 + 0.08 * frame), 4 + frame % 3, frame * 17.0),
                        Paint(with_alpha(lighter(pal::cyan, 0.55f), 0.9f)));
                cv.fill(Path::star(cx, cy, r * 0.8, r * 0.2, 6, frame * 17.0 + 30),
                        Paint(with_alpha(pal::white, 0.8f)));
                return;
            }
            glow_disc(cv, cx, cy, w * 0.5, pal::cyan, 0.45f);
            cv.shape(Path::star(cx, cy, r * 1.3, r * 0.45, 6, frame * 12.0), lighter(pal::cyan, 0.5f));
            return;
        case 9:   // petals
            for (int i = 0; i < 5; ++i) {
                double a = i * 72 * kPi / 180;
                cv.shape(Path::ellipse(cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.5, r * 0.5), pal::pink);
            }
            cv.shape(Path::circle(cx, cy, r * 0.4), pal::yellow);
            return;
        case 18:   // bomb
            cv.shape(Path::circle(cx, cy + r * 0.1, r), pal::dark);
            cv.shape(Path::round_rect(cx - r * 0.3, cy - r * 1.1, r * 0.6, r * 0.4, 2), pal::steel);
            glow_disc(cv, cx + r * 0.4, cy - r * 1.2, r * 0.5, pal::orange, 0.9f);
            return;
        case 5: case 13:   // ringed orbs; the lords' dark ones keep a faint halo, not a cloud
            glow_disc(cv, cx, cy, w * 0.5, c, d.id == 13 ? 0.3f : 0.5f);
            cv.shape(Path::ring(cx, cy, r * 1.2, r * 0.9), lighter(c, 0.3f));
            cv.shape(Path::circle(cx, cy, r * 0.7), c);
            return;
        default:
            break;
    }
    // A round shot: glow, coloured rim, white-hot core.
    glow_disc(cv, cx, cy, w * 0.5, c, 0.55f);
    cv.shape(Path::circle(cx, cy, r * (1 - wob)), c);
    glow_disc(cv, cx - r * 0.15, cy - r * 0.15, r * 0.75, pal::white, 0.95f);
}

// Animated bursts: frame t of n grows and fades.
void paint_effect(Canvas& cv, const SpriteDef& d, int frame) {
    double w = d.w, cx = w / 2, cy = d.h / 2.0;
    double t = d.frames > 1 ? (frame + 1.0) / d.frames : 0.6;
    float fade = static_cast<float>(1.0 - 0.7 * t * t);
    C c = pal::white;
    int style = d.id % 6;
    cv.set_outline(0);
    if (d.variant == 2) {   // a screen flash: an even wash, brighter toward the middle
        cv.fill(Path::rect(0, 0, w, d.h), Paint(with_alpha(c, 0.3f * fade)));
        // Kept to the picture's own rectangle: a shape with edges inside it or past it leaves
        // seams in the wash.
        cv.fill(Path::rect(0, 0, w, d.h),
                Paint::rad({cx, cy}, std::hypot(cx, cy), with_alpha(c, 0.45f * fade), with_alpha(c, 0)));
        return;
    }
    switch (style) {
        case 0: {   // starburst
            glow_disc(cv, cx, cy, w * 0.5 * t + 6, c, 0.6f * fade);
            cv.fill(Path::star(cx, cy, w * 0.46 * (0.5 + 0.5 * t), w * 0.1, 8, frame * 11.0), Paint(with_alpha(c, fade)));
            break;
        }
        case 1: {   // expanding ring
            double r = w * 0.45 * (0.3 + 0.7 * t);
            cv.fill(Path::ring(cx, cy, r, r * (0.55 + 0.35 * t)), Paint(with_alpha(c, fade)));
            break;
        }
        case 2: {   // splash of droplets
            for (int i = 0; i < 8; ++i) {
                double a = (i * 45 + d.id * 13) * kPi / 180, dist = w * 0.35 * t;
                cv.fill(Path::circle(cx + std::cos(a) * dist, cy + std::sin(a) * dist, w * 0.08 * (1.2 - t)), Paint(with_alpha(c, fade)));
            }
            glow_disc(cv, cx, cy, w * 0.25, c, 0.7f * fade);
            break;
        }
        case 3: {   // slash: a crescent
            double r = w * 0.42;
            cv.fill(Path::arc_band(cx, cy, r, r * (0.85 - 0.2 * t), -60 + frame * 10.0, 60 + frame * 20.0), Paint(with_alpha(c, fade)));
            break;
        }
        case 4: {   // flash: a soft disc with rays
            glow_disc(cv, cx, cy, w * 0.5, c, 0.9f * fade);
            for (int i = 0; i < 4; ++i) {
                double a = (i * 45 + frame * 9) * kPi / 180;
                double dx = std::cos(a) * w * 0.48, dy = std::sin(a) * w * 0.48;
                cv.fill(Path::capsule({cx - dx, cy - dy}, {cx + dx, cy + dy}, w * 0.04), Paint(with_alpha(c, 0.8f * fade)));
            }
            break;
        }
        default: {  // sparkle cluster
            for (int i = 0; i < 5; ++i) {
                double a = unit(d.id, i) * 2 * kPi, dist = w * 0.3 * unit(d.id, i + 9) * (0.4 + t);
                cv.fill(Path::star(cx + std::cos(a) * dist, cy + std::sin(a) * dist, w * 0.12, w * 0.035, 4), Paint(with_alpha(c, fade)));
            }
            break;
        }
    }
}

void paint_ring(Canvas& cv, const SpriteDef& d, int frame) {
    double w = d.w, cx = w / 2, cy = d.h / 2.0, r = w * 0.46;
    cv.set_outline(0);
    C c = pal::white;
    switch (d.id) {
        case 1:   // black hole
            cv.fill(Path::circle(cx, cy, r), Paint::rad({cx, cy}, r, rgb(10, 0, 20), with_alpha(pal::violet, 0)));
            // The arms turn a quarter of their spacing a frame, so the frames play as a swirl.
            for (int i = 0; i < 3; ++i) {
                const double a0 = i * 120 - frame * 30.0;
                cv.fill(Path::arc_band(cx, cy, r * (0.9 - 0.2 * i), r * (0.8 - 0.2 * i), a0, a0 + 200), Paint(with_alpha(pal::violet, 0.7f)));
            }
            cv.fill(Path::circle(cx, cy, r * 0.22), Paint(rgb(4, 0, 8)));
            break;
        case 2:   // shield
            cv.fill(Path::regular(cx, cy, r, 6, -90 + frame * 15.0), Paint::rad({cx, cy}, r, with_alpha(c, 0.1f), with_alpha(c, 0.6f)));
            cv.stroke(Path::regular(cx, cy, r, 6, -90 + frame * 15.0), w * 0.04, Paint(with_alpha(c, 0.95f)));
            break;
        case 3:   // lock reticle
            cv.fill(Path::ring(cx, cy, r, r * 0.86), Paint(c));
            for (int i = 0; i < 4; ++i) {
                double a = i * 90 * kPi / 180;
                cv.fill(Path::capsule({cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55}, {cx + std::cos(a) * r, cy + std::sin(a) * r}, w * 0.05), Paint(c));
            }
            break;
        case 11:   // crescent
            cv.fill(Path::circle(cx, cy, r).add(Path::circle(cx + r * 0.35, cy - r * 0.1, r * 0.85).reversed()), Paint(c));
            break;
        case 10:   // touch pad
            cv.fill(Path::circle(cx, cy, r), Paint(with_alpha(c, 0.25f)));
            cv.fill(Path::ring(cx, cy, r, r * 0.88), Paint(with_alpha(c, 0.9f)));
            break;
        case 12:   // small soft circle
            glow_disc(cv, cx, cy, r, c, 0.5f + 0.1f * frame);
            cv.fill(Path::ring(cx, cy, r * 0.8, r * 0.65), Paint(c));
            break;
        default: {
            // The HUD's ring (6) goes round a key and an emblem beside a name: a thin line.
            double inner = frame ? 0.7 : d.id == 6 ? 0.9 : 0.82;
            cv.fill(Path::ring(cx, cy, r, r * inner), Paint(c));
            if (d.id == 7 || d.id == 8) cv.fill(Path::star(cx, cy, r * 0.6, r * 0.2, d.id == 7 ? 6 : 3), Paint(with_alpha(c, 0.6f)));
            if (d.id == 9 || d.id == 5) cv.fill(Path::ring(cx, cy, r * 0.7, r * 0.64), Paint(with_alpha(c, 0.6f)));
            break;
        }
    }
}

void paint_glow(Canvas& cv, const SpriteDef& d, int frame) {
    double w = d.w, cx = w / 2, cy = d.h / 2.0;
    cv.set_outline(0);
    switch (d.id) {
        case 2:   // fireball
            glow_disc(cv, cx, cy, w * 0.48, pal::orange, 0.8f);
            cv.fill(Path::star(cx, cy, w * 0.36, w * 0.24, 7, frame * 13.0), Paint(with_alpha(pal::yellow, 0.9f)));
            glow_disc(cv, cx, cy, w * 0.2, pal::white, 1);
            break;
        case 5:   // spotlight cone, top to bottom
            cv.fill(Path::polygon({{w * 0.4, 0}, {w * 0.6, 0}, {w, static_cast<double>(d.h)}, {0, static_cast<double>(d.h)}}),
                    Paint::lin({cx, 0}, with_alpha(pal::white, 0.7f), {cx, static_cast<double>(d.h)}, with_alpha(pal::white, 0)));
            break;
        default:
            glow_disc(cv, cx, cy, w * 0.5, pal::white, 0.9f - 0.15f * frame);
            if (d.id == 3 || d.id == 4) cv.fill(Path::circle(cx, cy, w * 0.2), Paint(pal::white));
            break;
    }
}

void paint_spark(Canvas& cv, const SpriteDef& d, int frame) {
    double w = d.w, cx = w / 2, cy = d.h / 2.0;
    cv.set_outline(0);
    if (d.id == 0 && frame == 5) {
        // A seamless tile of small stars for the sliding hub pattern.
        for (int i = 0; i < 4; ++i) {
            double x = (i % 2) * w / 2 + w / 4, y = (i / 2) * w / 2 + w / 4;
            cv.fill(Path::star(x, y, w * 0.12, w * 0.05, 4), Paint(pal::white));
        }
        return;
    }
    glow_disc(cv, cx, cy, w * 0.45, pal::white, 0.4f);
    switch (d.id) {
        case 3: cv.fill(Path::regular(cx, cy, w * 0.45, 4), Paint(pal::white)); break;
        case 4:
            cv.fill(Path::polygon({{cx - w * 0.1, 0}, {cx + w * 0.2, cy - w * 0.05}, {cx, cy}, {cx + w * 0.1, d.h * 1.0},
                                   {cx - w * 0.2, cy + w * 0.05}, {cx, cy}}),
                    Paint(pal::white));
            break;
        default: {
            int pts = d.id == 1 ? 4 : 5;
            double rot = -90 + frame * 18.0;
            cv.fill(Path::star(cx, cy, w * 0.46, w * (frame % 2 ? 0.16 : 0.2), pts, rot), Paint(pal::white));
            break;
        }
    }
}

void paint_streak(Canvas& cv, const SpriteDef& d, int frame) {
    double w = d.w, h = d.h;
    cv.set_outline(0);
    if (d.id == 4) {   // the boss bar's gleam: a slanted soft sheen the height of the bar
        cv.fill(Path::polygon({{w * 0.4, 0}, {w, 0}, {w * 0.6, h}, {0, h}}),
                Paint::lin({0, 0}, with_alpha(pal::white, 0), {w, 0}, with_alpha(pal::white, 0.55f)));
        return;
    }
    if (d.id == 3) {   // slash: a tapered band
        cv.fill(Path::polygon({{0, h * 0.5}, {w * 0.5, h * 0.1}, {w, h * 0.5}, {w * 0.5, h * 0.9}}),
                Paint::lin({0, 0}, with_alpha(pal::white, 0), {w / 2, 0}, pal::white));
        return;
    }
    // Lightning: a jagged line through the strip, a new zigzag per frame.
    bool vertical = h > w;
    double len = vertical ? h : w, thick = vertical ? w : h;
    std::vector<P> pts;
    int n = 8;
    for (int i = 0; i <= n; ++i) {
        double u = len * i / n;
        double v = thick / 2 + (i == 0 || i == n ? 0 : (unit(frame * 31 + d.id, i) - 0.5) * thick * 0.7);
        pts.push_back(vertical ? P{v, u} : P{u, v});
    }
    Path line;
    for (int i = 0; i < n; ++i) line.add(Path::capsule(pts[i], pts[i + 1], thick * 0.22));
    Path glow;
    for (int i = 0; i < n; ++i) glow.add(Path::capsule(pts[i], pts[i + 1], thick * 0.6));
    cv.fill(glow.normalised(), Paint(with_alpha(pal::white, 0.3f)));
    cv.fill(line.normalised(), Paint(pal::white));
}

}  // namespace

void paint_shot(Canvas& cv, const SpriteDef& d, int frame) {
    switch (d.fam) {
        case ArtFamily::bullet: paint_bullet(cv, d, frame); break;
        case ArtFamily::effect: paint_effect(cv, d, frame); break;
        case ArtFamily::ring: paint_ring(cv, d, frame); break;
        case ArtFamily::glow: paint_glow(cv, d, frame); break;
        case ArtFamily::spark: paint_spark(cv, d, frame); break;
        case ArtFamily::streak: paint_streak(cv, d, frame); break;
        default: break;
    }
}

}  // namespace game::art_detail
