/*
 * Registers "unused". It picks the talk table, opens the game's resource uses, and lists every
 * entry number that no use names. Uses that name entries past the table's end are also reported.
 * unusedEntries walks the used numbers alongside the entry numbers in a single pass, so it depends
 * on usedEntries giving them in ascending order. The output is either one number per line, with
 * the beyond-table uses as warnings on standard error, or a JSON object that holds both lists.
 */
#include "cli/Commands.h"

#include "cli/GameUseArguments.h"
#include "resources/GameFolder.h"
#include "resources/UseWording.h"
#include "talktable/TalkTableFile.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tw::cli {
namespace {

struct UnusedOptions {
    std::string game;
    std::string table;
    bool json = false;
};

// An explicit --table wins over the game folder. Otherwise defaultTablePath searches GAME, and
// when it finds nothing the command is refused. path is set only on success.
Result chosenTable(const ArgumentText& arguments, const UnusedOptions& options, std::string& path)
{
    if (!options.table.empty()) {
        path = arguments.path(options.table);
        return Result::success();
    }
    const std::optional<std::string> found = defaultTablePath(FileSystem::real(), arguments.path(options.game));
    if (!found)
        return Result::refused(options.game + " holds no dialog.tlk, nor a single lang/*/dialog.tlk: name the table "
                                              "with --table.");
    path = *found;
    return Result::success();
}

// This is a merge walk over ascending used numbers, in which duplicates and numbers at or past
// entryCount are harmless. For example, entryCount 5 with used {1, 3, 3, 9} gives {0, 2, 4}: 1 and
// 3 match, the second 3 is skipped, and 9 is never reached.
std::vector<std::uint32_t> unusedEntries(std::uint32_t entryCount, const std::vector<std::uint32_t>& used)
{
    std::vector<std::uint32_t> unused;
    auto next = used.begin();
    for (std::uint32_t entry = 0; entry < entryCount; ++entry) {
        // Moves past every used number below the current entry, duplicates included, so next is
        // left at the first number not below it.
        while (next != used.end() && *next < entry)
            ++next;
        if (next == used.end() || *next != entry)
            unused.push_back(entry);
    }
    return unused;
}

int runUnused(const ArgumentText& arguments, const UnusedOptions& options)
{
    std::string tablePath;
    Result result = chosenTable(arguments, options, tablePath);
    auto table = std::make_unique<TalkTable>();
    if (result.ok())
        result = readTalkTable(FileSystem::real(), tablePath, *table);
    std::unique_ptr<GameUses> uses;
    if (result.ok())
        result = openGameUses(arguments, options.game, uses);
    if (!result.ok())
        return reportFailure(result);
    // This warning is printed in both output formats, before anything is written to standard
    // output.
    std::fprintf(stderr, "talkwarden-cli: warning: scripts and 2DA tables are not read yet; an entry listed may "
                         "still be used there.\n");

    const std::uint32_t count = table->EntryCount();
    const std::vector<std::uint32_t> unused = unusedEntries(count, uses->usedEntries());
    // The uses usesFrom returns for count are reported as naming entries beyond the table. Those
    // marked replaced are dropped from both the JSON and the warnings.
    std::vector<Use> beyond = uses->usesFrom(count);
    std::erase_if(beyond, [](const Use& use) { return use.replaced; });
    // In JSON mode the beyond-table uses go into the object instead of becoming warnings on
    // standard error.
    if (options.json) {
        nlohmann::json beyondList = nlohmann::json::array();
        for (const Use& use : beyond)
            beyondList.push_back(useAsJson(use));
        return writeStandardOutput(nlohmann::json {{"unused", unused}, {"beyond_table", beyondList}}.dump(2) + "\n");
    }
    for (const Use& use : beyond)
        std::fprintf(stderr, "talkwarden-cli: warning: the %s names entry %u, beyond the table's %u entries\n",
                     describeUse(use).c_str(), use.entry, count);
    std::string lines;
    for (const std::uint32_t entry : unused)
        lines += std::to_string(entry) + "\n";
    return writeStandardOutput(lines);
}

} // namespace

void addUnusedCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<UnusedOptions>();
    CLI::App* command = app.add_subcommand(
        "unused", "Prints the entries of the table that no dialog, creature, item, spell, store or area of the game in "
                  "folder GAME names, one number a line. Scripts and 2DA tables are not read yet, so an entry listed "
                  "may still be used there (said on standard error). A resource that names an entry beyond the "
                  "table's end is told on standard error.");
    command->add_option("GAME", options->game, "the game folder, which holds chitin.key")->required();
    command->add_option("--table", options->table,
                        "the talk table (default: GAME/dialog.tlk, otherwise the only GAME/lang/*/dialog.tlk)")
        ->type_name("PATH");
    command->add_flag("--json", options->json,
                      "print {\"unused\": [N, ...], \"beyond_table\": [uses as refs --json gives them]}");
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runUnused(arguments, *options); });
}

} // namespace tw::cli
