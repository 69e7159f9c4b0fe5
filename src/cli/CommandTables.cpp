/*
 * Registers the table arguments that several commands share, reads the tables those arguments
 * name, and runs every check except spelling over them. addTableArguments binds the parsed option
 * values into a TableArguments. readCommandTables then fills a CommandTables from those values.
 * CommandFindings::check takes the same arguments together with the tables that were read, so it
 * is meant to run only after readCommandTables has succeeded.
 */
#include "cli/CommandTables.h"

#include "cli/Commands.h"

#include "base/PathParts.h"
#include "settings/UserFolders.h"
#include "talktable/TalkTableFile.h"
#include "text/CodePages.h"

namespace tw::cli {

void addTableArguments(CLI::App& command, TableArguments& names)
{
    command.add_option("TABLE", names.table, "the talk table (dialog.tlk)")->required();
    command.add_option("--reference", names.reference, "the table in the source language")->type_name("REF.tlk");
    command
        .add_option("--reference-codepage", names.referenceCodePage,
                    "the code page of the reference table (default: that of the table)")
        ->check(codePageNumber())
        ->type_name("N");
}

// The main table is read first, so a failure there returns before a reference or female table is
// looked at. Each TW_TRY returns the first failure as it is.
Result readCommandTables(const ArgumentText& arguments, const TableArguments& names, CommandTables& tables)
{
    const std::string tablePath = arguments.path(names.table);
    tables.table = std::make_unique<TalkTable>();
    TW_TRY(readTalkTable(FileSystem::real(), tablePath, *tables.table));
    const std::optional<CodePageId> page = parseCodePage(names.referenceCodePage);
    // When parseCodePage gives no page, the reference is read in the code page that the arguments
    // themselves are read in.
    tables.referenceCodePage = page ? &codePage(*page) : &arguments.codePage();
    if (!names.reference.empty()) {
        tables.reference = std::make_unique<TalkTable>();
        TW_TRY(readTalkTable(FileSystem::real(), arguments.path(names.reference), *tables.reference));
    }
    // With noFemale set, tables.female stays as default-constructed and nothing beside the table
    // is read.
    if (names.noFemale)
        return Result::success();
    tables.female = readFemaleTableBeside(FileSystem::real(), tablePath, *tables.table);
    const Result& female = tables.female.read;
    // When readOnly is set the result is always a refusal, whatever kind of failure the read had.
    // Any other failed read keeps its own kind through withReason, so exitStatusOf can still tell
    // refused input from a system failure.
    if (tables.female.readOnly)
        return Result::refused(female.reason() + " --no-female leaves the female table out.");
    if (!female.ok())
        return female.withReason(female.reason() + " --no-female leaves the female table out.");
    return Result::success();
}

Result CommandFindings::check(const ArgumentText& arguments, const TableArguments& names, const CommandTables& tables)
{
    // The dismissed findings are read afresh on each call. A failed read ends the check before any
    // finding is made.
    dismissed_ = std::make_unique<DismissedFindings>(FileSystem::real(), dismissedFindingsPath());
    TW_TRY(dismissed_->read());
    CheckSet checks = CheckSet::all();
    checks.remove(Check::Spelling);
    findings_ = std::make_unique<TableFindings>(
        CheckedTables {*tables.table, arguments.codePage(), tables.reference.get(), tables.referenceCodePage,
                       tables.female.table.get()},
        TableFindings::Options {checks, nullptr, dismissed_.get(), absolutePath(arguments.path(names.table))});
    // checkAll runs before check returns, so findings() already holds every finding once check has
    // succeeded.
    findings_->checkAll();
    return Result::success();
}

} // namespace tw::cli
