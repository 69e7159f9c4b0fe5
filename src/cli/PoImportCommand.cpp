/*
 * Implements the po-import subcommand. importIntoFolder reads the PO file into the folder's tables
 * through importPoWithReviewState. That function first reads the PO's changes against the table,
 * then imports the PO contents, and only when both succeed does it update the review marks. Fuzzy
 * entries are marked with the fingerprint of the text they now hold, and entries whose messages
 * are translated and not fuzzy have their marks cleared.
 */
#include "cli/FolderImport.h"

#include "base/PathParts.h"
#include "check/DismissedFindings.h"
#include "check/NeedsReview.h"
#include "exchange/PoImport.h"
#include "settings/UserFolders.h"

#include <memory>

namespace tw::cli {
namespace {

struct PoImportOptions {
    std::string po;
    TableFolder folder;
};

// Entries of fuzzy messages need review from now on, for the texts they hold; entries of messages
// that are no longer fuzzy do not.
Result keepReviewState(TableSession& session, const PoChanges& changes)
{
    // Fingerprints are taken from the session's table after the import, so they match the text
    // each fuzzy entry holds now.
    std::vector<ReviewMark> marks;
    for (std::uint32_t entry : changes.fuzzyEntries)
        marks.push_back({entry, textFingerprint(session.table().shownText(entry))});
    NeedsReview review(FileSystem::real(), needsReviewPath());
    // Marks are keyed by the table file's absolute path, converted through the code page to a
    // file-system name.
    const std::string tablePath = absolutePath(session.codePage().toFileSystem(session.TlkPath()));
    TW_TRY(review.mark(tablePath, marks));
    // Marking comes before clearing. A failed mark stops the function before any mark is cleared.
    return review.clear(tablePath, changes.reviewedEntries);
}

Result importPoWithReviewState(TableSession& session, const Input& input, ImportCounts* counted)
{
    PoChanges changes;
    // The changes are read separately from the import itself. A failure here does not stop the
    // import; it only means the review marks are left as they were.
    const Result read = readPoChanges(session.table(), session.femaleTable(), session.codePage(), input.bytes,
                                      input.name, changes);
    Result imported = session.importPoContents(input.bytes, input.name, counted);
    if (read.ok() && imported.ok())
        TW_TRY(keepReviewState(session, changes));
    return imported;
}

} // namespace

void addPoImportCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<PoImportOptions>();
    CLI::App* command = app.add_subcommand(
        "po-import", "Takes every translated message of a PO file into DIR/dialog.tlk and writes it, the previous "
                     "file becoming DIR/dialog.bak; messages for the female table (msgctxt \"N/female\") go into "
                     "DIR/dialogF.tlk, kept as DIR/dialogF.bak, and a file with any is refused without one. Fuzzy "
                     "messages are not taken; their entries are marked as needing review, and those of the other "
                     "translated messages no longer.");
    command->add_option("PO", options->po, "the PO file, - for standard input")->required();
    addFolderArgument(*command, options->folder);
    runWithArguments(*command, status, [options](const ArgumentText& arguments) {
        return importIntoFolder(arguments, options->po, options->folder,
                                importPoWithReviewState);
    });
}

} // namespace tw::cli
