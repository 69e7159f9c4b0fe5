#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

// One prepared statement of a database, reset for each use and finalised when it goes.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool prepared() const { return statement_ != nullptr; }
    // Starts a new use: the previous rows and values are dropped.
    SqliteStatement& reset();
    // Binds the parameters from 1 on, in the order of the calls.
    SqliteStatement& bind(std::int64_t value);
    SqliteStatement& bind(std::string_view text);
    // Steps to the next row: false at the end, or on a failure (see failed()).
    bool step();
    bool failed() const { return failed_; }

    std::int64_t integer(int column) const;
    std::string text(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    int nextParameter_ = 1;
    bool failed_ = false;
};

} // namespace tw
