/*
 * Implements the diff command. It reads two tables, marks in the second (changed) table each entry
 * whose text differs from the first's, and writes the marked entries as a patch, as JSON on
 * standard output, or both. The marks live on the changed table, so markedEntriesPatch and
 * differencesAsJson both read them after markDifferingTexts. The options struct is shared between
 * the CLI parser and the run lambda.
 */
#include "cli/Commands.h"

#include "patch/DifferingTexts.h"
#include "patch/PatchFile.h"
#include "talktable/TalkTableFile.h"
#include "text/Utf8Text.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace tw::cli {
namespace {

struct DiffOptions {
    std::string original;
    std::string changed;
    std::string patch;
    bool json = false;
};

// Every entry the patch carries, with both texts in UTF-8.
std::string differencesAsJson(const TalkTable& original, const TalkTable& changed, const CodePage& codePage)
{
    // Entries are walked by the changed table's count and looked up by the same number in the
    // original. Only those that markDifferingTexts marked with 1 are listed.
    nlohmann::json entries = nlohmann::json::array();
    for (std::uint32_t n = 0; n < changed.EntryCount(); ++n) {
        if (changed.PatchMark(n) == 1)
            entries.push_back({{"entry", n},
                               {"old", toUtf8(codePage, original.textBytes(n))},
                               {"new", toUtf8(codePage, changed.textBytes(n))}});
    }
    // dump(2) indents by two spaces, and the added newline ends the output.
    return nlohmann::json {{"entries", entries}}.dump(2) + "\n";
}

int runDiff(const ArgumentText& arguments, const DiffOptions& options)
{
    // Both option checks come before any table is read, so a bad combination never touches the
    // files.
    if (options.patch.empty() && !options.json)
        return reportFailure("diff needs -o FILE, --json or both.");
    // Both outputs going to "-" would mix the patch bytes and the JSON in the one stream.
    if (options.patch == StandardStream && options.json)
        return reportFailure("diff cannot write both the patch and the JSON to the standard output.");
    auto original = std::make_unique<TalkTable>();
    auto changed = std::make_unique<TalkTable>();
    // Each step runs only while the result so far is ok, so the reported failure is always the
    // first one.
    Result result = readTalkTable(FileSystem::real(), arguments.path(options.original), *original);
    if (result.ok())
        result = readTalkTable(FileSystem::real(), arguments.path(options.changed), *changed);
    if (result.ok())
        result = markDifferingTexts(*original, *changed, arguments.codePage());
    if (!result.ok())
        return reportFailure(result);
    if (!options.patch.empty()) {
        // The patch is written before the JSON. A failed patch write returns its status and prints
        // no JSON.
        const int written = writeOutput(arguments, options.patch, markedEntriesPatch(*changed));
        if (written != Success)
            return written;
    }
    return options.json ? writeStandardOutput(differencesAsJson(*original, *changed, arguments.codePage())) : Success;
}

} // namespace

void addDiffCommand(CLI::App& app, int& status)
{
    // The lambda holds a copy of this shared_ptr, so the options outlive addDiffCommand and still
    // receive the values CLI11 parses later.
    auto options = std::make_shared<DiffOptions>();
    CLI::App* command = app.add_subcommand(
        "diff", "Writes a patch file of every entry whose text differs between two tables of the same entry count.");
    command->add_option("OLD", options->original, "the table the patch is for")->required();
    command->add_option("NEW", options->changed, "the table whose texts the patch carries")->required();
    command->add_option("-o,--output", options->patch, "the patch file to write (*.pat), - for standard output");
    command->add_flag("--json", options->json, "print the differing entries with both texts (UTF-8) as JSON");
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runDiff(arguments, *options); });
}

} // namespace tw::cli
