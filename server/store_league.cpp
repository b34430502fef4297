// The league contests and their entrants.
#include "server/sqlite_stmt.h"
#include "server/store.h"

namespace server {

namespace {

// Columns are matched by position in read_league, so a column added or moved here must change
// there too. The text ends in a space and without a WHERE, which each caller appends. The subquery
// counts entrants at read time and gives 0 for a contest nobody has joined, where a plain join
// would lose the row.
constexpr const char* kLeagueColumns =
    "SELECT l.id, l.type, l.created, l.starts, l.ends, l.hero, l.map, l.bossline, l.gunline,"
    " (SELECT COUNT(*) FROM league_entries e WHERE e.league = l.id) FROM leagues l ";

// Reads the row the statement stands on, so step() must have returned true first.
League read_league(Stmt& s) {
    League l;
    l.id = s.col_num(0);
    l.type = static_cast<int>(s.col_num(1));
    l.created = s.col_num(2);
    l.starts = s.col_num(3);
    l.ends = s.col_num(4);
    l.hero = static_cast<int>(s.col_num(5));
    l.map = static_cast<int>(s.col_num(6));
    l.bossline = s.col_text(7);
    l.gunline = s.col_text(8);
    l.entrants = s.col_num(9);
    return l;
}

}  // namespace

// Running this again on an existing file changes nothing. For the same reason a column added to
// these texts does not reach a table that already exists.
void Store::create_league_tables() {
    exec("CREATE TABLE IF NOT EXISTS leagues ("
         " id INTEGER PRIMARY KEY, type INTEGER NOT NULL, created INTEGER NOT NULL,"
         " starts INTEGER NOT NULL DEFAULT 0, ends INTEGER NOT NULL DEFAULT 0,"
         " hero INTEGER NOT NULL DEFAULT -1, map INTEGER NOT NULL DEFAULT -1,"
         " bossline TEXT NOT NULL DEFAULT '', gunline TEXT NOT NULL DEFAULT '')");
    // score has no default and stays NULL until a result is posted, which keeps a posted 0 apart
    // from no result. The primary key is what makes a second join a duplicate.
    exec("CREATE TABLE IF NOT EXISTS league_entries ("
         " league INTEGER NOT NULL, uuid TEXT NOT NULL, joined INTEGER NOT NULL,"
         " score REAL, info TEXT NOT NULL DEFAULT '', posted INTEGER NOT NULL DEFAULT 0,"
         " PRIMARY KEY (league, uuid))");
    // The primary key leads with league, so joined_league's search by player needs an index of its
    // own.
    exec("CREATE INDEX IF NOT EXISTS league_entries_by_player ON league_entries (uuid)");
}

std::optional<League> Store::league(std::int64_t id) {
    Stmt s(db_, (std::string(kLeagueColumns) + "WHERE l.id = ?").c_str());
    s.num(1, id);
    if (!s.step()) return std::nullopt;
    return read_league(s);
}

// A contest not yet started has ends = 0, hence the separate test on starts. One whose end equals
// `now` counts as ended. With a capacity of 50, a contest of 50 entrants is passed over for the
// next older one.
std::optional<League> Store::open_league(int type, std::int64_t capacity, std::int64_t now) {
    Stmt s(db_, (std::string(kLeagueColumns) + "WHERE l.type = ? AND (l.starts = 0 OR l.ends > ?) ORDER BY l.id DESC")
                    .c_str());
    s.num(1, type).num(2, now);
    while (s.step()) {
        League l = read_league(s);
        if (l.entrants < capacity) return l;
    }
    return std::nullopt;
}

// Only the six bound fields are taken from `l`; starts and ends get their default 0, meaning not
// started. The key is an INTEGER PRIMARY KEY, so SQLite's last row id is the new contest's id.
std::int64_t Store::create_league(const League& l) {
    Stmt s(db_, "INSERT INTO leagues (type, created, hero, map, bossline, gunline) VALUES (?, ?, ?, ?, ?, ?)");
    s.num(1, l.type).num(2, l.created).num(3, l.hero).num(4, l.map).text(5, l.bossline).text(6, l.gunline);
    s.step();
    return sqlite3_last_insert_rowid(db_);
}

// A repeated join is ignored by the insert, so the first join time and any posted score stay, and
// the change count of 0 becomes false.
bool Store::join_league(std::int64_t league, std::string_view uuid, std::int64_t now) {
    Stmt s(db_, "INSERT OR IGNORE INTO league_entries (league, uuid, joined) VALUES (?, ?, ?)");
    s.num(1, league).text(2, uuid).num(3, now);
    s.step();
    return sqlite3_changes(db_) > 0;
}

// The test on starts = 0 lets the first start stand: a second call cannot move the times of a
// running contest.
void Store::start_league(std::int64_t league, std::int64_t starts, std::int64_t ends) {
    Stmt s(db_, "UPDATE leagues SET starts = ?, ends = ? WHERE id = ? AND starts = 0");
    s.num(1, starts).num(2, ends).num(3, league);
    s.step();
}

std::int64_t Store::joined_league(std::string_view uuid, int type, std::int64_t now) {
    Stmt s(db_,
           "SELECT l.id FROM leagues l JOIN league_entries e ON e.league = l.id"
           " WHERE e.uuid = ? AND l.type = ? AND (l.starts = 0 OR l.ends > ?) ORDER BY l.id DESC LIMIT 1");
    s.text(1, uuid).num(2, type).num(3, now);
    return s.step() ? s.col_num(0) : 0;
}

bool Store::in_league(std::int64_t league, std::string_view uuid) {
    Stmt s(db_, "SELECT 1 FROM league_entries WHERE league = ? AND uuid = ?");
    s.num(1, league).text(2, uuid);
    return s.step();
}

// This only updates, so a player who has not joined gets no row. The score is bound twice, as the
// new value and for the comparison. With 120 stored and 90 posted, 120 > 90 replaces it when lower
// wins; otherwise 120 < 90 fails and 120 stays. An equal score changes nothing, which preserves
// the earlier posting time for ties.
void Store::post_league_score(std::int64_t league, std::string_view uuid, double score, std::string_view info,
                              bool lower_wins, std::int64_t now) {
    Stmt s(db_, lower_wins ? "UPDATE league_entries SET score = ?, info = ?, posted = ?"
                             " WHERE league = ? AND uuid = ? AND (score IS NULL OR score > ?)"
                           : "UPDATE league_entries SET score = ?, info = ?, posted = ?"
                             " WHERE league = ? AND uuid = ? AND (score IS NULL OR score < ?)");
    s.real(1, score).text(2, info).num(3, now).num(4, league).text(5, uuid).real(6, score);
    s.step();
}

// Entrants without a result are filtered out; SQLite sorts NULL first in ascending order, so they
// would otherwise head a lower-wins board.
std::vector<LeagueEntry> Store::league_ranking(std::int64_t league, bool lower_wins, std::size_t limit) {
    // Ties go to whoever posted first.
    Stmt s(db_, lower_wins ? "SELECT e.uuid, p.name, p.flag, p.detail, e.score FROM league_entries e"
                             " JOIN players p ON p.uuid = e.uuid WHERE e.league = ? AND e.score IS NOT NULL"
                             " ORDER BY e.score ASC, e.posted ASC LIMIT ?"
                           : "SELECT e.uuid, p.name, p.flag, p.detail, e.score FROM league_entries e"
                             " JOIN players p ON p.uuid = e.uuid WHERE e.league = ? AND e.score IS NOT NULL"
                             " ORDER BY e.score DESC, e.posted ASC LIMIT ?");
    s.num(1, league).num(2, static_cast<std::int64_t>(limit));
    std::vector<LeagueEntry> out;
    while (s.step()) {
        LeagueEntry e;
        e.uuid = s.col_text(0);
        e.name = s.col_text(1);
        e.flag = s.col_text(2);
        e.detail = s.col_text(3);
        e.score = s.col_real(4);
        out.push_back(std::move(e));
    }
    return out;
}

// The score test matters because info defaults to an empty text: without it, a player who only
// joined would seem to have a record.
std::optional<std::string> Store::league_record(std::int64_t league, std::string_view uuid) {
    Stmt s(db_, "SELECT info FROM league_entries WHERE league = ? AND uuid = ? AND score IS NOT NULL");
    s.num(1, league).text(2, uuid);
    if (!s.step()) return std::nullopt;
    return s.col_text(0);
}

}  // namespace server
