// The painter's coverage: exact areas, holes, unions and clipping at the image edge.
#include <gtest/gtest.h>

#include <cmath>

#include "art/paint.h"

namespace {

using namespace game::paint;

// Paths are filled or stroked through a Canvas onto small images, and the pixels are then read
// back as a sum or one at a time. This sum turns alpha into area: a fully covered pixel adds 1 and
// a half-covered one about 0.5, so an opaque shape on a transparent image sums to its visible
// area. Each test makes its own images and canvases, so nothing carries over between them.
double alpha_sum(const eng::Image& img) {
    double s = 0;
    for (const eng::Rgba& p : img.px) s += p.a / 255.0;
    return s;
}

struct AreaCase {
    const char* what;
    Path path;
    double area;
};

TEST(Painter, FilledAreaMatchesTheShape) {
    const double pi = 3.14159265358979;
    // Worked areas: the L is a 36 x 10 bar plus a 10 x 26 leg, 620. The two squares share the 10 x
    // 10 corner from 14 to 24. The last square loses columns -10 to 0, leaving 10 x 10.
    AreaCase cases[] = {
        {"pixel-aligned square", Path::rect(8, 8, 20, 20), 400},
        {"square off the pixel grid", Path::rect(8.5, 8.25, 10, 10), 100},
        {"circle", Path::circle(32, 32, 20), pi * 400},
        {"concave L shape", Path::polygon({{4, 4}, {40, 4}, {40, 14}, {14, 14}, {14, 40}, {4, 40}}), 36 * 10 + 10 * 26},
        {"ring keeps its hole", Path::ring(32, 32, 20, 10), pi * (400 - 100)},
        {"two overlapping squares count once",
         Path::rect(4, 4, 20, 20).add(Path::rect(14, 14, 20, 20)).normalised(), 400 + 400 - 100},
        {"square half outside the image", Path::rect(-10, 10, 20, 10), 100},
    };
    for (const AreaCase& c : cases) {
        eng::Image img(64, 64);
        Canvas cv(img);
        // The paint must be opaque, or alpha would no longer equal coverage.
        cv.fill(c.path, Paint(rgb(255, 0, 0)));
        // Polygonal circles lose a sliver of area; 1 % is far below any real fault.
        EXPECT_NEAR(alpha_sum(img), c.area, c.area * 0.01 + 1.0) << c.what;
    }
}

TEST(Painter, EdgesAreAntiAliasedAndInsidesSolid) {
    eng::Image img(16, 16);
    Canvas cv(img);
    // The right edge lies at 2 + 6.5 = 8.5, so column 8 gets half of 255, about 128.
    cv.fill(Path::rect(2, 2, 6.5, 6), Paint(rgb(0, 255, 0)));
    EXPECT_EQ(img.at(4, 4).a, 255);
    EXPECT_EQ(img.at(4, 4).g, 255);
    EXPECT_NEAR(img.at(8, 4).a, 128, 2);   // the half-covered column
    EXPECT_EQ(img.at(9, 4).a, 0);
    EXPECT_EQ(img.at(1, 1).a, 0);
}

TEST(Painter, BlendsStraightAlphaOver) {
    eng::Image img(4, 4, eng::Rgba{0, 0, 255, 255});
    Canvas cv(img);
    // Half red over opaque blue gives 127.5 in each channel; the tolerance accepts either
    // rounding.
    cv.fill(Path::rect(0, 0, 4, 4), Paint(rgb(255, 0, 0, 0.5f)));
    EXPECT_NEAR(img.at(1, 1).r, 128, 1);
    EXPECT_NEAR(img.at(1, 1).b, 127, 1);
    EXPECT_EQ(img.at(1, 1).a, 255);
    eng::Image clear(4, 4);
    Canvas cv2(clear);
    cv2.fill(Path::rect(0, 0, 4, 4), Paint(rgb(255, 0, 0, 0.5f)));
    // On a transparent image the colour stays pure and only alpha is partial.
    EXPECT_EQ(clear.at(1, 1).r, 255);
    EXPECT_NEAR(clear.at(1, 1).a, 128, 1);
}

TEST(Painter, TransformAndGradientFollowTheCanvas) {
    eng::Image img(40, 20);
    Canvas cv(img);
    cv.translate(20, 0);
    cv.scale(2, 1);
    // Local x 0 to 5 lands on columns 20 to 30, and the gradient stretches with it: the centre of
    // pixel 21 is local 0.75, 15% along, about 38.
    cv.fill(Path::rect(0, 0, 5, 20), Paint::lin({0, 0}, rgb(0, 0, 0), {5, 0}, rgb(255, 255, 255)));
    EXPECT_EQ(img.at(19, 10).a, 0);
    EXPECT_EQ(img.at(20, 10).a, 255);
    EXPECT_EQ(img.at(29, 10).a, 255);
    EXPECT_EQ(img.at(30, 10).a, 0);
    EXPECT_LT(img.at(21, 10).r, 40);
    EXPECT_GT(img.at(28, 10).r, 215);
}

TEST(Painter, StrokeCoversTheOutlineOnly) {
    eng::Image img(64, 64);
    Canvas cv(img);
    // Width 4 reaches 2 to each side of the outline, so the top edge covers rows 8 to 12.
    cv.stroke(Path::rect(10, 10, 40, 40), 4, Paint(rgb(0, 0, 0)));
    EXPECT_EQ(img.at(30, 10).a, 255);   // on the edge
    EXPECT_EQ(img.at(10, 10).a, 255);   // corner joined
    EXPECT_EQ(img.at(30, 30).a, 0);     // inside stays empty
    EXPECT_EQ(img.at(30, 4).a, 0);      // outside beyond half the width
}

}  // namespace
