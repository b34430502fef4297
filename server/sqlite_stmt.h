#pragma once
// One prepared SQLite statement, finalised on every path out; a failing call throws
// StoreError. Shared by the store's files, never included outside the server.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "server/store.h"

namespace server {

// One prepared statement, finalised on every path out.
class Stmt {
public:
    Stmt(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) fail();
    }
    ~Stmt() { sqlite3_finalize(st_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& text(int i, std::string_view v) {
        if (sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) != SQLITE_OK) fail();
        return *this;
    }
    Stmt& num(int i, std::int64_t v) {
        if (sqlite3_bind_int64(st_, i, v) != SQLITE_OK) fail();
        return *this;
    }
    // True while a row is at hand.
    bool step() {
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail();
        return false;
    }
    std::string col_text(int i) {
        const unsigned char* p = sqlite3_column_text(st_, i);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(st_, i)))
                 : std::string{};
    }
    std::int64_t col_num(int i) { return sqlite3_column_int64(st_, i); }
    Stmt& real(int i, double v) {
        if (sqlite3_bind_double(st_, i, v) != SQLITE_OK) fail();
        return *this;
    }
    double col_real(int i) { return sqlite3_column_double(st_, i); }

private:
    [[noreturn]] void fail() { throw StoreError(sqlite3_errmsg(db_)); }
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

}  // namespace server
