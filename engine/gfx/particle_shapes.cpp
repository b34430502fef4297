// The fourteen built-in particle looks, painted white so a particle's colour tints them.
// Each is 64 × 64 with its origin at the centre, except the pixel, a 2 × 2 dot, so that a
// pixel particle of size 3 is a 6 px speck.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"

namespace eng {

namespace {

constexpr int kSide = 64;

constexpr std::array<std::string_view, kPartShapeCount> kNames = {
    "pt_shape_pixel",  "pt_shape_disk",   "pt_shape_square",    "pt_shape_line",  "pt_shape_star",
    "pt_shape_circle", "pt_shape_ring",   "pt_shape_sphere",    "pt_shape_flare", "pt_shape_spark",
    "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke", "pt_shape_snow",
};

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Hard-edged shapes: coverage averaged over 4 × 4 samples per pixel for a smooth rim.
Image paint_covered(const std::function<bool(double, double)>& inside) {
    Image img(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    double u = (x + (sx + 0.5) / 4.0) / kSide * 2.0 - 1.0;
                    double v = (y + (sy + 0.5) / 4.0) / kSide * 2.0 - 1.0;
                    hits += inside(u, v) ? 1 : 0;
                }
            img.at(x, y) = {255, 255, 255, static_cast<std::uint8_t>(std::lround(hits * 255.0 / 16.0))};
        }
    return img;
}

// Soft shapes: an alpha function of the pixel centre, already smooth.
Image paint_soft(const std::function<double(double, double)>& alpha) {
    Image img(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            double u = (x + 0.5) / kSide * 2.0 - 1.0;
            double v = (y + 0.5) / kSide * 2.0 - 1.0;
            img.at(x, y) = {255, 255, 255, static_cast<std::uint8_t>(std::lround(clamp01(alpha(u, v)) * 255.0))};
        }
    return img;
}

double segment_distance(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The star's ten corners, five points and one straight up, worked out once: the painter asks
// 65,536 times.
const std::array<double, 20>& star_corners() {
    static const std::array<double, 20> pts = [] {
        std::array<double, 20> p{};
        for (int i = 0; i < 10; ++i) {
            double r = i % 2 == 0 ? 0.95 : 0.4;
            double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            p[2 * i] = r * std::cos(a);
            p[2 * i + 1] = r * std::sin(a);
        }
        return p;
    }();
    return pts;
}

bool in_star(double u, double v) {
    // Inside when the crossing count of a ray is odd.
    const std::array<double, 20>& pts = star_corners();
    bool in = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        double xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
        if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// A stroke of the snowflake: a segment and its half width.
struct Stroke {
    double ax, ay, bx, by, r;
};

// Six arms, each with two twigs, worked out once.
const std::array<Stroke, 18>& snow_strokes() {
    static const std::array<Stroke, 18> strokes = [] {
        std::array<Stroke, 18> out{};
        std::size_t n = 0;
        for (int k = 0; k < 6; ++k) {
            double a = k * std::numbers::pi / 3;
            double ca = std::cos(a), sa = std::sin(a);
            out[n++] = {0, 0, 0.92 * ca, 0.92 * sa, 0.065};
            for (double side : {-1.0, 1.0}) {
                double b = a + side * std::numbers::pi / 4;
                double bx = 0.5 * ca, by = 0.5 * sa;
                out[n++] = {bx, by, bx + 0.3 * std::cos(b), by + 0.3 * std::sin(b), 0.05};
            }
        }
        return out;
    }();
    return strokes;
}

bool in_snow(double u, double v) {
    for (const Stroke& s : snow_strokes()) {
        // Well outside the stroke's box is farther than its width: no distance to work out.
        const double reach = s.r * (1 + 1e-9);
        if (u < std::min(s.ax, s.bx) - reach || u > std::max(s.ax, s.bx) + reach || v < std::min(s.ay, s.by) - reach ||
            v > std::max(s.ay, s.by) + reach)
            continue;
        if (segment_distance(u, v, s.ax, s.ay, s.bx, s.by) < s.r) return true;
    }
    return false;
}

// Smooth value noise from a fixed hash, so the smoke looks the same on every run.
double lattice(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double noise(double x, double y) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    double fx = x - ix, fy = y - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

Image paint(int shape) {
    switch (shape) {
        case pt_shape_pixel: return Image(2, 2, {255, 255, 255, 255});
        case pt_shape_disk:
            return paint_covered([](double u, double v) { return u * u + v * v <= 0.94 * 0.94; });
        case pt_shape_square:
            return paint_covered([](double u, double v) { return std::fabs(u) <= 0.94 && std::fabs(v) <= 0.94; });
        case pt_shape_line:
            // A streak lying along x, thick in the middle and tapering to both tips.
            return paint_covered([](double u, double v) {
                return std::fabs(u) <= 0.97 && std::fabs(v) <= 0.16 * (1 - u * u) + 0.02;
            });
        case pt_shape_star: return paint_covered(in_star);
        case pt_shape_circle:
            return paint_covered([](double u, double v) { return std::fabs(std::hypot(u, v) - 0.86) <= 0.07; });
        case pt_shape_ring:
            return paint_soft([](double u, double v) {
                double d = (std::hypot(u, v) - 0.7) / 0.16;
                return std::exp(-d * d);
            });
        case pt_shape_sphere:
            return paint_soft([](double u, double v) {
                double r = std::hypot(u, v);
                double rim = clamp01((0.95 - r) * kSide / 2);   // about one pixel of rim
                return rim * (1.0 - 0.7 * r * r);
            });
        case pt_shape_flare:
            return paint_soft([](double u, double v) {
                double r = std::hypot(u, v);
                return std::pow(clamp01(1 - r), 2.0) + 0.5 * std::pow(clamp01(1 - r * 3), 2);
            });
        case pt_shape_spark:
            // A four-pointed glint: two thin tapering beams and a small glowing core.
            return paint_soft([](double u, double v) {
                double beam_x = std::exp(-std::fabs(v) / 0.035) * clamp01(1 - std::fabs(u));
                double beam_y = std::exp(-std::fabs(u) / 0.035) * clamp01(1 - std::fabs(v));
                double core = std::pow(clamp01(1 - std::hypot(u, v) * 2.5), 2);
                return std::max({beam_x, beam_y, core});
            });
        case pt_shape_explosion:
            return paint_soft([](double u, double v) {
                double r = std::hypot(u, v), th = std::atan2(v, u);
                double edge = 0.72 + 0.1 * std::sin(7 * th) + 0.07 * std::sin(11 * th + 1.3) + 0.05 * std::sin(3 * th + 0.5);
                return clamp01((edge - r) / 0.12) * (0.55 + 0.45 * clamp01(1 - r / edge));
            });
        case pt_shape_cloud:
            return paint_soft([](double u, double v) {
                static constexpr double blobs[5][3] = {
                    {-0.35, 0.15, 0.5}, {0.3, 0.2, 0.5}, {0.0, -0.2, 0.55}, {-0.1, 0.35, 0.45}, {0.45, -0.1, 0.4}};
                double a = 0;
                for (const auto& b : blobs) {
                    double d = std::hypot(u - b[0], v - b[1]) / b[2];
                    a = std::max(a, std::pow(clamp01(1 - d * d), 0.8));
                }
                return a * 0.9;
            });
        case pt_shape_smoke:
            return paint_soft([](double u, double v) {
                double r = std::hypot(u, v);
                double n = 0.6 * noise(u * 3 + 7, v * 3 + 3) + 0.4 * noise(u * 6 + 1, v * 6 + 9);
                return std::pow(clamp01(1 - r), 1.5) * (0.45 + 0.55 * n);
            });
        case pt_shape_snow: return paint_covered(in_snow);
        default: return Image(kSide, kSide);
    }
}

std::array<int, kPartShapeCount>& cached() {
    static std::array<int, kPartShapeCount> idx = [] {
        std::array<int, kPartShapeCount> a{};
        a.fill(-1);
        return a;
    }();
    return idx;
}

}  // namespace

std::string_view part_shape_sprite_name(int shape) {
    if (shape < 0 || shape >= kPartShapeCount) return {};
    return kNames[shape];
}

int part_shape_sprite(int shape) {
    if (shape < 0 || shape >= kPartShapeCount) return -1;
    int& idx = cached()[shape];
    // The store may have been reset or the sprite removed since: check before trusting it.
    const Sprite* s = sprites().peek(idx);
    if (s && s->info.name == kNames[shape]) return idx;
    idx = sprites().find(kNames[shape]);
    if (sprites().peek(idx)) return idx;
    Image img = paint(shape);
    SpriteInfo info;
    info.name = std::string(kNames[shape]);
    info.width = img.w;
    info.height = img.h;
    info.xorigin = img.w / 2.0;
    info.yorigin = img.h / 2.0;
    info.shape = MaskShape::none;
    std::vector<Image> frames;
    frames.push_back(std::move(img));
    idx = sprites().add(std::move(info), std::move(frames));
    return idx;
}

}  // namespace eng
