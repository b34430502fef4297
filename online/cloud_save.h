#pragma once
// The cloud copy of the save: the texts an upload carries, the legacy rule, and applying
// a download.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct net;

// savedata.ini line by line (trailer included), characters from 255 up dropped, CR LF after
// every line, base64, made URL-safe; "" without the file.
std::string sys_up_save();
// mt.ini's lines joined with CR LF, percent-encoded; "" without the file.
std::string sys_up_mt();
std::string url_64encode(std::string text);
std::string url_64decode(std::string text);
// 1 when a save from an older build registered again under its stored name.
int old_to_new(net& self);
// Applies a download reply.
void net_getself_do(net& self, const nlohmann::json& reply);

}  // namespace game
