/*
 * Lets the player move and size five controls of a run and switch a preview setting. The create
 * method loads the saved layout and places seven buttons, step moves a held control with the
 * pointer, and a tap opens a ui_get_swipe popup whose answer comes back through call_id and
 * call_c_id. A control's fields, its press area and its saved key describe the same thing, so a
 * change to a centre or size is followed by a new s_ui_btn_set. On closing, the layout goes to the
 * save, to sys_ALL and through sys2p, and the opener gets its answer.
 */
#include "hub/ui_get_local.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/save_store.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"
#include "hub/ui_get_swipe.h"

namespace game {

namespace kit = panel_kit;
namespace icon = panel_icons;

namespace {
constexpr std::string_view kDb = "game_db";
constexpr int kRed = eng::make_colour_rgb(255, 95, 90);
// Press radius for a size value: 0 gives 50, 0.5 gives 100 and 1 gives 150.
double radius(double offset) { return 50 + 100 * offset; }
}  // namespace

// Each key serves the save, setting_default and setting_def alike. The result of setting_def is
// dereferenced unchecked, so a key added here must also exist in the settings table.
const LayoutField kLayoutFields[15] = {
    {"movex", &ui_get_local::movex},
    {"movey", &ui_get_local::movey},
    {"movex2", &ui_get_local::movex2},
    {"movey2", &ui_get_local::movey2},
    {"movex3", &ui_get_local::movex3},
    {"movey3", &ui_get_local::movey3},
    {"moves", &ui_get_local::moves},
    {"moves2", &ui_get_local::moves2},
    {"moves3", &ui_get_local::moves3},
    {"aksx", &ui_get_local::aksx},
    {"aksy", &ui_get_local::aksy},
    {"akss", &ui_get_local::akss},
    {"aksx2", &ui_get_local::aksx2},
    {"aksy2", &ui_get_local::aksy2},
    {"akss2", &ui_get_local::akss2},
};

// Anything outside 1-5 yields an empty key, so callers check the range before they use the result
// for a save or a setting lookup.
const char* layout_size_key(int control) {
    static const char* const kSizes[6] = {"", "moves", "moves2", "moves3", "akss", "akss2"};
    return control >= 1 && control <= 5 ? kSizes[control] : "";
}

// Returns a reference, so callers assign through it. The clamp keeps the index inside the array: 0
// lands on control 1 and 9 on control 5.
double& ui_get_local::cx(int k) {
    double* f[6] = {&movex, &movex, &movex2, &movex3, &aksx, &aksx2};
    return *f[std::clamp(k, 0, 5)];
}
double& ui_get_local::cy(int k) {
    double* f[6] = {&movey, &movey, &movey2, &movey3, &aksy, &aksy2};
    return *f[std::clamp(k, 0, 5)];
}
double& ui_get_local::size(int k) {
    double* f[6] = {&moves, &moves, &moves2, &moves3, &akss, &akss2};
    return *f[std::clamp(k, 0, 5)];
}

double ui_get_local::bottom() { return global.GHV - 100; }

void ui_get_local::create() {
    ui_basic::create();
    block_on<ui_get_swipe>();
    // Runs before the buttons are placed, because their centres and radii are read from these
    // fields.
    for (const LayoutField& f : kLayoutFields) this->*f.own = SC_INI_R(kDb, f.key, setting_default(f.key));
    moveshow = SC_INI_R(kDb, "moveshow", 1);
    s_ui_btn_set(*this, 0, 500, global.GHV - 50, 60);
    // Button numbers 1-5 equal the control numbers, which lets btnid, i, drag_id and the popup's
    // call_id index cx, cy and size directly. Button 0 closes and 6 is the preview switch.
    for (int k = 1; k <= 5; ++k) s_ui_btn_set(*this, k, cx(k), cy(k), radius(size(k)));
    s_ui_btn_set(*this, 6, 220, global.GHV - 50, 50);
    for (std::size_t k = 0; k < 7; ++k) btn_s.set(k, 1);
    btn_num = 7;
    drag_id = -1;
    drag_time = 0;
    value = eng::GArray{};
    value.set(0, 0);
    value.set(1, 0);
    depth = -20001;
}

void ui_get_local::step() {
    ui_basic::step();
    if (!alive() || pp == 9) return;
    // The opener's answer id arrives in call_id before any size popup has answered.
    if (call_id > 5) {
        // The id is kept aside because call_id is reused for popup answers and reset to -1 after
        // each one; destroy hands back_id to the opener.
        back_id = call_id;
        call_id = -1;
    }
    // Nothing is dragged while a popup is open. Its answer is applied further down, once it is
    // gone.
    if (eng::exists<ui_get_swipe>()) return;
    drag_id = -1;
    const int pressed = static_cast<int>(btnid);
    if (eng::touch_held(0) && pressed >= 1 && pressed <= 5 && image_alpha >= 1) {
        drag_time += 1;
        // The control follows the pointer from the first held step, but only from the 16th does
        // the touch count as a drag. A shorter one still opens the size popup in user_event.
        if (drag_time > 15) drag_id = pressed;
        const kit::Point p = kit::pointer();
        // Whole pixels inside the rectangle that draw outlines: a pointer at 333.7 gives 333, and
        // one at 40 gives 100.
        const double nx = std::floor(std::clamp(p.x, 100.0, 620.0));
        const double ny = std::floor(std::clamp(p.y, 100.0, bottom()));
        cx(pressed) = nx;
        cy(pressed) = ny;
        value.set(0, nx);
        value.set(1, ny);
        s_ui_btn_set(*this, pressed, nx, ny, radius(size(pressed)));
        kit::slider_tick();
    }
    if (!eng::touch_held(0)) drag_time = 0;
    if (call_id >= 1 && call_id <= 5) {
        const int k = static_cast<int>(call_id);
        // The popup answers with 0 to 1, so 0.3 becomes a press radius of 80.
        size(k) = call_c_id;
        SC_INI_W(kDb, layout_size_key(k), call_c_id);
        if (sys_ALL* app = eng::first<sys_ALL>()) app->*setting_def(layout_size_key(k))->field = call_c_id;
        s_ui_btn_set(*this, k, cx(k), cy(k), radius(call_c_id));
        q_show(layout_size_key(k), call_c_id);
        // Cleared so that the answer is applied once and not again on the next step.
        call_id = call_c_id = -1;
    }
}

void ui_get_local::user_event(int n) {
    if (n != 1) return;
    const int k = static_cast<int>(i);
    if (k >= 1 && k <= 5 && k == drag_id) return;   // that touch was a drag
    if (k == 0) {
        pp = 9;
    } else if (k >= 1 && k <= 5) {
        const kit::Point p = kit::pointer();
        ui_get_swipe* popup = eng::instance_create<ui_get_swipe>(p.x, p.y);
        popup->depth = depth - 1;
        popup->type = 0;
        popup->value = size(k);
        // This number comes back as call_id and tells step which control to resize.
        popup->call_id = k;
        popup->myid = id();
    } else if (k == 6) {
        // The switch is not in kLayoutFields, so destroy does not write it; it has to reach the
        // save and sys_ALL here.
        moveshow = moveshow == 1 ? 0 : 1;
        SC_INI_W(kDb, "moveshow", moveshow);
        if (sys_ALL* app = eng::first<sys_ALL>()) app->moveshow = moveshow;
    }
    SC_Sound_n(kSndClick, 1.1);
}

void ui_get_local::destroy() {
    // The opener may be gone by now; the layout is saved either way. Its call_c_id receives the
    // [x, y] array of the last drag, or [0, 0] if nothing was moved.
    if (eng::Instance* opener = eng::find(myid)) {
        opener->set_field("call_id", back_id);
        opener->set_field("call_c_id", eng::Value(value));
    }
    for (const LayoutField& f : kLayoutFields) SC_INI_W(kDb, f.key, this->*f.own);
    sys_ALL* app = eng::first<sys_ALL>();
    if (!app) return;
    // All fields are copied before the second loop starts, since sys2p is given the values read
    // back from sys_ALL.
    for (const LayoutField& f : kLayoutFields) app->*setting_def(f.key)->field = this->*f.own;
    for (const LayoutField& f : kLayoutFields) sys2p(f.key, app->*setting_def(f.key)->field);
}

void ui_get_local::draw() {
    const double a = image_alpha;
    if (!(a > 0)) return;
    const kit::Map m = kit::map_now();
    const int theme = static_cast<int>(main_ccr);
    draw_black_bg(*this, 0.8);

    // The allowed area, pulsing faintly.
    atime += 0.05;
    eng::draw_set_colour(0xFFFFFF);
    // The opacity swings between 0.1 and 0.4 of the panel's own fade.
    eng::draw_set_alpha((0.25 + 0.15 * std::sin(atime)) * a);
    for (int w = 0; w < 3; ++w)
        eng::draw_rectangle(m.X(100 - w), m.Y(100 - w), m.X(620 + w), m.Y(bottom() + w), true);
    eng::draw_set_alpha(1);

    kit::text(m, 360, 50, "拖动按钮改变位置,点击按钮改变大小\n关闭后保存", 1.3, 0xFFFFFF, a, kit::Align::centre, 26);

    // Controls: scale = offset + 0.5 x press size.
    const icon::Glyph glyphs[6] = {icon::Glyph::none, icon::Glyph::arrows_both, icon::Glyph::arrow_left,
                                   icon::Glyph::arrow_right, icon::Glyph::awaken, icon::Glyph::awaken};
    for (int k = 1; k <= 5; ++k) {
        // With btn_s at its resting 1, the disc matches the press area: size 0.2 gives r = 70, as
        // radius(0.2) does.
        const double s = size(k) + 0.5 * btn_s.num(static_cast<std::size_t>(k));
        const double r = 100 * s;
        icon::disc(m, cx(k), cy(k), r, 0x303030, 0.55, k == drag_id ? theme : 0xFFFFFF, a);
        if (k == 5) icon::glyph(m, icon::Glyph::note, cx(k), cy(k) + 0.35 * r, s, 0xFFFFFF, a);
        icon::glyph(m, glyphs[k], cx(k), cy(k) - (k == 5 ? 0.15 * r : 0), s * 1.6, k == 5 ? kRed : 0xFFFFFF, a);
    }

    // Close and preview boxes.
    const auto box_at = [&](int k, double bright) {
        const auto u = static_cast<std::size_t>(k);
        const double s = btn_s.num(u), bx = btn_x.num(u), by = btn_y.num(u);
        kit::box(m, bx - 55 * s, by - 40 * s, bx + 55 * s, by + 40 * s, 0x202020, 0.85 * a);
        kit::box(m, bx - 55 * s, by - 40 * s, bx + 55 * s, by + 40 * s, theme, bright * a, true);
    };
    box_at(0, 1);
    icon::close(m, btn_x.num(0), btn_y.num(0), btn_s.num(0), theme, a);
    const double bright = moveshow == 1 ? 1 : 0.35;
    box_at(6, bright);
    icon::glyph(m, icon::Glyph::preview, btn_x.num(6), btn_y.num(6), btn_s.num(6) * 1.2, 0xFFFFFF, bright * a);
    // A sample stick at the opacity the setting gives in a run.
    icon::disc(m, 90, global.GHV - 50, 35, 0x303030, 0.5, 0xFFFFFF, (0.05 + 0.2 * moveshow) * 3 * a);
    kit::text(m, 300, global.GHV - 50, "透明度\n预览", 0.95, 0xFFFFFF, a, kit::Align::left, 18);

    // Readout just below the point.
    const double vx = value.num(0), vy = value.num(1);
    kit::text(m, vx, vy + 75, eng::num_to_text(vx) + ":" + eng::num_to_text(vy), 1.2, 0xFFFFFF, a);
}

}  // namespace game
