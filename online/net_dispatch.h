#pragma once
// Reading a reply and handing it to the handler of its kind.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct net;
struct NetReply;

// The body as a map: a JSON object as it is; a JSON array or bare value, or a plain text
// that is not JSON, under the key "default". Nothing for an empty body.
std::optional<nlohmann::json> decode_reply(const std::string& body);
// A reply value as text: texts as they are, whole numbers in decimal, "" when missing.
std::string json_text(const nlohmann::json& map, const char* key);
// The plain text of a wrapped body ("0", "5", "sign err"), or "" when the body was a map.
std::string plain_body(const nlohmann::json& map);

// A reply that was read and fits (it holds a map).
void net_suc_do(net& self, const NetReply& reply);
// A reply handed to net_suc_do; false when it failed: empty, or beyond what the game uses.
bool net_reply_do(net& self, const NetReply& reply);
// The same for a body read here, as the kind of the client's current reply (`h_id`).
bool net_reply_do(net& self, const std::string& body);
void net_fail_do(net& self);

}  // namespace game
