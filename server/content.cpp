#include "server/content.h"

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/util/utf8.h"

namespace server {

using nlohmann::json;

namespace {

// The build's data version; a code above it makes the client ask for an update.
constexpr int kDataVersion = 6003;

enum class Form { text, number, numbers, texts };

struct Key {
    const char* name;
    Form form;
};

// Every key the replies carry, with the form the file must give it.
constexpr Key kKeys[] = {
    {"notice", Form::text},       {"news", Form::text},           {"guncode", Form::number},
    {"guncode2", Form::number},   {"open", Form::number},         {"staradd", Form::number},
    {"map", Form::number},        {"rewards", Form::numbers},     {"actimeline", Form::numbers},
    {"enemydata", Form::numbers}, {"topic", Form::numbers},       {"timebossline", Form::numbers},
    {"timegunline", Form::numbers}, {"cbossline", Form::numbers}, {"cgunline", Form::numbers},
    {"quest", Form::texts},       {"up_url", Form::texts},        {"newday", Form::texts},
    {"rank_url", Form::texts},    {"down_url", Form::texts},
};

// Lists and values the file may leave to the day.
constexpr const char* kDaily[] = {"timebossline", "timegunline", "cbossline", "cgunline", "quest", "map"};

bool is_daily(const std::string& key) {
    for (const char* k : kDaily)
        if (key == k) return true;
    return false;
}

bool is_number_text(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(v);
}

bool fits(const json& v, Form form) {
    switch (form) {
        case Form::text: return v.is_string();
        case Form::number: return v.is_number() && std::isfinite(v.get<double>());
        case Form::numbers:
            if (!v.is_array()) return false;
            for (const json& e : v)
                if (!((e.is_number() && std::isfinite(e.get<double>())) || (e.is_string() && is_number_text(e))))
                    return false;
            return true;
        case Form::texts:
            if (!v.is_array()) return false;
            for (const json& e : v)
                if (!e.is_string()) return false;
            return true;
    }
    return false;
}

std::string text_of(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

Content::Content() {
    values_ = {
        // No announcement: a notice numbered above the build's data version opens at every
        // theatre visit and again every 3000 steps there, so it is kept for real news such as
        // a maintenance warning.
        {"notice", "null"},
        {"news", "6.0.3版本更新#新增地图[星海回廊]#联赛结算时可以选择自动上传分数"},
        {"guncode", kDataVersion},
        {"guncode2", kDataVersion},
        {"open", 1},
        {"staradd", 1},
        // reward 0: stars per daily-challenge step; 17: newest data version; 18, 19: page versions.
        {"rewards", {200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kDataVersion, 0, 0}},
        // The training bonus of the star shows: 19:00 to 21:00, 5 points.
        {"actimeline", {19, 21, 5}},
        // Boss tuning in three groups of five: regular and arcade, challenge, speed.
        {"enemydata", {10, 0, 0, 1, 1, 2, 1, 0, 0, 1, 1, 0, 0, 1, 1}},
        // No rate-up window: no featured gun or outfit, no hours.
        {"topic", {0, 0, 0, 0}},
        // The update page and the download page; empty until an operator has one.
        {"up_url", {"", "", "", ""}},
        {"newday",
         {"新的一天,新的台阶!", "今天也要一枪命中哦", "别忘了领取每日签到奖励", "世界任务每两小时刷新一次"}},
        {"rank_url", {"1|所有坚持登顶的玩家"}},
        {"down_url", {"&1&这一层归我了!", "&2&你的子弹太慢了"}},
    };
}

Content Content::load(const std::string& path, std::vector<std::string>* warnings) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Content{};
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), warnings);
}

Content Content::parse(const std::string& text, std::vector<std::string>* warnings) {
    Content c;
    auto warn = [&](std::string w) {
        if (warnings) warnings->push_back(std::move(w));
    };
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        warn("the configuration file is not a JSON object; built-in content used");
        return c;
    }
    for (const Key& k : kKeys) {
        auto it = doc.find(k.name);
        if (it == doc.end()) continue;
        if (fits(*it, k.form))
            c.values_[k.name] = *it;
        else
            warn(std::string("\"") + k.name + "\" has the wrong form; built-in value kept");
    }
    if (auto it = doc.find("utc_offset_hours"); it != doc.end()) {
        if (it->is_number() && std::isfinite(it->get<double>()) && std::abs(it->get<double>()) <= 14)
            c.utc_offset_seconds_ = static_cast<int>(std::lround(it->get<double>() * 3600));
        else
            warn("\"utc_offset_hours\" must be a number of hours from -14 to 14; 8 kept");
    }
    if (auto it = doc.find("gifts"); it != doc.end()) {
        if (!it->is_object()) {
            warn("\"gifts\" must be an object of codes");
        } else {
            for (auto g = it->begin(); g != it->end(); ++g) {
                const json& v = g.value();
                bool ok = !g.key().empty() && v.is_object() && v.contains("details") && v["details"].is_string() &&
                          v.contains("item") && fits(v["item"], Form::numbers);
                if (ok && !mail_fits(v["details"].get<std::string>(), text_of(v["item"])))
                    warn("gift \"" + g.key() + "\" is longer than a mail the game takes");
                else if (ok)
                    c.gifts_[g.key()] = v;
                else
                    warn("gift \"" + g.key() + "\" needs a text \"details\" and a number list \"item\"");
            }
        }
    }
    return c;
}

json Content::config_fields(int server_day) const {
    auto value = [&](const char* key) -> json {
        auto it = values_.find(key);
        if (it != values_.end()) return *it;
        return daily_list(key, server_day);
    };
    json inner = json::object();
    inner["guncode"] = value("guncode");
    inner["guncode2"] = value("guncode2");
    inner["open"] = value("open");
    inner["staradd"] = value("staradd");
    inner["map"] = value("map");
    for (const char* key : {"timebossline", "timegunline", "cbossline", "cgunline", "quest", "rewards", "actimeline",
                            "enemydata", "topic"})
        inner[key] = text_of(value(key));

    json out = json::object();
    out["notice"] = value("notice");
    out["news"] = value("news");
    for (const char* key : {"up_url", "newday", "rank_url", "down_url"}) out[key] = text_of(value(key));
    out["str"] = text_of(inner);
    return out;
}

std::optional<Gift> Content::gift(const std::string& code) const {
    auto it = gifts_.find(code);
    if (it == gifts_.end()) return std::nullopt;
    return Gift{(*it)["details"].get<std::string>(), text_of((*it)["item"])};
}

bool mail_fits(std::string_view details, std::string_view item) {
    return eng::utf8_length(details) <= kMailDetailsMax && eng::utf8_length(item) <= kMailItemMax;
}

json daily_list(const std::string& key, int server_day) {
    if (!is_daily(key)) return nullptr;
    // One stream per key and day: a plain engine whose output is fixed by its definition.
    std::uint32_t key_hash = 2166136261u;  // FNV-1a: the same on every build
    for (unsigned char ch : key) key_hash = (key_hash ^ ch) * 16777619u;
    std::seed_seq seq{static_cast<std::uint32_t>(server_day), key_hash};
    std::mt19937 rng(seq);
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
    json list = json::array();
    if (key == "map") return pick(0, 10);
    if (key == "timebossline" || key == "timegunline") {
        // One entry per boss floor of the hundred-floor race.
        for (int i = 0; i < 50; ++i) list.push_back(key == "timebossline" ? pick(1, 50) : pick(1, 40));
    } else if (key == "cbossline" || key == "cgunline") {
        for (int i = 0; i < 30; ++i) list.push_back(key == "cbossline" ? pick(1, 50) : pick(1, 40));
    } else {
        // Six sets of four world quests, "id|rank|extra"; higher ranks come less often.
        static constexpr int kRankWeights[] = {40, 30, 17, 9, 4};
        for (int i = 0; i < 24; ++i) {
            int id = pick(1, 20);
            int roll = pick(0, 99), rank = 0;
            while (rank < 4 && roll >= kRankWeights[rank]) roll -= kRankWeights[rank++];
            int extra = pick(1, 10);
            list.push_back(std::to_string(id) + "|" + std::to_string(rank) + "|" + std::to_string(extra));
        }
    }
    return list;
}

}  // namespace server
