#pragma once
// The server configuration applied to the client.
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/util/value.h"

namespace game {

struct net;

// The build's data version: configurations naming a newer one force an update.
inline constexpr double kDataVersion = 6003;

// kind 0 the full configuration, 1 the silent refresh.
void s_net_center(net& self, const nlohmann::json& reply, const nlohmann::json& inner, int kind);
void net_db_line(net& self, const nlohmann::json& reply, const nlohmann::json& inner);
void net_db_line2(net& self, const nlohmann::json& inner);
// "&<number>&<text>" split into the number and the text; the number is NaN when its text
// is empty or not a number (the line is then malformed).
std::pair<double, std::string> xid_string(const std::string& line);
// A list value: a JSON text of an array, or of an object holding it under "default".
// Entries are written from 0 upward; false when the text holds no such list.
bool read_list(const nlohmann::json& value, eng::GArray& into, bool as_text);
// A list value as its array (a JSON text or the array itself, bare or under "default").
std::optional<nlohmann::json> net_list_of(const nlohmann::json& value);

}  // namespace game
