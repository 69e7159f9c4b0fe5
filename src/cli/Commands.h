#pragma once

#include "cli/ArgumentText.h"
#include "talktable/TalkTable.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::cli {

// What a command tells the shell: a search that finds nothing is not a failure, as with grep; a
// check that finds something says so with the same status. A script tells input that was refused
// (a bad option, a file that is not what it must be) from a file that could not be read or written
// (missing, no permission, a full disk) or memory that ran out.
enum ExitStatus : int { Success = 0, NothingFound = 1, FindingsFound = 1, Refused = 2, SystemFailure = 3 };

// The status that tells a failure's kind: Refused for refused input, SystemFailure for the rest.
int exitStatusOf(const Result& failure);
// Writes "talkwarden-cli: <reason>" to stderr and gives the status of its kind.
int reportFailure(const Result& failure);
// The same for a usage error or other refused input.
int reportFailure(const std::string& reason);

// Writes the bytes to stdout as they are; a failed write (a full disk, a closed pipe) is reported.
int writeStandardOutput(std::string_view bytes);
// Writes the lines of what a search found, or, when it found nothing, says so with NothingFound.
int writeFound(std::string_view lines);

// One entry that a search or a find came upon; the stage only for a search.
struct FoundEntry {
    std::uint32_t entry;
    std::optional<std::int32_t> stage;
};
// The entries with their texts (UTF-8) as JSON: {"matches": [{"entry", "stage", "text"}, ...]}.
std::string foundAsJson(const TalkTable& table, const CodePage& codePage, const std::vector<FoundEntry>& found);

// The argument that names standard input or output instead of a file.
inline const std::string StandardStream = "-";

// What a command reads: a file's whole contents, or standard input's for "-".
struct Input {
    std::string bytes;
    std::string name; // the file system path, or "standard input"
};
Result readInput(const ArgumentText& arguments, const std::string& argument, Input& input);

// Writes `bytes` to the file that `argument` names, replacing it whole, or to stdout for "-".
int writeOutput(const ArgumentText& arguments, const std::string& argument, std::string_view bytes);

// Accepts the number of a code page that the program handles.
CLI::Validator codePageNumber();

using CommandRun = std::function<int(const ArgumentText&)>;
// Gives `command` the option --codepage and `run` as what it does once its arguments are parsed:
// `run` gets them read in the code page of --codepage, otherwise of the environment, and its exit
// status goes into `status`. A value of --codepage that is no code page's number is refused as a
// usage error, an unknown code page in the environment as a failure.
void runWithArguments(CLI::App& command, int& status, CommandRun run);

// Each adds one command to `app`. When it is the command given, it runs once its arguments are
// parsed and leaves its exit status in `status`.
void addInfoCommand(CLI::App& app, int& status);
void addShowCommand(CLI::App& app, int& status);
void addSearchCommand(CLI::App& app, int& status);
void addFindCommand(CLI::App& app, int& status);
void addDiffCommand(CLI::App& app, int& status);
void addApplyCommand(CLI::App& app, int& status);
void addPoExportCommand(CLI::App& app, int& status);
void addPoImportCommand(CLI::App& app, int& status);
void addCheckCommand(CLI::App& app, int& status);
void addAppendCommand(CLI::App& app, int& status);
void addSetCommand(CLI::App& app, int& status);
void addTrimCommand(CLI::App& app, int& status);
void addPretranslateCommand(CLI::App& app, int& status);
void addTmxExportCommand(CLI::App& app, int& status);
void addRefsCommand(CLI::App& app, int& status);
void addUnusedCommand(CLI::App& app, int& status);
void addSheetExportCommand(CLI::App& app, int& status);
void addSheetImportCommand(CLI::App& app, int& status);
void addStatsCommand(CLI::App& app, int& status);

} // namespace tw::cli
