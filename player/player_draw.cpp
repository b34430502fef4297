// The hero's Draw: afterimages, body and head, debuff overlays with their per-frame ticks,
// the gun, the oxygen bubble and the stack of small bars. The ticks change the game, so
// they run here once per drawn frame and never scale with the fight clock.
#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "art/sprite_table.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/ui_basic.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/hp.h"
#include "player/rescue.h"
#include "player/stages.h"

namespace game {

namespace {

using eng::kPi;
using eng::dsin;
using eng::dcos;
using eng::rgb;

// One tick of a damaging debuff: a share of the HP, at least 1 and at most 200.
double debuff_loss(double share) {
    // The share sets the upper bound of the roll: with 3000 HP, a share of 20 rolls up to 150 and
    // a share of 100 up to 30. When HP is below the share the bound floors to 0, and the outer max
    // still yields 1.
    const double hp = get_v2s(v2s_hp);
    return std::min(std::max(eng::irand2(1, eng::rfloor(hp / share)), 1.0), 200.0);
}

// Takes the loss as a positive number and negates it for the HP change. The death check comes last
// so that it sees the reduced HP; the tint is skipped when no number object comes back.
void tick_damage(player& self, double loss, double palette) {
    s_add_ghp(-loss);
    if (ef_num* n = c_ef_num(self.x, self.y + self.digy - 40, loss, 0)) n->image_blend = s_get_color(palette);
    CheckPlayerIsDie(self);
}

// The scatter draws from cosmetic_rng, not from the irand2 that debuff_loss rolls with, which
// keeps decoration apart from the rolls that decide damage.
void burst(player& self, int type, double n = 1) {
    const ParticleHandles& h = parts();
    q_ppc(h._p_OBJ, self.x + eng::cosmetic_rng().irand2(-20, 20), self.y + self.digy + eng::cosmetic_rng().irand2(-30, 30),
          type, n);
}

// Where the pieces of this frame go.
struct Pose {
    double cx = 0, cy = 0;          // centre (the neck line), with the chill shake
    double bob = 0;                 // head bob
    double bxs = 0, bys = 0;        // body scales
    double hxs = 0, hys = 0;        // head scales
    double hand = 0;                // grip below the neck line, along the body
};

// grow is a fraction added to the scale, so 0.1 draws the pieces 10% larger and 0 at their normal
// size. The head comes second to lie over the body, and it alone takes the bob.
void paint_pieces(const player& self, const Pose& q, double dx, double dy, double grow, int colour,
                  double alpha, bool body, bool head) {
    if (body)
        eng::draw_sprite_ext(static_cast<int>(self.sprb), 0, q.cx + dx, q.cy + dy, q.bxs * (1 + grow),
                             q.bys * (1 + grow), self.image_angle, colour, alpha);
    if (head)
        eng::draw_sprite_ext(static_cast<int>(self.sprh), 0, q.cx + dx, q.cy + dy + q.bob, q.hxs * (1 + grow),
                             q.hys * (1 + grow), self.image_angle, colour, alpha);
}

// A solid colour laid over the pieces.
void overlay(const player& self, const Pose& q, int colour, double alpha, bool body = true) {
    // Callers may pass a sine or an uncapped counter as alpha: values at or below 0 draw nothing,
    // and values above 1 are held at 1 further down.
    if (alpha <= 0) return;
    eng::draw_set_fog(true, colour);
    paint_pieces(self, q, 0, 0, 0, colour, std::min(alpha, 1.0), body, true);
    // Fog is a global draw state, so leaving it on would flatten every later sprite to this
    // colour.
    eng::draw_set_fog(false, 0);
}

// Queue_Shadow holds past centres, oldest first. It moves on by one entry each frame even when no
// trail is shown, so a trail has its positions ready the moment a dodge starts.
void afterimages(player& self, const Pose& q) {
    const int n = static_cast<int>(self.ShadowCount);
    eng::GArray& qs = self.Queue_Shadow;
    std::vector<eng::GArray> keep;
    for (std::size_t i = 0; i < qs.size(); ++i) keep.push_back(qs.get(i).arr());
    while (static_cast<int>(keep.size()) < n) keep.insert(keep.begin(), eng::GArray{q.cx, q.cy, self.shadow_fix_y});
    // The queue has been padded to n, so dropping the oldest entry and adding the current one
    // keeps its length. The trim that follows only matters when ShadowCount has become smaller
    // than the stored queue.
    keep.erase(keep.begin());
    keep.push_back(eng::GArray{q.cx, q.cy, self.shadow_fix_y});
    while (static_cast<int>(keep.size()) > n) keep.erase(keep.begin());
    qs.clear();
    for (auto& e : keep) qs.push(e);
    if (!(self.getavoid > 0 || self.avoidtime > 0) || ui_isopen() == 1) return;
    for (int i = 0; i < static_cast<int>(keep.size()); ++i) {
        double sx = keep[static_cast<std::size_t>(i)].num(0), sy = keep[static_cast<std::size_t>(i)].num(1);
        // Each image is shifted by how far 5 * goy has moved from the offset stored with it: goy
        // 10 against a stored 20 draws it 30 px lower.
        if (self.goy > 0) sy += 5 * self.goy - keep[static_cast<std::size_t>(i)].num(2);
        // With 14 entries the alpha climbs from 1/28 for the oldest to 0.5 for the newest.
        const double a = (i + 1) / 28.0;
        eng::draw_sprite_ext(static_cast<int>(self.sprb), 0, sx, sy, q.bxs, q.bys, self.image_angle,
                             static_cast<int>(self.ccx2), a);
        eng::draw_sprite_ext(static_cast<int>(self.sprh), 0, sx, sy + q.bob, q.hxs, q.hys, self.image_angle,
                             eng::c_white, a);
    }
}

// Step 7: the debuff overlays, and the ticks that go with them.
void debuffs(player& self, const Pose& q) {
    // Read once, before any tick. The burn test below reads self.die again, so it notices a change
    // made by the poison tick's death check.
    const bool alive = self.die == 0;
    const ParticleHandles& h = parts();
    if (self.ice > 0) {
        // Fades with the remaining frames: 300 left is a solid overlay, 150 is half.
        self.ice -= 1;
        overlay(self, q, rgb(0, 255, 255), self.ice / 300);
    }
    if (self.poison > 0) {
        self.poison -= 1;
        overlay(self, q, rgb(0, 128, 0), self.poison / 120 * 0.8);
        // Poison hurts once, when its countdown runs out, not while it lasts. Storing exactly 0
        // closes the outer test for the next frame.
        if (eng::rle(self.poison, 0) && alive) {
            self.poison = 0;
            tick_damage(self, debuff_loss(20), 1);
        }
        // Emits particles on one frame in five as the counter falls by 1.
        if (std::fmod(std::floor(self.poison), 5) == 0) burst(self, h._p_poison_t);
    }
    if (self.ffire > 0) {
        self.ffire -= 1;
        overlay(self, q, rgb(255, 0, 0), std::fabs(std::sin(self.ffire / 10)));
        // Burning hurts when the remaining count is 10, 70, 130 and so on, so a burn of 120 frames
        // hits twice. The tolerance absorbs rounding drift in the counter. A tick that falls due
        // in a jump or during a walk (pp 2) is lost, not postponed.
        const double left = std::round(self.ffire);
        if (std::fabs(self.ffire - left) < 1e-5 && static_cast<long long>(left) % 60 == 10 && self.jump == 0 &&
            self.pp != 2 && self.die == 0)
            tick_damage(self, debuff_loss(100), 5);
        burst(self, h._p_fire_t);
    }
    if (self.freeze > 0) {
        // Cleared on every frozen frame, so values that the Step assigns in between do not last.
        self.rhsp = self.ahsp = 0;
        self.freeze -= 1;
        overlay(self, q, rgb(0, 0, 255), self.freeze / 60);
        burst(self, h._p_freeze_t);
    }
    if (self.blind > 0) {
        self.blind -= 1;
        // Passing false for body darkens the head only.
        overlay(self, q, rgb(1, 0, 0), self.blind / 120, false);
        burst(self, h._p_blind_t);
    }
    // step_end adds rvsp to y for a dying hero and y grows downwards, so a negative rvsp means
    // rising: this glow shows on the way up and stops at the top of the jump.
    if (s_item_num(37) > 0 && self.rvsp < 0 && self.jump == 1)
        overlay(self, q, rgb(247, 115, 255), std::fabs(std::sin(self.atime3 / 5)));
    // The sine is negative for half of its cycle, and overlay ignores that half, so the tint
    // blinks with a peak alpha of 0.5.
    if (self.limit_time > 0) overlay(self, q, rgb(247, 115, 255), 0.5 * std::sin(self.anitime));
}

void gun(player& self, const Pose& q) {
    const int spr = static_cast<int>(self.sprg);
    // The kick pushes the gun against the aim: with fire_ani 8, an angle of 0 moves it 8 px left
    // and an angle of 90 moves it 8 px down. Both offsets are taken before fire_ani eases towards
    // 0, so this frame shows the full kick.
    self.fire_anix = -dcos(self.shotangle) * self.fire_ani;
    self.fire_aniy = dsin(self.shotangle) * self.fire_ani;
    self.fire_ani = SC_VS_TO(self.fire_ani, 0);
    // The grip lies q.hand along the body from the neck line. draw() uses the same formula for
    // draw_xx and draw_yy, so the two must change together.
    const double gx = q.cx - dsin(self.image_angle) * q.hand, gy = q.cy + dcos(self.image_angle) * q.hand;
    const double sx = 0.25 * self.img_dir;
    const double a = self.image_alpha;
    // While the kick lasts, this gun flies out ahead: subtracting three times the backward offset
    // puts it 30 px along the aim for a kick of 10. At rest it sits behind the hero, turned half
    // round from the usual hold.
    if (self.evo_41_on == 1) {
        if (self.fire_ani > 0) {
            eng::draw_sprite_ext(spr, 0, gx - 3 * self.fire_anix, gy - 3 * self.fire_aniy + q.bob, sx, 0.25,
                                 self.evo_41_shotangle - 90, eng::c_white, a);
        } else {
            const double rx = gx - 20 * self.img_dir, ry = gy + 10 + q.bob;
            eng::draw_sprite_ext(spr, 0, rx, ry, sx, 0.25, self.shotangle + 90, eng::c_white, a);
            if (self.evo_41_count > 0) {
                // Runs from 0 to 0.3, so the glow grows to 2.2 times the gun's size while its
                // alpha falls from 1 to 0.4.
                const double pulse = std::fabs(std::sin(3 * self.atime)) * 0.3;
                eng::draw_set_fog(true, rgb(255, 27, 125));
                eng::draw_sprite_ext(spr, 0, rx, ry, sx * (1 + pulse * 4), 0.25 * (1 + pulse * 4),
                                     self.shotangle + 90, rgb(255, 27, 125), std::max(0.0, 1 - 2 * pulse));
                eng::draw_set_fog(false, 0);
            }
        }
    } else {
        eng::draw_sprite_ext(spr, 0, gx + self.fire_anix, gy + self.fire_aniy + q.bob, sx, 0.25,
                             self.shotangle - 90, eng::c_white, a);
    }
    const double pulse = std::fabs(std::sin(self.atime3));
    if (global.g_gunid == 52)
        eng::draw_sprite_ext(sprite_of("spr_projectile"), 0, self.draw_xx, self.draw_yy, pulse, pulse, 0,
                             static_cast<int>(self.ssgunc), pulse);
    if (self.evo_45_on > 0 && self.evo_45_count > 0) {
        // The flash swells from nothing to twice the gun's normal scale of 0.25 and back.
        eng::draw_set_fog(true, rgb(255, 255, 0));
        eng::draw_sprite_ext(spr, 0, gx + self.fire_anix, gy + self.fire_aniy + q.bob, sx * 2 * pulse,
                             0.5 * pulse, self.shotangle - 90, rgb(255, 255, 0), a);
        eng::draw_set_fog(false, 0);
    }
}

void vbar(double x1, double y1, double x2, double y2, double v, int c1, int c2) {
    // v is a percentage here, whereas hbar takes a fraction. The fill rises from the bottom, so 25
    // on a 100 px bar colours the lowest 25 px, with c1 at the foot and c2 at the top.
    const double fill = std::clamp(v, 0.0, 100.0) / 100;
    eng::draw_set_alpha(1);
    eng::draw_set_colour(rgb(64, 64, 64));
    eng::draw_rectangle(x1, y1, x2, y2, false);
    if (fill > 0) eng::draw_rectangle_colour(x1, y2 - (y2 - y1) * fill, x2, y2, c2, c2, c1, c1, false);
}

void oxygen(player& self, const Pose& q) {
    // Slot 0 is the air left, 1 the drain rate, 2 the drawn bubble size, 3 the switch and 4 the
    // smoothed value for the bar. create() leaves the switch at 0, so nothing happens until it
    // becomes 1.
    eng::GArray& b = self.buble_v;
    if (b.num(3) != 1) return;
    // Only the duel itself uses up air: the walks between stairs and open overlays do not.
    if (self.pp == 1 && ui_isopen() != 1) {
        if (b.num(0) > 0) {
            // Whole frames of the drain empty it exactly: 5000 falls of 0.02 leave 2.7e-12.
            const double left = b.num(0) - b.num(1) * global.GAME_SPEED;
            b.set(0, eng::req(left, 0) ? 0 : left);
        } else {
            // Without air, slot 0 turns into a frame counter below zero. From 0 the first hit
            // comes at -31, after 31 frames; adding 30 restarts it at -1, so later hits come every
            // 30 frames. Unlike the drain, this count ignores GAME_SPEED.
            b.set(0, b.num(0) - 1);
            if (b.num(0) < -30) {
                const double loss = debuff_loss(100);
                // Tallies choking damage in slot 10. On reaching 300 it calls ac_player and drops
                // the tally to -99999, which keeps the call from repeating on the next hits.
                // Without a system object only the tally is skipped, and the damage still falls.
                if (system* s = eng::first<system>()) {
                    const double c = s->ac_flag_count.num(10) + loss;
                    s->ac_flag_count.set(10, c);
                    if (c >= 300) {
                        s->ac_flag_count.set(10, -99999);
                        ac_player(self, 0, 82, 4, -99);
                    }
                }
                burst(self, parts()._p_map1_1, 3);
                tick_damage(self, loss, 1);
                b.set(0, b.num(0) + 30);
            }
        }
    }
    // The size closes a tenth of the gap per frame: at image_yscale 0.7 the target is 2.1, so a
    // bubble starting at 0 goes to 0.21 and then 0.399. Once the air is gone it shrinks the same
    // way.
    const double target = b.num(0) > 0 ? 3 * std::fabs(self.image_yscale) : 0;
    b.set(2, b.num(2) + (target - b.num(2)) / 10);
    const double size = b.num(2) + 0.1 * std::sin(self.anitime);
    if (size > 0)
        eng::draw_sprite_ext(sprite_of("spr_buble"), 0, q.cx, q.cy, size, size, 0, eng::c_white, 0.4);
    // Eased before the no_draw_bar test, so a bar that comes back into view already shows a
    // current value.
    b.set(4, b.num(4) + (b.num(0) - b.num(4)) / 10);
    if (self.no_draw_bar == 1) return;
    // The bar stands behind the hero, on the side opposite to img_dir.
    const double x1 = self.img_dir >= 0 ? self.x - 60 : self.x + 50;
    vbar(x1, q.cy - 50, x1 + 10, q.cy + 50, std::max(b.num(4), 0.0), rgb(0, 0, 255), s_get_color(2));
}

void element_bars(player& self, const Pose& q) {
    struct E { double value; int colour; };
    // The divisors turn raw charge into the percentage vbar expects: slots 13 and 15 are full at
    // 600, slot 14 at 1200.
    const E es[] = {{self.item_sp.num(13) / 6, rgb(255, 95, 90)},
                    {self.item_sp.num(14) / 12, rgb(51, 167, 247)},
                    {self.item_sp.num(15) / 6, rgb(21, 205, 81)}};
    int n = 0;
    for (const E& e : es) {
        if (e.value <= 0) continue;
        // n counts only the bars drawn, so an empty element leaves no gap. Facing right, the first
        // spans x - 70 to x - 65, just outside the oxygen bar, and the next starts at x - 75.
        const double x1 = self.img_dir >= 0 ? self.x - 70 - 5 * n : self.x + 65 + 5 * n;
        vbar(x1, q.cy - 50, x1 + 5, q.cy + 50, e.value, e.colour, e.colour);
        ++n;
    }
}

// A bar above the hero, 100 px wide, filling from the left.
void hbar(double x, double top, double h, double v, int c1, int c2) {
    // Clamping lets callers pass ratios outside 0 to 1: too much shows as full, and a negative
    // value leaves only the grey backing.
    const double fill = std::clamp(v, 0.0, 1.0);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(rgb(64, 64, 64));
    eng::draw_rectangle(x - 50, top, x + 50, top + h, false);
    if (fill > 0) eng::draw_rectangle_colour(x - 50, top, x - 50 + 100 * fill, top + h, c1, c2, c2, c1, false);
}

// Besides drawing, this moves the cursor in slot 31, so the sweep advances only on frames where
// the bar is drawn.
void timing_bar(player& self, double top) {
    eng::GArray& s = self.item_sp;
    const double g = global.GAME_SPEED;
    // The cursor gains at most 1 per frame; slow motion slows it, but a GAME_SPEED above 1 does
    // not hurry it. Past 100 it starts again at 0.
    double cur = s.num(31) + (g < 1 ? g : 1);
    if (cur > 100) cur = 0;
    s.set(31, cur);
    // Half the width of the inner zone. It narrows as slot 33 grows: 4 gives 8 and 15 gives the
    // minimum of 1, each times slot 34, with a ceiling of 15.
    const double w = std::min(std::max(1.0, 12 - s.num(33)) * s.num(34), 15.0);
    const double x0 = self.x - 50, y0 = top - 10, y1 = top + 5;
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    eng::draw_rectangle(x0 - 1, y0 - 1, x0 + 101, y1 + 1, true);
    eng::draw_set_colour(rgb(64, 64, 64));
    eng::draw_rectangle(x0, y0, x0 + 100, y1, false);
    const double t = s.num(32);
    eng::draw_set_colour(rgb(0, 128, 128));
    // With the target at 50 and w at 12, the outer zone covers 23 to 77 and the inner one 38 to
    // 62; both are cut off at the ends of the bar.
    eng::draw_rectangle(x0 + std::max(0.0, t - w - 15), y0, x0 + std::min(100.0, t + w + 15), y1, false);
    eng::draw_set_colour(rgb(192, 192, 192));
    eng::draw_rectangle(x0 + std::max(0.0, t - w), y0, x0 + std::min(100.0, t + w), y1, false);
    const double d = std::fabs(cur - t);
    // Uses the same limits as the two zones, so the cursor's colour agrees with the zone it is in:
    // in the example above, 62 is red, 63 light blue and 78 yellow.
    eng::draw_set_colour(d <= w ? rgb(255, 0, 0) : d <= w + 15 ? rgb(106, 206, 255) : rgb(235, 235, 2));
    eng::draw_rectangle(x0, y0 + 4, x0 + cur, y1 - 4, false);
    eng::draw_set_colour(eng::c_white);
    eng::draw_text_transformed(x0 - 12, y0, eng::num_to_text(s.num(33)), 0.3, 0.3, 0);
}

void bar_stack(player& self, const Pose& q) {
    // The bars sit over a plain hero's head; a taller head (the giant outfit) lifts them.
    const int h = static_cast<int>(self.sprh);
    const double plain_head = eng::sprite_exists(h) ? eng::sprite_get_yoffset(h) * kPlainPieceScale : 0;
    // Only the extra height counts: a head drawn 70 px tall where a plain one takes 50 lifts the
    // bars by 20, and a smaller head does not lower them. A missing sprite gives no lift.
    const double lift = std::max(0.0, std::fabs(q.hys) * (eng::sprite_exists(h) ? eng::sprite_get_yoffset(h) : 0) - plain_head);
    const double cx = self.x, cy = q.cy - lift;
    if (self.die == 0) hbar(cx, cy - 80, 5, self.supertime / self.supertimeMAX, s_get_color(5), s_get_color(4));
    if (self.evo_1_on > 0 && global.g_gunid == 1 && self.evo_1_clv > 0) {
        // One icon per unit of evo_1_clv, 20 px apart and centred, so three sit at -20, 0 and 20.
        // The first evo_1_count are opaque and the rest faint.
        const int n = static_cast<int>(self.evo_1_clv);
        int col = eng::c_white;
        if (self.evo_1_count >= self.evo_1_clv) col = rgb(51, 167, 247);
        if (self.evo_1_lv == self.evo_1_clv && self.evo_1_count >= self.evo_1_clv) col = rgb(255, 95, 90);
        const int icon = sprite_of("spr_bullet_plain");
        for (int i = 0; i < n; ++i)
            eng::draw_sprite_ext(icon, 0, cx + (i - (n - 1) / 2.0) * 20, cy - 60, 0.3, 0.3, 90, col,
                                 i < self.evo_1_count ? 1 : 0.4);
    }
    // top is the next free row. Each bar moves it up by 5, its own height, so the visible bars
    // stack without gaps in the order of the tests below.
    double top = cy - 90;
    auto bar = [&](double v, int c) {
        hbar(cx, top, 5, v, c, c);
        top -= 5;
    };
    if (self.evo_3_on > 0) bar(self.evo_3_sp / 500, rgb(255, 95, 90));
    if (global.g_gunid == 54) {
        timing_bar(self, top);
        // The timing bar reaches from 10 above top to 5 below it, so the next bar needs a step of
        // 15 to sit flush on it.
        top -= 15;
    }
    // The two share one row: the alarm bar for gun 13 appears only when the lock bar does not.
    if (self.lock.num(0) > 0 && s_out_isex(20) == 1) bar(self.lock.num(3) / 120, rgb(255, 255, 0));
    else if (global.g_gunid == 13 && self.alarms[4] > 0) bar(self.alarms[4] / 60.0, rgb(255, 255, 0));
    if (self.max_xuli > 0) bar(self.max_xuli / 600, rgb(255, 95, 90));
    if (self.getavoid > 0) bar(self.getavoid / self.getavoid2, rgb(247, 115, 255));
    // create() sets wudi2 to 0, so the floor of 1 prevents a division by zero; the angel and ako_3
    // bars are guarded alike.
    if (self.wudi > 0) bar(self.wudi / std::max(self.wudi2, 1.0), eng::c_white);
    if (self.angel.num(0) > 0 && s_out_isex(29) == 1) bar(self.angel.num(0) / std::max(self.angel.num(2), 1.0), rgb(235, 235, 2));
    if (self.devil.num(0) > 0 && s_out_isex(28) == 1) bar(self.devil.num(0) / 1000, rgb(146, 2, 255));
    if ((self.body_id == 31 || self.head_id == 31 || s_out_isex(31) == 1 || self.body_id == 26) &&
        self.item_sp.num(9) > 0)
        bar(self.item_sp.num(8) / self.item_sp.num(9), rgb(51, 167, 247));
    if (self.ako_3_time > 0) bar(self.ako_3_time / std::max(self.ako_3_max, 1.0), rgb(255, 95, 90));
    if (self.ako_5_time > 0) {
        // clear_counters leaves this maximum at 0. The replacement is stored in the hero, so it
        // stays in place after this frame.
        if (self.ako_5_timemax == 0) self.ako_5_timemax = 1;
        bar(self.ako_5_time / self.ako_5_timemax, rgb(51, 167, 247));
    }
    if (self.electric > 0) bar(self.electric / 600, rgb(235, 235, 2));
    if (self.death_time > 0) bar(self.death_time / 13, rgb(146, 2, 255));
    if (self.limit_time > 0) bar(self.limit_time / 1800, rgb(247, 115, 255));
    if (self.destory_time > 0) bar(self.destory_time / 300, rgb(255, 0, 0));
    // Shows only the upper half of slot 18's range: with slot 37 at 2, a value of 1 is empty, 1.5
    // is half and 2 is full.
    if (self.item_sp.num(18) > 0 && self.item_sp.num(37) > 0)
        bar((self.item_sp.num(18) - self.item_sp.num(37) / 2) / (self.item_sp.num(37) / 2), rgb(21, 205, 81));

    // The reload bar, no border.
    const double rtop = cy - 70, rbot = cy - 67;
    eng::draw_set_alpha(1);
    eng::draw_set_colour(rgb(192, 192, 192));
    eng::draw_rectangle(cx - 50, rtop, cx + 50, rbot, false);
    // Fills as nofire runs down: 10 or more is empty, 5 is half, 0 is full.
    const double fill = std::clamp(1 - self.nofire / 10, 0.0, 1.0);
    eng::draw_set_colour(rgb(0, 255, 255));
    eng::draw_rectangle(cx - 50, rtop, cx - 50 + 100 * fill, rbot, false);
    if (self.nofire <= 0) {
        // atime2 moves only while the gun is ready, so the outline's pulse pauses during a reload
        // and resumes where it stopped.
        self.atime2 += 0.05;
        const double p = std::fabs(std::sin(self.atime2));
        eng::draw_set_alpha(p);
        eng::draw_set_colour(rgb(255, 255, 0));
        eng::draw_rectangle(cx - 50 - 5 * p, rtop - 3 * p, cx + 50 + 5 * p, rbot + 3 * p, true);
    }
    // The outline may leave a partial alpha behind, which would carry over into whatever is drawn
    // next.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

}  // namespace

// One Pose is built first and handed to the helpers, so pieces, overlays and gun share the same
// shake and scale. The call order is also the layering, with later pieces on top.
void player::draw() {
    Pose q;
    // 1. Centre, chill shake and bob.
    const double shake = 3 * ice / 300;
    // The jitter fades with the chill: up to 3 px either way at ice 300, 1 px at 100. It goes into
    // the pose only, so x and y stay untouched.
    const double sx = ice > 0 ? eng::cosmetic_rng().random_range(-shake, shake) : 0;
    const double sy = ice > 0 ? eng::cosmetic_rng().random_range(-shake, shake) : 0;
    q.cx = x + sx;
    q.cy = y + digy + sy;
    q.bob = std::fabs(std::sin(anitime)) * 2;
    const double fb = painted_factor(static_cast<int>(sprb), kPlainPieceScale);
    const double fh = painted_factor(static_cast<int>(sprh), kPlainPieceScale);
    const double breath = std::sin(anitime) * bs_breath;
    // The breath swells the hero, so the piece scale shrinks it with the body.
    q.bxs = (image_xscale + breath * eng::sign(image_xscale)) * bs * fb;
    // Breath changes the body's width alone. With create()'s values, the factor before bs and fb
    // swings between 0.67 and 0.73, and the sign keeps a mirrored hero swelling in step.
    q.bys = image_yscale * bs * fb;
    q.hxs = image_xscale * hs * fh;
    q.hys = image_yscale * hs * sphs * fh;
    // The gun is held at the hands, part way down the body that hangs from the neck line.
    const int b = static_cast<int>(sprb);
    // A body sprite 200 high with its origin at 50 and a scale of 0.4 puts the grip 0.42 * 150 *
    // 0.4 = 25.2 px down. A missing sprite leaves it at the neck line.
    q.hand = eng::sprite_exists(b) ? 0.42 * (eng::sprite_get_height(b) - eng::sprite_get_yoffset(b)) * std::fabs(q.bys) : 0;
    const double hx = q.cx - dsin(image_angle) * q.hand, hy = q.cy + dcos(image_angle) * q.hand;
    // Dividing by 4 matches the gun's 0.25 drawing scale: an offset of 70 lands 17.5 px along the
    // aim. This must precede gun(), which draws the marker of gun 52 at this point.
    draw_xx = hx + dcos(shotangle) * sprg_yoffset / 4;
    draw_yy = hy - dsin(shotangle) * sprg_yoffset / 4;
    draw_hy = q.bob;

    // 2. The pet's puppet string.
    if (show_puppet == 1) {
        // The top of the string eases after x while its lower end is fixed to the hero, so it
        // slants when the hero moves.
        puppet_x = SC_VS_TO(puppet_x, x);
        eng::draw_set_alpha(0.3);
        eng::draw_set_colour(eng::c_white);
        eng::draw_line_width(x, y, puppet_x, -200, 6);
        eng::draw_set_alpha(1);
    }
    // 3. Afterimages.
    afterimages(*this, q);
    // 4. Evolved gun 13's shield.
    if (evo_13_on > 0) paint_pieces(*this, q, 0, 0, 0.1 + 0.015 * evo_13_count, static_cast<int>(ccx2), 0.3 * image_alpha, true, true);
    // 5. Body, then head.
    eng::draw_sprite_ext(b, 0, q.cx, q.cy, q.bxs, q.bys, image_angle, static_cast<int>(ccx2), image_alpha);
    eng::draw_sprite_ext(static_cast<int>(sprh), 0, q.cx, q.cy + q.bob, q.hxs, q.hys, image_angle, eng::c_white,
                         image_alpha);
    // 6. Immunity charges.
    if (getimmune > 0) {
        const double s = 7 * std::fabs(q.hxs) * 0.35;
        eng::draw_sprite_ext(sprite_of("spr_ef_safe"), 3 * anitime, q.cx, q.cy, s, s, 0, eng::c_white, 0.8);
        eng::draw_set_colour(eng::c_white);
        eng::draw_text_transformed(q.cx + 40 * img_dir, q.cy + 25, eng::num_to_text(getimmune), 0.3, 0.3,
                                   -20 * img_dir);
    }
    // 7. Debuffs.
    debuffs(*this, q);
    // 8. Nothing more for a falling hero.
    if (die >= 1) return;
    // 9-10. The gun and its markers.
    gun(*this, q);
    // 11-13. Oxygen and bars.
    oxygen(*this, q);
    // Tested only after oxygen(), because that call also drains air and deals choking damage,
    // which must go on with the bars hidden.
    if (no_draw_bar == 1) return;
    element_bars(*this, q);
    bar_stack(*this, q);
}

}  // namespace game
