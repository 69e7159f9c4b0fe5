/*
 * Implements the "check" subcommand. It reads the table, the reference, the female table beside
 * it, the dictionary and the dismissed findings in that order, stopping at the first failure.
 * `TableFindings` then runs the chosen checks over every entry. The findings are gathered in entry
 * order and printed as lines or JSON. The exit status tells whether anything was found.
 */
#include "cli/Commands.h"

#include "base/PathParts.h"
#include "check/TableFindings.h"
#include "session/FemaleTableFile.h"
#include "settings/UserFolders.h"
#include "talktable/TalkTableFile.h"
#include "text/CodePages.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

namespace tw::cli {
namespace {

struct CheckOptions {
    std::string table;
    std::string reference;
    std::string referenceCodePage;
    std::string spelling;
    std::string only;
    bool json = false;
    bool all = false;
};

// The checks that --only names (all without it); spelling only with a dictionary.
Result chosenChecks(const CheckOptions& options, CheckSet& checks)
{
    // Starts from every check; --only replaces that set. Without a dictionary, spelling is dropped
    // silently, unless --only names it. Example: "--only tokens,spelling" without --spelling is
    // refused, while no --only runs every other check.
    checks = CheckSet::all();
    if (!options.only.empty())
        TW_TRY(parseCheckList(options.only, checks));
    if (options.spelling.empty()) {
        if (!options.only.empty() && checks.has(Check::Spelling))
            return Result::refused("The spelling check needs a dictionary: --spelling LANG.");
        checks.remove(Check::Spelling);
    }
    return Result::success();
}

// Every finding of every entry, in entry order.
std::vector<const Finding*> allFindings(const TableFindings& findings)
{
    std::vector<const Finding*> all;
    // These are pointers into the storage of `findings`, valid only while that object lives
    // unchanged.
    for (std::uint32_t entry = 0; entry < findings.entryCount(); ++entry)
        for (const Finding& finding : findings.of(entry))
            all.push_back(&finding);
    return all;
}

std::string asLines(const std::vector<const Finding*>& findings)
{
    const FindingTexts texts;
    std::string lines;
    // One line per finding: "<entry> <check name>: <description>".
    for (const Finding* finding : findings)
        lines += std::to_string(finding->entry) + " " + std::string(checkName(finding->check)) + ": " +
                 describeFinding(*finding, texts) + "\n";
    return lines;
}

std::string asJson(const std::vector<const Finding*>& findings)
{
    const FindingTexts texts;
    nlohmann::json list = nlohmann::json::array();
    for (const Finding* finding : findings)
        list.push_back({{"entry", finding->entry},
                        {"check", checkName(finding->check)},
                        {"female", finding->inFemaleText},
                        {"text", describeFinding(*finding, texts)}});
    // Indented by two spaces and ended with a newline, like the text output.
    return list.dump(2) + "\n";
}

// The female table beside a table named dialog.tlk, when its folder holds one. One that cannot be
// read is a failure, since its texts would go unchecked; one of another entry count is checked as
// far as both go, and said so on standard error.
Result femaleTableToCheck(const FemaleTableFile& female)
{
    // When the table is not read-only, its read result stands as is, so a failed read stops the
    // run. When it is read-only, the reason is printed as a warning and the check goes on.
    if (!female.readOnly)
        return female.read;
    std::fprintf(stderr, "talkwarden-cli: %s\n", female.read.reason().c_str());
    return Result::success();
}

int runCheck(const ArgumentText& arguments, const CheckOptions& options)
{
    CheckSet checks = CheckSet::none();
    Result result = chosenChecks(options, checks);
    auto table = std::make_unique<TalkTable>();
    auto reference = std::make_unique<TalkTable>();
    // Each step runs only while every earlier one has succeeded, so the first failure is the one
    // reported.
    if (result.ok())
        result = readTalkTable(FileSystem::real(), arguments.path(options.table), *table);
    if (result.ok())
        result = readTalkTable(FileSystem::real(), arguments.path(options.reference), *reference);
    FemaleTableFile female;
    if (result.ok()) {
        female = readFemaleTableBeside(FileSystem::real(), arguments.path(options.table), *table);
        result = femaleTableToCheck(female);
    }
    std::unique_ptr<Spelling> spelling;
    if (result.ok() && !options.spelling.empty())
        result = Spelling::open(FileSystem::real(), {SpellingPlaces().dictionaryFolder, personalWordsPath()},
                                options.spelling, spelling);
    // Constructed in any case, but read only when every earlier step has succeeded.
    DismissedFindings dismissed(FileSystem::real(), dismissedFindingsPath());
    if (result.ok())
        result = dismissed.read();
    if (!result.ok())
        return reportFailure(result);

    // The validator has already refused values that do not parse. The table's code page is used
    // when the option gives none.
    const std::optional<CodePageId> referencePage = parseCodePage(options.referenceCodePage);
    TableFindings findings({*table, arguments.codePage(), reference.get(),
                            referencePage ? &codePage(*referencePage) : &arguments.codePage(), female.table.get()},
                           {checks, spelling.get(), &dismissed, absolutePath(arguments.path(options.table)), options.all});
    findings.checkAll();
    const std::vector<const Finding*> found = allFindings(findings);
    const int written = writeStandardOutput(options.json ? asJson(found) : asLines(found));
    // A failure to write the output takes precedence; otherwise the status is Success when nothing
    // was found and FindingsFound when something was.
    return written != Success ? written : found.empty() ? Success : FindingsFound;
}

} // namespace

void addCheckCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<CheckOptions>();
    CLI::App* command = app.add_subcommand(
        "check", "Checks every text against the reference table's text of the same entry and prints one line "
                 "\"entry check: what was found\" per finding, in entry order: tokens, tags, line-breaks, "
                 "edge-spaces, double-space, empty, unclosed, inconsistent (entries of one reference text translated "
                 "otherwise), and spelling with --spelling. Only translated entries (whose text differs from the "
                 "reference's) are checked, unless --all is given. When TABLE is a dialog.tlk whose folder holds "
                 "dialogF.tlk, each female text that differs from the male one is also checked against it (tokens, "
                 "tags, line-breaks, spelling), and female-missing finds female texts still as the reference where "
                 "the male text was translated. Findings dismissed in the window "
                 "are left out. Exit status 0 when nothing is found, 1 when something is, 2 on refused input, 3 when a file cannot be read.");
    command->add_option("TABLE", options->table, "the talk table (dialog.tlk, with dialogF.tlk beside it when there is one)")
        ->required();
    command->add_option("--reference", options->reference, "the table translated from")->type_name("REF.tlk")->required();
    command
        ->add_option("--reference-codepage", options->referenceCodePage,
                     "the code page of the reference table (default: that of the table)")
        ->check(codePageNumber())
        ->type_name("N");
    command
        ->add_option("--spelling", options->spelling,
                     "also check the spelling with this dictionary of /usr/share/hunspell (en_US, fr, ...)")
        ->type_name("LANG");
    command->add_option("--only", options->only, "run only these checks, separated by commas")->type_name("NAME,...");
    command->add_flag("--all", options->all, "also check the entries whose text still reads as the reference's");
    command->add_flag("--json", options->json,
                      "print the findings as a JSON list of {entry, check, female, text}; female is true for a "
                      "finding in the female text");
    runWithArguments(*command, status, [options](const ArgumentText& arguments) { return runCheck(arguments, *options); });
}

} // namespace tw::cli
