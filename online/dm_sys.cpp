/*
 * Polls a live room's comment history and turns the comments into calls on the streamer battle.
 * create() builds the address from the feed setting and sends the first request; alarm 0 sends the
 * later ones, and async_http() passes a completed answer to take_document(). That refills four
 * parallel arrays, where one index means one comment, and commands() reads them back for sign-ups
 * and orders. GTS carries a timestamp between replies, so room comments at or below it are
 * skipped, while administrators' comments run again with each reply that lists them.
 */
#include "online/dm_sys.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

#include "core/utility.h"
#include "engine/net/http.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "hub/streamer.h"
#include "objects/net.h"
#include "objects/sys_level.h"

#ifndef STAIRDUEL_LIVE_API
#error "the live-room feed's address is a setting of the build"
#endif

namespace game {

namespace {

// A starting size, not a limit: two lists of up to kDmListMax (200) comments can use slots up to
// 399.
constexpr std::size_t kBlankSlots = 25;
constexpr const char* kHistoryPath = "/xlive/web-room/v1/dM/gethistory";

// A poll's body, decoded on the network's own thread: a busy room's history can be large.
struct ParsedFeed : eng::AsyncPayload {
    nlohmann::json document;
};

// Runs away from the game's thread, so it touches only its argument and the new object. With
// exceptions off, a malformed body gives a discarded value, which take_document() treats as a
// reply without data.
std::shared_ptr<const eng::AsyncPayload> parse_feed(const std::string& body) {
    auto p = std::make_shared<ParsedFeed>();
    p->document = nlohmann::json::parse(body, nullptr, false);
    return p;
}

struct Feed {
    std::string base;
    double room;
};

std::string without_slash(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

Feed& feed() {
    static Feed f{without_slash(STAIRDUEL_LIVE_API), STAIRDUEL_LIVE_ROOM};
    return f;
}

// Keeps printable characters only; markup and line-break marks would let a name restyle the
// boxes that show it.
std::string clean(const std::string& raw, std::size_t max_chars, bool strip_markup) {
    std::u32string out;
    for (char32_t c : eng::utf8_decode(raw)) {
        // Counts kept characters only; dropped ones use up none of the limit.
        if (out.size() >= max_chars) break;
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xFFFD) continue;
        // Line and paragraph separators, and the direction controls that could reorder the text
        // around a name.
        if (c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) continue;
        if (strip_markup && (c == '#' || c == '[' || c == ']' || c == '$' || c == '\\')) continue;
        out.push_back(c);
    }
    // A name of blanks alone names nobody.
    bool blank = true;
    // An empty result counts as blank too. U+3000 is the full-width space.
    for (char32_t c : out) blank = blank && (c == ' ' || c == 0x3000);
    return blank ? std::string() : eng::utf8_from(out);
}

// A missing member or one of another type gives "", where a plain get would throw.
std::string text_member(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string dm_clean_name(const std::string& raw) { return clean(raw, kDmNameChars, true); }
std::string dm_clean_text(const std::string& raw) { return clean(raw, kDmTextChars, false); }

// Read by dm_sys::create() only, so a link already running keeps the url it built.
void dm_set_feed(std::string base, double room) { feed() = {without_slash(std::move(base)), room}; }
void dm_reset_feed() { feed() = {without_slash(STAIRDUEL_LIVE_API), STAIRDUEL_LIVE_ROOM}; }
std::string dm_feed_base() { return feed().base; }
double dm_feed_room() { return feed().room; }

void dm_sys::create() {
    // 1.
    roomid = dm_feed_room();
    // The room is made whole and non-negative: -12.7 asks for room 12.
    url = dm_feed_base() + kHistoryPath + "?roomid=" + eng::num_to_text(std::floor(std::fabs(roomid)));
    dm_step_time = 180;
    // With the mark at 0, the first reply can run comments written before the link was created.
    GTS = 0;
    poll();
    // The second poll follows after 30 steps; later ones are dm_step_time apart.
    alarms[0] = 30;
}

void dm_sys::step_begin() {
    // Without the network client nobody else moves the transfers on.
    if (!eng::exists<net>()) eng::http_pump(world());
}

// Replaces the arrays before filling them, so a reply that used 60 slots leaves nothing behind in
// slots 25 to 59.
void dm_sys::blank_slots(std::size_t n) {
    for (eng::GArray* a : {&Name, &MSG, &uid, &timeline}) {
        *a = eng::GArray{};
        for (std::size_t k = 0; k < n; ++k) a->set(k, std::string());
    }
}

void dm_sys::poll() {
    eng::HttpRequest q;
    q.method = "POST";
    q.url = url;
    q.timeout_ms = 10000;
    q.decode = parse_feed;
    // Overwrites the previous id, so a late answer to an older poll no longer matches in
    // async_http().
    dm_http = eng::http_request(q);
}

void dm_sys::alarm(int n) {
    if (n != 0) return;
    // 2. A poll goes out on schedule whether or not the last one answered.
    poll();
    blank_slots(1);
    // At least one step, so a dm_step_time of 0 still schedules the next poll.
    alarms[0] = std::max(1.0, dm_step_time);
}

void dm_sys::async_http(const eng::AsyncEvent& e) {
    if (e.num("id") != dm_http) return;
    // 1. Only completion counts; the server's status is not read.
    if (e.num("status") != 0) return;
    // A reply without a decoded payload is parsed here from its text instead.
    if (auto parsed = std::dynamic_pointer_cast<const ParsedFeed>(e.payload)) take_document(parsed->document);
    else take_reply(e.text("result"));
}

void dm_sys::take_reply(const std::string& body) { take_document(nlohmann::json::parse(body, nullptr, false)); }

void dm_sys::take_document(const nlohmann::json& j) {
    // 2.
    blank_slots(kBlankSlots);
    const nlohmann::json* data = nullptr;
    if (j.is_object()) {
        auto it = j.find("data");
        if (it != j.end() && it->is_object()) data = &*it;
    }
    if (data) {
        auto fill = [&](std::size_t slot, const nlohmann::json& c) {
            Name.set(slot, dm_clean_name(text_member(c, "nickname")));
            MSG.set(slot, dm_clean_text(text_member(c, "text")));
            auto u = c.find("uid");
            if (u != c.end() && u->is_number()) uid.set(slot, u->get<double>());
            else if (u != c.end() && u->is_string()) uid.set(slot, dm_clean_text(u->get<std::string>()));
            timeline.set(slot, dm_clean_text(text_member(c, "timeline")));
        };
        // 3. Administrators' comments, every time.
        std::size_t admins = 0;
        auto a = data->find("admin");
        if (a != data->end() && a->is_array())
            for (const nlohmann::json& c : *a) {
                if (admins >= kDmListMax) break;
                if (c.is_object()) fill(admins, c);
                // An entry that is not an object still takes a slot, which stays blank.
                ++admins;
            }
        // 4. Room comments newer than the mark as it stood before this reply.
        auto r = data->find("room");
        if (r != data->end() && r->is_array()) {
            // Fixed for the whole loop because GTS moves inside it: with a mark of 100, two
            // comments stamped 105 both pass, whereas a test against GTS would drop the second.
            const double mark = GTS;
            std::size_t n = 0;
            for (const nlohmann::json& c : *r) {
                if (n >= kDmListMax) break;
                // The slot is taken before the checks, so skipped entries leave blanks that
                // commands() passes over.
                const std::size_t slot = admins + n++;
                if (!c.is_object()) continue;
                auto ci = c.find("check_info");
                if (ci == c.end() || !ci->is_object()) continue;
                auto ts = ci->find("ts");
                if (ts == ci->end() || !ts->is_number()) continue;
                const double t = ts->get<double>();
                if (!std::isfinite(t) || !(t > mark)) continue;
                fill(slot, c);
                SDM(Name.get(slot).text() + ":" + MSG.get(slot).text());
                GTS = t;
            }
        }
    }
    // 5-6.
    commands();
}

void dm_sys::commands() {
    sys_level* lv = eng::first<sys_level>();
    const std::size_t n = MSG.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::string name = Name.get(k).is_string() ? Name.get(k).text() : std::string();
        const std::string text = MSG.get(k).is_string() ? MSG.get(k).text() : std::string();
        if (name.empty() || text.empty() || !lv) continue;
        if (text == "报名") {
            streamer_sign_up(*lv, name);
            continue;
        }
        static const char* kOrders[] = {"换枪", "换装", "装弹", "升级"};
        // The position in kOrders gives the order number: "装弹" at index 2 sends order 3, so
        // rearranging the list changes what is ordered.
        for (int o = 0; o < 4; ++o)
            if (text == kOrders[o]) streamer_order(*lv, name, o + 1);
    }
}

}  // namespace game
