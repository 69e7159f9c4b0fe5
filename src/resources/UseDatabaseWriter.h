#pragma once

#include "base/Result.h"
#include "resources/GameScan.h"

#include <memory>
#include <string>

struct sqlite3;

namespace tw {

class SqliteStatement;

// Fills an empty database with the tables of a game's uses, resource by resource as a scan reads
// them, and indexes them once all are in.
class UseDatabaseWriter {
public:
    explicit UseDatabaseWriter(sqlite3* database);
    ~UseDatabaseWriter();

    // Makes the tables and begins the one transaction that holds everything written.
    Result begin(const std::string& signature);
    void add(const ScannedResource& resource, const ResourceContents& contents);
    // Writes the scan's report, makes the indexes and ends the transaction.
    Result finish(const ScanReport& report);

private:
    struct Statements;

    void addDialog(const std::string& name, const ResourceContents& contents);

    sqlite3* database_;
    std::unique_ptr<Statements> statements_;
    std::int64_t resourceCount_ = 0;
    bool failed_ = false;
};

// Runs statements that return no rows; refused with SQLite's message when one fails.
Result executeSql(sqlite3* database, const char* sql);

} // namespace tw
