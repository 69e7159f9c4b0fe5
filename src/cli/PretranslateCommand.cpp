/*
 * Implements the pretranslate subcommand, which fills untranslated entries of a folder's table
 * from translation memories. pretranslateInSession parses each --memory spec and reads the
 * reference table. It loads the table itself as the first memory and the specs after it, then runs
 * pretranslate with the minimum similarity. The filled texts become one set of ImportedChanges.
 * Fills that need review are marked before the changes are imported. The filled entries are then
 * printed as lines or as JSON. Memories that fail to load and entries left unfilled are reported
 * on standard error without stopping the command.
 */
#include "cli/FolderEdit.h"

#include "base/PathParts.h"
#include "check/DismissedFindings.h"
#include "check/NeedsReview.h"
#include "memory/Pretranslation.h"
#include "session/ImportedChanges.h"
#include "settings/UserFolders.h"
#include "talktable/TextChange.h"
#include "talktable/TalkTableFile.h"
#include "text/CodePages.h"
#include "text/Utf8Text.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

namespace tw::cli {
namespace {

// Filled by CLI11. The paths in it are resolved through ArgumentText only when the command runs.
struct PretranslateOptions {
    TableFolder folder;
    std::string reference;
    std::string referenceCodePage;
    std::vector<std::string> memories;
    // 100 means exact matches only. CLI11 restricts the value to 1 to 100.
    int minimumSimilarity = 100;
    bool json = false;
};

// A filled text on one line: its line breaks as \n, a backslash doubled.
std::string onOneLine(std::string_view text)
{
    // Backslashes are doubled first so that an escaped break can be told from a literal backslash
    // followed by n. For example, a backslash, "b", a line break and "c" become \\b\nc.
    std::string line;
    for (char c : text) {
        switch (c) {
        case '\\': line += "\\\\"; break;
        case '\n': line += "\\n"; break;
        case '\r': line += "\\r"; break;
        default: line.push_back(c);
        }
    }
    return line;
}

std::string asLines(const std::vector<FilledEntry>& filled, const CodePage& codePage)
{
    std::string lines;
    for (const FilledEntry& entry : filled) {
        // Similarity 100 gives "exact" and 87 gives "fuzzy 87%", so entry 12 prints as "12 fuzzy
        // 87%: text".
        const std::string kind = entry.similarity == 100 ? "exact" : "fuzzy " + std::to_string(entry.similarity) + "%";
        // The text is converted from the table's code page to UTF-8 before escaping, so each line
        // is UTF-8.
        lines += std::to_string(entry.entry) + " " + kind + ": " + onOneLine(toUtf8(codePage, entry.text)) + "\n";
    }
    return lines;
}

std::string asJson(const std::vector<FilledEntry>& filled, const CodePage& codePage)
{
    // Starts as an array, so no filled entries prints "[]" rather than null.
    nlohmann::json list = nlohmann::json::array();
    for (const FilledEntry& entry : filled) {
        nlohmann::json item = {{"entry", entry.entry},
                               {"similarity", entry.similarity},
                               {"source", entry.source},
                               {"text", toUtf8(codePage, entry.text)},
                               {"memory", entry.memory},
                               {"needsReview", entry.needsReview}};
        // femaleText is present only for entries that got a female fill.
        if (entry.femaleText)
            item["femaleText"] = toUtf8(codePage, *entry.femaleText);
        list.push_back(std::move(item));
    }
    // Indented by two spaces, with a final line break.
    return list.dump(2) + "\n";
}

Result readMemories(const ArgumentText& arguments, const PretranslateOptions& options, std::vector<MemorySpec>& specs)
{
    // Specs are parsed in order and the first one that fails to parse ends the command. The order
    // is kept, and it decides which memory wins.
    for (const std::string& written : options.memories) {
        MemorySpec spec;
        TW_TRY(parseMemorySpec(written, spec));
        spec.path = arguments.path(spec.path);
        if (!spec.targetPath.empty())
            spec.targetPath = arguments.path(spec.targetPath);
        specs.push_back(std::move(spec));
    }
    return Result::success();
}

void tellOnStandardError(const std::string& message)
{
    std::fprintf(stderr, "talkwarden-cli: %s\n", message.c_str());
}

Result pretranslateInSession(const ArgumentText& arguments, const PretranslateOptions& options, TableSession& session,
                             FolderEditOutcome& outcome)
{
    std::vector<MemorySpec> specs;
    TW_TRY(readMemories(arguments, options, specs));
    TalkTable reference;
    TW_TRY(readTalkTable(FileSystem::real(), arguments.path(options.reference), reference));
    const std::optional<CodePageId> referencePage = parseCodePage(options.referenceCodePage);
    // Without --reference-codepage, or if the text given does not parse, the reference is read in
    // the table's own code page.
    const CodePage& referenceCodePage = referencePage ? codePage(*referencePage) : session.codePage();
    // A read-only female table is neither filled nor used. Passing nullptr leaves dialogF.tlk out.
    const TalkTable* female = session.femaleTableReadOnly() ? nullptr : session.femaleTable();

    // The table itself is the first memory: its own translations keep it consistent.
    LoadedMemories loaded;
    loaded.memories.add(memoryOfTable(session.TlkPath(), {reference, referenceCodePage},
                                      {session.table(), session.codePage()}, female));
    // Loading does not fail as a whole. Each memory that cannot be loaded lands in failures and is
    // reported below, and the rest are used.
    loadMemoriesInto(loaded, FileSystem::real(), specs, session.codePage());
    for (const Result& failure : loaded.failures)
        tellOnStandardError(failure.reason());

    // The same reference, table and female trio that built the table's own memory is what gets
    // filled.
    const Pretranslation result =
        pretranslate({{reference, referenceCodePage}, {session.table(), session.codePage()}, female}, loaded.memories,
                     options.minimumSimilarity);
    for (const UnfilledEntry& unfilled : result.unfilled)
        tellOnStandardError("entry " + std::to_string(unfilled.entry) + " is not filled: " + unfilled.reason);

    ImportedChanges changes;
    std::vector<ReviewMark> marks;
    // Each fill becomes a text change, plus a female change if it has a female text. Only fills
    // flagged needsReview get a mark, fingerprinted on the filled male text in the table's code
    // page.
    for (const FilledEntry& filled : result.filled) {
        changes.texts.push_back(textChangeTo(filled.entry, filled.text));
        if (filled.femaleText)
            changes.femaleTexts.push_back(textChangeTo(filled.entry, *filled.femaleText));
        if (filled.needsReview)
            marks.push_back({filled.entry, textFingerprint(filled.text)});
    }
    // The marks are kept first: a table filled without them would hide what needs a look.
    NeedsReview review(FileSystem::real(), needsReviewPath());
    // Keyed by the same absolute, file-system-converted table path that po-import uses for its
    // marks.
    TW_TRY(review.mark(absolutePath(session.codePage().toFileSystem(session.TlkPath())), marks));
    TW_TRY(session.importChanges(std::move(changes)));
    // Chosen after the import succeeded. The JSON and line forms list the same filled entries in
    // the same order.
    outcome.printed = options.json ? asJson(result.filled, session.codePage()) : asLines(result.filled, session.codePage());
    outcome.unchangedNote = "no untranslated entry has a translation in the memories; nothing was written";
    return Result::success();
}

} // namespace

void addPretranslateCommand(CLI::App& app, int& status)
{
    auto options = std::make_shared<PretranslateOptions>();
    CLI::App* command = app.add_subcommand(
        "pretranslate",
        "Fills every untranslated entry of DIR/dialog.tlk (its text still reads as the reference's) from translation "
        "memories: the table's own translations first, then each --memory in the order given. An equal source "
        "text is always taken, a similar one of at least --min-similarity; fuzzy fills, and exact ones where the "
        "memories disagree (the first listed wins), are marked as needing review. Writes the table, the previous "
        "file becoming DIR/dialog.bak (dialogF.tlk beside it is filled too), and prints one line per filled entry: "
        "\"N exact: text\" or \"N fuzzy 87%: text\".");
    addFolderArgument(*command, options->folder);
    command->add_option("--reference", options->reference, "the table translated from")->type_name("REF.tlk")->required();
    command
        ->add_option("--reference-codepage", options->referenceCodePage,
                     "the code page of the reference table (default: that of the table)")
        ->check(codePageNumber())
        ->type_name("N");
    command
        ->add_option("--memory", options->memories,
                     "a memory: SOURCE.tlk[:CP]=TARGET.tlk[:CP] (a pair of tables, each in its code page), FILE.po "
                     "or FILE.tmx; may be given many times")
        ->type_name("SPEC");
    command
        ->add_option("--min-similarity", options->minimumSimilarity,
                     "also fill from sources at least this similar (1-100, default 100: exact matches only)")
        ->check(CLI::Range(1, 100))
        ->type_name("N");
    command->add_flag("--json", options->json,
                      "print the filled entries as a JSON list of {entry, similarity, source, text, memory, "
                      "needsReview, femaleText}");
    runWithArguments(*command, status, [options](const ArgumentText& arguments) {
        // Captures arguments by reference, which holds because editInFolder runs within the outer
        // lambda's call. options is shared by copy of the pointer.
        return editInFolder(arguments, options->folder, [&arguments, options](TableSession& session, FolderEditOutcome& outcome) {
            return pretranslateInSession(arguments, *options, session, outcome);
        });
    });
}

} // namespace tw::cli
