#pragma once
// A reply read before the game sees it: the body decoded, its nested JSON texts decoded, its
// signature recomputed and every list and text held to what the game uses. The network's
// own thread does this for every request the client sends, so the frame that handles a reply
// only looks at the result.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/http.h"
#include "engine/world/async.h"

namespace game {

struct net;

// What a request asked for, which says how its reply is read.
enum class ReplyKind {
    none,   // a reply nobody waits for: decoded, nothing more
    time,
    registration,
    center,        // the full configuration and the silent refresh
    token,
    upload,
    download,
    rename,
    flag,
    mailbox,
    mail_ok,
    plain,         // gift code, real-name check, league sign-up and score: a short answer
    league_joined,
    league_status,
    league_rank,
    league_record,
    version,
};

// The longest texts the game keeps from a reply, in characters. Names and profile
// signatures are held to what the server accepts (the game itself offers 10 and 15).
inline constexpr std::size_t kReplyNameMax = 20;
inline constexpr std::size_t kReplyDetailMax = 60;
inline constexpr std::size_t kThanksMax = 100;           // thanks entries
inline constexpr std::size_t kThanksEntryMax = 48;       // "number|name"
// The longest body of most replies, in bytes; a configuration, a league record and a save's
// transfer may carry more.
inline constexpr std::size_t kReplyBodyMost = 1u << 16;

struct NetReply : eng::AsyncPayload {
    ReplyKind kind = ReplyKind::none;
    // The body as decode_reply reads it; nothing for an empty body.
    std::optional<nlohmann::json> map;
    // The decoded "str" of a configuration (an object) or a mailbox reply (its list).
    nlohmann::json inner;
    // The signature the reply's signed values call for ("" for kinds that carry none).
    std::string expected_sign;
    // False when a list or text is longer than the game uses, or a number or id is not a
    // finite (whole) number: the reply is then a failed one.
    bool fits = true;
};

// Reads a body for a kind. Touches nothing of the game's, so any thread may call it.
std::shared_ptr<const NetReply> net_read_reply(ReplyKind kind, const std::string& body);
// Reads each completed body of a request as `kind` on the network's own thread.
eng::HttpDecoder reply_reader(ReplyKind kind);
// The kind of the request with this id, from the client's request ids.
ReplyKind reply_kind_of(const net& self, double request_id);

}  // namespace game
