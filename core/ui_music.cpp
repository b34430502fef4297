/*
 * Runs a music player screen: it works out which tracks are unlocked, lists them as rows below
 * three fixed buttons, and starts or stops playback through BGM_MSG. create copies the play state
 * from the sys_ALL controller and then calls user_event(0), which builds the rows and hands the
 * list back to the controller. user_event(1) handles the button numbered i and writes a new track
 * or mode to both the screen and the controller, so the two copies stay in step. step moves the
 * scroll offset btn_ally, which row_y adds for drawing and for the tap check alike.
 */
#include "core/ui_music.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "core/design_space.h"
#include "core/digit_string.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"

namespace game {

namespace kit = panel_kit;
namespace icon = panel_icons;

namespace {

constexpr std::string_view kDb = "game_db";
constexpr double kRowTop = 310, kRowGap = 80;
constexpr int kRadio = 3;
constexpr int kGrey = 8421504;

bool unlocked(double track) { return get_sv("MUS", track) > 0; }
// The unlock test comes first, so a track once granted is not written again and its badge is no
// longer asked for.
void unlock_by_badge(double track, double badge) {
    if (!unlocked(track) && get_ac(badge) >= 3) set_sv("MUS", track, 1);
}

}  // namespace

std::string music_title(double track) { return s_get_str(23, track) + "(" + s_get_str(24, track) + ")"; }

eng::GArray music_unlocked() {
    if (SC_INI_STR_R(kDb, "MUS", "0") == "0") {
        set_sv("MUS", 41, 1);
        set_sv("MUS", 42, 1);
    }
    // Badge numbers run parallel to track numbers: track 4 asks for badge 85, and in the next loop
    // track 23 asks for badge 54.
    for (int t = 0; t <= 10; ++t) unlock_by_badge(t, 81 + t);
    for (int k = 0; k <= 9; ++k) unlock_by_badge(20 + k, 51 + k);
    // One badge grants two tracks, and track 18 alone stands for the pair in the test, so the two
    // must be set together.
    if (!unlocked(18) && get_ac(61) >= 3) {
        set_sv("MUS", 18, 1);
        set_sv("MUS", 19, 1);
    }
    unlock_by_badge(31, 79);
    unlock_by_badge(32, 62);
    unlock_by_badge(33, 63);
    q_show("音乐激活", SC_INI_STR_R(kDb, "MUS", "0"));
    eng::GArray list;
    for (int t = 0; t < 50; ++t)
        if (unlocked(t)) list.push(t);
    return list;
}

void ui_music::create() {
    ui_basic::create();
    depth = -4901;
    s_ui_btn_set(*this, 0, 620, 150, 80);
    s_ui_btn_set(*this, 1, 100, 150, 80);
    s_ui_btn_set(*this, 2, 360, 140, 80);
    for (std::size_t k = 0; k < 3; ++k) btn_s.set(k, 1);
    btn_num = 3;
    block_on<ui_info>();
    ani = 0;
    anisp = 0;
    tomove = 1;
    anioy = kit::pointer().y;
    play = global.G_MP3;
    if (const sys_ALL* app = eng::first<sys_ALL>()) {
        play_bgm = app->play_bgm;
        play_mode = app->play_mode;
        play_list_index = app->play_list_index;
    }
    play_bgm_name = music_title(play_bgm);
    // This comes last because it replaces btn_num = 3 with the count that includes the rows.
    user_event(0);
}

// With k = 2 and btn_ally = -80 the row stands at 310 + 160 - 80 = 390.
double ui_music::row_y(int k) const { return kRowTop + kRowGap * k + btn_ally; }

void ui_music::user_event(int n) {
    sys_ALL* app = eng::first<sys_ALL>();
    if (n == 0) {
        const eng::GArray list = music_unlocked();
        const int count = static_cast<int>(list.size());
        // The controller gets the same list the rows are built from, so play_list_index means the
        // same entry on both sides.
        if (app) app->play_list = list;
        for (int k = 0; k < count; ++k) {
            const auto r = static_cast<std::size_t>(kFirstRow + k);
            const double track = list.num(static_cast<std::size_t>(k));
            row_track.set(r, track);
            row_label.set(r, eng::num_to_text(k + 1) + ". " + eng::utf8_substr(s_get_str(23, track), 0, 35));
            s_ui_btn_set(*this, static_cast<double>(r), 360, kRowTop + kRowGap * k, 0);
            btn_area_x.set(r, 2);   // 600 x 60
            btn_area_y.set(r, 1);
            btn_drag.set(r, 1);
            btn_s.set(r, 1);
        }
        mus_num = count;
        btn_num = kFirstRow + count;
        if (app) app->play_list_max = count;
        q_show("音乐数目", count);
        // Eight rows fit the window; each further row adds one row of scrolling.
        animaxy = count > 8 ? (count - 8) * kRowGap : 0;
        return;
    }
    if (n != 1) return;
    // Call this after BGM_MSG and once play_bgm and play_list_index are settled: it copies G_MP3
    // into play and the other two into the controller.
    const auto sync = [&] {
        play = global.G_MP3;
        if (app) {
            app->play_bgm = play_bgm;
            app->play_list_index = play_list_index;
            app->bgm_name = s_get_str(23, play_bgm);
        }
        play_bgm_name = music_title(play_bgm);
    };
    if (i == 0) {
        pp = 9;
        SC_Sound_n(kSndClick, 1.1);
    } else if (i == 1) {
        play_mode = play_mode >= 2 ? 0 : play_mode + 1;
        if (app) app->play_mode = play_mode;
        SC_Sound_n(kSndClick, 1.1);
    } else if (i == 2) {
        // A track that is not on the list (the first opening starts at track 0, locked on a
        // fresh save) gives way to the list's first.
        const double list_max = app ? app->play_list_max : 0;
        bool listed = false;
        for (double k = 0; app && k < list_max; ++k)
            if (app->play_list.num(static_cast<std::size_t>(k)) == play_bgm) listed = true;
        if (!listed && app && list_max > 0) {
            play_bgm = app->play_list.num(0);
            play_list_index = 0;
        }
        // The last argument flips with G_MP3, 1 when it is 0 and 0 otherwise, so one button serves
        // both ways; a row tap below passes 1 in either case.
        if (global.G_MP3 == 0) BGM_MSG(kRadio, bgm_get(play_bgm), 3, -1, 1);
        else BGM_MSG(kRadio, bgm_get(play_bgm), 3, -1, 0);
        sync();
        SC_Sound_n(kSndClick, 1.1);
    } else if (i >= kFirstRow && i < btn_num) {
        const int k = static_cast<int>(i) - kFirstRow;
        const double y = row_y(k);
        // Rows scrolled out of the list window are still buttons, so their taps are dropped here:
        // unscrolled, row 10 stands at 310 + 800 = 1110 and is ignored.
        if (y < 250 || y >= 1050) return;
        play_bgm = row_track.num(static_cast<std::size_t>(i));
        play_list_index = k;
        BGM_MSG(kRadio, bgm_get(play_bgm), 3, -1, 1);
        sync();
    }
}

void ui_music::step() {
    ui_basic::step();
    // Nothing below may run on a screen the base step has ended, and a closing one (pp 9) no
    // longer scrolls.
    if (!alive() || pp == 9) return;
    if (image_alpha >= 1) {
        ani += (1 - ani) / 10;
        // atime drives the sines in draw, so when playback stops they freeze at their current
        // phase.
        if (global.G_MP3 == 1) atime += 0.1;
    }
    play = global.G_MP3;
    if (eng::exists<ui_info>()) return;
    const double py = kit::pointer().y;
    // While the drag is live the list moves by twice anisp and may pass its ends. Once it is not,
    // the offset is drawn back into the range -animaxy to 0: ten tracks give animaxy = (10 - 8) *
    // 80 = 160, so btn_ally settles between -160 and 0.
    if (kit::ListDrag{tomove, anioy, anisp}.step(py)) {
        btn_ally -= 2 * anisp;
    } else {
        if (btn_ally > 0) btn_ally = SC_VS_TO(btn_ally, 0);
        else if (btn_ally < -animaxy) btn_ally = SC_VS_TO(btn_ally, -animaxy);
        btn_ally -= anisp;
    }
    anisp = SC_VS_TO(anisp, 0);
}

void ui_music::draw() {
    const double a = image_alpha;
    if (!(a > 0)) return;
    const kit::Map m = kit::map_now();
    const int theme = static_cast<int>(main_ccr);
    draw_black_bg(*this, 0.5);

    // The frame, a glow pulsing on its rim, and the darker list area.
    kit::box(m, 30, 60, 690, 1220, eng::merge_colour(0x16121a, theme, 0.1), 0.96 * a);
    kit::box(m, 30, 60, 690, 1220, theme, 0.9 * a, true);
    kit::box(m, 26, 56, 694, 1224, 0xFFFFFF, std::fabs(std::sin(atime)) * 0.5 * a, true);
    kit::box(m, 60, 234, 660, 1150, 0, 0.3 * a);

    // Title over its underline, and the two rocking notes.
    kit::text(m, 360, 203, play_bgm_name, 1.25, 0xFFFFFF, a);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(a);
    eng::draw_line_width(m.X(360 - 110 * ani), m.Y(224), m.X(360 + 110 * ani), m.Y(224), 2 * m.d.sys);
    for (double nx : {260.0, 460.0}) {
        const double rock = std::sin(atime) * 30 * (nx < 360 ? 1 : -1);
        icon::glyph(m, icon::Glyph::note, nx + rock * 0.2, 140, 1, theme, a);
    }

    // Buttons: close, play mode, play or stop.
    icon::close(m, btn_x.num(0), btn_y.num(0), btn_s.num(0) * 1.2, theme, a);
    static constexpr icon::Glyph kModes[3] = {icon::Glyph::list_order, icon::Glyph::repeat_one, icon::Glyph::shuffle};
    icon::disc(m, btn_x.num(1), btn_y.num(1), 40 * btn_s.num(1), 0x141414, 0.85, theme, a);
    // The clamp keeps a play_mode outside 0 to 2 from reading past kModes.
    icon::glyph(m, kModes[std::clamp(static_cast<int>(play_mode), 0, 2)], btn_x.num(1), btn_y.num(1), btn_s.num(1),
                0xFFFFFF, a);
    icon::disc(m, btn_x.num(2), btn_y.num(2), 44 * btn_s.num(2), 0x141414, 0.9, theme, a);
    icon::glyph(m, play == 1 ? icon::Glyph::stop : icon::Glyph::play, btn_x.num(2), btn_y.num(2), 1.0 * btn_s.num(2),
                0xFFFFFF, a);

    // Rows, fading in over y 250-300 and out over 1000-1100.
    for (int k = 0; k < static_cast<int>(mus_num); ++k) {
        const auto r = static_cast<std::size_t>(kFirstRow + k);
        const double y = row_y(k);
        // The smaller of the two ramps wins: y = 275 gives 0.5 at the upper edge, y = 1050 gives
        // 0.5 at the lower one, and between 300 and 1000 both are 1.
        const double ra = std::min(std::clamp((y - 250) / 50, 0.0, 1.0), std::clamp((1100 - y) / 100, 0.0, 1.0)) * a;
        if (!(ra > 0)) continue;
        const bool pressed = btn_s.num(r) > 1;
        double shift = 0;
        if (play == 1) {
            const double rows_off = std::fabs(k - play_list_index);
            // The playing row has rows_off 0 and stays still; a neighbour sways up to 15 pixels,
            // and from seven rows away the limit is 100.
            shift = std::min(15 * rows_off, 100.0) * std::fabs(std::sin(atime / 2 + (k + 3) / 5.0));
            kit::box(m, 90, y - 26, 640, y + 26, theme, (pressed ? 0.8 : 0.4) * ra);
            if (k == play_list_index)
                kit::box(m, 90, y - 26, 640, y + 26, 0xFFFFFF, std::fabs(std::sin(2 * atime)) * 0.5 * ra);
        } else {
            kit::box(m, 70, y - 28, 650, y + 28, pressed ? theme : kGrey, (pressed ? 0.7 : 0.2) * ra);
        }
        kit::text(m, 100 + shift, y, row_label.get(r).text(), 1.25, 0xFFFFFF, ra, kit::Align::left);
    }
}

}  // namespace game
