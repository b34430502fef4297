/*
 * Applies a decoded configuration reply to the client's fields. s_net_center drives it: texts and
 * numbers first, then the lists through net_db_line or net_db_line2, then the values picked out of
 * those lists, and last the maintenance and update decisions and the copy into a running game. A
 * number or list the reply omits keeps its earlier value, so a partial reply is a partial update.
 * Lists may come as JSON text or as real arrays, and net_list_of brings both to one form.
 */
#include "online/net_config.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/app_services.h"
#include "core/message_box.h"
#include "core/sys_all.h"
#include "engine/world/world.h"
#include "objects/net.h"
#include "objects/system.h"
#include "online/net_dispatch.h"

namespace game {

using nlohmann::json;

namespace {

// Wrapping the element under a key lets json_text convert it, so list entries follow the same text
// rules as single fields. In a number list true becomes "1" and then 1, while a JSON number skips
// the text and keeps its full double value.
eng::Value entry(const json& e, bool as_text) {
    json wrapped{{"v", e}};
    std::string text = json_text(wrapped, "v");
    if (as_text) return eng::Value(text);
    if (e.is_number()) return eng::Value(e.get<double>());
    return eng::Value(eng::Value(text).num());
}

// Writes into only on success. Unlike entry, this refuses booleans and nulls just as it does a
// missing key; s_net_center ignores the result, so the earlier value stands.
bool read_number(const json& inner, const char* key, double& into) {
    if (!inner.is_object() || !inner.contains(key)) return false;
    const json& v = inner[key];
    if (v.is_number()) into = v.get<double>();
    else if (v.is_string()) into = eng::Value(v.get<std::string>()).num();
    else return false;
    return true;
}

void inner_lists(net& self, const json& inner) {
    struct L {
        const char* key;
        eng::GArray* into;
        bool as_text;
    };
    const L lists[] = {
        {"timebossline", &self.timebossline, false}, {"quest", &self.world_quest, true},
        {"timegunline", &self.timegunline, false},   {"cbossline", &self.cbossline, false},
        {"cgunline", &self.cgunline, false},         {"rewards", &self.reward, false},
        {"actimeline", &self.actimeline, false},     {"enemydata", &self.enemy_data, false},
        {"topic", &self.topic, false},
    };
    for (const L& l : lists)
        if (inner.is_object() && inner.contains(l.key)) read_list(inner[l.key], *l.into, l.as_text);
}

// Speech lines from the server, appended after the built-in lines of their enemy.
void add_enemy_line(double enemy_id, const std::string& text) {
    sys_ALL* app = eng::first<sys_ALL>();
    // The id comes from server text, and casting a negative, NaN or huge double to size_t is
    // undefined, so it must first prove to be a whole number from 0 to 1000. An id of 3.5 or 1001
    // drops the line.
    if (!app || !std::isfinite(enemy_id) || enemy_id < 0 || enemy_id > 1000 ||
        enemy_id != std::floor(enemy_id))
        return;
    app->e_dialog[static_cast<std::size_t>(enemy_id)].arr().push(eng::Value(text));
}

void copy_lines_into_run(net& self) {
    game::system* run = eng::first<game::system>();
    if (!run) return;
    // A run holds lists of its own, so a configuration that arrives while one exists has to be
    // copied across. The first 50 positions are overwritten.
    const std::pair<eng::GArray*, const eng::GArray*> lines[] = {
        {&run->timebossline, &self.timebossline}, {&run->timegunline, &self.timegunline},
        {&run->cbossline, &self.cbossline},       {&run->cgunline, &self.cgunline}};
    for (const auto& [to, from] : lines)
        for (std::size_t i = 0; i < 50; ++i) to->set(i, from->get(i));
}

}  // namespace

std::optional<json> net_list_of(const json& value) {
    // With exceptions switched off, a broken text yields a discarded value instead of a throw.
    json v = value.is_string() ? json::parse(value.get<std::string>(), nullptr, false) : value;
    if (v.is_discarded()) return std::nullopt;
    // Assignment takes its operand by value, so the nested element is copied before the object
    // around it goes. One level is unwrapped.
    if (v.is_object() && v.contains("default")) v = v["default"];
    if (!v.is_array()) return std::nullopt;
    return v;
}

bool read_list(const json& value, eng::GArray& into, bool as_text) {
    auto list = net_list_of(value);
    if (!list) return false;
    std::size_t n = 0;
    // A list shorter than the one before leaves the old tail in place: 3 entries over 20 replace 0
    // to 2 and keep 3 to 19.
    for (const json& e : *list) into.set(n++, entry(e, as_text));
    return true;
}

// "&12&hi&you" gives 12 and "hi&you": the second mark ends the number, and later marks belong to
// the text. With fewer than two marks the text is the whole line.
std::pair<double, std::string> xid_string(const std::string& line) {
    std::string number;
    std::string text = line;
    int marks = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '&') {
            if (++marks == 2) {
                text = line.substr(i + 1);
                break;
            }
        } else {
            number += line[i];
        }
    }
    double value = std::numeric_limits<double>::quiet_NaN();
    if (!number.empty()) {
        char* end = nullptr;
        double d = std::strtod(number.c_str(), &end);
        // The whole number text must be consumed, so "12x" stays NaN, and so does "inf".
        if (end && *end == '\0' && std::isfinite(d)) value = d;
    }
    return {value, text};
}

void net_db_line2(net& self, const json& inner) { inner_lists(self, inner); }

void net_db_line(net& self, const json& reply, const json& inner) {
    inner_lists(self, inner);
    if (!reply.is_object()) return;
    if (reply.contains("up_url")) read_list(reply["up_url"], self.up_url, true);
    if (reply.contains("newday")) {
        if (auto l = net_list_of(reply["newday"])) {
            read_list(*l, self.net_nova, true);
            // Old entries may remain behind a shorter list, so this count tells how many came with
            // this reply.
            self.net_nova_max = static_cast<double>(l->size());
        }
    }
    if (reply.contains("rank_url")) {
        if (auto l = net_list_of(reply["rank_url"])) {
            read_list(*l, self.thxlist, true);
            self.thxlist_max = static_cast<double>(l->size());
        }
    }
    if (reply.contains("down_url")) {
        if (auto l = net_list_of(reply["down_url"])) {
            for (const json& e : *l) {
                json wrapped{{"v", e}};
                auto [id, text] = xid_string(json_text(wrapped, "v"));
                if (std::isnan(id)) continue;  // malformed: not a line of anyone's
                add_enemy_line(id, text);
            }
        }
    }
}

void s_net_center(net& self, const json& reply, const json& inner, int kind) {
    // 1. Without a notice the reply is not a configuration at all.
    if (!reply.is_object() || !reply.contains("notice")) return;
    self.Notice = json_text(reply, "notice");
    // 2.
    if (kind == 0 && reply.contains("news")) self.News = json_text(reply, "news");
    read_number(inner, "guncode", self.g_GUNCODE);
    read_number(inner, "guncode2", self.g_GUNCODE2);
    read_number(inner, "open", self.g_OPEN);
    read_number(inner, "staradd", self.g_starAdd);
    if (kind == 0) net_db_line(self, reply, inner);
    else net_db_line2(self, inner);
    read_number(inner, "map", self.c_map);
    // 3.
    self.GunUP = self.topic.num(0);
    self.OutfitsUP = self.topic.num(1);
    self.upTimeS = self.topic.num(2);
    self.upTimeE = self.topic.num(3);
    // Both topic and reward are filled by the list step above, so these reads must follow it; the
    // update test below uses this code.
    self.g_GUNCODE3 = self.reward.num(17);
    // 4. Maintenance: on the desktop the game goes on under the notice.
    if (self.g_OPEN == 2) {
        ui_info* box = s_call_info(0, "服务器维护中，详情请查看群公告");
        self.call_die = box ? box->id() : -1;
        if (is_test_mode() == 1) self.gameend = 1;
    }
    // 5. A build code newer than ours forces an update; exactly ours passes.
    for (double code : {self.g_GUNCODE2, self.g_GUNCODE3, self.g_GUNCODE}) {
        // With the version at 6003, a code of 6003 passes and 6004 forces the update. One newer
        // code of the three is enough, and it replaces a gameend of 1 set by the maintenance step.
        if (code > kDataVersion) {
            eng::Instance* box = update_info();
            self.call_die = box ? box->id() : -1;
            self.gameend = 2;
        }
    }
    // 6.
    self.netisok = 1;
    // 7.
    copy_lines_into_run(self);
}

}  // namespace game
