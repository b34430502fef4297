// How the element elves and the constellation pets are drawn wherever they appear: the duel,
// the theatre, the pet screen and the cards.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/art.h"
#include "companions/elves.h"
#include "companions/pet.h"
#include "engine/gfx/draw.h"
#include "engine/world/motion.h"
#include "equipment/elf_items.h"

namespace game {

// The first size test that holds wins, and an elf_color below zero falls back to white. The body
// spins 30 degrees per unit of t while the halo keeps its angle. A kind of 50 or more matches no
// size branch and keeps the caller's scale.
void draw_elf(double kind, double x, double y, double scale, double alpha, double t) {
    const int c = elf_color(kind);
    const int colour = c < 0 ? eng::c_white : c;
    double s = scale;
    // Upper bounds alone mark the bands because the tests run in rising order: kind 25 with scale
    // 2 fails the first two and ends at 2.6.
    if (kind < 10) s *= 0.8;
    else if (kind < 20) s *= 1;
    else if (kind < 30) s *= 1.3;
    else if (kind < 40) s *= 1;
    else if (kind < 50) s *= 1.5;
    const int body = sprite_of("spr_jj_elf"), halo = sprite_of("spr_jj_sparkle");
    // Kind 10 itself still shows frame 0, although it is sized with 11-19.
    const int frame = kind > 10 ? 1 : 0;
    eng::draw_sprite_ext(body, frame, x, y, s, s, 30 * t, colour, alpha);
    // The halo belongs to kinds strictly between 20 and 30 and to those above 40; 20, 30 and 40
    // themselves have none.
    const bool halo_on = kind < 30 ? kind > 20 : kind > 40;
    if (halo_on) {
        // The sine is negative for half of each cycle and the draw is skipped then, so the halo
        // swells, fades and stays away before it returns.
        const double a = alpha * std::sin(3 * t);
        if (a > 0) eng::draw_sprite_ext(halo, 0, x, y, 1.5 * s, 1.5 * s, 0, colour, a);
    }
}

namespace {

using eng::kPi;

// Holds what the pieces of one pet share, so a case in draw_spelf passes just the piece number,
// place, scale and turn. Ordinary pieces are drawn in white; lit ones take flash_colour.
struct PetPen {
    int kind;
    double alpha, flash;
    int flash_colour;

    int spr(int piece) const { return sprite_of("spr_pet_" + std::to_string(kind) + "_" + std::to_string(piece)); }
    // A negative `a` stands for the pen's own alpha, which leaves 0 free to mean fully
    // transparent.
    void piece(int n, double x, double y, double xs, double ys, double rot = 0, double a = -1, int frame = 0) const {
        eng::draw_sprite_ext(spr(n), frame, x, y, xs, ys, rot, eng::c_white, a < 0 ? alpha : a);
    }
    // The lit copy of a piece in the flash colour.
    void lit(int n, double x, double y, double xs, double ys, double rot, double a) const {
        if (a <= 0) return;
        eng::draw_sprite_ext(spr(n), 1, x, y, xs, ys, rot, flash_colour, std::min(1.0, a));
    }
    // Tints frame 0 of a sprite named by the caller, where lit needs a frame 1 in the numbered
    // piece.
    void lit_sprite(int sprite, double x, double y, double xs, double ys, double rot, double a) const {
        if (a <= 0) return;
        eng::draw_sprite_ext(sprite, 0, x, y, xs, ys, rot, flash_colour, std::min(1.0, a));
    }
};

}  // namespace

// Pieces stack in call order, later over earlier, so moving a line changes what covers what. Where
// a pet mirrors, the signed scale goes into the x scale and x offsets, and S keeps heights
// positive.
void draw_spelf(double kind, double x, double y, double scale, double alpha, double look, double t, double flash,
                double colour, std::array<double, 2> pose) {
    // An id such as 4.5 or 13 becomes 0 before the cast, so the switch lands on the gear.
    const int k = kind >= 1 && kind <= 12 && kind == std::floor(kind) ? static_cast<int>(kind) : 0;
    const double S = std::fabs(scale), q = std::sin(t);
    // Breathing factor around 1: B(0.03) runs from 0.97 to 1.03.
    auto B = [&](double n) { return 1 + n * q; };
    // The absolute value keeps this between 0 and 3 * S, so bobbing pieces dip from their rest
    // height and never rise above it.
    const double bob = std::fabs(3 * q * S);
    // Screen y grows downward, hence the minus in ly: look 90 with r 8 and S 1 gives an offset of
    // 0 across and 8 up.
    auto lx = [&](double r) { return look >= 990 ? 0.0 : eng::dcos(look) * r * S; };
    auto ly = [&](double r) { return look >= 990 ? 0.0 : -eng::dsin(look) * r * S; };
    const int fc = colour < 0 || colour > 0xFFFFFF ? eng::c_white : static_cast<int>(colour);
    const PetPen p{k, alpha, flash, fc};
    const double f = flash;

    switch (k) {
        case 0: {
            const double gs = scale * B(0.03);
            // Flash 10 adds 360 degrees, one whole turn, so a flash that runs out from 10 to 0
            // ends at the plain angle without a jump. The other 36 * f terms work the same way.
            eng::draw_sprite_ext(sprite_of("spr_gear"), 0, x, y, gs, gs, 20 * t + 36 * f, eng::c_white, alpha);
            break;
        }
        case 1: {
            const double s = scale;
            p.piece(1, x, y, s * B(0.03), S * B(0.03), 36 * f);
            p.piece(2, x, y - 10 * S + bob, s, S);
            p.piece(3, x + lx(8), y - 34 * S + bob + ly(8), s, S);
            const double top = S * (1 + 0.2 * q) + 0.1 * f;
            p.piece(4, x, y - 100 * S, top, top, 30 * t);
            break;
        }
        case 2: {
            p.piece(2, x, y, S * B(0.03), S);
            p.piece(1, x, y + bob, S, S);
            p.piece(3, x, y + std::fabs(5 * q * S), S, S);
            p.piece(4, x + lx(6), y - 32 * S + bob + ly(6), S, S);
            p.piece(5, x, y - 65 * S + bob, S, S + 0.1 * q * S + 0.05 * f * S, 2 * std::sin(t / 2));
            break;
        }
        case 3: {
            // h already holds the bob, so pieces placed from it move together while pieces 1 and 2
            // stay put.
            const double s = scale, h = -20 * S + bob;
            p.piece(1, x, y, -s * B(0.03), S);   // faces against the rest
            p.piece(2, x, y - 20 * S, s, S, 3 * t - 36 * f);
            p.piece(3, x, y + h, s, S);
            p.piece(5, x, y - 30 * S + h, S, S);
            p.piece(4, x + lx(6), y + h + ly(6), S, S);
            break;
        }
        case 4: {
            const double s4 = std::fabs(0.8 * scale);
            p.piece(2, x + 30 * s4, y + 30 * s4, s4, s4, -10 + 5 * q);
            // The left twin negates both the x scale and the angle; changing one side alone would
            // break the symmetry.
            p.piece(2, x - 30 * s4, y + 30 * s4, -s4, s4, 10 - 5 * q);
            const double w = s4 * B(0.03), sw = 15 * std::sin(0.8 * t);
            p.piece(3, x + 30 * s4, y - 30 * s4, w, w, 30 + sw);
            p.piece(3, x - 30 * s4, y - 30 * s4, -w, w, -30 - sw);
            const int orb = sprite_of("spr_pet_orb");
            const double os = 2.5 * s4 * B(0.03);
            eng::draw_sprite_ext(orb, 0, x, y, os, os, 0, eng::c_white, alpha);
            p.lit_sprite(orb, x, y, os, os, 0, alpha * std::fabs(q) * 0.4);
            p.piece(1, x, y, s4, s4, look + 36 * f);
            // lx and ly measure by S, but this pet is drawn at 0.8 of it, so the lean is worked
            // out again from s4.
            const double lx4 = look >= 990 ? 0 : eng::dcos(look) * 6 * s4, ly4 = look >= 990 ? 0 : -eng::dsin(look) * 6 * s4;
            p.piece(4, x + lx4, y + ly4, s4, s4);
            break;
        }
        case 5: {
            const double s = scale, h = -20 * S + bob;
            p.piece(1, x, y, s * B(0.02), S);
            p.piece(2, x, y + h, s, S);
            // The x offset uses the signed scale, so this piece changes sides when the pet
            // mirrors.
            p.piece(3, x + 37 * s, y + 45 * S, s, S, 2 * q);
            p.piece(4, x + lx(7), y + h + ly(7) + 5 * S, s, S);
            p.piece(5, x + 11 * s, y - 40 * S + h, s, S);
            const int glow = sprite_of("spr_pet_glow");
            // The glow grows with the flash, from 0.2 of the scale at 0 to 0.7 at 10.
            const double gx = (0.05 * f + 0.2) * s * B(0.02), gy = (0.05 * f + 0.2) * S * B(0.02);
            eng::draw_sprite_ext(glow, 0, x - 70 * s, y - 15 * S, gx, gy, 0, eng::c_white,
                                 std::min(1.0, f + alpha * std::fabs(q)));
            p.lit_sprite(glow, x - 70 * s, y - 15 * S, gx, gy, 0, alpha * f / 10);
            break;
        }
        case 6: {
            const double y6 = y + 20 * S, h = -70 * S + bob;
            const double hs = 0.02 * f * S + S * B(0.03);
            p.piece(1, x, y6 - 40 * S, hs, hs, 5 * t + 36 * f, alpha * 0.5);
            // This copy pulses with the clock, not the flash, so it shows even when flash is 0.
            p.lit(1, x, y6 - 40 * S, hs, hs, 5 * t + 36 * f, alpha * std::fabs(q) * 0.5);
            p.piece(2, x, y6, S * B(0.03), S);
            p.piece(3, x, y6 + h, S, S);
            p.piece(5, x + lx(5), y6 + h + ly(5), S, S);
            p.piece(4, x + 30 * S, y6 - 15 * S + h, S, S, 4 * q);
            p.piece(4, x - 30 * S, y6 - 15 * S + h, -S, S, -4 * q);
            break;
        }
        case 7: {
            const double s = scale, y7 = y - 30 * S;
            p.piece(1, x, y7, s * B(0.03), S * B(0.03));
            p.piece(4, x + lx(12), y7 + ly(12), s * B(0.03), S * B(0.03));
            p.lit(4, x + lx(12), y7 + ly(12), s * B(0.03), S * B(0.03), 0, alpha * f / 5);
            p.piece(3, x + lx(12), y7 + ly(12) + 25 * S, s * B(0.03), s * B(0.03));
            const int strip = sprite_of("spr_pet_strip");
            // Each side rises and returns as its pose value goes from 0 to 1: 0.5 lifts it 30
            // pixels, and both ends give 0. The lift does not follow the scale.
            const double u0 = -30 * std::sin(pose[0] * kPi), u1 = -30 * std::sin(pose[1] * kPi);
            const double ry = y7 + 10 * q + u0, ly7 = y7 + 10 * std::sin(t + 1) + u1;
            eng::draw_sprite_ext(strip, 0, x + 70 * S, ry, 1, 1.5 * S, 180, eng::c_white, alpha);
            p.piece(2, x + 70 * S, ry, s, S);
            eng::draw_sprite_ext(strip, 0, x - 70 * S, ly7, 1, 1.5 * S, 180, eng::c_white, alpha);
            p.piece(2, x - 70 * S, ly7, s, S);
            break;
        }
        case 8: {
            const double floor_no = pose[0], b = S * B(0.02);
            p.piece(1, x, y, b, b);
            if (floor_no > 299) p.piece(5, x, y, S, S);
            p.piece(2, x, y - 9 * S, b, b);
            p.lit(7, x, y - 9 * S, b, b, 0, alpha * f / 5);
            // Floor 99 picks piece 3, 100 to 299 piece 4, and 300 up piece 6, which comes with the
            // extra piece 5 above.
            const int eye = floor_no > 299 ? 6 : floor_no > 99 ? 4 : 3;
            p.piece(eye, x + lx(9), y + ly(9), b, b);
            break;
        }
        case 9: {
            // Progress 0.5 turns the pet 90 degrees and 1 turns it upside down; the flap is added
            // on one side and subtracted on the other.
            const double pv = std::clamp(pose[0], 0.0, 2.0), turn = 180 * pv, flap = 12 * std::sin(1.5 * t);
            p.piece(1, x, y, S, S, turn + flap);
            p.piece(1, x, y, -S, S, turn - flap);
            const double b = S * B(0.01);
            p.piece(2, x, y, b, b, turn, alpha, 0);
            // Frame 1 fades in over a frame 0 that stays at full alpha, so the pet does not turn
            // see-through midway; at 0.25 it is a quarter in.
            p.piece(2, x, y, b, b, turn, alpha * std::min(1.0, pv), 1);
            p.piece(3, x + lx(9), y + ly(9), S, S, turn, alpha, 0);
            p.piece(3, x + lx(9), y + ly(9), S, S, turn, alpha * std::min(1.0, pv), 1);
            const double ty = y - 55 * S - 20 * std::sin(pv * kPi) + 3 * q;
            p.piece(4, x, ty, S, S);
            // As the flash runs out the lit copy spreads while it fades: S at flash 10, 2 * S at
            // 5, near 3 * S just before 0.
            const double ls = S * (1 + 0.2 * (10 - f));
            p.lit(4, x, ty, ls, ls, 0, alpha * f / 5);
            break;
        }
        case 10: {
            p.piece(1, x, y, S, S);
            p.lit(4, x, y, S, S, 0, alpha * f / 10);
            p.piece(2, x, y + bob, S, S);
            p.piece(3, x + lx(9), y + bob + ly(9), S, S);
            break;
        }
        case 11: {
            // The other pieces hang to one side of piece 1, so it is shifted 40 pixels the
            // opposite way.
            const double s = scale, x11 = x + (s > 0 ? 40 : -40);
            const double q2 = std::sin(t / 2), h = 20 * q2 * S, w = 10 * q2, cy = y + h;
            p.piece(1, x11, cy, s, S, w);
            const bool right = s > 0;
            // Adding the tilt w to both directions swings these pieces around the body with it, so
            // they stay attached as it rocks.
            const double tail_dir = right ? w + 165 : w + 5, head_dir = right ? w + 180 : w;
            const double tx = x11 + eng::dcos(tail_dir) * 75 * S, ty = cy - eng::dsin(tail_dir) * 75 * S;
            p.piece(2, tx, ty, s, S, 30 * q2 + w);
            // The flash is subtracted from a negative scale so that the mirrored copy grows too:
            // -1 at flash 10 becomes -2, not 0.
            p.lit(4, tx, ty, right ? s + 0.1 * f : s - 0.1 * f, S + 0.1 * f, 30 * q2 + w, alpha * 0.1 * f);
            const double hx = x11 + eng::dcos(head_dir) * 30 * S + lx(7), hy = cy - eng::dsin(head_dir) * 30 * S + ly(7);
            p.piece(3, hx, hy, s, S, w);
            break;
        }
        case 12: {
            const double y12 = y - 30 * S;
            p.piece(1, x, y12, S, S);
            p.piece(2, x, y12, S * B(0.03), S * B(0.03), 3 * q);
            // The look lean is added to a fixed offset, so the piece leans around its own rest
            // point.
            p.piece(3, x + lx(7) - 13 * S, y12 + ly(7) + 24 * S, S, S);
            break;
        }
        default: break;
    }
}

}  // namespace game
