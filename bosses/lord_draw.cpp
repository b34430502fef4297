/*
 * Draws a lord in three layers, back, body and front, each passed to the figure that figure_of
 * finds for the enemy; a layer the figure lacks is skipped. The lord_kit helpers draw sprites that
 * may be missing, ease gaze points toward the hero and spawn particles. The gunners, flame spirits
 * and sea beasts are built here from those helpers. Eased points are kept on the enemy between
 * frames, with -1000 or less standing for "not placed yet", so drawing changes state and its pace
 * follows the drawn frames.
 */
#include "enemies/lord_draw.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_draw_kit.h"
#include "core/global.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "objects/enemy.h"

namespace game {

namespace lord_kit {

// A negative sprite number draws nothing, so a piece can be named without a check at the call.
void piece(const char* name, double frame, double x, double y, double xs, double ys, double rot, int colour,
           double alpha) {
    const int s = sprite_of(name);
    if (s >= 0) eng::draw_sprite_ext(s, frame, x, y, xs, ys, rot, colour, alpha);
}

// For sprite numbers held as doubles in enemy fields; a field of -1 draws nothing.
void piece(double sprite, double frame, double x, double y, double xs, double ys, double rot, int colour,
           double alpha) {
    const int s = eng::to_int(sprite);
    if (s >= 0) eng::draw_sprite_ext(s, frame, x, y, xs, ys, rot, colour, alpha);
}

// Radians from the point to the hero. Room y grows downward, so the y difference is negated and
// callers subtract the sine from y. With the hero 100 px straight above, the angle is atan2(100,
// 0), a quarter turn, and cy - R * sin moves up.
double toward_target(const enemy& e, double cx, double cy) {
    return std::atan2(-(e.player_y - cy), e.player_x - cx);
}

// The angle is measured from (rx, ry), but the goal lies R px from (cx, cy), so a nod or lift in
// the centre does not turn the gaze. Each call covers the share q of the remaining way: from 100
// toward 114 with q 0.2 gives 102.8.
void smooth_point(const enemy& e, double& px, double& py, double rx, double ry, double cx, double cy, double R,
                  double q) {
    // Without a hero a placed point holds still. One not yet placed goes on to the jump below,
    // since easing from -1000 would drag it in from far outside the room.
    if (e.player_exists == 0 && px > -1000) return;
    const double d = toward_target(e, rx, ry);
    const double tx = cx + R * std::cos(d), ty = cy - R * std::sin(d);
    if (px <= -1000) {
        px = tx;
        py = ty;
        return;
    }
    px += (tx - px) * q;
    py += (ty - py) * q;
}

// Like smooth_point, but the result is an offset the caller adds to its own centre, so it stays
// right while the lord moves. Without a hero the stored values are left as they are. With jump
// false, the value glides even from -1000.
void smooth_offset(const enemy& e, double& kx, double& ky, double rx, double ry, double R, double q, bool jump) {
    if (e.player_exists == 0) return;
    const double d = toward_target(e, rx, ry);
    const double tx = R * std::cos(d), ty = -R * std::sin(d);
    if (jump && kx <= -1000) {
        kx = tx;
        ky = ty;
        return;
    }
    kx += (tx - kx) * q;
    ky += (ty - ky) * q;
}

// A game speed of 0 stops the sparks; a display copy (model above 0) goes on sparking.
bool sparks_now(const enemy& e) { return e.model > 0 || global.GAME_SPEED > 0; }

// A negative part_sid means the enemy has no particle system of its own, and the shared object
// system takes the spark.
void spark(const enemy& e, int kind, double count, double x, double y) {
    const ParticleHandles& ph = parts();
    const int sys = e.part_sid >= 0 ? eng::to_int(e.part_sid) : ph._p_OBJ;
    eng::part_particles_create(sys, x, y, kind, count);
}

// The number of rolls depends on how many frames are drawn, so they come from cosmetic_rng; game
// rules must not share that generator.
void flicker(const enemy& e, int kind, double x, double y) {
    if (eng::cosmetic_rng().irand(1) == 1) spark(e, kind, 1, x, y);
}

}  // namespace lord_kit

namespace {

using namespace lord_kit;
constexpr double kPi_ = 3.14159265358979323846;

// The eye point of the gunners: 8 px from the eye centre toward the hero.
void gunner_eye(const enemy& e, double Y, double h, double& ex, double& ey) {
    const double cx = e.x, cy = Y - 26 + h;
    ex = cx;
    ey = cy;
    if (e.player_exists == 0) return;
    // The angle is taken from the enemy's room position, while the point is placed around the
    // drawn height Y plus the nod, so the nod moves the eye without turning it.
    const double d = toward_target(e, e.x, e.y + e.digy - 26);
    ex = cx + 8 * std::cos(d);
    ey = cy - 8 * std::sin(d);
}

// A particle burst from a box with a bell-shaped spread, on the enemy's own system.
void breathe(const enemy& e, int kind, double count, double x1, double x2, double y1, double y2, bool ellipse) {
    const ParticleHandles& ph = parts();
    const int sys = e.part_sid >= 0 ? eng::to_int(e.part_sid) : ph._p_OBJ;
    const int em = e.part_sid_em >= 0 ? eng::to_int(e.part_sid_em) : ph._p_OBJ_em;
    // The region is set before each burst because the emitter is reused: flame_front calls this
    // several times in a frame with different boxes.
    eng::part_emitter_region(sys, em, x1, x2, y1, y2, ellipse ? eng::ps_shape_ellipse : eng::ps_shape_rectangle,
                             eng::ps_distr_gaussian);
    eng::part_emitter_burst(sys, em, kind, count);
}

// What a lord's record says about its drawing; an id that is no lord's draws with the defaults.
const LordRecord& record_of(double id) {
    // Static, so the reference returned for an id without a script stays valid after the call.
    static const LordRecord none{};
    const LordScript* script = lord_script(eng::to_int(id));
    return script ? script->record : none;
}

// The left ear is the right one mirrored by a negative x scale. Its sway has the opposite sign, so
// the two move as mirror images, up to 5 degrees each way.
void gunner_ears(enemy& e, double Y, double frame) {
    const double t = e.atime2, h = e._hy, s = e.img_xscale, sy = e.img_yscale, r = e.image_angle,
                 a = e.image_alpha;
    piece("bbs_0_ear", frame, e.x + 25, Y - 45.64 + h, 0.8 * s, 0.8 * sy, r + 5 * std::sin(t / 2), kWhite, a);
    piece("bbs_0_ear", frame, e.x - 25, Y - 45.64 + h, -0.8 * s, 0.8 * sy, r - 5 * std::sin(t / 2), kWhite, a);
}

// The flame spirits' eyes and their breath of fire: the blue one's single eye and one plume,
// the black one's eye and mouth and two plumes.
void flame_front(enemy& e, double Y, bool black) {
    const double h = e._hy, s = e.img_xscale, sy = e.img_yscale, r = e.image_angle, a = e.image_alpha;
    double ex = 0, ey = 0;
    gunner_eye(e, Y, h, ex, ey);
    if (!black) {
        piece("bbs_0_eye", 0, ex, ey, 0.4 * s, 0.4 * sy, r, kWhite, a);
    } else {
        piece("bbs_0_eye", 1, ex, ey, 0.45 * s, 0.45 * sy, r, kWhite, a);
        piece("bbs_0_mouth", 0, ex, ey + 16, 0.45 * s, 0.45 * sy, r, kWhite, a);
    }
    if (e.model > 0 || global.GAME_SPEED > 0) {   // the display copy breathes over a pause
        const ParticleHandles& ph = parts();
        const int fire = black ? ph._p_fire2 : ph._p_fire;
        breathe(e, fire, 1, ex - 11, ex + 11, ey - 15, ey - 10, false);
        // Both spirits release 4 particles low down. The blue one has a single plume 62 px wide;
        // the black one has two of 36 px with a 10 px gap between them.
        if (!black) {
            breathe(e, fire, 4, ex - 31, ex + 31, ey + 75, ey + 85, true);
        } else {
            breathe(e, fire, 2, ex - 41, ex - 5, ey + 75, ey + 85, true);
            breathe(e, fire, 2, ex + 5, ex + 41, ey + 75, ey + 85, true);
        }
    }
}

void sea_beast_body(enemy& e, double X, double Y, bool bright) {
    const double t = e.atime2, s = e.img_xscale, sy = e.img_yscale, r = e.image_angle, a = e.image_alpha;
    const double B = s + 0.02 * std::sin(t / 3);
    // Runs before the eye pieces below, which are drawn at this stored point.
    smooth_point(e, e.k_draw_x2, e.k_draw_y2, e.x, e.y + e.digy - 70, e.x, Y - 70, 14, 0.2);
    piece(e.sprh, 0, X, Y, 8 * s + 0.02 * std::sin(t), 3.1 * sy, r, kWhite, a);
    if (bright) piece("bbs_11_eye1", 0, e.k_draw_x2, e.k_draw_y2, 2 * s, 2 * sy, r, kWhite, a);
    else piece("bbs_1_eye", 0, e.k_draw_x2, e.k_draw_y2, s, sy, r, kWhite, a);
    const double body = bright ? sprite_of("bbs_11_body") : e.sprb;
    const double k = bright ? 3 : 1;
    piece(body, 0, X, Y, k * B, k * sy, r, kWhite, a);
    // It darkens as it sinks below its fighting height.
    if (e.y > 830) piece(body, 0, X, Y, k * B, k * sy, r, kNearBlack, (e.y - 830) / 500);
    if (bright) {
        const double phase = e.boss_skill_v.num(7);
        if (phase > 0) {
            piece(e.sprb, 0, X, Y, B, sy, r, kNearBlack, 0.4 * a);
            // The mark grows with the value in slot 7: 150 gives a scale of 0.6, 300 gives 1.1.
            // Slot 6 picks its frame.
            const double sc = phase / 300 + 0.1;
            piece("spr_ui_res_w", e.boss_skill_v.num(6), X, Y - 200, sc, sc, r, kWhite, a);
        } else {
            const double f = e.fire_ani;
            piece("bbs_11_eye", 0, e.k_draw_x2, e.k_draw_y2 - 132, s, sy, r, kWhite, e.pp);
            // The alpha fades as the beast sinks: full at y 850, half at 1100, nothing at 1350.
            piece("bbs_11_eye2", 0, X, Y - 200, s, sy, r, kWhite, (1350 - e.y) / 500);
            // The shot flash used by many lords: at fire_ani 10 the copy has its normal size and
            // full alpha, and as the value drops to 0 it grows by a third and vanishes.
            piece("bbs_11_eye2", 0, X, Y - 200, s + (10 - f) / 30, sy + (10 - f) / 30, r, kWhite, f / 10);
        }
    }
}

void sea_beast_front(enemy& e, double Y, bool bright) {
    const double t = e.atime2, h = e._hy, s = e.img_xscale, sy = e.img_yscale, r = e.image_angle,
                 a = e.image_alpha;
    // The mouth point: the beast aims and spawns its skills from it, so it moves every
    // drawn frame.
    smooth_point(e, e.k_draw_x, e.k_draw_y, e.x, e.y + e.digy - 30, e.x, Y - 30 + h, 20, 0.05);
    // A shot stretches the mouth sideways and flattens it: fire_ani 10 gives g 0.4, so at scale 1
    // it is about 1.4 wide and 0.6 high before k.
    const double g = 0.04 * e.fire_ani, k = bright ? 2 : 1;
    // The sprite sits 70 px below the stored point; the shift is not written back.
    const double mx = e.k_draw_x, my = e.k_draw_y + 70;
    piece(bright ? "bbs_11_mouth1" : "bbs_1_mouth", 0, mx, my, k * (s + 0.03 * std::sin(t / 2) + g),
          k * (sy + 0.03 * std::cos(t / 2) - g), 0, kWhite, a);
    const char* hand = bright ? "bbs_11_hand1" : "bbs_1_hand";
    const double A = bright ? 14 : 7, D = bright ? 4 : 2;
    // nx lowers the outer pair of hands and ny the inner pair, 500 px for a value of 1. The hands
    // use fixed sizes and ignore the lord's own scale.
    piece(hand, 0, e.x + 260, 1030 + 500 * e.nx, 1.3 + 0.03 * std::sin(t / 2), 1.3 + 0.03 * std::cos(t / 2),
          -20 + r + A * std::sin(t / 4), kWhite, a);
    piece(hand, 0, e.x - 250, 1030 + 500 * e.nx, -1.3 + 0.03 * std::sin(t / 3), 1.3 + 0.03 * std::cos(t / 1.5),
          15 + r + A * std::cos(t / 3.5), kWhite, a);
    piece(hand, 0, e.x + 230, 1050 + 500 * e.ny, 1 + 0.03 * std::sin(t / 2), 1 + 0.03 * std::cos(t / 2),
          r + D * std::sin(t / 3), kWhite, a);
    piece(hand, 0, e.x - 220, 1050 + 500 * e.ny, -1 + 0.03 * std::sin(t / 3), 1 + 0.03 * std::cos(t / 1.5),
          r + D * std::cos(t / 2), kWhite, a);
}

}  // namespace

namespace figures {

constexpr LordFigure gunner{.back = [](enemy& e, double, double Y) { gunner_ears(e, Y, 0); }};
constexpr LordFigure blue_flame{.back = [](enemy& e, double, double Y) { gunner_ears(e, Y, 0); },
                                .front = [](enemy& e, double, double Y) { flame_front(e, Y, false); }};
constexpr LordFigure black_flame{.back = [](enemy& e, double, double Y) { gunner_ears(e, Y, 1); },
                                 .front = [](enemy& e, double, double Y) { flame_front(e, Y, true); }};
constexpr LordFigure sea_beast{.body = [](enemy& e, double X, double Y) { sea_beast_body(e, X, Y, false); },
                               .front = [](enemy& e, double, double Y) { sea_beast_front(e, Y, false); }};
constexpr LordFigure bright_sea_beast{
    .body = [](enemy& e, double X, double Y) { sea_beast_body(e, X, Y, true); },
    .front = [](enemy& e, double, double Y) { sea_beast_front(e, Y, true); }};

}  // namespace figures

LordLook lord_look(const enemy& e) {
    LordLook look;
    // The anchor follows the lord's id, the tints the opponent's boss id (the same for a
    // lord unless the console parts them).
    const LordRecord& lord = record_of(e.big_boss);
    look.bob = lord.bob;
    look.body_frame = lord.body_frame;
    const LordRecord& tints = record_of(e.boss);
    look.tint_share = tints.tint_share;
    // The same for any enemy; it is not read from a record.
    look.spark_odds = 20;
    look.lock_below = tints.lock_below;
    // Only a number of 0 or more is turned into a sprite. A negative one passes through unchanged,
    // so its meaning as a marker is kept.
    look.tint_body = tints.tint_body >= 0 ? sprite_of_number(tints.tint_body) : tints.tint_body;
    look.tint_head = tints.tint_head >= 0 ? sprite_of_number(tints.tint_head) : tints.tint_head;
    look.spark_w = tints.spark_w;
    look.spark_h = tints.spark_h;
    return look;
}

void lord_draw_back(enemy& e, double X, double Y) {
    const LordFigure* f = figure_of(e);
    if (f && f->back) f->back(e, X, Y);
}

// False tells the caller that this figure has no body layer and nothing was drawn.
bool lord_draw_body(enemy& e, double X, double Y) {
    const LordFigure* f = figure_of(e);
    if (!f || !f->body) return false;
    f->body(e, X, Y);
    return true;
}

void lord_draw_front(enemy& e, double X, double Y) {
    const LordFigure* f = figure_of(e);
    if (f && f->front) f->front(e, X, Y);
}

}  // namespace game
