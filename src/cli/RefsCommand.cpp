/*
 * Implements the refs subcommand, which prints where a game folder's resources use given talk
 * table entries. runRefs parses all entry numbers before opening the game's index, so a bad number
 * fails without touching the game. It then gathers the uses of each entry in the order given,
 * building the plain lines and the JSON list side by side. The exit status tells whether any use
 * was found.
 */
#include "cli/Commands.h"

#include "cli/EntryArguments.h"
#include "cli/GameUseArguments.h"

#include <cstdio>
#include <memory>

namespace tw::cli {
namespace {

// CLI11 fills this. The entry numbers stay text until runRefs parses them.
struct RefsOptions {
    std::string game;
    std::vector<std::string> entries;
    bool json = false;
};

int runRefs(const ArgumentText& arguments, const RefsOptions& options)
{
    std::vector<std::uint32_t> entries;
    for (const std::string& typed : options.entries) {
        std::uint32_t entry = 0;
        // The highest number accepted is NoEntry - 1, so NoEntry itself is refused. The first bad
        // number ends the command.
        if (const Result parsed = numberArgument("N", typed, NoEntry - 1, entry); !parsed.ok())
            return reportFailure(parsed);
        entries.push_back(entry);
    }
    std::unique_ptr<GameUses> uses;
    if (const Result opened = openGameUses(arguments, options.game, uses); !opened.ok())
        return reportFailure(opened);
    std::string lines;
    nlohmann::json list = nlohmann::json::array();
    // Both forms are built for every use, in the order the entries were typed. An entry given
    // twice lists its uses twice.
    for (const std::uint32_t entry : entries) {
        for (const Use& use : uses->usesOf(entry)) {
            lines += useAsLine(use);
            list.push_back(useAsJson(use));
        }
    }
    if (options.json) {
        const int written = writeStandardOutput(list.dump(2) + "\n");
        // A failed write returns its own status. Otherwise an empty list, printed as "[]", still
        // gives NothingFound.
        return written != Success ? written : list.empty() ? NothingFound : Success;
    }
    // Without --json, finding nothing prints nothing on standard output. It writes a note to
    // standard error and returns NothingFound.
    if (lines.empty()) {
        std::fprintf(stderr, "talkwarden-cli: the game uses none of these entries.\n");
        return NothingFound;
    }
    return writeStandardOutput(lines);
}

} // namespace

void addRefsCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<RefsOptions>();
    CLI::App* command = app.add_subcommand(
        "refs", "Prints where the game in folder GAME uses each entry N: one line \"N use [origin]\" per use, e.g. "
                "\"12 spoken by GUARD2 in dialog GUARD2.DLG, state 14 [override]\". The uses come from the dialogs, "
                "creatures, items, spells, stores and areas that chitin.key and override/ hold; a use only in an "
                "archive's copy that a file in override/ replaces says so. The index of the game is kept in "
                "$XDG_CACHE_HOME/talkwarden (~/.cache/talkwarden) and made again when chitin.key or override/ "
                "change. Exit status 0 when a use is found, 1 when none is.");
    command->add_option("GAME", options->game, "the game folder, which holds chitin.key")->required();
    command->add_option("N", options->entries, "the entries' reference numbers")->required();
    command->add_flag("--json", options->json,
                      "print a JSON list of {entry, resource, type, field, number, speakers, origin, replaced, text}; "
                      "origin is \"override\" or the archive's name");
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runRefs(arguments, *options); });
}

} // namespace tw::cli
