/*
 * Implements the "append" subcommand. The parsed options go into a shared `AppendOptions`. When
 * the command runs, `newEntries` converts and checks every text and sound before any folder is
 * touched. `editInFolder` then runs `append` on the table session. `append` prints one number per
 * given text and appends only the entries that were not reused.
 */
#include "cli/EntryArguments.h"
#include "cli/FolderEdit.h"

#include <memory>

namespace tw::cli {
namespace {

struct AppendOptions {
    TableFolder folder;
    std::vector<std::string> texts;
    std::vector<std::string> sounds;
    bool reuse = false;
};

// The entries as given: texts in the code page (standard input's once at most), sounds checked.
Result newEntries(const ArgumentText& arguments, const AppendOptions& options,
                  std::vector<TableSession::NewEntry>& entries)
{
    // Sounds may be given zero times, once for all texts, or once per text. Example: 3 texts with
    // 1 sound give each entry that sound; 3 texts with 2 sounds are refused.
    if (options.sounds.size() > 1 && options.sounds.size() != options.texts.size())
        return Result::refused("--sound is given " + std::to_string(options.sounds.size()) + " times for " +
                               std::to_string(options.texts.size()) + " texts: give it once for all or once for each.");
    // Counts the texts that name standard input; any number above one is refused, since the stream
    // can be read only once.
    if (std::count(options.texts.begin(), options.texts.end(), StandardStream) > 1)
        return Result::refused("--text - reads standard input, which can give one text only.");
    for (std::size_t i = 0; i < options.texts.size(); ++i) {
        TableSession::NewEntry entry;
        TW_TRY(textArgument(arguments, options.texts[i], entry.text));
        if (!options.sounds.empty())
            TW_TRY(soundArgument(options.sounds[options.sounds.size() == 1 ? 0 : i], entry.sound));
        entries.push_back(std::move(entry));
    }
    return Result::success();
}

// The first entry that holds exactly this text and this sound (whose case does not count).
std::optional<std::uint32_t> entryHolding(const TalkTable& table, const TableSession::NewEntry& entry)
{
    // Linear scan in which the first match wins; the text bytes must be identical, and only the
    // sound name's case is ignored.
    for (std::uint32_t n = 0; n < table.EntryCount(); ++n)
        if (table.textBytes(n) == entry.text && sameSoundName(table.fields(n).sound(), entry.sound))
            return n;
    return std::nullopt;
}

Result append(const std::vector<TableSession::NewEntry>& given, bool reuse, TableSession& session,
              FolderEditOutcome& outcome)
{
    std::vector<TableSession::NewEntry> added;
    std::string numbers;
    for (const TableSession::NewEntry& entry : given) {
        // Reuse looks only at the table as it was before this call, so two equal new texts given
        // together are both appended.
        const std::optional<std::uint32_t> held = reuse ? entryHolding(session.table(), entry) : std::nullopt;
        // A new entry's number is the current entry count plus the entries already queued.
        // Example: with 100 entries and texts A (new), B (held at 7) and C (new), the lines
        // printed are 100, 7 and 101.
        numbers += std::to_string(held ? *held : session.table().EntryCount() + added.size()) + "\n";
        if (!held)
            added.push_back(entry);
    }
    // The numbers are printed even when every entry was reused and nothing is written.
    outcome.printed = numbers;
    if (added.empty())
        return Result::success();
    // A new entry says whether it has a text, a sound and tokens.
    session.setFlagsFollowEntry(true);
    TW_TRY(session.appendEntries(added));
    return Result::success();
}

int runAppend(const ArgumentText& arguments, const AppendOptions& options)
{
    std::vector<TableSession::NewEntry> entries;
    const Result given = newEntries(arguments, options, entries);
    if (!given.ok())
        return reportFailure(given);
    return editInFolder(arguments, options.folder, [&](TableSession& session, FolderEditOutcome& outcome) {
        return append(entries, options.reuse, session, outcome);
    });
}

} // namespace

void addAppendCommand(CLI::App& app, int& status)
{
    // Shared so that the parse step can fill the fields and the run callback, which outlives this
    // function, can still read them.
    auto options = std::make_shared<AppendOptions>();
    CLI::App* command = app.add_subcommand(
        "append", "Adds entries at the end of DIR/dialog.tlk and prints their numbers, one a line; the previous file "
                  "becomes DIR/dialog.bak. Their flags say whether they have a text, a sound and tokens. With "
                  "DIR/dialogF.tlk beside it, the same entries are added there too, so that either character "
                  "sees them; with --female, they are added to DIR/dialogF.tlk alone (its backup DIR/dialogF.bak).");
    addFolderArgument(*command, options->folder);
    command->add_option("--text", options->texts, "the new entry's text, - for standard input (taken as it is); "
                                                  "each --text gives the next entry")
        ->required()
        ->allow_extra_args(false);
    command->add_option("--sound", options->sounds,
                        "the sound resource (up to 8 characters, stored in upper case): once for every text, or "
                        "once for each")
        ->allow_extra_args(false);
    command->add_flag("--reuse", options->reuse,
                      "an entry that already holds exactly that text and sound is used instead (its number printed)");
    addFemaleFlag(*command, options->folder);
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runAppend(arguments, *options); });
}

} // namespace tw::cli
