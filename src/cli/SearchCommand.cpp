/*
 * Implements the search subcommand, which lists the entries that searchVisits visits in a talk
 * table from a starting entry, as Search and Search Next would. The query is converted through
 * ArgumentText and the table is read before searching. Each failure is reported at once. The
 * matches are written as JSON, or as "entry stage" lines through writeFound.
 */
#include "cli/Commands.h"

#include "search/SearchVisits.h"
#include "talktable/TalkTableFile.h"

#include <memory>

namespace tw::cli {
namespace {

struct SearchOptions {
    std::string file;
    std::string query;
    // The entry where the first search begins, 0 unless --from is given.
    std::uint32_t from = 0;
    bool json = false;
};

int runSearch(const ArgumentText& arguments, const SearchOptions& options)
{
    std::string query;
    // The query is converted by ArgumentText before it is used; a failed conversion stops before
    // the table is read.
    Result converted = arguments.text(options.query, query);
    if (!converted.ok())
        return reportFailure(converted);
    auto table = std::make_unique<TalkTable>();
    Result loaded = readTalkTable(FileSystem::real(), arguments.path(options.file), *table);
    if (!loaded.ok())
        return reportFailure(loaded);

    const std::vector<SearchMatch> visits = searchVisits(*table, arguments.codePage(), query, options.from);
    // JSON is written only when something matched. With --json and no match, control falls through
    // to writeFound with an empty string.
    if (options.json && !visits.empty()) {
        std::vector<FoundEntry> found;
        for (const SearchMatch& match : visits)
            found.push_back({match.entry, match.stage});
        return writeStandardOutput(foundAsJson(*table, arguments.codePage(), found));
    }
    std::string lines;
    for (const SearchMatch& match : visits)
        lines += std::to_string(match.entry) + " " + std::to_string(match.stage) + "\n";
    return writeFound(lines);
}

} // namespace

void addSearchCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<SearchOptions>();
    CLI::App* command = app.add_subcommand(
        "search", "Prints \"entry stage\" for every entry that Search and then Search Next show, in that order.");
    command->add_option("FILE", options->file, "the talk table (dialog.tlk)")->required();
    command->add_option("QUERY", options->query, "the search string, in the code page (put -- before one that begins with -)")
        ->required();
    command->add_option("--from", options->from, "the entry the first search begins at (default 0)");
    command->add_flag("--json", options->json, "print the entries, their stages and texts (UTF-8) as JSON");
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runSearch(arguments, *options); });
}

} // namespace tw::cli
