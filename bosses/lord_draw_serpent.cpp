// The long lords of the wind temple: the poison serpent and the thunder dragon. Their bodies are
// chains of one segment picture, drawn from the far end toward the head so nearer segments
// cover farther ones; each segment turns toward the one before it and darkens with distance.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_draw_kit.h"
#include "core/global.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "objects/enemy.h"

namespace game {

namespace {

using namespace lord_kit;
using eng::kPi;

double direction_deg(double x1, double y1, double x2, double y2) {
    return std::atan2(-(y2 - y1), x2 - x1) * 180 / kPi;
}

// Walks a chain from its far end: the rotation of segment i turns from the drawn point of
// segment i + 1 toward its own base point; the far end keeps 0 and the first repeats the second.
struct Chain {
    int n;
    bool clamp;
    bool have_prev = false;
    double px = 0, py = 0, rot = 0;
    double turn(int i, double bx, double by) {
        if (i == n || !have_prev) rot = 0;
        else if (i > 1) {
            rot = direction_deg(px, py, bx, by) - 90;
            while (rot > 180) rot -= 360;
            while (rot < -180) rot += 360;
            if (clamp) rot = std::clamp(rot, -15.0, 15.0);
        }
        return rot;
    }
    void drawn(double x, double y) {
        px = x;
        py = y;
        have_prev = true;
    }
};

void shaded(const char* name, double x, double y, double xs, double ys, double rot, double a, double dark) {
    piece(name, 0, x, y, xs, ys, rot, kWhite, a);
    piece(name, 0, x, y, xs, ys, rot, kNearBlack, dark * a);
}

// ---- the poison serpent --------------------------------------------------------------------------

void serpent_body(const enemy& e, double X, double Y, double a) {
    const double t = e.atime2, far_x = e.boss_skill_v.num(0);
    constexpr int N = 24;
    Chain c{N, true};
    for (int i = N; i >= 1; --i) {
        const double bx = X + (far_x - X) * i / N, by = Y + 110 + (1150 - Y) * i / N;
        const double dx = bx + 80 * std::sin(t / 2 + 3 * kPi * i / N);
        const double rot = c.turn(i, bx, by);
        shaded("bbs_8_body2", dx, by, 1.1 + 0.01 * std::sin(t + i / 3.0) + 0.05 * i, 1.2 + 0.05 * i, rot, a,
               0.1 + 0.95 * i / N);
        c.drawn(dx, by);
    }
}

// Dead past its first hundred frames the serpent flies up out of the room, its whole length
// hanging below the head.
void serpent_flight(const enemy& e, double Y, double a) {
    const double t = e.atime2;
    constexpr int N = 200;
    Chain c{N, true};
    for (int i = N; i >= 1; --i) {
        const double bx = 360, by = Y + 7000.0 * i / N;
        const double dx = bx + 220 * std::sin(3 * t + 6 * kPi * i / N);
        const double rot = c.turn(i, bx, by);
        if (by > -200 && by < 1500) {
            const double s = 1.4 - 0.003 * i;
            shaded("bbs_8_body2", dx, by, s, s, rot, a, 0.1 + 0.95 * i / N);
        }
        c.drawn(dx, by);
    }
}

void draw_poison_serpent(enemy& e, double X, double Y) {
    const double t = e.atime2, h = e._hy, r = e.image_angle, a = e.image_alpha;
    if (e.die == 0 || e.ntime <= 100) serpent_body(e, X, Y, a);
    else serpent_flight(e, Y, a);
    const double Yh = Y + h + 5 * std::sin(t), mouth = e.boss_skill_v.num(6);
    piece("bbs_8_body", 0, X, Yh, 1.5, 1.5, r, kWhite, a);
    piece("bbs_8_head", 0, X, Yh - 50, 1.5, 1.5 - 0.3 * mouth, r, kWhite, a);
}

// ---- the thunder dragon --------------------------------------------------------------------------

// The stage curve the dragon's lower body lies along: out of the floor on the right, along the
// bottom, and up the left wall out of the room. Past its end it runs on in its last direction.
constexpr std::array<std::array<double, 2>, 8> kPath{{
    {650, 1260}, {520, 1180}, {340, 1150}, {170, 1110}, {60, 960}, {10, 740}, {-40, 500}, {-120, 260},
}};

double path_length() {
    double L = 0;
    for (std::size_t k = 1; k < kPath.size(); ++k)
        L += std::hypot(kPath[k][0] - kPath[k - 1][0], kPath[k][1] - kPath[k - 1][1]);
    return L;
}

void path_point(double f, double& x, double& y) {
    static const double total = path_length();
    double want = f * total;
    for (std::size_t k = 1; k < kPath.size(); ++k) {
        const double sx = kPath[k][0] - kPath[k - 1][0], sy = kPath[k][1] - kPath[k - 1][1];
        const double L = std::hypot(sx, sy);
        if (want <= L || k + 1 == kPath.size()) {
            const double u = want / L;
            x = kPath[k - 1][0] + sx * u;
            y = kPath[k - 1][1] + sy * u;
            return;
        }
        want -= L;
    }
}

void dragon_lower(enemy& e, double a) {
    const ParticleHandles& ph = parts();
    const double t = e.atime2;
    const bool lively = sparks_now(e) && global.GAME_SPEED > 0;
    const bool arriving = e.pp == 0 && e.die == 0;
    const bool gone = e.die != 0 && e.ntime > 100;
    constexpr int N = 45;
    Chain c{N, false};
    for (int i = N; i >= 1; --i) {
        double bx = 0, by = 0;
        path_point(i / 40.0, bx, by);
        by -= 90;
        const double w = std::sin(t / 2 + 3 * kPi * i / N);
        const double dx = bx + 10 * w, dy = by + 30 * w;
        double rot = c.turn(i, bx, by);
        c.drawn(dx, dy);
        if (dx < -200 || dy < -300) continue;
        rot += 10 * std::sin(t + i / 10.0);
        const int colour = eng::merge_colour(kWhite, kNearBlack, 0.3 + 0.55 * i / N);
        double xs = 1.55 - 0.02 * i, ys = 1.2 + 0.05 * i;
        if (arriving) {
            // The body assembles from the far end toward the head.
            const double r = i == N ? 1 : std::min(1.0, 45 * std::min(e.ntime, 150.0) / (150.0 * (N - i)));
            if (r > 0.4 && r <= 0.6 && lively) {
                if (r >= 0.5) spark(e, ph.part_elec, 5, dx, dy);
                for (int k = 0; k < 3; ++k)
                    spark(e, ph.part_elec_circle, 1, dx + eng::cosmetic_rng().irand2(-20, 20),
                          dy + eng::cosmetic_rng().irand2(-20, 20));
            }
            if (r < 0.5) continue;
            piece("bbs_81_body2", 0, dx, dy, 1 - r + xs, 1 - r + ys, rot, colour, r * a);
            piece("bbs_81_body2", 0, dx, dy, (r - 0.5) * 20 + xs, 1 - r + (r - 0.5) * 10 + 1.2, rot, kWhite,
                  std::max(0.0, 0.7 - (r - 0.5) * 6) * a);
            continue;
        }
        if (gone) {
            // It falls apart from the far end toward the head.
            const double r = 45 * std::max(230 - e.ntime, 0.0) / 130 - i;
            if (r > 0.4 && r <= 1 && lively) {
                spark(e, ph.part_elec_line, 5, dx, dy);
                spark(e, ph._p_bs_88_die, 5, dx, dy);
                spark(e, ph.part_elec, 3, dx, dy);
                for (int k = 0; k < 5; ++k)
                    spark(e, ph.part_elec_circle, 1, dx + eng::cosmetic_rng().irand2(-20, 20),
                          dy + eng::cosmetic_rng().irand2(-20, 20));
            }
            if (r < 0) continue;
            piece("bbs_81_body2", 0, dx, dy, xs, ys, rot, colour, std::min(1.0, r) * a);
            continue;
        }
        // After a revive a glow runs down the body, one segment at a time.
        const double ripple = e.boss_skill_time.num(6);
        if (ripple > 0 && std::floor(ripple / 10) == i) {
            e.boss_skill_time.set(6, ripple - 1);
            if (lively)
                spark(e, ph.part_cycle, 1, dx + eng::cosmetic_rng().irand2(-40, 40),
                      dy + eng::cosmetic_rng().irand2(-40, 40));
        }
        piece("bbs_81_body2", 0, dx, dy, xs, ys, rot, colour, a);
    }
}

void dragon_upper(const enemy& e, double X, double Y, double a) {
    const double t = e.atime2, far_x = e.boss_skill_v.num(0);
    constexpr int N = 20;
    Chain c{N, true};
    for (int i = N; i >= 1; --i) {
        const double bx = X + (far_x - X) * i / N, by = Y + 110 - 1300.0 * i / N;
        const double dx = bx + 80 * std::sin(t / 2 + 3 * kPi * i / N);
        const double rot = c.turn(i, bx, by);
        c.drawn(dx, by);
        const int colour = eng::merge_colour(kWhite, kNearBlack, 0.1 + 0.4 * i / N);
        piece("bbs_81_body2", 0, dx, by, 1.3 + 0.01 * std::sin(t + i / 3.0) + 0.05 * i, -1.2 - 0.05 * i, -rot,
              colour, a);
    }
}

void pair_at(eng::GArray& v, int slot, double x, double y) {
    eng::GArray p;
    p.set(0, x);
    p.set(1, y);
    v.set(static_cast<std::size_t>(slot), p);
}

void draw_thunder_dragon(enemy& e, double X, double Y) {
    const double t = e.atime2, h = e._hy, r = e.image_angle, a = e.image_alpha;
    eng::GArray& v = e.boss_skill_v;
    const double mouth = v.num(6);
    dragon_lower(e, a);
    dragon_upper(e, X, Y, a);
    const double Yh = Y + h + 5 * std::sin(t);
    // The claw points: its standard shot leaves from one of them.
    const double c8x = X - 261, c8y = Yh + 230 + 40 * std::sin(t / 1.2);
    const double c9x = X + 265, c9y = Yh + 230 + 40 * std::sin(t / 1.5);
    pair_at(v, 8, c8x, c8y);
    pair_at(v, 9, c9x, c9y);
    piece("bbs_81_4", 0, c9x, c9y, -1.5, 1.5, r, kWhite, a);
    piece("bbs_81_5", 0, c9x, c9y, -1.4 - 0.1 * std::sin(t / 1.2), 1.4 + 0.1 * std::sin(t / 1.2), r, kWhite, a);
    piece("bbs_81_4", 0, c8x, c8y, 1.5, 1.5, r, kWhite, a);
    piece("bbs_81_5", 0, c8x, c8y, 1.4 + 0.1 * std::sin(t / 1.7), 1.4 + 0.1 * std::sin(t / 1.7), r, kWhite, a);
    for (int k = 0; k < 2; ++k) piece("bbs_81_body", 0, X, Yh, 1.5, 1.5, r, kWhite, a);
    if (v.num(3) == 999) {
        const int bolt = sprite_of_number(375);
        if (bolt >= 0) {
            draw_line_sprite(X, Yh + 220, X, 980, 1.4 + 0.1 * std::sin(4 * t), kWhite,
                             std::fabs(std::cos(4 * t)) + 0.2, bolt, 120, 1.5 * t);
            draw_line_sprite(X, Yh + 250, X, 980, -1.3 - 0.2 * std::sin(5 * t), kWhite,
                             std::fabs(std::sin(3 * t)) + 0.2, bolt, 120, 2.2 * t);
        }
    }
    piece("bbs_81_head", 0, X, Yh - 50, 1.5, 1.5 - 0.3 * mouth, r, kWhite, a);
    piece("bbs_81_1", 0, X + 100, Yh + 20, 1.5, 1.5 - 0.1 * mouth, r, kWhite, a);
    piece("bbs_81_1", 0, X - 100, Yh + 20, -1.5, 1.5 - 0.1 * mouth, r, kWhite, a);
    piece("bbs_81_1", 1, X + 100, Yh + 20, 1.5, 1.5 - 0.1 * mouth, r, kWhite, mouth * a);
    piece("bbs_81_1", 1, X - 100, Yh + 20, -1.5, 1.5 - 0.1 * mouth, r, kWhite, mouth * a);
    const double b = 1.5 + 0.1 * std::sin(1.3 * t);
    piece("bbs_81_2", 0, X + 25, Yh + 143 - 30 * mouth, b, b, r, kWhite, a);
    piece("bbs_81_2", 0, X - 21, Yh + 143 - 30 * mouth, -b, b, r, kWhite, a);
    piece("bbs_81_3", 0, X, Yh + 60 - 10 * mouth, 1.5 + 0.05 * std::sin(t / 1.5), 1.5 + 0.05 * std::sin(t / 2),
          r + 3 * std::sin(t / 2), kWhite, a);
}

}  // namespace

namespace figures {

constexpr LordFigure serpent{.body = &draw_poison_serpent};
constexpr LordFigure thunder_dragon{.body = &draw_thunder_dragon};

}  // namespace figures

}  // namespace game
