/*
 * Turns a talk table into PO messages, one per entry whose source text is not empty, and hands
 * them to the catalog writer. formatPo checks the entry counts of the reference and female tables
 * against the table's. It wraps the female table in a PoTable with the table's code page and
 * review set, then walks the entries in order. ExportedTables::addMessages decides for each entry
 * whether its own message and its female message go. exportPo formats first and only then replaces
 * the file.
 */
#include "exchange/PoExport.h"

#include "exchange/PoCatalog.h"
#include "exchange/PoContext.h"
#include "exchange/SameEntryCount.h"
#include "fileio/ReplaceFile.h"
#include "text/TextComparison.h"
#include "text/Utf8Text.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tw {
namespace {

// The entry's SoundResRef up to its first NUL.
std::string soundOf(const TalkEntry& entry)
{
    const auto* bytes = reinterpret_cast<const char*>(entry.SoundResRef);
    // The search stops at the field's end, so a SoundResRef filled to its whole size with no NUL
    // gives all its bytes.
    return std::string(bytes, std::find(bytes, bytes + sizeof entry.SoundResRef, '\0'));
}

// A PO text cannot hold a NUL, so an entry goes as the window shows it: up to its first NUL.
TextInCodePage shownText(const PoTable& table, std::uint32_t n)
{
    return {table.table.shownText(n), table.codePage};
}

bool isChanged(const PoTable& table, const PoTable* reference, std::uint32_t n)
{
    // Without a reference only patch mark 1 counts as changed; with one, any difference in the
    // shown text counts.
    if (!reference)
        return table.table.PatchMark(n) == 1;
    return textsDiffer(shownText(table, n), shownText(*reference, n));
}

PoMessage messageFor(const PoTable& table, const PoTable& source, std::uint32_t n)
{
    PoMessage message;
    message.hasContext = true;
    message.context = entryContext(n);
    message.source = toUtf8(source.codePage, source.table.shownText(n));
    // A translation that reads the same as its source stays empty, which a PO file takes as
    // untranslated.
    if (textsDiffer(shownText(table, n), shownText(source, n)))
        message.translation = toUtf8(table.codePage, table.table.shownText(n));
    // Only a translated message can be fuzzy; an untranslated entry in the review set is written
    // unmarked.
    message.fuzzy = !message.translation.empty() && table.needsReview && table.needsReview->contains(n);
    const std::string sound = soundOf(table.table.entry(n));
    if (!sound.empty())
        message.extractedComment = "sound: " + toUtf8(table.codePage, sound);
    return message;
}

// The tables that one export reads.
struct ExportedTables {
    const PoTable& table;
    const PoTable* reference;
    std::optional<PoTable> female;
    PoEntries entries;

    const PoTable& source() const { return reference ? *reference : table; }

    // The entry's own message, and its female one when its female text reads differently.
    void addMessages(std::uint32_t n, std::vector<PoMessage>& messages) const
    {
        const bool own = entries == PoEntries::All || isChanged(table, reference, n);
        if (own)
            messages.push_back(messageFor(table, source(), n));
        if (!female || !textsDiffer(shownText(table, n), shownText(*female, n)))
            return;
        // With PoEntries::All `own` is always true, so every female text that differs goes;
        // messageFor compares it with the source, so its msgstr can still be empty.
        if (own || isChanged(*female, reference, n)) {
            messages.push_back(messageFor(*female, source(), n));
            // messageFor gave the entry's own context; replacing it keeps the two messages of one
            // entry apart.
            messages.back().context = femaleContext(n);
        }
    }
};

} // namespace

Result formatPo(const PoTable& table, const PoTable* reference, PoEntries entries, std::string& bytes,
                const TalkTable* femaleTable)
{
    const std::uint32_t count = table.table.EntryCount();
    if (reference)
        TW_TRY(sameEntryCount("reference table", reference->table.EntryCount(), count));
    if (femaleTable)
        TW_TRY(sameEntryCount("female table", femaleTable->EntryCount(), count));
    ExportedTables exported {table, reference, std::nullopt, entries};
    if (femaleTable)
        exported.female.emplace(PoTable {*femaleTable, table.codePage, table.needsReview});
    std::vector<PoMessage> messages;
    for (std::uint32_t n = 0; n < count; ++n) {
        // An empty msgid is the PO file's header.
        if (!exported.source().table.shownText(n).empty())
            exported.addMessages(n, messages);
    }
    return formatPoCatalog(messages, bytes);
}

Result exportPo(FileSystem& fileSystem, const PoTable& table, const PoTable* reference, PoEntries entries,
                const std::string& path, const TalkTable* femaleTable)
{
    std::string bytes;
    TW_TRY(formatPo(table, reference, entries, bytes, femaleTable));
    return replaceFileContents(fileSystem, path, bytes);
}

} // namespace tw
