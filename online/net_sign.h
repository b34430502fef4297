#pragma once
// Signing requests and checking replies. Every signature is the MD5 of the listed values
// as text, joined with nothing between them, followed by the build's signing key.
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {
class Instance;
}

namespace game {

struct net;

// 32 lower-case hexadecimal digits.
std::string net_sign(std::initializer_list<std::string_view> values);
// A fresh R for one request: a whole number from 0 to 1000000.
double net_new_random();
// A whole number as the signature and the wire carry it: plain decimal digits.
std::string net_num_text(double v);

// 0 when the signs agree and the randoms agree as texts; 1 when the signs differ (tested
// first); 2 when only the randoms differ. The time is not looked at.
int http_is_valid(const std::string& sign, const std::string& expected, const std::string& time,
                  const std::string& sent_random, const std::string& reply_random);
// 1 when the body is exactly "sign err": the server refused our signature.
int http_sign_valid(const std::string& body);
// The check-failure notice: kept in call_die with game-end state 9. Codes: 0 the server
// answered "sign err", 1 bad signature, 2 wrong random.
eng::Instance* signbad_info(net& self, int code);
// 1 when the player has a server id, the app is not ending and the game is online.
int s_netisok();

}  // namespace game
