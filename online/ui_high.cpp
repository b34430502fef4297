/*
 * Drives the league screen from its slide in to its removal and turns taps into league requests.
 * step() counts the timers down, moves pp from 0 to 1 to 9 and hands a released button to button()
 * through user_event(0). Arriving on screen or choosing a league runs refresh(), which shows what
 * is already known and asks for the contest's status unless that league is cooling down. status()
 * takes the answer and asks for the ranking; rows_arrived() then has take_rows() copy the net
 * object's store into the arrays that draw() reads. The per-league slots are indexed by type,
 * which must stay within 1 to 3.
 */
#include "online/ui_high.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/app_services.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/panel_kit.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/ui_button.h"
#include "core/ui_notice.h"
#include "effects/gain_fx.h"
#include "effects/screen_fx.h"
#include "effects/theme.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "objects/net.h"
#include "objects/sys_level.h"
#include "online/league.h"
#include "online/net_requests.h"
#include "online/ui_battle_player_info.h"

namespace game {

namespace {

// Far outside the 720-wide design area, so a button parked here is out of a pointer's reach.
// draw() also tells a parked close button by its x being below -1000.
constexpr double kOff = -10000;

// Button places: the hub's layout, and the one over a run's result with its close icon.
struct Place {
    double hub_x, run_x, y, r;
};
// The index is the button number that button() tests, so the order matters. draw() repeats the
// centres of 6 and 7 as literals; moving either here means moving it there too.
constexpr Place kButtons[8] = {
    {160, 144, 170, 80},    // 0 regular
    {360, 288, 170, 80},    // 1 speed
    {kOff, 576, 170, 80},   // 2 close
    {100, 100, 1130, 80},   // 3 page back
    {620, 620, 1130, 80},   // 4 page on
    {560, 432, 170, 80},    // 5 arcade
    {360, 360, 950, 80},    // 6 join
    {360, 360, 1130, 80},   // 7 rewards / clear
};

std::string num(double v) { return eng::num_to_text(v); }

// The band of a league type in the client's ranking store.
std::size_t band(double type) { return type == 3 ? 100 : type == 2 ? 200 : 0; }

// Display text only: no reward is worked out here. Regular and arcade name two score bonuses, of
// which the higher one counts once; speed has a single bonus for clearing.
std::string rewards_text(double type) {
    std::string s = "[排名奖励]\n第1名: [白金]奖励-10000-星星\n第2名: [黄金]奖励-7000-星星\n"
                    "第3名: [白银]奖励-5000-星星\n第4~10名: [黄铜]奖励-3000-星星\n\n[额外奖励]\n";
    if (type == 1) s += "达到10万分额外奖励-500-星星\n达到20万分额外奖励-1000-星星\n(此奖励只按最高奖励结算一次)";
    else if (type == 2) s += "达到6万分额外奖励-1000-星星\n达到15万分额外奖励-2000-星星\n(此奖励只按最高奖励结算一次)";
    else s += "通关成功后额外奖励-500-星星";
    return s;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long days_of(long long y, unsigned m, unsigned d) {
    // Counts years from March, so the leap day falls at the end of a year. For 1970-01-01, y
    // becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 is 719468, so the
    // result is 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

// button() writes 0 under this same key to leave an ended contest, so both must build it through
// num().
double league_joined(double type) { return SC_INI_R(kSaveSection, "battle_id_" + num(type), 0); }

std::string league_time_left(double now, const std::string& endtime) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length check comes first because a full time takes 19 characters. Day 31 passes for
    // every month and simply counts on: February 31 is taken as early March.
    if (endtime.size() < 19 ||
        std::sscanf(endtime.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6 || mo < 1 ||
        mo > 12 || d < 1 || d > 31)
        return "";
    const double end = static_cast<double>(days_of(y, static_cast<unsigned>(mo), static_cast<unsigned>(d))) * 86400 +
                       h * 3600 + mi * 60 + s;
    // An end already past counts as 0 hours 0 minutes. With 3725 seconds left, minutes is 62,
    // which reads as 1 hour 2 minutes; the odd seconds are dropped.
    const double left = std::max(0.0, end - now);
    const double minutes = std::floor(left / 60);
    return "联赛还有" + num(std::floor(minutes / 60)) + "小时" + num(std::fmod(minutes, 60)) + "分结束";
}

// Types 1 to 3 map to timers 0 to 2. The clamp keeps a stray type away from slot 3, which belongs
// to the status poll.
double ui_high::cool(int league_type) const { return timer.num(static_cast<std::size_t>(std::clamp(league_type, 1, 3) - 1)); }

void ui_high::set_cool(int league_type, double steps) {
    timer.set(static_cast<std::size_t>(std::clamp(league_type, 1, 3) - 1), steps);
}

void ui_high::create() {
    depth = -4000;
    pp = 0;
    type = 1;
    battle_state = 0;
    battle_state_save = eng::GArray{};
    // Four entries, so that types 1 to 3 index directly and slot 0 is spare. show_hour has seven
    // for the same reason: 1 to 3 hold status lines, 4 to 6 end times.
    for (int k = 0; k <= 3; ++k) battle_state_save.push(0);
    show_hour = eng::GArray{};
    for (int k = 0; k <= 6; ++k) show_hour.push(std::string());
    for (eng::GArray* a : {&gScore, &gScore2, &gid, &gid2})
        for (std::size_t k = 0; k < 100; ++k) a->set(k, 0);
    for (eng::GArray* a : {&gName, &gName2, &gde, &gde2, &getuuid})
        for (std::size_t k = 0; k < 100; ++k) a->set(k, eng::Value(std::string()));
    timer = eng::GArray{};
    for (int k = 0; k < 4; ++k) timer.push(-1.0);
    // Must be known before the buttons are placed below, since it picks between the two columns of
    // x positions.
    in_home = eng::exists<sys_level>() ? 1 : 0;
    main_cc_ini(*this);
    if (net* n = net_find()) {
        nettime = n->nettime;
        net_get_time(*n);
    }
    for (int b = 0; b < 8; ++b) {
        const Place& p = kButtons[b];
        s_ui_btn_set(*this, b, in_home == 1 ? p.hub_x : p.run_x, p.y, p.r);
    }
    // Row buttons start parked; place_rows() brings them in once there is a ranking to tap.
    for (int b = kRowButton; b < kRowButton + 10; ++b) s_ui_btn_set(*this, b, kOff, kOff, 35);
    btn_num = kRowButton + 10;
    for (std::size_t b = 0; b < static_cast<std::size_t>(btn_num); ++b) btn_s.set(b, 1);
}

// Taps count only when the screen is open, fully faded in, and none of the named screens stands
// over it. Without that last test one tap could act on both screens.
bool ui_high::takes_input() const {
    if (pp != 1 || panel_a < 1) return false;
    for (const char* screen : {"ui_info", "ui_notice", "ui_setting", "ui_message", "ui_battle_player_info"})
        if (first_named(screen)) return false;
    return true;
}

void ui_high::step() {
    global.g_battle_type = type;
    atime += 0.1;
    for (std::size_t k = 0; k < timer.size(); ++k) {
        const double t = timer.num(k);
        // A negative timer is stopped. One set to 180 reaches 0 after 180 steps and passes below
        // it on the next, and that crossing is what fires the poll.
        if (t < 0) continue;
        timer.set(k, t - 1);
        if (k == 3 && t - 1 < 0) {
            // The status poll.
            const double id = league_joined(type);
            // The poll is not rearmed after asking; status() does that while the contest has not
            // started. With nothing joined it looks again in 300 steps.
            if (id > 0) net_battle_query(id);
            else timer.set(3, 300);
        }
    }
    if (pp == 0) {
        // 720 pixels at 60 a step take 12 steps. refresh() waits for the end of the slide, so the
        // texts and states of the league are first filled in on arrival.
        slide_x -= 60;
        if (slide_x <= 0) {
            slide_x = 0;
            ui_shake(10);
            ui_hit_ef(2);
            pp = 1;
            refresh();
        }
        return;
    }
    if (pp == 9) {
        // Closing runs in two stages: the ranking area fades first, then the panel fades while the
        // screen slides out.
        if (rank_a > 0) {
            rank_a = std::max(0.0, rank_a - 0.1);
            return;
        }
        // Gone once faded and slid back out, also when closed while still sliding in.
        if (panel_a <= 0 && slide_x >= 720) {
            eng::instance_destroy(*this);
            return;
        }
        panel_a = std::max(0.0, panel_a - 0.1);
        slide_x = std::min(720.0, slide_x + 60);
        return;
    }
    // The parts appear in turn: the panel over about 20 steps, and after it the buttons and the
    // ranking area over about 10. The min() matters, because takes_input() waits for panel_a to
    // reach 1.
    if (panel_a < 1) panel_a = std::min(1.0, panel_a + 0.05);
    else btn_grow = std::min(1.0, btn_grow + 0.1);
    if (panel_a >= 1) rank_a = std::min(1.0, rank_a + 0.1);
    if (!takes_input()) return;
    if (eng::key_pressed(eng::keys::back) && in_home == 0) {
        pp = 9;
        return;
    }
    const DesignMap m = DesignMap::now();
    const int n = static_cast<int>(btn_num);
    if (pointer_pressed()) {
        btnid = -1;
        const double mx = pointer_room_x(m), my = pointer_room_y(m);
        // The loop does not stop at a hit, so where two areas overlap the higher button number
        // wins.
        for (int k = 0; k < n; ++k)
            if (ui_btn_hit(*this, k, mx, my, m)) btnid = k;
        if (btnid >= 0) btn_s.set(static_cast<std::size_t>(btnid), 1.1);
    }
    if (pointer_released()) {
        const int b = static_cast<int>(btnid);
        btnid = -1;
        for (int k = 0; k < n; ++k) btn_s.set(static_cast<std::size_t>(k), 1);
        // A button acts only if the pointer is still on it at release, so sliding off cancels the
        // tap. btnid was copied and cleared first, as the action may change the screen.
        if (b >= 0 && b < n && ui_btn_hit(*this, b, pointer_room_x(m), pointer_room_y(m), m)) {
            i = b;
            user_event(0);
        }
    }
}

void ui_high::user_event(int n) {
    if (n == 0) button(static_cast<int>(i));
    else if (n == 1) refresh();
    else if (n == 2) take_rows();
}

void ui_high::place_rows(bool shown) {
    // The spacing must match the row centres in draw(): 340 for the first row, 1060 for the tenth.
    for (int k = 0; k < 10; ++k)
        s_ui_btn_set(*this, kRowButton + k, shown ? 50 : kOff, shown ? 340 + 80 * k : kOff, 35);
}

void ui_high::refresh() {
    const int t = static_cast<int>(type);
    const auto tt = static_cast<std::size_t>(t);
    // 1.
    battle_state = battle_state_save.num(tt);
    net_ok = 0;
    place_rows(false);
    timer.set(3, -1);
    // 2.-3.
    const double id = league_joined(type);
    // Uses the same BattleCost() that button() checks the wallet against, so the fee shown is the
    // fee tested.
    _cost_str = "参赛费用: " + num(BattleCost(type)) + " 星星";
    static const char* kTitles[4] = {"", "-常规联赛-", "-街机联赛-", "-竞速联赛-"};
    static const char* kLines[4] = {"", "(20~50人开赛,开赛后24小时结算)",
                                    "(20~50人开赛,开赛后24小时结算)\n(所有人使用同样的英雄)",
                                    "(20~50人开赛,开赛后24小时结算)\n(所有人面对同样的敌人)"};
    _title_str = kTitles[std::clamp(t, 1, 3)];
    _cont_str = kLines[std::clamp(t, 1, 3)];
    _rewards_str = rewards_text(type);
    // 4.
    if (id > 0) {
        // Joined but nothing learnt yet: show the waiting page until a reply says otherwise.
        // Otherwise the store's rows are shown without waiting for the net.
        if (battle_state_save.num(tt) == 0) {
            battle_state = 1;
            player_num = 0;
        } else {
            net_ok = 1;
            take_rows();
        }
    }
    // 5.
    if (cool(t) > 0) {
        if (battle_state > 0) timer.set(3, 180);
        return;
    }
    set_cool(t, 300);
    // 6.
    if (battle_state == 1 || battle_state_save.num(tt) > 0) {
        net_battle_query(id);
        set_cool(t, 120);
    }
}

void ui_high::take_rows() {
    const bool speed = type == 3;
    // The store holds 100 rows per league in one array: regular from 0, speed from 100, arcade
    // from 200. Row 5 of the arcade league is therefore entry 205.
    const std::size_t first = band(type);
    net* n = net_find();
    isme = -1;
    for (std::size_t k = 0; k < 100; ++k) {
        const double score = n ? n->getScore.num(first + k) : 0;
        getuuid.set(k, n ? n->getuuid.get(first + k) : eng::Value(std::string()));
        // An empty speed row is marked -1, an empty row of the other leagues by a score not above
        // 0.
        const bool filled = speed ? score != -1 : score > 0;
        eng::GArray& s = speed ? gScore2 : gScore;
        eng::GArray& name = speed ? gName2 : gName;
        eng::GArray& flag = speed ? gid2 : gid;
        eng::GArray& detail = speed ? gde2 : gde;
        if (filled && n) {
            s.set(k, score);
            name.set(k, n->getName.get(first + k));
            flag.set(k, n->getId.get(first + k).num());
            detail.set(k, n->getde.get(first + k));
            // The own row is found by name; if two rows carry the same name, the later one is
            // kept.
            if (n->getName.get(first + k).text() == n->d_name) isme = static_cast<double>(k);
        } else {
            s.set(k, 0);
            name.set(k, eng::Value(std::string()));
            flag.set(k, 0);
            detail.set(k, eng::Value(std::string()));
        }
    }
    // Opens on the player's own page: row 36, the 37th place, gives page 3. Each new set of rows
    // moves the page again.
    page_index = isme >= 0 ? std::floor(isme / 10) : 0;
    if (battle_state == 2 || battle_state == 3) place_rows(true);
}

void ui_high::status_gone() {
    // Forgets what was learnt of the shown league, which brings back the join page. The contest id
    // in the save is left as it is here.
    const auto tt = static_cast<std::size_t>(std::clamp(type, 1.0, 3.0));
    show_hour.set(tt, eng::Value(std::string("比赛已结束")));
    battle_state = 0;
    battle_state_save.set(tt, 0);
}

void ui_high::status(double state, double entrants, const std::string& endtime) {
    // type picks the slots, so the reply must be about the league now shown. A state other than 0,
    // 1 or 2 changes nothing.
    const auto tt = static_cast<std::size_t>(std::clamp(type, 1.0, 3.0));
    const double id = league_joined(type);
    if (state == 0) {
        battle_state = 1;
        player_num = entrants;
        // Keeps the poll going until the contest starts; the other two states ask for the ranking
        // instead.
        timer.set(3, 300);
    } else if (state == 1) {
        show_hour.set(tt, eng::Value(league_time_left(nettime, endtime)));
        show_hour.set(tt + 3, eng::Value("联赛结束时间:" + endtime));
        battle_state = 2;
        net_battle_rank(id, type);
    } else if (state == 2) {
        show_hour.set(tt, eng::Value(std::string("比赛已结束")));
        battle_state = 3;
        battle_state_save.set(tt, 3);
        net_battle_rank(id, type);
    }
}

void ui_high::rows_arrived() {
    // Relies on status() having set battle_state to 2 or 3; otherwise take_rows() leaves the row
    // buttons parked.
    take_rows();
    net_ok = 1;
    // A fetched ranking holds for 1200 steps, far longer than the other cool-downs.
    set_cool(static_cast<int>(type), 1200);
    battle_state_save.set(static_cast<std::size_t>(std::clamp(type, 1.0, 3.0)), 2);
}

void ui_high::button(int b) {
    const int t = static_cast<int>(type);
    if (b == 0 || b == 1 || b == 5) {
        // Button order differs from league order: 0, 1 and 5 stand for types 1, 3 and 2.
        type = b == 0 ? 1 : b == 1 ? 3 : 2;
        global.g_battle_type = type;
        snd_play(4, SndGroup::ui);
        refresh();
    } else if (b == 2) {
        snd_play(3, SndGroup::ui);
        pp = 9;
    } else if (b == 3 || b == 4) {
        // At either end the page stays as it is, and then no sound plays.
        const double page = b == 3 ? (page_index > 0 ? page_index - 1 : page_index)
                                   : (page_index < 4 ? page_index + 1 : page_index);
        if (page != page_index) {
            page_index = page;
            snd_play(4, SndGroup::ui);
        }
    } else if (b == 6 && battle_state == 0) {
        snd_play(4, SndGroup::ui);
        if (canbe_join == 0) {
            s_call_info(0, "请返回主页进行报名");
        } else if (get_v2s(v2s_star_wallet) >= BattleCost(type)) {
            const DesignMap m = DesignMap::now();
            ef_create_cost(pointer_room_x(m), pointer_room_y(m));
            if (net* n = net_find()) net_battle_join(*n, type);
            refresh();
        } else {
            s_call_info(0, "星星不足");
        }
    } else if (b == 7 && (battle_state == 2 || battle_state == 3)) {
        snd_play(4, SndGroup::ui);
        if (battle_state == 2) {
            s_call_notice(1, _rewards_str);
        } else {
            // The id must be zero before refresh() runs, or the league would still count as joined
            // and come up as waiting.
            SC_INI_W(kSaveSection, "battle_id_" + num(t), 0);
            if (net* n = net_find()) {
                if (t == 2) n->j_hero = n->j_map = -1;
                if (t == 3) n->t_map = -1;
            }
            battle_state = 0;
            battle_state_save.set(static_cast<std::size_t>(t), 0);
            refresh();
        }
    } else if (b >= kRowButton && b < kRowButton + 10) {
        // Button 13 on page 2 is row 23. A row past the store gives an empty id and ends in the
        // notice below.
        const std::size_t row = static_cast<std::size_t>(b - kRowButton + 10 * page_index);
        const std::string uuid = row < 100 ? getuuid.get(row).text() : "";
        if (uuid.empty()) {
            s_call_info(0, "这个位置还木有玩家信息噢");
            return;
        }
        if (net* n = net_find()) net_battle_info(*n, uuid, league_joined(type));
        const DesignMap m = DesignMap::now();
        auto* viewer = eng::instance_create<ui_battle_player_info>(m.room_x(360), m.room_y(640));
        viewer->depth = depth - 1;
        viewer->base_id = uuid;
        viewer->mode = type == 2 ? 3 : type == 3 ? 1 : 0;
    }
}

}  // namespace game
