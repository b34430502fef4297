#include "online/daily.h"

#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "growth/quests.h"
#include "growth/wallet.h"
#include "hub/quest_centre.h"
#include "objects/net.h"
#include "objects/sys_level.h"
#include "online/net_requests.h"

namespace game {

namespace {

constexpr double kWindow = 7200;   // world quests change every two hours
constexpr int kResetAlarm = 5;

int digits(const std::string& text, std::size_t from, std::size_t count) {
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        char c = i < text.size() ? text[i] : '0';
        v = v * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return v;
}

// The reading at 00:00:00 of its own day.
double midnight(double t) {
    eng::DateTime d = eng::utc_time(t);
    d.hour = d.minute = d.second = 0;
    return eng::from_utc(d);
}

double default_reset_date() { return eng::from_utc({2018, 9, 2, 12, 0, 0}); }

// A world quest the game can play: a known id and rank. The server's list is copied as it
// comes; only an entry that could never be done is replaced, by a quest drawn here.
std::string playable(const std::string& q) {
    const double id = eng::Value(string_extract(q, "|", 0)).num();
    const double rank = eng::Value(string_extract(q, "|", 1)).num();
    const bool whole = id == std::floor(id) && rank == std::floor(rank);
    if (whole && id >= 1 && id <= 20 && rank >= 0 && rank <= 4) return q;
    return get_quest();
}

// The world-quest take, inside the daily check.
void world_quest_take(net& self, sys_level& lv) {
    net_close_info();
    lv.quest_net_get = 0;
    double ref = SC_INI_R(kSaveSection, "q_time", 0);
    double left = quest_window_left(ref);
    const double passed = self.nettime - ref;
    if (passed > left) {
        ref = self.nettime;
        SC_INI_W(kSaveSection, "q_time", ref);
        lv.quest_net_time = ref;
        lv.quest_sec = quest_window_left(ref);
        quest_quest_time_set();
        const int k = std::min(5, (eng::utc_time(self.nettime).hour % 12) / 2);
        for (int j = 0; j < 4; ++j) {
            const std::string q = playable(self.world_quest.get(static_cast<std::size_t>(k * 4 + j)).text());
            SC_INI_STR_W(kSaveSection, "q_str" + std::to_string(j), q);
            SC_INI_STR_W(kSaveSection, "q_sta" + std::to_string(j), "0");
            quest_centre_slot(lv, j);
        }
        lv.quest_combo = 0;
        SC_INI_STR_W(kSaveSection, "q_cb", "0");
        SC_INI_STR_W(kSaveSection, "q_cb2", "0");
        s_call_info(0, "成功领取世界任务");
        return;
    }
    const double wait = left - passed;
    const std::string m = eng::num_to_text(std::floor(wait / 60));
    const std::string s = eng::num_to_text(std::fmod(std::floor(wait), 60));
    const double device = eng::from_utc(eng::local_now());
    s_call_info(0, "本地时间与网络时间不同步#" + m + "分" + s + "秒" + "后刷新世界任务" + "#网络" +
                       s_time_text(self.nettime) + "#本地" + s_time_text(device) + "#任务" + s_time_text(ref));
}

}  // namespace

double quest_window_left(double t) { return kWindow - std::fmod(t - midnight(t), kWindow); }

double s_time(const std::string& text) {
    eng::DateTime d;
    d.year = digits(text, 0, 4);
    d.month = digits(text, 5, 2);
    d.day = digits(text, 8, 2);
    d.hour = digits(text, 11, 2);
    d.minute = digits(text, 14, 2);
    d.second = digits(text, 17, 2);
    return eng::from_utc(d);
}

std::string s_time_text(double t) { return eng::date_time_text(eng::utc_time(t)); }

void net_daily_check(net& self) {
    // 1.
    const double last = SC_INI_R(kSaveSection, "d_day", -1);
    // 2.
    if (!(self.nettime > 0)) return;
    const double today = eng::utc_time(self.nettime).day;
    self.ntime_day = today;
    const double last_reset = SC_INI_R(kSaveSection, "d_daytime", default_reset_date());
    if (today != last && midnight(self.nettime) > midnight(last_reset)) self.alarms[kResetAlarm] = 120;
    // The new clock offset moves the theatre's countdown at once.
    quest_quest_time_set();
    if (sys_level* lv = eng::first<sys_level>(); lv && lv->quest_net_get == 1) world_quest_take(self, *lv);
}

void net_daily_reset(net& self) {
    // 1. The reset waits for the theatre.
    sys_level* lv = eng::first<sys_level>();
    if (!lv) {
        self.alarms[kResetAlarm] = 120;
        return;
    }
    // 2.
    SC_INI_W(kSaveSection, "creward", -1);
    SC_INI_W(kSaveSection, "GETCR", 0);
    SC_INI_W(kSaveSection, "canDR", 0);
    SC_INI_W(kSaveSection, "sss", 0);
    SC_INI_W(kSaveSection, "free_ad_gift_num", 0);
    SC_INI_W(kSaveSection, "free_ad_gift_num_1", 0);
    SC_INI_W(kSaveSection, "d_day", self.ntime_day);
    SC_INI_W(kSaveSection, "d_daytime", midnight(self.nettime));
    SC_INI_W(kSaveSection, "spelfre", 1);
    SC_INI_STR_W(kSaveSection, "q_re", "1");
    SC_INI_STR_W(kSaveSection, "q_db", "4");
    // 3. The theatre shows the new day's sign-in at once.
    lv->quest_re = 1;
    lv->quest_db = 4;
    lv->canDR = 0;
    // 4.
    if (sys_ALL* app = eng::first<sys_ALL>()) app->runtime = 0;
    net_save(self);
}

void net_dayReward(const eng::Instance& theatre) {
    // 1. and 2. The badge steps run on every press.
    const double can = SC_INI_R(kSaveSection, "canDR", 0);
    const double n = get_aac(200);
    struct Step {
        double days, level;
    };
    static constexpr Step kSteps[] = {{1, 0}, {2, 1}, {3, 2}, {7, 3}, {10, 4}, {20, 6}, {25, 7}, {30, 8}};
    for (const Step& s : kSteps)
        if (n >= s.days) ac_player(theatre, 0, 96, s.level);
    // 3.
    if (can > 0) {
        s_call_info(0, "今天的奖励已经领取过了");
        return;
    }
    // 4. A damaged cycle day starts the cycle again rather than paying a wrong amount.
    double day = SC_INI_R(kSaveSection, "dayReward_new", 1);
    if (!(day >= 1 && day <= 7) || day != std::floor(day)) day = 1;
    const double stars = day * 500;
    // 5.
    set_v2s(v2s_star_wallet, SC_INI_R(kSaveSection, "d_star", 0));
    // 6. The placeholder a new player registers under is no name to greet.
    std::string name = SC_INI_STR_R(kSaveSection, "d_name", "");
    if (name == kPlaceholderName) name.clear();
    std::string text = (name.empty() ? "" : name + ",") + "欢迎回来~#您的今日签到奖励是[" + eng::num_to_text(stars) +
                       "星星]#连续7天循环每天变多哦";
    // 7.
    day += 1;
    double moons = 0;
    if (day > 7) {
        day = 1;
        moons = 30;
        text += "#签到满周奖励:[30星月]";
    }
    // 8.
    set_star(stars);
    set_moon(moons);
    s_call_info(0, text);
    // 9.
    set_aac(200);
    const double days = get_aac(200);
    if (days >= 99) ac_aac(theatre, 199);
    if (days >= 365) ac_aac(theatre, 200);
    // 10. The day's stardust is topped up to 30000; a player holding more keeps it.
    SC_INI_W(kSaveSection, "dayReward_new", day);
    SC_INI_W(kSaveSection, "canDR", 1);
    const double dust = eng::Value(SC_INI_STR_R(kSaveSection, "starmedal_star", 0)).num();
    if (!(dust >= 30000)) SC_INI_W(kSaveSection, "starmedal_star", 30000);
}

}  // namespace game
