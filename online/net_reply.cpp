/*
 * Turns the body of a server reply into a NetReply and decides whether its values stay within the
 * bounds of its kind. net_read_reply checks the size, decodes the body, applies the kind's rules
 * and last computes the signature the reply is expected to carry; comparing it with the received
 * one is left to the user of the result. A rule bounds a value but does not demand it, so a
 * missing key passes. reply_kind_of finds the kind from the client's request ids, and reply_reader
 * packs the reading into a decoder that needs nothing but that kind.
 */
#include "online/net_reply.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/util/utf8.h"
#include "engine/util/value.h"
#include "objects/net.h"
#include "online/net_config.h"
#include "online/net_dispatch.h"
#include "online/net_sign.h"

namespace game {

using nlohmann::json;

namespace {

// What a value must be to be used.
enum class Form {
    text,      // a text of at most `chars` characters (or a number, true/false, null)
    number,    // a finite number, or a text that reads as one
    whole,     // the same, and whole
    id,        // a text of at most 20 digits ("" included), or a whole number
    texts,     // a list of at most `most` texts of at most `chars` characters each
    numbers,   // a list of at most `most` finite numbers or texts that read as them
};

// One line of a rule table. `chars` matters only to text and texts, `most` only to the two list
// forms; a list rule that leaves `most` at 0 would accept only an empty list.
struct Rule {
    const char* key;
    Form form;
    std::size_t chars = 0;
    std::size_t most = 0;
};

constexpr std::size_t kNumberChars = 32;
constexpr std::size_t kIdDigits = 20;
constexpr std::size_t kSignChars = 64;
constexpr std::size_t kDateChars = 32;
constexpr std::size_t kTokenChars = 64;
constexpr std::size_t kListMost = 100;   // the longest list a table of the client holds
// The whole body of one reply: most are small; a configuration and a league record carry
// more, and the transfer of a save carries the save and the entry book, each below a megabyte.
constexpr std::size_t kBodyMost = kReplyBodyMost;
// 262,144 bytes. The body limits count bytes, while the text limits in the rules count characters.
constexpr std::size_t kLargeBodyMost = 1u << 18;
// 3,145,728 bytes, enough for `save` and `s1data` at 1,048,576 single-byte characters each with a
// third of the room left over. Multi-byte text can meet this limit before it meets kSaveChars.
constexpr std::size_t kDownloadBodyMost = 3u << 20;
constexpr std::size_t kSaveChars = 1u << 20;
constexpr std::size_t kRecordChars = 20000;   // a run's record, as the server keeps it

// UTF-8 spends at least one byte on a character, so a string whose bytes fit needs no counting.
// With a limit of 64, 50 characters of three bytes each are 150 bytes, get counted, and pass.
// Arrays and objects fail.
bool text_fits(const json& v, std::size_t chars) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        return s.size() <= chars || eng::utf8_length(s) <= chars;
    }
    return v.is_number() || v.is_boolean() || v.is_null();
}

// true, false and null pass even where a whole number is asked for. A text is converted only up to
// 32 bytes; "2.5" passes as a number but not as whole.
bool number_fits(const json& v, bool whole) {
    double d = 0;
    if (v.is_number()) d = v.get<double>();
    else if (v.is_boolean() || v.is_null()) return true;
    else if (v.is_string() && v.get_ref<const std::string&>().size() <= kNumberChars)
        d = eng::Value(v.get<std::string>()).num();
    else return false;
    // Finiteness has to be tested as well, because infinity equals its own floor and would pass as
    // whole.
    return std::isfinite(d) && (!whole || d == std::floor(d));
}

bool id_fits(const json& v) {
    // Below 1e15 a double still holds each whole number exactly (it does up to 2^53, about 9e15),
    // so no digit of the id is lost. Longer ids have to come as text.
    if (v.is_number()) return number_fits(v, true) && std::fabs(v.get<double>()) < 1e15;
    if (!v.is_string()) return v.is_null();
    const std::string& s = v.get_ref<const std::string&>();
    // Twenty digits are enough for the largest unsigned 64-bit number, 18446744073709551615.
    if (s.size() > kIdDigits) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// For the list forms a single bad entry refuses the whole list, and with it the reply.
bool value_fits(const json& v, const Rule& r) {
    switch (r.form) {
        case Form::text: return text_fits(v, r.chars);
        case Form::number: return number_fits(v, false);
        case Form::whole: return number_fits(v, true);
        case Form::id: return id_fits(v);
        case Form::texts:
        case Form::numbers: {
            // A list that does not decode is not read at all.
            auto list = net_list_of(v);
            if (!list) return true;
            if (list->size() > r.most) return false;
            for (const json& e : *list)
                if (r.form == Form::texts ? !text_fits(e, r.chars) : !number_fits(e, false)) return false;
            return true;
        }
    }
    // Reached only by a form outside the enum, which is refused.
    return false;
}

// Something that is not an object has no keys to look up and passes, as does a key that is absent.
// The first broken rule ends the check.
bool fits(const json& map, std::initializer_list<Rule> rules) {
    if (!map.is_object()) return true;
    for (const Rule& r : rules) {
        auto it = map.find(r.key);
        if (it != map.end() && !value_fits(*it, r)) return false;
    }
    return true;
}

// Every signed reply carries these.
bool checks_fit(const json& map) {
    return fits(map, {{"random", Form::whole}, {"time", Form::number}, {"sign", Form::text, kSignChars}});
}

// The plain answer of a short reply ("0", "5", "sign err", a league id).
bool plain_fits(const json& map) { return fits(map, {{"default", Form::text, kNumberChars}}); }

// The result is always an object, so callers can look up keys without testing it. `str` may be an
// object or a text holding one: the text {"map":3} gives that object, while [1], broken JSON or no
// `str` gives an empty one.
json decode_inner(const json& map) {
    auto it = map.is_object() ? map.find("str") : map.end();
    if (it == map.end()) return json::object();
    if (it->is_object()) return *it;
    if (!it->is_string()) return json::object();
    // With exceptions switched off, broken JSON comes back as a discarded value, which is not an
    // object and so ends as the empty one below.
    json inner = json::parse(it->get<std::string>(), nullptr, false);
    return inner.is_object() ? inner : json::object();
}

// The settings come in two layers: lists and texts in the outer map, numbers and tables in the
// object decoded from `str`. Both must fit. For the list forms the last two figures are characters
// per entry and entries, so `up_url` may hold 20 texts of 1000 characters.
bool config_fits(const json& map, const json& inner) {
    return fits(map, {{"notice", Form::text, 1000},
                      {"news", Form::text, 10000},
                      {"up_url", Form::texts, 1000, 20},
                      {"newday", Form::texts, 300, kListMost},
                      {"rank_url", Form::texts, kThanksEntryMax, kThanksMax},
                      {"down_url", Form::texts, 300, 200}}) &&
           fits(inner, {{"guncode", Form::number},
                        {"guncode2", Form::number},
                        {"open", Form::number},
                        {"staradd", Form::number},
                        {"map", Form::whole},
                        {"timebossline", Form::numbers, 0, kListMost},
                        {"timegunline", Form::numbers, 0, kListMost},
                        {"cbossline", Form::numbers, 0, kListMost},
                        {"cgunline", Form::numbers, 0, kListMost},
                        {"quest", Form::texts, 100, kListMost},
                        {"rewards", Form::numbers, 0, kListMost},
                        {"actimeline", Form::numbers, 0, kListMost},
                        {"enemydata", Form::numbers, 0, kListMost},
                        {"topic", Form::numbers, 0, kListMost}});
}

// The mailbox's list: as many items as the server hands out at once, each a short one.
constexpr std::size_t kMailMost = 50;
constexpr std::size_t kMailTextMax = 1000;
// Unlike decode_inner, this keeps whatever JSON it finds, object or array, since mail_fits accepts
// the list in either shape. A missing `str` or broken JSON becomes an empty list.
json decode_mail(const json& map) {
    auto it = map.is_object() ? map.find("str") : map.end();
    if (it == map.end()) return json::array();
    json list = it->is_string() ? json::parse(it->get<std::string>(), nullptr, false) : *it;
    return list.is_discarded() ? json::array() : list;
}
// One item out of bounds costs only itself: a text too long is cut, an item with a damaged id
// or reward list is left out (it stays on the server), and the others are delivered.
bool mail_fits(json& list) {
    // The list may be the value itself or sit under "default". The pointer lets the filtered items
    // be written back to the place they came from.
    json* items = &list;
    if (list.is_object() && list.contains("default")) items = &list["default"];
    if (!items->is_array()) return true;
    // Too many items refuse the whole reply: 51 fail, while 3 items with one 70-character `uuid`
    // still pass, with 2 kept.
    if (items->size() > kMailMost) return false;
    json kept = json::array();
    for (json& it : *items) {
        // The cut must come before the rules below; otherwise a `details` of 1200 characters would
        // break its own rule and the item would be left out instead of shortened.
        if (it.is_object()) {
            auto details = it.find("details");
            if (details != it.end() && details->is_string() && !text_fits(*details, kMailTextMax))
                *details = eng::utf8_substr(details->get_ref<const std::string&>(), 0, kMailTextMax);
        }
        if (fits(it, {{"uuid", Form::text, 64}, {"details", Form::text, kMailTextMax}, {"item", Form::text, 200}}))
            kept.push_back(std::move(it));
    }
    *items = std::move(kept);
    return true;
}

// Stricter than the mailbox: one row out of bounds refuses the whole ranking. A reply without a
// list of rows passes.
bool rows_fit(const json& map) {
    auto it = map.is_object() ? map.find("default") : map.end();
    if (it == map.end() || !it->is_array()) return true;
    if (it->size() > kListMost) return false;
    for (const json& row : *it)
        if (!fits(row, {{"name", Form::text, kReplyNameMax},
                        {"score", Form::number},
                        {"flag", Form::whole},
                        {"uuid", Form::id},
                        {"detail", Form::text, kReplyDetailMax}}))
            return false;
    return true;
}

// The values a kind's signature covers, in order; none for kinds that carry no signature.
std::vector<const char*> signed_keys(ReplyKind kind) {
    switch (kind) {
        case ReplyKind::time: return {"timestamp", "datetime", "time", "random"};
        case ReplyKind::registration: return {"random", "code", "uuid", "name", "time"};
        case ReplyKind::center:
        case ReplyKind::token:
        case ReplyKind::mailbox:
        case ReplyKind::mail_ok: return {"random", "str", "time"};
        case ReplyKind::download: return {"random", "uuid", "name", "save", "token", "time"};
        case ReplyKind::rename:
        case ReplyKind::flag: return {"random", "time"};
        default: return {};
    }
}

std::size_t body_most(ReplyKind kind) {
    if (kind == ReplyKind::center || kind == ReplyKind::league_record) return kLargeBodyMost;
    if (kind == ReplyKind::download) return kDownloadBodyMost;
    return kBodyMost;
}

// Needs `r.map` to be set, as it is read without a test. Besides judging the reply it fills
// `r.inner` for the configuration and the mailbox, and for the mailbox the check also edits that
// list.
bool kind_fits(NetReply& r) {
    const json& map = *r.map;
    switch (r.kind) {
        case ReplyKind::none: return true;
        case ReplyKind::time:
            return checks_fit(map) && fits(map, {{"datetime", Form::text, kDateChars}, {"timestamp", Form::number}});
        case ReplyKind::registration:
            return checks_fit(map) &&
                   fits(map, {{"code", Form::number}, {"uuid", Form::id}, {"name", Form::text, kReplyNameMax}});
        case ReplyKind::center:
            // Decoded once and kept in the reply, so the rules run on the same object that the
            // reply carries on.
            r.inner = decode_inner(map);
            return checks_fit(map) && config_fits(map, r.inner);
        case ReplyKind::token: return checks_fit(map) && fits(map, {{"str", Form::text, kTokenChars}});
        case ReplyKind::upload: return plain_fits(map) && fits(map, {{"savetime", Form::text, kDateChars}});
        case ReplyKind::download:
            return checks_fit(map) && fits(map, {{"uuid", Form::id},
                                                 {"name", Form::text, kReplyNameMax},
                                                 {"detail", Form::text, kReplyDetailMax},
                                                 {"save", Form::text, kSaveChars},
                                                 {"s1data", Form::text, kSaveChars},
                                                 {"token", Form::text, kTokenChars}});
        case ReplyKind::rename: return checks_fit(map) && fits(map, {{"code", Form::text, kNumberChars}});
        case ReplyKind::flag: return checks_fit(map);
        case ReplyKind::mailbox:
            r.inner = decode_mail(map);
            return checks_fit(map) && mail_fits(r.inner);
        // 50 × 65 = 3250 characters: as many entries as a mailbox list may hold, each with room
        // for a 64-character `uuid` and one character more.
        case ReplyKind::mail_ok: return checks_fit(map) && fits(map, {{"str", Form::text, kMailMost * 65}});
        case ReplyKind::plain: return plain_fits(map);
        case ReplyKind::league_joined:
            return fits(map, {{"leagueid1", Form::whole}, {"leagueid2", Form::whole}, {"leagueid3", Form::whole}});
        case ReplyKind::league_status:
            return fits(map, {{"map", Form::whole},
                              {"coun", Form::whole},
                              {"hero", Form::whole},
                              {"state", Form::whole},
                              {"bossline", Form::numbers, 0, kListMost},
                              {"gunline", Form::numbers, 0, kListMost},
                              {"endtime", Form::text, kDateChars}});
        case ReplyKind::league_rank: return rows_fit(map);
        case ReplyKind::league_record: return fits(map, {{"info", Form::text, kRecordChars}});
        case ReplyKind::version: return fits(map, {{"code", Form::number}});
    }
    return false;
}

}  // namespace

// The result is never null. A body that is too large gives no map and `fits` false; an empty one
// gives no map and leaves `fits` as NetReply starts it; a body that breaks a rule keeps its map
// but has `fits` false. Callers have to look at both.
std::shared_ptr<const NetReply> net_read_reply(ReplyKind kind, const std::string& body) {
    auto r = std::make_shared<NetReply>();
    r->kind = kind;
    // A body of exactly the limit is still read. Testing the size before decoding spares the parse
    // of an oversized body.
    if (body.size() > body_most(kind)) {
        r->fits = false;   // not even read: nothing of it is kept
        return r;
    }
    r->map = decode_reply(body);
    if (!r->map) return r;
    r->fits = kind_fits(*r);
    if (!r->fits) return r;
    // Computed only for a reply that fits. Kinds without signed keys leave `expected_sign`
    // untouched, and a signed key missing from the map adds an empty text.
    const std::vector<const char*> keys = signed_keys(kind);
    if (!keys.empty()) {
        std::string joined;
        for (const char* k : keys) joined += json_text(*r->map, k);
        r->expected_sign = net_sign({joined});
    }
    return r;
}

// The kind is captured by value, so the decoder does not depend on the client object or on request
// ids that change after it was made.
eng::HttpDecoder reply_reader(ReplyKind kind) {
    return [kind](const std::string& body) -> std::shared_ptr<const eng::AsyncPayload> {
        return net_read_reply(kind, body);
    };
}

// The first match wins. Visible and hidden variants of a request share one kind, and so do the
// four requests with a plain answer.
ReplyKind reply_kind_of(const net& n, double id) {
    // A negative field stands for no request: with `Time` at -1, an id of -1 does not match it,
    // while 7 matches 7.
    auto is = [&](double field) { return field >= 0 && field == id; };
    if (is(n.Time)) return ReplyKind::time;
    if (is(n.initial) || is(n.initial_hide)) return ReplyKind::registration;
    if (is(n.getCenter) || is(n.getCenter_hide)) return ReplyKind::center;
    if (is(n.token)) return ReplyKind::token;
    if (is(n.postsave)) return ReplyKind::upload;
    if (is(n.getself)) return ReplyKind::download;
    if (is(n.putname)) return ReplyKind::rename;
    if (is(n.putflag)) return ReplyKind::flag;
    if (is(n.getitem) || is(n.getitem_hide)) return ReplyKind::mailbox;
    if (is(n.getitem_ok)) return ReplyKind::mail_ok;
    if (is(n.get_gift) || is(n.idcard) || is(n.battle_join) || is(n.battle_post_score)) return ReplyKind::plain;
    if (is(n.battle_get)) return ReplyKind::league_joined;
    if (is(n.battle_query)) return ReplyKind::league_status;
    if (is(n.battle_rank)) return ReplyKind::league_rank;
    if (is(n.battle_get_info)) return ReplyKind::league_record;
    if (is(n.get_vercode)) return ReplyKind::version;
    // An id that matches no request still gets its body decoded, under the ordinary size limit but
    // with no rules and no signature.
    return ReplyKind::none;
}

}  // namespace game
