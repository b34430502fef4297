// The costume lord (69): back hair, bat wings, a waving tail whose tip is its muzzle, the body
// and face, and the costume that loses a piece with every life lost. The costume sprites are
// recoloured copies the wardrobe makes; the drawing makes them itself when they are missing
// (a display copy, or a lord restored from the run snapshot).
#include <cmath>
#include <numbers>

#include "art/art.h"
#include "bosses/costume.h"
#include "bosses/lord_draw_kit.h"
#include "core/palette.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "objects/enemy.h"

namespace game {

using namespace lord_kit;

namespace {

using eng::kPi;
// The high byte is blue and the low byte red: 0xFF is 255 blue, 0x92 is 146 red.
constexpr int kTail = 0xFF0292;   // (146, 2, 255)

using eng::rgb;
double slot(const enemy& e, int n) { return e.boss_skill_v.num(static_cast<std::size_t>(n)); }
double costume(const enemy& e, int k) { return e.succubus_c.num(static_cast<std::size_t>(k)); }
// A usable sprite number is whole, not negative and known to the engine. The floor test comes
// before the cast, which would otherwise turn 12.5 into sprite 12.
bool made(double spr) {
    return spr >= 0 && spr == std::floor(spr) && eng::sprite_exists(static_cast<int>(spr));
}
// Direction in degrees, room y down, as the aim rules count it.
double dir_deg(double x1, double y1, double x2, double y2) {
    return std::atan2(-(y2 - y1), x2 - x1) * 180 / kPi;
}

// A costume piece: a slot of the wardrobe (0-7) or a plain sprite by name.
struct Wear {
    int slot;             // -1: the named sprite
    const char* name;
    // Offset from the lord's position at scale 1; wear multiplies it by the image scale, so the
    // clothes stay in place on a resized lord.
    double dx, dy;
    double scale = 1;
};

// The five pieces of each costume, piece 0 first (the last one shed).
const Wear* costume_row(int outfit) {
    static const Wear rows[6][5] = {
        {{5, "", -19, 235}, {4, "", -27, 13}, {3, "", -17, 126}, {-1, "bbs_9_cc02", -17, 273}, {1, "", -28, 335}},
        {{-1, "bbs_9_cc15", -19, 232}, {-1, "bbs_9_cc14", -27, 104}, {-1, "bbs_9_cc13", -18, 65},
         {-1, "bbs_9_cc12", -2, 34}, {-1, "bbs_9_cc11", -8, 11}},
        {{5, "", -15, 240}, {-1, "bbs_9_cc24", -2, 19}, {3, "", -24, 155}, {2, "", -13, 27}, {-1, "bbs_9_cc21", -12, 442}},
        {{5, "", -17, 222}, {4, "", -27, 149}, {3, "", -1, -143}, {2, "", -16, 29}, {1, "", -12, 332}},
        {{-1, "bbs_9_cc45", -19, 239}, {4, "", -47, 86}, {-1, "bbs_9_cc43", -18, 246}, {-1, "bbs_9_cc42", -11, -124},
         {-1, "bbs_9_cc41", -5, 110}},
        {{-1, "bbs_9_cc55", -19, 254}, {4, "", -35, 158}, {3, "", -20, 239}, {2, "", -24, 213, 1.1}, {1, "", -3, 14}},
    };
    // Any outfit outside 1 to 5 wears row 0, which keeps the index inside the table.
    return rows[outfit >= 1 && outfit <= 5 ? outfit : 0];
}

// Takes the position from the lord but the size from the caller, so a flash can grow around the
// same spot as the piece it belongs to.
void wear(const enemy& e, const Wear& w, double Y, double xs, double ys, double alpha, int colour = kWhite) {
    const double x = e.x + w.dx * e.img_xscale, y = Y + w.dy * e.img_yscale;
    if (w.slot >= 0) piece(costume(e, w.slot), 0, x, y, xs, ys, e.image_angle, colour, alpha);
    else piece(w.name, 0, x, y, xs, ys, e.image_angle, colour, alpha);
}

}  // namespace

// Must run before the body and front layers: it sets the nod _hy that both read, and has the
// wardrobe make the costume sprites they draw.
void costume_back(enemy& e, double Y) {
    e._hy = 3 * std::fabs(std::sin(e.atime2 / 3));
    // Slot 0 alone is tested and stands for the whole set, so the wardrobe is not asked again in
    // each frame.
    if (!made(costume(e, 0))) cc_succubus(e);
    const double t = e.atime2, h = e._hy, s = e.img_xscale, sy = e.img_yscale, r = e.image_angle + 3 * std::sin(t / 5),
                 a = e.image_alpha;
    const double xs = s + 0.02 * std::sin(t / 2), ys = sy + 0.05 * std::cos(t / 2);
    // Slot 9 picks the hair style, apart from slot 0, which picks the clothes. costume_front
    // switches on the same slot, so back and front hair match; a value outside 0 to 4 draws
    // neither.
    switch (eng::to_int(slot(e, 9))) {
        case 0: piece(costume(e, 7), 0, e.x + 5 * s, Y + h - 80 * sy, xs, sy + 0.01 * std::cos(t / 2), r, kWhite, a); break;
        case 1: piece("bbs_9_bhair1", 0, e.x - 5 * s, Y + h - 120 * sy, xs, ys, r, kWhite, a); break;
        case 2: piece(costume(e, 7), 0, e.x, Y + h - 66 * sy, xs, ys, r, kWhite, a); break;
        case 3: piece(costume(e, 7), 0, e.x, Y + h - 47 * sy, xs, ys, r, kWhite, a); break;
        case 4: piece(costume(e, 7), 0, e.x - 3 * s, Y + h - 116 * sy, xs, ys, r, kWhite, a); break;
        default: break;
    }
}

void costume_body(enemy& e, double X, double Y) {
    const double t = e.atime2, h = e._hy, s = e.img_xscale, sy = e.img_yscale, r = e.image_angle, a = e.image_alpha;
    eng::GArray& v = e.boss_skill_v;
    // The wings show through the whole entrance, whatever the alpha.
    piece("bbs_9_wing", 0, X + 25 * s, Y + 120 * sy, s, sy, 6 * std::sin(t / 2), kWhite, 1);
    piece("bbs_9_wing", 0, X - 40 * s, Y + 120 * sy, -s, sy, -6 * std::sin(t / 2), kWhite, 1);
    const bool target = e.player_exists > 0;
    const double px = e.player_x, py = e.player_y + e.player_digy;
    if (target) {
        // The first sight of a hero places the tail's anchor at once; later frames ease it.
        if (e.k_draw_x2 <= -1000) {
            e.k_draw_x2 = X;
            e.k_draw_y2 = Y + 252;
        }
        // Unsteered, the tail's anchor trails on the far side of the hero.
        if (slot(e, 5) == 0) {
            const double d = std::atan2(-(py - (e.y + 200)), px - e.x);
            // With the hero level and to the right, d is 0 and the goal is X - 200; level and to
            // the left, it is X + 200. With the hero straight above, the goal is X + 100 and 100
            // px lower than Y + 200.
            const double goal_x = px > e.x ? X - 100 - 100 * std::cos(d) : X + 100 - 100 * std::cos(d);
            e.k_draw_x2 += (goal_x - e.k_draw_x2) * 0.05;
            e.k_draw_y2 += (Y + 200 + 100 * std::sin(d) - e.k_draw_y2) * 0.05;
        }
        // The face shifts by up to 5 px toward the hero. This is kept as an offset from the lord,
        // unlike the tail's anchor, which is a point in the room.
        const double d = std::atan2(-(py - (Y - 54 * sy)), px - X);
        const double tx = 5 * s * std::cos(d), ty = -5 * s * std::sin(d);
        if (e.k_draw_x <= -1000) {
            e.k_draw_x = tx;
            e.k_draw_y = ty;
        } else {
            e.k_draw_x += (tx - e.k_draw_x) * 0.2;
            e.k_draw_y += (ty - e.k_draw_y) * 0.2;
        }
    }
    // Until a hero has placed the anchor there is no line to draw.
    if (a > -1 && e.k_draw_x2 > -1000) {
        const double x0 = X, y0 = Y + 200;
        const double D = std::hypot(e.k_draw_x2 - x0, e.k_draw_y2 - y0);
        const double c = std::atan2(e.k_draw_y2 - y0, e.k_draw_x2 - x0);   // screen angle, y down
        double lx = x0, ly = y0;
        // Ten straight pieces run from the body to the anchor. Joint i lies i tenths of the way
        // along and is pushed sideways by up to 45 px; the phase shifts with i, so the wave
        // travels along the tail. The last joint sways too, so the tip swings around the anchor.
        for (int i = 1; i <= 10; ++i) {
            const double wave = 45 * std::sin(t / 1.5 + i / 1.5);
            const double nx = x0 + D * i / 10 * std::cos(c) + wave * std::cos(c - kPi / 2);
            const double ny = y0 + D * i / 10 * std::sin(c) + wave * std::sin(c - kPi / 2);
            eng::draw_line_width_colour(lx, ly, nx, ny, 12, kTail, kTail);
            lx = nx;
            ly = ny;
        }
        if (target) {
            // The angle is measured from the anchor and not from the swaying tip, so the wave does
            // not shake the aim. The tip itself becomes the muzzle; with no hero, angle and muzzle
            // keep their last values.
            v.set(6, dir_deg(e.k_draw_x2, e.k_draw_y2, px, py));
            e.gun_x = lx;
            e.gun_y = ly;
        }
        piece("bbs_9_tail", 0, e.gun_x, e.gun_y, s, sy, slot(e, 6), kWhite, 1);
    }
    piece("bbs_9_body", 0, X, Y, s, sy, 0, kWhite, a);
    piece("bbs_9_head", 0, X, Y + h, s, sy, 0, kWhite, a);
    piece(costume(e, 0), 0, e.x + (e.k_draw_x > -1000 ? e.k_draw_x : 0), Y - 54 * sy + e.k_draw_y + h, s, sy, r,
          kWhite, a);
}

void costume_front(enemy& e, double Y) {
    const double t = e.atime2, h = e._hy, s = e.img_xscale, sy = e.img_yscale, r = e.image_angle, a = e.image_alpha,
                 f = e.fire_ani;
    const int blue = kPaletteLightBlue;
    // A light blue copy over the tail tip: normal size and opaque at fire_ani 10, half a scale
    // larger and gone at 0.
    piece("bbs_9_tail", 0, e.gun_x, e.gun_y, s + (10 - f) / 20, sy + (10 - f) / 20, slot(e, 6), blue, f / 10);
    // The number of pieces still worn; it drives both the hearts and the clothes loop.
    const double worn = slot(e, 7);
    const int heart = sprite_of("full_heart");
    // Two hearts appear once at most one piece is left, and the third when none is.
    if (heart >= 0 && worn <= 1) {
        eng::draw_sprite_ext(heart, 0, e.x - 96 * s, Y + 103 * sy, 0.3, 0.3, r, blue, a);
        eng::draw_sprite_ext(heart, 0, e.x - 25 * s, Y + 103 * sy, 0.3, 0.3, r, blue, a);
        if (worn <= 0) eng::draw_sprite_ext(heart, 0, e.x - 17 * s, Y + 255 * sy, 0.3, 0.3, r, blue, a);
    }
    // Hair and clothes are skipped while the lord is invisible; the tail flash above has its own
    // alpha and still shows.
    if (a <= 0) return;
    const double xs = s + 0.01 * std::sin(t / 2), ys = sy + 0.01 * std::cos(t / 2);
    const double r3 = r + 3 * std::sin(t / 3), r2 = r + 2 * std::sin(t / 3);
    switch (eng::to_int(slot(e, 9))) {
        case 0: piece(costume(e, 6), 0, e.x - s, Y + h - 123 * sy, xs, ys, r3, kWhite, a); break;
        case 1: piece("bbs_9_hair1", 0, e.x - s, Y + h - 118 * sy, xs, ys, r2, kWhite, a); break;
        case 2: piece(costume(e, 6), 0, e.x - s, Y + h - 128 * sy, xs, ys, r3, kWhite, a); break;
        case 3: piece(costume(e, 6), 0, e.x - s, Y + h - 126 * sy, xs, ys, r2, kWhite, a); break;
        case 4: piece(costume(e, 6), 0, e.x + 2 * s, Y + h - 124 * sy, xs, ys, r2, kWhite, a); break;
        default: break;
    }
    const int outfit = eng::to_int(slot(e, 0));
    const Wear* row = costume_row(outfit);
    const bool fifth = outfit == 5;
    // The second costume puts its fifth piece on before its fourth.
    const int order1[5] = {0, 1, 2, 4, 3}, order[5] = {0, 1, 2, 3, 4};
    const int* ord = outfit == 1 ? order1 : order;
    for (int n = 0; n < 5; ++n) {
        const int k = ord[n];
        // Piece k is on while worn is above k: with 3 left, pieces 0, 1 and 2 are drawn, so piece
        // 4 goes first and piece 0 last. ord changes what covers what, not the order of shedding.
        if (worn > k) {
            wear(e, row[k], Y, row[k].scale * s, row[k].scale * sy, a);
            if (fifth && k == 3) {
                const Wear flash{-1, "bbs_9_cc52", row[3].dx, row[3].dy};
                // The flash grows quickly: fire_ani 10 gives scale 1 at full alpha, 5 gives scale
                // 3 at half, and 0 gives scale 5 and nothing to see.
                const double g = 1 + 0.4 * (10 - f);
                wear(e, flash, Y, g * s, g * sy, a * 0.1 * f);
            }
        }
        // Outside the worn test, so this sprite stays on when the pieces are shed, and it is drawn
        // over them.
        if (fifth && k == 4) piece(costume(e, 5), 0, e.x, Y - 41 * sy, s, sy, r, kWhite, a);
    }
}

}  // namespace game
