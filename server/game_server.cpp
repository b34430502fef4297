#include "server/game_server.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/crypto/hash.h"
#include "engine/util/clock.h"
#include "engine/util/utf8.h"
#include "server/content.h"
#include "server/form.h"
#include "server/sign.h"

namespace server {

using nlohmann::json;
using Fields = std::map<std::string, std::string>;

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
// What a refused signature gets, on every signed kind: the client reads it by its text.
constexpr const char* kSignErr = "sign err";

Reply plain(std::string body, int status = 200) { return {status, std::move(body), "text/plain; charset=utf-8"}; }
Reply bad(const char* why) { return plain(why, 400); }
Reply json_reply(const json& j) { return {200, j.dump(-1, ' ', false, json::error_handler_t::replace), kJson}; }

std::string field(const Fields& f, const char* name) {
    auto it = f.find(name);
    return it == f.end() ? std::string{} : it->second;
}

std::string text_of_number(std::int64_t v) { return std::to_string(v); }

// A signed request's random, which leads the signature of the request and of its reply, or
// the refusal: a bad request without a random, "sign err" when the request is not signed
// over its random followed by `rest`.
struct Signed {
    std::int64_t random = 0;
    std::string text;   // the random as it is signed
    std::optional<Reply> refusal;
};

Signed signed_request(const Fields& f, std::initializer_list<std::string_view> rest, std::string_view key) {
    Signed s;
    auto R = parse_random(field(f, "random"));
    if (!R) {
        s.refusal = bad("random missing");
        return s;
    }
    s.random = *R;
    s.text = text_of_number(*R);
    std::vector<std::string_view> values{s.text};
    values.insert(values.end(), rest.begin(), rest.end());
    if (!same_sign(field(f, "sign"), sign_of(values, key))) s.refusal = plain(kSignErr);
    return s;
}

// The reply that carries one text: signed over the request's random, the text and the time.
json str_reply(const Signed& s, const std::string& str, std::int64_t t, std::string_view key) {
    json j = {{"str", str}, {"time", t}, {"random", s.random}};
    j["sign"] = sign_of({s.text, str, text_of_number(t)}, key);
    return j;
}

// A player-facing text from outside: well-formed UTF-8, no control characters, at most
// `max_chars` characters; `forbid` lists further characters refused.
bool clean_text(const std::string& s, std::size_t max_chars, std::string_view forbid = {}) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        std::size_t len = eng::utf8_next(s, i, &cp);
        if (len == 0) break;
        if (cp == eng::kBadChar || cp < 0x20 || cp == 0x7F) return false;
        if (cp < 0x80 && forbid.find(static_cast<char>(cp)) != std::string_view::npos) return false;
        i += len;
        if (++n > max_chars) return false;
    }
    return true;
}

bool all_digits(const std::string& s, std::size_t max_len) {
    if (s.empty() || s.size() > max_len) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// URL-safe base64 of the save: "!" and "-" stand for "+" and "/".
bool decodes_as_save(const std::string& s) {
    std::string b = s;
    for (char& c : b) {
        if (c == '!') c = '+';
        else if (c == '-') c = '/';
        else if (c == '+' || c == '/') return false;
    }
    return eng::base64_decode(b).has_value();
}

// Player names: the client offers at most 10 characters; a little room, and none of the
// characters that separate fields in the game's texts.
constexpr std::size_t kNameMax = 20;
constexpr std::string_view kNameForbidden = "&|#";
constexpr std::size_t kDetailMax = 60;
// The client's device id is 32 hex digits; room to spare.
constexpr std::size_t kDeviceMax = 64;
// Mail items per mailbox reply and per confirmation, and the client's limit on the reply's size.
constexpr std::size_t kMailPerReply = 50;
constexpr std::size_t kMailBodyMost = 1u << 16;

}  // namespace

GameServer::GameServer(Options options)
    : options_(std::move(options)),
      registrations_(options_.registrations_per_address, options_.registration_window),
      id_checks_(options_.id_checks_per_address, options_.check_window),
      gift_tries_(options_.gift_tries_per_address, options_.check_window),
      content_(std::make_unique<Content>()) {
    if (options_.sign_key.empty()) options_.sign_key = STAIRDUEL_SIGN_KEY;
    std::filesystem::path dir = options_.data_dir.empty() ? std::filesystem::path("data") : std::filesystem::path(options_.data_dir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    store_ = std::make_unique<Store>((dir / "stairduel.sqlite3").string());
    content();  // read the file once now, so a damaged one is reported at start
}

GameServer::~GameServer() { stop(); }

std::int64_t GameServer::now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string GameServer::date_time_text(std::int64_t unix_seconds) const {
    return eng::date_time_text(eng::utc_time(static_cast<double>(unix_seconds + content_->utc_offset_seconds())));
}

const Content& GameServer::content() {
    if (options_.config_path.empty()) return *content_;
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(options_.config_path, ec);
    std::int64_t s = ec ? -2 : static_cast<std::int64_t>(stamp.time_since_epoch().count());
    if (s != content_stamp_) {
        std::vector<std::string> warnings;
        *content_ = Content::load(options_.config_path, &warnings);
        for (const std::string& w : warnings) std::fprintf(stderr, "stairduel-server: %s\n", w.c_str());
        content_stamp_ = s;
    }
    return *content_;
}

std::string GameServer::random_code(std::size_t length, const char* alphabet) {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    std::string_view a = alphabet;
    std::string out;
    for (std::size_t i = 0; i < length; ++i) out += a[rng() % a.size()];
    return out;
}

// ---- requests -----------------------------------------------------------------------------

Reply GameServer::handle(const Request& request) {
    try {
        std::lock_guard lock(mutex_);
        return route(request);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stairduel-server: %s %s failed: %s\n", request.method.c_str(), request.path.c_str(),
                     e.what());
        return plain("server error", 500);
    } catch (...) {
        return plain("server error", 500);
    }
}

Reply GameServer::route(const Request& r) {
    std::string path = r.path;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    struct Route {
        const char* path;
        const char* method;
        Reply (GameServer::*fn)(const Request&);
    };
    static constexpr Route kRoutes[] = {
        {"/timestamp", "GET", &GameServer::time_sync},
        {"/register", "GET", &GameServer::register_player},
        {"/config", "GET", &GameServer::configuration},
        {"/config/index2.php", "GET", &GameServer::configuration},
        {"/user", "POST", &GameServer::user},
        {"/item", "GET", &GameServer::mailbox},
        {"/item/gift.php", "GET", &GameServer::gift},
        // The real-name fields travel in the body, never in an address that logs keep.
        {"/idcard", "POST", &GameServer::id_card},
        {"/league", "POST", &GameServer::league},
        {"/config/version.php", "GET", &GameServer::version},
    };
    for (const Route& route : kRoutes) {
        if (path != route.path) continue;
        if (r.method != route.method) return plain("method not allowed", 405);
        return (this->*route.fn)(r);
    }
    return plain("not found", 404);
}

Reply GameServer::time_sync(const Request& r) {
    const Signed s = signed_request(parse_form(r.query), {}, options_.sign_key);
    if (s.refusal) return *s.refusal;
    const std::int64_t t = now();
    const std::string tt = text_of_number(t), dt = date_time_text(t);
    json j = {{"datetime", dt}, {"timestamp", t}, {"time", t}, {"random", s.random}};
    j["sign"] = sign_of({tt, dt, tt, s.text}, options_.sign_key);
    return json_reply(j);
}

Reply GameServer::register_player(const Request& r) {
    Fields q = parse_form(r.query);
    auto R = parse_random(field(q, "random"));
    if (!R) return bad("random missing");
    std::string name = field(q, "name");
    // The client sends its registration again while no answer has been stored, so one device
    // asking twice is one player. A device id we cannot keep identifies nobody.
    std::string device = field(q, "mac");
    if (!clean_text(device, kDeviceMax, kNameForbidden)) device.clear();
    const std::int64_t t = now();
    int code = 0;
    std::string uuid;
    if (!name.empty() && clean_text(name, kNameMax, kNameForbidden)) {
        // Registration is unsigned, so a cap on new accounts per address is what stops one
        // peer from making them without end; a known device asking again makes none and is
        // always answered. The client takes the refusal as a failure and asks again later.
        if (!store_->device_known(device) && !registrations_.allow(r.address, t))
            return plain("too many registrations", 429);
        uuid = store_->register_device(device, name, t);
        // A device registered before gets its account back under the account's own name.
        if (auto p = store_->player(uuid)) name = p->name;
    } else {
        code = 1;  // the client tells the player the name is taken or holds illegal characters
    }
    // The reply is signed over the name it carries; damaged text is not echoed.
    if (!clean_text(name, 1000)) name.clear();
    const std::string rt = text_of_number(*R), tt = text_of_number(t);
    json j = {{"code", code}, {"uuid", uuid}, {"name", name}, {"time", t}, {"random", *R}};
    j["sign"] = sign_of({rt, text_of_number(code), uuid, name, tt}, options_.sign_key);
    return json_reply(j);
}

Reply GameServer::configuration(const Request& r) {
    const Signed s = signed_request(parse_form(r.query), {}, options_.sign_key);
    if (s.refusal) return *s.refusal;
    const std::int64_t t = now();
    const std::string day = date_time_text(t);
    const int server_day = std::stoi(day.substr(0, 4) + day.substr(5, 2) + day.substr(8, 2));
    json j = content().config_fields(server_day);
    j["time"] = t;
    j["random"] = s.random;
    j["sign"] = sign_of({s.text, j["str"].get<std::string>(), text_of_number(t)}, options_.sign_key);
    return json_reply(j);
}

Reply GameServer::user(const Request& r) {
    Fields f = parse_form(r.body);
    const std::string cmd = field(f, "cmd");
    if (cmd == "token") return token(f);
    if (cmd == "upload") return upload(f);
    if (cmd == "download") return download(f);
    if (cmd == "mailok") return mail_applied(f);
    if (cmd == "submit") {
        const std::string type = field(f, "type");
        if (type == "6") return rename(f);
        if (type == "7") return profile_flag(f);
        return bad("unknown submit type");
    }
    return bad("unknown cmd");
}

Reply GameServer::token(const Fields& f) {
    const std::string uuid = field(f, "uuid");
    const Signed s = signed_request(f, {uuid}, options_.sign_key);
    if (s.refusal) return *s.refusal;
    auto p = store_->player(uuid);
    // An account this server never made: a failure, so the client stays offline rather than
    // being told that another device holds it.
    if (!p) return plain("unknown player", 404);
    // A device showing the token a transfer left pending has applied that save: only now
    // does the account move to it, and the old device's token stop matching.
    const std::string shown = field(f, "token");
    if (!shown.empty() && shown != p->token && shown.size() <= 64 && store_->confirm_transfer(uuid, shown))
        p = store_->player(uuid);
    return json_reply(str_reply(s, p->token, now(), options_.sign_key));
}

Reply GameServer::upload(const Fields& f) {
    const std::string R = field(f, "random"), uuid = field(f, "uuid"), save = field(f, "save"), iap = field(f, "iap");
    if (!same_sign(field(f, "sign"), sign_of({R, uuid, save, iap}, options_.sign_key))) return plain(kSignErr);
    // "5" is the client's "upload refused".
    auto p = store_->player(uuid);
    if (!p || save.size() <= 500 || !decodes_as_save(save)) return plain("5");
    const std::int64_t t = now();
    store_->put_save(uuid, save, field(f, "mt"), field(f, "star"), field(f, "astar"), t);
    return json_reply({{"savetime", date_time_text(t)}});
}

Reply GameServer::download(const Fields& f) {
    auto R = parse_random(field(f, "random"));
    if (!R) return bad("random missing");
    const std::string rt = text_of_number(*R);
    const std::int64_t t = now();
    const std::string tt = text_of_number(t);
    const std::string code = field(f, "sid");
    // The new device's token, pending until that device shows it in a token check: a save
    // that never got applied leaves the old device playing and the code usable. A second
    // download of the code draws a fresh token, so only the last downloader can confirm.
    const std::string token = random_code(32, "0123456789abcdef");
    std::optional<Player> p;
    if (!code.empty() && code.size() <= 64) {
        if (auto uuid = store_->open_transfer(code, token)) p = store_->player(*uuid);
    }
    if (!p) {
        // No "save" and no token: the client tells the player the code is wrong.
        json j = {{"uuid", ""}, {"name", ""}, {"token", ""}, {"time", t}, {"random", *R}};
        j["sign"] = sign_of({rt, "", "", "", "", tt}, options_.sign_key);
        return json_reply(j);
    }
    json j = {{"save", p->save}, {"uuid", p->uuid},   {"name", p->name},   {"token", token},
              {"detail", p->detail}, {"s1data", p->mt}, {"time", t}, {"random", *R}};
    j["sign"] = sign_of({rt, p->uuid, p->name, p->save, token, tt}, options_.sign_key);
    return json_reply(j);
}

Reply GameServer::rename(const Fields& f) {
    const std::string uuid = field(f, "uuid"), name = field(f, "name");
    const Signed s = signed_request(f, {uuid, name}, options_.sign_key);
    if (s.refusal) return *s.refusal;
    std::string code = "ok";
    if (!store_->player(uuid))
        code = "unknown";
    else if (name.empty() || !clean_text(name, kNameMax, kNameForbidden))
        code = "invalid";
    else if (store_->name_taken(name, uuid))
        code = "exists";
    else
        store_->set_name(uuid, name);
    const std::int64_t t = now();
    json j = {{"code", code}, {"time", t}, {"random", s.random}};
    j["sign"] = sign_of({s.text, text_of_number(t)}, options_.sign_key);
    return json_reply(j);
}

Reply GameServer::profile_flag(const Fields& f) {
    const std::string uuid = field(f, "uuid"), flag = field(f, "flag");
    const Signed s = signed_request(f, {uuid, flag}, options_.sign_key);
    if (s.refusal) return *s.refusal;
    // Nine digits at most: frame, icon and decoration, or a plain frame number.
    if (!all_digits(flag, 9)) return bad("flag must be digits");
    std::optional<std::string> detail;
    if (auto it = f.find("detail"); it != f.end()) {
        if (!clean_text(it->second, kDetailMax)) return bad("detail too long or damaged");
        detail = it->second;
    }
    if (!store_->player(uuid)) return plain("unknown player", 404);
    store_->set_flag(uuid, flag, detail);
    const std::int64_t t = now();
    json j = {{"time", t}, {"random", s.random}};
    j["sign"] = sign_of({s.text, text_of_number(t)}, options_.sign_key);
    return json_reply(j);
}

Reply GameServer::mailbox(const Request& r) {
    Fields q = parse_form(r.query);
    const std::string uuid = field(q, "uuid");
    const Signed s = signed_request(q, {uuid}, options_.sign_key);
    if (s.refusal) return *s.refusal;
    // The items stay until the device confirms them (cmd=mailok); a full mailbox comes over
    // in parts, the rest after those are confirmed. The client reads no reply above its body
    // limit, so a reply of long texts carries fewer items (one always fits).
    std::vector<MailItem> mail = store_->pending_mail(uuid, kMailPerReply);
    const std::int64_t t = now();
    for (;;) {
        json list = json::array();
        for (const MailItem& m : mail)
            list.push_back({{"uuid", "m" + std::to_string(m.id)}, {"details", m.details}, {"item", m.item}});
        const std::string str = list.dump(-1, ' ', false, json::error_handler_t::replace);
        Reply reply = json_reply(str_reply(s, str, t, options_.sign_key));
        if (reply.body.size() <= kMailBodyMost || mail.size() <= 1) return reply;
        mail.pop_back();
    }
}

Reply GameServer::mail_applied(const Fields& f) {
    const std::string uuid = field(f, "uuid"), ids = field(f, "ids"), shown = field(f, "token");
    const Signed s = signed_request(f, {uuid, ids, shown}, options_.sign_key);
    if (s.refusal) return *s.refusal;
    // "m12|m13": the ids the mailbox reply carried.
    std::vector<std::int64_t> wanted;
    std::size_t start = 0;
    while (start <= ids.size()) {
        std::size_t bar = ids.find('|', start);
        if (bar == std::string::npos) bar = ids.size();
        const std::string one = ids.substr(start, bar - start);
        if (!one.empty()) {
            if (one[0] != 'm' || !all_digits(one.substr(1), 18)) return bad("ids must be m<digits> joined by |");
            wanted.push_back(std::stoll(one.substr(1)));
            if (wanted.size() > kMailPerReply) return bad("too many ids");
        }
        start = bar + 1;
    }
    auto p = store_->player(uuid);
    if (!p) return plain("unknown player", 404);
    // Only the device that holds the account may say its mail arrived: a stranger who knows
    // the id could otherwise throw the player's mail away.
    if (!same_sign(shown, p->token)) return plain("not this account's device", 403);
    std::string done;
    for (std::int64_t id : store_->confirm_mail(uuid, wanted)) {
        if (!done.empty()) done += '|';
        done += "m" + std::to_string(id);
    }
    return json_reply(str_reply(s, done, now(), options_.sign_key));
}

Reply GameServer::gift(const Request& r) {
    Fields q = parse_form(r.query);
    const std::string uuid = field(q, "uuid"), code = field(q, "gift"), shown = field(q, "token");
    if (!same_sign(field(q, "sign"), sign_of({field(q, "random"), uuid, code, shown}, options_.sign_key)))
        return plain(kSignErr);
    // "0" granted (it arrives as mail), "1" used before, "2" no such code, "3" unknown player
    // or a device that does not hold the account: only the account's device claims for it.
    if (!gift_tries_.allow(r.address, now())) return plain("too many tries", 429);
    auto p = store_->player(uuid);
    if (!p || !same_sign(shown, p->token)) return plain("3");
    auto g = content().gift(code);
    if (!g) return plain("2");
    return plain(store_->claim_gift(code, uuid, g->details, g->item, now()) ? "0" : "1");
}

Reply GameServer::id_card(const Request& r) {
    // Numbers tried in bulk would turn the check into a lookup of who is an adult.
    if (!id_checks_.allow(r.address, now())) return plain("too many checks", 429);
    return id_card_answer(r);
}

Reply GameServer::id_card_answer(const Request& r) {
    // The name and number are read, checked and forgotten: never stored, never logged.
    Fields f = parse_form(r.body);
    const std::string number = field(f, "idcard"), name = field(f, "name");
    if (!same_sign(field(f, "sign"), sign_of({number, name}, options_.sign_key))) return plain(kSignErr);
    // "0" adult, "1" under 18, "3" not a valid number or name. Nothing is kept.
    if (name.empty() || !clean_text(name, 30) || number.size() != 18) return plain("3");
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char kCheck[] = "10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        if (number[i] < '0' || number[i] > '9') return plain("3");
        sum += (number[i] - '0') * kWeights[i];
    }
    char last = number[17] == 'x' ? 'X' : number[17];
    if (last != kCheck[sum % 11]) return plain("3");
    const int year = std::stoi(number.substr(6, 4)), month = std::stoi(number.substr(10, 2)),
              day = std::stoi(number.substr(12, 2));
    eng::DateTime birth{year, month, day};
    eng::DateTime check = eng::utc_time(eng::from_utc(birth));
    if (month < 1 || month > 12 || check.day != day || check.month != month || year < 1900) return plain("3");
    const std::string today = date_time_text(now());
    const int ty = std::stoi(today.substr(0, 4)), tm = std::stoi(today.substr(5, 2)), td = std::stoi(today.substr(8, 2));
    if (year * 10000 + month * 100 + day > ty * 10000 + tm * 100 + td) return plain("3");
    int age = ty - year - ((tm < month || (tm == month && td < day)) ? 1 : 0);
    return plain(age >= 18 ? "0" : "1");
}

// ---- operator tools -----------------------------------------------------------------------

std::string GameServer::issue_transfer_code(const std::string& uuid) {
    std::lock_guard lock(mutex_);
    if (!store_->player(uuid)) return {};
    // No 0/O or 1/I: the player types it from a message.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string code = random_code(8, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
        try {
            store_->add_transfer_code(code, uuid, now());
            return code;
        } catch (const StoreError&) {
            // a clash with an earlier code: draw again
        }
    }
    return {};
}

bool GameServer::send_mail(const std::string& uuid, const std::string& details, const std::string& item_json) {
    std::lock_guard lock(mutex_);
    json item = json::parse(item_json, nullptr, false);
    if (item.is_discarded() || !item.is_array() || !store_->player(uuid)) return false;
    for (const json& e : item)
        if (!e.is_number()) return false;
    const std::string list = item.dump();
    if (!mail_fits(details, list)) return false;
    store_->add_mail(uuid, details, list, now());
    return true;
}

}  // namespace server

// ---- the league server ------------------------------------------------------------------------

namespace server {

namespace {

constexpr std::size_t kIdMax = 20;
constexpr std::size_t kRecordMax = 20000;

std::optional<std::int64_t> whole(const std::string& s) {
    if (!all_digits(s, 15)) return std::nullopt;
    return std::stoll(s);
}

// A posted result: digits with at most two decimals ("183.50"), nothing else.
std::optional<double> score_of(const std::string& s) {
    const std::size_t dot = s.find('.');
    const std::string head = s.substr(0, dot);
    if (!all_digits(head, 12)) return std::nullopt;
    if (dot != std::string::npos) {
        const std::string tail = s.substr(dot + 1);
        if (!all_digits(tail, 2)) return std::nullopt;
    }
    return std::stod(s);
}

int league_state(const League& l, std::int64_t now) { return l.starts == 0 ? 0 : now < l.ends ? 1 : 2; }

// A list of `n` numbers from lo to hi as JSON text.
std::string random_line(std::mt19937_64& rng, int n, int lo, int hi) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back(lo + static_cast<int>(rng() % static_cast<std::uint64_t>(hi - lo + 1)));
    return list.dump();
}

}  // namespace

Reply GameServer::league(const Request& r) {
    Fields f = parse_form(r.body);
    const std::string cmd = field(f, "cmd"), uuid = field(f, "uuid");
    if (!all_digits(uuid, kIdMax)) return bad("uuid must be digits");
    if (cmd == "signup") return league_signup(f);
    if (cmd == "status") return league_status(f);
    if (cmd == "rank") return league_rank(f);
    if (cmd == "submit") return league_submit(f);
    const std::int64_t t = now();
    if (cmd == "query") {
        json j = json::object();
        bool any = false;
        for (int type = 1; type <= 3; ++type) {
            const std::int64_t id = store_->joined_league(uuid, type, t);
            any = any || id > 0;
            j["leagueid" + std::to_string(type)] = id;
        }
        return any ? json_reply(j) : plain("null");
    }
    if (cmd == "queryplayer") {
        auto id = whole(field(f, "leagueid"));
        if (!id) return bad("leagueid must be digits");
        auto record = store_->league_record(*id, uuid);
        if (!record) return plain("null");
        return json_reply(json{{"info", *record}});
    }
    return bad("unknown cmd");
}

Reply GameServer::league_signup(const Fields& f) {
    const std::string uuid = field(f, "uuid"), type_text = field(f, "type");
    if (type_text != "1" && type_text != "2" && type_text != "3") return bad("unknown league type");
    const int type = type_text[0] - '0';
    if (!store_->player(uuid)) return plain("unknown player", 404);
    const std::int64_t t = now();
    // One unfinished contest of a type at a time: the client then asks which it is in.
    if (store_->joined_league(uuid, type, t) > 0) return plain("0");
    std::optional<League> open = store_->open_league(type, options_.league_capacity, t);
    std::int64_t id = 0;
    if (open) {
        id = open->id;
    } else {
        static thread_local std::mt19937_64 rng{std::random_device{}()};
        League l;
        l.type = type;
        l.created = t;
        // Everyone of an arcade contest plays one hero on one map; a speed contest's players
        // meet the same enemies with the same guns on one map.
        if (type == 2) l.hero = static_cast<int>(rng() % 13);
        if (type != 1) l.map = static_cast<int>(rng() % 10);
        if (type == 3) {
            l.bossline = random_line(rng, 25, 1, 50);
            l.gunline = random_line(rng, 25, 1, 40);
        }
        id = store_->create_league(l);
    }
    store_->join_league(id, uuid, t);
    if (auto l = store_->league(id); l && l->starts == 0 && l->entrants >= options_.league_min_players)
        store_->start_league(id, t, t + options_.league_length);
    return plain(text_of_number(id));
}

Reply GameServer::league_status(const Fields& f) {
    auto id = whole(field(f, "leagueid"));
    if (!id) return bad("leagueid must be digits");
    auto l = store_->league(*id);
    if (!l) return plain("null");
    const std::int64_t t = now();
    json j = {{"leagueid", l->id}, {"state", league_state(*l, t)}, {"coun", l->entrants}, {"hero", l->hero}};
    j["endtime"] = l->starts == 0 ? "" : date_time_text(l->ends);
    if (l->map >= 0) j["map"] = l->map;
    if (l->type == 3) {
        j["bossline"] = l->bossline;
        j["gunline"] = l->gunline;
    }
    return json_reply(j);
}

Reply GameServer::league_rank(const Fields& f) {
    auto id = whole(field(f, "leagueid"));
    if (!id) return bad("leagueid must be digits");
    auto l = store_->league(*id);
    json rows = json::array();
    if (l)
        for (const LeagueEntry& e : store_->league_ranking(l->id, l->type == 3, 50)) {
            const double flag = all_digits(e.flag, 9) ? std::stod(e.flag) : 100999999;
            json row = {{"name", e.name}, {"score", e.score}, {"flag", flag}, {"uuid", e.uuid}};
            // A player without a signature sends none, and the boards centre the name.
            if (!e.detail.empty()) row["detail"] = e.detail;
            rows.push_back(std::move(row));
        }
    return json_reply(rows);
}

Reply GameServer::league_submit(const Fields& f) {
    const std::string uuid = field(f, "uuid"), id_text = field(f, "leagueid"), score_text = field(f, "score"),
                      type = field(f, "type"), info = field(f, "info");
    if (!same_sign(field(f, "sign"), sign_of({id_text, score_text, type, info}, options_.sign_key)))
        return plain(kSignErr);
    auto id = whole(id_text);
    auto score = score_of(score_text);
    if (!id || !score) return plain("3");
    auto l = store_->league(*id);
    if (!l || !store_->in_league(l->id, uuid) || type != std::to_string(l->type)) return plain("3");
    const std::int64_t t = now();
    const int state = league_state(*l, t);
    if (state == 0) return plain("2");
    if (state == 2) return plain("1");
    // The record carries the player's name and lines of the run: it must be clean text.
    if (!clean_text(info, kRecordMax)) return plain("5");
    store_->post_league_score(l->id, uuid, *score, info, l->type == 3, t);
    return plain("0");
}

Reply GameServer::version(const Request&) {
    // Any code but 0 keeps a build in its normal variant; this server never asks for the other.
    return json_reply(json{{"code", 1}});
}

}  // namespace server
