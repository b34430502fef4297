#include "online/mailbox.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "art/gun_count.h"
#include "bosses/costume.h"
#include "companions/pet.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "engine/io/ini.h"
#include "engine/util/clock.h"
#include "engine/world/world.h"
#include "growth/wallet.h"
#include "objects/net.h"
#include "online/net_requests.h"
#include "online/ui_message.h"

namespace game {

using nlohmann::json;

namespace {

constexpr std::string_view kDoneKey = "mail_done";
constexpr std::size_t kItemSlots = 12;   // get_item[0..11]
constexpr int kConfirmAlarm = 6;         // the client's alarm that sends the confirmation
constexpr int kCloudSaveAlarm = 9;       // the app controller's upload after a grant

std::vector<std::string> split_bars(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) bar = text.size();
        if (bar > start) out.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return out;
}

std::string join_bars(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids) out += (out.empty() ? "" : "|") + id;
    return out;
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    for (const std::string& e : v)
        if (e == s) return true;
    return false;
}

void set_done(const std::vector<std::string>& ids) { SC_INI_STR_W(kSaveSection, kDoneKey, join_bars(ids)); }

// Queues an id for the next confirmation and sends it in the next step, so the items of one
// reply go in one request.
void confirm_later(const std::string& id) {
    net* n = net_find();
    if (!n || id.empty()) return;
    if (!contains(n->mail_to_confirm, id)) n->mail_to_confirm.push_back(id);
    n->alarms[kConfirmAlarm] = 1;
}

// The device's local date-time, as the inbox keeps it beside each message.
std::string local_date_time() { return eng::date_time_text(eng::local_now()); }

// A reward argument as a whole number in the range a table accepts; nothing otherwise.
std::optional<int> whole_in(double v, int lo, int hi) {
    if (!std::isfinite(v) || v != std::floor(v) || v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

double finite_or_zero(double v) { return std::isfinite(v) ? v : 0; }

// The numbers of the inbox's message keys ("mes" and a number from 1), in order.
std::vector<long long> message_numbers(const eng::IniStore& ini) {
    constexpr std::size_t kMostDigits = 15;   // whole numbers a real holds exactly
    std::vector<long long> out;
    for (const std::string& key : ini.keys(kInboxSection)) {
        if (key.size() < 4 || key.size() > 3 + kMostDigits || key.compare(0, 3, "mes") != 0 || key[3] == '0') continue;
        long long k = 0;
        bool digits = true;
        for (std::size_t i = 3; i < key.size() && digits; ++i) {
            digits = key[i] >= '0' && key[i] <= '9';
            k = k * 10 + (key[i] - '0');
        }
        if (digits) out.push_back(k);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

// ---- the item --------------------------------------------------------------------------------

void net_item::create() {
    pp = 0;
    for (std::size_t k = 0; k < kItemSlots; ++k) get_item.set(k, -1);
    legue_moon = 0;
}

void net_item::step() {
    if (pp != 1) return;
    // An item this device granted before (its confirmation never reached the server) is
    // confirmed again and nothing else: applying twice gives once.
    if (!get_objectId.empty() && contains(mail_done(), get_objectId)) {
        confirm_later(get_objectId);
        pp = 2;
        eng::instance_destroy(*this);
        return;
    }
    // 1.
    std::string text = get_details;
    if (get_item.num(0) == 1 && text.find("联赛奖励") != std::string::npos) {
        struct Rank {
            const char* word;
            const char* line;
            double moons;
        };
        static constexpr Rank kRanks[] = {{"白金", "#排名奖励:10星月", 10},
                                          {"黄金", "#排名奖励:5星月", 5},
                                          {"白银", "#排名奖励:3星月", 3},
                                          {"黄铜", "#排名奖励:1星月", 1}};
        for (const Rank& r : kRanks) {
            if (get_details.find(r.word) == std::string::npos) continue;
            text += r.line;
            legue_moon = r.moons;
        }
    }
    // 2. and 3.
    s_call_info(0, text);
    write_mes(local_date_time() + "#" + text);
    // The grant and its mark go together, before anything else can run: a device that stops
    // after this step has both, one that stops before it has neither and gets the item again.
    const std::string id = get_objectId;
    pp = 2;
    // 4. The grant; the item is gone afterwards.
    user_event(0);
    if (!id.empty()) {
        std::vector<std::string> done = mail_done();
        if (!contains(done, id)) done.push_back(id);
        set_done(done);
        confirm_later(id);
    }
    // 5.
    if (sys_ALL* app = eng::first<sys_ALL>()) app->alarms[kCloudSaveAlarm] = 120;
}

void net_item::user_event(int n) {
    if (n != 0) return;
    const double kind = get_item.num(0);
    const double a1 = get_item.num(1), a2 = get_item.num(2);
    if (kind == 1) {
        set_star(finite_or_zero(a1));
        if (legue_moon > 0) set_moon(legue_moon);
    } else if (kind == 2 || kind == 3) {
        const bool gun = kind == 2;
        auto id = whole_in(a1, 1, gun ? kGunCount : 35);
        if (id && std::isfinite(a2)) {
            const double old = gun ? s_get_db_qq(*id) : s_get_db_outfits(*id);
            const double now = std::min(50.0, old + std::floor(a2));
            s_star_notice(gun ? 3 : 4, *id, old, now);
            if (gun) s_set_db_qq(*id, now);
            else s_set_db_outfits(*id, now);
        }
    } else if (kind == 10) {
        s_call_info(0, "给魅魔添加了衣服哦");
        auto digit = whole_in(a1, 0, 9);
        auto pos = whole_in(a2, 1, 100);
        if (digit && pos) set_cc_id(*digit, *pos);
    } else if (kind == 20) {
        s_call_info(0, "附魔突然被改变了呐");
        auto hero = whole_in(a1, 0, 12);
        auto set = whole_in(a2, 0, 1);
        auto level = whole_in(get_item.num(3), 0, 99);
        std::array<int, 5> skills{};
        bool ok = hero && set && level;
        for (std::size_t k = 0; k < 5 && ok; ++k) {
            auto s = whole_in(get_item.num(4 + k), 0, 999);
            ok = s.has_value();
            if (s) skills[k] = *s;
        }
        if (ok) set_spelf(*hero, *set, *level, skills);
    } else if (kind == 21) {
        auto badge = whole_in(a1, 1, 211);
        auto level = whole_in(a2, 0, 9);
        if (badge && level) set_ac(*badge, *level);
    } else if (kind == 23) {
        if (auto badge = whole_in(a1, 1, 211)) ac_aac(*this, *badge);
    } else if (kind == 24) {
        set_moon(std::floor(finite_or_zero(a1)));
    }
    eng::instance_destroy(*this);
}

// ---- a reply's list ------------------------------------------------------------------------------

void net_getitem_do(const json& list, bool visible) {
    const json* items = &list;
    if (list.is_object() && list.contains("default")) items = &list["default"];
    if (!items->is_array() || items->empty()) {
        if (visible) SDM("没有可以领取的奖励");
        // Nothing pending on the server: no granted id can come again.
        if (items->is_array() && !mail_done().empty()) set_done({});
        return;
    }
    // Only the ids this reply still lists can come again; the rest were confirmed.
    std::vector<std::string> listed;
    for (const json& it : *items)
        if (it.is_object() && it.contains("uuid") && it["uuid"].is_string()) listed.push_back(it["uuid"]);
    std::vector<std::string> done = mail_done(), kept;
    for (const std::string& id : done)
        if (contains(listed, id)) kept.push_back(id);
    if (kept.size() != done.size()) set_done(kept);

    for (const json& it : *items) {
        if (!it.is_object()) continue;
        net_item* item = eng::instance_create<net_item>(0, 0);
        item->pp = 1;
        auto text = [&](const char* key) {
            auto f = it.find(key);
            return f != it.end() && f->is_string() ? f->get<std::string>() : std::string{};
        };
        item->get_objectId = text("uuid");
        item->get_details = text("details");
        for (std::size_t k = 0; k < 3; ++k) item->get_item.set(k, -1);
        json reward = json::parse(text("item"), nullptr, false);
        if (reward.is_array()) {
            for (std::size_t k = 0; k < reward.size() && k < kItemSlots; ++k) {
                const json& v = reward[k];
                item->get_item.set(k, v.is_number() ? v.get<double>() : -1.0);
            }
        }
    }
}

// ---- the inbox file -------------------------------------------------------------------------------

void write_mes(const std::string& text) {
    eng::IniStore ini(save_path(kInboxFile));
    // After the last message the file holds, whatever a damaged count says: none is written over.
    const std::vector<long long> held = message_numbers(ini);
    const long long n = (held.empty() ? 0 : held.back()) + 1;
    ini.write_real(kInboxSection, "num", static_cast<double>(n));
    ini.write_string(kInboxSection, "mes" + std::to_string(n), text);
    if (!ini.close()) SDM("消息写入失败");
    eng::with<ui_message>([](ui_message& inbox) { inbox.user_event(0); });
}

std::vector<std::string> read_mes() {
    eng::IniStore ini(save_path(kInboxFile));
    const double n = ini.read_real(kInboxSection, "num", 0);
    std::vector<std::string> out;
    // Only the messages present up to the count are read, so a damaged count costs no time.
    if (!(n >= 1)) return out;
    for (long long k : message_numbers(ini)) {
        if (static_cast<double>(k) > n) break;
        out.push_back(ini.read_string(kInboxSection, "mes" + std::to_string(k), ""));
    }
    return out;
}

void clear_mes() {
    eng::IniStore ini(save_path(kInboxFile));
    ini.section_delete(kInboxSection);
    if (!ini.close()) SDM("消息清空失败");
}

// ---- confirmations -----------------------------------------------------------------------------------

std::vector<std::string> mail_done() { return split_bars(SC_INI_STR_R(kSaveSection, kDoneKey, "")); }

void net_mail_confirmed(const std::string& ids) {
    const std::vector<std::string> gone = split_bars(ids);
    if (gone.empty()) return;
    std::vector<std::string> done = mail_done(), kept;
    for (const std::string& id : done)
        if (!contains(gone, id)) kept.push_back(id);
    if (kept.size() != done.size()) set_done(kept);
}

void net_mail_confirm_now(net& self) {
    if (self.mail_to_confirm.empty()) return;
    if (self.mail_ok_in_flight) {
        self.alarms[kConfirmAlarm] = 30;
        return;
    }
    self.mail_ok_in_flight = true;
    net_mail_ok(self, join_bars(self.mail_to_confirm));
    self.mail_to_confirm.clear();
}

}  // namespace game
