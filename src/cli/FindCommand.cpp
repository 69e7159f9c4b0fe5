/*
 * Implements find. It reads a table, builds the same EntryFilter that the entry list uses from the
 * query options, and prints the numbers of the matching entries, or those entries with their texts
 * as JSON. With --only-changed-against, another table is read and markDifferingTexts sets marks on
 * this table, which the filter sees through isChanged. With --sound, the matches are narrowed
 * afterwards by sound name. An empty result goes to writeFound, so the exit status tells that
 * nothing was found.
 */
#include "cli/Commands.h"
#include "cli/EntryArguments.h"

#include "patch/DifferingTexts.h"
#include "search/FindAll.h"
#include "session/EntryFilter.h"
#include "talktable/TalkTableFile.h"

#include <memory>

namespace tw::cli {
namespace {

struct FindOptions {
    std::string file;
    std::string query;
    bool matchCase = false;
    bool wholeText = false;
    bool regularExpression = false;
    std::string changedAgainst;
    std::optional<std::string> sound;
    bool json = false;
};

// Leaves the entries that play the sound (its name's case does not count); "" for those with none.
void keepPlaying(const TalkTable& table, const std::string& sound, std::vector<std::uint32_t>& found)
{
    // std::erase_if removes entries in place and keeps the rest in ascending order.
    std::erase_if(found, [&](std::uint32_t entry) { return !sameSoundName(table.fields(entry).sound(), sound); });
}

Result readTable(const ArgumentText& arguments, const std::string& file, TalkTable& table)
{
    return readTalkTable(FileSystem::real(), arguments.path(file), table);
}

// The query as the matcher takes it: a pattern in UTF-8, any other query in the code page.
Result entryQuery(const ArgumentText& arguments, const FindOptions& options, EntryQuery& query)
{
    query.matchCase = options.matchCase;
    query.wholeText = options.wholeText;
    query.regularExpression = options.regularExpression;
    // The regular expression branch cannot fail. A failure from arguments.text, by contrast, is
    // returned as it is and stops the command.
    if (options.regularExpression) {
        query.text = arguments.utf8(options.query);
        return Result::success();
    }
    return arguments.text(options.query, query.text);
}

// Marks the entries whose texts differ from those of the table in `file`. A table just read has
// no marks, so the marks are then exactly the differing entries.
Result markChangedAgainst(const ArgumentText& arguments, const std::string& file, TalkTable& table)
{
    auto other = std::make_unique<TalkTable>();
    TW_TRY(readTable(arguments, file, *other));
    return markDifferingTexts(*other, table, arguments.codePage());
}

int runFind(const ArgumentText& arguments, const FindOptions& options)
{
    EntryFilterOptions filterOptions;
    Result result = entryQuery(arguments, options, filterOptions.query);
    // onlyChanged is set whether or not the query succeeded; it only matters once every step
    // before the filter has passed.
    filterOptions.onlyChanged = !options.changedAgainst.empty();
    std::string sound;
    // The sound name is checked before the table is read, so a bad name is refused without opening
    // any file.
    if (result.ok() && options.sound)
        result = soundArgument(*options.sound, sound);
    auto table = std::make_unique<TalkTable>();
    if (result.ok())
        result = readTable(arguments, options.file, *table);
    // Marking needs the table already read and carrying no marks, so it must follow readTable.
    if (result.ok() && filterOptions.onlyChanged)
        result = markChangedAgainst(arguments, options.changedAgainst, *table);
    // Every failure before this point is collected in one Result, so only the first one is
    // reported.
    if (!result.ok())
        return reportFailure(result);
    // The entry list's filter: an empty query lets every entry through.
    // The entries whose texts differ from the other table's are those marked.
    filterOptions.isChanged = [&table](std::uint32_t n) { return table->PatchMark(n) == 1; };
    EntryFilter filter(*table, arguments.codePage(), nullptr, filterOptions);
    // A bad pattern is reported with its offset, for example "at character 3", before any entry is
    // matched.
    if (const std::optional<QueryError>& error = filter.error())
        return reportFailure("The pattern is not valid at character " + std::to_string(error->offset) + ": " +
                             error->message + ".");
    std::vector<std::uint32_t> found = findAll(*table, filter);
    // Sound filtering comes after the text match, so an entry must pass both.
    if (options.sound)
        keepPlaying(*table, sound, found);
    // JSON is written only when something was found. An empty result with --json still goes
    // through writeFound and ends with NothingFound. Each stage is nullopt because find has no
    // stages.
    if (options.json && !found.empty()) {
        std::vector<FoundEntry> entries;
        for (std::uint32_t entry : found)
            entries.push_back({entry, std::nullopt});
        return writeStandardOutput(foundAsJson(*table, arguments.codePage(), entries));
    }
    std::string lines;
    for (std::uint32_t entry : found)
        lines += std::to_string(entry) + "\n";
    return writeFound(lines);
}

} // namespace

void addFindCommand(CLI::App& app, int& status)
{
    // The lambda keeps its own copy of this shared_ptr, so the options CLI11 fills stay alive
    // after this function returns.
    auto options = std::make_shared<FindOptions>();
    CLI::App* command = app.add_subcommand(
        "find", "Prints every entry whose text matches, in ascending order, as the entry list filters.");
    command->add_option("FILE", options->file, "the talk table (dialog.tlk)")->required();
    command->add_option("QUERY", options->query,
                        "what to look for, empty for every entry (put -- before one that begins with -)")
        ->required();
    command->add_flag("--match-case", options->matchCase, "letters match only in the same case");
    command->add_flag("--whole", options->wholeText, "the whole text must match, not a part of it");
    command->add_flag("--regex", options->regularExpression, "QUERY is a regular expression (PCRE2)");
    command->add_option("--only-changed-against", options->changedAgainst,
                        "only entries whose text differs from that of this table (same entry count)");
    command->add_option("--sound", options->sound,
                        "only entries that play this sound resource (letter case ignored), \"\" for those without");
    command->add_flag("--json", options->json, "print the entries and their texts (UTF-8) as JSON");
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runFind(arguments, *options); });
}

} // namespace tw::cli
