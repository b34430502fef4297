/*
 * Sends the league server's requests and carries out their replies. Each request stores its id in
 * a field of the net client, and league_reply_do() and league_fail_do() compare h_id with those
 * fields to find what to do. The handlers keep joined league ids in the save, where the score
 * posts of a finished run look them up, and put ranking rows into the client's store in bands of
 * 100. How a status or ranking reply is read depends on global.g_battle_type when the reply
 * arrives, not when the request was sent.
 */
#include "online/league.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/global.h"
#include "core/heroes.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "engine/crypto/hash.h"
#include "engine/util/value.h"
#include "engine/world/world.h"
#include "growth/wallet.h"
#include "hub/ui_logo.h"
#include "hub/ui_start.h"
#include "objects/net.h"
#include "objects/system.h"
#include "online/net_dispatch.h"
#include "online/net_reply.h"
#include "online/net_requests.h"
#include "online/net_sign.h"
#include "online/ui_battle_player_info.h"
#include "online/ui_high.h"

namespace game {

using nlohmann::json;

namespace {

// "null" is valid JSON: it arrives as a null under "default".
bool is_null_reply(const json& map) {
    // contains() has to come before the lookup, since operator[] on a const json must not be given
    // a missing key.
    if (!map.is_object() || map.size() != 1 || !map.contains("default")) return false;
    const json& v = map["default"];
    return v.is_null() || (v.is_string() && v.get<std::string>() == "null");
}

// Type 3 gives "battle_id_3". The net_post_score functions spell these keys out themselves, so
// both places must change together.
std::string key_of(double type) { return "battle_id_" + net_num_text(type); }

double number(const json& map, const char* key) { return eng::Value(json_text(map, key)).num(); }

// Like the two helpers below, does nothing when no ui_high exists, so a reply may arrive after the
// screen has closed.
void screen_status(double state, double entrants, const std::string& endtime) {
    if (ui_high* screen = eng::first<ui_high>()) screen->status(state, entrants, endtime);
}
void screen_gone() {
    if (ui_high* screen = eng::first<ui_high>()) screen->status_gone();
}
void screen_rows() {
    if (ui_high* screen = eng::first<ui_high>()) screen->rows_arrived();
}

// The ranking band of a league type in the client's store.
void fill_rows(const json& reply, std::size_t first) {
    net* self = net_find();
    if (!self || !reply.is_object() || !reply.contains("default")) return;
    const json& list = reply["default"];
    // The reply is checked before anything is cleared: a bad one leaves the old rows standing and
    // the screen untold.
    if (!list.is_array()) return;
    // The whole band is blanked first, so a shorter list leaves no old rows: 30 entries with first
    // = 100 fill 100 to 129 and leave 130 to 199 empty.
    for (std::size_t k = first; k < first + 100; ++k) {
        self->getName.set(k, eng::Value(std::string()));
        self->getScore.set(k, 0);
        self->getId.set(k, eng::Value(std::string()));
        self->getuuid.set(k, eng::Value(std::string()));
        self->getde.set(k, eng::Value(std::string()));
    }
    // Entries past the hundredth are dropped, as they would run into the next type's band.
    for (std::size_t n = 0; n < list.size() && n < 100; ++n) {
        const json& row = list[n];
        const std::size_t k = first + n;
        self->getName.set(k, eng::Value(json_text(row, "name")));
        self->getScore.set(k, number(row, "score"));
        self->getId.set(k, number(row, "flag"));
        self->getuuid.set(k, eng::Value(json_text(row, "uuid")));
        const bool has_detail = row.is_object() && row.contains("detail") && !row["detail"].is_null();
        // A row without a detail is stored as the text "undefined", which keeps it apart from a
        // detail that is empty.
        self->getde.set(k, eng::Value(has_detail ? json_text(row, "detail") : std::string("undefined")));
    }
    screen_rows();
}

// A JSON text of a list of numbers into `out` from index 0.
void read_line(const std::string& text, eng::GArray& out) {
    json j = json::parse(text, nullptr, false);
    if (!j.is_array()) return;
    // Entries keep their positions, and those that are not numbers are passed over: [5,"x",7]
    // writes indexes 0 and 2 and leaves index 1 as it was.
    for (std::size_t i = 0; i < j.size(); ++i)
        if (j[i].is_number()) out.set(i, j[i].get<double>());
}

void on_join(net& self, const json& map) {
    net_close_info();
    // The body is a bare number: above 0 it is the id of the league just joined, otherwise the
    // player counts as signed up already.
    const double id = eng::Value(plain_body(map)).num();
    if (id > 0) {
        s_call_info(0, "报名成功");
        const double type = global.g_battle_type;
        // Saved under the current battle type, where post() finds it when a run of that type ends.
        SC_INI_W(kSaveSection, key_of(type), id);
        // The fee is taken only here, once the server has given an id; net_battle_join() charges
        // nothing.
        set_star(-BattleCost(type));
        if (ui_high* screen = eng::first<ui_high>()) screen->user_event(1);
    } else {
        s_call_info(0, "你已经报名了哦~");
        // Fetches the ids of the joined leagues, so that on_joined() can bring the save up to
        // date.
        net_battle_get(self);
    }
}

void on_joined(const json& map) {
    if (is_null_reply(map)) return;
    for (int type = 1; type <= 3; ++type) {
        // The member "leagueid2" goes to the save key "battle_id_2". A null reply returns above
        // and leaves the saved ids alone.
        const std::string key = "leagueid" + std::to_string(type);
        SC_INI_W(kSaveSection, key_of(type), number(map, key.c_str()));
    }
}

void on_status(net& self, const json& map) {
    net_close_info();
    if (is_null_reply(map)) {
        s_call_info(0, "比赛已经消失在时间中\n重新报名吧");
        screen_gone();
        return;
    }
    const bool has_map = map.is_object() && map.contains("map") && !map["map"].is_null();
    // -1 stands for a reply without a map, so it cannot be mistaken for number 0.
    const double league_map = has_map ? number(map, "map") : -1;
    self.player_num = number(map, "coun");
    ui_start* mode_select = eng::first<ui_start>();
    if (global.g_battle_type == 2) {
        self.j_map = league_map;
        self.j_hero = number(map, "hero");
        if (mode_select) {
            mode_select->show_map = "联赛地图:[" + s_get_str(21, self.j_map) + "]\n联赛英雄:" + get_hero_name(self.j_hero);
            game_mode_set(mode_select->mode_i);
        }
    } else if (global.g_battle_type == 3) {
        self.t_map = league_map;
        self.net_timebattle = 1;
        if (mode_select) {
            mode_select->show_map2 = "地图:[" + s_get_str(21, self.t_map) + "]";
            game_mode_set(mode_select->mode_i);
        }
        // Both members are texts that hold a JSON list themselves, hence the second parse in
        // read_line().
        read_line(json_text(map, "bossline"), self.timebossline2);
        read_line(json_text(map, "gunline"), self.timegunline2);
        // A system object that already exists gets its own copy of entries 0 to 24; without one,
        // the lists stay in the client's arrays alone.
        if (system* run = eng::first<system>())
            for (std::size_t i = 0; i <= 24; ++i) {
                run->timebossline.set(i, self.timebossline2.num(i));
                run->timegunline.set(i, self.timegunline2.num(i));
            }
    }
    const double state = number(map, "state");
    // Shown whether or not the league screen is open.
    if (state == 2) s_call_info(0, "比赛已经结束\n领取奖励请去星星剧场");
    screen_status(state, self.player_num, json_text(map, "endtime"));
}

void on_rank(const json& map) {
    net_close_info();
    // The request's type is not kept, so the current battle type picks the band: type 3 fills from
    // row 100 and type 2 from row 200. A type other than 1, 2 or 3 drops the reply.
    const double type = global.g_battle_type;
    if (type == 1) net_getscore_do(map);
    else if (type == 3) net_getscore2_do(map);
    else if (type == 2) net_getscore3_do(map);
}

void on_score(net& self, const json& map) {
    net_close_info();
    // Takes just the digits, so quotes or line breaks around the code do not matter.
    const std::string digits = [&] {
        std::string d;
        for (char c : plain_body(map))
            if (c >= '0' && c <= '9') d += c;
        return d;
    }();
    // Protects std::stoi, which throws on an empty text and on a number too large for an int.
    if (digits.empty() || digits.size() > 3) return;
    switch (std::stoi(digits)) {
        case 0:
            s_call_info(0, "提交成功");
            // Cleared for codes 0 and 1, where the submission is settled; codes 2, 3 and 5 leave
            // it as it is.
            global.G_UP_SCORE = 0;
            // Spaces out the saves that follow an accepted score. With a count of 0 the runtime
            // must pass 36000, with 1 it must pass 144000, with 2 it must pass 252000; each
            // accepted score triggers one save at most.
            if (sys_ALL* app = eng::first<sys_ALL>();
                app && app->runtime > 108000 * app->auto_up_save_time_post + 36000) {
                app->auto_up_save_time_post += 1;
                net_save(self);
            }
            break;
        case 1:
            s_call_info(0, "提交失败\n比赛已结束");
            global.G_UP_SCORE = 0;
            break;
        case 2: s_call_info(0, "提交失败\n比赛未开始"); break;
        case 3: s_call_info(0, "提交失败\n请重新尝试"); break;
        case 5: s_call_info(0, "你这是什么操作??\n是不是名字里有非法字符了自己改改"); break;
        default: break;
    }
}

void on_record(const json& map) {
    net_close_info();
    if (is_null_reply(map)) return;
    if (ui_battle_player_info* viewer = eng::first<ui_battle_player_info>()) {
        // The text has to be in place before user_event(0) runs.
        viewer->base_str = json_text(map, "info");
        viewer->user_event(0);
    }
}

void on_version(net&, const json& map) {
    if (!map.is_object() || !map.contains("code")) return;
    // The flag is the reverse of the code: 0 sets IOS_CHECK to 1 and other numbers set it to 0. A
    // reply without a code changes nothing.
    global.IOS_CHECK = number(map, "code") != 0 ? 0 : 1;
    if (global.IOS_CHECK == 1)
        if (ui_logo* title = eng::first<ui_logo>()) {
            title->first_game = 1;
            title->btn_x.set(1, -610);
            title->btn_y.set(1, -1000);
        }
}

// A field below 0 matches no reply, even if h_id holds the same negative number.
bool is(const net& self, double field) { return field >= 0 && self.h_id == field; }

}  // namespace

// Types other than 2 and 3, unknown ones included, cost 100.
double BattleCost(double type) {
    if (type == 2) return 1000;
    if (type == 3) return 500;
    return 100;
}

// 1500 becomes "1500" and 12.5 becomes "12.50". Infinity and NaN become "0", so neither reaches
// the wire as a word.
std::string league_score_text(double value) {
    if (!std::isfinite(value)) return "0";
    char buf[32];
    if (value == std::floor(value)) std::snprintf(buf, sizeof buf, "%.0f", value);
    else std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

// Offline it returns before touching battle_join. The net_busy() at the end is answered by
// net_close_info() in on_join().
void net_battle_join(net& self, double type) {
    if (s_netisok() == 0) return;
    self.battle_join =
        net_http_post(self, ReplyKind::plain, self.host_battle,
                      net_form({{"cmd", "signup"}, {"type", net_num_text(type)}, {"uuid", self.d_net_id}}));
    net_busy(self);
}

// Works in the background: it does not call net_busy(), and on_joined() closes nothing.
void net_battle_get(net& self) {
    if (s_netisok() == 0) return;
    self.battle_get = net_http_post(self, ReplyKind::league_joined, self.host_battle,
                                    net_form({{"cmd", "query"}, {"uuid", self.d_net_id}}));
}

void net_battle_query(net& self, double league) {
    if (s_netisok() == 0) return;
    self.battle_query = net_http_post(
        self, ReplyKind::league_status, self.host_battle,
        net_form({{"cmd", "status"}, {"uuid", self.d_net_id}, {"leagueid", net_num_text(league)}}));
    net_busy(self);
}

void net_battle_query(double league) {
    if (net* self = net_find()) net_battle_query(*self, league);
}

void net_battle_rank(double league, double type) {
    if (net* self = net_find()) net_battle_rank(*self, league, type);
}

// The caller's type must agree with global.g_battle_type when the reply comes, because on_rank()
// files the rows by the latter.
void net_battle_rank(net& self, double league, double type) {
    if (s_netisok() == 0) return;
    self.battle_rank = net_http_post(self, ReplyKind::league_rank, self.host_battle,
                                     net_form({{"cmd", "rank"},
                                           {"uuid", self.d_net_id},
                                           {"leagueid", net_num_text(league)},
                                           {"type", net_num_text(type)}}));
    net_busy(self);
}

void net_battle_post_score(net& self, double league, const std::string& score, double type, const std::string& info) {
    if (s_netisok() == 0) return;
    // Converted once, so the signed texts and the sent ones are the same. net_sign() takes id,
    // score, type and info in this order, with info not yet encoded.
    const std::string id = net_num_text(league), t = net_num_text(type);
    // Signed over the record as built; on the wire it is form-encoded.
    self.battle_post_score = net_http_post(self, ReplyKind::plain, self.host_battle,
                                           net_form({{"cmd", "submit"},
                                                 {"uuid", self.d_net_id},
                                                 {"leagueid", id},
                                                 {"score", score},
                                                 {"type", t},
                                                 {"info", eng::url_encode(info)},
                                                 {"sign", net_sign({id, score, t, info})}}));
    net_busy(self);
}

// The uuid is a parameter here, not the client's own d_net_id, and is encoded so that a "&" or "="
// in it cannot split the form.
void net_battle_info(net& self, const std::string& uuid, double league) {
    if (s_netisok() == 0) return;
    self.battle_get_info = net_http_post(
        self, ReplyKind::league_record, self.host_battle,
        net_form({{"cmd", "queryplayer"}, {"uuid", eng::url_encode(uuid)}, {"leagueid", net_num_text(league)}}));
}

void net_version_get(net& self) {
    self.get_vercode = net_http_get(self, ReplyKind::version, self.ver_url + "?version=6.0.3");
}

namespace {

// The key must be the one key_of() gives for this type. With 37 saved under "battle_id_2", a score
// of 1500 goes out as league 37, type 2, score "1500"; with no id above 0, nothing is sent.
void post(double type, const char* key, double value) {
    net* self = net_find();
    if (!self || s_netisok() == 0) return;
    const double league = SC_INI_R(kSaveSection, key, 0);
    if (league > 0) net_battle_post_score(*self, league, league_score_text(value), type, self->n_info);
}

}  // namespace

// The suffixes do not follow the league types: net_post_score2() posts for type 3 and
// net_post_score3() for type 2.
void net_post_score(double score) { post(1, "battle_id_1", score); }
void net_post_score2(double time) { post(3, "battle_id_3", time); }
void net_post_score3(double score) { post(2, "battle_id_2", score); }

void net_getscore_do(const json& reply) { fill_rows(reply, 0); }
void net_getscore2_do(const json& reply) { fill_rows(reply, 100); }
void net_getscore3_do(const json& reply) { fill_rows(reply, 200); }

// One handler at most runs per reply. on_join() may store a new id in battle_get while it works,
// and the else-if chain keeps that from being tested against the same reply. False leaves the
// reply to the caller.
bool league_reply_do(net& self, const json& map) {
    if (is(self, self.battle_join)) on_join(self, map);
    else if (is(self, self.battle_get)) on_joined(map);
    else if (is(self, self.battle_query)) on_status(self, map);
    else if (is(self, self.battle_rank)) on_rank(map);
    else if (is(self, self.battle_post_score)) on_score(self, map);
    else if (is(self, self.battle_get_info)) on_record(map);
    else if (is(self, self.get_vercode)) on_version(self, map);
    else return false;
    return true;
}

bool league_fail_do(net& self) {
    // Status and record queries fail without a message; only the notice is closed.
    if (is(self, self.battle_query) || is(self, self.battle_get_info)) {
        net_close_info();
    } else if (is(self, self.battle_post_score)) {
        // G_UP_SCORE stays as it was, unlike after an accepted score.
        net_close_info();
        s_call_info(0, "上传失败\n请检查网络,保证网络畅通");
    } else if (is(self, self.get_vercode)) {
        // Stores a new id in get_vercode, so a further failure is recognised here again.
        net_version_get(self);
    } else {
        // Sign-up, joined leagues and ranking fall to the client's general notice.
        return false;
    }
    return true;
}

}  // namespace game
