// The puppets of the lords of maps 2 to 7 and 10 and of the tutorial: the flower maiden (62,
// violet 82), the ice queen (63), the magma giant (64), the star traveller (65), the goblin (66),
// the throne king (67), the chaos demon (71) and the tutorial's witch (70); the costume lord
// (69) has a file of its own. They sway with the drawing clock, breathe, follow the hero with
// their eyes and flash right after a shot.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_draw_kit.h"
#include "core/global.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "objects/enemy.h"

namespace game {

using namespace lord_kit;

namespace {

using eng::rgb;

// The enemy's drawing values under short names: the clock t, the nod h, the scales s and sy, the
// rotation r, the alpha a and the shot flash f. It is a copy, so a later change to the enemy does
// not reach it.
struct Frame {
    double x, t, h, s, sy, r, a, f;
};

// The values fill Frame by position; their order must match its members, and since all are doubles
// a swap would still compile.
Frame frame_of(const enemy& e) {
    return {e.x, e.atime2, e._hy, e.img_xscale, e.img_yscale, e.image_angle, e.image_alpha, e.fire_ani};
}

// What a slot holds depends on the lord: slot 0 is the giant's lid, the traveller's form, the
// goblin's weapon angle and the king's platform sway.
double slot(const enemy& e, int n) { return e.boss_skill_v.num(static_cast<std::size_t>(n)); }

// The maiden stands lifted out of the big flower; her crown flower and sigil are sprites the
// thorn pillars share, centred on themselves, so the lift is added here.
constexpr double kMaidenLift = 480;

// ---- 62 / 82 ----------------------------------------------------------------------------------

void maiden_flower(const enemy& e, bool front, bool dark) {
    // nx is the size of the flower, so 0 leaves next to nothing of it. Sine on one axis and cosine
    // on the other let it breathe without simply growing and shrinking.
    const double sx = e.nx + 0.01 * std::sin(e.atime), sy = e.nx + 0.01 * std::cos(e.atime);
    const double y = 715 + e.ex_y;
    // The flower is drawn in two calls, this part before the maiden and the rest after her, so
    // that she stands inside it. It has a fixed x in the room and does not follow her.
    if (!front) {
        piece(dark ? "bbs_21_flower1" : "bbs_2_flower1", 0, 360, y, sx, sy, 0, kWhite, 1);
        return;
    }
    if (dark) {
        piece("bbs_21_flower2", 0, 360, y, sx, sy, 0, kWhite, 1);
        piece("bbs_21_flower3", 0, 360, y, sx, sy, 0, kWhite, 1);
    } else {
        piece("bbs_2_flower2", 0, 360, y, sx, sy, 0, kWhite, 1);
    }
}

// Both maidens share the hair sprites and differ there by this tint; white leaves a sprite's
// colours as they are.
int maiden_hair_tint(bool dark) { return dark ? rgb(247, 115, 255) : kWhite; }

void maiden_back(enemy& e, double Y, bool dark) {
    const Frame k = frame_of(e);
    maiden_flower(e, false, dark);
    piece("bbs_2_hair3", 0, k.x, Y + k.h - 100 * k.s, k.s + 0.04 * std::sin(k.t / 3), k.sy + 0.05 * std::cos(k.t / 3),
          k.r + 4 * std::sin(k.t / 3), maiden_hair_tint(dark), k.a);
}

// The order matters: the middle hair goes over the body and under the head. The nod h moves hair
// and head but not the body.
void maiden_body(enemy& e, double X, double Y, bool dark) {
    const Frame k = frame_of(e);
    piece(e.sprb, 0, X, Y, k.s + 0.02 * std::sin(k.t), k.sy, k.r, kWhite, k.a);
    piece("bbs_2_hair2", 0, X, Y + k.h - 30 * k.s, k.s + 0.04 * std::sin(k.t / 2), k.sy + 0.02 * std::cos(k.t / 2),
          k.r + 4 * std::sin(k.t / 3), maiden_hair_tint(dark), k.a);
    piece(e.sprh, 0, X, Y + k.h, k.s, k.sy, k.r, kWhite, k.a);
}

void maiden_front(enemy& e, double Y, bool dark) {
    const Frame k = frame_of(e);
    // The eyes: a direct point 4 px from their centre toward the hero.
    const double cx = k.x, cy = Y - 34 + k.h;
    // The angle leaves out the nod, so nodding carries the eyes along without changing where they
    // look. There is no easing, so the eyes turn at once. Without a hero the last point holds, or
    // the centre is used if none was set.
    if (e.player_exists > 0) {
        const double d = toward_target(e, k.x, Y - 34);
        e.k_draw_x = cx + 4 * std::cos(d);
        e.k_draw_y = cy - 4 * std::sin(d);
    } else if (e.k_draw_x <= -1000) {
        e.k_draw_x = cx;
        e.k_draw_y = cy;
    }
    piece(dark ? "bbs_21_eye" : "bbs_2_eye", 0, e.k_draw_x, e.k_draw_y, k.s, k.sy, k.r, kWhite, k.a);
    const double lift = kMaidenLift * k.s;
    if (dark) {
        // At scale 1 and with no nod the sigil sits 66 + 480 = 546 px above Y.
        const double vy = Y + k.h - 66 * k.s - lift;
        piece("bbs_vi", 0, k.x, vy, 0.15 * k.s, 0.15 * k.sy, 0, rgb(146, 2, 255), k.a);
        // This flash stays opaque for most of its run: the alpha is 1 down to fire_ani 2, then 0.5
        // at 1 and 0 at the end, while the copy grows by half a scale.
        piece("bbs_vi", 0, k.x, vy, 0.15 * k.s + (10 - k.f) / 20, 0.15 * k.sy + (10 - k.f) / 20, 0, rgb(247, 115, 255),
              std::min(1.0, k.f / 2));
    }
    piece("bbs_2_hair1", 0, k.x, Y + k.h - 100 * k.s, k.s + 0.04 * std::sin(k.t / 2), k.sy + 0.05 * std::cos(k.t / 2),
          k.r + 4 * std::sin(k.t / 3), maiden_hair_tint(dark), k.a);
    // The crown flower swells with a shot, by a fifth at fire_ani 10.
    const double g = 1 + 0.02 * k.f;
    piece(dark ? "bbs_21_flower4" : "bbs_2_flower", 0, k.x, Y - 137 * k.s - lift, g * k.s, g * k.sy,
          k.r + 2 * std::sin(k.t / 3), kWhite, k.a);
    // Last, so the front petals cover the maiden.
    maiden_flower(e, true, dark);
}

// ---- 63 -------------------------------------------------------------------------------------------

void queen_back(enemy& e, double Y) {
    const Frame k = frame_of(e);
    piece("bbs_3_backhair", 0, k.x, Y + k.h - 83 * k.s, k.s + 0.04 * std::sin(k.t / 2), k.sy + 0.05 * std::cos(k.t / 2),
          k.r + 4 * std::sin(k.t / 3), kWhite, k.a);
}

// The body breathes in width alone, and the head is drawn over it with the nod.
void queen_body(enemy& e, double X, double Y) {
    const Frame k = frame_of(e);
    piece(e.sprb, 0, X, Y, k.s + 0.03 * std::sin(k.t), k.sy, k.r, kWhite, k.a);
    piece(e.sprh, 0, X, Y + k.h, k.s, k.sy, k.r, kWhite, k.a);
}

// k_draw_x and k_draw_y are an offset here, not a room point as for the maiden. Gliding from -1000
// toward 6 with a share of 0.1, the first frame gives -899.4, so the eyes slide in from the left.
void queen_front(enemy& e, double Y) {
    const Frame k = frame_of(e);
    // Her gaze only glides: it never jumps, even from the creation value.
    smooth_offset(e, e.k_draw_x, e.k_draw_y, k.x, e.y + e.digy - 26, 6, 0.1, false);
    piece("bbs_3_eye", 0, k.x + e.k_draw_x, Y - 26 + e.k_draw_y + k.h, k.s, k.sy, k.r, kWhite, k.a);
    piece("bbs_3_hair", 0, k.x, Y + k.h - 110 * k.s, k.s + 0.04 * std::sin(k.t / 2), k.sy + 0.05 * std::cos(k.t / 2),
          k.r + 4 * std::sin(k.t / 3), kWhite, k.a);
    piece("bbs_3_headwear", 0, k.x + 30 * k.s, Y + k.h - 125 * k.s, k.s, k.sy, k.r + 3 * std::sin(k.t / 3), kWhite, k.a);
}

// ---- 64 -------------------------------------------------------------------------------------------

void giant_back(enemy& e, double Y) {
    e._hy = 4 * std::fabs(std::sin(e.atime2));   // a heavier nod, which the tints follow too
    const Frame k = frame_of(e);
    piece("bbs_4_hair2", 0, k.x, Y + k.h - 300 * k.s, k.s + 0.02 * std::sin(k.t / 2), k.sy + 0.05 * std::cos(k.t / 2),
          k.r + 3 * std::sin(k.t / 5), kWhite, k.a);
}

void giant_body(enemy& e, double X, double Y) {
    const Frame k = frame_of(e);
    piece(e.sprb, 0, X, Y, k.s + 0.01 * std::sin(k.t), k.sy, k.r, kWhite, k.a);
    // The crust pops at the end: three times larger and gone.
    piece(e.sprh, 0, X, Y, k.s + 3 * e.ex_y, k.sy + 3 * e.ex_y, k.r, kWhite, k.a - e.ex_y);
    // Drawn after the crust and not touched by ex_y, so this head stays in place at its own size
    // while the crust swells and fades around it.
    piece("bbs_4_head2", 0, X, Y + k.h - 340 * k.s, k.s, k.sy, k.r, kWhite, k.a);
}

void giant_front(enemy& e, double Y) {
    const Frame k = frame_of(e);
    // x glides as a point of the room, y as an offset.
    if (e.player_exists > 0) {
        const double d = toward_target(e, k.x, Y - 210);
        // The goal mixes the two forms: x is 10 px around the lord's room position, y is a plain
        // offset to which the draw height is added further down.
        const double tx = k.x + 10 * std::cos(d), ty = -10 * std::sin(d);
        if (e.k_draw_x <= -1000) {
            e.k_draw_x = tx;
            e.k_draw_y = ty;
        } else {
            e.k_draw_x += (tx - e.k_draw_x) * 0.1;
            e.k_draw_y += (ty - e.k_draw_y) * 0.1;
        }
    } else if (e.k_draw_x <= -1000) {
        // The resting value in the same mixed form: the lord's own x as a point, and 0 as the
        // offset for y.
        e.k_draw_x = k.x;
        e.k_draw_y = 0;
    }
    const double ey = e.k_draw_y + Y - 310 + k.h;
    piece("bbs_4_eye", 0, e.k_draw_x, ey, k.s, k.sy, k.r, kWhite, k.a);
    // Slot 0 moves this second eye piece: at 0 it sits 90 px above the eye, at 90 right on it,
    // both times the scale.
    piece("bbs_4_eye2", 0, e.k_draw_x, ey - (90 - slot(e, 0)) * k.s, k.s, k.sy, k.r, kWhite, k.a);
    piece("bbs_4_hair", 0, k.x, Y + k.h - 560 * k.s, k.s + 0.02 * std::sin(k.t / 2), k.sy + 0.04 * std::cos(k.t / 2),
          -4 + k.r + 2 * std::sin(k.t / 3), kWhite, k.a);
    const double m = 1 + 0.1 * std::sin(k.t / 2);
    // At scale 1 the mouth rests at 0.6 both ways. A shot opens it more in height than in width:
    // fire_ani 10 gives 1.2 by 2.0. The clock then varies both by up to a tenth.
    piece("bbs_4_mouth", 0, k.x, Y + k.h - 240 * k.s, (0.06 * k.f + 0.6 * k.s) * m, (0.14 * k.f + 0.6 * k.sy) * m, k.r,
          kWhite, k.a);
}

// ---- 65 -------------------------------------------------------------------------------------------

void traveller_body(enemy& e, double X, double Y) {
    const Frame k = frame_of(e);
    // The form serves as the frame number of the body here and of the flag in traveller_front, so
    // the two change together.
    const double form = slot(e, 0);
    // Updated before the eye is drawn, so the eye uses this frame's offset. The radius follows the
    // scale, which keeps the gaze inside a smaller face.
    smooth_offset(e, e.k_draw_x, e.k_draw_y, k.x, e.y, 8 * k.s, 0.2, true);
    piece("spr_p_h", 0, X, Y, k.s, 0.9 * k.sy, 0, rgb(192, 192, 192), k.a);
    piece("bbs_5_eye", 0, k.x + e.k_draw_x, Y - 40 + e.k_draw_y + k.h, k.s, k.sy, k.r, kWhite, k.a);
    piece("bbs_5_hair", 0, X, Y + k.h - 70 * k.s, k.s + 0.1 * std::sin(k.t), k.sy + 0.2 * std::cos(k.t),
          k.r + 4 * std::cos(k.t / 2), kWhite, k.a);
    piece(e.sprh, 0, X, Y + k.h, k.s, k.sy, k.r, kWhite, k.a);
    // A faint wash of the lord's current colour over the hat, at 30 percent of the alpha.
    piece("bbs_5_hat", 0, X, Y, k.s, k.sy, k.r, eng::to_int(e.cc), 0.3 * k.a);
    piece(e.sprb, form, X, Y, k.s + 0.02 * std::sin(k.t / 3), k.sy, k.r, kWhite, k.a);
}

void traveller_front(enemy& e, double X, double Y) {
    const Frame k = frame_of(e);
    const double form = slot(e, 0);
    // The flag jumps in size with a shot and settles back: at scale 1 it is 1.4 at fire_ani 10 and
    // 0.9 at 0.
    const double xs = 0.9 * k.s + k.f / 20, ys = 0.9 * k.sy + k.f / 20;
    piece("bbs_5_flag", form, X, Y + 60 * k.s, xs, ys, 0, kWhite, k.a);
    // The same flag in the lord's colour, opaque right after a shot and gone once fire_ani is 0.
    piece("bbs_5_flag", form, X, Y + 60 * k.s, xs, ys, 0, eng::to_int(e.cc), k.a * k.f / 10);
}

// ---- 66 -------------------------------------------------------------------------------------------

void goblin_body(enemy& e, double X, double Y) {
    const Frame k = frame_of(e);
    const int grey = rgb(64, 64, 64);
    // The frame number comes from the drawing clock, two frames for each unit of t, so the cloak
    // flaps without a counter of its own.
    piece("bbs_6_cloak", 2 * k.t, X, Y - 5, k.s, k.sy, 0, grey, k.a);
    smooth_offset(e, e.k_draw_x, e.k_draw_y, k.x, e.y, 7 * k.s, 0.2, true);
    const double ex = k.x + e.k_draw_x, ey = Y - 30 + e.k_draw_y + k.h;
    // The eye position is worked out first because the sparks start from it, 25 px to either side.
    // They need pp at 1 and stop during a pause, except on a display copy.
    if (e.pp == 1 && sparks_now(e)) {
        const int fire = parts()._p_eye_fire;
        flicker(e, fire, ex - 25, ey + 5);
        flicker(e, fire, ex + 25, ey + 5);
    }
    piece(e.sprh, 0, X, Y + k.h, k.s, k.sy, k.r, kWhite, k.a);
    piece("bbs_10_eye", 0, ex, ey, 0.5 * k.s, 0.5 * k.sy, k.r, grey, k.a);
    // The mask goes on last, over head and eyes.
    piece("bbs_6_mask", 0, X, Y + k.h - 30 * k.s, k.s, k.sy, k.r, kWhite, k.a);
}

void goblin_front(enemy& e, double X, double Y) {
    const Frame k = frame_of(e);
    eng::GArray& v = e.boss_skill_v;
    // The swing runs in the drawing, halving its step down to 20 degrees, scaled by the game
    // speed so a pause holds it.
    if (slot(e, 7) == 1 && slot(e, 6) > 0) {
        // Slot 6 is the swing still to go. From 180 at game speed 1 the steps are 90, 45, 22.5, 20
        // and 20, leaving -17.5; zero or less ends the swing. The floor of 20 is what ends it, as
        // halving alone would never reach zero. The weapon angle is changed here, so drawing twice
        // in a frame would swing twice as fast.
        const double step = std::max(slot(e, 6) / 2, 20.0) * (e.model > 0 ? 1 : global.GAME_SPEED);
        // The sign of slot 5 gives the direction of the swing; the angle itself lives in slot 0.
        v.set(0, slot(e, 5) > 0 ? slot(e, 0) + step : slot(e, 0) - step);
        v.set(6, slot(e, 6) - step);
    }
    if (slot(e, 7) == 2) return;   // thrown: its own effect draws it
    const double w = slot(e, 4), rot = slot(e, 0);
    // The weapon has its own offsets but takes part in the nod. Slot 4 scales the weapon and its
    // flash alike.
    const double wx = X + e.fire_anix, wy = Y + e.fire_aniy + e.guny + k.h;
    piece("bbs_6_weapon", 0, wx, wy, k.s * w, k.sy * w, rot, rgb(255, 27, 125), k.a);
    // The white copy starts at the weapon's size and has grown by a full scale, times w, when it
    // vanishes.
    piece("bbs_6_weapon", 0, wx, wy, (k.s + (10 - k.f) / 10) * w, (k.sy + (10 - k.f) / 10) * w, rot, kWhite,
          k.a * k.f / 10);
}

// ---- 67 -------------------------------------------------------------------------------------------

void king_body(enemy& e, double X, double Y) {
    // The king has no back layer, so the nod is set here, before frame_of reads it.
    e._hy = 2 * std::fabs(std::sin(e.atime2 / 2));
    const Frame k = frame_of(e);
    const double B = k.s + 0.01 * std::sin(k.t / 2);
    const double sway = slot(e, 0);
    // Slot 0 changes its meaning with pp. At 0 it is the height from which the seven blocks hang
    // at a fixed x; otherwise it is the phase of their sideways sway, and the height comes from
    // the lord.
    if (e.pp == 0) {
        for (int i = 1; i <= 7; ++i) piece("bbs_7_block", 0, 360, sway + 45 * i, 1 + 0.2 * i, 1.5, 0, kWhite, 1);
    } else {
        for (int i = 2; i <= 7; ++i)
            piece("bbs_7_block", 0, 360 + 50 * std::sin(sway + i / 2.0 - 0.5), e.y + 45 * i, 1 + 0.2 * i, 1.5, 0,
                  kWhite, k.a);
        // The top block is left out of the loop above and drawn after it: it follows the lord's x
        // instead of swaying, so it stays under the throne.
        piece("bbs_7_block", 0, k.x + 10 * k.s, e.y + 45, 1, 1.5, 0, kWhite, k.a);
        // The sealed treasures, ten to a row, each row lower, shorter and wider spaced.
        const std::size_t sealed = std::min(static_cast<std::size_t>(std::max(0.0, slot(e, 4))), e.anima.size());
        const int items = sprite_of("spr_item");
        for (std::size_t i = 0; i < sealed; ++i) {
            // Item 12 is in row L = 1, where the spacing W is 36, and it is third in that row, so
            // its x is 210 - 30 + 3 * 36 = 288 plus the sway. From the second row on, a row sways
            // in step with the block it lies on: row 1 and block 2 both use slot 0 plus 0.5.
            const double L = std::floor(i / 10.0), W = 30 * (1 + 0.2 * L);
            const double ix = 50 * std::sin(sway + L / 2) + 210 - 30 * L + (static_cast<double>(i % 10) + 1) * W;
            // Stored item numbers count from 1 and sprite frames from 0, hence the minus one
            // below.
            if (items >= 0)
                eng::draw_sprite_ext(items, e.anima.num(i) - 1, ix, e.y + 22 + 45 * L, 0.4, 0.4, 0,
                                     rgb(192, 192, 192), 0.5);
        }
    }
    piece("bbs_7_throne", 0, k.x + 10 * k.s, e.y, 2 * k.s, 2 * k.sy, 0, kWhite, 1);
    piece("bbs_7_cloak2", 0, X, Y, k.s, k.sy, 0, kWhite, k.a);
    piece("bbs_7_body", 0, X, Y, B, k.sy, 0, kWhite, k.a);
    piece("bbs_7_cloak", 0, X, Y, B, k.sy, 0, kWhite, k.a);
    piece("bbs_7_head", 0, X, Y + k.h, k.s, k.sy, k.r, kWhite, k.a);
    // The angle is measured without the nod, which is added when the eye is placed.
    smooth_offset(e, e.k_draw_x, e.k_draw_y, k.x, Y - 54 * k.sy, 5 * k.s, 0.2, true);
    const double ex = k.x + e.k_draw_x, ey = Y - 54 * k.sy + e.k_draw_y + k.h;
    const double state = slot(e, 6);
    if (state > 0 && sparks_now(e)) {
        const ParticleHandles& ph = parts();
        // State 1 releases 5 particles a frame and any higher state 10 of another kind, at one eye
        // only, 30 px to the right of the centre.
        if (state == 1) spark(e, ph._p_eye_king, 5, ex + 30, ey - 5);
        else spark(e, ph._p_eye_king2, 10, ex + 30, ey - 5);
    }
    piece("bbs_7_eye", 0, ex, ey, k.s, k.sy, k.r, kWhite, k.a);
    // At rest the hair sways by 1 degree; in any other state it whips by 5 degrees on a clock that
    // runs five times as fast.
    const double hair = state == 0 ? k.r + std::cos(k.t / 1.5) : k.r + 5 * std::cos(5 * k.t);
    piece("bbs_7_hair", 0, X, Y + k.h - 135 * k.sy, B, k.sy, hair, kWhite, k.a);
}

void king_front(enemy& e, double X, double Y) {
    const Frame k = frame_of(e);
    // The alpha is the shot flash alone, so this cloak shows right after a shot and is gone when
    // fire_ani reaches 0.
    piece("bbs_7_cloak3", 0, X, Y, k.s + 0.01 * std::sin(k.t / 2), k.sy, 0, kWhite, k.f / 10);
}

// ---- 71 -------------------------------------------------------------------------------------------

void demon_body(enemy& e, double X, double Y) {
    const Frame k = frame_of(e);
    // Form 2 is the head alone; any other form has a body and a cloak, and form 1 makes the cloak
    // a little larger and bluer.
    const double form = slot(e, 8);
    smooth_offset(e, e.k_draw_x, e.k_draw_y, k.x, e.y + e.digy, 14 * k.s, 0.2, true);
    if (form != 2) {
        piece("bbs_10_body", 0, X, Y, k.s, k.sy, 0, kWhite, 1);
        const bool event = form == 1;
        const double cx = event ? 2.1 : 2, cy = event ? 2.6 : 2.5;
        const int tint = event ? rgb(11, 11, 42) : rgb(50, 17, 62);
        // One cloak sprite drawn twice, mirrored by the negative x scale, gives both sides. It
        // alone follows the lord's alpha; the body and head are drawn opaque.
        piece("bbs_6_cloak", 2 * k.t, X, Y - 5, -cx * k.s, cy * k.sy, 0, tint, k.a);
        piece("bbs_6_cloak", 2 * k.t, X, Y - 5, cx * k.s, cy * k.sy, 0, tint, k.a);
        piece("bbs_10_head", 0, X, Y + k.h - 120 * k.s, k.s, k.sy, k.r, kWhite, 1);
    } else {
        piece("bbs_10_head", 0, X, Y + k.h, k.s, k.sy, k.r, kWhite, 1);
    }
    const double ex = k.x + e.k_draw_x;
    double ey = 0, frame = 0, scale = 1;
    // pp at 1 lights the eyes: sparks appear, and forms 1 and 2 switch to the second eye frame.
    // Otherwise frame 0 and scale 1 stay, and the form decides just the height.
    if (e.pp != 1) {
        ey = (form == 2 ? Y + 40 : Y - 40) + e.k_draw_y + k.h;
    } else {
        const ParticleHandles& ph = parts();
        const bool sparks = sparks_now(e);
        if (form == 0) {
            ey = Y - 40 + e.k_draw_y + k.h;
            if (sparks) {
                flicker(e, ph._p_eye_fire2, ex - 33, ey + 5);
                flicker(e, ph._p_eye_fire2, ex + 33, ey + 5);
            }
        } else if (form == 1) {
            ey = Y - 50 + e.k_draw_y + k.h;
            frame = 1;
            if (sparks) {
                flicker(e, ph._p_eye_fire3, ex - 33, ey + 5);
                flicker(e, ph._p_eye_fire3, ex + 33, ey + 5);
            }
        } else {
            if (sparks) {
                // For the lone head the sparks sit 15 px below the eye centre and 42 px out,
                // against 5 and 33 in the other forms, as its eyes are drawn at 1.2 times the
                // size.
                flicker(e, ph._p_eye_fire3, ex - 42, Y + 35 + e.k_draw_y + k.h);
                flicker(e, ph._p_eye_fire3, ex + 42, Y + 35 + e.k_draw_y + k.h);
            }
            ey = Y + 20 + e.k_draw_y + k.h;
            frame = 1;
            scale = 1.2;
        }
    }
    piece("bbs_10_eye", frame, ex, ey, scale * k.s, scale * k.sy, k.r, kWhite, 1);
    // The mask takes the lord's current colour. The lone head has none of its own and shows a mask
    // just as the flash in demon_front.
    if (form != 2) piece("bbs_10_mask", 0, X, Y + k.h - 40, k.s, k.sy, k.r, eng::to_int(e.cc), 1);
}

void demon_front(enemy& e, double X, double Y) {
    const Frame k = frame_of(e);
    // Outside form 2 this height equals that of the mask in demon_body, so the flash grows out of
    // the mask; the two must be moved together.
    const double my = slot(e, 8) == 2 ? Y + k.h + 30 : Y + k.h - 40;
    piece("bbs_10_mask", 0, X, my, k.s + (10 - k.f) / 30, k.sy + (10 - k.f) / 30, k.r, kNearBlack, k.f / 10);
}

// ---- 70 -------------------------------------------------------------------------------------------

void witch_body(enemy& e, double X, double Y) {
    const Frame k = frame_of(e);
    piece(e.sprb, 0, X, Y, k.s + 0.03 * std::sin(k.t), k.sy, k.r, kWhite, k.a);
    piece(e.sprh, 0, X, Y + k.h, k.s, k.sy, k.r, kWhite, k.a);
}

// The eyes move without easing, and the hat is drawn after them, so it may overlap them.
void witch_front(enemy& e, double Y) {
    const Frame k = frame_of(e);
    // A direct point 8 px from the eyes' centre toward the hero; with no hero it holds.
    const double cx = k.x, cy = Y - 23 + k.h;
    if (e.player_exists > 0) {
        const double d = toward_target(e, k.x, e.y + e.digy - 26);
        e.k_draw_x = cx + 8 * std::cos(d);
        e.k_draw_y = cy - 8 * std::sin(d);
    } else if (e.k_draw_x <= -1000) {
        e.k_draw_x = cx;
        e.k_draw_y = cy;
    }
    piece("bbs_ds_eye", 0, e.k_draw_x, e.k_draw_y, k.s, k.sy, k.r, kWhite, k.a);
    piece("bbs_ds_hat", 0, k.x, Y + k.h - 67 * k.s, k.s + 0.03 * std::sin(k.t / 2), k.sy + 0.03 * std::cos(k.t / 2),
          k.r + 2 * std::sin(k.t / 3), kWhite, k.a);
}

}  // namespace

namespace figures {

// The lambdas fit functions that need no X into the common signature and fix the dark flag, so one
// set of functions serves both maidens. Functions that already have that signature are entered by
// address.
constexpr LordFigure maiden{.back = [](enemy& e, double, double Y) { maiden_back(e, Y, false); },
                            .body = [](enemy& e, double X, double Y) { maiden_body(e, X, Y, false); },
                            .front = [](enemy& e, double, double Y) { maiden_front(e, Y, false); }};
constexpr LordFigure dark_maiden{.back = [](enemy& e, double, double Y) { maiden_back(e, Y, true); },
                                 .body = [](enemy& e, double X, double Y) { maiden_body(e, X, Y, true); },
                                 .front = [](enemy& e, double, double Y) { maiden_front(e, Y, true); }};
constexpr LordFigure queen{.back = [](enemy& e, double, double Y) { queen_back(e, Y); },
                           .body = &queen_body,
                           .front = [](enemy& e, double, double Y) { queen_front(e, Y); }};
constexpr LordFigure giant{.back = [](enemy& e, double, double Y) { giant_back(e, Y); },
                           .body = &giant_body,
                           .front = [](enemy& e, double, double Y) { giant_front(e, Y); }};
constexpr LordFigure traveller{.body = &traveller_body, .front = &traveller_front};
constexpr LordFigure goblin{.body = &goblin_body, .front = &goblin_front};
constexpr LordFigure king{.body = &king_body, .front = &king_front};
// The costume lord needs the back layer for more than its hair: the nod and the missing sprites
// are prepared there.
constexpr LordFigure costume{.back = [](enemy& e, double, double Y) { costume_back(e, Y); },
                             .body = &costume_body,
                             .front = [](enemy& e, double, double Y) { costume_front(e, Y); }};
constexpr LordFigure witch{.body = &witch_body, .front = [](enemy& e, double, double Y) { witch_front(e, Y); }};
constexpr LordFigure demon{.body = &demon_body, .front = &demon_front};

}  // namespace figures

// Null for an id without a script and for a script without a figure; the three lord_draw functions
// test for it before they use the result.
const LordFigure* figure_of(const enemy& e) {
    // A restored fraction of an id draws as its lord.
    const LordScript* script = lord_script(eng::to_int(e.big_boss));
    return script ? script->figure : nullptr;
}

}  // namespace game
