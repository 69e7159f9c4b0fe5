/*
 * Treats UTF-8 as one of the program's code pages. Texts stay as UTF-8 bytes and are shown through
 * the shared escaped-byte decoding. They are lower-cased in place through a table that is built
 * once over the Basic Multilingual Plane from unicodeLowerCase. The table keeps only folds whose
 * UTF-8 length equals the original's, so lower-casing never changes a text's length or moves a
 * later character. Case variants come from scanning the same table for every character with the
 * same lower case.
 */
#include "text/CodePageInstances.h"
#include "text/EscapedBytes.h"
#include "text/UnicodeLowerCase.h"

#include <memory>

namespace tw {
namespace {

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// The lower case of every character of the Basic Multilingual Plane whose lower case has the same
// length in UTF-8; every other character maps to itself. Made once, so that lower-casing a text is
// a table lookup per character.
class LowerCaseTable {
public:
    LowerCaseTable() : lower_(std::make_unique<char16_t[]>(Size))
    {
        for (char32_t c = 0; c < Size; ++c) {
            // Surrogates are no characters of their own in UTF-8, so they are never folded and
            // never kept as a fold's target.
            const char32_t lower = isSurrogate(c) ? c : unicodeLowerCase(c);
            // Unicode's simple lower case of U+212A is 'k', one byte against three, so U+212A
            // stays itself.
            const bool keepsLength = lower < Size && !isSurrogate(lower) && utf8Length(lower) == utf8Length(c);
            lower_[c] = static_cast<char16_t>(keepsLength ? lower : c);
        }
    }

    // Characters above the Basic Multilingual Plane are their own lower case.
    char32_t operator()(char32_t c) const { return c < Size ? lower_[c] : c; }

    static constexpr char32_t Size = 0x10000;

private:
    std::unique_ptr<char16_t[]> lower_;
};

const LowerCaseTable& lowerCaseTable()
{
    static const LowerCaseTable table;
    return table;
}

bool appendCharacter(std::string& out, char32_t c)
{
    appendUtf8(out, c);
    return true;
}

class Utf8CodePage final : public CodePage {
public:
    CodePageId id() const override { return CodePageId::Utf8; }

    void lowerInPlace(char* text, std::size_t length) const override
    {
        const LowerCaseTable& lower = lowerCaseTable();
        const std::string_view bytes(text, length);
        std::size_t i = 0;
        while (i < length) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80) {
                text[i] = static_cast<char>(lower(byte));
                ++i;
                continue;
            }
            const Utf8Sequence sequence = decodeUtf8Sequence(bytes, i);
            // A length of 0 marks bytes that begin no well-formed sequence; the byte is left as it
            // is and the walk resumes at the next one.
            if (sequence.length == 0) {
                ++i;
                continue;
            }
            // The table holds only folds of the same length, so the new bytes replace the old exactly.
            const char32_t folded = lower(sequence.codePoint);
            if (folded != sequence.codePoint)
                writeUtf8(text + i, folded);
            i += sequence.length;
        }
    }

    std::vector<std::string> caseVariants(std::string_view character) const override
    {
        const Utf8Sequence sequence = character.empty() ? Utf8Sequence {0, 0} : decodeUtf8Sequence(character, 0);
        // The argument must be exactly one well-formed character; an empty, partial or longer text
        // gives no variants.
        if (sequence.length == 0 || sequence.length != character.size())
            return {};
        if (sequence.codePoint >= LowerCaseTable::Size)
            return {std::string(character)};
        const LowerCaseTable& lower = lowerCaseTable();
        const char32_t target = lower(sequence.codePoint);
        std::vector<std::string> variants;
        // Every call scans all 65536 code points, and the character itself is among the results.
        // For "k" this gives "K" and "k" but not U+212A, which the table maps to itself.
        for (char32_t c = 0; c < LowerCaseTable::Size; ++c) {
            if (!isSurrogate(c) && lower(c) == target) {
                variants.emplace_back();
                appendUtf8(variants.back(), c);
            }
        }
        return variants;
    }

    // 0xC2 to 0xF4 are the bytes that can begin a well-formed multi-byte sequence; 0xC0, 0xC1 and
    // 0xF5 to 0xFF never can.
    bool isLeadByte(unsigned char byte) const override { return byte >= 0xC2 && byte <= 0xF4; }

    bool startsCharacter(std::string_view text, std::size_t position) const override
    {
        // A position at or past the end counts as a start; otherwise, any byte not of the form
        // 10xxxxxx starts a character.
        return position >= text.size() || (static_cast<unsigned char>(text[position]) & 0xC0) != 0x80;
    }

    std::u16string toDisplay(std::string_view bytes) const override
    {
        return decodeUtf8(bytes, Utf8Decoding::EscapeIllFormedAndEscapeRange);
    }

    std::string fromDisplay(std::u16string_view text) const override
    {
        // appendCharacter accepts every character, so no character is refused here.
        return encodeDisplayText(text, appendCharacter);
    }
};

} // namespace

const CodePage& utf8CodePage()
{
    static const Utf8CodePage page;
    return page;
}

} // namespace tw
