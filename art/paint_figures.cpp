// Heroes, outfits, soldiers, bosses, lords and pets: chunky round-headed figures facing right.
#include <cmath>
#include <string>

#include "art/lord_figures.h"
#include "art/painters.h"
#include "art/pet_art.h"
#include "art/sea_beast_art.h"
#include "art/serpent_art.h"
#include "art/thorn_art.h"
#include "art/costume_hazard_art.h"
#include "bosses/roster.h"

namespace game::art_detail {

using namespace paint;

namespace {

// The looks below are filled by position, and the first five fields share one type. Changing their
// order would swap colours without a compile error.
struct Look {
    C hair, coat, trim, trousers, shoes;
    int hat = 0;      // 0 none … see draw_hat
    bool glow = false;
};

// Heroes get hand-picked looks; outfits are spread over the palette by id.
Look hero_look(int h) {
    static const Look looks[13] = {
        {rgb(90, 60, 44), rgb(236, 236, 240), rgb(200, 204, 214), rgb(70, 76, 100), rgb(60, 44, 40), 0},
        {rgb(240, 200, 80), rgb(230, 80, 80), rgb(255, 210, 90), rgb(60, 60, 90), rgb(50, 40, 40), 1},
        {rgb(40, 40, 60), rgb(60, 130, 220), rgb(250, 250, 250), rgb(40, 50, 80), rgb(30, 30, 40), 2},
        {rgb(230, 120, 170), rgb(255, 150, 190), rgb(255, 240, 250), rgb(120, 80, 140), rgb(90, 50, 80), 3},
        {rgb(120, 80, 40), rgb(90, 170, 90), rgb(230, 210, 120), rgb(100, 80, 60), rgb(70, 50, 30), 4},
        {rgb(220, 230, 240), rgb(110, 90, 200), rgb(250, 210, 90), rgb(60, 50, 110), rgb(40, 30, 70), 5},
        {rgb(250, 130, 40), rgb(250, 170, 60), rgb(255, 240, 200), rgb(120, 70, 40), rgb(80, 40, 20), 6},
        {rgb(160, 110, 220), rgb(250, 226, 120), rgb(255, 120, 160), rgb(90, 70, 130), rgb(60, 40, 80), 7},
        {rgb(30, 30, 36), rgb(60, 62, 74), rgb(236, 70, 72), rgb(40, 40, 50), rgb(20, 20, 26), 8},
        {rgb(140, 220, 250), rgb(90, 200, 230), rgb(250, 250, 255), rgb(50, 90, 130), rgb(30, 60, 90), 9},
        {rgb(200, 60, 60), rgb(150, 40, 50), rgb(255, 196, 46), rgb(70, 30, 40), rgb(40, 20, 20), 10},
        {rgb(70, 160, 110), rgb(40, 180, 160), rgb(230, 250, 240), rgb(30, 80, 80), rgb(20, 50, 50), 11},
        {rgb(250, 240, 200), rgb(250, 250, 250), rgb(255, 196, 46), rgb(200, 180, 140), rgb(150, 120, 80), 12},
    };
    // The double remainder wraps an index of either sign into 0..12: 13 gives 0, and -1 gives (-1
    // + 13) % 13 = 12.
    return looks[(h % 13 + 13) % 13];
}

Look outfit_look(int id) {
    Look l;
    // Steps of 47 degrees put neighbouring ids far apart on the colour wheel, and as 47 and 360
    // share no factor, no hue returns within 360 ids. Id 7 gives 339, so the sums below can pass
    // 360 (its hair asks for 519) and hsv has to accept that.
    float hue = static_cast<float>(std::fmod(id * 47.0 + 10, 360.0));
    // The same grade steps are written out again in paint_hero_body for the badge; change both
    // together. Id 15 is grade 2, ids 16 to 25 are grade 3 and id 26 is grade 4. Gold trim starts
    // at grade 3.
    int grade = id <= 5 ? 0 : id <= 10 ? 1 : id <= 15 ? 2 : id <= 25 ? 3 : 4;
    l.coat = hsv(hue, 0.55f, 0.92f);
    l.trim = grade >= 3 ? pal::gold : lighter(hsv(hue + 40, 0.4f, 1.0f), 0.3f);
    l.hair = hsv(hue + 180, 0.45f, 0.55f);
    l.trousers = hsv(hue + 20, 0.35f, 0.4f);
    l.shoes = darker(l.trousers, 0.4f);
    // 7 and 12 share no factor, so twelve ids in a row get twelve different hats: id 1 gets 8, id
    // 2 gets 3. The 1 in front keeps out hat 0, which is bare-headed.
    l.hat = 1 + (id * 7) % 12;
    return l;
}

void eyes(Canvas& cv, double cx, double cy, double size, C iris) {
    // Looking right: the front eye is larger, both pupils pushed forward.
    for (int i = 0; i < 2; ++i) {
        double ex = cx + (i == 0 ? size * 0.55 : size * 1.55);
        double s = i == 0 ? 0.9 : 1.0;
        // White, iris, pupil and highlight are stacked in this order, each covering part of the
        // one before. In the front eye the iris ends at 0.1 + 0.24 = 0.34 sizes, exactly at the
        // white's front edge, so a larger shift would push it out of the eye.
        cv.fill(Path::ellipse(ex, cy, size * 0.34 * s, size * 0.46 * s), Paint(pal::white));
        cv.fill(Path::ellipse(ex + size * 0.1, cy + size * 0.04, size * 0.24 * s, size * 0.34 * s), Paint(iris));
        cv.fill(Path::ellipse(ex + size * 0.14, cy + size * 0.08, size * 0.12 * s, size * 0.18 * s), Paint(pal::ink));
        cv.fill(Path::circle(ex + size * 0.05, cy - size * 0.12, size * 0.08 * s), Paint(pal::white));
    }
}

// Every offset is a multiple of the head radius r, so one set of hats fits heads of any size. cx
// and cy are the centre of the head, not of the hat. Number 0 and numbers above 12 draw nothing.
void draw_hat(Canvas& cv, int hat, double cx, double cy, double r, C c, C trim) {
    switch (hat) {
        case 1: {  // cap with a forward brim
            // An inner radius of 0 turns the band into a filled half disc, which serves as the
            // dome. The helmet and the beanie use the same device.
            cv.shape(Path::arc_band(cx, cy, r * 1.04, 0, 180, 360), c);
            // The brim runs from 0.2 r to 1.25 r right of the centre, past the edge of the face,
            // which shows the way the head is facing.
            cv.shape(Path::round_rect(cx + r * 0.2, cy - r * 0.12, r * 1.05, r * 0.22, r * 0.1), darker(c, 0.15f));
            cv.fill(Path::circle(cx, cy - r * 1.02, r * 0.12), Paint(trim));
            break;
        }
        case 2: {  // helmet with a visor band
            cv.shape(Path::arc_band(cx, cy + r * 0.05, r * 1.1, 0, 180, 360), c);
            cv.shape(Path::round_rect(cx - r * 0.2, cy - r * 0.22, r * 1.3, r * 0.28, r * 0.12), with_alpha(pal::cyan, 0.95f));
            break;
        }
        case 3: {  // bow ribbon
            cv.shape(Path::polygon({{cx - r * 0.1, cy - r * 0.9}, {cx - r * 0.65, cy - r * 1.25}, {cx - r * 0.6, cy - r * 0.6}}), c);
            cv.shape(Path::polygon({{cx - r * 0.1, cy - r * 0.9}, {cx + r * 0.45, cy - r * 1.25}, {cx + r * 0.4, cy - r * 0.6}}), c);
            // The knot goes last, because it covers the point at which both loops meet.
            cv.shape(Path::circle(cx - r * 0.1, cy - r * 0.9, r * 0.16), trim);
            break;
        }
        case 4: {  // leaf sprout
            cv.shape(Path::ellipse(cx + r * 0.15, cy - r * 1.18, r * 0.35, r * 0.16), c);
            // The last two points are just 0.01 r apart, so stroking this thin triangle looks like
            // a single bent line, the stem.
            cv.stroke(Path::polygon({{cx, cy - r * 0.95}, {cx + r * 0.05, cy - r * 1.1}, {cx + r * 0.06, cy - r * 1.1}}), cv.outline(), Paint(pal::ink));
            break;
        }
        case 5: {  // crown
            // The crown is gold whatever colours are passed in, so it looks the same on every
            // wearer.
            cv.shape(Path::polygon({{cx - r * 0.6, cy - r * 0.75}, {cx - r * 0.6, cy - r * 1.2}, {cx - r * 0.3, cy - r * 0.95},
                                    {cx, cy - r * 1.3}, {cx + r * 0.3, cy - r * 0.95}, {cx + r * 0.6, cy - r * 1.2},
                                    {cx + r * 0.6, cy - r * 0.75}}),
                     pal::gold);
            cv.fill(Path::circle(cx, cy - r * 0.92, r * 0.09), Paint(pal::red));
            break;
        }
        case 6: {  // headband with a knot
            cv.shape(Path::round_rect(cx - r * 1.0, cy - r * 0.55, r * 2.0, r * 0.24, r * 0.1), c);
            cv.shape(Path::polygon({{cx - r * 0.95, cy - r * 0.45}, {cx - r * 1.5, cy - r * 0.2}, {cx - r * 1.35, cy - r * 0.6}}), c);
            break;
        }
        case 7: {  // cat ears
            cv.shape(Path::polygon({{cx - r * 0.75, cy - r * 0.55}, {cx - r * 0.6, cy - r * 1.3}, {cx - r * 0.15, cy - r * 0.9}}), c);
            cv.shape(Path::polygon({{cx + r * 0.75, cy - r * 0.55}, {cx + r * 0.6, cy - r * 1.3}, {cx + r * 0.15, cy - r * 0.9}}), c);
            break;
        }
        case 8: {  // top hat
            // Brim, then tube, then band. The tube ends at -0.85 r, a little below the brim's
            // upper edge at -0.9 r, so no gap opens between them.
            cv.shape(Path::round_rect(cx - r * 0.95, cy - r * 0.9, r * 1.9, r * 0.2, r * 0.08), c);
            cv.shape(Path::round_rect(cx - r * 0.55, cy - r * 1.65, r * 1.1, r * 0.8, r * 0.08), c);
            cv.fill(Path::rect(cx - r * 0.55, cy - r * 1.05, r * 1.1, r * 0.14), Paint(trim));
            break;
        }
        case 9: {  // horns
            cv.shape(Path::polygon({{cx - r * 0.55, cy - r * 0.75}, {cx - r * 0.95, cy - r * 1.45}, {cx - r * 0.25, cy - r * 0.92}}), trim);
            cv.shape(Path::polygon({{cx + r * 0.55, cy - r * 0.75}, {cx + r * 0.95, cy - r * 1.45}, {cx + r * 0.25, cy - r * 0.92}}), trim);
            break;
        }
        case 10: {  // halo
            cv.fill(Path::ring(cx, cy - r * 1.22, r * 0.55, r * 0.4).add(Path()), Paint(with_alpha(pal::gold, 0.95f)));
            break;
        }
        case 11: {  // beanie with a pom
            cv.shape(Path::arc_band(cx, cy - r * 0.05, r * 1.02, 0, 180, 360), c);
            cv.shape(Path::round_rect(cx - r * 1.02, cy - r * 0.35, r * 2.04, r * 0.26, r * 0.12), trim);
            cv.shape(Path::circle(cx, cy - r * 1.08, r * 0.2), trim);
            break;
        }
        case 12: {  // goggles
            // The strap is painted first so that the lenses lie on top of it.
            cv.shape(Path::round_rect(cx - r * 1.0, cy - r * 0.7, r * 2.0, r * 0.18, r * 0.08), darker(c, 0.3f));
            cv.shape(Path::circle(cx - r * 0.25, cy - r * 0.62, r * 0.22), with_alpha(pal::cyan, 1));
            cv.shape(Path::circle(cx + r * 0.3, cy - r * 0.62, r * 0.22), with_alpha(pal::cyan, 1));
            break;
        }
        default:
            break;
    }
}

// A round chibi head facing right: face, hair, eyes, then the hat on top.
void big_head(Canvas& cv, double cx, double cy, double r, const Look& l, C iris) {
    // Back hair behind the face, then the face, then a fringe over the top.
    cv.shape(Path::ellipse(cx - r * 0.5, cy + r * 0.1, r * 0.6, r * 0.78), darker(l.hair, 0.1f), true);
    cv.shape(Path::circle(cx, cy, r), pal::skin);
    // The fringe is a filled sector of 210 degrees, 15 degrees past the horizontal at each end.
    // With an inner radius of 0 it reaches down to the middle of the head.
    Path fringe = Path::arc_band(cx - r * 0.05, cy + r * 0.02, r * 1.06, 0, 165, 375);
    cv.shape(fringe, l.hair);
    cv.gloss(fringe, 0.3f);
    // The eyes must follow the fringe: they are centred 0.18 r below the middle and about 0.19 r
    // high to each side, so their tops touch its lower edge.
    eyes(cv, cx + r * 0.02, cy + r * 0.18, r * 0.42, iris);
    cv.fill(Path::ellipse(cx + r * 0.2, cy + r * 0.55, r * 0.16, r * 0.09), Paint(with_alpha(pal::pink, 0.55f)));
    // The band is just 0.01 r thick, so the strokes along its two edges fall together into one
    // curved mouth line.
    cv.stroke(Path::arc_band(cx + r * 0.55, cy + r * 0.5, r * 0.14, r * 0.13, 20, 160), cv.outline() * 0.6, Paint(pal::ink));
    // The hat comes last, over hair and fringe, and borrows the coat and trim colours so that it
    // matches the body.
    draw_hat(cv, l.hat, cx, cy, r, l.coat, l.trim);
}

void awakened_glow(Canvas& cv, double cx, double cy, double r) {
    // The gradient reaches zero alpha at the circle's own radius, so the glow has no visible rim.
    // Callers paint it before the figure; afterwards it would tint the figure.
    cv.fill(Path::circle(cx, cy, r), Paint::rad({cx, cy}, r, with_alpha(pal::gold, 0.45f), with_alpha(pal::gold, 0)));
}

void paint_hero_head(Canvas& cv, const SpriteDef& d) {
    // Ids from 100 up are heroes and index the table after subtracting 100; lower ids are outfits
    // with computed colours. paint_hero_body splits the ids in the same way, and the two must
    // agree or a head and its body would wear different looks.
    bool hero = d.id >= 100;
    Look l = hero ? hero_look(d.id - 100) : outfit_look(d.id);
    if (d.variant == 2 || d.variant == 4) l.hair = lighter(l.hair, 0.4f);   // the twin and the other form
    // The layout is in fixed picture units and does not follow d.w or d.h. The glow's radius of 92
    // leaves a ring of 26 visible around the head's 66.
    double cx = 96, cy = 100, r = 66;
    if (d.variant == 1) awakened_glow(cv, cx, cy, 92);
    // The iris is a darker shade of the coat, so the eyes belong to the outfit without a colour
    // field of their own.
    C iris = hero ? darker(l.coat, 0.2f) : darker(l.coat, 0.35f);
    big_head(cv, cx, cy, r, l, iris);
    if (d.variant == 1) cv.shape(Path::star(cx + 52, cy - 60, 18, 8, 5), pal::gold);
}

void paint_hero_body(Canvas& cv, const SpriteDef& d) {
    bool hero = d.id >= 100;
    Look l = hero ? hero_look(d.id - 100) : outfit_look(d.id);
    // This has to come before any drawing, because both sleeves and the torso take their shade
    // from l.coat.
    if (d.variant == 2 || d.variant == 4) l.coat = lighter(l.coat, 0.3f);
    double cx = 95;
    if (d.variant == 1) awakened_glow(cv, cx, 80, 90);
    // Legs and shoes first, the coat over them.
    cv.shape(Path::capsule({cx - 22, 100}, {cx - 24, 146}, 30), l.trousers);
    cv.shape(Path::capsule({cx + 22, 100}, {cx + 26, 146}, 30), l.trousers);
    // The shoes cover the rounded leg ends, which reach 146 + 15 = 161, within the shoes' span of
    // 140 to 164.
    cv.shape(Path::round_rect(cx - 46, 140, 44, 24, 11), l.shoes);
    cv.shape(Path::round_rect(cx + 4, 140, 48, 24, 11), l.shoes);
    // Arms behind the torso edge.
    cv.shape(Path::capsule({cx - 44, 26}, {cx - 56, 84}, 26), darker(l.coat, 0.1f));
    cv.shape(Path::circle(cx - 56, 90, 14), pal::skin);
    // The torso reaches down to 114 and the legs start at 100 - 15 = 85, so painting it after them
    // hides the hips.
    Path torso = Path::round_rect(cx - 46, 4, 92, 110, 30);
    cv.shape(torso, l.coat, true);
    cv.gloss(torso, 0.3f);
    // Collar, buttons and a belt in the trim colour.
    cv.shape(Path::polygon({{cx - 22, 2}, {cx, 26}, {cx + 22, 2}}), l.trim);
    // The belt is a plain fill as wide as the torso. The buckle starts one unit higher and ends
    // one lower, and is painted second to lie on top.
    cv.fill(Path::round_rect(cx - 46, 84, 92, 14, 5), Paint(darker(l.trousers, 0.1f)));
    cv.shape(Path::round_rect(cx - 9, 83, 18, 16, 4), pal::gold);
    cv.fill(Path::circle(cx + 4, 44, 5), Paint(l.trim));
    cv.fill(Path::circle(cx + 4, 64, 5), Paint(l.trim));
    // Front arm and hand, forward toward the gun.
    cv.shape(Path::capsule({cx + 36, 24}, {cx + 58, 70}, 26), lighter(l.coat, 0.05f));
    cv.shape(Path::circle(cx + 60, 76, 14), pal::skin);
    // The star of variant 1 takes the place of the badge. A hero in another variant gets neither.
    if (d.variant == 1) {
        cv.shape(Path::star(cx, 54, 16, 7, 5), pal::gold);
    } else if (!hero) {
        // Outfits carry a badge in their grade colour.
        int grade = d.id <= 5 ? 0 : d.id <= 10 ? 1 : d.id <= 15 ? 2 : d.id <= 25 ? 3 : 4;
        cv.shape(Path::regular(cx - 20, 50, 10, 6), pal::grade(grade));
    }
}

void paint_enemy_body(Canvas& cv) {
    // Painted in a 60 × 60 frame stretched twice across; light greys so the tint shows.
    cv.push();
    // Coordinates below are in the 60-wide frame: the torso from 14 to 46 lands on 28 to 92 in the
    // picture, and the round hand becomes an ellipse twice as wide as it is high.
    cv.scale(2, 1);
    double ol = cv.outline();
    // Strokes grow with the mean scale of the transform, which is above 1 here, so the width is
    // cut to three quarters while the stretch is on.
    cv.set_outline(ol * 0.75);
    C coat = rgb(236, 236, 236), dark = rgb(150, 150, 156);
    cv.shape(Path::capsule({22, 38}, {21, 50}, 11), dark);
    cv.shape(Path::capsule({38, 38}, {40, 50}, 11), dark);
    cv.shape(Path::round_rect(13, 50, 16, 8, 4), pal::dark);
    cv.shape(Path::round_rect(32, 50, 18, 8, 4), pal::dark);
    Path torso = Path::round_rect(14, 2, 32, 40, 10);
    cv.shape(torso, coat, true);
    cv.fill(Path::rect(14, 30, 32, 4), Paint(dark));
    cv.shape(Path::capsule({44, 10}, {50, 26}, 9), coat);
    cv.shape(Path::circle(51, 28, 5), pal::skin);
    // The canvas stack holds transforms and no outline width, so pop would not bring the width
    // back. Without this line the next picture on this canvas would get thinner outlines.
    cv.set_outline(ol);
    cv.pop();
}

void paint_enemy_head(Canvas& cv) {
    // A soldier's head under a round helmet with a red visor, on a short neck that
    // reaches down to the collar line, where the gun is held.
    double cx = 30, cy = 30, r = 20;
    // The neck spans 42 to 68 and the head ends at 50, so the head is painted afterwards to cover
    // the upper end.
    cv.shape(Path::round_rect(cx - 7, cy + 12, 14, 26, 4), darker(pal::skin, 0.12f));
    cv.shape(Path::circle(cx, cy, r), pal::skin, true);
    // The helmet is 3 units larger than the head and goes 5 degrees past the half circle at each
    // end, so it sits down over the brow.
    cv.shape(Path::arc_band(cx, cy + 1, r + 3, 0, 175, 365), pal::steel);
    // The visor runs from x = 28 to 54, one unit beyond the helmet's edge at 53, and stands in for
    // the eyes.
    cv.shape(Path::round_rect(cx - 2, cy - 5, 26, 9, 4), pal::red);
    cv.fill(Path::rect(cx + 4, cy - 3, 14, 2), Paint(with_alpha(pal::white, 0.7f)));
    cv.stroke(Path::arc_band(cx + 10, cy + 10, 5, 4.8, 20, 160), cv.outline() * 0.6, Paint(pal::ink));
}

// The head and body painters both take their base colour from here, which keeps the two parts of a
// boss alike.
C boss_colour(int id) {
    // The first ten bosses and the devils wear the rules' own colours; the painter picks the rest.
    if ((id >= 1 && id <= 10) || (id >= 51 && id <= 57)) {
        const int c = static_cast<int>(s_getBossColor(id));   // 0xBBGGRR
        // Red is in the lowest byte: 0x3366CC gives red 0xCC, green 0x66 and blue 0x33.
        return rgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    // The factor 330 stops short of the full circle of 360 degrees, which would lead back to the
    // first red.
    return hsv(static_cast<float>(unit(id, 7) * 330), 0.7f, 0.85f);
}

void paint_boss_head(Canvas& cv, const SpriteDef& d) {
    C c = boss_colour(d.id);
    double cx = d.w / 2.0 - 2, cy = d.h * 0.52, r = d.w * 0.36;
    bool devil = d.id > 50;
    // The kind is drawn from a hash of the id: 1 has horns, 2 a square head, 3 an antenna and cyan
    // eyes, 4 a star, and 0 none of these. A devil's kind is replaced by 5, which matches no kind
    // test, so devils have a round head and get their horns through the devil flag.
    int kind = static_cast<int>(mix_hash(d.id, 3) % 5);
    if (devil) kind = 5;
    if (kind == 1 || devil) {
        // The horns go before the head, whose edge hides their roots.
        cv.shape(Path::polygon({{cx - r * 0.6, cy - r * 0.6}, {cx - r * 1.0, cy - r * 1.45}, {cx - r * 0.15, cy - r * 0.95}}), devil ? pal::dark : lighter(c, 0.4f));
        cv.shape(Path::polygon({{cx + r * 0.6, cy - r * 0.6}, {cx + r * 1.0, cy - r * 1.45}, {cx + r * 0.15, cy - r * 0.95}}), devil ? pal::dark : lighter(c, 0.4f));
    }
    Path head = kind == 2 ? Path::round_rect(cx - r, cy - r, 2 * r, 2 * r * 0.95, r * 0.4) : Path::circle(cx, cy, r);
    cv.shape(head, c, true);
    cv.gloss(head, 0.3f);
    // A mask band across the eyes, angry brows, glowing eyes.
    cv.shape(Path::round_rect(cx - r * 0.75, cy - r * 0.18, r * 1.75, r * 0.5, r * 0.22), pal::dark);
    C glowc = devil ? pal::red : (kind == 3 ? pal::cyan : pal::yellow);
    // Both eyes lie right of the middle, at 0.2 r and 0.72 r, on a mask that reaches from -0.75 r
    // to 1.0 r, so the face looks right.
    cv.fill(Path::ellipse(cx + r * 0.2, cy + r * 0.06, r * 0.2, r * 0.14), Paint(glowc));
    cv.fill(Path::ellipse(cx + r * 0.72, cy + r * 0.06, r * 0.18, r * 0.13), Paint(glowc));
    if (kind == 4) cv.shape(Path::star(cx, cy - r * 0.95, r * 0.35, r * 0.15, 5), pal::gold);
    if (kind == 3) cv.shape(Path::capsule({cx - r * 0.2, cy - r}, {cx - r * 0.4, cy - r * 1.4}, r * 0.16), pal::grey);
    // Two of the three points nearly coincide, so the stroked outline reads as one slanted mouth
    // line.
    cv.stroke(Path::polygon({{cx + r * 0.25, cy + r * 0.6}, {cx + r * 0.55, cy + r * 0.52}, {cx + r * 0.56, cy + r * 0.53}}), cv.outline() * 0.8, Paint(pal::ink));
}

void paint_boss_body(Canvas& cv, const SpriteDef& d) {
    C c = boss_colour(d.id);
    bool devil = d.id > 50;
    // The darkening comes first so that the legs, plate and shoulder pads, all derived from c,
    // follow it.
    if (devil) c = darker(c, 0.1f);
    // w is the width of the torso, not of the picture. It leaves room at the sides: the shoulder
    // pads reach 0.46 w + 0.17 w = 0.63 w, about 0.42 of the picture's width from the middle.
    double cx = d.w / 2.0, w = d.w * 0.66, h = d.h;
    C legs = darker(c, 0.45f);
    cv.shape(Path::capsule({cx - w * 0.22, h * 0.6}, {cx - w * 0.24, h * 0.86}, w * 0.24), legs);
    cv.shape(Path::capsule({cx + w * 0.22, h * 0.6}, {cx + w * 0.26, h * 0.86}, w * 0.24), legs);
    cv.shape(Path::round_rect(cx - w * 0.42, h * 0.84, w * 0.36, h * 0.14, h * 0.06), pal::dark);
    cv.shape(Path::round_rect(cx + w * 0.06, h * 0.84, w * 0.4, h * 0.14, h * 0.06), pal::dark);
    if (devil) {
        // Wings behind the devil's back.
        cv.shape(Path::polygon({{cx - w * 0.3, h * 0.15}, {cx - w * 0.75, h * 0.02}, {cx - w * 0.7, h * 0.3},
                                {cx - w * 0.78, h * 0.5}, {cx - w * 0.3, h * 0.45}}),
                 pal::dark);
    }
    // The torso ends at 0.68 h, below the tops of the legs, and covers them as well as the inner
    // edge of the wings.
    Path torso = Path::round_rect(cx - w / 2, h * 0.02, w, h * 0.66, w * 0.28);
    cv.shape(torso, c, true);
    cv.gloss(torso, 0.3f);
    // Armour plate and shoulder pads.
    cv.shape(Path::round_rect(cx - w * 0.3, h * 0.14, w * 0.6, h * 0.32, w * 0.12), lighter(c, 0.35f));
    cv.shape(Path::circle(cx - w * 0.46, h * 0.12, w * 0.17), darker(c, 0.2f));
    cv.shape(Path::circle(cx + w * 0.46, h * 0.12, w * 0.17), darker(c, 0.2f));
    // The emblem has 4 to 7 sides depending on the id: id 4 gives a four-sided one, id 7 one with
    // seven sides.
    cv.shape(Path::regular(cx, h * 0.3, w * 0.1, 4 + d.id % 4), devil ? pal::red : pal::gold);
}

void paint_lord_head(Canvas& cv, const SpriteDef& d) {
    // paint_lord_body computes the same hue from the id; change both together or head and body
    // will differ. Id 10 gives 370 % 360 = 10.
    C c = hsv(static_cast<float>(d.id * 37 % 360), 0.55f, 0.9f);
    double cx = d.w / 2.0, cy = d.h * 0.55, r = d.w * 0.3;
    // The aura ends 1.5 * 0.3 = 0.45 of the width from the middle, so it is not cut off at the
    // sides, and it goes first to stay behind the head.
    cv.fill(Path::circle(cx, cy, r * 1.5), Paint::rad({cx, cy}, r * 1.5, with_alpha(c, 0.5f), with_alpha(c, 0)));
    // Hat 5 is the crown. Trousers and shoes are given just to reach the hat field; big_head does
    // not use them.
    Look l{darker(c, 0.3f), c, pal::gold, pal::dark, pal::dark, 5};
    big_head(cv, cx - r * 0.1, cy, r, l, darker(c, 0.5f));
}

void paint_lord_body(Canvas& cv, const SpriteDef& d, int frame) {
    // Lord 59 has a body painter of its own, and nothing below applies to it.
    if (d.id == 59) return paint_flame_body(cv, d, frame);
    // Any frame but 0 is the bright one: full brightness here and a white gem instead of a cyan
    // one further down.
    C c = hsv(static_cast<float>(d.id * 37 % 360), 0.55f, frame ? 1.0f : 0.85f);
    double cx = d.w / 2.0, h = d.h;
    // A long cloak over a robe, gold trim, a gem on the chest.
    Path cloak = Path::polygon({{cx - 60, 6}, {cx + 60, 6}, {cx + 110, h - 10}, {cx - 110, h - 10}});
    cv.shape(cloak, darker(c, 0.35f), true);
    Path robe = Path::round_rect(cx - 55, 4, 110, h - 30, 40);
    cv.shape(robe, c);
    cv.gloss(robe, 0.3f);
    // The gold strip runs from 20 to h - 40 and so stops 14 units above the robe's hem at h - 26.
    // Its height is h - 60, so the picture must be taller than 60.
    cv.fill(Path::rect(cx - 8, 20, 16, h - 60), Paint(pal::gold));
    cv.shape(Path::regular(cx, 60, 18, 4, 0), frame ? pal::white : pal::cyan);
    cv.shape(Path::circle(cx - 70, 30, 26), lighter(c, 0.2f));
    cv.shape(Path::circle(cx + 70, 30, 26), lighter(c, 0.2f));
}

void paint_lord_piece(Canvas& cv, const SpriteDef& d, int frame) {
    // The special painters are asked in turn, and the first that answers true ends the call. The
    // drawing by name below is the fallback.
    if (paint_sea_beast(cv, d, frame) || paint_thorn_stem(cv, d, frame) || paint_serpent(cv, d, frame) ||
        paint_costume_hazard(cv, d, frame))
        return;
    const std::string& n = d.name;
    // has looks for a word anywhere in the name, and the first branch that matches wins. The order
    // of the tests is therefore part of the result: moving a branch can change the picture of a
    // piece whose name contains two of the words.
    auto has = [&](const char* s) { return n.find(s) != std::string::npos; };
    // Lords are numbered in their piece names; the colour follows the number.
    int lord = 0;
    for (char ch : n)
        if (ch >= '0' && ch <= '9') lord = lord * 10 + (ch - '0');
    C c = hsv(static_cast<float>((lord * 61 + 20) % 360), 0.55f, frame ? 1.0f : 0.88f);
    double w = d.w, h = d.h, cx = w / 2, cy = h / 2;
    if (has("eye")) {
        cv.shape(Path::ellipse(cx, cy, w * 0.42, h * 0.38), pal::white);
        cv.fill(Path::circle(cx + w * 0.06, cy, h * 0.3), Paint(c));
        cv.fill(Path::circle(cx + w * 0.08, cy, h * 0.14), Paint(pal::ink));
        cv.fill(Path::circle(cx - w * 0.02, cy - h * 0.12, h * 0.08), Paint(pal::white));
    } else if (has("mouth")) {
        cv.shape(Path::arc_band(cx, cy - h * 0.25, w * 0.38, w * 0.2, 15, 165), darker(pal::red, 0.3f));
    } else if (has("ear")) {
        cv.shape(Path::polygon({{w * 0.2, h * 0.95}, {w * 0.5, h * 0.05}, {w * 0.85, h * 0.95}}), c);
        cv.fill(Path::polygon({{w * 0.35, h * 0.85}, {w * 0.5, h * 0.3}, {w * 0.68, h * 0.85}}), Paint(pal::pink));
    } else if (has("hand")) {
        cv.shape(Path::circle(cx, cy, w * 0.3), pal::skin);
        // The fingers are 0.17 w apart and 0.13 w thick, which leaves a gap between them. They
        // start inside the palm, so no space shows at the knuckles.
        for (int i = 0; i < 3; ++i) cv.shape(Path::capsule({cx + w * 0.15, cy - w * 0.18 + i * w * 0.17}, {cx + w * 0.38, cy - w * 0.2 + i * w * 0.17}, w * 0.13), pal::skin);
    } else if (has("hair") || has("headwear") || has("hat")) {
        Path p = Path::ellipse(cx, cy, w * 0.45, h * 0.4);
        p.add(Path::circle(cx - w * 0.3, cy + h * 0.2, w * 0.2)).add(Path::circle(cx + w * 0.3, cy + h * 0.2, w * 0.2));
        // normalised makes the ellipse and both side locks turn the same way, so they unite into
        // one shape with a single outline around it.
        cv.shape(p.normalised(), darker(c, 0.25f), true);
        // A hat is the same bulge with a cone on top, its base running through the middle of the
        // picture.
        if (has("hat")) cv.shape(Path::polygon({{cx - w * 0.4, cy}, {cx, cy - h * 0.48}, {cx + w * 0.4, cy}}), c);
    } else if (has("body") || has("cloak")) {
        Path p = Path::polygon({{cx - w * 0.25, h * 0.04}, {cx + w * 0.25, h * 0.04}, {cx + w * 0.46, h * 0.96}, {cx - w * 0.46, h * 0.96}});
        cv.shape(p, c, true);
        cv.gloss(p);
        cv.fill(Path::rect(cx - 6, h * 0.1, 12, h * 0.8), Paint(pal::gold));
    } else if (has("head")) {
        // Hat 9 is the pair of horns. They are drawn in the trim colour, here gold.
        Look l{darker(c, 0.3f), c, pal::gold, pal::dark, pal::dark, 9};
        big_head(cv, cx, cy + h * 0.05, w * 0.32, l, darker(c, 0.5f));
    } else if (has("flower")) {
        for (int i = 0; i < 6; ++i) {
            double a = i * 60 * 3.14159265 / 180;
            // Neighbouring petals are 0.22 w apart and 0.16 w in radius, so they overlap into a
            // closed ring. The yellow centre painted after the loop covers their inner parts.
            cv.shape(Path::ellipse(cx + std::cos(a) * w * 0.22, cy + std::sin(a) * w * 0.22, w * 0.16, w * 0.16), lighter(c, 0.3f));
        }
        cv.shape(Path::circle(cx, cy, w * 0.14), pal::yellow);
    } else if (has("wing")) {
        Path p = Path::polygon({{w * 0.1, h * 0.7}, {w * 0.3, h * 0.1}, {w * 0.95, h * 0.05}, {w * 0.75, h * 0.35},
                                {w * 0.9, h * 0.5}, {w * 0.6, h * 0.62}, {w * 0.7, h * 0.85}});
        cv.shape(p, c, true);
    } else if (has("tail")) {
        cv.shape(Path::capsule({cx, h * 0.05}, {cx + w * 0.15, h * 0.6}, w * 0.3), c);
        // Both segments share the joint at 0.6 h. The second is thinner and lighter, so the tail
        // tapers towards its end.
        cv.shape(Path::capsule({cx + w * 0.15, h * 0.6}, {cx - w * 0.1, h * 0.92}, w * 0.22), lighter(c, 0.2f));
    } else if (has("weapon") || has("atk")) {
        cv.shape(Path::polygon({{cx, h * 0.02}, {cx + w * 0.2, h * 0.15}, {cx + w * 0.12, h * 0.7}, {cx - w * 0.12, h * 0.7}, {cx - w * 0.2, h * 0.15}}), pal::steel, true);
        // The guard spans 0.68 h to 0.74 h and covers the blade's lower edge at 0.7 h; the grip
        // starts where the guard ends.
        cv.shape(Path::round_rect(cx - w * 0.35, h * 0.68, w * 0.7, h * 0.06, 4), pal::gold);
        cv.shape(Path::round_rect(cx - w * 0.08, h * 0.74, w * 0.16, h * 0.22, 4), pal::brown);
    } else if (has("throne")) {
        cv.shape(Path::round_rect(w * 0.15, h * 0.05, w * 0.7, h * 0.9, 30), darker(c, 0.3f), true);
        cv.shape(Path::round_rect(w * 0.05, h * 0.55, w * 0.9, h * 0.15, 12), pal::gold);
    } else if (has("skill_3") || has("skill_4")) {
        // A thorn: wide root, sharp tip at the top.
        cv.shape(Path::polygon({{w * 0.5, 0}, {w * 0.95, h}, {w * 0.05, h}}), frame ? pal::violet : darker(pal::green, 0.2f));
    } else if (has("mask")) {
        cv.shape(Path::ellipse(cx, cy, w * 0.42, h * 0.36), pal::white, true);
        cv.fill(Path::ellipse(cx - w * 0.15, cy - h * 0.05, w * 0.1, h * 0.06), Paint(pal::ink));
        cv.fill(Path::ellipse(cx + w * 0.15, cy - h * 0.05, w * 0.1, h * 0.06), Paint(pal::ink));
    } else if (has("block")) {
        cv.shape(Path::round_rect(w * 0.1, h * 0.1, w * 0.8, h * 0.8, 10), pal::grey, true);
    } else if (has("fire")) {
        // The gradient goes from solid yellow to red with zero alpha, so the flame fades out
        // before the edge of the picture.
        cv.fill(Path::circle(cx, cy, w * 0.45), Paint::rad({cx, cy}, w * 0.45, pal::yellow, with_alpha(pal::red, 0)));
    } else {
        // Anything else a lord carries: a glowing rune orb in the lord's colour.
        cv.fill(Path::circle(cx, cy, w * 0.46), Paint::rad({cx, cy}, w * 0.46, with_alpha(c, 0.6f), with_alpha(c, 0)));
        cv.shape(Path::circle(cx, cy, w * 0.26), c);
        cv.stroke(Path::star(cx, cy, w * 0.18, w * 0.08, 4), cv.outline() * 0.7, Paint(pal::white));
    }
}

void paint_pet(Canvas& cv, const SpriteDef& d, int frame) {
    // After this test and the next one, the ids 204 to 249 are left for the simple shapes below.
    if (d.id < 200 || d.id >= 250) {   // the hero pets and their extra pictures
        paint_pet_piece(cv, d, frame);
        return;
    }
    if (d.id <= 203) {   // the theatre companion
        paint_nova_piece(cv, d, frame);
        return;
    }
    // The tens of the id give the pet and the last digit the piece: 217 is pet 21, piece 7, and 7
    // % 4 = 3 draws the flat ellipse. The hue, 21 * 30 = 630, is past a full turn, so this too
    // counts on hsv to accept such angles.
    int pet = d.id / 10, piece = d.id % 10;
    C c = hsv(static_cast<float>(pet * 30), 0.5f, frame ? 1.0f : 0.9f);
    double w = d.w, cx = w / 2, cy = d.h / 2.0;
    switch (piece % 4) {
        case 0: cv.shape(Path::circle(cx, cy, w * 0.38), c, true); cv.gloss(Path::circle(cx, cy, w * 0.38)); break;
        // Pet 21 gets four sides, 22 five and 20 six.
        case 1: cv.shape(Path::regular(cx, cy, w * 0.4, 4 + pet % 3), lighter(c, 0.2f), true); break;
        case 2: cv.shape(Path::star(cx, cy, w * 0.42, w * 0.2, 5), pal::gold); break;
        default: cv.shape(Path::ellipse(cx, cy, w * 0.42, w * 0.22), darker(c, 0.2f)); break;
    }
    // Lower ids have already returned above, so each piece that gets this far is given the dot.
    if (d.id >= 200) {   // the companion's own pieces
        cv.fill(Path::circle(cx + w * 0.1, cy - w * 0.05, w * 0.08), Paint(pal::ink));
    }
}

}  // namespace

// Chooses the painter by art family. The frame reaches lord bodies, lord pieces and pets; the
// other families draw the same picture for every frame. A family not listed leaves the canvas as
// it was.
void paint_figure(Canvas& cv, const SpriteDef& d, int frame) {
    switch (d.fam) {
        case ArtFamily::hero_head: paint_hero_head(cv, d); break;
        case ArtFamily::hero_body: paint_hero_body(cv, d); break;
        case ArtFamily::enemy_head: paint_enemy_head(cv); break;
        case ArtFamily::enemy_body: paint_enemy_body(cv); break;
        case ArtFamily::boss_head: paint_boss_head(cv, d); break;
        case ArtFamily::boss_body: paint_boss_body(cv, d); break;
        case ArtFamily::lord_head: paint_lord_head(cv, d); break;
        case ArtFamily::lord_body: paint_lord_body(cv, d, frame); break;
        case ArtFamily::lord_piece:
            // paint_lord_figure has the first say, and the drawing by piece name follows when it
            // returns false.
            if (!paint_lord_figure(cv, d, frame)) paint_lord_piece(cv, d, frame);
            break;
        case ArtFamily::pet_piece: paint_pet(cv, d, frame); break;
        default: break;
    }
}

}  // namespace game::art_detail
