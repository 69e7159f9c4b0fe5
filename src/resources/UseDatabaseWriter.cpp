/*
 * Fills an in-memory SQLite database with a scan's results, in one transaction. The calls must
 * come in the order begin, then add for each resource, then finish. begin creates the tables and
 * prepares the inserts, add writes rows and only records failures, and finish writes the report,
 * builds the indexes and commits. A failure in any add surfaces only as finish's refusal.
 */
#include "resources/UseDatabaseWriter.h"

#include "resources/SqliteStatement.h"

#include <sqlite3.h>

namespace tw {
namespace {

// In resources, id is the number add gives each resource, and uses.resource refers to it. The
// states and transitions tables key on a dialog's name, not its id.
constexpr const char* Schema = R"(
CREATE TABLE source(signature TEXT NOT NULL);
CREATE TABLE report(read INTEGER, unknown_version INTEGER, cut_short INTEGER, not_found INTEGER, listed_twice INTEGER);
CREATE TABLE problems(text TEXT);
CREATE TABLE resources(id INTEGER PRIMARY KEY, name TEXT, type INTEGER, origin TEXT, replaced INTEGER);
CREATE TABLE uses(entry INTEGER, resource INTEGER, field INTEGER, number INTEGER, state INTEGER);
CREATE TABLE speakers(dialog TEXT, creature TEXT);
CREATE TABLE states(dialog TEXT, state INTEGER, text INTEGER);
CREATE TABLE transitions(dialog TEXT, number INTEGER, state INTEGER, reply INTEGER, journal INTEGER,
                         next_dialog TEXT, next_state INTEGER);
)";

// Made after the rows are in, which is quicker than keeping them up to date row by row.
constexpr const char* Indexes = R"(
CREATE INDEX uses_by_entry ON uses(entry);
CREATE INDEX speakers_by_dialog ON speakers(dialog);
CREATE UNIQUE INDEX states_by_dialog ON states(dialog, state);
CREATE INDEX transitions_by_state ON transitions(dialog, state);
CREATE INDEX transitions_by_target ON transitions(next_dialog, next_state);
)";

} // namespace

// The inserts are prepared once and reused for every row. They are made in begin, after the
// schema, because a statement naming a missing table does not prepare.
struct UseDatabaseWriter::Statements {
    explicit Statements(sqlite3* database)
        : resource(database, "INSERT INTO resources VALUES (?, ?, ?, ?, ?)"),
          use(database, "INSERT INTO uses VALUES (?, ?, ?, ?, ?)"),
          speaker(database, "INSERT INTO speakers VALUES (?, ?)"),
          state(database, "INSERT INTO states VALUES (?, ?, ?)"),
          transition(database, "INSERT INTO transitions VALUES (?, ?, ?, ?, ?, ?, ?)")
    {
    }

    SqliteStatement resource;
    SqliteStatement use;
    SqliteStatement speaker;
    SqliteStatement state;
    SqliteStatement transition;
};

// SQLite allocates the message, so it is freed with sqlite3_free. A failure without a message is
// worded as "unknown failure".
Result executeSql(sqlite3* database, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return Result::success();
    const std::string reason = message ? message : "unknown failure";
    sqlite3_free(message);
    return Result::refused("The index of the game's uses: " + reason + ".");
}

UseDatabaseWriter::UseDatabaseWriter(sqlite3* database) : database_(database) {}

UseDatabaseWriter::~UseDatabaseWriter() = default;

Result UseDatabaseWriter::begin(const std::string& signature)
{
    // With the rollback journal and syncing off, all the inserts go into the one transaction that
    // finish commits.
    TW_TRY(executeSql(database_, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;"));
    TW_TRY(executeSql(database_, Schema));
    SqliteStatement source(database_, "INSERT INTO source VALUES (?)");
    // Stepping an insert gives false at its end, so failed() is the only sign that the write did
    // not succeed.
    source.reset().bind(signature).step();
    if (source.failed())
        return Result::refused("The index of the game's uses cannot be written.");
    // add dereferences these statements, so begin must have succeeded before any call to add.
    statements_ = std::make_unique<Statements>(database_);
    return Result::success();
}

void UseDatabaseWriter::add(const ScannedResource& resource, const ResourceContents& contents)
{
    Statements& s = *statements_;
    // Ids start at 1 and follow the order of the add calls. The same id goes into each of this
    // resource's uses rows.
    const std::int64_t id = ++resourceCount_;
    // Entries are 32-bit unsigned values bound as 64-bit integers, so a value above 2^31 stays
    // positive.
    s.resource.reset().bind(id).bind(resource.name).bind(static_cast<std::int64_t>(resource.type)).bind(resource.origin)
        .bind(resource.replaced ? 1 : 0).step();
    // A failure does not stop add; it is kept until finish.
    failed_ |= s.resource.failed();
    for (const FieldUse& use : contents.uses) {
        s.use.reset().bind(use.entry).bind(id).bind(static_cast<std::int64_t>(use.field)).bind(use.number)
            .bind(use.state).step();
        failed_ |= s.use.failed();
    }
    // Who speaks and where a reply leads count only in the copy the game reads.
    if (resource.replaced)
        return;
    // A creature's own dialog field gives a speaker row (dialog, creature). An empty field gives
    // none.
    if (!contents.dialog.empty()) {
        s.speaker.reset().bind(contents.dialog).bind(resource.name).step();
        failed_ |= s.speaker.failed();
    }
    // An area's actor that has its own dialog adds a row for that dialog and the actor's creature.
    for (const ActorDialog& actor : contents.actorDialogs) {
        s.speaker.reset().bind(actor.dialog).bind(actor.creature).step();
        failed_ |= s.speaker.failed();
    }
    // States and transitions are written only for dialogs, so speakersOf-style lookups and state
    // links see only copies the game reads.
    if (resource.type == ResourceType::Dialog)
        addDialog(resource.name, contents);
}

void UseDatabaseWriter::addDialog(const std::string& name, const ResourceContents& contents)
{
    Statements& s = *statements_;
    // A state's number is its index in stateTexts, so the first text is state 0.
    for (std::size_t state = 0; state < contents.stateTexts.size(); ++state) {
        s.state.reset().bind(name).bind(static_cast<std::int64_t>(state)).bind(contents.stateTexts[state]).step();
        failed_ |= s.state.failed();
    }
    // A transition's number is its index in the dialog's list. Its state column is the offering
    // state, or -1 when none offers it.
    for (std::size_t number = 0; number < contents.transitions.size(); ++number) {
        const DialogTransition& transition = contents.transitions[number];
        s.transition.reset().bind(name).bind(static_cast<std::int64_t>(number)).bind(transition.state)
            .bind(transition.reply).bind(transition.journal).bind(transition.nextDialog).bind(transition.nextState).step();
        failed_ |= s.transition.failed();
    }
}

Result UseDatabaseWriter::finish(const ScanReport& report)
{
    // This also refuses when begin never prepared the inserts, with SQLite's latest message
    // appended.
    if (failed_ || !statements_)
        return Result::refused("The index of the game's uses could not be written: " +
                               std::string(sqlite3_errmsg(database_)) + ".");
    // The prepared inserts are finalised here, so add cannot be called after finish.
    statements_.reset();
    SqliteStatement counts(database_, "INSERT INTO report VALUES (?, ?, ?, ?, ?)");
    counts.reset().bind(report.read).bind(report.unknownVersion).bind(report.cutShort).bind(report.notFound)
        .bind(report.listedTwice).step();
    SqliteStatement problem(database_, "INSERT INTO problems VALUES (?)");
    // The report is written as one row of counts and one row for each problem.
    bool failed = counts.failed();
    for (const std::string& text : report.problems) {
        problem.reset().bind(text).step();
        failed |= problem.failed();
    }
    if (failed)
        return Result::refused("The index of the game's uses could not be written.");
    // The indexes are built once all rows are in, and the unique (dialog, state) index fails if a
    // dialog's state is listed twice.
    TW_TRY(executeSql(database_, Indexes));
    // Nothing written since begin is committed before this point.
    return executeSql(database_, "COMMIT;");
}

} // namespace tw
