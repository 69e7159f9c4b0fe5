/*
 * GameUses answers questions about a game's uses from an in-memory SQLite database. The database
 * is made either by scanning the game and writing each resource through UseDatabaseWriter, or by
 * loading bytes that toBytes produced, checked against a signature. Either way, prepare then
 * compiles every query once into Statements, and each query method resets, binds and steps one of
 * them. The caller's `uses` is set only on success; on any later failure the half-made GameUses is
 * destroyed, which closes its database.
 */
#include "resources/GameUses.h"

#include "resources/SqliteStatement.h"
#include "resources/UseDatabaseWriter.h"

#include <cstring>
#include <sqlite3.h>

namespace tw {
namespace {

// uses() reads these columns by position, 0 to 7, in this order.
constexpr const char* UseColumns =
    "SELECT u.entry, r.name, r.type, u.field, u.number, u.state, r.origin, r.replaced "
    "FROM uses u JOIN resources r ON r.id = u.resource ";
// Rows of copies that a loose file replaces sort last, since replaced 0 comes before 1.
constexpr const char* UseOrder = " ORDER BY r.replaced, r.type, r.name, u.field, u.number";

// Without SQLite's own locks: one thread at a time uses an index (the one that built it, then the
// one that reads it), which the program's callers see to.
Result openInMemory(sqlite3*& database)
{
    if (sqlite3_open_v2(":memory:", &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK)
        return Result::success();
    // SQLite can hand back a handle even when opening fails, so it is closed and cleared.
    sqlite3_close(database);
    database = nullptr;
    return Result::outOfMemory("There is not enough memory for the index of the game's uses.");
}

} // namespace

struct GameUses::Statements {
    // usesFrom orders by entry first, so each entry's rows come together; usedEntries leaves out
    // entries that only replaced copies use.
    explicit Statements(sqlite3* database)
        : usesOf(database, std::string(UseColumns) + "WHERE u.entry = ?" + UseOrder),
          usesFrom(database, std::string(UseColumns) + "WHERE u.entry >= ?" + " ORDER BY u.entry, r.replaced, r.type, r.name, u.field, u.number"),
          usedEntries(database, "SELECT DISTINCT u.entry FROM uses u JOIN resources r ON r.id = u.resource "
                                "WHERE r.replaced = 0 ORDER BY u.entry"),
          speakers(database, "SELECT DISTINCT creature FROM speakers WHERE dialog = ? ORDER BY creature"),
          stateText(database, "SELECT text FROM states WHERE dialog = ? AND state = ?"),
          leadIns(database, "SELECT dialog, state, number, reply FROM transitions WHERE next_dialog = ? AND next_state = ? "
                            "ORDER BY dialog, number"),
          replies(database, "SELECT number, reply, journal, next_dialog, next_state FROM transitions "
                            "WHERE dialog = ? AND state = ? ORDER BY number")
    {
    }

    bool prepared() const
    {
        return usesOf.prepared() && usesFrom.prepared() && usedEntries.prepared() && speakers.prepared() &&
               stateText.prepared() && leadIns.prepared() && replies.prepared();
    }

    SqliteStatement usesOf;
    SqliteStatement usesFrom;
    SqliteStatement usedEntries;
    SqliteStatement speakers;
    SqliteStatement stateText;
    SqliteStatement leadIns;
    SqliteStatement replies;
};

GameUses::GameUses(sqlite3* database) : database_(database) {}

GameUses::~GameUses()
{
    // The statements are released before the database they were prepared on is closed.
    statements_.reset();
    sqlite3_close(database_);
}

Result GameUses::fromScan(FileSystem& files, const std::string& gameFolder, const std::string& signature,
                          const ScanProgress& progress, const std::atomic<bool>& cancelled,
                          std::unique_ptr<GameUses>& uses)
{
    sqlite3* database = nullptr;
    TW_TRY(openInMemory(database));
    std::unique_ptr<GameUses> made(new GameUses(database));
    UseDatabaseWriter writer(database);
    // The writer is begun before the scan and finished with its report after it. Only then are the
    // queries prepared, since prepare refuses an index that lacks their tables.
    TW_TRY(writer.begin(signature));
    ScanReport report;
    TW_TRY(scanGame(files, gameFolder, [&](const ScannedResource& resource, const ResourceContents& contents) {
        writer.add(resource, contents);
    }, report, progress, cancelled));
    TW_TRY(writer.finish(report));
    TW_TRY(made->prepare());
    made->report_ = std::move(report);
    uses = std::move(made);
    return Result::success();
}

Result GameUses::fromBytes(std::string_view bytes, const std::string& signature, std::unique_ptr<GameUses>& uses)
{
    sqlite3* database = nullptr;
    TW_TRY(openInMemory(database));
    std::unique_ptr<GameUses> made(new GameUses(database));
    // The bytes are copied into SQLite's own allocation because, with FREEONCLOSE and RESIZEABLE,
    // SQLite frees that buffer on close and may grow it.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!copy)
        return Result::outOfMemory("There is not enough memory for the index of the game's uses.");
    std::memcpy(copy, bytes.data(), bytes.size());
    if (sqlite3_deserialize(database, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
        return Result::refused("The cached index of the game's uses is no database.");
    SqliteStatement source(database, "SELECT signature FROM source");
    // No row, or a signature other than the caller's, refuses the cached index.
    if (!source.step() || source.text(0) != signature)
        return Result::refused("The cached index of the game's uses was made from another state of the game.");
    TW_TRY(made->prepare());
    TW_TRY(made->readReport());
    uses = std::move(made);
    return Result::success();
}

Result GameUses::toBytes(std::string& bytes) const
{
    sqlite3_int64 size = 0;
    // Flag 0 asks SQLite for a fresh copy; it is copied into bytes and then freed.
    unsigned char* serialized = sqlite3_serialize(database_, "main", &size, 0);
    if (!serialized)
        return Result::outOfMemory("There is not enough memory to store the index of the game's uses.");
    bytes.assign(reinterpret_cast<const char*>(serialized), static_cast<std::size_t>(size));
    sqlite3_free(serialized);
    return Result::success();
}

Result GameUses::prepare()
{
    statements_ = std::make_unique<Statements>(database_);
    // Any statement that fails to prepare, as on a cached database missing a table, refuses the
    // whole index; sqlite3_errmsg gives the last error.
    if (!statements_->prepared())
        return Result::refused("The index of the game's uses lacks tables: " + std::string(sqlite3_errmsg(database_)) + ".");
    return Result::success();
}

Result GameUses::readReport()
{
    SqliteStatement counts(database_, "SELECT read, unknown_version, cut_short, not_found, listed_twice FROM report");
    // Only the first row of the report table is read; no row refuses the cache.
    if (!counts.step())
        return Result::refused("The cached index of the game's uses lacks its report.");
    report_.read = static_cast<std::uint32_t>(counts.integer(0));
    report_.unknownVersion = static_cast<std::uint32_t>(counts.integer(1));
    report_.cutShort = static_cast<std::uint32_t>(counts.integer(2));
    report_.notFound = static_cast<std::uint32_t>(counts.integer(3));
    report_.listedTwice = static_cast<std::uint32_t>(counts.integer(4));
    SqliteStatement problems(database_, "SELECT text FROM problems ORDER BY rowid");
    while (problems.step())
        report_.problems.push_back(problems.text(0));
    // A loop that ended on an error rather than after the last row refuses the cache.
    if (problems.failed())
        return Result::refused("The cached index of the game's uses lacks its report.");
    return Result::success();
}

std::vector<Use> GameUses::uses(SqliteStatement& statement) const
{
    std::vector<Use> found;
    while (statement.step()) {
        Use use;
        use.entry = static_cast<std::uint32_t>(statement.integer(0));
        use.resource = statement.text(1);
        use.type = static_cast<ResourceType>(statement.integer(2));
        use.field = static_cast<UseField>(statement.integer(3));
        use.number = static_cast<std::int32_t>(statement.integer(4));
        use.state = static_cast<std::int32_t>(statement.integer(5));
        use.origin = statement.text(6);
        use.replaced = statement.integer(7) != 0;
        found.push_back(std::move(use));
    }
    // Speakers are looked up only once every row is read, because speakersOf steps another
    // statement. Only state texts of copies the game reads get speakers, with the resource's name
    // used as the dialog.
    for (Use& use : found)
        if (use.field == UseField::StateText && !use.replaced)
            use.speakers = speakersOf(use.resource);
    return found;
}

std::vector<Use> GameUses::usesOf(std::uint32_t entry) const
{
    // Reset ends any earlier run of the shared statement before the new entry is bound.
    return uses(statements_->usesOf.reset().bind(entry));
}

std::vector<Use> GameUses::usesFrom(std::uint32_t firstEntry) const
{
    return uses(statements_->usesFrom.reset().bind(firstEntry));
}

std::vector<std::uint32_t> GameUses::usedEntries() const
{
    SqliteStatement& statement = statements_->usedEntries.reset();
    std::vector<std::uint32_t> entries;
    while (statement.step())
        entries.push_back(static_cast<std::uint32_t>(statement.integer(0)));
    return entries;
}

std::vector<std::string> GameUses::speakersOf(std::string_view dialog) const
{
    SqliteStatement& statement = statements_->speakers.reset().bind(dialog);
    std::vector<std::string> creatures;
    while (statement.step())
        creatures.push_back(statement.text(0));
    return creatures;
}

std::optional<std::uint32_t> GameUses::stateTextOf(std::string_view dialog, std::int32_t state) const
{
    SqliteStatement& statement = statements_->stateText.reset().bind(dialog).bind(state);
    // None when the dialog has no such state.
    if (!statement.step())
        return std::nullopt;
    return static_cast<std::uint32_t>(statement.integer(0));
}

DialogLine GameUses::lineOf(const std::string& dialog, std::int32_t state) const
{
    // A missing state still gives a line, with NoEntry as its text.
    return {dialog, state, stateTextOf(dialog, state).value_or(NoEntry)};
}

std::optional<DialogNeighbourhood> GameUses::neighbourhoodOf(std::string_view dialog, std::int32_t state) const
{
    const std::optional<std::uint32_t> text = stateTextOf(dialog, state);
    // None when the state itself is not in the index, even if transitions lead to it.
    if (!text)
        return std::nullopt;
    DialogNeighbourhood neighbourhood;
    neighbourhood.line = {std::string(dialog), state, *text};
    // Each statement's rows are taken whole before the state texts are looked up with another.
    SqliteStatement& leadIns = statements_->leadIns.reset().bind(dialog).bind(state);
    while (leadIns.step())
        neighbourhood.leadIns.push_back({{leadIns.text(0), static_cast<std::int32_t>(leadIns.integer(1)), NoEntry},
                                         static_cast<std::int32_t>(leadIns.integer(2)),
                                         static_cast<std::uint32_t>(leadIns.integer(3))});
    SqliteStatement& replies = statements_->replies.reset().bind(dialog).bind(state);
    while (replies.step()) {
        Reply reply {static_cast<std::int32_t>(replies.integer(0)), static_cast<std::uint32_t>(replies.integer(1)),
                     static_cast<std::uint32_t>(replies.integer(2)), std::nullopt};
        // An empty next dialog marks a transition that ends the dialog, so it gets no next line.
        if (std::string next = replies.text(3); !next.empty())
            reply.next = DialogLine {std::move(next), static_cast<std::int32_t>(replies.integer(4)), NoEntry};
        neighbourhood.replies.push_back(std::move(reply));
    }
    for (LeadIn& leadIn : neighbourhood.leadIns)
        leadIn.from = lineOf(leadIn.from.dialog, leadIn.from.state);
    for (Reply& reply : neighbourhood.replies)
        if (reply.next)
            reply.next = lineOf(reply.next->dialog, reply.next->state);
    return neighbourhood;
}

} // namespace tw
