#pragma once
// The cloud copy of the save: the texts an upload carries, the legacy rule, and applying
// a download.
#include <optional>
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
// The save text a download reply carries, decoded, when it reads as a whole save of the
// account `uuid` (any account when ""); nothing when it is damaged.
std::optional<std::string> downloaded_save_text(const std::string& save, const std::string& uuid);
// Applies a download reply: the save (and the entry book, when whole) replaced atomically,
// the restart notice and the game-end state; a damaged save changes nothing and says so.
void net_getself_do(net& self, const nlohmann::json& reply);

}  // namespace game
