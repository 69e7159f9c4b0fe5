#include "search/StageMatcher.h"

#include "search/Search.h"

#include <algorithm>
#include <cstring>

namespace tw {
namespace {

// One entry's bytes as held: its TextLength bytes. What the search sees ends at the first NUL.
struct HeldText {
    const char* bytes;
    std::size_t length;
};

HeldText heldText(const TalkTable& table, std::uint32_t i)
{
    const std::string_view held = table.textBytes(i);
    return {held.data() ? held.data() : "", held.size()};
}

// Whether the text can be seen as exactly `length` bytes: it holds that many, followed by a NUL
// unless they are all it holds (a loaded text is followed by the next one, not by a NUL). A NUL
// among them is caught by the comparison, since the query holds none. Costs at most one byte read,
// not a scan of the text.
bool endsAt(const HeldText& text, std::size_t length)
{
    return text.length == length || (text.length > length && text.bytes[length] == '\0');
}

bool sameBytes(const char* a, const char* b, std::size_t length)
{
    return length == 0 || std::memcmp(a, b, length) == 0;
}

// Whether a copy of the query (no NUL in it, not empty) begins on a character boundary of `text`
// before its first NUL. Looks for the first copy from the start and on from the next byte after
// one that begins inside a character.
bool occursIn(const CodePage& codePage, const char* text, std::size_t length, const SubstringFinder& query)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t position = query.find(text, length, from);
        if (position == SubstringFinder::npos)
            return false;
        if (std::memchr(text + from, '\0', position - from))
            return false; // the copy lies past the end of what the search sees
        if (codePage.startsCharacter(std::string_view(text, length), position))
            return true;
        from = position + 1;
    }
}

std::string loweredCopy(const CodePage& codePage, std::string_view query)
{
    std::string copy(query);
    codePage.lowerInPlace(copy.data(), copy.size());
    return copy;
}

constexpr std::size_t InitialCapacity = 4096;

} // namespace

StageMatcher::StageMatcher(const TalkTable& table, const CodePage& codePage, std::string_view query)
    : table_(table), codePage_(codePage), query_(query), loweredQuery_(loweredCopy(codePage, query)),
      queryFinder_(query_), loweredQueryFinder_(loweredQuery_), loweredQueryScan_(codePage, loweredQuery_),
      loweredText_(std::make_unique_for_overwrite<char[]>(InitialCapacity)), loweredCapacity_(InitialCapacity)
{
}

bool StageMatcher::canMatch(std::int32_t stage) const
{
    if (query_.find('\0') != std::string::npos)
        return false;
    return stage <= ExactTextIgnoringCase || !query_.empty();
}

bool StageMatcher::matches(std::int32_t stage, std::uint32_t entry)
{
    const HeldText text = heldText(table_, entry);
    switch (stage) {
    case ExactText:
        return endsAt(text, query_.size()) && sameBytes(text.bytes, query_.data(), query_.size());
    case ExactTextIgnoringCase:
        return endsAt(text, query_.size()) &&
               sameBytes(lowered(text.bytes, query_.size()), loweredQuery_.data(), query_.size());
    case ContainsText:
        return occursIn(codePage_, text.bytes, text.length, queryFinder_);
    default:
        return loweredQueryScan_.mayOccurIn(text.bytes, text.length) &&
               occursIn(codePage_, lowered(text.bytes, text.length), text.length, loweredQueryFinder_);
    }
}

// `length` bytes of `text`, lower-cased, in the buffer kept for it.
const char* StageMatcher::lowered(const char* text, std::size_t length)
{
    if (length > loweredCapacity_) {
        loweredCapacity_ = std::max(length, 2 * loweredCapacity_);
        loweredText_ = std::make_unique_for_overwrite<char[]>(loweredCapacity_);
    }
    if (length > 0) {
        std::memcpy(loweredText_.get(), text, length);
        codePage_.lowerInPlace(loweredText_.get(), length);
    }
    return loweredText_.get();
}

} // namespace tw
