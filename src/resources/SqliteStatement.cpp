/*
 * Wraps one SQLite prepared statement with a flag that stays set until the next reset. A use
 * chains reset, then the binds, then step, and then failed tells whether any of them failed. A
 * statement that did not prepare stays failed, so step never passes it to SQLite.
 */
#include "resources/SqliteStatement.h"

#include <sqlite3.h>

namespace tw {

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql)
{
    // When preparing fails, the handle is made null so that prepared() and failed agree.
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
        statement_ = nullptr;
    failed_ = statement_ == nullptr;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::reset()
{
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    nextParameter_ = 1;
    // The flag is cleared only for a statement that prepared.
    failed_ = statement_ == nullptr;
    return *this;
}

SqliteStatement& SqliteStatement::bind(std::int64_t value)
{
    // The parameter number advances even when binding fails, so later binds keep their places. The
    // failure is then reported by step and failed.
    if (sqlite3_bind_int64(statement_, nextParameter_++, value) != SQLITE_OK)
        failed_ = true;
    return *this;
}

SqliteStatement& SqliteStatement::bind(std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view's bytes need not outlive the call.
    if (sqlite3_bind_text(statement_, nextParameter_++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        failed_ = true;
    return *this;
}

bool SqliteStatement::step()
{
    if (failed_)
        return false;
    const int status = sqlite3_step(statement_);
    if (status == SQLITE_ROW)
        return true;
    // SQLITE_DONE ends the rows without a failure. Any other status is a failure.
    failed_ = status != SQLITE_DONE;
    return false;
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // A NULL column gives an empty string. The length comes from sqlite3_column_bytes after the
    // text is fetched, so embedded NULs are kept.
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

} // namespace tw
