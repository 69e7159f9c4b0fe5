/*
 * Implements the po-export subcommand, which writes a table as a PO file. runPoExport reads the
 * command's tables and collects the entries whose review marks still fit their texts. It builds a
 * PoTable for the table and, if there is one, for the reference table, and has formatPo write them
 * together with the female table. The steps are chained on one Result, so the first failure skips
 * the rest and is reported instead of any output.
 */
#include "cli/Commands.h"

#include "base/PathParts.h"
#include "check/DismissedFindings.h"
#include "check/NeedsReview.h"
#include "cli/CommandTables.h"
#include "exchange/PoExport.h"
#include "settings/UserFolders.h"

#include <memory>
#include <optional>
#include <unordered_set>

namespace tw::cli {
namespace {

// Filled by CLI11 as the command line is parsed. The tables are read only afterwards, in
// runPoExport.
struct PoExportOptions {
    TableArguments tables;
    bool changedOnly = false;
    std::string output;
};

// The entries of the table marked as needing review for the texts they hold.
Result entriesNeedingReview(const std::string& tablePath, const TalkTable& table, std::unordered_set<std::uint32_t>& entries)
{
    NeedsReview review(FileSystem::real(), needsReviewPath());
    TW_TRY(review.read());
    // Marks are looked up by the table's absolute path. A mark counts only if its entry exists in
    // the table and its fingerprint equals that of the entry's shown text, so a text edited since
    // it was marked is no longer written fuzzy.
    for (const ReviewMark& mark : review.marksOf(absolutePath(tablePath)))
        if (mark.entry < table.EntryCount() && mark.fingerprint == textFingerprint(table.shownText(mark.entry)))
            entries.insert(mark.entry);
    return Result::success();
}

int runPoExport(const ArgumentText& arguments, const PoExportOptions& options)
{
    CommandTables tables;
    Result result = readCommandTables(arguments, options.tables, tables);
    std::unordered_set<std::uint32_t> needsReview;
    // Review marks are read only once the tables have been read, because the table is dereferenced
    // here.
    if (result.ok())
        result = entriesNeedingReview(arguments.path(options.tables.table), *tables.table, needsReview);
    std::string po;
    if (result.ok()) {
        // Only the translated side gets the review set, through a pointer to the local set that
        // stays alive until formatPo returns. The reference side gets nullptr.
        const PoTable translated {*tables.table, arguments.codePage(), &needsReview};
        std::optional<PoTable> reference;
        if (tables.reference)
            reference.emplace(PoTable {*tables.reference, *tables.referenceCodePage, nullptr});
        // With no reference table formatPo gets nullptr. --changed-only switches from
        // PoEntries::All to PoEntries::Changed. The female table pointer may be null.
        result = formatPo(translated, reference ? &*reference : nullptr,
                          options.changedOnly ? PoEntries::Changed : PoEntries::All, po, tables.female.table.get());
    }
    // The PO text is written only when every step succeeded. Otherwise the failure is reported and
    // nothing is written.
    return result.ok() ? writeOutput(arguments, options.output, po) : reportFailure(result);
}

} // namespace

void addPoExportCommand(CLI::App& app, int& status)
{
    // Held by a shared_ptr so that the options CLI11 writes into stay alive after this function
    // returns, for the lambda that runs the command later.
    auto options = std::make_shared<PoExportOptions>();
    CLI::App* command = app.add_subcommand(
        "po-export", "Writes a PO file of a table: msgctxt the entry number, msgid the reference table's text (or the "
                     "table's own), msgstr the table's text where it differs from that. When TABLE is a dialog.tlk "
                     "whose folder holds dialogF.tlk, an entry whose female text differs from its text gets a second "
                     "message, msgctxt \"N/female\", msgstr the female text (--no-female leaves them out). Entries that need "
                     "review (filled from a translation memory) are written fuzzy.");
    addTableArguments(*command, options->tables);
    command->add_flag("--changed-only", options->changedOnly, "only the entries whose text differs from the reference");
    command->add_flag("--no-female", options->tables.noFemale, "no messages for the female table dialogF.tlk");
    command->add_option("-o,--output", options->output, "the PO file to write, - for standard output")->required();
    runWithArguments(*command, status,
                     [options](const ArgumentText& arguments) { return runPoExport(arguments, *options); });
}

} // namespace tw::cli
