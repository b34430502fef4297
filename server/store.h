#pragma once
// The server's records in one SQLite file: players (name, device token, the device that
// registered it, profile flag and signature, the last uploaded save), transfer codes, mailbox items and gift claims.
// Every statement is prepared with bound parameters. A failing database call throws
// StoreError; the request layer turns it into a plain error reply.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace server {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Player {
    std::string uuid;     // a text of digits
    std::string name;
    std::string token;    // "" until a confirmed transfer hands the account to a new device
    std::string flag;     // profile flag id as sent, "" before the first upload
    std::string detail;   // profile signature
    std::string save;     // URL-safe base64 of the save as uploaded, "" before the first upload
    std::string mt;       // the entry book text, not encoded
    std::string star, astar;
    std::int64_t savetime = 0;  // Unix seconds of the last accepted upload, 0 none
};

// A league contest: type 1 regular, 2 arcade, 3 speed. It starts once enough players
// have signed up and ends a fixed time after its start.
struct League {
    std::int64_t id = 0;
    int type = 1;
    std::int64_t created = 0;
    std::int64_t starts = 0;   // Unix seconds, 0 until it has enough players
    std::int64_t ends = 0;
    int hero = -1, map = -1;   // the arcade and speed contests' fixed hero and map
    std::string bossline, gunline;   // the speed contest's enemy and gun lines, JSON texts
    std::int64_t entrants = 0;
};

// A contestant's posted result with what the boards show of the player.
struct LeagueEntry {
    std::string uuid, name, flag, detail;
    double score = 0;
};

struct MailItem {
    std::int64_t id = 0;
    std::string details;  // the message shown to the player
    std::string item;     // JSON text of a list of numbers: the reward type and its arguments
};

class Store {
public:
    // Opens or creates the database file. Throws StoreError when it cannot.
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The account registered from this device, made under `name` when the device has none
    // yet; its id. An empty device id names no device: every call makes a new account.
    std::string register_device(std::string_view device, std::string_view name, std::int64_t now);
    // Whether this device already has its account (an empty id names no device).
    bool device_known(std::string_view device);
    std::optional<Player> player(std::string_view uuid);
    // True when a player other than `except_uuid` carries this name.
    bool name_taken(std::string_view name, std::string_view except_uuid);
    void set_name(std::string_view uuid, std::string_view name);
    void set_flag(std::string_view uuid, std::string_view flag, const std::optional<std::string>& detail);
    void put_save(std::string_view uuid, std::string_view save, std::string_view mt, std::string_view star,
                  std::string_view astar, std::int64_t now);

    // A transfer moves an account in two steps, so that a device that never applied the save
    // cannot lock the old one out: the download leaves a pending token on the code, and the
    // account takes that token only when the new device shows it in a token check.
    void add_transfer_code(std::string_view code, std::string_view uuid, std::int64_t now);
    // The player of an unused code whose account holds a save, with `token` now pending on the
    // code (replacing one an earlier download of it left); nothing for an unknown or used code
    // or an account without a save. The code stays usable until confirmed.
    std::optional<std::string> open_transfer(std::string_view code, std::string_view token);
    // When an unused code of the player has `token` pending: the account takes the token and
    // the code is used up, together. False (nothing changed) otherwise.
    bool confirm_transfer(std::string_view uuid, std::string_view token);

    void add_mail(std::string_view uuid, std::string_view details, std::string_view item, std::int64_t now);
    // The items not yet confirmed, oldest first, at most `limit`. Fetching changes nothing:
    // an item stays until the player's device says it has applied it, so a reply that is lost
    // or dropped (the client hands out mail only in the theatre) loses no mail.
    std::vector<MailItem> pending_mail(std::string_view uuid, std::size_t limit);
    // Marks the player's items with these ids delivered; the ids that were the player's and
    // still pending. Confirming twice changes nothing the second time.
    std::vector<std::int64_t> confirm_mail(std::string_view uuid, const std::vector<std::int64_t>& ids);

    // Records that the player used the gift code and mails its reward, together; false (and
    // nothing mailed) when the player had used it before.
    bool claim_gift(std::string_view code, std::string_view uuid, std::string_view details, std::string_view item,
                    std::int64_t now);

    // ---- leagues ----
    std::optional<League> league(std::int64_t id);
    // The newest contest of the type that has not ended by `now` and has room, or nothing.
    std::optional<League> open_league(int type, std::int64_t capacity, std::int64_t now);
    std::int64_t create_league(const League& l);
    // Adds the player to the contest; false when already in it.
    bool join_league(std::int64_t league, std::string_view uuid, std::int64_t now);
    void start_league(std::int64_t league, std::int64_t starts, std::int64_t ends);
    // The newest contest of the type the player is in that has not ended by `now`; 0 none.
    std::int64_t joined_league(std::string_view uuid, int type, std::int64_t now);
    bool in_league(std::int64_t league, std::string_view uuid);
    // Keeps the better of the stored and the new result (higher, or lower when `lower_wins`)
    // with the run record that made it.
    void post_league_score(std::int64_t league, std::string_view uuid, double score, std::string_view info,
                           bool lower_wins, std::int64_t now);
    // The posted results, best first, at most `limit`.
    std::vector<LeagueEntry> league_ranking(std::int64_t league, bool lower_wins, std::size_t limit);
    // The run record of the player's posted result; nothing when none was posted.
    std::optional<std::string> league_record(std::int64_t league, std::string_view uuid);

private:
    void create_league_tables();
    void exec(const char* sql);
    bool has_column(const char* table, const char* column);
    std::string insert_player(std::string_view name, std::string_view device, std::int64_t now);
    sqlite3* db_ = nullptr;
};

}  // namespace server
