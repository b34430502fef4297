// What the player sees and touches of the floor shop: the button table of each kind, presses,
// long presses and releases, the opening, refresh and closing animations, and the drawing.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "art/art.h"
#include "bosses/roster.h"
#include "core/readable.h"
#include "core/ui_3dinfo.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/ui_basic.h"
#include "core/ui_button.h"
#include "core/fonts.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "equipment/floor_shop.h"
#include "equipment/goods.h"
#include "core/ui_qqinfo.h"
#include "growth/sins.h"
#include "guide/guide.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/spbtn.h"

namespace game {

namespace {

// A negative index becomes 0 rather than a huge unsigned number. A btnid of -1 would therefore
// read slot 0, so callers test the sign first.
std::size_t at(double i) { return static_cast<std::size_t>(std::max(0.0, i)); }
// Covers a share of the distance left, so repeated calls near b without landing on it: from 0 to 1
// at 0.1 the values run 0.1, 0.19, 0.271. Where an exact end matters, the callers add a fixed step
// or snap.
double lerp_to(double a, double b, double share) { return a + (b - a) * share; }
constexpr double kRest = 0.7, kPressed = 0.8;
constexpr double kHidden = -1000;
constexpr int kDarkGrey = 0x404040;
// Room for a line between the enemies and bag buttons, across the middle of the panel.
constexpr double kHintRoom = 170;

bool chest(const sys_choose& s) { return s.shop_type == kShopChest; }
bool elf_shop(const sys_choose& s) { return s.shop_type == kShopElf; }
bool black(const sys_choose& s) { return s.shop_type == kShopBlack; }
int colour(double c) { return static_cast<int>(c); }

// The screens that hold the shop's input (and its pending refresh roll).
constexpr std::string_view kHolds[] = {"par_info", "ui_bag", "ui_info"};

// Buttons are circles: the centre goes through the design map and the radius is scaled to match.
// The test uses the same table the drawing reads, so moving an entry moves both the picture and
// its touch area.
bool hit(const sys_choose& s, int k, double mx, double my, const DesignMap& m) {
    const std::size_t i = at(k);
    return std::hypot(mx - m.room_x(s.btn_x.num(i)), my - m.room_y(s.btn_y.num(i))) < s.btn_area.num(i) * m.sxs;
}
// Sold goods and used save buttons refuse the press. The action buttons from kShopLeave on do not
// look at item at all.
bool takes_press(const sys_choose& s, int k) { return k >= kShopLeave || s.item.num(at(k)) == 0; }
bool has_card(const sys_choose& s, int k) {
    // Rejects -1 here, before at() would turn it into slot 0 and show that slot's card.
    if (k < 0 || k > 5) return false;
    const double t = s.type.num(at(k));
    return t == 3 || t == 4 || t == 8 || t == 10;
}

void open_card(sys_choose& s, int k) {
    const std::size_t i = at(k);
    const double t = s.type.num(i), v = s.sp.num(i);
    if (t == 3) {
        ui_qqinfo* card = eng::instance_create<ui_qqinfo>(160, 640);
        card->spr_gun = s.spr.num(i);
        card->gunid = v;
        card->initial = 1;
        snd_play(v, SndGroup::gun_reload);
        return;
    }
    ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
    // An outfit value above 100 carries the mark, and the card wants the bare id: 103 opens card
    // 3, while 3 stays 3.
    card->type = t == 4 && v > 100 ? v - 100 : v;
    if (t == 8) card->isitem = 1;
    if (t == 10) card->iself = 1;
}

void set_all_scales(sys_choose& s, double v) {
    for (std::size_t k = 0; k < kShopButtons; ++k) s.btn_s.set(k, v);
}

// A press, a hold and a release are handled in this order, and btnid carries the pressed button
// from step to step. Nothing is read while the shop closes, is not yet fully opaque, or another
// screen holds the input.
void input(sys_choose& s) {
    if (s.pp == 9 || s.image_alpha < 1 || exists_named(kHolds)) return;
    // The back key only starts the closing; animate then plays it and destroys the shop. While a
    // guide step runs the key does nothing.
    if (eng::key_pressed(eng::keys::back) && guide_now() == 0) {
        s.pp = 9;
        return;
    }
    const DesignMap m = DesignMap::now();
    const double mx = pointer_room_x(m), my = pointer_room_y(m);
    if (pointer_pressed() && global.g_guide != 11 && global.g_guide != 14) {
        s.btnid = -1;
        s.info_n = 0;
        for (int k = 0; k < kShopButtons; ++k) {
            if (!hit(s, k, mx, my, m) || !takes_press(s, k)) continue;
            s.btnid = k;
            s.btn_s.set(at(k), kPressed);
        }
        // The HUD keys work through the shop; the cards follow the gear they changed.
        if (check_spbtn_press(mx, my, 0) == 1) s.user_event(5);
        if (check_spbtn_press(mx, my, 1) == 1) s.user_event(5);
    }
    const int b = static_cast<int>(s.btnid);
    if (eng::touch_held(0) && has_card(s, b)) {
        if (hit(s, b, mx, my, m)) {
            s.info_n_x = s.btn_x.num(at(b));
            s.info_n_y = s.btn_y.num(at(b)) - 7;
            // The count grows by one per held step, so the card opens on the step after it reached
            // 20. Clearing btnid here matters: the later release then finds no button, and a long
            // press does not also run the slot's action.
            if (s.info_n >= 20) {
                s.info_n = 0;
                s.btn_s.set(at(b), kRest);
                s.btnid = -1;
                open_card(s, b);
            } else if (guide_now() == 0) {
                s.info_n += 1;
            }
        } else {
            // Sliding off the slot starts the long press over, but btnid stays, so coming back and
            // letting go still counts as a tap.
            s.info_n = 0;
        }
    }
    if (pointer_released()) {
        // The button is copied out and btnid cleared before the action runs, so the event handler
        // finds the press already finished.
        const int r = static_cast<int>(s.btnid);
        s.btnid = -1;
        set_all_scales(s, kRest);
        // The action runs only if the finger lifts over the button it went down on; dragging away
        // cancels it. The handler learns which button it was from s.i.
        if (r >= 0 && hit(s, r, mx, my, m)) {
            s.i = r;
            s.user_event(1);
        }
    }
}

// Three parts share this step: the opening, which waits for full opacity, the turning of the
// slots, which runs in every state, and the closing, which ends with the shop destroyed.
void animate(sys_choose& s) {
    player* p = eng::first<player>();
    if (s.pp == 0 && s.image_alpha >= 1) {
        s.ui_time = lerp_to(s.ui_time, 1, 0.05);
        s.ui_time2 = lerp_to(s.ui_time2, 1, 0.1);
        // Button 0 stands for all fourteen: they grow together by 0.1 a step from 0 to 0.7, in
        // about seven steps. The small tolerance keeps rounding in the sums from counting as
        // unfinished growth.
        if (s.btn_s.num(0) < kRest - 1e-6)
            for (std::size_t k = 0; k < kShopButtons; ++k) s.btn_s.set(k, std::min(kRest, s.btn_s.num(k) + 0.1));
    }
    if (s.image_alpha >= 1) s.atime += 0.02;
    // Fresh slots fading out for a refresh, and slots turning back in.
    for (int k = 0; k < 6; ++k) {
        const std::size_t i = at(k);
        double a = s.item_atime.num(i);
        if (s.item_pp.num(i) == 1) {
            // Lower slots shrink faster. From 1, slot 0 goes to 0.9 - 0.05 = 0.85 and slot 2 to
            // 0.9 - 0.036 = 0.864, and each stops at 0.2.
            a = std::max(0.2, lerp_to(a, 0, 0.1) - (0.05 - 0.007 * k));
            s.item_atime.set(i, a);
            // Slot 2 is the slowest, so when the three start together the other two are already
            // down at 0.2. The new goods are then rolled while all three are at their narrowest,
            // and clearing item_pp lets them turn back from the next step.
            if (k == 2 && a <= 0.2) {
                SC_Sound_n(12, 1.3);
                s.refresh = 1;
                for (std::size_t j = 0; j < 3; ++j) s.item_pp.set(j, 0);
            }
        } else if (a < 1) {
            // The fixed part carries the slot all the way to 1, which the easing alone would not
            // reach. It stays positive up to slot 5, where it is 0.05 - 0.035 = 0.015.
            s.item_atime.set(i, std::min(1.0, lerp_to(a, 1, 0.2) + 0.05 - 0.007 * k));
        }
    }
    if (s.pp != 9) return;
    s.bossline = 0;
    s.ui_time = lerp_to(s.ui_time, 0, 0.2);
    s.ui_time2 = lerp_to(s.ui_time2, 0, 0.1);
    // Six steps for each slot that leaves: 3 slots make 18, 6 slots make 36.
    const double end = chest(s) ? 18 : 36;
    s.anit = std::min(end, s.anit + 1);
    const int slots = chest(s) ? 3 : 6;
    for (int k = 0; k < slots; ++k) {
        // Slots leave one after another: slot 0 starts at count 1, slot 1 at 7 and slot 5 at 31.
        // The count stops at its end value but this loop goes on, so the last slot still finishes
        // shrinking while the fade begins.
        if (!(s.anit / 6 > k)) continue;
        const double before = s.btn_s.num(at(k));
        // A slot still at its rest size is on its first closing step, so the sound is heard once
        // for each slot.
        if (before >= kRest - 1e-6) SC_Sound_n(12, 1.2);
        s.btn_s.set(at(k), std::max(0.0, before - 0.1));
    }
    for (std::size_t k = 6; k <= 8; ++k) {
        const double v = s.btn_s.num(k);
        // The save buttons run below zero on purpose: draw_save_buttons uses the scale plus 0.3 as
        // opacity, so they are gone at -0.3. On the way from 0.7 they take about ten steps and
        // rise about 50 pixels.
        if (v < -0.3) {
            s.btn_s.set(k, -0.4);
            continue;
        }
        s.btn_s.set(k, v - 0.1);
        s.btn_y.set(k, s.btn_y.num(k) - 5);
    }
    // The fade waits until the count is full. At 0.06 a step it takes 17 steps from 1 to 0, and
    // only then is the shop destroyed.
    if (s.anit < end) return;
    s.image_alpha = std::max(0.0, s.image_alpha - 0.06);
    if (p) p->camara_type = 3;
    if (s.image_alpha <= 0) eng::instance_destroy(s);
}

void boss_spring(sys_choose& s) {
    if (s.bossline == 1) {
        // bossline_spring is a speed that is pulled by a fifth towards half the distance left.
        // From rest the first step gives speed 0.1 and value 0.1, the second 0.17 and 0.27; the
        // speed carries the value past 1 before it settles.
        s.bossline_spring += ((1 - s.bossline_alpha) / 2 - s.bossline_spring) / 5;
        s.bossline_alpha += s.bossline_spring;
    } else {
        s.bossline_alpha = lerp_to(s.bossline_alpha, 0, 0.2);
        // Snapped to an exact 0, because shop_draw leaves the preview out only when the value is
        // 0.
        if (std::fabs(s.bossline_alpha) < 0.001) s.bossline_alpha = 0;
    }
}

// ---- drawing ------------------------------------------------------------------------------------

struct Sway {
    // Layer 0 is never filled in, so it stands still; layers 1 to 3 sway by different amounts and
    // give the screen depth. With no system object all four stay at rest.
    double x[4] = {}, y[4] = {};
};
Sway sway() {
    Sway w;
    if (const system* s = eng::first<system>()) {
        w.x[1] = 12 * s->ui_tx1, w.y[1] = 12 * s->ui_ty1;
        w.x[2] = 12 * s->ui_tx2, w.y[2] = 12 * s->ui_ty2;
        w.x[3] = 12 * s->ui_tx3, w.y[3] = 12 * s->ui_ty3;
    }
    return w;
}

// Takes design positions and sizes and turns them into room ones, adding the sway of the chosen
// layer first. The drawing calls drop out at zero or negative opacity, which lets callers pass
// formulas that dip below 0 to hide something.
struct Pen {
    DesignMap m;
    Sway w;
    double rx(double x, int layer = 0) const { return m.room_x(x + w.x[layer]); }
    double ry(double y, int layer = 0) const { return m.room_y(y + w.y[layer]); }
    double k() const { return m.sxs; }
    void sprite(std::string_view name, double frame, double x, double y, double sx, double sy, double rot, int c,
                double a, int layer = 2) const {
        const int spr = sprite_of(name);
        if (spr < 0 || a <= 0) return;
        eng::draw_sprite_ext(spr, frame, rx(x, layer), ry(y, layer), sx * k(), sy * k(), rot, c, a);
    }
    void sprite_id(double spr, double frame, double x, double y, double sx, double sy, double rot, int c, double a,
                   int layer = 2) const {
        if (spr < 0 || a <= 0) return;
        eng::draw_sprite_ext(static_cast<int>(spr), frame, rx(x, layer), ry(y, layer), sx * k(), sy * k(), rot, c, a);
    }
    void text(double x, double y, const std::string& s, double scale, int c, double a, int layer = 2,
              double rot = 0) const {
        if (s.empty() || a <= 0) return;
        eng::draw_set_colour(c);
        eng::draw_set_alpha(std::min(1.0, a));
        eng::draw_text_transformed(rx(x, layer), ry(y, layer), s, scale * k(), scale * k(), rot);
    }
};

// The coin picture's side, in design pixels at scale 1.
constexpr double kCoinSide = 64;

// The leaning cards show their 220-row canvas 140 high, and their 450 columns at least 185
// across (the outer edge's 150 and the inner edge's push): a letter is painted wider than high
// by the difference, so it stands on the screen in its own shape.
constexpr double kCardHigh = 140, kCardShown = kCardHigh / 220;
// In numbers: 140 / 220 is 0.636 and 185 / 450 is 0.411, so letters are painted about 1.55 times
// as wide as high.
constexpr double kCardAcross = 185.0 / 450, kCardStretch = kCardShown / kCardAcross;

void centre_text() {
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
}

// One card image: a transparent 450 x 220 canvas drawn by `paint`, kept as a sprite.
template <class F>
double make_card(double old, F paint) {
    // The old image is deleted before the new one is made, so the caller has to store the result
    // over the old id. If no surface can be had the result is -1, which the drawing takes as no
    // card.
    if (old >= 0) eng::sprite_delete(static_cast<int>(old));
    const int surf = eng::surface_create(450, 220);
    if (surf < 0) return -1;
    eng::surface_set_target(surf);
    eng::draw_set_font(fx_text_font());
    centre_text();
    eng::draw_set_alpha(1);
    paint();
    eng::surface_reset_target();
    const int spr = eng::sprite_create_from_surface(surf, 0, 0, 450, 220, 225, 110);
    eng::surface_free(surf);
    return spr;
}

// A line of a card at `scale` or, where that would stand smaller on the screen, as large as a
// readable line, its letters as wide as they are high there; only the width gives way where
// the line would run past the card's 440 pixels. Edged with dark, so a coloured line reads
// on the kind's colour.
void line_at(double y, const std::string& t, double scale, int c) {
    if (t.empty()) return;
    const double w = string_width_s(1, t);
    const double sy = readable_scale(scale, kCardShown);
    const double sx = w > 0 ? std::min(sy * kCardStretch, 440 / w) : sy * kCardStretch;
    // Four dark copies shifted to the sides form the edge. They have to come before the coloured
    // text, which would otherwise be covered.
    for (const auto& [dx, dy] : {std::pair{-3.0, 0.0}, {3.0, 0.0}, {0.0, -2.0}, {0.0, 2.0}}) {
        eng::draw_set_colour(eng::make_colour_rgb(16, 12, 24));
        eng::draw_text_transformed(225 + dx, y + dy, t, sx, sy, 0);
    }
    eng::draw_set_colour(c);
    eng::draw_text_transformed(225, y, t, sx, sy, 0);
}

// The Parts' scale for a line: at most `most`, and no wider than the card's 440 pixels.
double fit_card(const std::string& t, double most) {
    const double w = string_width_s(1, t);
    // At most 1.1, a text 400 wide keeps 1.1 and one 800 wide gets 0.55. line_at may still raise a
    // small result to a readable height and then limits only the width.
    return w > 0 ? std::min(440 / w, most) : most;
}

void outfit_lines(const std::string& head, const std::string& body, const std::string& set) {
    // Without a set line the two others move down and apart to fill the card; with one, all three
    // stand 50 apart.
    if (set.empty()) {
        line_at(55, head, fit_card(head, 1.1), kWhite);
        line_at(125, body, fit_card(body, 1.1), kWhite);
    } else {
        line_at(25, head, fit_card(head, 1.1), kWhite);
        line_at(75, body, fit_card(body, 1.1), kWhite);
        line_at(125, set, 0.9, eng::make_colour_rgb(235, 235, 2));
    }
}

void make_cards(sys_choose& s) {
    // The background is painted once and keeps the kind colour it had then; a new colour shows
    // only after shop_cards_free has reset the id to -1.
    if (s.card_back < 0) {
        s.card_back = make_card(-1, [&] {
            const int spr = sprite_of("spr_ui_3dbg");
            eng::draw_sprite_ext(spr, 0, 225, 110, 450.0 / 600, 220.0 / 800, 0, colour(s.sccx), 1);
        });
    }
    // Painting canvases and turning them into sprites is costly, so the texts are redone only on
    // request. Whoever changes a shown text, level or attack value has to set re_surf to 1.
    if (s.re_surf != 1) return;
    s.re_surf = 0;
    s.card_outfit = make_card(s.card_outfit, [&] {
        outfit_lines(s.text.get(20).text(), s.text.get(21).text(), s.text.get(22).text());
    });
    // Without awakening an earlier card may stay in card_ak; draw_cards checks ak_op too, so it is
    // not shown.
    if (s.ak_op == 1)
        s.card_ak = make_card(s.card_ak, [&] {
            outfit_lines(s.text_ak.get(6).text(), s.text_ak.get(7).text(), s.text_ak.get(8).text());
        });
    s.card_stats = make_card(s.card_stats, [&] {
        // The grade and its colour are refreshed only here, together with the card that shows
        // them.
        s.atk_lv = shop_attack_grade(get_v2s(v2s_attack));
        s.atk_cc = s_get_color(s.atk_lv);
        const double gl = global.g_shop_save.num(18), ol = global.g_shop_save.num(19);
        const auto stat = [](double y, const std::string& t, int c) { line_at(y, t, fit_card(t, 1.3), c); };
        stat(20, "杀敌数:" + eng::num_to_text(s.gn), kWhite);
        stat(70, "当前攻击力:[" + eng::num_to_text(s.atk_lv) + "] " + eng::num_to_text(get_v2s(v2s_attack)), colour(s.atk_cc));
        // Purchase levels start at 0 while their colours start one further: level 0, letter "C",
        // takes colour 1.
        stat(120, s_buylevel(0, gl), s_get_color(gl + 1));
        stat(170, s_buylevel(1, ol), s_get_color(ol + 1));
    });
}

// A leaning panel: the inner edge raised by 50 and pushed towards the middle.
void lean_card(const Pen& pen, double card, double cx, double cy, bool left, double push, double w, double alpha,
               int layer) {
    if (card < 0 || alpha <= 0) return;
    const double hw = w / 2, hh = kCardHigh / 2;
    // x1 and x2 are the left and right edges, yt and yb the top and bottom of each. Raising both
    // ends of the inner edge equally keeps it upright and slants only the top and bottom.
    double x1 = cx - hw, x2 = cx + hw, yt1 = cy - hh, yt2 = cy - hh, yb1 = cy + hh, yb2 = cy + hh;
    if (left) {
        x2 += push - 120 * 0;   // the inner (right) edge moves in and up
        yt2 -= 50;
        yb2 -= 50;
    } else {
        x1 -= push;
        yt1 -= 50;
        yb1 -= 50;
    }
    // The corners go in clockwise order from the top left; another order would twist the picture.
    eng::draw_sprite_pos(static_cast<int>(card), 0, pen.rx(x1, layer), pen.ry(yt1, layer), pen.rx(x2, layer),
                         pen.ry(yt2, layer), pen.rx(x2, layer), pen.ry(yb2, layer), pen.rx(x1, layer),
                         pen.ry(yb1, layer), std::min(1.0, alpha));
}

void draw_cards(const sys_choose& s, const Pen& pen) {
    const system* run = eng::first<system>();
    const double tx = run ? run->ui_tx1 : 0;
    const double w = 150 * s.ui_time2;
    // Everything grows with ui_time2, so the cards unfold from nothing. Fully open with tx at 0.5,
    // the left push is 125 - 75 = 50 and the right one 115 - 75 = 40, which makes the cards 200
    // and 190 across.
    const double pushl = (120 + 10 * tx) * s.ui_time2 - w / 2, pushr = (110 + 10 * (1 - tx)) * s.ui_time2 - w / 2;
    if (s.card_outfit >= 0) {
        lean_card(pen, s.card_back, 80, 175, true, pushl, w, 0.7 * s.ui_time2, 2);
        // Cards take turns only if the awakening card has a head or body line; otherwise the
        // outfit card would keep fading to an empty one.
        const bool turns = s.ak_op == 1 && (!s.text_ak.get(6).text().empty() || !s.text_ak.get(7).text().empty());
        if (turns) {
            // Opacity is above 0 only while the sine passes 2/3 in size, so each card rests fully
            // hidden for a while. At the change both stand at 0.707 and show faintly, at 3 * 0.707
            // - 2 = 0.12.
            lean_card(pen, s.card_outfit, 80, 175, true, pushl, w, s.ui_time2 * std::fabs(3 * std::sin(s.atime / 2)) - 2, 3);
            lean_card(pen, s.card_ak, 80, 175, true, pushl, w, s.ui_time2 * std::fabs(3 * std::cos(s.atime / 2)) - 2, 3);
        } else {
            lean_card(pen, s.card_outfit, 80, 175, true, pushl, w, s.ui_time2, 3);
        }
    }
    if (s.card_stats >= 0) {
        lean_card(pen, s.card_back, 640, 175, false, pushr, w, 0.7 * s.ui_time2, 2);
        lean_card(pen, s.card_stats, 640, 175, false, pushr, w, s.ui_time2, 3);
    }
}

void draw_lamp(sys_choose& s, const Pen& pen) {
    // On closing the lamp follows the shop's fade. On opening it waits for the camera's close-up,
    // then comes down 100 pixels in ten steps.
    if (s.pp == 9) s.lamp_time = s.image_alpha;
    else if (s.view_isok == 1) s.lamp_time = std::min(1.0, s.lamp_time + 0.1);
    if (s.lamp_time <= 0) return;
    pen.sprite("spr_lamp", 0, 360, -140 + 100 * s.lamp_time, 0.9, 0.9, 0, colour(s.sccx),
               (s.lamp_time + 0.3 * std::sin(3 * s.atime)) * 0.6, 1);
}

// Heights and scales of one kind's panel. panel_look fills them by position, so the order of the
// fields must not change without its three rows.
struct PanelLook {
    double cy, sx, sy, strip1, strip2, icon_y, name_y, hint_y;
};
PanelLook panel_look(const sys_choose& s) {
    if (chest(s)) return {705, 1.0, 0.62, 475, 745, 785, 868, 1050};
    if (elf_shop(s)) return {705, 1.1, 0.55, 575, 805, 870, 955, 946 + kShopFixY};
    return {702, 1.1, 1.12, 278, 959, 970, 990 + kShopFixY, 1046 + kShopFixY};
}

void draw_free_gold(const sys_choose& s, const Pen& pen, double y) {
    const double bs = s.btn_s.num(kShopFreeGold);
    pen.sprite("spr_glow", 0, 360, y, 1.6, 1.6, 150 * s.atime, s_get_color(4), 0.4 * (s.ui_time2 + 0.5 * std::sin(s.atime)));
    pen.sprite("spr_ui_coin3", 0, 360, y, bs * 1.3, bs * 1.3, 0, kWhite, s.image_alpha);
    pen.text(360, y + 35, s_get_str(7, 8), 0.7 * bs, kWhite, s.image_alpha);
}

// The hint as large as a player reads. Between the enemies and bag buttons it takes two
// lines rather than run into them; in the chest, one line under the leave button's word.
void draw_hint(const sys_choose& s, const Pen& pen, double y, double a) {
    std::string hint = s_get_str(7, 13);
    const double sc = readable_scale(0.5), line = eng::string_height("字") * sc;
    if (chest(s)) {
        // The leave button stands at 988, so the hint goes to at least 1040 plus one line height.
        // Taller letters push it further down instead of into the button's word.
        y = std::max(y, s.btn_y.num(at(kShopLeave)) + 50 + line + 2);
    } else if (eng::string_width(hint) * sc > kHintRoom) {
        const std::string broken = s_strbreak(hint, eng::string_width(hint) / 2 - eng::string_width("字"));
        const std::size_t cut = broken.find('\n');
        // Only the first break is kept and the rest of the hint follows in one piece, so there are
        // never more than two lines. "ab\ncd\nef" cut at 2 becomes "ab\ncdef".
        if (cut != std::string::npos) hint = broken.substr(0, cut + 1) + hint.substr(cut);
    }
    pen.text(360, y, hint, sc, kWhite, a);
}

void draw_panel(const sys_choose& s, const Pen& pen) {
    const PanelLook l = panel_look(s);
    const int c = colour(s.sccx);
    const double a = s.image_alpha;
    pen.sprite("spr_up_box", 0, 360, l.cy, l.sx * a, l.sy * a, 0, c, 0.9 * a, 1);
    pen.sprite("spr_up_box", 0, 360, l.cy, l.sx * a * 1.02, l.sy * a * 1.02, 0, c, 0.2 * std::fabs(std::sin(s.atime)) * a, 1);
    for (double y : {l.strip1, l.strip2}) pen.sprite("spr_ui_de1", 0, 360, y, 1.7 * s.ui_time, 1, 0, c, a, 1);
    if (chest(s)) pen.sprite("spr_ui_de2", 0, 360, 500, 1, 1, 0, c, a);
    // The icon slides down 50 pixels as the shop fades in, and back up as it fades out.
    const double icon_y = l.icon_y + 50 * a;
    if (s.ad_show == 1) {
        draw_free_gold(s, pen, s.btn_y.num(kShopFreeGold));
    } else if (elf_shop(s)) {
        pen.sprite("spr_elf", 1, 360, icon_y, 2, 2, 5 * s.atime, kWhite, a);
    } else {
        // Here the kind doubles as the picture's frame, except for the chest, which uses frame 6
        // instead of its own 5.
        pen.sprite("spr_ui_event_icon", chest(s) ? 6 : s.shop_type, 360, icon_y, 1, 1, 0, kWhite, a);
    }
    pen.text(360, l.name_y + 10 * s.ui_time2, s.shop_name, 0.9, c, a);
    draw_hint(s, pen, l.hint_y, a);
    if (elf_shop(s)) {
        pen.sprite("spr_ss", 0, 320, 345, 0.5, 0.5, 20 * s.atime, kWhite, a);
        pen.text(360, 325, s.elf_num, 0.7, kWhite, a);
        if (a >= 1) {
            for (std::size_t k = 0; k < 3; ++k) {
                const std::string l2 = s.elf_str.get(k).text();
                const double w = s.elf_w.num(k);
                // A list wider than 700 does not fit, so it scrolls from the left by elf_t. The
                // second copy follows 10 pixels behind and stands exactly where the first began
                // when elf_t reaches w + 10. Shorter lists stay centred.
                eng::draw_set_halign(w > 700 ? eng::HAlign::left : eng::HAlign::centre);
                const double x = w > 700 ? 10 - s.elf_t.num(k) : 360;
                draw_text_custom(pen.rx(x), pen.ry(405 + 40.0 * k), l2, 0.8 * pen.k(), 1);
                if (w > 700) draw_text_custom(pen.rx(x + w + 10), pen.ry(405 + 40.0 * k), l2, 0.8 * pen.k(), 1);
                eng::draw_set_halign(eng::HAlign::centre);
            }
        }
    }
}

std::string id_label(const sys_choose& s, double t, double v) {
    const player* p = eng::first<player>();
    // The stars and the number both need the bare outfit id, so 103 is looked up and labelled as
    // 3.
    const double id = t == 4 && v > 100 ? v - 100 : v;
    std::string mark;
    if (p && t == 3 && p->gunre.num(at(id)) > 0) mark = "★";
    if (p && t == 4 && p->outre.num(at(id)) > 0) mark = global.g_hero == 9 && get_2blessing(id) > 0 ? "★★" : "★";
    (void)s;
    return mark + "N" + eng::num_to_text(id);
}

void draw_goods(sys_choose& s, const Pen& pen) {
    const int last = chest(s) || elf_shop(s) ? 3 : 6;
    const double fade = s.image_alpha;
    for (int k = 0; k < last; ++k) {
        const std::size_t i = at(k);
        const double bs = s.btn_s.num(i), flip = s.item_atime.num(i);
        if (bs <= 0) continue;
        const double x = s.btn_x.num(i), y = s.btn_y.num(i) - 20 * (1 - flip);
        // Only the width follows the flip, so a slot seems to turn about its upright axis.
        const double sx = bs * flip, sy = bs;
        // Dividing by the rest scale cancels it: at 0.7 the frame is drawn at exactly 160 / 240,
        // and a press enlarges it from there.
        const double box = 160.0 / 240 / kRest;
        const double t = s.type.num(i), v = s.sp.num(i);
        if (s.item.num(i) == 1) {
            pen.sprite("spr_btn_rec", 0, x, y, sx * box, sy * box, 0, kWhite, 0.1 * fade);
            pen.sprite("spr_btn_rec", 0, x, y, sx * box * 0.95, sy * box * 0.95, 0, 0x808080, 0.5 * fade);
            pen.sprite("spr_shop_icon", 5, x, y, sx, sy, 0, kWhite, fade);
            continue;
        }
        const int c = colour(s.cc.num(i));
        pen.sprite("spr_btn_rec", 0, x, y, sx * box, sy * box, 0, c, 0.1 * fade);
        pen.sprite("spr_btn_rec", 0, x, y, sx * box * 0.95, sy * box * 0.95, 0, c, 0.9 * fade);
        const double os = s.os_s.num(i) / kRest;
        const double picture = s.spr.num(i);
        // Kind 8 keeps its pictures as frames of one sprite, counted from 0 while the values count
        // from 1, so value 1 shows frame 0.
        if (t == 3) pen.sprite_id(picture, 0, x, y + 20, sx * os, sy * os, 0, kWhite, fade);
        else if (t == 8) pen.sprite_id(picture, v - 1, x, y, sx * os, sy * os, 0, kWhite, fade);
        else if (t == 10) {
            // For kind 10 the scale also picks the look: above 1.4 the second frame, above 1.6 a
            // pulsing picture behind it as well.
            const double frame = s.os_s.num(i) > 1.4 ? 1 : 0;
            if (s.os_s.num(i) > 1.6) pen.sprite("spr_ss", 0, x, y, sx, sy, 0, c, fade * std::sin(s.atime));
            pen.sprite_id(picture, frame, x, y, sx * os, sy * os, 10 * s.atime, c, fade);
        } else if (t != -1) {
            // An empty saved slot shows its frame alone.
            pen.sprite_id(picture, 0, x, y, sx * os, sy * os, 0, kWhite, fade);
        }

        // Labels and prices fade as the slot turns, so none hangs beside a narrow frame.
        const double la = fade * flip;
        // The cost of kind 10 is a recipe text, so it has to be caught before price() reads it as
        // a number.
        if (t == 10) {
            pen.text(x, y + 40, s.cost.get(i).text(), 0.8, kWhite, la, 3, -5);
        } else if (s.price(k) > 0) {
            // The coin stands to the left of the digits, the pair centred where the price goes;
            // the coin's room is kept for its widest wobble, so it never covers a digit.
            const double wob = 1 + 0.1 * std::sin(2 * s.atime + k);
            const std::string digits = eng::num_to_text(s.price(k));
            // The width is measured in the font the digits are drawn in, so the font is set first.
            // The text font has to come back afterwards for the captions.
            eng::draw_set_font(fx_shadow_font());
            const double digits_w = eng::string_width(digits) * 0.4;
            const double coin_w = kCoinSide * 0.5 * 1.1, gap = 6;
            // With digits 40 wide the pair takes 35.2 + 6 + 40 = 81.2, so it starts at x + 45 -
            // 40.6 = x + 4.4.
            const double left = x + 45 - (coin_w + gap + digits_w) / 2;
            if (fade >= 1 || s.pp == 9)
                pen.sprite("spr_ui_coin3", 0, left + coin_w / 2, y + 40, 0.5 * wob, 0.5 * wob, 0, kWhite, la, 3);
            pen.text(left + coin_w + gap + digits_w / 2, y + 50, digits, 0.4, kWhite, la, 3, 10 * std::sin(s.atime + 2 * k));
            eng::draw_set_font(fx_text_font());
        }
        if (t == 3 || t == 4) {
            const double bob = 2 * std::sin(s.atime * 2 + k);
            if (t == 3) pen.sprite("spr_ui_res", s_get_qqres(v), x, y - 95, 0.4, 0.4, 0, kWhite, la, 3);
            pen.text(x - 55, y - 60 + bob, id_label(s, t, v), 0.25 / 0.4, kWhite, la, 3);
            const double id = t == 4 && v > 100 ? v - 100 : v;
            // In mode 3 the level belongs to the slot, otherwise to the collection entry of the
            // id. A gun not owned has -1 and gets no badge, like level 0.
            const double lv = global.g_mode == 3 ? (t == 3 ? s.lv_gun.num(i) : s.lv_out.num(i))
                                                  : (t == 3 ? s.db_gun.num(at(id)) : s.db_out.num(at(id)));
            if (lv > 0) {
                pen.sprite("spr_glow", 0, x + 55, y - 60 + bob, 0.3, 0.3, 40 * s.atime, kWhite, 0.5 * la, 3);
                pen.text(x + 55, y - 60 + bob, "+" + eng::num_to_text(lv), 0.6, kWhite, la, 3);
            }
        }
        const std::string cap = s.text.get(i).text(), ak = s.text_ak.get(i).text();
        const double cy = y + 100 + 3 * std::sin(2 * s.atime + k / 3.0);
        // The offers stand 200 apart; a caption keeps within its own.
        const auto caption = [&](const std::string& t) { return bs / kRest * readable_scale_in(t, 0.7 * kRest, 190); };
        // The two captions take turns like the outfit cards. Because la multiplies before 2 is
        // taken off, neither shows until la passes 2/3, so they appear late in the turn.
        if (s.ak_op == 1 && !ak.empty()) {
            pen.text(x, cy, cap, caption(cap), kWhite, la * std::fabs(3 * std::cos(s.atime / 2)) - 2);
            pen.text(x, cy, ak, caption(ak), kWhite, la * std::fabs(3 * std::sin(s.atime / 2)) - 2);
        } else {
            pen.text(x, cy, cap, caption(cap), kWhite, la);
        }
    }
}

void draw_save_buttons(const sys_choose& s, const Pen& pen) {
    if (black(s) || chest(s) || elf_shop(s)) return;
    const int c = colour(s.sccx);
    for (int k = 6; k <= 8; ++k) {
        const std::size_t i = at(k);
        const double bs = s.btn_s.num(i);
        const double x = s.btn_x.num(i), y = s.btn_y.num(i) + 5 * std::sin(4 * s.atime + k / 2.0);
        const double dim = s.item.num(i) == 1 ? 0.3 : 1;
        if (s.pp == 9) {
            // Here the scale is spent as opacity, so the size stays fixed while animate counts it
            // down.
            pen.sprite("spr_shop_icon", 4, x, y, kRest, kRest, 0, kWhite, (bs + 0.3) * dim);
            continue;
        }
        pen.sprite("spr_btn_rec", 0, x, y, bs * 0.5, bs * 0.5, 0, c, 0.2 * dim * s.image_alpha);
        pen.sprite("spr_shop_icon", 4, x, y, bs * 0.8, bs * 0.8, 0, kWhite, dim * s.image_alpha);
        const std::string word = s_get_str(7, 12);
        pen.text(x, y + 23, word, bs / kRest * readable_scale_in(word, 0.7 * kRest, 110), kWhite, dim * s.image_alpha);
    }
}

void draw_actions(const sys_choose& s, const Pen& pen) {
    const int c = colour(s.sccx);
    // The buttons slide in over 200 pixels and out again on closing: leave and bag from the right,
    // refresh and enemies from the left.
    const double u = s.ui_time2, off = 200 * (1 - u);
    struct Act {
        int k;
        double frame, word, box, dx;
    };
    const Act acts[] = {{kShopLeave, 0, 41, 1.5, off}, {kShopRefresh, 1, 42, 1.5, -off}, {kShopEnemy, 2, 43, 1.2, -off},
                        {kShopBag, 3, 44, 1.2, off}};
    const bool all_sold = s.item.num(0) == 1 && s.item.num(1) == 1 && s.item.num(2) == 1;
    for (const Act& a : acts) {
        const std::size_t i = at(a.k);
        // Hidden buttons are left out by their table position, so the layout alone decides which
        // actions a kind shows.
        if (s.btn_x.num(i) <= kHidden) continue;
        const double bs = s.btn_s.num(i);
        double x = s.btn_x.num(i) + a.dx, y = s.btn_y.num(i);
        // The chest's leave button stands in the middle, so it rises 100 pixels from below instead
        // of coming from the side.
        if (chest(s) && a.k == kShopLeave) {
            x = s.btn_x.num(i);
            y += 100 * (1 - u);
        }
        const double dim = a.k == kShopRefresh && all_sold ? 0.3 : 1;
        pen.sprite("spr_ui_btn", 0, x, y, a.box * bs, a.box * bs, 0, c, 0.2 * u * dim);
        pen.sprite("spr_ui_btn", 0, x, y, bs * 0.9, bs * 0.9, 0, kWhite, s.image_alpha * dim);
        pen.sprite("spr_shop_icon", a.frame, x, y, bs * 0.9, bs * 0.9, 0, kWhite, s.image_alpha * dim);
        const std::string word = s_get_str(7, a.word);
        pen.text(x, y + 50 * bs / kRest, word, bs / kRest * readable_scale_in(word, 0.7 * kRest, 120), kWhite,
                 s.image_alpha * dim);
        if (a.k == kShopRefresh) {
            pen.sprite("spr_ui_coin3", 0, x - 22, y - 48, 0.5, 0.5, 0, kWhite, s.image_alpha * dim, 3);
            eng::draw_set_font(fx_shadow_font());
            pen.text(x + 14, y - 48, eng::num_to_text(get_v2s(v2s_reroll)), 0.5 * 0.7, kWhite, s.image_alpha * dim, 3);
            eng::draw_set_font(fx_text_font());
        }
    }
}

void draw_press_bar(const sys_choose& s, const Pen& pen) {
    // Short taps show no bar: it starts at count 3. Each count adds 3 pixels, so 10 fills half of
    // the 60.
    if (s.info_n <= 2) return;
    const double x = s.info_n_x, y = s.info_n_y;
    eng::draw_set_alpha(1);
    eng::draw_set_colour(kDarkGrey);
    eng::draw_rectangle(pen.rx(x - 30), pen.ry(y - 40), pen.rx(x + 30), pen.ry(y - 35), false);
    eng::draw_set_colour(colour(s.sccx));
    eng::draw_rectangle(pen.rx(x - 30), pen.ry(y - 40), pen.rx(x - 30 + 60 * s.info_n / 20), pen.ry(y - 35), false);
}

}  // namespace

void shop_buttons_layout(sys_choose& s) {
    const double xs[3] = {160, 360, 560};
    // A hidden button lies far off the design space with a radius of 1, out of the pointer's
    // reach, and needs no test of its own in input.
    auto hide = [&](int k) { s_ui_btn_set(s, k, kHidden, kHidden, 1); };
    if (chest(s) || elf_shop(s)) {
        const double y = chest(s) ? 575 : 675;
        for (int k = 0; k < 3; ++k) s_ui_btn_set(s, k, xs[k], y, 80);
        for (int k = 3; k <= 8; ++k) hide(k);
        if (chest(s)) {
            s_ui_btn_set(s, kShopLeave, 360, 988, 80);
            hide(kShopRefresh);
            s_ui_btn_set(s, kShopEnemy, 160, 875, 80);
            s_ui_btn_set(s, kShopBag, 560, 875, 80);
            s_ui_btn_set(s, kShopFreeGold, 360, 825, 50);
        } else {
            s_ui_btn_set(s, kShopLeave, 630, 950, 75);
            s_ui_btn_set(s, kShopRefresh, 90, 950, 75);
            s_ui_btn_set(s, kShopEnemy, 235, 960, 60);
            s_ui_btn_set(s, kShopBag, 485, 960, 60);
            s_ui_btn_set(s, kShopFreeGold, 360, 905, 50);
        }
        return;
    }
    // One column holds a fresh good, the save button below it and the saved slot under that, so k,
    // k + 6 and k + 3 share their x.
    for (int k = 0; k < 3; ++k) {
        s_ui_btn_set(s, k, xs[k], 355, 80);
        s_ui_btn_set(s, k + 3, xs[k], 765, 80);
        s_ui_btn_set(s, k + 6, xs[k], 590, 50);
    }
    s_ui_btn_set(s, kShopLeave, 630, 1050, 75);
    s_ui_btn_set(s, kShopRefresh, 90, 1050, 75);
    s_ui_btn_set(s, kShopEnemy, 235, 1060, 60);
    s_ui_btn_set(s, kShopBag, 485, 1060, 60);
    s_ui_btn_set(s, kShopFreeGold, 360, 1005, 50);
}

void shop_screen_step(sys_choose& s) {
    if (const player* p = eng::first<player>()) {
        // Packs three ids into one number to compare them at once: gun 3, head 12 and body 7 give
        // 3012007. The parts stay apart as long as head and body ids are below 1000.
        const double gear = global.g_gunid * 1e6 + p->head_id * 1e3 + p->body_id;
        // seen_gear starts at -1, so the first step only notes the gear; later changes send event
        // 5, as the HUD keys do.
        if (s.seen_gear >= 0 && gear != s.seen_gear) s.user_event(5);
        s.seen_gear = gear;
    }
    boss_spring(s);
    input(s);
    if (!s.extra) animate(s);
}

void shop_draw(sys_choose& s) {
    if (s.image_alpha <= 0 && s.pp != 9) return;
    Pen pen{DesignMap::now(), sway()};
    eng::draw_set_font(fx_text_font());
    centre_text();
    // Cards are painted onto their own surfaces, so this comes before anything goes to the screen.
    // The calls after it run from back to front.
    make_cards(s);
    // The veil over the duel behind the panels is the run's back layer's (back_draw).
    draw_lamp(s, pen);
    draw_cards(s, pen);
    draw_panel(s, pen);
    draw_goods(s, pen);
    draw_save_buttons(s, pen);
    draw_actions(s, pen);
    draw_press_bar(s, pen);
    if (s.bossline_alpha != 0)
        s_draw_bossline(150 * s.bossline_alpha, s.bossline_alpha * s.image_alpha, sway().x[3], sway().y[3], 0);
    // Colour, opacity and alignment are put back, as whatever draws next would otherwise inherit
    // the shop's centred text.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(kWhite);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

void shop_cards_free(sys_choose& s) {
    // Each id goes back to -1, so a second call deletes nothing twice. The background is rebuilt
    // at the next draw, the other cards once re_surf is 1 again.
    for (double* c : {&s.card_outfit, &s.card_ak, &s.card_stats, &s.card_back}) {
        if (*c >= 0) eng::sprite_delete(static_cast<int>(*c));
        *c = -1;
    }
}

}  // namespace game
