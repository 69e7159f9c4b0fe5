#include "exchange/PoImport.h"

#include "base/LittleEndian.h"
#include "exchange/PoCatalog.h"
#include "text/Utf8Text.h"

#include <map>
#include <new>
#include <vector>

namespace tw {
namespace {

// The entry number a msgctxt names: decimal digits only, below the entry count.
Result entryNumberOf(const PoMessage& message, std::uint32_t entryCount, const std::string& where,
                     std::uint32_t& n)
{
    const std::string& context = message.context;
    const bool digits = message.hasContext && !context.empty() && context.size() <= 10 &&
                        context.find_first_not_of("0123456789") == std::string::npos;
    const std::uint64_t value = digits ? std::stoull(context) : 0;
    if (!digits || value >= entryCount)
        return Result::failure("\"" + where + "\" has a message (msgid \"" + message.source.substr(0, 40) + "\") whose msgctxt \"" +
                               context + "\" is no entry of the table, which has " + std::to_string(entryCount) +
                               " entries.");
    n = static_cast<std::uint32_t>(value);
    return Result::success();
}

// Every text the file gives, by entry, checked whole.
Result textsOf(const TalkTable& table, const CodePage& codePage, const std::vector<PoMessage>& messages,
               const std::string& where, std::map<std::uint32_t, std::string>& texts)
{
    for (const PoMessage& message : messages) {
        if (message.translation.empty() || message.fuzzy)
            continue;
        std::uint32_t n = 0;
        TW_TRY(entryNumberOf(message, table.EntryCount(), where, n));
        std::string bytes;
        const Result converted = fromUtf8(codePage, message.translation, bytes);
        if (!converted.ok())
            return Result::failure("\"" + where + "\", entry " + std::to_string(n) + ": " + converted.reason());
        const auto [found, added] = texts.emplace(n, bytes);
        if (!added && found->second != bytes)
            return Result::failure("\"" + where + "\" has two messages for entry " + std::to_string(n) +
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
    TextChange change {n, {}, EntryText::copyOf(text)};
    writeLittleEndian32(change.TextLength, static_cast<std::uint32_t>(text.size()));
    return change;
}

} // namespace

Result readPoChanges(const TalkTable& table, const CodePage& codePage, std::string_view contents,
                     const std::string& where, std::vector<TextChange>& changes)
{
    std::vector<TextChange> read;
    try {
        std::map<std::uint32_t, std::string> texts;
        std::vector<PoMessage> messages;
        TW_TRY(parsePoCatalog(contents, where, messages));
        TW_TRY(textsOf(table, codePage, messages, where, texts));
        read.reserve(texts.size());
        for (const auto& [n, text] : texts)
            read.push_back(changeOf(table, n, text));
    } catch (const std::bad_alloc&) {
        return Result::failure("There is not enough memory to read \"" + where + "\".");
    }
    changes = std::move(read);
    return Result::success();
}

Result importPoContents(TalkTable& table, const CodePage& codePage, std::string_view contents,
                        const std::string& where, std::size_t* changedTexts)
{
    std::vector<TextChange> changes;
    TW_TRY(readPoChanges(table, codePage, contents, where, changes));
    const std::size_t changed = table.exchangeTexts(changes);
    if (changedTexts)
        *changedTexts = changed;
    return Result::success();
}

} // namespace tw
