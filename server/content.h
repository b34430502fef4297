#pragma once
// What the configuration replies carry: notices, build codes, the server state, the star
// multiplier, the per-floor lines of the speed and challenge modes, world quests, reward and
// version numbers, bonus windows, boss tuning, web addresses, the companion's lines, the
// thanks list and extra enemy lines; plus the gift codes. Built-in values stand until the
// JSON file (server/config.json) names a key; a line or quest list the file leaves out is
// drawn anew each server day, the same for every player.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace server {

struct Gift {
    std::string details;  // the mail text
    std::string item;     // JSON text of the reward list, as mail carries it
};

// The longest mail item the client takes, in characters: one longer item would make it
// refuse the player's whole mailbox reply.
inline constexpr std::size_t kMailDetailsMax = 1000;
inline constexpr std::size_t kMailItemMax = 200;
bool mail_fits(std::string_view details, std::string_view item);

class Content {
public:
    Content();  // the built-in content

    // The built-in content with the file's valid keys laid over it. A missing file is no
    // error; a damaged file or a key of the wrong form keeps the built-in value, and each
    // reason goes to `warnings`.
    static Content load(const std::string& path, std::vector<std::string>* warnings = nullptr);
    // The same from JSON text already read.
    static Content parse(const std::string& text, std::vector<std::string>* warnings = nullptr);

    // The configuration reply without its check fields (`time`, `random`, `sign`): "notice",
    // "news", "up_url", "newday", "rank_url", "down_url" and "str", list values as JSON texts.
    // `server_day` (yyyymmdd) picks the day's lines.
    nlohmann::json config_fields(int server_day) const;

    std::optional<Gift> gift(const std::string& code) const;
    int utc_offset_seconds() const { return utc_offset_seconds_; }

private:
    nlohmann::json values_;  // every key but the gifts, in its file form (lists as arrays)
    nlohmann::json gifts_ = nlohmann::json::object();
    int utc_offset_seconds_ = 8 * 3600;
};

// The day's lines when the file fixes none: the same server day gives the same lists.
nlohmann::json daily_list(const std::string& key, int server_day);

}  // namespace server
