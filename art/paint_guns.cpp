// Guns: side views pointing right, painted into an upright sprite (muzzle at the top).
#include <cmath>

#include "art/gun_look.h"
#include "art/painters.h"

namespace game::art_detail {

using namespace paint;

namespace {

// Reaches in pixels from the hand, which is the origin. The bodies are laid out as fractions of
// them, so a gun keeps its proportions at different sprite sizes. Pistol, bow and special ignore
// back and extend behind the hand by a fraction of front instead.
struct Parts {
    double front, back, half;   // muzzle reach, stock reach, half thickness, in gun units
};

// Both handguns share the grip, trigger guard and accent strip; only the upper part differs.
// Either upper part ends at 0.98 of front (-0.2 + 1.18 or -0.3 + 1.28), so the muzzle lands in the
// same place.
void pistol(Canvas& cv, const Parts& p, C metal, C acc, bool revolver) {
    double f = p.front, t = p.half;
    cv.shape(Path::polygon({{-f * 0.25, t * 0.05}, {f * 0.12, t * 0.05}, {f * 0.02, t * 0.95}, {-f * 0.32, t * 0.9}}), pal::brown);
    cv.stroke(Path::ellipse(f * 0.14, t * 0.22, t * 0.22, t * 0.2), cv.outline() * 0.8, Paint(pal::ink));
    if (revolver) {
        cv.shape(Path::round_rect(-f * 0.2, -t * 0.55, f * 1.18, t * 0.36, t * 0.12), metal);
        cv.shape(Path::round_rect(-f * 0.1, -t * 0.75, f * 0.45, t * 0.8, t * 0.25), darker(metal, 0.15f));
        for (int i = 0; i < 3; ++i) cv.fill(Path::circle(f * 0.02 + i * f * 0.11, -t * 0.35, t * 0.08), Paint(pal::ink));
    } else {
        cv.shape(Path::round_rect(-f * 0.3, -t * 0.7, f * 1.28, t * 0.72, t * 0.18), metal);
        for (int i = 0; i < 4; ++i) cv.fill(Path::rect(-f * 0.2 + i * f * 0.06, -t * 0.62, f * 0.025, t * 0.5), Paint(darker(metal, 0.35f)));
    }
    cv.fill(Path::rect(f * 0.35, -t * 0.58, f * 0.5, t * 0.1), Paint(acc));
}

void long_gun(Canvas& cv, const Parts& p, C metal, C acc, GunKind k, int id) {
    double f = p.front, b = p.back, t = p.half;
    bool wood = (id % 3) == 0;
    // Ids divisible by 3 get a brown stock, so 9 is wooden and 10 is not. The choice has no effect
    // on a submachine gun with an even id, which is drawn without a stock.
    C stockc = wood ? pal::brown : darker(metal, 0.2f);
    // Stock behind the hand.
    if (k != GunKind::smg || id % 2)
        cv.shape(Path::polygon({{-b, -t * 0.25}, {-b * 0.1, -t * 0.45}, {-b * 0.1, t * 0.25}, {-b, t * 0.8}}), stockc);
    // Grip and magazine.
    cv.shape(Path::polygon({{-t * 0.2, t * 0.1}, {t * 0.45, t * 0.1}, {t * 0.25, t * 0.95}, {-t * 0.35, t * 0.9}}), pal::dark);
    if (k == GunKind::smg || k == GunKind::rifle)
        cv.shape(Path::polygon({{f * 0.12, t * 0.1}, {f * 0.28, t * 0.1}, {f * 0.3, t * 0.98}, {f * 0.17, t * 0.95}}), darker(metal, 0.3f));
    // Receiver and barrel.
    double bar = k == GunKind::shotgun ? t * 0.34 : t * 0.22;
    // The barrel starts at 0.3 of front while the receiver reaches 0.62, so the barrel must be
    // painted first for the receiver to cover its rear end.
    cv.shape(Path::round_rect(f * 0.3, -t * 0.38, f * 0.7, bar, bar * 0.4), darker(metal, 0.1f));
    if (k == GunKind::shotgun) cv.shape(Path::round_rect(f * 0.25, -t * 0.02, f * 0.55, t * 0.22, t * 0.1), pal::brown);
    Path rec = Path::round_rect(-b * 0.15, -t * 0.6, f * 0.62 + b * 0.15, t * 0.72, t * 0.2);
    cv.shape(rec, metal);
    cv.gloss(rec, 0.35f);
    cv.fill(Path::rect(f * 0.05, -t * 0.25, f * 0.4, t * 0.1), Paint(acc));
    // Sight or scope.
    if (k == GunKind::sniper) {
        // The corner radius is half the height, which rounds the scope into a pill. Its top sits
        // at the full half thickness, so raising it eats into the sprite's margin.
        cv.shape(Path::round_rect(-f * 0.02, -t * 1.0, f * 0.45, t * 0.34, t * 0.17), pal::dark);
        cv.fill(Path::circle(f * 0.43, -t * 0.83, t * 0.12), Paint(pal::cyan));
    } else {
        // The post ends at -0.36 t and the barrel starts at -0.38 t; that small overlap keeps the
        // sight from floating.
        cv.shape(Path::rect(f * 0.85, -t * 0.58, f * 0.05, t * 0.22), pal::dark);
    }
    cv.fill(Path::rect(f * 0.97, -t * 0.4, f * 0.03, bar), Paint(pal::ink));
}

void heavy(Canvas& cv, const Parts& p, C metal, C acc) {
    double f = p.front, b = p.back, t = p.half;
    cv.shape(Path::round_rect(-b * 0.6, -t * 0.2, b * 0.5, t * 0.8, t * 0.2), pal::dark);
    // A bundle of barrels.
    for (int i = 0; i < 3; ++i) cv.shape(Path::round_rect(f * 0.3, -t * 0.75 + i * t * 0.32, f * 0.7, t * 0.26, t * 0.12), darker(metal, 0.05f * i));
    // The collar spans -0.85 t to 0.15 t. The lowest barrel ends at -0.75 + 2 * 0.32 + 0.26 = 0.15
    // t, so it wraps all three.
    cv.shape(Path::round_rect(f * 0.85, -t * 0.85, f * 0.1, t * 1.0, t * 0.1), darker(metal, 0.3f));
    Path body = Path::round_rect(-b * 0.2, -t * 0.9, f * 0.55 + b * 0.2, t * 1.4, t * 0.35);
    cv.shape(body, metal);
    cv.gloss(body, 0.35f);
    // This plate rises 0.1 t past the half thickness. With a half of 30 that is 3 pixels, taken
    // from the 6 pixel margin set in paint_gun.
    cv.shape(Path::round_rect(0, -t * 1.1, f * 0.3, t * 0.3, t * 0.12), acc);
    cv.shape(Path::capsule({f * 0.05, t * 0.5}, {-f * 0.05, t * 0.95}, t * 0.4), pal::dark);
}

void energy(Canvas& cv, const Parts& p, C metal, C acc) {
    double f = p.front, b = p.back, t = p.half;
    cv.shape(Path::polygon({{-b * 0.8, -t * 0.1}, {0, -t * 0.55}, {0, t * 0.3}, {-b * 0.7, t * 0.5}}), darker(metal, 0.1f));
    cv.shape(Path::polygon({{-t * 0.2, t * 0.1}, {t * 0.4, t * 0.1}, {t * 0.2, t * 0.95}, {-t * 0.35, t * 0.9}}), pal::dark);
    Path body = Path::polygon({{-f * 0.05, -t * 0.8}, {f * 0.75, -t * 0.45}, {f * 1.0, -t * 0.2}, {f * 0.75, t * 0.05}, {-f * 0.05, t * 0.3}});
    cv.shape(body, lighter(metal, 0.5f));
    cv.gloss(body, 0.4f);
    // Glowing coils in the accent colour.
    for (int i = 0; i < 3; ++i) {
        // The coils stand at 0.2, 0.38 and 0.56 of front, short of 0.75 where the body narrows to
        // its tip.
        double x = f * (0.2 + 0.18 * i);
        cv.fill(Path::ellipse(x, -t * 0.25, t * 0.13, t * 0.4), Paint::rad({x, -t * 0.25}, t * 0.4, lighter(acc, 0.5f), acc));
    }
    cv.fill(Path::circle(f * 0.95, -t * 0.2, t * 0.18), Paint::rad({f * 0.95, -t * 0.2}, t * 0.3, pal::white, with_alpha(acc, 0)));
}

void cannon(Canvas& cv, const Parts& p, C metal, C acc) {
    double f = p.front, b = p.back, t = p.half;
    Path tube = Path::round_rect(-b * 0.7, -t * 0.8, f + b * 0.7, t * 1.1, t * 0.5);
    cv.shape(tube, metal);
    cv.gloss(tube, 0.35f);
    cv.shape(Path::round_rect(f * 0.82, -t * 0.95, f * 0.18, t * 1.4, t * 0.2), darker(metal, 0.3f));
    cv.shape(Path::round_rect(-b * 0.2, -t * 0.95, f * 0.3, t * 0.2, t * 0.1), acc);
    cv.shape(Path::capsule({0, t * 0.3}, {-t * 0.1, t * 0.95}, t * 0.36), pal::dark);
    // Tube, muzzle ring and bore share the centre line y = -0.25 t; move them together.
    cv.fill(Path::circle(f * 0.92, -t * 0.25, t * 0.3), Paint(pal::ink));
}

void bow(Canvas& cv, const Parts& p, C metal, C acc) {
    double f = p.front, t = p.half;
    // A crossbow: limbs across the front, a stock along the barrel.
    cv.shape(Path::round_rect(-f * 0.6, -t * 0.2, f * 1.5, t * 0.35, t * 0.15), pal::brown);
    // The string is a closed polygon, so it runs out along three points and returns along the same
    // points shifted by 0.01 f. With three points alone, the closing edge would join the two limb
    // tips.
    cv.stroke(Path::polygon({{f * 0.7, -t * 0.95}, {f * 0.2, 0}, {f * 0.7, t * 0.95}, {f * 0.69, t * 0.95}, {f * 0.19, 0}, {f * 0.69, -t * 0.95}}), cv.outline() * 0.5, Paint(pal::white));
    cv.shape(Path::arc_band(f * 0.3, 0, t * 1.0, t * 0.8, -80, 80), metal);
    cv.shape(Path::polygon({{f * 0.85, -t * 0.12}, {f * 1.0, 0}, {f * 0.85, t * 0.12}}), acc);
    cv.shape(Path::polygon({{-t * 0.2, t * 0.1}, {t * 0.3, t * 0.1}, {t * 0.1, t * 0.9}, {-t * 0.35, t * 0.85}}), pal::dark);
}

// The four bands shorten downward, their fronts at 0.9, 0.78, 0.66 and 0.54 of front. Here metal
// colours only the grip.
void special(Canvas& cv, const Parts& p, C metal, C acc) {
    double f = p.front, t = p.half;
    // A rainbow blaster: stacked bands of colour.
    for (int i = 0; i < 4; ++i) cv.shape(Path::round_rect(-f * 0.3, -t * 0.9 + i * t * 0.3, f * (1.2 - 0.12 * i), t * 0.3, t * 0.14), pal::accent(i * 2 + 1));
    cv.shape(Path::circle(f * 0.1, -t * 0.3, t * 0.35), acc);
    cv.shape(Path::polygon({{-t * 0.2, t * 0.25}, {t * 0.4, t * 0.25}, {t * 0.2, t * 0.95}, {-t * 0.35, t * 0.9}}), metal);
}

}  // namespace

void paint_gun(Canvas& cv, const SpriteDef& d, int /*frame*/) {
    GunLook g = gun_look(d.id);
    // Gun units: x along the barrel from the hand, y down; the sprite stands upright.
    cv.push();
    // The origin moves to the hand before the turn; after it, +x points up the sprite and +y to
    // the right.
    cv.translate(d.w / 2.0, d.yo);
    cv.rotate(-90);
    // A 6 pixel margin is kept on each side for outlines. A sprite 64 wide and 128 high with yo =
    // 90 gives front 84, back 32 and half 26.
    Parts p{d.yo - 6, d.h - d.yo - 6, d.w / 2.0 - 6};
    C acc = pal::grade(g.grade);
    float hue = static_cast<float>(unit(d.id, 11));
    C metal = mix(pal::steel, hsv(hue * 360, 0.35f, 0.7f), 0.35f);
    // This uses the grade's accent, so it has to run before variant 1 replaces acc with pink.
    if (g.grade >= 3) metal = mix(metal, acc, 0.25f);
    if (d.variant == 1) {
        metal = mix(metal, pal::violet, 0.35f);
        acc = pal::pink;
    }
    switch (g.kind) {
        case GunKind::pistol: pistol(cv, p, metal, acc, false); break;
        case GunKind::revolver: pistol(cv, p, metal, acc, true); break;
        case GunKind::heavy: heavy(cv, p, metal, acc); break;
        case GunKind::energy: energy(cv, p, metal, acc); break;
        case GunKind::cannon: cannon(cv, p, metal, acc); break;
        case GunKind::bow: bow(cv, p, metal, acc); break;
        case GunKind::special: special(cv, p, metal, acc); break;
        // Submachine guns, rifles, shotguns and snipers share this body, which is why it also
        // needs the kind.
        default: long_gun(cv, p, metal, acc, g.kind, d.id); break;
    }
    // Placed in gun units, so it must come before the pop, and after the body so that it lies on
    // top.
    if (d.variant == 1) cv.shape(Path::star(p.front * 0.45, -p.half * 0.85, p.half * 0.35, p.half * 0.15, 4), pal::gold);
    cv.pop();
}

}  // namespace game::art_detail
