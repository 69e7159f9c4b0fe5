/*
 * Opens the index of the places where a game uses table entries, writing warnings about what could
 * not be read to standard error. It also formats a single use as JSON or as one line of text.
 */
#include "cli/GameUseArguments.h"

#include "resources/UseIndexer.h"
#include "resources/UseWording.h"
#include "settings/UserFolders.h"

#include <cstdio>

namespace tw::cli {
namespace {

void warn(const std::string& what)
{
    std::fprintf(stderr, "talkwarden-cli: warning: %s\n", what.c_str());
}

void tellUnread(const ScanReport& report)
{
    for (const std::string& problem : report.problems)
        warn(problem);
    if (report.unknownVersion > 0)
        warn(std::to_string(report.unknownVersion) + " resources of an unknown version were not read");
    if (report.cutShort > 0)
        warn(std::to_string(report.cutShort) + " resources cut short were not read");
    // "The last place counts" is how the warning words it; the index itself is built by
    // UseIndexer.
    if (report.listedTwice > 0)
        warn("chitin.key lists " + std::to_string(report.listedTwice) + " resources twice; the last place counts");
}

} // namespace

Result openGameUses(const ArgumentText& arguments, const std::string& game, std::unique_ptr<GameUses>& uses)
{
    UseIndexer indexer(FileSystem::real(), arguments.path(game), gameUsesCacheFolder());
    const Result opened = indexer.open(uses);
    // A warning's reason goes to standard error, and the result is still returned unchanged.
    if (opened.isWarning())
        warn(opened.reason());
    // The report is read only when opening succeeded, since only then is `uses` relied on to be
    // set.
    if (opened.ok())
        tellUnread(uses->report());
    return opened;
}

nlohmann::json useAsJson(const Use& use)
{
    return {{"entry", use.entry},
            {"resource", resourceFileName(use)},
            {"type", extensionOf(use.type)},
            {"field", fieldName(use.field)},
            {"number", use.number},
            {"speakers", use.speakers},
            {"origin", use.origin},
            {"replaced", use.replaced},
            {"text", describeUse(use)}};
}

std::string useAsLine(const Use& use)
{
    // The line reads as the entry number, the use in words, then the origin in brackets, for
    // example "42 <use> [<origin>]".
    return std::to_string(use.entry) + " " + describeUse(use) + " [" + use.origin + "]\n";
}

} // namespace tw::cli
