#pragma once
// A small CPU vector painter for the placeholder art: anti-aliased paths filled with exact
// area coverage, strokes, gradients and a few shading helpers that keep one house look
// (dark outline, light from the top left, soft drop shadow).
#include <vector>

#include "engine/gfx/image.h"

namespace game::paint {

// Colour with straight alpha, components 0..1.
struct C {
    float r = 0, g = 0, b = 0, a = 1;
};
C rgb(int r, int g, int b, float a = 1);
C from_bgr(int bgr, float a = 1);   // the game's 0xBBGGRR colour values
C mix(C x, C y, float t);
C lighter(C c, float k);            // towards white by k (0..1)
C darker(C c, float k);             // towards black by k (0..1)
C with_alpha(C c, float a);
C hsv(float h_deg, float s, float v, float a = 1);

struct P {
    double x = 0, y = 0;
};

// One or more closed contours. Overlapping contours of the same turning direction unite;
// a contour turning the other way cuts a hole.
struct Path {
    std::vector<std::vector<P>> contours;

    Path& add(std::vector<P> contour);
    Path& add(const Path& other);
    Path& reversed();        // flips every contour (turns a shape into a hole)
    Path& normalised();      // every contour turns the same way, so all of them unite

    static Path rect(double x, double y, double w, double h);
    static Path round_rect(double x, double y, double w, double h, double r);
    static Path ellipse(double cx, double cy, double rx, double ry, int segments = 0);
    static Path circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
    static Path polygon(std::vector<P> pts);
    static Path regular(double cx, double cy, double r, int n, double rot_deg = -90);
    static Path star(double cx, double cy, double r_out, double r_in, int points, double rot_deg = -90);
    static Path ring(double cx, double cy, double r_out, double r_in);
    static Path capsule(P a, P b, double width);   // a thick line with round ends
    static Path arc_band(double cx, double cy, double r_out, double r_in, double a0_deg, double a1_deg);
    static Path gear(double cx, double cy, double r_out, double r_in, int teeth, double hole);
    static Path heart(double cx, double cy, double size);
};

struct Paint {
    enum Kind { solid, linear, radial } kind = solid;
    C c0, c1;
    P p0, p1;        // linear: from p0 (c0) to p1 (c1); radial: centre p0
    double radius = 1;

    Paint() = default;
    Paint(C c) : c0(c), c1(c) {}
    static Paint lin(P a, C ca, P b, C cb);
    static Paint rad(P centre, double r, C inner, C outer);
};

// An affine transform: x' = a x + c y + e, y' = b x + d y + f.
struct Xf {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    P apply(P p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Xf then(const Xf& o) const;   // this first, then o
    double scale() const;          // mean linear scale, for stroke widths
};

class Canvas {
public:
    explicit Canvas(eng::Image& img) : img_(img) {}

    void fill(const Path& path, const Paint& paint);
    void stroke(const Path& path, double width, const Paint& paint);

    // The transform applies to every later path and gradient, until it is changed.
    void push();
    void pop();
    void translate(double x, double y);
    void scale(double sx, double sy);
    void rotate(double deg);
    const Xf& xf() const { return xf_; }

    // House look: a drop shadow, a fill shaded from the top left, a dark outline.
    void set_outline(double width) { outline_ = width; }
    double outline() const { return outline_; }
    void shape(const Path& path, C base, bool shadow = false);
    void flat(const Path& path, C base);   // flat fill with the outline, no shading
    void gloss(const Path& path, float strength = 0.35f);   // a soft top-left highlight inside

    eng::Image& image() { return img_; }

private:
    eng::Image& img_;
    Xf xf_;
    std::vector<Xf> stack_;
    double outline_ = 3;
};

// The stroke of a path as a path of its own (quads along the edges, round joins).
Path stroke_path(const Path& path, double width, bool closed = true);
// A bounding box of a path: {min, max}.
std::pair<P, P> bounds(const Path& path);

// The shared palette: every painter picks from these so the game reads as one.
namespace pal {
extern const C ink;        // outline
extern const C shadow;
extern const C white;
extern const C skin;
extern const C skin_dark;
extern const C gold;
extern const C red;
extern const C pink;
extern const C orange;
extern const C yellow;
extern const C green;
extern const C teal;
extern const C cyan;
extern const C blue;
extern const C navy;
extern const C violet;
extern const C grey;
extern const C steel;
extern const C dark;
extern const C brown;
// Grade colours C, B, A, S, X.
C grade(int g);
// A lively colour picked by index from the palette's accents.
C accent(int i);
}  // namespace pal

}  // namespace game::paint
