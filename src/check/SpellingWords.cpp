#include "check/SpellingWords.h"

#include "check/Markup.h"
#include "text/EscapedBytes.h"

#include <algorithm>

namespace tw {
namespace {

// How a character takes part in a word.
enum class WordPart {
    None,      // it ends a word
    Letter,
    Unchecked, // a digit, or a byte that the code page has no character for: the word is not checked
};

bool isCjk(char16_t c)
{
    // Kana, ideographs and Hangul write words without spaces between them, which no dictionary of
    // single words splits: they are left out, as punctuation is.
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF66 && c <= 0xFF9F);
}

// What is not Latin punctuation, a symbol, a space, East Asian script or a private-use character
// counts as a letter, so that every alphabet makes words.
WordPart wordPartOf(char16_t c)
{
    if (c < 0x80) {
        if (c >= u'0' && c <= u'9')
            return WordPart::Unchecked;
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ? WordPart::Letter : WordPart::None;
    }
    if (isEscapedByte(c))
        return WordPart::Unchecked;
    if (c < 0xC0)
        return c == 0xAA || c == 0xB5 || c == 0xBA ? WordPart::Letter : WordPart::None;
    const bool punctuationOrSymbol = c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
                                     (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF20) ||
                                     (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
    // Surrogates, the private-use area and the specials.
    const bool notALetter = (c >= 0xD800 && c <= 0xF8FF) || c >= 0xFFF0;
    return punctuationOrSymbol || notALetter || isCjk(c) ? WordPart::None : WordPart::Letter;
}

bool isApostrophe(char16_t c)
{
    return c == u'\'' || c == 0x2019;
}

// The spans of tokens and tags, in the order of the text.
std::vector<std::u16string_view> markupOf(std::u16string_view text)
{
    std::vector<std::u16string_view> markup = scanMarkup(text, TokenBrackets).pairs;
    const std::vector<std::u16string_view> tags = scanMarkup(text, TagBrackets).pairs;
    markup.insert(markup.end(), tags.begin(), tags.end());
    std::sort(markup.begin(), markup.end(),
              [](std::u16string_view a, std::u16string_view b) { return a.data() < b.data(); });
    return markup;
}

// Calls `visit(begin, end, checked)` for every run of letters (a word), in the order of the text,
// and `visitCjk()` for every character of an East Asian script; tokens and tags are passed over.
template <typename WordVisit, typename CjkVisit>
void visitWords(std::u16string_view text, WordVisit visit, CjkVisit visitCjk)
{
    const std::vector<std::u16string_view> markup = markupOf(text);
    auto nextMarkup = markup.begin();
    std::size_t i = 0;
    while (i < text.size()) {
        while (nextMarkup != markup.end() && nextMarkup->data() + nextMarkup->size() <= text.data() + i)
            ++nextMarkup;
        if (nextMarkup != markup.end() && nextMarkup->data() <= text.data() + i) {
            i = static_cast<std::size_t>(nextMarkup->data() - text.data()) + nextMarkup->size();
            continue;
        }
        if (wordPartOf(text[i]) == WordPart::None) {
            if (isCjk(text[i]))
                visitCjk();
            ++i;
            continue;
        }
        const std::size_t begin = i;
        bool checked = true;
        while (i < text.size()) {
            const WordPart part = wordPartOf(text[i]);
            if (part != WordPart::None) {
                checked = checked && part == WordPart::Letter;
                ++i;
            } else if (isApostrophe(text[i]) && i + 1 < text.size() && wordPartOf(text[i + 1]) != WordPart::None) {
                ++i;
            } else {
                break;
            }
        }
        // Markup begins with a bracket, which ends a word: "Hello<CHARNAME>" checks "Hello".
        visit(begin, i, checked);
    }
}

} // namespace

std::vector<WordSpan> spellingWords(std::u16string_view text)
{
    std::vector<WordSpan> words;
    visitWords(
        text,
        [&](std::size_t begin, std::size_t end, bool checked) {
            if (checked)
                words.push_back({begin, end - begin});
        },
        [] {});
    return words;
}

std::size_t countWords(std::u16string_view text)
{
    std::size_t count = 0;
    visitWords(text, [&](std::size_t, std::size_t, bool) { ++count; }, [&] { ++count; });
    return count;
}

} // namespace tw
