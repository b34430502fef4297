// The encyclopedia's life: sliding in, the home intro and quadrant choice, the page fade-in,
// taps, the inertial list scroll with its row snap, the row reveal, closing and Back.
#include "hub/sys_dic.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/app_services.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/panel_kit.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "effects/screen_fx.h"
#include "effects/theme.h"
#include "engine/app/app.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "guide/obj_ui_guide.h"
#include "hub/dic_scene.h"
#include "hub/draw_ui_high.h"
#include "objects/sys_level.h"

namespace game {

namespace {

constexpr int kBackKey = 8;
// The badge card is an info card too, though not of the card class.
constexpr std::string_view kBlocking[] = {"par_info", "ui_info", "ui_setting", "ui_message", "ui_medal", "ui_acinfo",
                                          "obj_ui_guide"};
constexpr int kPageColours[4] = {0xF7A733, 0x02EBEB, 0x5A5FFF, 0x956AE9};   // BGR of the four page buttons

std::size_t at(double k) { return static_cast<std::size_t>(k); }

void set_view_top(double y) {
    eng::ViewRect v = eng::view_get();
    eng::view_set(v.x, y, v.w, v.h);
}

// The quadrant a design point lies in, for the press (strict limits) or the release.
int press_quadrant(double x, double y) {
    // The centre lines belong to no quadrant, so a press at x 360 or y 620 is ignored. A press at
    // (500, 700) gives 2 + 1 = 3.
    if (x == 360) return -1;
    const int col = x < 360 ? 0 : 1;
    if (y > 100 && y < 620) return col;
    if (y > 620 && y < 1150) return 2 + col;
    return -1;
}
// Has no outer limits, unlike the press. It is only compared with the quadrant already pressed.
int release_quadrant(double x, double y) { return (x < 360 ? 0 : 1) + (y < 620 ? 0 : 2); }

}  // namespace

// ---- openers ------------------------------------------------------------------------------

sys_dic* dic_open_hub() {
    if (eng::exists<sys_dic>()) return nullptr;
    return eng::instance_create<sys_dic>(0, 0);
}

sys_dic* dic_open_run() {
    // Refused while g_guide is 0 or more. Both openers return null when they create nothing, so
    // callers have to check the result.
    if (global.g_guide >= 0) {
        s_call_info(0, "当前状态无法进行该操作");
        return nullptr;
    }
    if (eng::exists<sys_dic>()) return nullptr;
    sys_dic* d = eng::instance_create<sys_dic>(0, 0);
    // Marks the book as opened over a run, which turns on the close bar in input and keeps destroy
    // from touching the main tab.
    d->gaming = 1;
    return d;
}

// ---- life ---------------------------------------------------------------------------------

void sys_dic::create() {
    depth = -4000;
    // The view's top is remembered because the book moves the view to 0 while open; closing puts
    // it back.
    vvx = eng::view_get().y;
    // The book starts 1280 below its place. At 100 per step, slide_in needs 13 steps.
    back_x = vvx + 1280;
    // pp is the state: -2 sliding in, 0 the home page, 1 a page fading in, 2 a page in use, 9
    // closing.
    pp = -2;
    // Unused buttons are parked off screen with an area of 0, which no distance can be below, so
    // they cannot be hit.
    for (int k = 0; k < kButtons; ++k) {
        btn_x.set(at(k), -1000.0);
        btn_y.set(at(k), -1000.0);
        btn_area.set(at(k), 0.0);
        btn_s.set(at(k), 0.0);
        cc.set(at(k), static_cast<double>(kWhite));
    }
    for (int k = 0; k < 10; ++k) tempv.set(at(k), 0.0);
    const double home[4][2] = {{60, 320}, {660, 320}, {60, 920}, {660, 920}};
    for (int k = 0; k < 4; ++k) {
        s_ui_btn_set(*this, k, home[k][0], home[k][1], 0);
        cc.set(at(k), static_cast<double>(kPageColours[k]));
        cc.set(at(k + 4), static_cast<double>(eng::merge_colour(s_get_color(k + 1), kWhite, 0.2)));
    }
    map_ss.set(0, 0.0);
    map_ss.set(1, 1.0);
    map_ss.set(2, -1.0);
    for (int k = 0; k < 8; ++k) skill_str.set(at(k), std::string());
    gear_index = irand(14);
    s_get_db_item(*this);
    dic_scene_create(*this);
    if (const sys_ALL* app = eng::first<sys_ALL>()) main_cc = app->main_cc;
    main_ccr = get_main_ccr(main_cc);
}

void sys_dic::destroy() {
    dic_scene_destroy(*this);
    // Leaving by the Back key puts the bar back on the theatre, so tab 2 opens it again.
    if (gaming == 0 && global.G_MAIN_UI == kTabDictionary) global.G_MAIN_UI = kTabTheatre;
}

std::string_view dic_help_address() { return STAIRDUEL_HELP_URL; }

bool sys_dic::blocked() const { return exists_named(kBlocking, this); }

void sys_dic::key_press(int key) {
    // Only the state changes here; step carries out the closing, so the fade and slide run the
    // same way as from the close bar.
    if (key == kBackKey && !blocked()) pp = 9;
}

void sys_dic::alarm(int n) {
    if (n == static_cast<int>(kSceneAlarm)) dic_scene_alarm(*this);
}

void sys_dic::step() {
    if (pp == 9) {
        // closing reports true once the book has faded and slid out, and until then nothing else
        // runs.
        if (closing()) eng::instance_destroy(*this);
        return;
    }
    if (pp == -2) slide_in();
    const bool open = pp == 0 || pp == 1 || pp == 2;
    if (open) set_view_top(0);
    if (pp == 0) home_intro();
    else if (pp == 1) fade_in();
    if (!open || pp == 9) return;
    // The list pops in again once the star-medal screen over it has gone.
    const bool medal_up = first_named("ui_medal") != nullptr;
    // Compares with the previous step to catch the moment the medal screen disappears. Clearing
    // tempv and the row sizes makes reveal start over.
    if (medal_screen_seen && !medal_up) {
        for (int k = 0; k < 10; ++k) tempv.set(at(k), 0.0);
        for (int r = kFirstRow; r < kButtons; ++r) btn_s.set(at(r), 0.0);
    }
    medal_screen_seen = medal_up;
    input();
    // The close bar may have set pp to 9 during input, in which case the page must not scroll or
    // animate any more.
    if (pp == 9) return;
    scroll();
    if (big_type == 1 || big_type == 4) reveal();
    if (big_type == 4) medal_swing();
    if (big_type == 2) dic_scene_step(*this);
}

void sys_dic::slide_in() {
    if (back_x > vvx) {
        back_x -= 100;
        // The display offset shrinks by a fifth per step and never quite reaches 0 that way, so it
        // is set to 0 when the slide ends.
        global.dpi_fix_y += (0 - global.dpi_fix_y) * 0.2;
        return;
    }
    global.dpi_fix_y = 0;
    set_view_top(0);
    back_x = 0;
    ui_shake(10);
    ui_hit_ef(3);
    pp = 0;
}

void sys_dic::home_intro() {
    if (anitime < 3) {
        // Ten additions of 0.1 starting at 0 give slightly less than 1 in floating point, hence
        // the helper instead of ==. The burst fires once, as the next step has already moved past
        // 1.
        if (eng::req(anitime, 1)) {
            const DesignMap m = DesignMap::now();
            const double cx = m.room_x(360), cy = m.room_y(620);
            if (sys_ALL* app = eng::first<sys_ALL>()) {
                q_ppc(app->_p_ui, cx, cy, app->_p_star_bomb, irand2(15, 20));
                q_ppc(app->_p_ui, cx, cy, app->_p_line_t, irand2(10, 15));
            }
            // The large white ring is drawn by the home page itself: it must grow over a
            // paused run too, where effects that follow the game speed stand still.
            ui_shake(15);
        }
        if (eng::rgt(anitime, 1)) {
            anitime += 0.025;
            if (anitime > 2) anitime += 0.025;
        } else {
            anitime += 0.1;
        }
    }
    // home_button sets anitime3 to 0.1 to leave the home page. Growing by 0.025, it takes about 36
    // steps to reach 1 and hand over to fade_in.
    if (anitime3 > 0) {
        anitime3 += 0.025;
        anitime2 -= 0.1;
        if (eng::rge(anitime3, 1)) pp = 1;
    } else if (anitime > 1) {
        anitime2 += (1 - anitime2) * 0.1;
    }
}

void sys_dic::fade_in() {
    tempa += (1 - tempa) * 0.1;
    // The easing alone would only approach 1; the fixed 0.01 carries it across. From 0 the first
    // steps give 0.11 and 0.209.
    tempa += 0.01;
    for (int k = 0; k < static_cast<int>(btn_num); ++k) btn_s.set(at(k), tempa);
    image_alpha = tempa;
    if (tempa >= 1) {
        tempa = 1;
        image_alpha = 1;
        for (int k = 0; k < static_cast<int>(btn_num); ++k) btn_s.set(at(k), 1.0);
        pp = 2;
        // The scene is told only once its page is fully visible.
        if (big_type == 2) dic_scene_shown(*this);
    }
}

// ---- input --------------------------------------------------------------------------------

bool sys_dic::row_hit(int row, double px, double py) const {
    const auto k = at(row);
    // Row positions are stored unscrolled, so the scroll offset is added for each test.
    const double ry = btn_y.num(k) + aniy;
    const bool grid = (big_type == 1 && type == 0) || big_type == 4;
    // Grid cells are tested as circles around their centre. The plain lists further down accept
    // any x within 70 of the row's middle.
    if (grid) return std::hypot(px - btn_x.num(k), py - ry) < btn_area.num(k);
    return std::fabs(py - ry) < 70;
}

void sys_dic::input() {
    if (blocked()) return;
    const panel_kit::Point p = panel_kit::pointer();
    const bool pressed = pointer_pressed(), released = pointer_released();
    // The close bar takes its press and its release before anything else.
    if (gaming == 1) {
        if (pressed && p.y > kCloseBarY) {
            // The value -2 records that the press began on the bar. Closing needs the release
            // there as well, so sliding off cancels it.
            btnid = -2;
            gclose = 1.2;
            SC_Sound_n(4, 1);
            return;
        }
        if (released) {
            gclose = 1;
            if (p.y > kCloseBarY && btnid == -2) {
                pp = 9;
                SC_Sound_n(4, 0.5);
                return;
            }
        }
    }
    const bool home = big_type == 0;
    const bool lists = big_type == 1 || big_type == 4;
    if (pressed) {
        tomove = 1;
        btnid = -1;
        anisp = 0;
        anioy = p.y;
        if (home) {
            // Presses count only after the intro has passed 1 and before a page has been chosen,
            // so a second tap cannot start another page during the way out.
            if (anitime > 1 && anitime3 == 0) {
                const int q = press_quadrant(p.x, p.y - global.dpi_fix_y);
                if (q >= 0) {
                    btnid = q;
                    btn_s.set(at(q), 1.5);
                }
            }
        } else {
            // The loop does not stop at a hit, so where areas overlap the highest index wins, and
            // a list row wins over a page button.
            for (int k = 0; k < static_cast<int>(btn_num); ++k) {
                if (std::hypot(p.x - btn_x.num(at(k)), p.y - btn_y.num(at(k))) < btn_area.num(at(k))) {
                    btnid = k;
                    btn_s.set(at(k), 1.1);
                }
            }
            if (lists) {
                // Rows scrolled above this line or below 900 cannot be pressed. The limit is lower
                // down on the badge page than in the catalogue.
                const double top = big_type == 1 ? 150 : 250;
                for (int r = kFirstRow; r < kFirstRow + static_cast<int>(num); ++r) {
                    const double ry = btn_y.num(at(r)) + aniy;
                    if (!(ry > top && ry < 900)) continue;
                    if (!row_hit(r, p.x, p.y)) continue;
                    btnid = r;
                    btn_s.set(at(r), 0.8);
                }
            }
        }
    }
    if (released) {
        tomove = 0;
        const int b = static_cast<int>(btnid);
        if (home) {
            if (b >= 0 && b < 4) {
                for (int k = 0; k < 4; ++k) btn_s.set(at(k), 1.0);
                btnid = -1;
                // Acts only if the release falls in the quadrant pressed. j carries the index,
                // which user_event reads.
                if (release_quadrant(p.x, p.y - global.dpi_fix_y) == b) {
                    j = b;
                    user_event(1);
                }
            }
        } else if (b >= 0 && b < static_cast<int>(btn_num)) {
            btn_s.set(at(b), 1.0);
            btnid = -1;
            if (std::hypot(p.x - btn_x.num(at(b)), p.y - btn_y.num(at(b))) < btn_area.num(at(b))) {
                j = b;
                user_event(1);
            }
        } else if (b >= kFirstRow && lists) {
            btn_s.set(at(b), 0.7);
            btnid = -1;
            // Tested again with the present scroll, so a row dragged out from under the pointer
            // does not open.
            if (row_hit(b, p.x, p.y)) {
                j = b;
                user_event(1);
            }
        }
    }
}

// ---- scrolling and the reveal ----------------------------------------------------------------

double sys_dic::pitch() const {
    // Distance between rows, which scroll uses as its snapping unit; it has to match the spacing
    // the lists are built with.
    if (big_type == 4) return 180;
    if (big_type == 1 && type == 0) return 200;
    return 160;
}

void sys_dic::scroll() {
    if (tomove == 1 && eng::touch_held(0)) {
        snap_to = kNoSnap;
        const double y = panel_kit::pointer().y;
        // The speed follows the finger's movement: moving up makes anisp positive and aniy
        // smaller, which carries the rows up. A new touch also drops any snap in progress.
        anisp = SC_VS_TO(anisp, anioy - y);
        anioy = y;
        aniy -= 2 * anisp;
    } else {
        // The valid offsets run from -animaxy at the end of the list to 0 at its top; beyond
        // either, the list is drawn back.
        if (aniy > 0) aniy = SC_VS_TO(aniy, 0);
        if (aniy < -animaxy) aniy = SC_VS_TO(aniy, -animaxy);
        // Within the list a resting offset snaps to the row boundary it was heading for;
        // past an end only the spring above acts, so the list rests at its end. A snap once
        // begun runs to its boundary: a backward one would otherwise stop 25 pixels short.
        const double P = pitch();
        if (anisp != 0) snap_to = kNoSnap;
        // With a pitch of 200 and aniy at -230, the remainder of -30 starts a snap. movedir 0
        // gives floor(-1.15) = -2 and the target -400, movedir 1 gives floor(-0.15) = -1 and -200.
        // At -210 the list stays where it is.
        if (anisp == 0 && snap_to == kNoSnap && aniy <= 0 && aniy >= -animaxy && std::fmod(aniy, P) < -25)
            snap_to = std::floor(aniy / P + movedir) * P;
        if (snap_to != kNoSnap) {
            aniy = SC_V_TO(aniy, snap_to, 5);
            if (aniy == snap_to) snap_to = kNoSnap;
        }
        aniy -= anisp;
    }
    // After the release the speed loses 1 per step, so a speed of 12 carries the list 12 + 11 +
    // ... + 1 = 78 further when no end is near.
    if (std::fabs(anisp) > 1) anisp -= anisp > 0 ? 1 : -1;
    else anisp = 0;
    // A speed of 0 leaves movedir alone, since the snap needs the last direction after the list
    // has come to rest.
    if (anisp < 0) movedir = 1;
    else if (anisp > 0) movedir = 0;
}

void sys_dic::reveal() {
    // tempv 1 is the finished flag and tempv 0 the number of rows started. One more row starts per
    // step and each grows by 0.1 up to 0.7, which makes the rows pop in one after another.
    if (tempv.num(1) == 1) return;
    // An empty list is finished at once; otherwise the last-row test below would read the slot
    // before the first row.
    if (num <= 0) {
        tempv.set(1, 1.0);
        return;
    }
    const double shown = std::min(tempv.num(0) + 1, num);
    tempv.set(0, shown);
    for (int r = kFirstRow; r < kFirstRow + static_cast<int>(shown); ++r) {
        if (r > 30) btn_s.set(at(r), 0.7);
        else if (eng::rlt(btn_s.num(at(r)), 0.7)) btn_s.set(at(r), btn_s.num(at(r)) + 0.1);
    }
    if (eng::rge(btn_s.num(at(num + kFirstRow - 1)), 0.7)) tempv.set(1, 1.0);
}

// Prepares for another list: scroll state and reveal start from zero, and all rows are parked out
// of reach. Page buttons below kFirstRow keep their places.
void sys_dic::reset_list() {
    snap_to = kNoSnap;
    aniy = 0;
    anisp = 0;
    anioy = 0;
    tomove = 0;
    for (int k = 0; k < 10; ++k) tempv.set(at(k), 0.0);
    for (int r = kFirstRow; r < kButtons; ++r) {
        btn_s.set(at(r), 0.0);
        btn_x.set(at(r), -1000.0);
        btn_y.set(at(r), -1000.0);
        btn_area.set(at(r), 0.0);
    }
}

// ---- closing ------------------------------------------------------------------------------

bool sys_dic::closing() {
    // Only where a level object exists does the view go back to the top that create remembered.
    if (eng::exists<sys_level>()) set_view_top(vvx);
    // The scene is told about the closing once, though this method runs on every step of it.
    if (close_flag == 0) {
        close_flag = 1;
        dic_scene_closing(*this);
    }
    // The fade comes first, 5 steps from full alpha, and the slide only after it.
    if (image_alpha > 0) {
        for (int k = 0; k < kButtons; ++k) btn_s.set(at(k), std::max(0.0, btn_s.num(at(k)) - 0.2));
        image_alpha -= 0.2;
        return false;
    }
    // slide_in left back_x at 0, which may be above the restored view top; the slide has to start
    // from that top.
    back_x = std::max(back_x, vvx);
    if (back_x >= vvx + 1280) return true;
    back_x += 100;
    return false;
}

// ---- buttons ------------------------------------------------------------------------------

void sys_dic::user_event(int n) {
    switch (n) {
        case 1: {
            // A tap means something different on each page, so big_type chooses the handler for
            // the index in j.
            const int b = static_cast<int>(j);
            if (big_type == 0) home_button(b);
            else if (big_type == 1) catalogue_button(b);
            else if (big_type == 2) dic_scene_button(*this, b);
            else if (big_type == 4) badge_button(b);
            break;
        }
        case 3: build_guns(); break;
        case 4: build_enemies(); break;
        case 5: build_outfits(); break;
        case 6: build_treasures(); break;
        case 7: build_badges(); break;
        default: break;
    }
}

void sys_dic::home_button(int q) {
    const auto page_buttons = [&] {
        for (int k = 0; k < 4; ++k) {
            cc.set(at(k), static_cast<double>(kPageColours[k]));
            // Spreads the four page buttons evenly along the bottom, at x 144, 288, 432 and 576,
            // in place of the corners they held on the home page.
            s_ui_btn_set(*this, k, 144 + 144 * k, 1100, 80);
        }
    };
    switch (q) {
        case 0:
            // Starts the way out of the home page. big_type changes at once, while pp stays 0
            // until home_intro has finished.
            anitime3 = 0.1;
            big_type = 1;
            page_buttons();
            build_guns();
            break;
        case 1:
            anitime3 = 0.1;
            // The scene's alarm first fires after 5 to 15 steps.
            alarms[at(kSceneAlarm)] = 5 + irand(10);
            big_type = 2;
            btn_num = 7;
            dic_scene_open(*this);
            break;
        case 2:
            // The handbook waits under the notice; the web page only where the build names one.
            s_call_info(0, "WIKI持续施工中");
            // Unlike the other choices this one leaves anitime3 alone, so the home page stays open
            // underneath.
            eng::instance_create<obj_ui_guide>(0, 0);
            if (!dic_help_address().empty()) eng::open_url(dic_help_address());
            break;
        case 3:
            anitime3 = 0.1;
            big_type = 4;
            page_buttons();
            ac_getstar = 0;
            btn_num = 5;
            s_ui_btn_set(*this, 4, 670, 180, 60);
            build_badges();
            break;
        default: break;
    }
}

void dic_press_first() {
    // Does what a tap on button 0 does on whichever page is open, without the checks input makes.
    // On the home page that opens the gun catalogue.
    if (sys_dic* dic = eng::first<sys_dic>()) {
        dic->j = 0;
        dic->user_event(1);
    }
}

}  // namespace game
