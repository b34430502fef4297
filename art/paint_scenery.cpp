// Stairs, parallax scenery, props, sky tiles and plain blocks.
#include <cmath>

#include "art/card_art.h"
#include "art/pause_art.h"
#include "art/painters.h"

namespace game::art_detail {

using namespace paint;

namespace {

// One colour per map, so each map's stairs and scenery belong together.
C map_colour(int map) {
    // street, sea stone, hill turf, ice, basalt, station metal, the four temples, chaos
    static const C list[11] = {rgb(150, 150, 170), rgb(90, 150, 200), rgb(110, 180, 90), rgb(196, 220, 246),
                               rgb(104, 84, 96), rgb(150, 130, 190), rgb(206, 180, 110), rgb(200, 110, 90),
                               rgb(120, 196, 150), rgb(100, 160, 226), rgb(120, 96, 170)};
    // The remainder is taken twice because % keeps the sign of a negative number: map -1 gives -1,
    // then 10, the last colour, and map 11 comes round to 0.
    return list[((map % 11) + 11) % 11];
}

// Here the map number is the id, while the scenery pieces below take it from variant. Frame 0 is
// the face and other frames are the tread.
void paint_stair(Canvas& cv, const SpriteDef& d, int frame) {
    C c = map_colour(d.id);
    double w = d.w, h = d.h;
    cv.set_outline(0);
    if (frame == 0) {
        // Front face: a gradient block with stone courses, darker toward the foot.
        cv.fill(Path::rect(0, 0, w, h), Paint::lin({0, 0}, c, {0, h}, darker(c, 0.55f)));
        // Courses are 34 high and start while their top is above the foot, so the last may run
        // past it: at h = 100 they start at 0, 34 and 68.
        for (int row = 0; row * 34 < h; ++row) {
            double y = row * 34.0;
            cv.fill(Path::rect(0, y, w, 3), Paint(with_alpha(pal::ink, 0.25f)));
            // Odd courses shift by 30, half the joint spacing, so joints don't line up: even rows
            // have them at 60, 120, 180 and odd rows at 90, 150, 210.
            double off = (row % 2) ? 30 : 0;
            for (double x = off + 60; x < w; x += 60) cv.fill(Path::rect(x, y, 3, 34), Paint(with_alpha(pal::ink, 0.18f)));
        }
        // Drawn after the courses, so this shadow also darkens the tops of the first row's joints.
        cv.fill(Path::rect(0, 0, w, 8), Paint(with_alpha(pal::ink, 0.35f)));
    } else {
        // Tread: a lit top band with a lip; the rest of the frame is empty.
        cv.fill(Path::rect(0, 0, w, 26), Paint::lin({0, 0}, lighter(c, 0.45f), {0, 26}, lighter(c, 0.15f)));
        // The lip starts where the 26-high band ends, so the tread takes up 32 units in all.
        cv.fill(Path::rect(0, 26, w, 6), Paint(darker(c, 0.3f)));
        cv.fill(Path::rect(0, 0, w, 3), Paint(with_alpha(pal::white, 0.6f)));
    }
}

void paint_stair0(Canvas& cv, const SpriteDef& d) {
    // Light grey, because map 0 tints its strips with shades of its own.
    double w = d.w, h = d.h;
    cv.set_outline(0);
    cv.fill(Path::rect(0, 0, w, h), Paint::lin({0, 0}, rgb(250, 250, 250), {0, h}, rgb(200, 200, 205)));
    for (double x = 40; x < w; x += 80) cv.fill(Path::rect(x, 0, 4, h), Paint(rgb(215, 215, 220)));
    // These lines begin at y = 240, so a picture no taller than that has just the vertical bands.
    for (double y = 240; y < h; y += 30) cv.fill(Path::rect(0, y, w, 2), Paint(rgb(220, 220, 225)));
}

// y grows downward, so top must be less than foot. The seed goes to unit with the window's place
// and decides which windows are lit.
void building(Canvas& cv, double x, double w, double top, double foot, C c, int seed) {
    cv.shape(Path::rect(x, top, w, foot - top), c);
    // The limits keep the 10 by 14 windows inside the wall: at least 6 units stay free on the
    // right and at the foot. A wall too small for that gets no windows.
    for (double wy = top + 16; wy < foot - 20; wy += 30)
        for (double wx = x + 12; wx < x + w - 16; wx += 24)
            if (unit(seed, static_cast<int>(wx * 7 + wy)) < 0.6)
                cv.fill(Path::rect(wx, wy, 10, 14), Paint(with_alpha(pal::yellow, 0.8f)));
}

void paint_scenery_piece(Canvas& cv, const SpriteDef& d, int frame) {
    int map = d.variant;
    // Higher frames are darker: the amount is 0.25 for frame 0, 0.35 for frame 1 and 0.45 for
    // frame 2.
    C c = darker(map_colour(map), 0.25f + 0.1f * frame);
    double w = d.w, h = d.h, foot = h;
    if (d.id >= 100) {
        // Map 0's rows of buildings, light so the row tint colours them.
        C light = rgb(235, 235, 240);
        // Two to four buildings share the width: id 102 gives 2, id 100 gives 3 and id 101 gives
        // 4.
        int n = 2 + (d.id % 3);
        for (int i = 0; i < n; ++i) {
            double bw = w / n, top = h * (0.15 + 0.5 * unit(d.id, i));
            // Taking 4 off the width and moving in by 2 leaves a gap of 4 between neighbours. With
            // i below 4, the seeds of different ids can't meet: id 100 uses 1000 to 1002, id 101
            // uses 1010 to 1013.
            building(cv, i * bw + 2, bw - 4, top, foot, light, d.id * 10 + i);
        }
        return;
    }
    // The shape depends on the id alone, so the same id keeps its shape on each map and in each
    // frame, and just the colour changes.
    switch (mix_hash(d.id, 5) % 5) {
        case 0: building(cv, w * 0.2, w * 0.6, h * 0.2, foot, c, d.id); break;
        case 1:   // a tree
            cv.shape(Path::rect(w * 0.45, h * 0.55, w * 0.1, h * 0.45), pal::brown);
            // The crown comes after the trunk so that it covers the trunk's top end.
            cv.shape(Path::circle(w * 0.5, h * 0.4, w * 0.3).add(Path::circle(w * 0.32, h * 0.52, w * 0.2)).add(Path::circle(w * 0.68, h * 0.52, w * 0.2)).normalised(), c);
            break;
        case 2:   // rocks
            cv.shape(Path::polygon({{w * 0.05, foot}, {w * 0.2, h * 0.5}, {w * 0.45, h * 0.3}, {w * 0.7, h * 0.55}, {w * 0.95, foot}}), c);
            break;
        case 3:   // a cloud
            cv.set_outline(0);
            cv.fill(Path::circle(w * 0.35, h * 0.55, w * 0.2).add(Path::circle(w * 0.55, h * 0.45, w * 0.25)).add(Path::circle(w * 0.75, h * 0.6, w * 0.17)).normalised(),
                    Paint(with_alpha(lighter(c, 0.7f), 0.9f)));
            break;
        default:  // a tower
            cv.shape(Path::polygon({{w * 0.35, foot}, {w * 0.4, h * 0.25}, {w * 0.5, h * 0.05}, {w * 0.6, h * 0.25}, {w * 0.65, foot}}), c);
            cv.fill(Path::circle(w * 0.5, h * 0.35, w * 0.05), Paint(pal::yellow));
            break;
    }
}

void paint_sky(Canvas& cv, const SpriteDef& d) {
    // A seamless tile: clouds wrapped across the edges.
    double w = d.w, h = d.h;
    cv.set_outline(0);
    cv.fill(Path::rect(0, 0, w, h), Paint(rgb(200, 200, 210, 0.25f)));
    for (int i = 0; i < 6; ++i) {
        // The offsets 20 and 40 keep the three draws apart: i runs from 0 to 5, so x, y and r
        // never ask unit for the same number.
        double x = unit(d.id, i) * w, y = unit(d.id, i + 20) * h, r = 20 + 30 * unit(d.id, i + 40);
        // Nine copies, one tile apart, make the edges match: a cloud at x = 10 with radius 30 is
        // cut at the left edge, and its copy at w + 10 paints the missing part on the right.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                cv.fill(Path::circle(x + dx * w, y + dy * h, r), Paint(with_alpha(pal::white, 0.35f)));
    }
}

// The first matching range wins. Ids in none of them, such as 5 to 9 or 30 and up, become the
// shrub.
void paint_prop(Canvas& cv, const SpriteDef& d) {
    double w = d.w, h = d.h;
    int id = d.id;
    if (id >= 1 && id <= 4) {   // jars
        C c = id == 2 ? pal::brown : id == 3 ? pal::teal : id == 4 ? pal::red : pal::orange;
        Path jar = Path::ellipse(w * 0.5, h * 0.66, w * 0.3, h * 0.3);
        cv.shape(jar, c, true);
        cv.shape(Path::round_rect(w * 0.38, h * 0.28, w * 0.24, h * 0.14, 6), darker(c, 0.2f));
        cv.gloss(jar);
    } else if (id == 0) {   // a street lamp
        cv.shape(Path::rect(w * 0.46, h * 0.25, w * 0.08, h * 0.75), pal::dark);
        cv.fill(Path::circle(w * 0.5, h * 0.22, w * 0.22), Paint::rad({w * 0.5, h * 0.22}, w * 0.22, with_alpha(pal::yellow, 0.8f), with_alpha(pal::yellow, 0)));
        cv.shape(Path::circle(w * 0.5, h * 0.22, w * 0.1), pal::yellow);
    } else if (id >= 10 && id < 20) {   // reeds
        for (int i = 0; i < 3; ++i) {
            // The reeds stand at 0.3, 0.5 and 0.7 of the width and fan out, with tips moved by -8,
            // 0 and 8. The left one is the tallest.
            double x = w * (0.3 + 0.2 * i);
            cv.shape(Path::capsule({x, h}, {x + (i - 1) * 8.0, h * (0.2 + 0.1 * i)}, 8), pal::green);
        }
    } else if (id >= 20 && id < 30) {   // flowers
        C c = pal::accent(id);
        cv.shape(Path::capsule({w * 0.5, h}, {w * 0.5, h * 0.45}, 8), pal::green);
        for (int i = 0; i < 5; ++i) {
            double a = i * 72 * 3.14159265 / 180;
            // Petal size and distance are in fixed units and don't grow with the picture. Centres
            // lie 16 out with radius 13, which leaves a small hole that the yellow disc of radius
            // 10 covers afterwards.
            cv.shape(Path::circle(w * 0.5 + std::cos(a) * 16, h * 0.38 + std::sin(a) * 16, 13), c);
        }
        cv.shape(Path::circle(w * 0.5, h * 0.38, 10), pal::yellow);
    } else {   // a round shrub
        cv.shape(Path::circle(w * 0.5, h * 0.62, w * 0.34), pal::green, true);
    }
}

}  // namespace

void paint_scenery(Canvas& cv, const SpriteDef& d, int frame) {
    switch (d.fam) {
        case ArtFamily::stair: paint_stair(cv, d, frame); break;
        case ArtFamily::stair0: paint_stair0(cv, d); break;
        case ArtFamily::scenery: paint_scenery_piece(cv, d, frame); break;
        case ArtFamily::sky: paint_sky(cv, d); break;
        case ArtFamily::prop: paint_prop(cv, d); break;
        case ArtFamily::gradient: {
            cv.set_outline(0);
            // Id 1 is a shadow that goes from clear at the top to solid at the foot. Other ids get
            // the two sky colours.
            C top = d.id == 1 ? with_alpha(pal::shadow, 0) : rgb(120, 160, 220);
            C bot = d.id == 1 ? with_alpha(pal::shadow, 1) : rgb(240, 220, 230);
            cv.fill(Path::rect(0, 0, d.w, d.h), Paint::lin({0, 0}, top, {0, static_cast<double>(d.h)}, bot));
            break;
        }
        case ArtFamily::block:
            // The order counts: the pause painter is asked only when the card painter returns
            // false, and the plain white block is the fallback when both do.
            if (paint_card_art(cv, d, frame) || paint_pause_art(cv, d, frame)) break;
            cv.set_outline(0);
            cv.fill(Path::rect(0, 0, d.w, d.h), Paint(rgb(255, 255, 255)));
            break;
        default: break;
    }
}

}  // namespace game::art_detail
