#include "objects/sys_level.h"

#include <cmath>

#include "core/app_services.h"
#include "core/design_space.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/ui_button.h"
#include "core/ui_notice.h"
#include "core/utility.h"
#include "effects/bbg.h"
#include "effects/scenery.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "effects/theme.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "growth/wallet.h"
#include "guide/guide.h"
#include "guide/story_log.h"
#include "hub/draw_ui_high.h"
#include "hub/obj_nova.h"
#include "hub/quest_centre.h"
#include "hub/star_arena.h"
#include "hub/star_shows.h"
#include "hub/theatre_arrival.h"
#include "hub/theatre_backdrop.h"
#include "hub/theatre_heroes.h"
#include "hub/ui_logo.h"
#include "objects/net.h"
#include "online/net_requests.h"
#include "online/offers.h"

namespace game {

namespace {

constexpr double kDragFloor = 890;   // on page 0 the arena above this takes no drags
constexpr int kSndPage = 16;         // the page arrows' swish

struct BtnDef {
    int id;
    double x, y, area;
};

// Buttons 9-13 stand off the room; 14 and 15 are placed by the tab bar.
constexpr BtnDef kButtons[] = {
    {0, 670, 50, 50},     {1, 144, 3050, 80},   {2, 288, 3050, 80},   {3, 432, 3050, 80},
    {4, 576, 3050, 80},   {5, 160, 1110, 80},   {6, 560, 1110, 80},   {7, 360, 1110, 80},
    {8, 50, 155, 50},     {9, -99, -99, 0},     {10, -99, -99, 0},    {11, -99, -99, 0},
    {12, -99, -99, 0},    {13, -99, -99, 0},    {14, 690, 1060, 40},  {15, 690, 1140, 40},
    {16, 640, 760, 68},   {17, 670, 155, 68},   {18, 50, 2200, 80},   {19, 670, 2200, 80},
    {20, 360, 2390, 60},  {21, 360, 1990, 50},  {22, 70, 2000, 50},   {23, 220, 2000, 50},
    {24, 500, 2000, 50},  {25, 650, 2000, 50},  {26, 360, 1600, 60},  {27, 360, 1740, 50},
    {28, 360, 1850, 50},  {29, 360, 2200, 50},  {30, 540, 2200, 50},  {31, 360, 2935, 50},
    {32, 610, 3320, 45},  {33, 610, 3410, 45},  {34, 610, 3500, 45},  {35, 610, 3590, 45},
    {36, 70, 3220, 50},   {37, 200, 3700, -1},  {38, 520, 3700, -1},  {39, 60, 2540, 70},
    {40, 170, 2540, 44},  {41, 265, 2540, 44},  {42, 360, 2540, 44},  {43, 455, 2540, 44},
    {44, 550, 2540, 44},  {45, 645, 2540, 44},  {46, 357, 2630, 70},  {47, 660, 2540, 70},
    {48, 550, 2540, 44},  {49, 455, 2540, 44},  {50, 360, 2540, 44},  {51, 265, 2540, 44},
};

double dpi_ratio() {
    const sys_ALL* a = eng::first<sys_ALL>();
    return a ? a->dpi_ratio : 0;
}

// The pointer's raw y: design rows of the window, whatever the view shows.
double raw_y() { return eng::touch_design_y(0); }

// Whether a room point lies on one of the tab bar's six buttons while the bar takes presses.
bool on_tab_bar(double x, double y) {
    const draw_ui_high* bar = eng::first<draw_ui_high>();
    if (!bar || bar->blocked()) return false;
    for (std::size_t k = 0; k < 6; ++k)
        if (std::hypot(x - bar->btn_x.num(k), y - bar->btn_y.num(k)) < bar->btn_area.num(k)) return true;
    return false;
}

}  // namespace

double sys_level::page_top(double page) {
    const int p = page < 0 ? 0 : page > 3 ? 3 : static_cast<int>(page);
    return kTheatrePageTop[p] - global.dpi_fix_y;
}

void sys_level::set_buttons() {
    for (const BtnDef& b : kButtons) {
        const auto k = static_cast<std::size_t>(b.id);
        btn_x.set(k, b.x);
        btn_y.set(k, b.y);
        btn_area.set(k, b.area);
        btn_s.set(k, 0.0);
        text.set(k, std::string(""));
        type.set(k, 0.0);
        cc.set(k, 0.0);
    }
    const char* services[] = {"签到奖励", "更新公告", "暗号奖励", "音乐电台"};
    for (int k = 0; k < 4; ++k) text.set(static_cast<std::size_t>(k + 1), std::string(services[k]));
    for (int k = 32; k <= 35; ++k) text.set(static_cast<std::size_t>(k), std::string("领取奖励"));
    // The show boxes' tints: palette colours 9, 4 and 8.
    cc.set(5, static_cast<double>(s_get_color(9)));
    cc.set(6, static_cast<double>(s_get_color(4)));
    cc.set(7, static_cast<double>(s_get_color(8)));
}

void sys_level::create() {
    // Only one theatre controller: a second one goes before it makes anything.
    bool other = false;
    eng::with<sys_level>([&](sys_level& s) { other = other || &s != this; });
    if (other) {
        eng::instance_destroy(*this);
        return;
    }
    // Just in front of the front floor strip (-50), which would hide the stage front.
    depth = -60;
    // 1.
    ability_type = 0;
    if (sys_ALL* a = eng::first<sys_ALL>()) {
        a->show_hud = 1;
        a->hub_music_ahead();
    }
    alarms[5] = 1;
    global.dpi_fix_y = 304 * dpi_ratio();
    // The view starts at the room's top and glides to the hall.
    eng::view_set(0, 0, global.GWV, global.GHV);
    // 2.
    hero_id = SC_INI_R(kSaveSection, "g_hero", 0);
    if (!(hero_id >= 0 && hero_id <= 12) || hero_id != std::floor(hero_id)) hero_id = 0;
    global.g_hero = hero_id;
    SC_INI_W(kSaveSection, "hero_islock0", 0);
    show_pet = SC_INI_R(kSaveSection, "canbe_use10", 0);
    hero_alpha = hero_time = 0;
    hero_angle = hero_angle_old = hero_id * 30 + 60;
    for (std::size_t k = 0; k < 4; ++k) {
        ability.set(k, 0.0);
        cost.set(k, 0.0);
        a_can.set(k, 1.0);
        a_max.set(k, 20.0);
    }
    rest_hero_spr(*this);
    // 3.
    s_get_db_item(*this);
    // 4.
    eng::instance_create<obj_nova>(180, 2300);
    eng::instance_create<draw_ui_high>(0, 0);
    eng::instance_create<ui_backbg>(0, 0);
    // 5.
    for (std::size_t k = 5; k <= 7; ++k) cost.set(k, kShowPrice);
    theatre_config_refresh();
    // 6.
    bunummax = 10;
    bunum = 0;
    addpoint = 0;
    user_event(8);
    // 7. The hub intro plays once per save.
    if (platform() == Platform::ios) {
        if (SC_INI_R(kSaveSection, "g_guide_ios", 0) == 0) {
            SC_INI_W(kSaveSection, "g_guide_ios", 1);
            SC_INI_W(kSaveSection, "g_guide_r", 1);
            guide_do(17);
        }
    } else if (SC_INI_R(kSaveSection, "g_guide_r", 0) == 0) {
        SC_INI_W(kSaveSection, "g_guide_r", 1);
        guide_do(17);
    }
    // 8. The arena's physics world and walls.
    arena_open();
    owns_arena = true;
    cca = eng::random(255);
    arena_walls(*this);
    // 9.
    allin = 1;
    user_event(2);
    // 10. A silent look in the mailbox now and then.
    sys_ALL* app = eng::first<sys_ALL>();
    if (app && app->alarms[4] < 0) {
        net_get_item_hide();
        app->alarms[4] = 1000 + irand(3600);
    }
    // 11.
    canDR = SC_INI_R(kSaveSection, "canDR", 0);
    shutup = SC_INI_R(kSaveSection, "shutup", 0);
    // 12. A cloud save after long play, the platform's offers and the store review asked
    // once after a good run.
    if (app && app->runtime / 60 > 108000 * app->auto_up_save_time) {
        app->auto_up_save_time += 1;
        net_save();
    }
    show_sp_ad();
    if (SC_INI_R(kSaveSection, "Review", 0) == 1) {
        requestReview();
        SC_INI_W(kSaveSection, "Review", 2);
    } else {
        theatre_popup(*this);
    }
    // 13.
    s_back_ini(*this);
    eng::instance_create<ui_backDraw>(0, 0);
    call_id = call_c_id = -1;
    // 15.
    set_buttons();
    // 16.
    vt = 2;
    starting = kIdle;
    dotype = 0;
    pp = pp2 = 0;
    auto_get = combo_10 = 0;
    ex_show = ex2_show = 0;
    upbox_c = app && app->main_cc != 0 ? app->main_cc * 255 : 16777215;
    alarms[3] = 100;
    now_star = get_v2s(v2s_star_wallet);
    now_moon = show_moon = get_moon();
    num_star = num_star_time = num_moon = num_moon_time = 0;
    ms_alpha = ms_type = 0;
    notice_ok = 0;
    Notice_show = "";
    Notice_w = Notice_t = 0;
    // 17. A first launch dates the last free draw long ago.
    ad_time1 = SC_INI_R(kSaveSection, "ad_time1", 0);
    if (ad_time1 == 0) {
        ad_time1 = eng::from_local({2019, 3, 25, 9, 43, 30, 1});
        SC_INI_W(kSaveSection, "ad_time1", ad_time1);
    }
    // 18.
    for (int k = 0; k < 4; ++k)
        element.set(static_cast<std::size_t>(k), SC_INI_R(kSaveSection, "el" + std::to_string(k), 0));
    story_log_on_theatre();
    // 19.
    quest_centre_ini(*this);
    // 20. The version check, the watermark, the lifetime badges, the challenge's moons and
    // the red dots.
    theatre_arrival(*this);
    // 21.
    dm_pname.set(0, std::string(""));
    dm_pnum = 0;
    dm_pid.set(0, 0.0);
}

// The arena moves before anything in it acts, so every Step reads this step's contacts.
void sys_level::step_begin() { arena_step(); }

void sys_level::destroy() {
    if (owns_arena) arena_close();
}

bool sys_level::input_blocked() const {
    if (global.G_TAPING != 0 || eng::exists<par_ui>() || first_named("par_info")) return true;
    // The hub screens stand over the theatre while they are up.
    for (const char* screen : {"ui_start", "sys_dic", "ui_high", "ui_setting", "ui_message", "obj_ui_guide"})
        if (first_named(screen)) return true;
    return false;
}

void sys_level::step() {
    // 1.
    atime += 0.02;
    view_v_set(*this);
    ab_ally = SC_VS_TO(ab_ally, show_ability > 0 ? 0 : -800);
    // 2. The buttons pop in.
    if (btn_s.num(0) < 0.7)
        for (std::size_t k = 0; k < kTheatreButtons; ++k) btn_s.set(k, btn_s.num(k) + 0.1);
    // 3. A release on the auto switch cancels the auto 10-pull before anything else.
    if (auto_get > 0 && pointer_released()) {
        const DesignMap m = DesignMap::now();
        if (std::hypot(pointer_room_x(m) - btn_x.num(8), pointer_room_y(m) - btn_y.num(8)) < btn_area.num(8) * sxs) {
            auto_get = 0;
            btnid = -1;
            return;
        }
    }
    // 4. A box or screen that opens under a dragging finger ends the drag, so the view
    // still glides to its page while the theatre ignores the touches.
    if (!input_blocked()) input();
    else tomove = 0;
    // 5.
    scroll();
    // 6.
    show_end_test(*this);
    // 7. The notices, then 8. the answers.
    theatre_notices(*this);
    answers();
}

void sys_level::async_dialog(const eng::AsyncEvent& e) { theatre_code_reply(*this, e); }

void sys_level::input() {
    const DesignMap m = DesignMap::now();
    const double mx = pointer_room_x(m), my = pointer_room_y(m);
    auto hit = [&](int k) {
        const auto kk = static_cast<std::size_t>(k);
        const double a = btn_area.num(kk);
        const double bx = btn_x.num(kk), by = btn_y.num(kk);
        // The page arrows slide off the screen's edge after a while without input; a click
        // where they stand still turns the page, rather than only bringing them back.
        if ((k == kBtnPageUp || k == kBtnPageDown) && std::hypot(mx - kPageArrowX, my - by) < a * sxs) return true;
        if (a > 0) return std::hypot(mx - bx, my - by) < a * sxs;
        const double f = std::fabs(a) * sxs;
        return point_in_rec(mx, my, bx - 150 * f, by - 30 * f, bx + 150 * f, by + 30 * f) == 1;
    };
    auto skipped = [&](int k) {
        if (k >= 41 && k <= 45 && ex_show == 0) return true;
        if (k == 47 && ex_show == 1) return true;
        if (k >= 48 && k <= 51 && ex2_show == 0) return true;
        if (k == 39 && ex2_show == 1) return true;
        return false;
    };
    if (pointer_pressed()) {
        btnid = -1;
        quick_re_quest_time = 0;
        quest_hold_fired = false;
        tomove_y2 = 0;
        // The tab bar's tabs and corners lie over the theatre's edge buttons: a press on them
        // is the bar's alone, so one tap never both buys here and opens a screen there.
        if (on_tab_bar(mx, my)) return;
        for (int k = 0; k < kTheatreButtons; ++k) {
            if (skipped(k) || !hit(k)) continue;
            btnid = k;
            btn_s.set(static_cast<std::size_t>(k), 0.8);
            // The panel's buttons answer only while it is open.
            if (k >= 22 && k <= 30 && show_ability == 0) btnid = -1;
        }
        if (btnid == -1) {
            arrow_time = -180;
            if (my > kDragFloor) {
                tomove = 1;
                mousey = tomove_y3 = raw_y();
                tomove_y4 = eng::view_get().y;
                tomove_y = 0;
                // Most of the arena's scenery stands on other pages, which a drag brings.
                prefetch_scenery();
            }
        }
    }
    // Holding the refresh button redraws the quests every 61 steps, without a question.
    if (!pointer_pressed() && eng::touch_held(0) && btnid == kBtnRefresh) quest_centre_hold(*this);
    if (eng::touch_held(0) && tomove == 1) {
        const double y = raw_y();
        tomove_y = tomove_y3 - y;
        tomove_y2 = mousey - y;
        mousey = y;
    }
    if (pointer_released()) {
        if (tomove == 1) {
            tomove = 0;
            const double was = vt;
            if (tomove_y2 > 6) vt = std::min(3.0, vt + 1);
            else if (tomove_y2 < -6) vt = std::max(0.0, vt - 1);
            if (vt != was) arrow_time = -180;
        }
        if (quick_re_quest_time > 10 || quest_hold_fired) btnid = -1;
        quick_re_quest_time = 0;
        quest_hold_fired = false;
        const int b = static_cast<int>(btnid);
        if (b >= 0 && b < kTheatreButtons && hit(b)) {
            i = b;
            user_event(1);
        }
        btnid = -1;
        for (std::size_t k = 0; k < kTheatreButtons; ++k) btn_s.set(k, 0.7);
    }
}

void sys_level::scroll() {
    // The encyclopedia moves the view itself while it is up.
    if (first_named("sys_dic")) return;
    eng::ViewRect v = eng::view_get();
    const double target = tomove == 1 ? tomove_y4 + tomove_y : page_top(vt);
    double top = SC_VS_TO(v.y, target);
    const double lo = -global.dpi_fix_y, hi = kTheatreRoomHeight - 1280 - global.dpi_fix_y;
    top = std::clamp(top, lo, hi);
    eng::view_set(v.x, top, v.w, v.h);
}

void sys_level::answers() {
    const auto taken = take_answer(*this);
    if (!taken) return;
    const int id = static_cast<int>(taken->box);
    const double answer = taken->choice;
    if (answer != 1 && answer != 2) return;
    if (theatre_extras_answer(id, answer)) return;
    if (id >= 5 && id <= 7) {
        if (answer == 1) show_interrupt(*this, id);
    } else if (id == 10) {
        if (answer == 1) hero_unlock(*this);
    } else if (id == 31) {
        if (answer == 1) free_draw_accept(*this);
    } else if ((id >= 32 && id <= 35) || id == 41 || id == 42) {
        quest_centre_answer(*this, id, answer);
    }
}

bool sys_level::can_pay(double price) {
    if (get_v2s(v2s_star_wallet) >= price) return true;
    user_event(6);
    return false;
}

void sys_level::pay(double price) { set_star(-price); }

void sys_level::alarm(int n) {
    switch (n) {
        case 0: show_start(*this); break;
        case 2: show_prize(*this); break;
        case 3:
            user_event(8);
            alarms[3] = 3000;
            break;
        case 5:
            ambience();
            alarms[5] = 5 + irand(10);
            break;
        case 7: auto_ten_step(*this); break;
        default: break;
    }
}

void sys_level::ambience() {
    if (level_ui_is_open() != 0) return;
    const ParticleHandles& p = parts();
    const int act = p._p_act;
    eng::Rng& r = scenery_rng();
    switch (static_cast<int>(map_type)) {
        case 0: q_ppc(act, r.irand(720), 1920 + r.irand(100), p._p_bg_star, 1); break;
        case 1: q_ppc(act, r.irand(720), 2480, p._p_map1_1, 1); break;
        case 2:
            q_ppc(act, r.irand2(50, 670), r.irand2(1920, 2420), p._p_map2_1, r.irand(1));
            q_ppc(act, r.irand2(50, 670), r.irand2(1920, 2420), p._p_map2_2, 1);
            q_ppc(act, r.irand(720), 2480, p._p_map2_3, r.irand(1));
            break;
        case 3: q_ppc(act, r.irand(720), 1920 + r.irand(30), p._p_map3_1, 1); break;
        case 4:
            q_ppc(act, r.irand(720), 2480, p._p_challenge_t, r.irand(2));
            q_ppc(act, r.irand(720), 2480, p._p_normal_t, r.irand(2));
            break;
        default: break;
    }
}

void sys_level::user_event(int n) {
    switch (n) {
        case 0: build_gun_show(*this); break;
        case 1: {
            const int b = static_cast<int>(i);
            if (theatre_extras_button(*this, b)) break;
            if (b == kBtnPageUp || b == kBtnPageDown) {
                vt = b == kBtnPageUp ? std::max(0.0, vt - 1) : std::min(3.0, vt + 1);
                arrow_time = -180;
                prefetch_scenery();
                SC_Sound_n(kSndPage, 1.3);
            } else if ((b >= 5 && b <= 8) || b == kBtnSkip || b == kBtnFreeDraw) {
                show_button(*this, b);
            } else if (b >= 18 && b <= 30) {
                hero_button(*this, b);
            } else if (b >= kBtnClaim0 && b <= kBtnWorldQuests) {
                quest_centre_button(*this, b);
            }
            break;
        }
        case 2: build_idle_arena(*this); break;
        case 3: build_outfit_show(*this); break;
        case 4: rebuild_scenery(*this); break;
        case 8: theatre_windows(*this); break;
        case 6: {
            const int b = static_cast<int>(i);
            if (b >= 1 && b <= 51) {
                ef_cancel(btn_x.num(static_cast<std::size_t>(b)), btn_y.num(static_cast<std::size_t>(b)));
            } else {
                const DesignMap m = DesignMap::now();
                ef_cancel(pointer_room_x(m), pointer_room_y(m));
            }
            s_call_info(0, "星星不足");
            break;
        }
        case 7: clear_arena(*this); break;
        default: break;
    }
}

void sys_level::key_press(int key) {
    if (key == eng::keys::space) show_phy = show_phy == 1 ? 0 : 1;
}

}  // namespace game
