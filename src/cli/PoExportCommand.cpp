#include "cli/Commands.h"

#include "base/PathParts.h"
#include "check/DismissedFindings.h"
#include "check/NeedsReview.h"
#include "exchange/PoExport.h"
#include "settings/UserFolders.h"
#include "session/FemaleTableFile.h"
#include "talktable/TalkTableFile.h"
#include "text/CodePages.h"

#include <memory>

namespace tw::cli {
namespace {

struct PoExportOptions {
    std::string table;
    std::string reference;
    std::string referenceCodePage;
    bool changedOnly = false;
    bool noFemale = false;
    std::string output;
};

// The entries of the table marked as needing review for the texts they hold.
Result entriesNeedingReview(const std::string& tablePath, const TalkTable& table, std::unordered_set<std::uint32_t>& entries)
{
    NeedsReview review(FileSystem::real(), needsReviewPath());
    TW_TRY(review.read());
    for (const ReviewMark& mark : review.marksOf(absolutePath(tablePath)))
        if (mark.entry < table.EntryCount() && mark.fingerprint == textFingerprint(table.shownText(mark.entry)))
            entries.insert(mark.entry);
    return Result::success();
}

int runPoExport(const ArgumentText& arguments, const PoExportOptions& options)
{
    auto table = std::make_unique<TalkTable>();
    Result result = readTalkTable(FileSystem::real(), arguments.path(options.table), *table);
    std::unordered_set<std::uint32_t> needsReview;
    if (result.ok())
        result = entriesNeedingReview(arguments.path(options.table), *table, needsReview);
    const PoTable translated {*table, arguments.codePage(), &needsReview};
    auto referenceTable = std::make_unique<TalkTable>();
    std::unique_ptr<PoTable> reference;
    if (result.ok() && !options.reference.empty()) {
        result = readTalkTable(FileSystem::real(), arguments.path(options.reference), *referenceTable);
        const std::optional<CodePageId> page = parseCodePage(options.referenceCodePage);
        reference = std::make_unique<PoTable>(*referenceTable, page ? codePage(*page) : arguments.codePage());
    }
    // A female table that cannot be exported whole is refused rather than left out unseen.
    FemaleTableFile female;
    if (result.ok() && !options.noFemale)
        female = readFemaleTableBeside(FileSystem::real(), arguments.path(options.table), *table);
    if (female.readOnly)
        result = Result::refused(female.read.reason() + " --no-female leaves the female table out.");
    else if (!female.read.ok())
        result = female.read.withReason(female.read.reason() + " --no-female leaves the female table out.");
    std::string po;
    if (result.ok())
        result = formatPo(translated, reference.get(), options.changedOnly ? PoEntries::Changed : PoEntries::All, po,
                          female.table.get());
    return result.ok() ? writeOutput(arguments, options.output, po) : reportFailure(result);
}

} // namespace

void addPoExportCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<PoExportOptions>();
    CLI::App* command = app.add_subcommand(
        "po-export", "Writes a PO file of a table: msgctxt the entry number, msgid the reference table's text (or the "
                     "table's own), msgstr the table's text where it differs from that. When TABLE is a dialog.tlk "
                     "whose folder holds dialogF.tlk, an entry whose female text differs from its text gets a second "
                     "message, msgctxt \"N/female\", msgstr the female text (--no-female leaves them out). Entries that need "
                     "review (filled from a translation memory) are written fuzzy.");
    command->add_option("TABLE", options->table, "the talk table (dialog.tlk)")->required();
    command->add_option("--reference", options->reference, "the table in the source language")->type_name("REF.tlk");
    command
        ->add_option("--reference-codepage", options->referenceCodePage,
                     "the code page of the reference table (default: that of the table)")
        ->check(codePageNumber())
        ->type_name("N");
    command->add_flag("--changed-only", options->changedOnly, "only the entries whose text differs from the reference");
    command->add_flag("--no-female", options->noFemale, "no messages for the female table dialogF.tlk");
    command->add_option("-o,--output", options->output, "the PO file to write, - for standard output")->required();
    runWithArguments(*command, status,
                     [options](const ArgumentText& arguments) { return runPoExport(arguments, *options); });
}

} // namespace tw::cli
