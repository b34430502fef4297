/*
 * Keeps players, transfer codes, mail and gift claims in one SQLite database, which the
 * constructor opens and brings up to the current tables. Players are looked up by a text of digits
 * made from their row id, and the other tables created here refer to them by that text. Steps that
 * must hold together run between BEGIN IMMEDIATE and COMMIT, and an exception rolls them back and
 * travels on. A transfer runs from add_transfer_code() through open_transfer() to
 * confirm_transfer(); mail runs from add_mail() or claim_gift() through pending_mail() to
 * confirm_mail().
 */
#include "server/store.h"

#include <sqlite3.h>

#include "server/sqlite_stmt.h"

namespace server {

namespace {

// Ids are texts of digits; the first player is 10000001.
constexpr std::int64_t kIdBase = 10000000;

}  // namespace

// Throws StoreError when the database cannot be opened or set up. The destructor does not run for
// a constructor that throws, so both failure paths close the handle themselves. The full mutex
// mode guards single SQLite calls, not a whole transaction, and SQLite refuses a BEGIN inside an
// open one, so the methods that begin a transaction cannot be nested.
Store::Store(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle that carries the message, so it is read
        // before the close.
        std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError(msg);
    }
    // A lock held by another connection is waited for up to 2000 ms before the call fails.
    sqlite3_busy_timeout(db_, 2000);
    try {
        exec("PRAGMA journal_mode=WAL");
        // uuid may be NULL because insert_player() can fill it in only once the row has its id.
        exec("CREATE TABLE IF NOT EXISTS players ("
             " id INTEGER PRIMARY KEY, uuid TEXT UNIQUE, name TEXT NOT NULL,"
             " token TEXT NOT NULL DEFAULT '', flag TEXT NOT NULL DEFAULT '', detail TEXT NOT NULL DEFAULT '',"
             " save TEXT NOT NULL DEFAULT '', mt TEXT NOT NULL DEFAULT '', star TEXT NOT NULL DEFAULT '',"
             " astar TEXT NOT NULL DEFAULT '', savetime INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL)");
        // Databases made before players were known by their device gain the column.
        if (!has_column("players", "device")) exec("ALTER TABLE players ADD COLUMN device TEXT NOT NULL DEFAULT ''");
        // The index covers only rows with a device: many players may have an empty one, but no two
        // share a real one. It needs the column added just above.
        exec("CREATE UNIQUE INDEX IF NOT EXISTS players_by_device ON players (device) WHERE device <> ''");
        exec("CREATE TABLE IF NOT EXISTS transfer_codes ("
             " code TEXT PRIMARY KEY, uuid TEXT NOT NULL, used INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL,"
             " token TEXT NOT NULL DEFAULT '')");
        // A database from before pending tokens: the codes gain the column, none pending.
        if (!has_column("transfer_codes", "token"))
            exec("ALTER TABLE transfer_codes ADD COLUMN token TEXT NOT NULL DEFAULT ''");
        exec("CREATE TABLE IF NOT EXISTS mail ("
             " id INTEGER PRIMARY KEY, uuid TEXT NOT NULL, details TEXT NOT NULL, item TEXT NOT NULL,"
             " delivered INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL)");
        exec("CREATE INDEX IF NOT EXISTS mail_by_player ON mail (uuid, delivered)");
        // The paired key lets a code be claimed by many players but once by each; claim_gift()
        // relies on it.
        exec("CREATE TABLE IF NOT EXISTS gift_claims ("
             " code TEXT NOT NULL, uuid TEXT NOT NULL, claimed INTEGER NOT NULL, PRIMARY KEY (code, uuid))");
        create_league_tables();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Store::~Store() { sqlite3_close(db_); }

// ALTER TABLE cannot skip a column that exists, so the constructor asks here first.
bool Store::has_column(const char* table, const char* column) {
    Stmt s(db_, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    s.text(1, table).text(2, column);
    return s.step();
}

void Store::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // The message belongs to SQLite and is copied before it is freed.
        std::string msg = err ? err : "database error";
        sqlite3_free(err);
        throw StoreError(msg);
    }
}

// Returns the uuid of the player already on this device, leaving its name as it is, or makes a new
// player. An empty device matches nobody, so it makes a new player on each call. The write lock is
// taken before the lookup, so another connection cannot add the same device between lookup and
// insert.
std::string Store::register_device(std::string_view device, std::string_view name, std::int64_t now) {
    exec("BEGIN IMMEDIATE");
    try {
        std::string uuid;
        if (!device.empty()) {
            Stmt s(db_, "SELECT uuid FROM players WHERE device = ?");
            s.text(1, device);
            if (s.step()) uuid = s.col_text(0);
        }
        if (uuid.empty()) uuid = insert_player(name, device, now);
        exec("COMMIT");
        return uuid;
    } catch (...) {
        // Called directly rather than through exec(), so a failing rollback cannot throw and
        // replace the first error.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Runs inside the caller's transaction, so the row is never committed without its uuid. Row 1
// becomes "10000001", row 25 "10000025".
std::string Store::insert_player(std::string_view name, std::string_view device, std::int64_t now) {
    Stmt ins(db_, "INSERT INTO players (name, device, created) VALUES (?, ?, ?)");
    ins.text(1, name).text(2, device).num(3, now).step();
    const std::int64_t row = sqlite3_last_insert_rowid(db_);
    std::string uuid = std::to_string(kIdBase + row);
    Stmt up(db_, "UPDATE players SET uuid = ? WHERE id = ?");
    up.text(1, uuid).num(2, row).step();
    return uuid;
}

bool Store::device_known(std::string_view device) {
    // Players without a device store an empty text, which would otherwise match here.
    if (device.empty()) return false;
    Stmt s(db_, "SELECT 1 FROM players WHERE device = ?");
    s.text(1, device);
    return s.step();
}

// Column numbers start at 0 and follow the SELECT's order, while bound parameters start at 1; a
// column added in the middle shifts those after it.
std::optional<Player> Store::player(std::string_view uuid) {
    Stmt s(db_, "SELECT uuid, name, token, flag, detail, save, mt, star, astar, savetime FROM players WHERE uuid = ?");
    s.text(1, uuid);
    if (!s.step()) return std::nullopt;
    Player p;
    p.uuid = s.col_text(0);
    p.name = s.col_text(1);
    p.token = s.col_text(2);
    p.flag = s.col_text(3);
    p.detail = s.col_text(4);
    p.save = s.col_text(5);
    p.mt = s.col_text(6);
    p.star = s.col_text(7);
    p.astar = s.col_text(8);
    p.savetime = s.col_num(9);
    return p;
}

// The comparison is exact, letter case included. The excepted uuid lets a player keep the name it
// already has.
bool Store::name_taken(std::string_view name, std::string_view except_uuid) {
    Stmt s(db_, "SELECT 1 FROM players WHERE name = ? AND uuid <> ? LIMIT 1");
    s.text(1, name).text(2, except_uuid);
    return s.step();
}

void Store::set_name(std::string_view uuid, std::string_view name) {
    Stmt s(db_, "UPDATE players SET name = ? WHERE uuid = ?");
    s.text(1, name).text(2, uuid).step();
}

// Without a detail the stored one stays; an empty detail overwrites it.
void Store::set_flag(std::string_view uuid, std::string_view flag, const std::optional<std::string>& detail) {
    if (detail) {
        Stmt s(db_, "UPDATE players SET flag = ?, detail = ? WHERE uuid = ?");
        s.text(1, flag).text(2, *detail).text(3, uuid).step();
    } else {
        Stmt s(db_, "UPDATE players SET flag = ? WHERE uuid = ?");
        s.text(1, flag).text(2, uuid).step();
    }
}

void Store::put_save(std::string_view uuid, std::string_view save, std::string_view mt, std::string_view star,
                     std::string_view astar, std::int64_t now) {
    // One statement changes the save, its companion values and the time together. An unknown uuid
    // matches no row and raises no error.
    Stmt s(db_, "UPDATE players SET save = ?, mt = ?, star = ?, astar = ?, savetime = ? WHERE uuid = ?");
    s.text(1, save).text(2, mt).text(3, star).text(4, astar).num(5, now).text(6, uuid).step();
}

void Store::add_transfer_code(std::string_view code, std::string_view uuid, std::int64_t now) {
    // A code that already exists breaks the primary key and throws, rather than replacing the
    // older one.
    Stmt s(db_, "INSERT INTO transfer_codes (code, uuid, created) VALUES (?, ?, ?)");
    s.text(1, code).text(2, uuid).num(3, now).step();
}

// Ties a token to an unused code whose player has a save, and returns that player's uuid;
// otherwise nothing is changed. The code is not spent yet: opening it again replaces the token, so
// only the latest one can confirm.
std::optional<std::string> Store::open_transfer(std::string_view code, std::string_view token) {
    exec("BEGIN IMMEDIATE");
    try {
        std::optional<std::string> uuid;
        {
            Stmt s(db_,
                   "SELECT t.uuid FROM transfer_codes t JOIN players p ON p.uuid = t.uuid"
                   " WHERE t.code = ? AND t.used = 0 AND p.save <> ''");
            s.text(1, code);
            if (s.step()) uuid = s.col_text(0);
        }
        if (uuid) {
            Stmt u(db_, "UPDATE transfer_codes SET token = ? WHERE code = ?");
            u.text(1, token).text(2, code).step();
        }
        exec("COMMIT");
        return uuid;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool Store::confirm_transfer(std::string_view uuid, std::string_view token) {
    // Codes not yet opened hold an empty token, which an empty argument would match.
    if (token.empty()) return false;
    exec("BEGIN IMMEDIATE");
    try {
        std::optional<std::string> code;
        {
            Stmt s(db_, "SELECT code FROM transfer_codes WHERE uuid = ? AND used = 0 AND token = ?");
            s.text(1, uuid).text(2, token);
            if (s.step()) code = s.col_text(0);
        }
        // Spending the code and giving the player the new token commit together, so neither can
        // happen alone. A repeated confirm finds the code used and returns false.
        if (code) {
            Stmt u(db_, "UPDATE transfer_codes SET used = 1 WHERE code = ?");
            u.text(1, *code).step();
            Stmt t(db_, "UPDATE players SET token = ? WHERE uuid = ?");
            t.text(1, token).text(2, uuid).step();
        }
        exec("COMMIT");
        return code.has_value();
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Store::add_mail(std::string_view uuid, std::string_view details, std::string_view item, std::int64_t now) {
    Stmt s(db_, "INSERT INTO mail (uuid, details, item, created) VALUES (?, ?, ?, ?)");
    s.text(1, uuid).text(2, details).text(3, item).num(4, now).step();
}

// Reading marks nothing as delivered: the same items come back, oldest first, until confirm_mail()
// names them.
std::vector<MailItem> Store::pending_mail(std::string_view uuid, std::size_t limit) {
    std::vector<MailItem> out;
    Stmt s(db_, "SELECT id, details, item FROM mail WHERE uuid = ? AND delivered = 0 ORDER BY id LIMIT ?");
    s.text(1, uuid).num(2, static_cast<std::int64_t>(limit));
    while (s.step()) out.push_back({s.col_num(0), s.col_text(1), s.col_text(2)});
    return out;
}

// Returns just the ids this call changed. For ids 5, 5, 9, where 5 is pending and 9 belongs to
// another player, the result holds a single 5.
std::vector<std::int64_t> Store::confirm_mail(std::string_view uuid, const std::vector<std::int64_t>& ids) {
    exec("BEGIN IMMEDIATE");
    try {
        std::vector<std::int64_t> done;
        for (std::int64_t id : ids) {
            Stmt u(db_, "UPDATE mail SET delivered = 1 WHERE id = ? AND uuid = ? AND delivered = 0");
            u.num(1, id).text(2, uuid).step();
            if (sqlite3_changes(db_) == 1) done.push_back(id);
        }
        exec("COMMIT");
        return done;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool Store::claim_gift(std::string_view code, std::string_view uuid, std::string_view details, std::string_view item,
                       std::int64_t now) {
    exec("BEGIN IMMEDIATE");
    try {
        Stmt s(db_, "INSERT OR IGNORE INTO gift_claims (code, uuid, claimed) VALUES (?, ?, ?)");
        s.text(1, code).text(2, uuid).num(3, now).step();
        // A repeated claim hits the paired key and is ignored, so the change count is 0 and no
        // second mail is added. Claim and mail share the transaction: a failed mail insert also
        // undoes the claim, and the player can try again.
        bool fresh = sqlite3_changes(db_) == 1;
        if (fresh) {
            Stmt m(db_, "INSERT INTO mail (uuid, details, item, created) VALUES (?, ?, ?, ?)");
            m.text(1, uuid).text(2, details).text(3, item).num(4, now).step();
        }
        exec("COMMIT");
        return fresh;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace server
