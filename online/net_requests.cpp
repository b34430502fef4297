#include "online/net_requests.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <utility>

#include "core/message_box.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "engine/crypto/hash.h"
#include "engine/net/http.h"
#include "engine/util/utf8.h"
#include "objects/net.h"
#include "online/cloud_save.h"
#include "online/net_reply.h"
#include "online/net_sign.h"

namespace game {

std::string net_form(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
    std::string out;
    for (const auto& [k, v] : pairs) {
        if (!out.empty()) out += '&';
        out.append(k).append("=").append(v);
    }
    return out;
}

namespace {

void remember(net& self, double id, double r) { self.net_random[static_cast<int>(id)] = r; }

std::string user_url(const net& self) { return self.host + "user/"; }

// Made once per save and sent with every registration, so the server can tell a retry
// (the silent one every 600 steps, or the next launch after an answer that never arrived)
// from a new player and answer it with the account it already made.
std::string device_id() {
    std::string id = SC_INI_STR_R(kSaveSection, "d_mac", "");
    if (!id.empty()) return id;
    std::mt19937_64 rng{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()};
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(rng()),
                  static_cast<unsigned long long>(rng()));
    id = buf;
    SC_INI_STR_W(kSaveSection, "d_mac", id);
    return id;
}

void registration(net& self, double& field) {
    double r = net_new_random();
    std::string rs = net_num_text(r);
    std::string name = eng::url_encode(self.d_name);
    const std::string mac = device_id();
    field = net_http_get(self, ReplyKind::registration,
                         self.host + "register/?" + net_form({{"name", name}, {"mac", mac}, {"random", rs}}));
    remember(self, field, r);
}

}  // namespace

void net_get_time(net& self) {
    double r = net_new_random();
    std::string rs = net_num_text(r);
    self.TimeRondom = r;
    self.Time = net_http_get(self, ReplyKind::time,
                             self.host + "timestamp/?" + net_form({{"random", rs}, {"sign", net_sign({rs})}}));
    self.time_in_flight = true;
}

void net_initial(net& self) {
    if (self.timeini != 1) {
        // Registration waits for the server time. One time sync at a time: a sync still
        // out, or waiting out a failure, answers for this one too.
        if (!self.time_in_flight && self.retry_wait(NetRetry::time) < 0) net_get_time(self);
        self.ini_flag = 1;
        self.alarms[2] = 1;
        SDM("未获取服务器时间,尝试重试");
        return;
    }
    self.ini_flag = 0;
    registration(self, self.initial);
}

void net_initial_hide(net& self) { registration(self, self.initial_hide); }

void net_getCenter(net& self) {
    double r = net_new_random();
    std::string rs = net_num_text(r);
    self.getCenter = net_http_get(self, ReplyKind::center,
                                  self.host + "config/?" + net_form({{"random", rs}, {"sign", net_sign({rs})}}));
    remember(self, self.getCenter, r);
}

void net_get_center_hide(net& self) {
    // A cool-down: the theatre's arrival right after a run's own refresh sends no second one,
    // whose superseded reply would otherwise read as a stray answer.
    if (sys_ALL* app = eng::first<sys_ALL>()) app->get_center_time = 600;
    double r = net_new_random();
    std::string rs = net_num_text(r);
    self.getCenter_hide =
        net_http_get(self, ReplyKind::center,
                     self.host + "config/index2.php/?" + net_form({{"random", rs}, {"sign", net_sign({rs})}}));
    remember(self, self.getCenter_hide, r);
}

void net_get_token(net& self) {
    double r = net_new_random();
    std::string rs = net_num_text(r);
    const std::string& id = self.d_net_id;
    // The device's own token goes along: a transfer's new device confirms with it that it
    // applied the save, and only then is the old device stopped.
    std::string mine = eng::url_encode(SC_INI_STR_R(kSaveSection, "token", ""));
    self.token = net_http_post(self, ReplyKind::token, user_url(self),
                               net_form({{"cmd", "token"},
                                     {"uuid", id},
                                     {"random", rs},
                                     {"sign", net_sign({rs, id})},
                                     {"token", mine}}));
    remember(self, self.token, r);
}

void net_save(net& self) {
    if (s_netisok() == 0 || self.tokenisok == 0) return;
    std::string save = sys_up_save();
    if (eng::utf8_length(save) <= 500) {
        save_error();
        return;
    }
    double r = net_new_random();
    std::string rs = net_num_text(r);
    const std::string& id = self.d_net_id;
    std::string astar = eng::Value(SC_INI_R(kSaveSection, "b_star", 0)).text();
    std::string star = eng::Value(SC_INI_R(kSaveSection, "d_star", 0)).text();
    std::string mt = sys_up_mt();
    // The save is signed as built; on the wire its "=" padding must not read as a separator.
    std::string save_field = eng::url_encode(save);
    self.postsave = net_http_post(self, ReplyKind::upload, user_url(self),
                                  net_form({{"cmd", "upload"},
                                        {"uuid", id},
                                        {"save", save_field},
                                        {"iap", "0"},
                                        {"sign", net_sign({rs, id, save, "0"})},
                                        {"random", rs},
                                        {"astar", astar},
                                        {"star", star},
                                        {"mt", mt}}));
    self.saveup_now = 1;
}

void net_set_self(net& self, const std::string& code) {
    if (s_netisok() == 0) return;
    double r = net_new_random();
    std::string rs = net_num_text(r);
    self.getself = net_http_post(
        self, ReplyKind::download, user_url(self),
        net_form({{"cmd", "download"}, {"uuid", "0"}, {"sid", eng::url_encode(code)}, {"random", rs}}));
    remember(self, self.getself, r);
    net_busy(self);
}

void net_put_name(net& self, const std::string& name) {
    double r = net_new_random();
    std::string rs = net_num_text(r);
    const std::string& id = self.d_net_id;
    self.putname = net_http_post(self, ReplyKind::rename, user_url(self),
                                 net_form({{"cmd", "submit"},
                                       {"type", "6"},
                                       {"name", eng::url_encode(name)},
                                       {"uuid", id},
                                       {"random", rs},
                                       {"sign", net_sign({rs, id, name})}}));
    remember(self, self.putname, r);
    self.put_name_str = name;
    net_busy(self);
}

void net_change_flag(net& self, double flag, std::optional<std::string> detail) {
    double r = net_new_random();
    std::string rs = net_num_text(r);
    std::string fs = net_num_text(flag);
    const std::string& id = self.d_net_id;
    std::string body = net_form({{"cmd", "submit"}, {"type", "7"}, {"flag", fs}, {"uuid", id}});
    if (detail) body += "&detail=" + eng::url_encode(*detail);
    body += "&" + net_form({{"random", rs}, {"sign", net_sign({rs, id, fs})}});
    self.putflag = net_http_post(self, ReplyKind::flag, user_url(self), body);
    remember(self, self.putflag, r);
    self.flag_id = flag;
    net_busy(self);
}

namespace {
double mailbox(net& self) {
    double r = net_new_random();
    std::string rs = net_num_text(r);
    const std::string& id = self.d_net_id;
    double req =
        net_http_get(self, ReplyKind::mailbox,
                     self.host + "item/?" + net_form({{"uuid", id}, {"random", rs}, {"sign", net_sign({rs, id})}}));
    remember(self, req, r);
    return req;
}
}  // namespace

void net_get_item(net& self) {
    self.getitem = mailbox(self);
    net_busy(self);
}

void net_get_item_hide(net& self) { self.getitem_hide = mailbox(self); }

void net_mail_ok(net& self, const std::string& ids) {
    // Signed and carrying this device's token, like a gift claim: only the device that holds
    // the account may take mail off its mailbox.
    double r = net_new_random();
    std::string rs = net_num_text(r);
    const std::string& id = self.d_net_id;
    const std::string mine = SC_INI_STR_R(kSaveSection, "token", "");
    self.getitem_ok = net_http_post(self, ReplyKind::mail_ok, user_url(self),
                                    net_form({{"cmd", "mailok"},
                                          {"uuid", id},
                                          {"ids", eng::url_encode(ids)},
                                          {"token", eng::url_encode(mine)},
                                          {"random", rs},
                                          {"sign", net_sign({rs, id, ids, mine})}}));
    remember(self, self.getitem_ok, r);
}

void net_get_gift(net& self, const std::string& code) {
    // A claim fills a mailbox, so it is signed and carries this device's token: knowing a
    // player's id is not enough to claim in that player's name.
    double r = net_new_random();
    std::string rs = net_num_text(r);
    const std::string& id = self.d_net_id;
    const std::string mine = SC_INI_STR_R(kSaveSection, "token", "");
    self.get_gift = net_http_get(self, ReplyKind::plain, self.host + "item/gift.php?" +
                                           net_form({{"uuid", id},
                                                 {"gift", eng::url_encode(code)},
                                                 {"token", eng::url_encode(mine)},
                                                 {"random", rs},
                                                 {"sign", net_sign({rs, id, code, mine})}}));
}

void net_idcard(net& self, const std::string& number, const std::string& name) {
    if (s_netisok() == 0) return;
    // An ID number never goes into an address (addresses end up in logs): it goes in the body.
    std::string body = net_form({{"idcard", eng::url_encode(number)},
                             {"name", eng::url_encode(name)},
                             {"sign", net_sign({number, name})}});
    self.idcard = eng::http_post(self.host + "idcard/", body, {}, reply_reader(ReplyKind::plain));
    net_busy(self);
}

void net_get_time() {
    if (net* n = net_find()) net_get_time(*n);
}
void net_get_center_hide() {
    if (net* n = net_find()) net_get_center_hide(*n);
}
void net_get_token() {
    if (net* n = net_find()) net_get_token(*n);
}
void net_save() {
    if (net* n = net_find()) net_save(*n);
}
void net_get_item_hide() {
    if (net* n = net_find()) net_get_item_hide(*n);
}

}  // namespace game
