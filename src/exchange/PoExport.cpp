#include "exchange/PoExport.h"

#include "exchange/PoCatalog.h"
#include "fileio/ReplaceFile.h"
#include "text/TextComparison.h"
#include "text/Utf8Text.h"

#include <algorithm>
#include <vector>

namespace tw {
namespace {

// The entry's SoundResRef up to its first NUL.
std::string soundOf(const TalkEntry& entry)
{
    const auto* bytes = reinterpret_cast<const char*>(entry.SoundResRef);
    return std::string(bytes, std::find(bytes, bytes + sizeof entry.SoundResRef, '\0'));
}

// A PO text cannot hold a NUL, so an entry goes as the window shows it: up to its first NUL.
TextInCodePage shownText(const PoTable& table, std::uint32_t n)
{
    return {table.table.shownText(n), table.codePage};
}

bool isChanged(const PoTable& table, const PoTable* reference, std::uint32_t n)
{
    if (!reference)
        return table.table.PatchMark(n) == 1;
    return textsDiffer(shownText(table, n), shownText(*reference, n));
}

PoMessage messageFor(const PoTable& table, const PoTable& source, std::uint32_t n)
{
    PoMessage message;
    message.hasContext = true;
    message.context = std::to_string(n);
    message.source = toUtf8(source.codePage, source.table.shownText(n));
    if (textsDiffer(shownText(table, n), shownText(source, n)))
        message.translation = toUtf8(table.codePage, table.table.shownText(n));
    const std::string sound = soundOf(table.table.entry(n));
    if (!sound.empty())
        message.extractedComment = "sound: " + toUtf8(table.codePage, sound);
    return message;
}

} // namespace

Result formatPo(const PoTable& table, const PoTable* reference, PoEntries entries, std::string& bytes)
{
    const std::uint32_t count = table.table.EntryCount();
    if (reference && reference->table.EntryCount() != count)
        return Result::failure("The reference table has " + std::to_string(reference->table.EntryCount()) +
                               " entries and the table " + std::to_string(count) + "; they must have the same count.");
    const PoTable& source = reference ? *reference : table;
    std::vector<PoMessage> messages;
    for (std::uint32_t n = 0; n < count; ++n) {
        // An empty msgid is the PO file's header.
        if (source.table.shownText(n).empty())
            continue;
        if (entries == PoEntries::Changed && !isChanged(table, reference, n))
            continue;
        messages.push_back(messageFor(table, source, n));
    }
    return formatPoCatalog(messages, bytes);
}

Result exportPo(FileSystem& fileSystem, const PoTable& table, const PoTable* reference, PoEntries entries,
                const std::string& path)
{
    std::string bytes;
    TW_TRY(formatPo(table, reference, entries, bytes));
    return replaceFileContents(fileSystem, path, bytes);
}

} // namespace tw
