#include "exchange/PoImport.h"

#include "base/LittleEndian.h"
#include "exchange/PoCatalog.h"
#include "exchange/PoContext.h"
#include "text/Utf8Text.h"

#include <map>
#include <new>
#include <set>
#include <vector>

namespace tw {
namespace {

// The tables that a PO file's texts go to.
struct ImportedTables {
    const TalkTable& table;
    const TalkTable* female;
};

using TextsByEntry = std::map<std::uint32_t, std::string>;

// The texts a file gives, by entry, for the table and for the female table.
struct ImportedTexts {
    TextsByEntry table;
    TextsByEntry female;
    std::set<std::uint32_t> fuzzy; // entries of the table whose messages are fuzzy
};

// What the reasons call the text that a message gives.
std::string textName(const ContextTarget& target, std::uint32_t n)
{
    return (target.female ? "the female text of entry " : "entry ") + std::to_string(n);
}

// The entry number a msgctxt names: decimal digits only, below the entry count of its table.
Result entryNumberOf(const PoMessage& message, const ContextTarget& target, std::uint32_t entryCount,
                     const std::string& where, std::uint32_t& n)
{
    const std::string_view number = target.number;
    const bool digits = message.hasContext && !number.empty() && number.size() <= 10 &&
                        number.find_first_not_of("0123456789") == std::string_view::npos;
    const std::uint64_t value = digits ? std::stoull(std::string(number)) : 0;
    if (!digits || value >= entryCount)
        return Result::refused("\"" + where + "\" has a message (msgid \"" + message.source.substr(0, 40) + "\") whose msgctxt \"" +
                               message.context + "\" is no entry of the " + (target.female ? "female table" : "table") +
                               ", which has " + std::to_string(entryCount) + " entries.");
    n = static_cast<std::uint32_t>(value);
    return Result::success();
}

// The table that a message's text goes to; a female text without a female table refuses the file.
Result tableOf(const ImportedTables& tables, const PoMessage& message, const ContextTarget& target,
               const std::string& where, const TalkTable*& table)
{
    if (target.female && !tables.female)
        return Result::refused("\"" + where + "\" has a female text (msgctxt \"" + message.context +
                               "\"), but there is no female table (dialogF.tlk) to take it.");
    table = target.female ? tables.female : &tables.table;
    return Result::success();
}

// Every text the file gives, by entry, checked whole.
Result textsOf(const ImportedTables& tables, const CodePage& codePage, const std::vector<PoMessage>& messages,
               const std::string& where, ImportedTexts& texts)
{
    for (const PoMessage& message : messages) {
        if (message.translation.empty())
            continue;
        const ContextTarget target = targetOf(message.context);
        if (message.fuzzy) {
            // A guess whose entry is not one of the table's marks nothing, as before it refused nothing.
            std::uint32_t n = 0;
            if (!target.female && entryNumberOf(message, target, tables.table.EntryCount(), where, n).ok())
                texts.fuzzy.insert(n);
            continue;
        }
        const TalkTable* table = nullptr;
        TW_TRY(tableOf(tables, message, target, where, table));
        std::uint32_t n = 0;
        TW_TRY(entryNumberOf(message, target, table->EntryCount(), where, n));
        std::string bytes;
        const Result converted = fromUtf8(codePage, message.translation, bytes);
        if (!converted.ok())
            return Result::refused("\"" + where + "\", " + textName(target, n) + ": " + converted.reason());
        const auto [found, added] = (target.female ? texts.female : texts.table).emplace(n, bytes);
        if (!added && found->second != bytes)
            return Result::refused("\"" + where + "\" has two messages for " + textName(target, n) +
                                   " with different texts.");
    }
    return Result::success();
}

// The change that gives entry n the text.
TextChange changeOf(const TalkTable& table, std::uint32_t n, std::string_view text)
{
    // A text that comes back as it went out keeps what the PO file could not carry: its bytes
    // after a NUL.
    if (text == table.shownText(n))
        text = table.textBytes(n);
    return textChangeTo(n, text);
}

std::vector<TextChange> changesOf(const TalkTable& table, const TextsByEntry& texts)
{
    std::vector<TextChange> changes;
    changes.reserve(texts.size());
    for (const auto& [n, text] : texts)
        changes.push_back(changeOf(table, n, text));
    return changes;
}

} // namespace

Result readPoChanges(const TalkTable& table, const TalkTable* femaleTable, const CodePage& codePage,
                     std::string_view contents, const std::string& where, PoChanges& changes)
{
    PoChanges read;
    try {
        const ImportedTables tables {table, femaleTable};
        ImportedTexts texts;
        std::vector<PoMessage> messages;
        TW_TRY(parsePoCatalog(contents, where, messages));
        TW_TRY(textsOf(tables, codePage, messages, where, texts));
        read.texts = changesOf(table, texts.table);
        read.fuzzyEntries.assign(texts.fuzzy.begin(), texts.fuzzy.end());
        for (const auto& [n, text] : texts.table)
            read.reviewedEntries.push_back(n);
        // A file with female texts is refused without a female table, so it has none here.
        if (femaleTable)
            read.femaleTexts = changesOf(*femaleTable, texts.female);
    } catch (const std::bad_alloc&) {
        return Result::outOfMemory("There is not enough memory to read \"" + where + "\".");
    }
    changes = std::move(read);
    return Result::success();
}

} // namespace tw
