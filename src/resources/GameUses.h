#pragma once

#include "base/Result.h"
#include "resources/GameScan.h"
#include "resources/Use.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace tw {

class SqliteStatement;

// The index of a game's uses of talk table entries: which resource fields name each entry, who
// speaks each dialog, and how the states of the dialogs lead to one another. It is a SQLite
// database in memory, made from a scan of the game or from the bytes of a cached copy. One thread at
// a time may use it: the one that made it may hand it to another.
class GameUses {
public:
    ~GameUses();
    GameUses(const GameUses&) = delete;
    GameUses& operator=(const GameUses&) = delete;

    // Scans the game folder (see scanGame) into a new index; `signature` says which state of the
    // game it was made from.
    static Result fromScan(FileSystem& files, const std::string& gameFolder, const std::string& signature,
                           const ScanProgress& progress, const std::atomic<bool>& cancelled,
                           std::unique_ptr<GameUses>& uses);
    // The index that `bytes` (what toBytes gave) hold, when they are whole and were made from the
    // game as `signature` says; refused otherwise.
    static Result fromBytes(std::string_view bytes, const std::string& signature, std::unique_ptr<GameUses>& uses);
    // The index as a SQLite database file's bytes.
    Result toBytes(std::string& bytes) const;

    // Every use of the entry: those of the copies the game reads first, then those only in a copy
    // that a loose file replaces; each kind in order of type, resource name and field.
    std::vector<Use> usesOf(std::uint32_t entry) const;
    // The uses of entries from `firstEntry` on, as usesOf gives them: those beyond a table's end.
    std::vector<Use> usesFrom(std::uint32_t firstEntry) const;
    // The entries that a copy the game reads names, each once, ascending.
    std::vector<std::uint32_t> usedEntries() const;
    // The creatures whose dialog `dialog` is, by their own dialog field or an area actor's.
    std::vector<std::string> speakersOf(std::string_view dialog) const;
    // A dialog state with the replies that lead to it and its own replies; none when the game's
    // dialog has no such state.
    std::optional<DialogNeighbourhood> neighbourhoodOf(std::string_view dialog, std::int32_t state) const;
    // What the scan that made the index could not read.
    const ScanReport& report() const { return report_; }

private:
    struct Statements;

    explicit GameUses(sqlite3* database);
    Result prepare();
    Result readReport();
    std::vector<Use> uses(SqliteStatement& statement) const;
    std::optional<std::uint32_t> stateTextOf(std::string_view dialog, std::int32_t state) const;
    DialogLine lineOf(const std::string& dialog, std::int32_t state) const;

    sqlite3* database_;
    std::unique_ptr<Statements> statements_;
    ScanReport report_;
};

} // namespace tw
