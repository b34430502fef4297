// The detail card's drawing: a dark backdrop, stars behind and in front, the two faces as
// leaning panels, the floor block, the figure with its shadow copy, the top panels, the tilt
// tip and the buttons. The scene leans with the app's smoothed tilt.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/art.h"
#include "companions/pet.h"
#include "core/ui_3dinfo.h"
#include "core/design_space.h"
#include "core/markup.h"
#include "core/readable.h"
#include "core/fonts.h"
#include "effects/ui_bg_star.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "growth/draw_ui_star.h"

namespace game {

namespace {

// Size of a painted face in its own pixels. draw_faces() shows it 220 design pixels high in both
// layouts, but squeezes the width to 200 plus the lean when the faces stand side by side.
constexpr int kFaceW = 453, kFaceH = 220;
constexpr double kMarkupW = ui_3dinfo::kMarkupWidth;
constexpr int kGrey = eng::make_colour_rgb(64, 64, 64);

// Design to room pixels along one axis: the view's origin plus the design value scaled.
struct Axis {
    double origin, scale;
    double operator()(double v) const { return origin + v * scale; }
};
// The card's conversion through the view as it is now: X, Y, and S the room pixels of one
// design pixel across.
struct DesignFrame {
    Axis X, Y;
    double S;
};
// Read afresh by each drawing method, so a change of view between frames is followed. Y has its
// own scale, which need not equal S.
DesignFrame design_frame() {
    DesignXY d;
    view_v_set(d);
    return {{d.sxx, d.sxs}, {d.syy, d.sys}, d.sxs};
}

// The smooth approach: a tenth of the way, at least 1, snapping when within 1.
double approach(double v, double target) {
    const double d = target - v;
    if (std::fabs(d) <= 1) return target;
    const double stepv = std::max(1.0, std::fabs(d) / 10);
    return v + (d > 0 ? stepv : -stepv);
}

std::string plain_lines(std::string s) {
    s = eng::string_replace_all(s, "#", "\n");
    return s;
}

// Paints one face into a new sprite: the tinted card background, then its blocks from the top.
int paint_face(const ui_3dinfo::Face& face, int colour) {
    const int surf = eng::surface_create(kFaceW, kFaceH);
    if (surf < 0) return -1;
    eng::surface_set_target(surf);
    eng::draw_clear_alpha(0, 0);
    const int bg = sprite_of("spr_ui_3dbg");
    // The light plate takes the card colour, dimmed so white texts read on it.
    if (bg >= 0) eng::draw_sprite_stretched_ext(bg, 0, 0, 0, kFaceW, kFaceH, eng::merge_colour(colour, 0, 0.7), 1);
    eng::draw_set_font(fx_text_font());
    eng::draw_set_valign(eng::VAlign::top);
    eng::draw_set_alpha(1);
    // The pen position: each block moves it down by its drawn height plus a gap of 6, and an empty
    // block takes no space at all.
    double y = 18;
    using B = ui_3dinfo::FaceBlock;
    for (const B& b : face) {
        if (b.text.empty()) continue;
        // Height left above an 8 pixel bottom margin: 194 at the start. It is held at 20 or more
        // so that a crowded face cannot give a zero or negative height to the scaling below.
        const double room = std::max(20.0, kFaceH - 8 - y);
        // The faces show one face pixel per design pixel down the screen: a line is raised
        // to the readable minimum, and only a text too long for its face shrinks below it.
        if (b.align == B::markup) {
            eng::draw_set_halign(eng::HAlign::left);
            const MarkupResult r = measure_text_custom(b.text, b.scale);
            const double box_h = std::min(200.0, room);
            double s = get_text_auto_scale(b.scale, r.width, r.height, kMarkupW, box_h);
            const double least = readable_scale(s);
            // The size was measured at b.scale, so it is rescaled before the comparison: 300 wide
            // at 0.5 becomes 360 at 0.6. The readable scale is used only if both width and height
            // still fit.
            if (r.width * least / b.scale <= kMarkupW && r.height * least / b.scale <= box_h) s = least;
            y += draw_text_custom(30, y, b.text, s, 1, b.colour).height + 6;
        } else if (b.is_markup) {
            eng::draw_set_halign(eng::HAlign::centre);
            const MarkupResult r = measure_text_custom(b.text, b.scale);
            double s = readable_scale(b.scale);
            // Shrinks to exactly fit_w: a text 400 wide at scale 0.5 with a limit of 300 gets
            // 0.375. A fit_w of 0 means no limit.
            if (b.fit_w > 0 && r.width * s / b.scale > b.fit_w) s = b.scale * b.fit_w / r.width;
            y += draw_text_custom(225, y, b.text, s, 1, b.colour).height + 6;
        } else {
            const bool left = b.align == B::left;
            eng::draw_set_halign(left ? eng::HAlign::left : eng::HAlign::centre);
            std::string s = plain_lines(b.text);
            // Lines are broken before measuring, since breaking changes both width and height.
            if (b.brk > 0) s = s_strbreak(s, b.brk);
            const double w = eng::string_width(s), h = eng::string_height(s);
            double sc = readable_scale(b.scale);
            // Height is fitted first, then width. The second step can only lower the scale, so the
            // height still fits: 300 high in a room of 194 gives about 0.65, and a width of 800
            // brings it down to about 0.54.
            if (h * sc > room) sc = room / h;
            if (w * sc > kFaceW - 20) sc = (kFaceW - 20) / w;
            eng::draw_set_colour(b.colour);
            eng::draw_text_transformed(left ? 25 : 225, y, s, sc, sc, 0);
            y += eng::string_height(s) * sc + 6;
        }
    }
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_halign(eng::HAlign::left);
    // Drawing must be turned away from the surface before it is copied and freed. The sprite holds
    // its own copy of the picture.
    eng::surface_reset_target();
    const int spr = eng::sprite_create_from_surface(surf, 0, 0, kFaceW, kFaceH, 0, 0);
    eng::surface_free(surf);
    return spr;
}

}  // namespace

// Takes the id by reference and sets it to -1, so the repeated calls from build_faces(),
// paint_faces() and destroy() delete a picture once.
void ui_3dinfo::free_face(double& spr) {
    if (spr >= 0) eng::sprite_delete(static_cast<int>(spr));
    spr = -1;
}

// The face's words as plain text, one block to a line. An index other than 0 or 1 reads the first
// face. Markup blocks lose their marks, while plain blocks keep their # signs.
std::string ui_3dinfo::face_text(int k) const {
    std::string out;
    for (const FaceBlock& b : face[k < 0 || k > 1 ? 0 : k]) {
        if (b.text.empty()) continue;
        if (!out.empty()) out += "\n";
        out += b.align == FaceBlock::markup || b.is_markup ? measure_text_custom(b.text, 1).plain : b.text;
    }
    return out;
}

void ui_3dinfo::paint_faces() {
    free_face(surf_spr1);
    free_face(surf_spr2);
    const int card = static_cast<int>(cc.num(0));
    // A face's own colour wins when it is 0 or more; a negative one falls back to the card colour.
    surf_spr1 = paint_face(face[0], face[0].colour >= 0 ? face[0].colour : card);
    surf_spr2 = paint_face(face[1], face[1].colour >= 0 ? face[1].colour : card);
    // Remembers which renderer owns the pictures, for the comparison in draw().
    painted_by = eng::current_renderer();
}

void ui_3dinfo::draw() {
    if (!faces_ready()) return;
    // Pictures live in one backend; a new one (a screenshot) paints them again.
    if (painted_by != eng::current_renderer()) paint_faces();
    // One missing face is enough to skip the whole card, backdrop and buttons included.
    if (surf_spr1 < 0 || surf_spr2 < 0) return;
    const auto [X, Y, S] = design_frame();
    const double a = std::clamp(image_alpha, 0.0, 1.0);

    eng::draw_set_colour(0);
    eng::draw_set_alpha(0.9 * a);
    // Reaches past the design area by the tall band and 20 more, so the fade leaves no bright
    // strip at the edges.
    eng::draw_rectangle(X(-20), Y(-kTallBand - 20), X(kDesignWidth + 20), Y(kDesignHeight + kTallBand + 20), false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(0xFFFFFF);

    movx = approach(movx, 100 * tilt_x);
    movy = approach(movy, 100 * tilt_y);
    // Sideways lean is five times as sensitive: a tilt of 0.2 settles at 20 / 20 = 1, while vy
    // needs a tilt of 1 to get there. This comes first because the methods below read vx and vy.
    vx = std::clamp(movx / 20, -1.0, 1.0);
    vy = std::clamp(movy / 100, -1.0, 1.0);

    // The order is the layering, back to front. draw_faces() must also come before the floor and
    // the top panels, as it sets fix_y, face2_x and face2_y for them.
    draw_stars(true);
    draw_faces();
    draw_floor_and_figure();
    draw_stars(false);
    draw_top_panels();
    draw_tip_and_buttons();
}

void ui_3dinfo::draw_stars(bool behind) {
    const auto [X, Y, S] = design_frame();
    eng::with<ui_bg_star>([&](ui_bg_star& s) {
        // Each star is drawn by exactly one of the two passes; one at the card's own depth goes in
        // front.
        if ((s.depth > depth) != behind) return;
        eng::draw_sprite_ext(static_cast<int>(s.sprite_index), s.image_index, X(s.x), Y(s.y), s.image_xscale * S,
                             s.image_yscale * Y.scale, s.image_angle, static_cast<int>(s.image_blend),
                             std::clamp(s.image_alpha, 0.0, 1.0) * std::clamp(image_alpha, 0.0, 1.0));
    });
}

// Draws each face as a slanted panel. The outer edge stays put, while the inner edge is raised by
// R and moves sideways with the lean, so that one panel widens as the other narrows.
void ui_3dinfo::draw_faces() {
    const auto [X, design_y, S] = design_frame();
    // Adds the card's own vertical shift to every face corner, so the numbers below stay the same
    // for heroes and the other cards.
    const auto Y = [&](double y) { return design_y(y + info_y); };
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    double c1x, c1y, c2x, c2y, w, h, R, L1, L2;
    if (show_type == 0) {
        fix_y = 100 * vy;
        c1x = 110, c1y = 650 + fix_y, c2x = 610, c2y = 650 + fix_y;
        // L1 and L2 add up to 240. At vx 0 the panels span 10 to 330 and 390 to 710; at vx 1 the
        // first reaches 450 and the second starts at 510, so they do not meet.
        w = 200, h = 220, R = 130, L1 = 120 * vx + 120, L2 = 120 - 120 * vx;
    } else {
        // For show_type 2, level and with fix_y2 at 350, the face centres lie at 200 + 450 = 650
        // and 950 before info_y is added.
        fix_y = 100 * vy + (show_type == 2 ? fix_y2 + 100 : 0);
        const double base1 = show_type == 1 ? 550 : 200, base2 = show_type == 1 ? 850 : 500;
        c1x = 270, c1y = base1 + fix_y, c2x = 450, c2y = base2 + fix_y;
        w = 450, h = 220, R = 60, L1 = 40 * vx + 40, L2 = 40 - 40 * vx;
    }
    // Corners go top left, top right, bottom right, bottom left. Both right-hand corners carry L1
    // and R, which keeps that edge upright.
    eng::draw_sprite_pos(static_cast<int>(surf_spr1), 0, X(c1x - w / 2), Y(c1y - h / 2), X(c1x + w / 2 + L1),
                         Y(c1y - h / 2 - R), X(c1x + w / 2 + L1), Y(c1y + h / 2 - R), X(c1x - w / 2), Y(c1y + h / 2),
                         0.7 * a);
    eng::draw_sprite_pos(static_cast<int>(surf_spr2), 0, X(c2x - w / 2 - L2), Y(c2y - h / 2 - R), X(c2x + w / 2),
                         Y(c2y - h / 2), X(c2x + w / 2), Y(c2y + h / 2), X(c2x - w / 2 - L2), Y(c2y + h / 2 - R),
                         0.7 * a);
    face2_x = c2x;
    // info_y is added here because the figure is drawn through the plain frame, without the
    // shifted Y used above.
    face2_y = c2y + info_y;
}

// Draws one body and head at a design position. f is the sideways shift between shadow and lit
// copy, s is 1 or -1 for the facing, b widens the body with the breath and dbob moves the head.
void ui_3dinfo::draw_figure_at(double px, double py, int body, int head, double f, double s, double b,
                               double dbob) {
    const auto [X, Y, S] = design_frame();
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    const double by = py - 110 - add_y, hy = py - 110 + dbob - add_y;
    // Shadow copy first, then the lit copy shifted against it and squeezed by the lean.
    if (body >= 0)
        eng::draw_sprite_ext(body, image_index, X(px), Y(by), std::fabs(1 + b) * s * add_s * S, add_s * S, spr_angle,
                             kGrey, a);
    if (head >= 0)
        eng::draw_sprite_ext(head, image_index, X(px), Y(hy), s * add_s * S, add_s * S, spr_angle, kGrey, a);
    // A negative spr_cc stands for no tint.
    const int tint = spr_cc < 0 ? 0xFFFFFF : static_cast<int>(spr_cc);
    // At least 1, as the widths are divided by below. A width of 120 with a shift of 12 leaves the
    // lit copy at 0.9 of its width.
    const double w1 = std::max(1.0, spr_w), w2 = std::max(1.0, spr_w2);
    if (body >= 0)
        eng::draw_sprite_ext(body, image_index, X(px - f), Y(by), std::fabs(1 + b) * s * add_s * (w1 - std::fabs(f)) / w1 * S,
                             add_s * S, spr_angle, tint, a);
    if (head >= 0)
        eng::draw_sprite_ext(head, image_index, X(px - f), Y(hy), s * add_s * (w2 - std::fabs(f)) / w2 * S, add_s * S,
                             spr_angle, tint, a);
    // The large elves wear a halo that pulses and vanishes while the sine is negative.
    if (iself == 1 && add_s > 2.6) {
        const int halo = sprite_of("spr_3d_halo");
        const double ha = a * std::sin(anitime);
        if (halo >= 0 && ha > 0)
            eng::draw_sprite_ext(halo, 0, X(px - f), Y(hy), std::fabs(1.5 + b) * add_s * (w1 - std::fabs(f)) / w1 * S,
                                 add_s * S, 0, tint, ha);
    }
}

void ui_3dinfo::draw_floor_and_figure() {
    const auto [X, Y, S] = design_frame();
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    // Without a floor the figure stands at the second face; with one, it moves to the centre of
    // the block.
    double px = face2_x, py = face2_y;
    if (show_floor > 0) {
        // The block takes half of the faces' extra drop: with fix_y2 at 350 in the stacked layout,
        // cy is 960 + 450 - 175 = 1235. k moves the near and far corners in opposite directions,
        // so the block seems to turn.
        const double cx = 360, cy = 960 + fix_y - fix_y2 / 2, k = 120 * vx;
        const int floor = sprite_of("spr_3d_floor");
        if (floor >= 0) {
            eng::draw_sprite_pos(floor, 0, X(cx - 300), Y(cy), X(cx + k), Y(cy - 130), X(cx + 300), Y(cy), X(cx - k),
                                 Y(cy + 130), a);
            // The left and right sides hang from the top's lower edges and share the corner at cx
            // - k, so both must use the same k or a gap would open.
            eng::draw_sprite_pos(floor, 1, X(cx - 300), Y(cy), X(cx - k), Y(cy + 130), X(cx - k), Y(cy + 390),
                                 X(cx - 300), Y(cy + 260), a);
            eng::draw_sprite_pos(floor, 2, X(cx - k), Y(cy + 130), X(cx + 300), Y(cy), X(cx + 300), Y(cy + 260),
                                 X(cx - k), Y(cy + 390), a);
        }
        px = cx;
        py = cy;
        floor_y = cy;
    }
    if (show_obj <= 0) return;
    // One clock for breath, bob, halo and the tilt tip. It moves on per draw and stands still when
    // the card shows no figure.
    anitime += 0.1;
    const double b = std::sin(anitime) * bs_breath;
    const double dbob = std::fabs(2 * std::sin(anitime)) + 1;
    const double f = 12 * vx;
    // The figure is mirrored as soon as the scene leans to the positive side.
    const double s = f > 0 ? -1 : 1;
    if (iself == 1) {
        spr_angle += 3;
        spr_cc = cc.num(0);
    }
    if (istype == 2) {
        // Pet 9 takes its pose from the tilt value that twins_secret() stores; the others get 0.
        const double pose = type == 9 ? secret : 0;
        draw_spelf(type, X(px - f), Y(py - 110 - add_y + 5 * std::sin(anitime / 2)), 1.5 * s * S, a, 999, anitime, 0,
                   -1, {pose, pose});
        return;
    }
    if (istype == 9 || istype == 10) {
        // The heads keep their sides, 80 to the left and right, and istype 10 exchanges just the
        // bodies beneath them.
        const bool swapped = istype == 10;
        draw_figure_at(px - 80, py, static_cast<int>(swapped ? sprb2 : sprb), static_cast<int>(sprh), f, s, b, dbob);
        draw_figure_at(px + 80, py, static_cast<int>(swapped ? sprb : sprb2), static_cast<int>(sprh2), f, s, b, dbob);
        return;
    }
    draw_figure_at(px, py, static_cast<int>(sprb), static_cast<int>(sprh), f, s, b, dbob);
}

void ui_3dinfo::draw_top_panels() {
    const auto [X, Y, S] = design_frame();
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    // The first two panels follow the faces' vertical movement at a tenth of its size.
    const double t = fix_y / 10;
    const int box = sprite_of("spr_up_box");
    eng::draw_set_font(fx_text_font());
    eng::draw_set_valign(eng::VAlign::top);
    auto panel = [&](double top, double height, double alpha) {
        if (box >= 0) eng::draw_sprite_stretched_ext(box, 0, X(36), Y(top), 648 * S, height * S, 0x503c28, alpha);
    };
    auto centred = [&](double y, const std::string& s, double sc, double alpha, double sep = 0) {
        eng::draw_set_halign(eng::HAlign::centre);
        draw_text_custom(X(360), Y(y), s, sc * S, alpha, 0xFFFFFF, sep);
    };
    if (ishero > 1) {
        // The panel slides in with the fade: its top goes from -460 at a = 0 to -60 at a = 1. The
        // texts use slightly larger factors and settle inside it.
        panel(-460 + 400 * a + t, 330, 0.8 * a);
        centred(-400 + 430 * a + t, "-英雄天赋详情-", 0.9, 0.9 * a);
        eng::draw_set_halign(eng::HAlign::left);
        draw_text_custom(X(60), Y(-400 + 455 * a + t), hero_ability_text, 0.5 * S, a);
    }
    if (sp_type == 2) {
        panel(-600 + 400 * a + t, 440, 0.8 * a);
        centred(-390 + 410 * a + t, "-觉醒条件-", 0.7, a);
        if (!spak_text.empty()) centred(-390 + 430 * a + t, spak_text, 0.5, a);
        centred(-410 + 480 * a + t, hero_ability_text, 0.5, a, 45);
    }
    if (sp_type == 1) {
        panel(-460 + 460 * a, 330, 0.8 * a);
        centred(-400 + 500 * a, "-星之力 转换 灵魂-", 0.9, a);
        centred(-400 + 550 * a, "当前阶段灵魂剩余:" + eng::num_to_text(buy_soul_max), 0.7, a);
        // Shows the sum before buying: 40 souls at 5 stars each read 40x5=200.
        centred(-400 + 650 * a,
                eng::num_to_text(buy_soul_now) + "x" + eng::num_to_text(buy_soul_cost) + "=" +
                    eng::num_to_text(buy_soul_now * buy_soul_cost),
                0.6, a);
        draw_ui_star();
    }
    eng::draw_set_halign(eng::HAlign::left);
}

void ui_3dinfo::draw_tip_and_buttons() {
    const auto [X, Y, S] = design_frame();
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    eng::draw_set_font(fx_text_font());
    if (ui_ani == 0) {
        // The tip rests at 1240 until the clock passes 12, about 120 draws. Then it sinks half a
        // design pixel a draw, starting from the same height because 1180 + 5 * 12 is 1240.
        const double ty = anitime <= 12 ? 1280 - 40 * a : 1220 - 40 * a + 5 * anitime;
        eng::draw_set_colour(kGrey);
        eng::draw_set_alpha(0.8 * a);
        eng::draw_rectangle(X(360 - tip_w / 2 - 20), Y(ty + 50 - 30), X(360 + tip_w / 2 + 20), Y(ty + 50 + 30), false);
        eng::draw_set_alpha(1);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_halign(eng::HAlign::left);
        eng::draw_set_valign(eng::VAlign::middle);
        draw_text_custom(X(360 - tip_w / 2), Y(ty), kTiltTip, 0.6 * S, 0.9 * a);
    }
    const int base = sprite_of("spr_ui_btn");
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    for (std::size_t k = 0; k < 5; ++k) {
        if (k == 0 && _delete <= 0) continue;
        const double bx = btn_x.num(k), by = btn_y.num(k);
        // Catches the parked buttons at -1000.
        if (bx < -500) continue;
        const double bs = btn_s.num(k);
        // The buy button is twice and the awaken button one and a half times the normal size.
        // Their bases come out at 67.2 and 56, as 0.6 * 1.5 is below 1 and the minimum applies.
        const double size = k == 2 ? 2 : k == 4 ? 1.5 : 1;
        eng::draw_set_colour(eng::make_colour_rgb(128, 128, 128));
        eng::draw_set_alpha(0.8 * a);
        // A large icon sits on a base just wider than itself.
        eng::draw_circle(X(bx), Y(by), 56 * std::max(1.0, 0.6 * size) * bs * S, false);
        eng::draw_set_alpha(1);
        if (base >= 0)
            eng::draw_sprite_ext(base, btn_type.num(k), X(bx), Y(by - 10), 0.5 * size * bs * S, 0.5 * size * bs * S, 0,
                                 0xFFFFFF, a);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(a);
        // The label moves down with a larger icon, from 42 below the centre to 72 for size 2, but
        // does not grow with the press.
        eng::draw_text_transformed(X(bx), Y(by + 42 + 30 * (size - 1)), btn_text.get(k).text(), 0.8 * S, 0.8 * S, 0);
        eng::draw_set_alpha(1);
    }
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

}  // namespace game
