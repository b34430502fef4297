/*
 * Runs a numbered tutorial in which global.g_guide holds the current step. guide_show raises that
 * step's prompt, and guide_pass takes it down and moves the counter on by one; both ignore a call
 * for a step other than the current one. Some prompts are raised by guide_watch_bullet when an
 * enemy bullet comes close, and four have a button that passes them. While _guide_show is 1 the
 * controller draws the prompt from a table indexed by step. Spot, caption and marker positions are
 * laid out for a page 720 wide and scaled to the view as they are drawn.
 */
#include "guide/sys_guide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "art/art.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/ui_button.h"
#include "engine/gfx/draw.h"
#include "engine/world/shape.h"
#include "engine/world/world.h"
#include "guide/guide.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

constexpr int kCaptionColour = 6;   // palette yellow
constexpr double kButtonX = 360, kButtonY = 1050, kButtonR = 80;

enum class Align { bottom, top, left_top };

// y is the edge that align names. A bottom caption ends at y and grows upward, so the two-line
// caption at 240 stays clear of the spot that starts at 260.
struct Caption {
    const char* text;
    double x, y;
    Align align;
};

// draw() skips a part that is empty. The last row has none of the three, so a counter past the
// last lesson shows no spot, caption or marker.
struct Prompt {
    std::optional<std::array<double, 4>> spot;   // x1, x2, y1, y2
    std::optional<Caption> caption;
    std::optional<std::array<double, 2>> marker;
};

// The row number is the step number, so a row can't be moved or inserted without renumbering the
// steps in guide_show, guide_pass and guide_watch_bullet. The clamp keeps the index inside the 22
// rows: step 30 reads row 21.
const Prompt& prompt_of(int step) {
    using A = std::array<double, 4>;
    using P = std::array<double, 2>;
    static const std::array<Prompt, 22> prompts{{
        {A{10, 360, 100, 900}, {}, P{180, 640}},
        {A{370, 710, 100, 1000}, {}, P{560, 640}},
        {A{370, 710, 200, 1000}, {}, P{560, 640}},
        {A{80, 240, 260, 520}, Caption{"点击消耗金币\n购买生命属性", 160, 240, Align::bottom}, P{160, 400}},
        {A{280, 440, 260, 520}, Caption{"点击消耗金币\n购买攻击属性", 360, 240, Align::bottom}, P{360, 400}},
        {A{470, 640, 260, 520}, Caption{"点击消耗金币\n购买武器", 550, 240, Align::bottom}, P{550, 400}},
        {A{2, 230, 50, 180}, Caption{"这里的图形是BOSS的属性\n可以参照克制表进行克制", 20, 200, Align::left_top}, {}},
        {A{0, 180, 1150, 1280}, {}, P{90, 1200}},
        {A{40, 140, 1000, 1100}, {}, P{90, 1050}},
        {A{80, 240, 260, 520}, Caption{"点击这里\n购买 N1 头部装备", 160, 240, Align::bottom}, P{160, 400}},
        {A{470, 640, 260, 520}, Caption{"点击这里\n购买 N1 衣服装备", 550, 240, Align::bottom}, P{560, 400}},
        {A{2, 718, 50, 230}, Caption{"获得了套装奖励宝物!\n[ 装备购买等级 ]提升了!", 360, 260, Align::top}, {}},
        {A{440, 530, 1010, 1100}, Caption{"点击查看\n当前的[ 装备 ]和[ 武器 ]\n还有获取的[ 宝物 ]", 480, 980, Align::bottom},
         P{485, 1050}},
        {A{180, 280, 1010, 1100}, {}, P{230, 1050}},
        {A{2, 718, 50, 245}, Caption{"按照出场顺序排列了\n敌人技能和对应的属性", 360, 270, Align::top}, {}},
        {A{180, 280, 1010, 1100}, {}, P{230, 1050}},
        {A{1, 240, 500, 780}, {}, P{120, 650}},
        {A{0, 180, 1150, 1280}, {}, P{90, 1200}},
        {A{370, 710, 200, 1100}, {}, P{500, 650}},
        {A{210, 540, 120, 160}, Caption{"BOSS的[能量/弹药]耗尽了\n需要一定时间进行补充", 360, 180, Align::top}, {}},
        {A{540, 720, 1150, 1280}, {}, P{630, 1200}},
        {{}, {}, {}},
    }};
    return prompts[static_cast<std::size_t>(std::clamp(step, 0, 21))];
}

// Must match the steps user_event handles. guide_show freezes the game for these, and a step
// listed here but ignored there would leave the player with a button that does nothing.
bool has_button(double step) { return step == 6 || step == 11 || step == 14 || step == 19; }

sys_guide* controller() { return eng::first<sys_guide>(); }

// Advance every tutorial-step cut-in by one line.
void advance_step_panels() {
    eng::with<obj_sp_dialog>([](obj_sp_dialog& p) {
        if (p.did == 1) p.user_event(1);
    });
}

// The steps whose prompt opens a cut-in of its own (steps 0 and 1 their one-line panel).
bool opens_cutin(double step) {
    // Repeats the cases of guide_show's switch. A case added there but not here would open its
    // panel without ending the one still waiting.
    for (double k : {0, 1, 3, 6, 8, 9, 13, 16, 17, 18, 19, 20})
        if (step == k) return true;
    return false;
}

void set_camera(double mode) {
    if (player* h = eng::first<player>()) h->camara_type = mode;
}

obj_sp_dialog* own_panel(double mode, const char* line, double decoration) {
    obj_sp_dialog* p = eng::instance_create<obj_sp_dialog>(0, 1280);
    if (!p) return nullptr;
    p->depth = -20001;
    // did 1 is how advance_step_panels and guide_cut_panels_short pick out tutorial panels. The
    // story logs are opened with did 0, so neither touches them.
    p->did = 1;
    p->type = 0;
    p->mode = mode;
    p->x = p->slide_from();
    p->ptime_end = kCutinUntilPassed;
    p->textnum = 0;
    p->text[0] = line;
    p->text_tp[0] = decoration;
    return p;
}

// One factor, taken from the width, serves both axes so shapes keep their proportions: a view 1080
// wide gives 1.5.
double view_s() { return eng::view_get().w / 720; }

}  // namespace

// ---- the controller ------------------------------------------------------------------------

void sys_guide::create() {
    persistent = true;
    depth = -20000;
    btn_s.set(0, 1);
    button_to(kGuideButtonRestX, kGuideButtonRestY);
}

void sys_guide::button_to(double bx, double by) {
    s_ui_btn_set(*this, 0, bx, by, kButtonR);
}

void sys_guide::step() {
    // With no prompt up the animation stands still and taps on the button are not handled.
    if (_guide_show != 1) return;
    atime += 0.1;
    // The sine comes near 0 about every 31 steps, when the finger is at one end of its stroke, and
    // that restarts the ripple. It then grows for 20 steps to 1, where draw_marker gives it alpha
    // 0, and waits there unseen for the next restart.
    if (std::fabs(std::sin(atime)) < 0.05) atime2 = 0;
    else atime2 = std::min(1.0, atime2 + 0.05);
    ui_btn_taps(*this, 1, 1.1);
}

void sys_guide::user_event(int n) {
    if (n != 1 || i != 0) return;
    // A copy is needed because guide_pass raises global.g_guide. For step 11, guide_pass(11) makes
    // it 12, and guide_show(step + 1) then asks for exactly 12.
    const double step = global.g_guide;
    if (step == 6) {
        guide_pass(6);
        guide_show(7);
        button_to(kGuideButtonRestX, kGuideButtonRestY);
        // Has to follow both calls: guide_pass sets the speed back to 1, and guide_show freezes
        // only the steps that have a button.
        global.GAME_SPEED = 0;   // the game stays frozen for the gun switch
    } else if (step == 11 || step == 14) {
        guide_pass(step);
        guide_show(step + 1);
        button_to(kGuideButtonRestX, kGuideButtonRestY);
    } else if (step == 19) {
        // The next prompt is not raised here. Step 20 waits for guide_watch_bullet, which needs
        // g_guide2 at 1 and a bullet close to the hero.
        guide_pass(19);
        button_to(kGuideButtonRestX, kGuideButtonRestY);
    }
}

void sys_guide::draw_marker(double px, double py, int step) {
    const eng::ViewRect v = eng::view_get();
    const double s = view_s();
    const double mx = v.x + px * s, my = v.y + py * s;
    const double wave = std::fabs(std::sin(atime));
    eng::draw_sprite_ext(sprite_of("spr_guide_ripple"), 0, mx, my, atime2 * s, atime2 * s, 0, 0xFFFFFF, 1 - atime2);
    const double a = 0.3 + 0.7 * wave;
    const int finger = sprite_of("spr_guide_finger");
    // Steps 7, 17 and 20 have their spots at the bottom of the page, y 1150 to 1280, so the finger
    // is flipped upside down. For step 17 it also stays 80 to 120 px above the point.
    if (step == 7 || step == 20) {
        eng::draw_sprite_ext(finger, 0, mx, my + (40 - 40 * wave) * s, s, -s, 0, 0xFFFFFF, a);
    } else if (step == 17) {
        eng::draw_sprite_ext(finger, 0, mx, my + (-80 - 40 * wave) * s, s, -s, 0, 0xFFFFFF, a);
    } else {
        eng::draw_sprite_ext(finger, 0, mx, my + 40 * wave * s, s, s, 0, 0xFFFFFF, a);
    }
}

void sys_guide::draw_button() {
    // Runs for every prompt. On steps without a button the position is still the parked one at
    // -511, so all of this falls outside the view.
    const eng::ViewRect v = eng::view_get();
    const double s = view_s();
    const double bx = btn_x.num(0), by = btn_y.num(0);
    const double rx = v.x + bx * s, ry = v.y + by * s, k = btn_s.num(0);
    eng::draw_sprite_ext(sprite_of("spr_ui_btn"), 0, rx, ry, k * s, k * s, 0, 0x808080, 0.5);
    eng::draw_sprite_ext(sprite_of("spr_ui_btn"), 2, rx + std::fabs(6 * std::sin(atime)) * s, ry, k * s / 2, k * s / 2, 0,
                         0xFFFFFF, 0.5);
    eng::draw_set_colour(s_get_color(kCaptionColour));
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::bottom);
    draw_real_text(bx, by - 110, "点击按钮继续游戏", 1);
    // Step -1 matches none of the flipped cases, so the button gets the upright finger whatever
    // the current step is.
    draw_marker(bx, by, -1);
}

void sys_guide::draw() {
    if (_guide_show != 1) return;
    const int step = static_cast<int>(global.g_guide);
    const Prompt& pr = prompt_of(step);
    eng::draw_set_font(cutin_font());
    // The spotlight goes first because it darkens everything outside its hole; a caption or finger
    // drawn before it would be dimmed too.
    if (pr.spot) {
        const auto& r = *pr.spot;
        draw_guide(r[0], r[1], r[2], r[3], std::fabs(0.2 * std::sin(atime)));
    }
    if (step == 6) eng::draw_sprite_ext(sprite_of("spr_guide_chart"), 0, 540, 270, 1, 1, 0, 0xFFFFFF, 1);
    if (pr.caption) {
        const Caption& c = *pr.caption;
        eng::draw_set_colour(s_get_color(kCaptionColour));
        eng::draw_set_halign(c.align == Align::left_top ? eng::HAlign::left : eng::HAlign::centre);
        eng::draw_set_valign(c.align == Align::bottom ? eng::VAlign::bottom : eng::VAlign::top);
        draw_real_text(c.x, c.y, c.text, 1);
    }
    if (pr.marker) draw_marker((*pr.marker)[0], (*pr.marker)[1], step);
    draw_button();
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(1);
}

// ---- the steps -------------------------------------------------------------------------------

void guide_show(double step) {
    sys_guide* c = controller();
    // Callers may ask for a step at any time; the request counts only in mode 0 and when the
    // tutorial has reached exactly that step.
    if (!c || global.g_mode != 0 || step != global.g_guide) return;
    // A step that brings its own cut-in ends the lesson panel still waiting from an earlier
    // step, as the shop's closing does, so two panels never stand one over the other.
    if (opens_cutin(step)) guide_cut_panels_short();
    switch (static_cast<int>(step)) {
        case 0: own_panel(0, "点击闪烁区域\n[ 开火 ]攻击", 0); break;
        case 1: {
            const player* h = eng::first<player>();
            // The panel's mode follows the hero's side of the 720 px page: 1 from x 360 on, 0 to
            // the left of it or when there is no hero.
            own_panel(h && h->x >= 360 ? 1 : 0, "点击闪烁区域\n立即[ 跳跃 ]躲避攻击", 2);
            break;
        }
        case 3: guide_do(2); break;
        case 6: guide_do(3); break;
        case 8: guide_do(4); break;
        case 9: guide_do(5); break;
        case 13: guide_do(7); break;
        case 16: guide_do(8); break;
        case 17: guide_do(10); break;
        case 18: guide_do(11); break;
        case 19: guide_do(12); break;
        case 20: guide_do(14); break;
        default: break;
    }
    c->_guide_show = 1;
    // The freeze lasts until guide_pass sets the speed back to 1.
    if (has_button(step)) {
        c->button_to(kButtonX, kButtonY);
        global.GAME_SPEED = 0;
    }
}

void guide_pass(double step) {
    sys_guide* c = controller();
    // A step passes only while its prompt is up. A repeated call does nothing, since the first one
    // has already moved g_guide on.
    if (!c || step != global.g_guide || c->_guide_show != 1) return;
    switch (static_cast<int>(step)) {
        case 2: set_camera(0); advance_step_panels(); break;
        case 12:
            // The cut comes before guide_do because it acts on every tutorial panel present at
            // that moment, and would shorten a new one as well.
            guide_cut_panels_short();
            guide_do(6);
            break;
        case 18: set_camera(5); advance_step_panels(); break;
        case 20: advance_step_panels(); guide_do(15); break;
        // The set lesson's panel says one line per purchase: the head bought (9), the
        // clothes bought (10), then the bonus's continue (11) lets it go.
        case 0: case 1: case 6: case 7: case 9: case 10: case 11: case 13: case 14: case 15: case 16: case 17: case 19:
            advance_step_panels();
            break;
        // Steps 3, 4, 5 and 8 end up here: they move on without turning the panel's line.
        default: break;
    }
    global.g_guide += 1;
    // g_guide2 is progress within a step, so each new step starts from 0.
    global.g_guide2 = 0;
    c->_guide_show = 0;
    global.GAME_SPEED = 1;
}

namespace {

struct Box {
    double left, top, right, bottom;
};

// The hero draws its pieces and has no sprite box of its own: it stands 80 px across, as its
// hit test counts it, from the feet up to twice the height of its centre.
Box hero_box(const player& h) {
    // With y 600 and digy -40 the centre is at 560 and the box runs from 520 to 600. The absolute
    // value keeps the width positive when the hero is mirrored by a negative xscale.
    const double half = std::fabs(80 * h.image_xscale) / 2, cy = h.y + h.digy, up = std::fabs(h.digy);
    return {h.x - half, cy - up, h.x + half, cy + up};
}

// An enemy bullet's box is its sprite's; a bullet without one is its point.
Box bullet_box(const ob_bu2& b) {
    eng::Shape s;
    if (!eng::instance_shape(b, s)) return {b.x, b.y, b.x, b.y};
    return {s.left, s.top, s.right, s.bottom};
}

// The gap between the hero's box and the bullet's, 0 where they overlap.
double box_gap(const ob_bu2& b, const player& h) {
    const Box a = bullet_box(b), c = hero_box(h);
    // At most one of the two differences is positive, and the 0 covers overlap on that axis. Boxes
    // 30 px apart across and 40 px down are 50 apart.
    const double dx = std::max({a.left - c.right, 0.0, c.left - a.right});
    const double dy = std::max({a.top - c.bottom, 0.0, c.top - a.bottom});
    return std::hypot(dx, dy);
}

}  // namespace

void guide_watch_bullet(ob_bu2& bullet, double type) {
    sys_guide* c = controller();
    const double step = global.g_guide;
    // sp_skip lets a bullet set off one lesson at most: the one that raised step 17 can't raise
    // step 18 as well. Nothing is checked while a prompt is already up.
    if (!c || step < 1 || c->_guide_show == 1 || bullet.sp_skip != 0) return;
    const player* h = eng::first<player>();
    if (!h) return;
    // The lord's lessons measure to the hero's chest.
    const double chest = std::hypot(bullet.x - h->x, bullet.y - (h->y - 40));
    if (step == 1 && box_gap(bullet, *h) < 150) {
        // A bullet that finds the hero unable to jump is spent on this lesson all the same.
        bullet.sp_skip = 1;
        if (h->pp == 1 && (h->jump <= h->jumpnum || h->fly == 1)) {
            // Step 1 has no button, so guide_show won't freeze the game and it is done here.
            global.GAME_SPEED = 0;
            guide_show(1);
        }
    } else if (step == 2 && global.g_guide2 == 1 && box_gap(bullet, *h) < 90) {
        bullet.sp_skip = 1;
        guide_do(1);   // the time stop
    } else if ((step == 17 && type == 200 && chest < 340) || (step == 18 && type == 200 && chest < 200)) {
        bullet.sp_skip = 1;
        global.GAME_SPEED = 0;
        guide_show(step);
    } else if (step == 20 && global.g_guide2 == 1 && type == 201 && chest < 110) {
        bullet.sp_skip = 1;
        // Moving on to 2 stops a second bullet from raising the same prompt; guide_pass later
        // resets it to 0.
        global.g_guide2 = 2;
        global.GAME_SPEED = 0;
        guide_show(20);
    }
}

void guide_cut_panels_short() {
    eng::with<obj_sp_dialog>([](obj_sp_dialog& p) {
        if (p.did != 1) return;
        // Restarts the timer with a length of 1 in place of kCutinUntilPassed, so the panel runs
        // out by itself and is not destroyed here.
        p.ptime = 0;
        p.ptime_end = 1;
    });
}

double guide_now() {
    const sys_guide* c = controller();
    return c && c->_guide_show == 1 ? 1 : 0;
}

// ---- drawing helpers -----------------------------------------------------------------------

void draw_guide(double x1, double x2, double y1, double y2, double pulse) {
    // The arguments come as both x values, then both y values, the same order as a Prompt's spot.
    const eng::ViewRect v = eng::view_get();
    const double s = view_s();
    const double l = v.x + x1 * s, t = v.y + y1 * s, r = v.x + x2 * s, b = v.y + y2 * s;
    const sys_guide* c = controller();
    const double a = 0.7 * (c ? c->image_alpha : 1);
    const int colour = eng::draw_get_colour();
    const double alpha = eng::draw_get_alpha();
    eng::draw_set_colour(0);
    eng::draw_set_alpha(a);
    // The dark area reaches 2 px past the view on each side so no bright edge shows. Four
    // rectangles surround the hole, as the hole itself must stay undimmed.
    const double vl = v.x - 2, vt = v.y - 2, vr = v.x + v.w + 2, vb = v.y + v.h + 2;
    eng::draw_rectangle(vl, vt, vr, t, false);   // above
    eng::draw_rectangle(vl, b, vr, vb, false);   // below
    eng::draw_rectangle(vl, t, l, b, false);     // left
    eng::draw_rectangle(r, t, vr, b, false);     // right
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(1);
    for (double cx : {l, r})
        for (double cy : {t, b}) eng::draw_circle(cx, cy, 3, false);
    // draw() passes a pulse of 0 to 0.2. At 0.2 a spot 350 wide is inset 14 px on each side and
    // filled with white at alpha 0.2.
    const double ix = pulse * 0.2 * (r - l), iy = pulse * 0.2 * (b - t);
    if (pulse > 0) {
        eng::draw_set_alpha(pulse);
        eng::draw_rectangle(l + ix, t + iy, r - ix, b - iy, false);
    }
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(alpha);
}

void draw_real_text(double x, double y, std::string_view text, double alpha) {
    const eng::ViewRect v = eng::view_get();
    const double s = view_s();
    const double a = eng::draw_get_alpha();
    // Only alpha is set and put back; colour, font and alignment are the caller's, so they must be
    // set before the call.
    eng::draw_set_alpha(alpha);
    eng::draw_text_ext_transformed(v.x + x * s, v.y + global.dpi_fix_y + y * s, text, 39, -1, 0.8 * s, 0.8 * s, 0);
    eng::draw_set_alpha(a);
}

}  // namespace game
