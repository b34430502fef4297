/*
 * Turns vector shapes into anti-aliased pixels and supplies the shape builders, colour helpers and
 * palette that go with them. A Path is a set of closed contours in local units; Canvas::fill moves
 * its points and its paint through the current transform, gathers signed edge areas in a Coverage,
 * then evaluates the paint and blends it pixel by pixel. Stroke, shape, flat and gloss all end in
 * fill, so clipping and blending happen in that one place. Contour direction matters throughout:
 * contours wound the same way merge, while opposite ones cancel and cut holes.
 */
#include "art/paint.h"
#include "engine/world/motion.h"

#include <algorithm>
#include <cmath>

namespace game::paint {

namespace {

using eng::kPi;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Shoelace sum: the sign gives the winding, the size the area. With y growing downward, a contour
// that runs clockwise on screen is positive, so a 2 by 3 Path::rect yields +6. An empty contour
// yields 0.
double signed_area(const std::vector<P>& c) {
    double s = 0;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        const P& p = c[i];
        const P& q = c[(i + 1) % n];
        s += p.x * q.y - q.x * p.y;
    }
    return s / 2;
}

// Exact area coverage of a set of edges over a w × h window: each edge adds the signed
// area it sweeps into an accumulation row; a running sum along the row gives the coverage.
class Coverage {
public:
    // Each row has two spare cells because x is clamped to w inclusive and an edge there writes
    // cells w and w + 1. each() stops before them, so area right of the window is dropped without
    // a bounds test per write.
    Coverage(int w, int h) : w_(w), h_(h), acc_(static_cast<std::size_t>(w + 2) * h, 0.0f) {}

    void edge(P p0, P p1) {
        if (p0.y == p1.y) return;
        double dir = 1;
        // Edges are walked downward only; dir keeps the original direction as a sign, which is
        // what lets opposite contours cancel. Horizontal edges sweep no area and have already
        // left, so the slope below never divides by zero.
        if (p0.y > p1.y) {
            std::swap(p0, p1);
            dir = -1;
        }
        if (p1.y <= 0 || p0.y >= h_) return;
        double dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        double x = p0.x;
        int y0 = 0;
        // An edge that starts above the window slides along its slope to y = 0: from (3, -2) with
        // a slope of 0.5 it enters at x = 4.
        if (p0.y < 0) {
            x -= p0.y * dxdy;
        } else {
            y0 = static_cast<int>(std::floor(p0.y));
        }
        int yend = std::min(h_, static_cast<int>(std::ceil(p1.y)));
        for (int y = y0; y < yend; ++y) {
            float* row = &acc_[static_cast<std::size_t>(y) * (w_ + 2)];
            double dy = std::min(y + 1.0, p1.y) - std::max(static_cast<double>(y), p0.y);
            double xnext = x + dxdy * dy;
            double d = dy * dir;
            // Clamping x instead of dropping the edge keeps shapes that stick out on the left
            // filled: such an edge puts its whole height in column 0, and the running sum carries
            // it across the row. The unclamped xnext goes on to the next row, so the slope is not
            // bent.
            double xa = std::clamp(x, 0.0, static_cast<double>(w_));
            double xb = std::clamp(xnext, 0.0, static_cast<double>(w_));
            double x0 = std::min(xa, xb), x1 = std::max(xa, xb);
            double x0floor = std::floor(x0);
            int x0i = static_cast<int>(x0floor);
            double x1ceil = std::ceil(x1);
            int x1i = static_cast<int>(x1ceil);
            // Within one pixel column the edge splits its height between that cell and the next by
            // its mean x. A full-height edge at x = 2.25 adds 0.75 to cell 2 and 0.25 to cell 3,
            // so pixel 2 is three quarters covered and those after it fully.
            if (x1i <= x0i + 1) {
                double xmf = 0.5 * (xa + xb) - x0floor;
                row[x0i] += static_cast<float>(d - d * xmf);
                row[x0i + 1] += static_cast<float>(d * xmf);
            } else {
                // An edge crossing several columns in one row: a0 and am are the small triangles
                // in the first and last column, and the cells between get the differences of the
                // running area. From x = 1.5 to 3.5 at full height the cells 1 to 4 get 0.0625,
                // 0.4375, 0.4375 and 0.0625, which add up to 1, so the pixels to the right are
                // neither over- nor underfilled.
                double s = 1.0 / (x1 - x0);
                double x0f = x0 - x0floor;
                double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
                double x1f = x1 - x1ceil + 1;
                double am = 0.5 * s * x1f * x1f;
                row[x0i] += static_cast<float>(d * a0);
                if (x1i == x0i + 2) {
                    row[x0i + 1] += static_cast<float>(d * (1 - a0 - am));
                } else {
                    double a1 = s * (1.5 - x0f);
                    row[x0i + 1] += static_cast<float>(d * (a1 - a0));
                    for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += static_cast<float>(d * s);
                    double a2 = a1 + (x1i - x0i - 3) * s;
                    row[x1i - 1] += static_cast<float>(d * (1 - a2 - am));
                }
                row[x1i] += static_cast<float>(d * am);
            }
            x = xnext;
        }
    }

    // Calls fn(x, y, coverage) for every covered pixel.
    template <class Fn>
    void each(Fn&& fn) const {
        for (int y = 0; y < h_; ++y) {
            const float* row = &acc_[static_cast<std::size_t>(y) * (w_ + 2)];
            float sum = 0;
            for (int x = 0; x < w_; ++x) {
                sum += row[x];
                // The absolute value makes either winding fill, and the cap at 1 lets overlapping
                // contours of one direction count once. The small threshold skips the rounding
                // residue left in the sum after a shape has closed.
                float cov = std::min(1.0f, std::fabs(sum));
                if (cov > 0.002f) fn(x, y, cov);
            }
        }
    }

private:
    int w_, h_;
    std::vector<float> acc_;
};

// x and y are canvas coordinates, so the paint must have gone through transformed() first. Outside
// the gradient the end colours continue; a linear gradient whose two points coincide gives c0
// instead of dividing by zero.
C eval(const Paint& p, double x, double y) {
    switch (p.kind) {
        case Paint::solid:
            return p.c0;
        case Paint::linear: {
            double dx = p.p1.x - p.p0.x, dy = p.p1.y - p.p0.y;
            double len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? ((x - p.p0.x) * dx + (y - p.p0.y) * dy) / len2 : 0;
            return mix(p.c0, p.c1, static_cast<float>(std::clamp(t, 0.0, 1.0)));
        }
        case Paint::radial: {
            double t = std::hypot(x - p.p0.x, y - p.p0.y) / std::max(1e-9, p.radius);
            return mix(p.c0, p.c1, static_cast<float>(std::clamp(t, 0.0, 1.0)));
        }
    }
    return p.c0;
}

// lround of a value in 0..255, without the library call that cost a third of a wash's paint:
// the float widened to double takes the half exactly, so the result is the same bit for bit.
std::uint8_t round_byte(float v) { return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(v) + 0.5)); }

// Source-over on straight, not premultiplied, alpha, hence the division by the resulting alpha oa.
// That cannot be zero, as sa is positive by then. Over a fully transparent pixel the formula gives
// back the source colour itself, so soft edges pick up no tint from the empty background.
void blend(eng::Rgba& dst, C s, float cov) {
    float sa = s.a * cov;
    if (sa <= 0) return;
    if (sa >= 0.999f) {
        dst = {static_cast<std::uint8_t>(clamp01(s.r) * 255.0f + 0.5f), static_cast<std::uint8_t>(clamp01(s.g) * 255.0f + 0.5f),
               static_cast<std::uint8_t>(clamp01(s.b) * 255.0f + 0.5f), 255};
        return;
    }
    float da = dst.a / 255.0f;
    float oa = sa + da * (1 - sa);
    auto ch = [&](std::uint8_t d, float sc) {
        float v = (sc * sa + (d / 255.0f) * da * (1 - sa)) / oa;
        return round_byte(clamp01(v) * 255.0f);
    };
    dst.r = ch(dst.r, s.r);
    dst.g = ch(dst.g, s.g);
    dst.b = ch(dst.b, s.b);
    dst.a = round_byte(clamp01(oa) * 255.0f);
}

// The radius scales by one number, so a radial gradient stays a circle even under an uneven scale:
// 2 by 0.5 leaves the radius as it was.
Paint transformed(const Paint& p, const Xf& xf) {
    Paint q = p;
    q.p0 = xf.apply(p.p0);
    q.p1 = xf.apply(p.p1);
    q.radius = p.radius * xf.scale();
    return q;
}

}  // namespace

C rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
// Red sits in the low byte: 0x0000FF is pure red and 0xFF0000 pure blue.
C from_bgr(int bgr, float a) { return rgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF, a); }
C mix(C x, C y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
// The white takes the alpha of c, so mixing changes the colour but not the opacity; darker does
// the same with black.
C lighter(C c, float k) { return mix(c, C{1, 1, 1, c.a}, k); }
C darker(C c, float k) { return mix(c, C{0, 0, 0, c.a}, k); }
C with_alpha(C c, float a) { return {c.r, c.g, c.b, a}; }
C hsv(float h, float s, float v, float a) {
    // The double fmod brings any hue, negative ones too, into 0 to 360 before it is cut into six
    // sectors: -30 becomes 330, then 5.5, which is sector 5 and so the default case.
    h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 60.0f;
    int i = static_cast<int>(h);
    float f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

Path& Path::add(std::vector<P> contour) {
    // Points and lines enclose no area, so contours of fewer than three points are dropped
    // silently and the path may stay empty.
    if (contour.size() >= 3) contours.push_back(std::move(contour));
    return *this;
}
Path& Path::add(const Path& other) {
    for (const auto& c : other.contours) contours.push_back(c);
    return *this;
}
// Works in place and returns the same path. Flipping the winding turns a contour into a hole when
// it is added to one of the usual direction.
Path& Path::reversed() {
    for (auto& c : contours) std::reverse(c.begin(), c.end());
    return *this;
}
// Makes every contour positive, so overlaps merge instead of cancelling. This also fills
// deliberate holes: a ring() put through it becomes a disc.
Path& Path::normalised() {
    for (auto& c : contours)
        if (signed_area(c) < 0) std::reverse(c.begin(), c.end());
    return *this;
}

Path Path::rect(double x, double y, double w, double h) {
    Path p;
    p.add({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    return p;
}

Path Path::round_rect(double x, double y, double w, double h, double r) {
    // A radius beyond half the shorter side would make the corners overlap, so it is capped there;
    // a square with the cap reached becomes a circle.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    if (r <= 0.01) return rect(x, y, w, h);
    std::vector<P> pts;
    int seg = std::max(4, static_cast<int>(r * 0.6));
    auto corner = [&](double cx, double cy, double a0) {
        for (int i = 0; i <= seg; ++i) {
            double a = (a0 + 90.0 * i / seg) * kPi / 180;
            pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    };
    // Corners run clockwise from the top right. The straight sides need no points of their own:
    // they are the joins between one corner's last point and the next one's first.
    corner(x + w - r, y + r, -90);
    corner(x + w - r, y + h - r, 0);
    corner(x + r, y + h - r, 90);
    corner(x + r, y + r, 180);
    Path p;
    p.add(std::move(pts));
    return p;
}

// With no segment count given, it grows with the larger radius: 10 gives 23 segments. The area
// correction matters most for coarse polygons; at 12 segments the radii grow by about 2.3 percent.
Path Path::ellipse(double cx, double cy, double rx, double ry, int segments) {
    if (segments <= 0) segments = std::clamp(static_cast<int>(std::max(rx, ry) * 1.5) + 8, 20, 200);
    // Grow the polygon a little so it keeps the ellipse's area.
    double k = std::sqrt(2 * kPi / (segments * std::sin(2 * kPi / segments)));
    rx *= k;
    ry *= k;
    std::vector<P> pts;
    pts.reserve(segments);
    for (int i = 0; i < segments; ++i) {
        double a = 2 * kPi * i / segments;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    Path p;
    p.add(std::move(pts));
    return p;
}

Path Path::polygon(std::vector<P> pts) {
    Path p;
    p.add(std::move(pts));
    return p;
}

// rot is in degrees from the positive x axis and turns clockwise on screen, so -90 puts the first
// corner at the top. In star() the same angle places the first outer tip.
Path Path::regular(double cx, double cy, double r, int n, double rot) {
    std::vector<P> pts;
    for (int i = 0; i < n; ++i) {
        double a = (rot + 360.0 * i / n) * kPi / 180;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(std::move(pts));
}

Path Path::star(double cx, double cy, double ro, double ri, int n, double rot) {
    std::vector<P> pts;
    for (int i = 0; i < 2 * n; ++i) {
        double a = (rot + 180.0 * i / n) * kPi / 180;
        double r = (i % 2) ? ri : ro;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(std::move(pts));
}

Path Path::ring(double cx, double cy, double ro, double ri) {
    Path p = ellipse(cx, cy, ro, ro);
    Path hole = ellipse(cx, cy, ri, ri);
    // The reversed inner circle adds -1 where the outer one adds +1, so coverage inside it is 0.
    p.add(hole.reversed());
    return p;
}

// Two half circles joined by their ends. For a = (0, 0), b = (10, 0) and width 4 the outline goes
// from (10, -2) round (12, 0) to (10, 2), then from (0, 2) round (-2, 0) back. When both points
// coincide the angle falls back to 0 and the halves form a circle.
Path Path::capsule(P a, P b, double width) {
    double r = width / 2;
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    double ang = len > 1e-9 ? std::atan2(dy, dx) : 0;
    int seg = std::clamp(static_cast<int>(r * 1.2), 6, 40);
    std::vector<P> pts;
    for (int i = 0; i <= seg; ++i) {
        double t = ang - kPi / 2 + kPi * i / seg;
        pts.push_back({b.x + r * std::cos(t), b.y + r * std::sin(t)});
    }
    for (int i = 0; i <= seg; ++i) {
        double t = ang + kPi / 2 + kPi * i / seg;
        pts.push_back({a.x + r * std::cos(t), a.y + r * std::sin(t)});
    }
    return polygon(std::move(pts));
}

// Goes out along the outer radius and back along the inner one, which makes the band a single
// contour. Angles are in degrees with about one step per 4, so a quarter turn takes 22 steps.
Path Path::arc_band(double cx, double cy, double ro, double ri, double a0, double a1) {
    int seg = std::clamp(static_cast<int>(std::fabs(a1 - a0) / 4), 4, 120);
    std::vector<P> pts;
    for (int i = 0; i <= seg; ++i) {
        double a = (a0 + (a1 - a0) * i / seg) * kPi / 180;
        pts.push_back({cx + ro * std::cos(a), cy + ro * std::sin(a)});
    }
    for (int i = seg; i >= 0; --i) {
        double a = (a0 + (a1 - a0) * i / seg) * kPi / 180;
        pts.push_back({cx + ri * std::cos(a), cy + ri * std::sin(a)});
    }
    return polygon(std::move(pts));
}

Path Path::gear(double cx, double cy, double ro, double ri, int teeth, double hole) {
    std::vector<P> pts;
    int per = 8;
    for (int t = 0; t < teeth; ++t) {
        for (int k = 0; k < per; ++k) {
            double u = (t + static_cast<double>(k) / per) / teeth;
            double a = 2 * kPi * u;
            double phase = static_cast<double>(k) / per;
            // Of the eight points per tooth, k = 0 to 3 lie on ro and 4 to 7 on ri; the flanks are
            // the slanted edges between the two groups.
            double r = (phase < 0.45) ? ro : ri;
            pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    }
    Path p = polygon(std::move(pts));
    if (hole > 0) {
        Path h = ellipse(cx, cy, hole, hole);
        // The hole is turned only if it winds the same way as the teeth, since it must oppose them
        // to be cut out.
        if (signed_area(p.contours[0]) * signed_area(h.contours[0]) > 0) h.reversed();
        p.add(h);
    }
    return p;
}

Path Path::heart(double cx, double cy, double s) {
    std::vector<P> pts;
    for (int i = 0; i < 64; ++i) {
        double t = 2 * kPi * i / 64;
        double x = 16 * std::pow(std::sin(t), 3);
        double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve spans -16 to 16 in x, so dividing by 32 makes the heart exactly s wide. y is
        // negated because the formula points up while the canvas points down; the lower tip lands
        // about 0.48 s below cy.
        pts.push_back({cx + x * s / 32, cy - y * s / 32 - s * 0.05});
    }
    return polygon(std::move(pts));
}

Paint Paint::lin(P a, C ca, P b, C cb) {
    Paint p;
    p.kind = linear;
    p.p0 = a;
    p.p1 = b;
    p.c0 = ca;
    p.c1 = cb;
    return p;
}

Paint Paint::rad(P centre, double r, C inner, C outer) {
    Paint p;
    p.kind = radial;
    p.p0 = centre;
    p.radius = r;
    p.c0 = inner;
    p.c1 = outer;
    return p;
}

// The result applies this transform first and o second; swapping the two changes the outcome.
Xf Xf::then(const Xf& o) const {
    Xf r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.e = o.a * e + o.c * f + o.e;
    r.f = o.b * e + o.d * f + o.f;
    return r;
}

// Square root of the area factor: the mean scale of the two axes, unaffected by rotation or
// mirroring.
double Xf::scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

// An empty path gives inverted limits, lo above hi, which is why fill() tests for emptiness before
// it converts them to pixel indices.
std::pair<P, P> bounds(const Path& path) {
    P lo{1e30, 1e30}, hi{-1e30, -1e30};
    for (const auto& c : path.contours)
        for (const P& p : c) {
            lo.x = std::min(lo.x, p.x);
            lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x);
            hi.y = std::max(hi.y, p.y);
        }
    return {lo, hi};
}

// Builds the line from separate pieces: a rectangle per edge plus 12-sided discs at sharp corners
// and at the ends of open lines.
Path stroke_path(const Path& path, double width, bool closed) {
    Path out;
    double r = width / 2;
    for (const auto& c : path.contours) {
        std::size_t n = c.size();
        std::size_t edges = closed ? n : n - 1;
        for (std::size_t i = 0; i < edges; ++i) {
            P a = c[i], b = c[(i + 1) % n];
            double dx = b.x - a.x, dy = b.y - a.y;
            double len = std::hypot(dx, dy);
            // Repeated points have no direction, and the normal would divide by zero.
            if (len < 1e-9) continue;
            double nx = -dy / len * r, ny = dx / len * r;
            out.add({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
        }
        // Round joins only where the turn is sharp enough for a gap to show.
        for (std::size_t i = 0; i < n; ++i) {
            if (!closed && (i == 0 || i == n - 1)) {
                out.add(Path::ellipse(c[i].x, c[i].y, r, r, 12));
                continue;
            }
            P prev = c[(i + n - 1) % n], cur = c[i], next = c[(i + 1) % n];
            double ax = cur.x - prev.x, ay = cur.y - prev.y, bx = next.x - cur.x, by = next.y - cur.y;
            double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
            if (la < 1e-9 || lb < 1e-9) continue;
            double cosang = (ax * bx + ay * by) / (la * lb);
            // 0.985 is the cosine of about 10 degrees. A hexagon's 60 degree corners get discs,
            // while the 9 degree turns of a 40-sided circle do not, which keeps curved outlines
            // cheap.
            if (cosang < 0.985) out.add(Path::ellipse(cur.x, cur.y, r, r, 12));
        }
    }
    // The edge rectangles come out with negative winding and the discs with positive, so without
    // this step the joins would cut holes into the line.
    return out.normalised();
}

void Canvas::fill(const Path& path, const Paint& paint) {
    if (path.contours.empty() || img_.w <= 0 || img_.h <= 0) return;
    Path t;
    t.contours.reserve(path.contours.size());
    for (const auto& c : path.contours) {
        std::vector<P> pts;
        pts.reserve(c.size());
        for (const P& p : c) pts.push_back(xf_.apply(p));
        t.contours.push_back(std::move(pts));
    }
    auto [lo, hi] = bounds(t);
    // The window is the shape's box plus a pixel of margin, clipped to the image, so a small shape
    // costs little on a big canvas and one wholly outside stops at the next test.
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
    int x1 = std::min(img_.w, static_cast<int>(std::ceil(hi.x)) + 1);
    int y1 = std::min(img_.h, static_cast<int>(std::ceil(hi.y)) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    Coverage cov(x1 - x0, y1 - y0);
    // All contours share one Coverage, so each pixel is blended at most once per fill and a
    // translucent colour does not darken where contours overlap.
    for (const auto& c : t.contours)
        for (std::size_t i = 0, n = c.size(); i < n; ++i) {
            P a = c[i], b = c[(i + 1) % n];
            cov.edge({a.x - x0, a.y - y0}, {b.x - x0, b.y - y0});
        }
    Paint p = transformed(paint, xf_);
    cov.each([&](int x, int y, float c) {
        int px = x + x0, py = y + y0;
        // Paint is sampled at the pixel's centre, hence the half.
        blend(img_.at(px, py), eval(p, px + 0.5, py + 0.5), c);
    });
}

void Canvas::stroke(const Path& path, double width, const Paint& paint) {
    // The line is built in local units before fill() transforms it, so its width scales along with
    // the drawing.
    fill(stroke_path(path, width), paint);
}

// Only the transform is saved; the outline width is not restored by pop(). A pop without a
// matching push leaves everything as it is.
void Canvas::push() { stack_.push_back(xf_); }
void Canvas::pop() {
    if (!stack_.empty()) {
        xf_ = stack_.back();
        stack_.pop_back();
    }
}
// New steps go in front of the existing transform, so they act in local coordinates and the last
// call touches the points first. After translate(10, 0) and scale(2, 2) the point (1, 0) lands at
// (12, 0).
void Canvas::translate(double x, double y) { xf_ = Xf{1, 0, 0, 1, x, y}.then(xf_); }
void Canvas::scale(double sx, double sy) { xf_ = Xf{sx, 0, 0, sy, 0, 0}.then(xf_); }
void Canvas::rotate(double deg) {
    double r = deg * kPi / 180, cs = std::cos(r), sn = std::sin(r);
    xf_ = Xf{cs, sn, -sn, cs, 0, 0}.then(xf_);
}

void Canvas::shape(const Path& path, C base, bool shadow) {
    auto [lo, hi] = bounds(path);
    if (shadow) {
        // The paint order is shadow, outline, fill, each covering part of the one before. Both
        // extras take their alpha from the base colour, so a fading shape fades as a whole.
        double off = outline_ * 0.9;
        push();
        translate(off, off);
        fill(path, Paint(with_alpha(pal::shadow, 0.28f * base.a)));
        pop();
    }
    // The outline goes behind the fill, so shapes made of several contours show only
    // their outer edge.
    if (outline_ > 0) stroke(path, outline_ * 2, Paint(with_alpha(pal::ink, base.a)));
    // Running the gradient between the corners of the box lights the top left and shades the
    // bottom right. It is set in local units, so it turns with a rotated shape.
    fill(path, Paint::lin(lo, lighter(base, 0.22f), hi, darker(base, 0.22f)));
}

void Canvas::flat(const Path& path, C base) {
    if (outline_ > 0) stroke(path, outline_ * 2, Paint(with_alpha(pal::ink, base.a)));
    fill(path, Paint(base));
}

void Canvas::gloss(const Path& path, float strength) {
    auto [lo, hi] = bounds(path);
    P mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    // A shrunk copy toward the top left, fading out toward the bottom right.
    push();
    // Read the three steps from the last to the first: move the box's corner to the origin,
    // shrink, then place it slightly inside. A box of 100 by 100 at the origin gets a highlight
    // from 17.5 to 79.5 across and 15 to 65 down.
    translate(lo.x + (mid.x - lo.x) * 0.35, lo.y + (mid.y - lo.y) * 0.3);
    scale(0.62, 0.5);
    translate(-lo.x, -lo.y);
    fill(path, Paint::lin(lo, C{1, 1, 1, strength}, hi, C{1, 1, 1, 0}));
    pop();
}

namespace pal {
const C ink = rgb(38, 30, 52);
const C shadow = rgb(20, 14, 30);
const C white = rgb(250, 248, 244);
const C skin = rgb(255, 214, 178);
const C skin_dark = rgb(226, 168, 132);
const C gold = rgb(255, 196, 46);
const C red = rgb(236, 70, 72);
const C pink = rgb(255, 110, 160);
const C orange = rgb(255, 140, 50);
const C yellow = rgb(250, 226, 60);
const C green = rgb(86, 200, 96);
const C teal = rgb(40, 190, 170);
const C cyan = rgb(90, 210, 250);
const C blue = rgb(60, 120, 230);
const C navy = rgb(44, 56, 112);
const C violet = rgb(150, 90, 230);
const C grey = rgb(150, 150, 160);
const C steel = rgb(110, 118, 134);
const C dark = rgb(62, 60, 74);
const C brown = rgb(150, 96, 60);

C grade(int g) {
    switch (g) {
        case 0: return rgb(170, 176, 186);   // C
        case 1: return rgb(90, 200, 110);    // B
        case 2: return rgb(70, 150, 250);    // A
        case 3: return rgb(180, 100, 250);   // S
        // Every other number, negative ones included, also ends up here.
        default: return rgb(255, 170, 40);   // X
    }
}

C accent(int i) {
    static const C list[] = {red, orange, yellow, green, teal, cyan, blue, violet, pink, brown};
    int n = static_cast<int>(sizeof(list) / sizeof(list[0]));
    // The second modulo keeps negative indices in the list: with ten colours -1 gives the last,
    // brown, and 12 wraps to yellow.
    return list[((i % n) + n) % n];
}
}  // namespace pal

}  // namespace game::paint
