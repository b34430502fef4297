/*
 * Runs the settings screen: a panel with three tabs of switches and slider buttons, two volume
 * bars, a rename prompt and a save upload. Three tables tie it together by entry number, which is
 * also the index into the button arrays: input() finds the touched entry, user_event(1) and
 * option() act on it, and draw_rows() draws it. Popups reply later with an answer id, which step()
 * collects and answer() routes. Options are saved as they change, and most are also copied into
 * sys_ALL so the running game follows. The volumes are saved when the screen closes.
 */
#include "hub/ui_setting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "art/art.h"
#include "core/app_services.h"
#include "core/design_space.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"
#include "core/readable.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "core/word_filter.h"
#include "effects/bg.h"
#include "core/particle_catalogue.h"
#include "effects/theme.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/prompt.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "hub/ui_get_local.h"
#include "hub/ui_get_swipe.h"
#include "objects/net.h"
#include "objects/system.h"
#include "online/net_requests.h"
#include "online/ui_pinfo.h"

namespace game {

namespace kit = panel_kit;

namespace {

constexpr std::string_view kDb = "game_db";
// Entry numbers run from 0 to 40, so this is the highest number plus one. A new entry above 40
// needs a larger count, or place_buttons() and input() would pass over it.
constexpr int kEntries = 41;
constexpr double kRowTop = 660, kRowGap = 65;
constexpr double kMain = 360, kSecond = 560, kLabel = 100;
// A switch's two-line caption: as tall as the row labels, so it reads in the small window.
constexpr double kCaptionScale = 1.3;
// The value written on a slider button, as large as the button holds.
constexpr double kValueScale = 1.2;
// Colours are packed as 0xBBGGRR. White and this grey have equal channels, so they read the same
// in either byte order.
constexpr int kPlain = 0xFFFFFF, kGrey = 0x808080;
constexpr int kInk = eng::make_colour_rgb(238, 232, 220);

// Answer ids the screen takes.
constexpr double kRenameAnswer = 1, kLayoutAnswer = 11;

// Screens and pickers that hold the screen while they are up.
constexpr std::string_view kGates[] = {"ui_get_local", "ui_info", "ui_flag", "ui_get_swipe", "ui_pinfo"};

// Centre of a row before the opening slide is added: row 0 stands at 660 and row 7 at 660 + 65 * 7
// = 1115.
double row_y(int k) { return kRowTop + kRowGap * k; }

// Rows: tab, row, label, and for each of the two controls its entry (-1 none).
struct Row {
    int tab, row;
    std::string_view label;
    int main, second;
};
// Entry numbers must be unique across the tabs, because all of them index the same button arrays.
// The row numbers do repeat: entries 10, 20 and 30 share one place on the screen, and entry_live()
// decides which of them can be touched.
constexpr std::array<Row, 20> kRows{{
    {0, 0, "操作模式", 10, 9},  {0, 1, "特效效果", 11, 6},   {0, 2, "子弹区分", 12, 19}, {0, 3, "英雄显示", 13, 8},
    {0, 4, "淡化场景", 14, 18}, {0, 5, "按键范围", 15, 7},   {0, 6, "自动开火", 16, -1}, {0, 7, "移动类型", 17, 40},
    {1, 0, "主题色调", 20, -1}, {1, 1, "帧数显示", 21, -1},  {1, 2, "动态UI", 22, -1},   {1, 3, "BOSS评级", 23, -1},
    {1, 4, "领主战视野", 24, -1}, {1, 5, "跳过事件", 25, -1}, {1, 6, "随机种子", 26, -1}, {2, 0, "存档上传", 30, -1},
    {2, 1, "广告弹窗", 31, -1}, {2, 2, "自动传分", 32, -1},  {2, 3, "特殊保存", 33, -1}, {2, 4, "画面比例", 34, -1},
}};

// Switches: entry, key, the texts for 1 and for 0, the caption.
struct Switch {
    int entry;
    std::string_view key, on, off, caption;
    double ui_setting::*field = nullptr;   // none for the two control modes, kept by the app alone
};
// A switch without a field must have one of the two control mode keys, since read_options() and
// option() recognise those by name and follow the member pointer for any other key. A new entry
// also needs a place in kRows and in the ranges of entry_live().
constexpr std::array<Switch, 18> kSwitches{{
    {10, "control_mode", "正常", "反向", "开火\n跳跃"},
    {9, "control_mode2", "正常", "反向", "特技\n换枪"},
    {11, "hit_ef", "开", "关", "动态\n粒子", &ui_setting::hit_ef},
    {6, "flash_ef", "开", "关", "闪屏\n特效", &ui_setting::flash_ef},
    {19, "bus_ef", "开", "关", "方向\n重影", &ui_setting::bus_ef},
    {13, "show_type", "显示", "关闭", "英雄\n头部", &ui_setting::show_type},
    {8, "show_type2", "显示", "关闭", "英雄\n衣服", &ui_setting::show_type2},
    {16, "autoshot", "开", "关", "", &ui_setting::autoshot},
    {17, "movetype", "自由", "简易", "", &ui_setting::movetype},
    {21, "show_fps", "显示", "关闭", "", &ui_setting::show_fps},
    {22, "G_TILT", "启用", "关闭", "", &ui_setting::G_TILT},
    {23, "show_rate", "显示", "关闭", "", &ui_setting::show_rate},
    {24, "camara", "动态", "固定", "", &ui_setting::camara},
    {25, "skip_e", "跳过", "关闭", "", &ui_setting::skip_e},
    {26, "seed_f", "固定", "随机", "", &ui_setting::seed_f},
    {31, "ad_flag", "开", "关", "", &ui_setting::ad_flag},
    {32, "autoup", "开", "关", "", &ui_setting::autoup},
    {33, "save_sp", "开", "关", "", &ui_setting::save_sp},
}};

// Slider buttons: entry, key, popup kind, answer id, value prefix, the screen's copy.
struct Slider {
    int entry;
    std::string_view key;
    double kind, answer;
    std::string_view prefix;
    double ui_setting::*field;
};
// The answer ids 4 to 10 must stay clear of the rename and layout ids, 1 and 11, because answer()
// tests those two first and hands whatever is left to slider_answer().
constexpr std::array<Slider, 7> kSliders{{
    {12, "config_alpha", 0, 8, "透明:", &ui_setting::config_alpha},
    {14, "back_mask", 0, 4, "背景:", &ui_setting::back_mask},
    {18, "floor_mask", 0, 9, "楼梯:", &ui_setting::floor_mask},
    {15, "btn_size1", 0, 6, "换枪:", &ui_setting::btn_size1},
    {7, "btn_size2", 0, 7, "特技:", &ui_setting::btn_size2},
    {20, "main_cc", 1, 5, "", &ui_setting::main_cc},
    {34, "dpi_ratio", 3, 10, "", &ui_setting::dpi_ratio},
}};

// A null result is an ordinary outcome: option() and draw_rows() then try the slider table, and
// after that the two plain buttons, 30 and 40.
const Switch* switch_of(int entry) {
    for (const Switch& s : kSwitches)
        if (s.entry == entry) return &s;
    return nullptr;
}
const Slider* slider_of(int entry) {
    for (const Slider& s : kSliders)
        if (s.entry == entry) return &s;
    return nullptr;
}
// The ids are small whole numbers, which a double holds exactly, so comparing with == is reliable
// here.
const Slider* slider_answering(double id) {
    for (const Slider& s : kSliders)
        if (s.answer == id) return &s;
    return nullptr;
}

// The tips, by row + 10 x tab.
void fill_tips(eng::GArray& tips) {
    // Every slot gets an empty string first, so a row without a tip reads as empty text: slot 17,
    // for tab 1 row 7, has no entry below. The 30 slots cover three tabs of ten rows.
    for (std::size_t k = 0; k < 30; ++k) tips.set(k, std::string());
    const std::pair<int, const char*> kTips[] = {
        {0, "[操作模式]\n-根据个人习惯调整-\n开火/跳跃:可以互换开火和跳跃在左边还是右边\n特技/换枪:可以互换特技和换枪的位置"},
        {1, "[特效效果]\n-觉得战斗画面太花可以适当关闭-\n动态粒子:击中敌人蹦出的粒子和其他类似特效\n闪屏特效:爆头的闪屏画面特效"},
        {2, "[子弹区分]\n-用于专注躲避敌人子弹,淡化我方子弹-\n透明:我方子弹显示的透明度\n方向重影:给子弹绘制黑影,显示运动方向"},
        {3, "[英雄显示]\n-就是喜欢星座英雄的形象-\n头部:始终显示星座英雄的头部\n衣服:始终显示星座英雄的衣服"},
        {4, "[淡化场景]\n-觉得背景太花,看不清子弹的话-\n背景:给背景加一层颜色让其淡化\n楼梯:给楼梯加一层颜色让其淡化"},
        {5, "[按键范围]\n-调整合适的按键大小,操作更爽-\n换枪:调整换枪键的范围大小\n特技:调整特技键的范围大小\n(四个动态的角表示按键范围)"},
        {6, "[自动开火]\n-装弹速度够快的话,可以试试这个-\n按住开火键,只要装弹完成立即开火"},
        {7, "[移动类型]\n-简易移动-\n切枪进行左右自动移动,按住原地不动\n-自由移动-\n上键进行自动左右移动,按住原地不动\n按住左右键进行移动,松开停止移动"},
        {10, "[主题色调]\n-选个喜欢的颜色~换个心情~-\n会改变所有可以换色的界面\n(也会影响<魅魔>衣服的颜色哦)"},
        {11, "[帧数显示]\n-查看当前游戏的帧数状态~-\n左上角显示游戏当前的帧数/实际帧数"},
        {12, "[动态UI]\n-让部分界面看起来更酷(晕)~-\n使用陀螺仪控制部分界面显示效果"},
        {13, "[BOSS评级]\n-直接看到当前评级状态~-\n<领主战>中左上角显示评级相关数值"},
        {14, "[领主战视野]\n-想要拥有更开阔的视野洞察一切~-\n决定使用动态视野或是固定视野"},
        {15, "[跳过事件]\n-听说你想挂机？-\n开启后跳过所有事件"},
        {16, "[随机种子]\n-固定后让每局遇到部分内容相同呢~-\n固定随机种子后\n头像影响敌人头目类型\n签名影响事件内容\n即相同情况下每局同层数内容相同"},
        {20, "[存档上传]\n-手动上传存档保平安~-\n手动将本地存档传到服务器保存\n联赛传分、领取奖励等时候也会自动上传"},
        {21, "[广告弹窗]\n-关闭后就不会有弹窗了~-\n决定是否需要自动提醒当前可以看广告"},
        {22, "[自动传分]\n-开启后避免忘记联赛传分的苦恼~-\n决定参加联赛后结算时是否需要自动传分"},
        {23, "[特殊保存]\n-每次新敌人出现有卡顿就别开了~-\n决定中途存档是否保留所有子弹球的信息"},
        {24, "[画面比例]\n-总有人说有黑边,这下没了吧-\n(记得要给应用开启全面屏权限啊)\n自己根据手机调整游戏画面比例\n多出的画面会显示额外的信息"},
    };
    for (const auto& [k, t] : kTips) tips.set(static_cast<std::size_t>(k), std::string(t));
}

// The upload time stored when none was ever made: 2 September 2015, 12:00:00.
double never_uploaded() { return eng::from_utc({2015, 9, 2, 12, 0, 0, 0}); }

// The year alone marks a save that was not uploaded, so the default from never_uploaded() has to
// stay within 2015, and any other time in that year would read the same way.
std::string save_line(double savetime) {
    const eng::DateTime t = eng::utc_time(savetime);
    if (t.year == 2015) return "存档未上传";
    return "存档时间:" + eng::date_time_text(t);
}

// The message opens as a ui_info, one of the kGates, so step() takes no input or answers until it
// has gone.
void notice(const std::string& text) { s_call_info(0, text); }

// Returns a reference so that callers can both read and write the app's copy. A key without a
// definition gets a shared dummy, and a write to it leaves the app's settings untouched.
double& app_field(sys_ALL& app, std::string_view key) {
    static double none = 0;
    const SettingDef* def = setting_def(key);
    return def ? app.*(def->field) : none;
}

}  // namespace

// ---- opening -----------------------------------------------------------------------------

void ui_setting::create() {
    // Over the theatre and its screens, under the tab bar that keeps its settings key.
    depth = -4010;
    // The options must be read before user_event(2) at the end, which turns the stored upload time
    // into the text shown in the header.
    view_v_set(*this);
    pp = 0;
    image_alpha = 0;
    func_type = 0;
    call_id = call_c_id = -1;
    name = -1;
    btnid = -1;
    snd_play(3, SndGroup::ui);
    read_options();
    place_buttons();
    fill_tips(tips);
    gear_show = first_named("draw_ui_high") ? 0 : 1;
    user_event(2);
}

// Fills the screen's own copies from the save. They are what the panel draws and what option()
// toggles, so a change made elsewhere while the screen is open does not show until it is written
// here too, as the setting_ functions below do.
void ui_setting::read_options() {
    music_gain = SC_INI_R(kDb, "music_gain", 0.5);
    sound_gain = SC_INI_R(kDb, "sound_gain", 1);
    for (const Switch& s : kSwitches) {
        // These two have no field, and following their null member pointer would be undefined
        // behaviour. Their current value is taken from the app instead.
        if (s.key == "control_mode" || s.key == "control_mode2") continue;
        this->*s.field = SC_INI_R(kDb, s.key, setting_default(s.key));
    }
    for (const Slider& s : kSliders) this->*s.field = SC_INI_R(kDb, s.key, setting_default(s.key));
    movex = SC_INI_R(kDb, "movex", 360);
    movey = SC_INI_R(kDb, "movey", 960);
    // Needs main_cc, which the slider loop above has just read. Colour 0 stands for plain white
    // and is not looked up.
    main_ccr = main_cc == 0 ? kPlain : get_main_ccr(main_cc);

    name_str = s_get_str(8, 33) + SC_INI_STR_R(kDb, "d_name", "null");
    id_str = s_get_str(8, 44) + SC_INI_STR_R(kDb, "d_net_id", "null");
    flag_id = SC_INI_R(kDb, "flag_id", 0);
    savetime = SC_INI_R(kDb, "savetime", never_uploaded());
    name_first = SC_INI_R(kDb, "name_first", 0);
}

// All entries are first parked far off the screen, so numbers without a row, such as 27 or 35,
// cannot be hit. A positive last argument is the radius of a round button; -1 selects the 200 by
// 68 rectangle that input() tests.
void ui_setting::place_buttons() {
    for (int k = 0; k < kEntries; ++k) {
        s_ui_btn_set(*this, k, -1000, -1000, -1);
        btn_s.set(static_cast<std::size_t>(k), 1);
    }
    s_ui_btn_set(*this, 0, 160, 588, -1);
    s_ui_btn_set(*this, 1, 360, 588, -1);
    s_ui_btn_set(*this, 2, 560, 588, -1);
    s_ui_btn_set(*this, 3, 190, 285, 50);
    s_ui_btn_set(*this, 4, 600, 260, 50);
    s_ui_btn_set(*this, 5, 670, 150, 50);
    for (const Row& r : kRows) {
        s_ui_btn_set(*this, r.main, kMain, row_y(r.row), -1);
        if (r.second >= 0) s_ui_btn_set(*this, r.second, kSecond, row_y(r.row), -1);
    }
    btn_num = kEntries;
}

// Rows of different tabs lie on top of each other, so a hit counts for the open tab's entries
// alone. The tabs, header buttons and close button, 0 to 5, work on any tab. These ranges have to
// agree with the tab column of kRows.
bool ui_setting::entry_live(int k) const {
    if (k >= 0 && k <= 5) return true;
    if ((k >= 6 && k <= 19) || k == 40) return func_type == 0;
    if (k >= 20 && k <= 26) return func_type == 1;
    if (k >= 30 && k <= 34) return func_type == 2;
    return false;
}

// Tab 2, row 3 reads slot 23. The range test keeps a row from running into the next tab: row 10 of
// tab 0 would otherwise find the tip for row 0 of tab 1.
std::string ui_setting::tip(int row) const {
    const std::size_t k = static_cast<std::size_t>(row + 10 * func_type);
    return row >= 0 && row <= 9 ? tips.get(k).text() : std::string();
}

// ---- each step -----------------------------------------------------------------------------

void ui_setting::step() {
    view_v_set(*this);
    gear_angle += 2;
    // State 9 is closing. From full opacity the fade goes 0.85, 0.715, 0.5935 and on, and passes
    // zero on the 11th step. The constant 0.05 is what lets it end, as the factor 0.9 alone would
    // only approach zero.
    if (pp == 9) {
        image_alpha = 0.9 * image_alpha - 0.05;
        if (image_alpha <= 0) {
            // The volumes change on each step of a drag, so they are written once here instead of
            // during the drag.
            SC_INI_W(kDb, "music_gain", music_gain);
            SC_INI_W(kDb, "sound_gain", sound_gain);
            eng::instance_destroy(*this);
        }
        // Returning here keeps a closing screen from taking further touches or answers.
        return;
    }
    if (pp == 0 && image_alpha < 1) {
        // Eases in towards 1.1, not 1, so that full opacity is really reached: starting from 0 it
        // takes 23 steps, and the next line trims the overshoot.
        image_alpha += (1 - image_alpha) * 0.1 + 0.01;
        if (image_alpha >= 1) image_alpha = 1;
    }
    if (exists_named(kGates) || global.G_TAPING == 1) return;
    // Touches wait for full opacity because the panel is still sliding until then, while the hit
    // tests use the resting positions of the buttons.
    if (image_alpha >= 1) input();
    if (const auto taken = take_answer(*this)) answer(taken->box, taken->choice);
}

// A button acts on release, and only if the finger is still on the button it pressed. A press that
// misses the buttons may open a row's tip or drag a volume bar.
void ui_setting::input() {
    const kit::Point p = kit::pointer();
    const auto hit = [&](int k) {
        const auto u = static_cast<std::size_t>(k);
        const double bx = btn_x.num(u), by = btn_y.num(u), r = btn_area.num(u);
        // Buttons with a radius are tested as circles; the rest use a rectangle reaching 100 to
        // each side and 34 up and down.
        if (r > 0) return std::hypot(p.x - bx, p.y - by) < r;
        return point_in_rec(p.x, p.y, bx - 100, by - 34, bx + 100, by + 34) == 1;
    };
    if (eng::touch_pressed(0)) {
        btnid = -1;
        // There is no break after a hit, so the highest entry wins where areas overlap. Rows are
        // 65 apart but 68 tall: a press at y = 692 in the main column of tab 0 hits entries 10 and
        // 11, both swell, and 11 becomes the button.
        for (int k = 0; k < kEntries; ++k) {
            if (!entry_live(k) || !hit(k)) continue;
            btnid = k;
            btn_s.set(static_cast<std::size_t>(k), 1.1);
        }
        // Remembered until the next press, so a finger that starts on a button and slides across a
        // volume bar does not change the volume.
        press_hit = btnid >= 0 ? 1 : 0;
        if (btnid < 0 && point_in_rec(p.x, p.y, 50, 625, 250, 1150) == 1) {
            for (int k = 0; k <= 9; ++k) {
                // Half a height of 32 is less than half the row gap of 65, so no touch can match
                // two labels.
                if (std::fabs(p.y - row_y(k)) >= 32) continue;
                const std::string t = tip(k);
                if (t.empty()) continue;
                if (ui_info* box = s_call_info(0, t)) box->strbreak_flag = 1;
                break;
            }
        }
    }
    if (eng::touch_released(0)) {
        const int b = static_cast<int>(btnid);
        // The entry is checked again at release, because the finger may have moved off it since
        // the press.
        if (b >= 0 && b < kEntries && entry_live(b) && hit(b)) {
            i = b;
            user_event(1);
        }
        // All sizes are reset, not just that of btnid, since one press can have swollen two
        // buttons.
        for (int k = 0; k < kEntries; ++k) btn_s.set(static_cast<std::size_t>(k), 1);
    }
    if (!alive() || !eng::touch_held(0) || press_hit == 1) return;

    sys_ALL* app = eng::first<sys_ALL>();
    if (SC_pointInBox(p.x, p.y, 100, 360, 600, 440) == 1) {
        // The bar is drawn from x = 150 to 550, so x = 350 gives 0.5. The touch box is 50 wider on
        // both sides, and the clamp turns that margin into exact 0 or 1, making silence and full
        // volume easy to reach.
        music_gain = std::clamp((p.x - 150) / 400, 0.0, 1.0);
        if (app) app->music_gain = music_gain;
        for (int c = 0; c < 3; ++c) BGM_MSG(c, -1, 1);
        BGM_MSG(3, -1, 3);
    } else if (SC_pointInBox(p.x, p.y, 100, 441, 600, 520) == 1) {
        sound_gain = std::clamp((p.x - 150) / 400, 0.0, 1.0);
        if (app) app->sound_gain = sound_gain;
        kit::slider_tick();
    }
}

// ---- buttons and options ---------------------------------------------------------------

void ui_setting::user_event(int n) {
    // Event 2 rebuilds the header's upload text from savetime; event 1 carries out the button
    // whose number is in i, which the caller must set first.
    if (n == 2) {
        save_str = save_line(savetime);
        return;
    }
    if (n != 1) return;
    const int k = static_cast<int>(i);
    if (k >= 0 && k <= 2) {
        func_type = k;
        SC_Sound_n(12, 1.2);
    } else if (k == 3) {
        eng::instance_create<ui_pinfo>(360, 640);
        snd_play(4, SndGroup::ui);
    } else if (k == 4) {
        // Read afresh: a rename accepted while the screen is open has used the free one.
        name_first = SC_INI_R(kDb, "name_first", 0);
        ui_info* box = s_call_info(1, name_first == 0 ? "是否进行第一次免费改名" : "是否消耗500星星更改名字");
        if (box) {
            // The box is given this instance's id and the question's answer id. The reply arrives
            // in a later step, where answer() recognises it by that id.
            box->myid = id();
            box->my_back_id = kRenameAnswer;
        }
        snd_play(4, SndGroup::ui);
    } else if (k == 5) {
        // Starts the fade in step(), which saves the volumes before destroying the screen;
        // destroying it here would lose them.
        pp = 9;
        SC_Sound_n(kSndClick, 0.6);
    } else {
        option(k);
    }
}

// Switches flip on the spot, sliders open a popup whose value comes back through slider_answer(),
// and entries 30 and 40 are plain actions.
void ui_setting::option(int entry) {
    sys_ALL* app = eng::first<sys_ALL>();
    system* run = eng::first<system>();
    if (const Switch* s = switch_of(entry)) {
        const bool in_app = s->key == "control_mode" || s->key == "control_mode2";
        if (s->key == "control_mode2" && run) run->change_gun = 1;
        // For the control modes the old value comes from the app; with no app it counts as 1, so
        // the result is 0. Any old value other than 1 turns into 1, so a stray value in the save
        // is back to 0 or 1 after one tap.
        const double before = in_app ? (app ? app_field(*app, s->key) : 1) : this->*s->field;
        const double v = before == 1 ? 0 : 1;
        if (!in_app) this->*s->field = v;
        SC_INI_W(kDb, s->key, v);
        // These two are saved and shown on the panel, but not copied into the app's fields from
        // here.
        const bool save_only = s->key == "show_type" || s->key == "show_type2";
        if (app && !save_only) app_field(*app, s->key) = v;
        if (s->key == "control_mode") {
            notice(v == 1 ? "操作模式已更改\n左手开火,右手跳跃" : "操作模式已更改\n左手跳跃,右手开火");
        } else if (s->key == "control_mode2") {
            notice(v == 0 ? "操作模式已更改\n左边特技,右手换枪" : "操作模式已更改\n左边换枪,右手特技");
        } else if (s->key == "movetype") {
            sys2p("move_type", v);
        } else if (s->key == "show_rate") {
            // Copies the app's value, so it relies on the assignment to app_field() above having
            // been made already.
            if (run && app) run->show_rate = app->show_rate;
        } else if (s->key == "camara") {
            // Applied at once only while boss_time is 1; switched on, the option is sent as 5, not
            // 1. At other times the change rests in the save and the app.
            if (app && app->boss_time == 1) sys2p("camara_type", v == 0 ? 0 : 5);
        } else if (s->key == "skip_e") {
            if (run) run->skip_e = v;
        }
        return;
    }
    if (const Slider* s = slider_of(entry)) {
        open_slider(s->kind, this->*s->field, s->answer);
        return;
    }
    // The upload works only inside the theatre and the layout editor only outside it, so the two
    // actions test this in opposite ways.
    const bool in_theatre = first_named("sys_level") != nullptr;
    if (entry == 30) {
        if (!in_theatre) {
            notice("请回到剧场内再做此操作");
        } else if (app && app->save_time > 0) {
            notice("操作过于频繁,请稍后再试");
        } else {
            // Set before the upload starts, so that another tap is refused for as long as
            // save_time stays above zero.
            if (app) app->save_time = 3000;
            net_save();
        }
    } else if (entry == 40) {
        if (in_theatre) {
            notice("剧场内无法进行设置#请进入游戏后再调整");
            return;
        }
        const kit::Point p = kit::pointer();
        ui_get_local* editor = eng::instance_create<ui_get_local>(p.x, p.y);
        // One less than the screen's own depth puts the editor in front of it.
        editor->depth = depth - 1;
        editor->value = eng::GArray{};
        // Slot 0 carries the x position and slot 1 the y position, as read when this screen
        // opened.
        editor->value.set(0, movex);
        editor->value.set(1, movey);
        editor->call_id = kLayoutAnswer;
        editor->myid = id();
    }
}

// The popup starts from the current value and carries the slider's answer id, which is how
// slider_answer() later finds the setting to change. Nothing is saved until that answer arrives.
void ui_setting::open_slider(double kind, double value, double answer_id) {
    const kit::Point p = kit::pointer();
    ui_get_swipe* popup = eng::instance_create<ui_get_swipe>(p.x, p.y);
    popup->depth = depth - 1;
    popup->type = kind;
    popup->value = value;
    popup->call_id = answer_id;
    popup->myid = id();
}

// ---- answers -----------------------------------------------------------------------------

void ui_setting::answer(double box, double choice) {
    if (box == kRenameAnswer) {
        if (choice != 1) return;
        // Read again because the free rename may have been used while the question was open. The
        // 500 stars are only checked at this point; nothing is deducted here.
        name_first = SC_INI_R(kDb, "name_first", 0);
        if (name_first == 0 || get_v2s(v2s_star_wallet) >= 500) {
            // Holds the screen's input while the player types. async_dialog() clears it again,
            // matching the prompt by the id kept in name.
            global.G_TAPING = 1;
            name = eng::get_string_async("请输入需要更改的名字(最多10个字)", "");
        } else {
            notice("没有足够的星星");
        }
        return;
    }
    if (box == kLayoutAnswer) return;   // the editor saved and applied the layout itself
    slider_answer(box, choice);
}

// Saves the new value first, so it lasts even when there is no app to apply it to; the branches
// then update whatever is already running.
void ui_setting::slider_answer(double answer_id, double v) {
    const Slider* s = slider_answering(answer_id);
    if (!s) return;
    sys_ALL* app = eng::first<sys_ALL>();
    this->*s->field = v;
    SC_INI_W(kDb, s->key, v);
    if (!app) return;
    if (s->key == "config_alpha") {
        app->config_alpha = v;
        part_cir_alpha(*app, v);
    } else if (s->key == "back_mask") {
        app->back_mask = v;
        // Updates the masks that already exist, found by their type name, so the background
        // changes without being created again.
        eng::with<eng::Instance>([&](eng::Instance& inst) {
            if (inst.object_type().name == "obj_back_mask") inst.image_alpha = v;
        });
    } else if (s->key == "floor_mask") {
        app->floor_mask = v;
        eng::with<bg>([&](bg& b) { b.floor_mask = v; });
    } else if (s->key == "btn_size1") {
        // The app keeps this size as a factor around 1 while the save keeps the extra: a saved
        // 0.25 becomes 1.25.
        app->btn_size1 = v + 1;
    } else if (s->key == "btn_size2") {
        app->btn_size2 = v + 1;
    } else if (s->key == "main_cc") {
        main_ccr = v == 0 ? kPlain : get_main_ccr(v);
        app->main_cc = v;
        reset_main_cc();
    } else if (s->key == "dpi_ratio") {
        app->dpi_ratio = v;
        const double h = design_height(v);
        set_dpi(kDesignWidth, h, app->window_size);
        notice("分辨率:\n720*" + eng::num_to_text(h));
        // During a run, or with sys_dic open, the vertical correction is zero; otherwise it is
        // worked out from the new ratio.
        const bool band_below = eng::exists<system>() || first_named("sys_dic");
        global.dpi_fix_y = band_below ? 0 : dpi_fix_y_hub(v);
    }
}

// Length is measured on the text as typed, before blanks are removed: two characters give an empty
// result, while "a b" counts three and becomes "ab". The limit of ten applies after the blanks are
// gone. Going byte by byte does not split a UTF-8 character, because the bytes of a longer
// character are never equal to a space or line break.
std::string rename_text(const std::string& typed) {
    if (eng::utf8_length(typed) <= 2) return "";
    std::string kept;
    for (char c : typed)
        if (c != '\n' && c != '\r' && c != ' ') kept += c;
    return eng::utf8_substr(kept, 0, 10);
}

void ui_setting::async_dialog(const eng::AsyncEvent& e) {
    if (name < 0 || e.num("id") != name) return;
    // The prompt and the typing lock are released before the result is looked at, so a cancelled
    // or empty prompt also gives the screen its input back.
    name = -1;
    global.G_TAPING = 0;
    const std::string typed = e.text("result");
    if (e.num("status") != 1 || typed.empty()) return;
    rename_answer(typed);
}

void ui_setting::rename_answer(const std::string& typed) {
    const std::string cut = rename_text(typed);
    // Blanks alone would leave nothing to send: that is as short as a name can be.
    if (cut.empty()) {
        eng::show_message_async("当前名字长度过短");
        return;
    }
    const std::string filtered = str_mgc(cut);
    // An asterisk in the filtered text is taken as the sign of a banned word, and the name is
    // refused rather than sent with the word masked.
    if (filtered.find('*') != std::string::npos) {
        eng::show_message_async("当前名字包含敏感词");
        return;
    }
    // Sends the name without changing the panel; the header keeps the old one until
    // setting_name_line() is called.
    if (net* client = net_find()) net_put_name(*client, filtered);
}

// ---- what the network replies write --------------------------------------------------------

void setting_name_line(const std::string& line) {
    // The line is drawn as it comes, so the caller has to include the label that read_options()
    // puts before the name.
    if (ui_setting* s = eng::first<ui_setting>()) s->name_str = line;
}

void setting_flag(double flag) {
    if (ui_setting* s = eng::first<ui_setting>()) s->flag_id = flag;
}

// Returns false when the screen is not open, so the caller can tell that nothing was updated. The
// header draws the finished text, not the time, hence the event after the assignment.
bool setting_savetime(double when) {
    ui_setting* s = eng::first<ui_setting>();
    if (!s) return false;
    s->savetime = when;
    s->user_event(2);
    return true;
}

// ---- drawing -------------------------------------------------------------------------------

void ui_setting::draw() {
    const double a = image_alpha;
    if (!(a > 0)) return;
    const kit::Map m = kit::map_now();
    // At half opacity the panel stands 640 above its place, and at full opacity the offset is
    // zero. The veil below is drawn without it, so it fades without moving.
    const double dy = -(1 - a) * 1280;   // drops in from above, rises away
    const int theme = static_cast<int>(main_ccr);
    const auto Yd = [&](double y) { return y + dy; };

    // 1. Veil and panel.
    eng::draw_set_colour(0);
    eng::draw_set_alpha(0.7 * a);
    const eng::ViewRect v = eng::view_get();
    eng::draw_rectangle(v.x, v.y, v.x + v.w, v.y + v.h, false);
    kit::box(m, 30, Yd(90), 690, Yd(1200), eng::merge_colour(0x201a18, theme, 0.18), 0.95 * a);
    kit::box(m, 30, Yd(90), 690, Yd(1200), theme, 0.8 * a, true);

    // 2. Header box.
    kit::box(m, 50, Yd(200), 670, Yd(530), 0x0c0a0a, 0.55 * a);
    // The name and the id stop short of the rename pencil.
    kit::text(m, 300, Yd(253), name_str, kit::fit_scale(name_str, 1.5, 250), kInk, a, kit::Align::left);
    kit::text(m, 300, Yd(300), id_str, kit::fit_scale(id_str, 1.5, 250), s_get_color(2), a, kit::Align::left);
    kit::text(m, 300, Yd(340), save_str, 1, s_get_color(6), a, kit::Align::left);
    panel_icons::flag(m, 190, Yd(280), 0.72 * btn_s.num(3), flag_id, a);
    kit::text(m, 190, Yd(328), "更改信息", 1, kInk, a);
    panel_icons::pencil(m, 600, Yd(250), 0.8 * btn_s.num(4), theme, a);
    kit::text(m, 600, Yd(300), "改名", 1, kInk, a);
    panel_icons::close(m, 670, Yd(150), btn_s.num(5), theme, a);

    // 3. The gear, when no tab bar keeps its own.
    if (gear_show == 1) panel_icons::gear(m, 360, Yd(145), 0.8, gear_angle, theme, a);

    // 4. Volumes.
    const auto volume = [&](double y, double value, int hue, bool music) {
        panel_icons::speaker(m, 125, Yd(y), 0.4 + 0.1 * value, value == 0, music, a);
        const int deep = eng::make_colour_hsv(hue, 90 + 140 * value, 150 + 90 * value);
        kit::box(m, 150, Yd(y - 12), 550, Yd(y + 12), 0x080808, 0.8 * a);
        // The filled part ends at 150 + 400 * value, the reverse of the sum in input(), so the
        // bar's edge follows the finger: 0.5 ends at 350. At zero no fill is drawn.
        if (value > 0) kit::box(m, 150, Yd(y - 12), 150 + 400 * value, Yd(y + 12), deep, a);
        // Rounded down, so 100% appears only at full volume: 0.999 shows as 99%.
        kit::text(m, 630, Yd(y), eng::num_to_text(std::floor(value * 100)) + "%", 1.4, kInk, a);
    };
    kit::text(m, 60, Yd(372), "音乐", 0.9, kGrey, a, kit::Align::left);
    kit::text(m, 60, Yd(452), "音效", 0.9, kGrey, a, kit::Align::left);
    volume(400, music_gain, 5, true);
    volume(480, sound_gain, 150, false);

    // 5. Tabs.
    static constexpr std::string_view kTabs[] = {"战斗", "系统", "其他"};
    for (int k = 0; k < 3; ++k) {
        const auto u = static_cast<std::size_t>(k);
        const double s = btn_s.num(u), bx = btn_x.num(u), by = Yd(btn_y.num(u));
        const bool on = func_type == k;
        // The visible tab is 180 by 60, slightly smaller than its touch area of 200 by 68.
        kit::box(m, bx - 90 * s, by - 30 * s, bx + 90 * s, by + 30 * s, on ? kPlain : 0x606060, (on ? 1 : 0.7) * a);
        kit::text(m, bx, by, std::string(kTabs[k]), 1.5 * s, on ? 0x202020 : 0xd0d0d0, a);
    }

    // 6. Rows; 7. the hint.
    draw_rows(dy);
    kit::text(m, 165, Yd(1160), "(点击类名查看详情)", 1, kGrey, a);
}

void ui_setting::draw_rows(double dy) const {
    const double a = image_alpha;
    const kit::Map m = kit::map_now();
    const int theme = static_cast<int>(main_ccr);
    const sys_ALL* app = eng::first<sys_ALL>();
    const auto value_of = [&](const Switch& sw) {
        // The control modes are read live from the app. Without one they have no field to fall
        // back on, and the next line gives 0, which shows the text for off.
        if ((sw.key == "control_mode" || sw.key == "control_mode2") && app)
            return sw.key == "control_mode" ? app->control_mode : app->control_mode2;
        return sw.field ? this->*sw.field : 0.0;
    };
    for (const Row& r : kRows) {
        if (r.tab != func_type) continue;
        const double y = row_y(r.row) + dy;
        const bool has_tip = !tip(r.row).empty();
        // The label's colour tells whether tapping it opens a tip: light when there is one, grey
        // when there is none.
        kit::text(m, kLabel, y, std::string(r.label), 1.3, has_tip ? kInk : kGrey, a, kit::Align::left);
        for (int entry : {r.main, r.second}) {
            if (entry < 0) continue;
            const auto u = static_cast<std::size_t>(entry);
            const double cx = btn_x.num(u), s = btn_s.num(u);
            if (const Switch* sw = switch_of(entry)) {
                const bool on = value_of(*sw) == 1;
                panel_icons::toggle(m, cx, y, s, on, std::string(on ? sw->on : sw->off), theme, a);
                if (!sw->caption.empty())
                    kit::text(m, cx + 65, y, std::string(sw->caption), kCaptionScale, kGrey, a, kit::Align::left, 22);
            } else if (const Slider* sl = slider_of(entry)) {
                const double v = this->*sl->field;
                panel_icons::slider_button(m, cx, y, s, theme, a);
                // The offset is scaled with the button, so the text keeps its place inside it
                // while a press swells it to 1.1.
                const double tx = cx - 42 * s;
                if (sl->key == "main_cc") {
                    const int star = sprite_of("s_star");
                    if (star >= 0)
                        eng::draw_sprite_ext(star, 0, m.X(cx + 20), m.Y(y), 0.55 * s * m.d.sxs, 0.55 * s * m.d.sys, 0,
                                             theme, a);
                } else if (sl->key == "dpi_ratio") {
                    kit::text(m, tx, y, ratio_text(v), kValueScale * s, kInk, a, kit::Align::left);
                } else {
                    kit::text(m, tx, y, std::string(sl->prefix) + per2str(v), kValueScale * s, kInk, a, kit::Align::left);
                }
            } else if (entry == 30) {
                panel_icons::upload(m, cx, y, s, theme, a);
            } else if (entry == 40) {
                panel_icons::slider_button(m, cx, y, s, theme, a);
                panel_icons::layout(m, cx - 58 * s, y, 0.7 * s, theme, a);
                kit::text(m, cx - 38 * s, y, "按键调整", kValueScale * s, kInk, a, kit::Align::left);
            }
        }
        // The run's seeds stand under the seed switch while it shows "随机", one line each
        // across the panel, readable and kept inside it.
        if (r.main == 26 && seed_f == 0 && app) {
            eng::draw_set_font(kit::font());
            // The seed switch is in row 6 at y = 1050, so the lines fall at 1098 and 1130, in the
            // free space above the hint at 1160. An empty seed is skipped and the next one moves
            // up into its place.
            double line = y + 48;
            for (const auto& [label, seed] : {std::pair{"头像 ", &app->rd_seed2_str}, std::pair{"签名 ", &app->rd_seed_str}}) {
                if (seed->empty()) continue;
                const std::string t = label + *seed;
                // The text may be 660 - 100 = 560 wide, which keeps a long seed within the panel's
                // right edge at 690.
                kit::text(m, kLabel, line, t, readable_scale_in(t, 0.8, 660 - kLabel), kGrey, a, kit::Align::left);
                line += 32;
            }
        }
    }
}

}  // namespace game
