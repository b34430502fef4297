/*
 * Signs outgoing requests with the build's key and tests what comes back. A request draws a fresh
 * R, turns it into text and signs that text together with its other values; a reply's sign and
 * random are then compared, as texts, with the expected ones. Failed tests are announced through
 * SDM, and signbad_info raises the notice and marks the client as stopped.
 */
#include "online/net_sign.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <span>

#include "core/global.h"
#include "core/message_box.h"
#include "core/utility.h"
#include "engine/crypto/hash.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "objects/net.h"

#ifndef STAIRDUEL_SIGN_KEY
#error "the signing key is a setting of the build"
#endif

namespace game {

namespace {
constexpr std::string_view kSignKey = STAIRDUEL_SIGN_KEY;

// The randoms follow replies that come whenever the network pleases, so they never draw
// from the game's seeded stream: that would make a seeded run depend on the network.
eng::Rng& request_rng() {
    // One generator serves the whole process and is seeded on the first call.
    static eng::Rng rng{std::random_device{}()};
    return rng;
}
}  // namespace

std::string net_sign(std::initializer_list<std::string_view> values) {
    // The span only views the caller's list, which lives until this call returns.
    return eng::md5_joined(std::span<const std::string_view>(values.begin(), values.size()), kSignKey);
}

double net_new_random() { return request_rng().irand(1000000); }

std::string net_num_text(double v) {
    // Infinity and NaN have no decimal digits, so they become "0".
    if (!std::isfinite(v)) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

int http_is_valid(const std::string& sign, const std::string& expected, const std::string& time,
                  const std::string& sent_random, const std::string& reply_random) {
    (void)time;
    if (sign != expected) {
        SDM("签名验证失败");
        return 1;
    }
    // Reached only once the signs agree, so a reply wrong in both gives 1, not 2.
    if (sent_random != reply_random) {
        SDM("随机验证失败");
        return 2;
    }
    return 0;
}

int http_sign_valid(const std::string& body) {
    if (body == "sign err") {
        SDM("服务器签名验证失败");
        return 1;
    }
    return 0;
}

eng::Instance* signbad_info(net& self, int code) {
    ui_info* box = s_call_info(0, eng::date_time_text(eng::local_now()) + "\n" + std::to_string(code) +
                                      "通信验证失败,请重启游戏\n" + get_str_playernfo());
    // -1 stands for no box; gameend becomes 9 either way.
    self.call_die = box ? box->id() : -1;
    self.gameend = 9;
    return box;
}

int s_netisok() {
    net* n = net_find();
    if (!n) return 0;
    return n->d_net_id != "" && global.OFF_GAME != 1 && n->netisok == 1 ? 1 : 0;
}

}  // namespace game
