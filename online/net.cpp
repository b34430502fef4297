#include "objects/net.h"

#include <cmath>

#include "core/app_services.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/io/ini.h"
#include "engine/net/http.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "hub/ui_logo.h"
#include "objects/player.h"
#include "objects/system.h"
#include "online/cloud_save.h"
#include "online/daily.h"
#include "online/league.h"
#include "online/mailbox.h"
#include "online/net_dispatch.h"
#include "online/net_end.h"
#include "online/net_reply.h"
#include "online/net_requests.h"
#include "online/offers.h"

#ifndef STAIRDUEL_GAME_SERVER
#error "the server addresses are settings of the build"
#endif

namespace game {

eng::GArray filled(std::size_t n, const eng::Value& v) {
    eng::GArray a;
    for (std::size_t i = 0; i < n; ++i) a.push(v);
    return a;
}

eng::GArray enemy_data_defaults() {
    eng::GArray a = filled(20, 0);
    for (int i : {3, 4, 6, 9, 10, 13, 14}) a.set(i, 1);
    a.set(0, 10);
    a.set(5, 2);
    return a;
}

// ---- addresses ------------------------------------------------------------------------------

namespace {

std::string with_slash(std::string s) {
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

NetServers& servers() {
    static NetServers s{with_slash(STAIRDUEL_GAME_SERVER), with_slash(STAIRDUEL_LEAGUE_SERVER)};
    return s;
}

}  // namespace

const NetServers& net_servers() { return servers(); }

void net_set_servers(std::string game, std::string league) {
    servers() = {with_slash(std::move(game)), with_slash(std::move(league))};
}

void net_reset_servers() {
    servers() = {with_slash(STAIRDUEL_GAME_SERVER), with_slash(STAIRDUEL_LEAGUE_SERVER)};
}

bool net_servers_are_default() {
    return servers().game == with_slash(STAIRDUEL_GAME_SERVER) && servers().league == with_slash(STAIRDUEL_LEAGUE_SERVER);
}

net* net_find() { return eng::first<net>(); }

// ---- sending ----------------------------------------------------------------------------------

double net_http_get(net& self, ReplyKind kind, const std::string& url) {
    return eng::http_get(url, self.gun_map, reply_reader(kind));
}

double net_http_post(net& self, ReplyKind kind, const std::string& url, const std::string& body) {
    return eng::http_post(url, body, self.gun_map, reply_reader(kind));
}

void net_close_info() {
    eng::with<ui_info>([](ui_info& box) {
        if (box.type == 9) box.pp = 9;
    });
}

void net_busy(net& self) {
    ui_info* box = s_call_info(9, "通信中...");
    self.call = box ? box->id() : -1;
}

void sdk_login() {
    // The desktop has no platform account: the login answers success at once, as a
    // platform answer does, through the social event.
    eng::AsyncEvent e;
    e.kind = eng::AsyncKind::social;
    e["type"] = eng::Value("LOGIN");
    e["code"] = eng::Value("1");
    eng::world().post_async(std::move(e));
}

std::string get_str_playernfo() {
    eng::IniStore ini(save_path(kSaveFile));
    return "以下是你的个人信息\n" + s_get_str(8, 33) + ini.read_string(kSaveSection, "d_name", "null") +
           "\n" + s_get_str(8, 44) + ini.read_string(kSaveSection, "d_net_id", "null") +
           "\n(如果没有别的备份建议截图保存)";
}

eng::Instance* update_info() {
    return s_call_info(0, "版本已经更新，请获取新版本进行游戏\n(不卸载游戏,不会丢失存档)\n" +
                              get_str_playernfo());
}

// ---- the client ---------------------------------------------------------------------------------

void net::create() {
    persistent = true;
    // 1. Endpoints; the tables start with their defaults.
    host = net_servers().game;
    host_battle = net_servers().league + "league/";
    ver_url = net_servers().league + "config/version.php";
    gun_map = {{"Content-Type", "application/x-www-form-urlencoded"}};
    // 2.
    if (platform() == Platform::ios) net_version_get(*this);
    else global.IOS_CHECK = 0;
    // 3. Identity.
    d_name = SC_INI_STR_R(kSaveSection, "d_name", "");
    d_net_id = SC_INI_STR_R(kSaveSection, "d_net_id", "");
    if (old_to_new(*this) == 1) {
        db_ok = 0;
    } else if (d_net_id == "") {
        s_db_initial();
        d_name = kPlaceholderName;
        SC_INI_STR_W(kSaveSection, "d_name", d_name);
        net_initial(*this);
    } else {
        db_ok = 1;
    }
    // 4.
    if (db_ok == 1) {
        net_busy(*this);
        net_get_time(*this);
    }
    // 5.
    call_id = -1;
    call_c_id = -1;
}

void net::step_begin() {
    // The client lives for the whole process, so it moves every transfer on, its own and
    // other objects'; replies reach everyone in this step's async phase.
    eng::http_pump(world());
}

void net::retry_later(NetRetry kind) {
    Retry& r = retry_[static_cast<int>(kind)];
    r.countdown = r.next;
    r.next = std::min(r.next * 2, kRetryMaxSteps);
}

void net::retry_succeeded(NetRetry kind) {
    Retry& r = retry_[static_cast<int>(kind)];
    r.next = kRetryFirstSteps;
}

void net::step() {
    if (ad_time > 0) ad_time -= 1;
    for (int k = 0; k < static_cast<int>(NetRetry::count_); ++k) {
        Retry& r = retry_[k];
        if (r.countdown < 0 || --r.countdown > 0) continue;
        r.countdown = -1;
        switch (static_cast<NetRetry>(k)) {
            case NetRetry::time: net_get_time(*this); break;
            case NetRetry::token: net_get_token(*this); break;
            case NetRetry::center_hide: net_get_center_hide(*this); break;
            case NetRetry::save: net_save(*this); break;
            case NetRetry::count_: break;
        }
    }
    if (gift_notice >= 0 && !eng::find(gift_notice)) {
        gift_notice = -1;
        net_get_item_hide(*this);
    }
    net_game_end(*this);
    net_callback(*this);
}

void net::alarm(int n) {
    switch (n) {
        case 2:  // the registration retry
            if (ini_flag == 1) {
                net_initial(*this);
                alarms[2] = 60;
            } else if (d_net_id == "") {
                if (timeini == 1) net_initial_hide(*this);
                alarms[2] = 600;
            }
            break;
        case 4:
            if (auto* s = eng::first<game::system>()) s->alarms[1] = 1;
            SDM("新手剧情开始");
            break;
        case 5: net_daily_reset(*this); break;
        case 6: net_mail_confirm_now(*this); break;
        case 8: net_close_info(); break;
        case 9:
            ENDGAME("1", 1);
            alarms[9] = 10;
            break;
        default: break;
    }
}

void net::user_event(int n) {
    if (n == 0) net_daily_check(*this);
}

namespace {
// Console lines show the start of a body: a large one would cost the frame that logs it.
std::string log_part(const std::string& body) {
    constexpr std::size_t kShown = 300;   // characters
    if (body.size() <= kShown) return body;
    return eng::utf8_substr(body, 0, kShown) + "...(" + std::to_string(body.size()) + " bytes)";
}
}  // namespace

void net::async_http(const eng::AsyncEvent& e) {
    h_fail = 0;
    h_id = e.num("id");
    h_status = e.num("status");
    http_status = e.num("http_status");
    if (h_status > 0) return;  // progress
    // The body was read on the network's thread when we sent the request; an answer that
    // arrives without that work (or for another kind) is read here.
    auto reply = std::dynamic_pointer_cast<const NetReply>(e.payload);
    const eng::Value& result = e.get("result");
    static const std::string none;
    const std::string& body = result.is_string() ? result.str() : none;
    const bool ours = h_status == 0 && http_status >= 200 && http_status < 300;
    if (ours && (!reply || reply->kind != reply_kind_of(*this, h_id)))
        reply = net_read_reply(reply_kind_of(*this, h_id), body);
    // A body beyond what the game uses is not kept.
    const bool kept = reply ? reply->fits : body.size() <= kReplyBodyMost;
    h_result = kept ? body : std::string();
    std::string id = eng::Value(h_id).text();
    if (h_status < 0) {
        h_fail = 1;
    } else {
        // A reply outside 2xx is a failure on every platform, whatever its body says.
        if (!ours) h_fail = 1;
        SDM("http请求" + id + " : " + log_part(body));
        if (h_fail == 0) {
            try {
                if (!net_reply_do(*this, *reply)) h_fail = 1;
            } catch (const std::exception& ex) {
                // A reply shaped unlike anything we read is a failed reply, never a crash.
                SDM(std::string("http回复异常 ") + ex.what());
                h_fail = 1;
            }
        }
    }
    if (h_fail == 1) {
        SDM("http失败" + id + " statu " + eng::Value(h_status).text() + " h_s " +
            eng::Value(http_status).text() + "内容: " + log_part(body));
        net_fail_do(*this);
    }
    // The request is over, answered or not: a failed or superseded one leaves its R behind
    // otherwise, and a client without a server would collect one per retry for good.
    net_random.erase(static_cast<int>(h_id));
}

namespace {
// The digits of a platform answer's code, as a number.
double code_digits(const eng::Value& v) {
    std::string digits;
    for (char c : v.text())
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? 0 : std::stod(digits.substr(0, 15));
}
}  // namespace

void net::async_social(const eng::AsyncEvent& e) {
    if (ad_time > 0) return;
    std::string type = e.text("type");
    double code = code_digits(e.get("code"));
    if (type == "AD") {
        if (code > 0) ad_time = 10;
        ad_rewards(code);
    } else if (type == "LOGIN") {
        if (code == 1) {
            global.SDK_LOGIN = 1;
            SDM("SDK登陆成功");
            ui_logo_wait(5);
        } else {
            s_call_info(0, "登录失败,请重试");
            ui_logo_login_failed();
        }
    }
}

namespace {

void draw_gear(double x, double y, double r, double angle) {
    for (int k = 0; k < 8; ++k) {
        double a = (angle + k * 45) * M_PI / 180;
        eng::draw_line_width(x, y, x + std::cos(a) * r, y - std::sin(a) * r, 5);
    }
    eng::draw_circle(x, y, r * 0.6, false);
}

}  // namespace

void net::draw_gui() {
    atime += 0.1;
    if (sys_ALL* app = eng::first<sys_ALL>()) {
        if (eng::font_exists(static_cast<int>(app->t_font))) eng::draw_set_font(static_cast<int>(app->t_font));
    }
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
    if (netisok == 0) {
        // Only on a quiet screen: never over a run or over a box the player must read.
        if (eng::exists<player>() || eng::exists<ui_info>()) return;
        double pulse = 0.55 + 0.25 * std::sin(atime);
        eng::draw_set_colour(0x202020);
        eng::draw_set_alpha(pulse);
        eng::draw_rectangle(0, 0, 230, 90, false);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(1);
        eng::draw_text(14, 12, "网络异常\n请查看网络");
        return;
    }
    // Below the hub's top row, so the wallet and the corner buttons stay in sight.
    const double top = 110;
    if (saveup_now == 1) {
        eng::draw_set_colour(0x303030);
        eng::draw_set_alpha(0.7);
        eng::draw_rectangle(0, top, 300, top + 90, false);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(1);
        eng::draw_rectangle(0, top, 300, top + 90, true);
        draw_gear(45, top + 45, 28, atime * 30);
        eng::draw_text(90, top + 12, "存档上传中\n请保持网络通畅");
    } else if (saveup_now >= 2) {
        double fade = 1 - (saveup_now - 2) / 90;
        eng::draw_set_colour(0x303030);
        eng::draw_set_alpha(0.7 * fade);
        eng::draw_rectangle(0, top, 300, top + 90, false);
        eng::draw_set_colour(0x68C8E8);
        eng::draw_set_alpha(0.4 * (1 - fade));
        eng::draw_circle(45, top + 45, 28 + (saveup_now - 2), false);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(fade);
        draw_gear(45, top + 45, 28, atime * 150);
        eng::draw_text(90, top + 28, "存档上传完成!");
        eng::draw_set_alpha(1);
        saveup_now += 1;
        if (saveup_now > 91) saveup_now = 0;
    }
}

}  // namespace game
