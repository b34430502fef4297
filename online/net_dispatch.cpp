/*
 * Routes each finished request to the handler of its kind, for success and for failure.
 * net_reply_do admits a readable reply, and net_suc_do compares the client's h_id with the id kept
 * for each kind of request, after the league code has had first refusal. Signed kinds then verify
 * signature and random before they touch the save or the screen. A handler that finds its reply
 * unusable can set h_fail, which makes net::async_http run net_fail_do even though the dispatch
 * itself succeeded. The helpers at the top give handlers tolerant access to JSON, where a missing
 * key reads as null, empty text or 0.
 */
#include "online/net_dispatch.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/app_services.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "engine/input/prompt.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "growth/wallet.h"
#include "hub/ui_logo.h"
#include "hub/ui_setting.h"
#include "objects/net.h"
#include "objects/sys_level.h"
#include "online/cloud_save.h"
#include "online/daily.h"
#include "online/league.h"
#include "online/mailbox.h"
#include "online/net_config.h"
#include "online/net_reply.h"
#include "online/net_requests.h"
#include "online/net_sign.h"
#include "online/ui_18.h"
#include "online/ui_pinfo.h"

namespace game {

using nlohmann::json;

// ---- reading replies ------------------------------------------------------------------------------

std::optional<json> decode_reply(const std::string& body) {
    // An empty body is no reply at all, whereas any other body comes out as an object. A body of 0
    // is valid JSON and becomes {"default": 0}, which plain_body later reads as "0".
    if (body.empty()) return std::nullopt;
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded()) return json{{"default", body}};  // a plain text such as "sign err"
    if (j.is_object()) return j;
    return json{{"default", std::move(j)}};
}

bool net_reply_do(net& self, const std::string& body) {
    // Relies on h_id already naming the request. The pointer returned here lives until the full
    // expression ends, so the reference stays good for the inner call but must not be stored.
    return net_reply_do(self, *net_read_reply(reply_kind_of(self, self.h_id), body));
}

// False means nothing was dispatched, and the caller treats it as a failed request. The handlers
// dereference map without a test, so this guard must stay ahead of them.
bool net_reply_do(net& self, const NetReply& reply) {
    if (!reply.fits || !reply.map) return false;
    net_suc_do(self, reply);
    return true;
}

namespace {

std::string value_text(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Whole floats below 1e15 go through net_num_text, the same formatter that writes the
        // randoms compared in check.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return net_num_text(d);
        return eng::num_to_text(d);
    }
    if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
    if (v.is_null()) return "";
    return v.dump();
}

// Null, arrays and objects all count as 0. Where 0 means success, a caller has to test that the
// key exists first.
double value_num(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) return eng::Value(v.get<std::string>()).num();
    return 0;
}

}  // namespace

// A missing key, a null and an empty string all give "", so use has where the difference matters.
std::string json_text(const json& map, const char* key) {
    if (!map.is_object()) return "";
    auto it = map.find(key);
    return it == map.end() ? "" : value_text(*it);
}

// Answers only for a body that was not a JSON object: {"default": "1"} gives "1", while an object
// with any second key gives "".
std::string plain_body(const json& map) {
    if (map.is_object() && map.size() == 1 && map.contains("default")) return value_text(map["default"]);
    return "";
}

namespace {

bool has(const json& map, const char* key) { return map.is_object() && map.contains(key); }

// The value under a key, null when the key is missing (a const map has no such default).
const json& at(const json& map, const char* key) {
    // The shared null lets at return a reference in every case. A found value is a reference into
    // map, valid only as long as the reply is.
    static const json none;
    if (!map.is_object()) return none;
    auto it = map.find(key);
    return it == map.end() ? none : *it;
}

// The R the request sent, taken out of the table (each reply is read once).
std::string take_random(net& self) {
    // Reading removes the entry, so a second call for the same reply returns "" and the random
    // would no longer match. Each handler may therefore run check just once.
    auto it = self.net_random.find(static_cast<int>(self.h_id));
    if (it == self.net_random.end()) return "";
    double r = it->second;
    self.net_random.erase(it);
    return net_num_text(r);
}

// 0 accepted, 1 bad signature, 2 wrong random. The signature was recomputed when the reply
// was read.
int check(net& self, const NetReply& r) {
    const json& map = *r.map;
    return http_is_valid(json_text(map, "sign"), r.expected_sign, json_text(map, "time"), take_random(self),
                         json_text(map, "random"));
}

// How loudly a turned-away reply is told: not at all, only when the server refused our
// signature ("sign err"), or also when its own signature or random does not match.
enum class Tell { nothing, refusal, mismatch };

// Whether a signed reply is turned away. A "sign err" body is turned away before its random is
// taken out of the table, as it always was.
bool turned_away(net& self, const NetReply& r, Tell tell) {
    // The refusal test reads the kept body text, not the decoded map. The random it leaves in the
    // table is erased by async_http when the request ends.
    if (http_sign_valid(self.h_result)) {
        if (tell != Tell::nothing) signbad_info(self, 0);
        return true;
    }
    const int bad = check(self, r);
    if (bad != 0 && tell == Tell::mismatch) signbad_info(self, bad);
    return bad != 0;
}

ui_info* notice(const std::string& text) { return s_call_info(0, text); }

ui_info* owned_notice(net& self, const std::string& text, double callback) {
    // The box learns the client's id and a callback number, which ties its answer to this client.
    // s_call_info may give no box, so callers must handle null.
    ui_info* box = s_call_info(0, text);
    if (box) {
        box->myid = self.id();
        box->my_back_id = callback;
    }
    return box;
}

// A negative field stands for no request and matches nothing, even if h_id is negative too.
bool is(const net& self, double field) { return field >= 0 && self.h_id == field; }

// ---- the kinds --------------------------------------------------------------------------------------

void on_time(net& self, const NetReply& r) {
    const json& map = *r.map;
    // Cleared before any test, so a turned-away reply does not leave the sync marked as running.
    self.time_in_flight = false;
    // The time sync has no "sign err" test of its own: such a body fails the signature.
    int bad = 0;
    // The time sync compares its random with TimeRondom instead of the table that take_random
    // reads.
    if (json_text(map, "sign") != r.expected_sign) bad = 1;
    else if (json_text(map, "random") != net_num_text(self.TimeRondom)) bad = 2;
    if (bad == 1) SDM("签名验证失败");
    if (bad == 2) SDM("随机验证失败");
    if (bad != 0) {
        signbad_info(self, bad);
        return;
    }
    self.retry_succeeded(NetRetry::time);
    const json& dt = at(map, "datetime");
    // The wait was reset to its first length just above, so this retry starts with the short delay
    // again.
    if (!dt.is_string() || eng::utf8_length(dt.get<std::string>()) <= 10) {
        // Signed but without a usable date: nothing is taken from it, and a start-up that
        // still waits for the time asks again rather than waiting for good.
        if (self.timeini == 0) self.retry_later(NetRetry::time);
        return;
    }
    self.nettime = s_time(dt.get<std::string>());
    self.NetStamp = eng::from_utc(timestamp(value_num(at(map, "time"))));
    double device = eng::from_utc(eng::local_now());
    double gap = std::floor(std::fabs(device - self.NetStamp));
    // Positive when the device clock is ahead. The fraction is dropped from the size of the gap,
    // so device 103.6 against server 100 gives 3, and 96.4 gives -3.
    self.lntime = device > self.NetStamp ? gap : device < self.NetStamp ? -gap : 0;
    SDM("nettime " + eng::Value(self.nettime).text());
    SDM("NetStamp " + eng::Value(self.NetStamp).text());
    SDM("时间延迟 " + eng::Value(self.lntime).text());
    // Event 0 runs the daily check, so the server time and the clock gap must be stored before it.
    self.user_event(0);
    if (self.timeini == 0) {
        self.timeini = 1;
        // The first sync fetches the configuration itself, so a pending repeat is dropped;
        // otherwise the next sync would fetch it once more.
        self.center_again = false;
        net_getCenter(self);
    } else if (self.center_again) {
        // The retry after a failed configuration: the time is known, so ask again here.
        self.center_again = false;
        net_getCenter(self);
    }
}

void on_registration(net& self, const NetReply& r) {
    const json& map = *r.map;
    if (turned_away(self, r, Tell::refusal)) return;
    net_close_info();
    self.d_net_id = json_text(map, "uuid");
    self.d_name = json_text(map, "name");
    // value_num reads a missing code as 0, which below means accepted, so absence has to be caught
    // here. Setting h_fail sends the request on to net_fail_do, which shows a box for the visible
    // registration and stays silent for the hidden one.
    if (!has(map, "code")) {
        self.h_fail = 1;
        return;
    }
    if (value_num(at(map, "code")) != 0) {
        eng::show_message_async("当前名字已存在或者有非法字符\n请加群联系群主");
        ENDGAME("1", 1);
        return;
    }
    if (!at(map, "uuid").is_string() || self.d_net_id.empty()) {
        self.h_fail = 1;
        return;
    }
    // The visible and the hidden registration both end here. Once db_ok is set, a second answer
    // stops before it can write the save or start another upload.
    if (self.db_ok != 0) return;
    SDM("成功注册");
    SC_INI_STR_W(kSaveSection, "d_name", self.d_name);
    self.db_ok = 1;
    SC_INI_STR_W(kSaveSection, "d_net_id", self.d_net_id);
    net_save(self);
    SC_INI_W(kSaveSection, "isNewUser", 1);
    net_busy(self);
    net_getCenter(self);
}

void on_center(net& self, const NetReply& r) {
    const json& map = *r.map;
    net_close_info();
    if (turned_away(self, r, Tell::mismatch)) return;
    ui_logo_wait(5);
    self.get_net_data = 1;
    s_net_center(self, map, r.inner, 0);
}

void on_center_hide(net& self, const NetReply& r) {
    const json& map = *r.map;
    if (turned_away(self, r, Tell::nothing)) return;
    self.retry_succeeded(NetRetry::center_hide);
    s_net_center(self, map, r.inner, 1);
    // s_net_center returns early without a notice and then leaves netisok alone; a verified reply
    // still proves the connection, so it is set here as well.
    self.netisok = 1;
    net_get_time(self);
}

void on_token(net& self, const NetReply& r) {
    const json& map = *r.map;
    if (turned_away(self, r, Tell::mismatch)) return;
    self.retry_succeeded(NetRetry::token);
    if (!has(map, "str")) return;
    self.netisok = 1;
    self.tokenisok = 1;
    // Both flags were raised just above and are taken back when the server's token differs from
    // the saved one. A save without a token reads as "", so any non-empty server token differs.
    if (json_text(map, "str") != SC_INI_STR_R(kSaveSection, "token", "")) {
        ui_info* box = notice("游戏数据已过期\n已在其他设备登录游戏\n请使用最后继承的设备进行游戏");
        self.call_die = box ? box->id() : -1;
        self.gameend = 1;
        self.netisok = 0;
        self.tokenisok = 0;
    }
}

void on_upload(net& self, const json& map) {
    self.saveup_now = 0;
    self.retry_succeeded(NetRetry::save);
    std::string digits;
    // Only a bare body yields digits here; an object with a savetime gives "" and passes on. "5"
    // is a refusal, and since the retry state was already reset, it queues no new upload.
    for (char c : plain_body(map))
        if (c >= '0' && c <= '9') digits += c;
    if (digits == "5") {
        notice("你这是什么操作??\n存档上传失败");
        return;
    }
    const json& when = at(map, "savetime");
    if (!when.is_string()) return;
    std::string text = when.get<std::string>();
    if (eng::utf8_length(text) <= 10) return;
    self.savetime = s_time(text);
    // The value 2 starts the completion panel in net::draw_gui, which counts it up and returns it
    // to 0. A reply without a usable time just leaves the panel closed.
    self.saveup_now = 2;
    SC_Sound_n(269, 1);
    if (setting_savetime(self.savetime)) notice("服务器存档已更新");
    SC_INI_W(kSaveSection, "savetime", self.savetime);
}

void on_download(net& self, const NetReply& r) {
    const json& map = *r.map;
    if (http_sign_valid(self.h_result)) {
        signbad_info(self, 0);
        return;
    }
    // An error answer may carry no valid signature, so a reply without "save" is told as a wrong
    // code even when the check fails. The save itself is handed on only after the check has
    // passed.
    if (check(self, r) != 0) {
        if (!has(map, "save")) {
            net_close_info();
            notice("继承码有误，请联系群主");
        }
        return;
    }
    net_close_info();
    if (self.h_result.empty()) return;
    if (!has(map, "save")) notice("继承码有误，请联系群主");
    else net_getself_do(self, map);
}

void on_rename(net& self, const NetReply& r) {
    const json& map = *r.map;
    if (turned_away(self, r, Tell::refusal)) return;
    net_close_info();
    if (!has(map, "code")) {
        self.h_fail = 1;
        return;
    }
    if (json_text(map, "code") != "ok") {
        notice("改名失败\n已有重名或其他异常");
        return;
    }
    // The reply brings no name, so the one kept from the request is used, cut to 10 characters.
    std::string name = eng::utf8_substr(self.put_name_str, 0, 10);
    SC_INI_STR_W(kSaveSection, "d_name", name);
    // The first rename is free and only sets name_first; later ones take 500. Both happen after
    // the server's "ok", so a refused name costs nothing.
    if (SC_INI_R(kSaveSection, "name_first", 0) == 0) SC_INI_W(kSaveSection, "name_first", 1);
    else set_star(-500);
    setting_name_line(s_get_str(8, 33) + name);
}

void on_flag(net& self, const NetReply& r) {
    if (turned_away(self, r, Tell::refusal)) return;
    net_close_info();
    // The value saved is the client's own flag_id; the reply serves only as the acceptance.
    SC_INI_W(kSaveSection, "flag_id", self.flag_id);
    setting_flag(self.flag_id);
    profile_editor_saved();
}

void on_mailbox(net& self, const NetReply& r) {
    net_close_info();
    if (http_sign_valid(self.h_result)) return;
    // Mail is only handed out in the theatre; during a run the reply waits for the next fetch.
    if (!eng::exists<sys_level>()) return;
    if (check(self, r) != 0) return;
    // The second argument is true only for the visible fetch, so the hidden one never reports an
    // empty mailbox.
    net_getitem_do(r.inner, is(self, self.getitem));
}

void on_mail_ok(net& self, const NetReply& r) {
    const json& map = *r.map;
    // Lowered before the signature test, so a rejected answer cannot block later confirmations.
    self.mail_ok_in_flight = false;
    if (turned_away(self, r, Tell::nothing)) return;
    net_mail_confirmed(json_text(map, "str"));
}

void on_gift(net& self, const json& map) {
    net_close_info();
    std::string body = plain_body(map);
    if (body == "0") {
        ui_info* box = notice("正确的暗号!");
        // net::step watches this id and fetches the mailbox once the box has gone. Without a box
        // the id is -1 and the step would never fire, so the fetch is made at once.
        self.gift_notice = box ? box->id() : -1;
        if (!box) net_get_item_hide(self);
    } else if (body == "1") {
        notice("您的暗号已经被使用过啦");
    } else if (body == "2") {
        notice("您的暗号有误\n请输入正确的暗号");
    } else {
        notice("暗号系统异常\n接头暗号的人跑路啦");
    }
}

void on_idcard(net&, const json& map) {
    net_close_info();
    std::string body = plain_body(map);
    if (body == "0") {
        notice("实名认证完成");
        global.IDCARD_CK = 1;
        SC_INI_W(kSaveSection, "ICK", 1);
        ui_18_close();
    } else if (body == "1" || body == "2") {
        notice("抱歉未满18岁\n无法进入游戏");
    } else {
        notice("身份证验证失败\n请填写正确的信息");
    }
}

}  // namespace

void net_suc_do(net& self, const NetReply& r) {
    const json& map = *r.map;
    // The league code claims its own replies first. After that the first matching id wins, and a
    // reply that matches none is dropped in silence, whereas an unmatched failure gets a notice.
    // Upload, gift and identity replies receive only the map, so they go through no signature
    // check.
    if (league_reply_do(self, map)) return;
    if (is(self, self.Time)) on_time(self, r);
    else if (is(self, self.initial) || is(self, self.initial_hide)) on_registration(self, r);
    else if (is(self, self.getCenter)) on_center(self, r);
    else if (is(self, self.getCenter_hide)) on_center_hide(self, r);
    else if (is(self, self.token)) on_token(self, r);
    else if (is(self, self.postsave)) on_upload(self, map);
    else if (is(self, self.getself)) on_download(self, r);
    else if (is(self, self.putname)) on_rename(self, r);
    else if (is(self, self.putflag)) on_flag(self, r);
    else if (is(self, self.getitem) || is(self, self.getitem_hide)) on_mailbox(self, r);
    else if (is(self, self.getitem_ok)) on_mail_ok(self, r);
    else if (is(self, self.get_gift)) on_gift(self, map);
    else if (is(self, self.idcard)) on_idcard(self, map);
}

void net_fail_do(net& self) {
    // Reached for transport errors, statuses outside 2xx, unreadable or throwing replies, and
    // handlers that set h_fail. In the last case the busy box may already be closed, so closing it
    // again must do no harm.
    if (league_fail_do(self)) return;
    if (is(self, self.Time)) {
        self.time_in_flight = false;
        self.retry_later(NetRetry::time);
    } else if (is(self, self.initial)) {
        net_close_info();
        owned_notice(self, "请检查网络,保证网络畅通\n点击确定再次通信数据。", 9);
    } else if (is(self, self.initial_hide)) {
        // The silent retry stays silent: its alarm tries again.
    } else if (is(self, self.getCenter)) {
        net_close_info();
        owned_notice(self, "与服务器连接失败\n请重试", 12);
    } else if (is(self, self.getCenter_hide)) {
        // Without a fresh configuration these values are put back, so those of an earlier one do
        // not stay in force while the retry waits. The connection flag is left alone here.
        self.g_starAdd = 1;
        self.actimeline.set(2, 0);
        if (sys_level* hub = eng::first<sys_level>()) hub->ac_point_up = 0;   // no training bonus
        self.retry_later(NetRetry::center_hide);
    } else if (is(self, self.token)) {
        self.retry_later(NetRetry::token);
        // Lowering netisok brings up the network warning in net::draw_gui; a later accepted token
        // or configuration reply raises it again.
        self.netisok = 0;
    } else if (is(self, self.postsave)) {
        self.retry_later(NetRetry::save);
    } else if (is(self, self.getself)) {
        net_close_info();
        notice("请检查网络,保证网络畅通\n再次尝试");
    } else if (is(self, self.putname) || is(self, self.putflag)) {
        net_close_info();
        notice("更换失败，请检查网络");
    } else if (is(self, self.getitem) || is(self, self.getitem_hide)) {
        net_close_info();
    } else if (is(self, self.getitem_ok)) {
        // The ids stay marked as granted here: the next fetch lists them and confirms again.
        self.mail_ok_in_flight = false;
    } else if (is(self, self.get_gift)) {
        net_close_info();
        notice("暗号查询失败,请稍后重试");
    } else if (is(self, self.idcard)) {
        net_close_info();
        notice("请检查网络,保证网络畅通\n尝试再次认证");
    } else {
        // A stale reply or another object's request: one generic notice at a time.
        if (!eng::find(self.recall)) {
            // recall keeps the box's id, so while that box is open further unmatched failures add
            // none. If no box came, -1 lets the next failure try again.
            ui_info* box = owned_notice(self, "请检查网络,保证网络畅通后启动游戏", -1);
            self.recall = box ? box->id() : -1;
        }
    }
}

}  // namespace game
