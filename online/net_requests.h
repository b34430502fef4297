#pragma once
// The game-server requests. Each runs in the client's context, stores its id in the
// client's field of its kind (and the R it sent where the reply is verified) and sends.
// The overloads without the client act on the one client, and do nothing without it.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

struct net;

// name=value pairs joined by "&", the first field first; values go as given (callers
// encode player input).
std::string net_form(std::initializer_list<std::pair<std::string_view, std::string_view>> pairs);

void net_get_time(net& self);
void net_initial(net& self);
void net_initial_hide(net& self);     // the retry alarm's silent registration
void net_getCenter(net& self);
void net_get_center_hide(net& self);
void net_get_token(net& self);
void net_save(net& self);             // online only; also needs the token check passed
void net_set_self(net& self, const std::string& code);   // online only
void net_put_name(net& self, const std::string& name);
void net_change_flag(net& self, double flag, std::optional<std::string> detail = {});
void net_get_item(net& self);
void net_get_item_hide(net& self);
// Tells the server that the mail items with these ids ("m1|m2") were applied here.
void net_mail_ok(net& self, const std::string& ids);
void net_get_gift(net& self, const std::string& code);
void net_idcard(net& self, const std::string& number, const std::string& name);   // online only

void net_get_time();
void net_get_center_hide();
void net_get_token();
void net_save();
void net_get_item_hide();

}  // namespace game
