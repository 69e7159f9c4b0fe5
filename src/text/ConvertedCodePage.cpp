#include "text/CharacterConverter.h"
#include "text/CodePageInstances.h"
#include "text/EscapedBytes.h"
#include "text/UnicodeLowerCase.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace tw {
namespace {

// One character's bytes as a number: the byte itself, or lead byte * 256 + trail byte.
using CharacterCode = std::uint16_t;

CharacterCode codeOf(std::string_view bytes)
{
    CharacterCode code = 0;
    for (char byte : bytes)
        code = static_cast<CharacterCode>(code << 8 | static_cast<unsigned char>(byte));
    return code;
}

void appendCode(std::string& out, CharacterCode code)
{
    if (code > 0xFF)
        out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
}

// A code page's characters one at a time, through the C library's converters.
class CharacterCodec {
public:
    explicit CharacterCodec(const char* codePage) : decoder_("UTF-32LE", codePage), encoder_(codePage, "UTF-32LE") {}

    // The one character that `bytes` are, or nothing when they are not one.
    std::optional<char32_t> decode(std::string_view bytes) const
    {
        std::optional<std::string> utf32 = decoder_.convert(bytes);
        if (!utf32 || utf32->size() != 4)
            return std::nullopt;
        const auto* u = reinterpret_cast<const unsigned char*>(utf32->data());
        return char32_t(u[0]) | char32_t(u[1]) << 8 | char32_t(u[2]) << 16 | char32_t(u[3]) << 24;
    }

    std::optional<std::string> encode(char32_t c) const
    {
        const char utf32[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                               static_cast<char>((c >> 16) & 0xFF), static_cast<char>(c >> 24)};
        return encoder_.convert(std::string_view(utf32, 4));
    }

private:
    CharacterConverter decoder_;
    CharacterConverter encoder_;
};

// A code page of the C library's converters, with a lead-byte test of its own. Everything is looked
// up in tables made once from the converters, so that showing, storing and lower-casing a text
// cost a lookup per character.
class ConvertedCodePage final : public CodePage {
public:
    explicit ConvertedCodePage(const CodePageInfo& info);

    CodePageId id() const override { return id_; }
    void lowerInPlace(char* text, std::size_t length) const override;
    std::vector<std::string> caseVariants(std::string_view character) const override;
    bool isLeadByte(unsigned char byte) const override { return lead_[byte]; }
    bool startsCharacter(std::string_view text, std::size_t position) const override;
    std::u16string toDisplay(std::string_view bytes) const override;
    std::string fromDisplay(std::u16string_view text) const override;

private:
    // How a byte or pair is shown: as its character, or as escaped bytes. The lead byte alone when
    // the pair is no character (the next byte is then read on its own); both bytes when it is a
    // character that would be written back as other bytes (a character with two codes), so that it
    // comes back as it was.
    static constexpr char16_t EscapeFirstByte = 0xFFFF;
    static constexpr char16_t EscapeBothBytes = 0xFFFE;
    static constexpr CharacterCode NotEncodable = 0xFFFF; // no pair, since no lead byte is 0xFF

    struct Learned {
        char16_t shown;
        CharacterCode lowered;
    };
    Learned learn(const CharacterCodec& codec, std::string_view bytes);
    std::optional<std::string> loweredBytes(const CharacterCodec& codec, char32_t c, const std::string& encoded) const;
    bool sameShape(std::string_view a, std::string_view b) const;
    std::size_t pairIndex(unsigned char lead, unsigned char trail) const { return std::size_t(lead) << 8 | trail; }
    void lowerDoubleByteText(unsigned char* text, std::size_t length) const;

    CodePageId id_;
    bool doubleByte_ = false;
    std::array<bool, 256> lead_ {};
    // A lead byte of a pair whose lower case is other bytes; the pairs of any other lead byte stay.
    std::array<bool, 256> leadFolds_ {};
    std::array<char16_t, 256> singles_ {};
    std::array<unsigned char, 256> lowerSingles_ {};
    std::unique_ptr<char16_t[]> pairs_;
    std::unique_ptr<CharacterCode[]> lowerPairs_;
    // The bytes each character of the Basic Multilingual Plane is written as.
    std::unique_ptr<CharacterCode[]> codes_;
};

ConvertedCodePage::ConvertedCodePage(const CodePageInfo& info)
    : id_(info.id), codes_(std::make_unique<CharacterCode[]>(0x10000))
{
    const CharacterCodec codec(info.converter);
    std::fill_n(codes_.get(), 0x10000, NotEncodable);
    for (unsigned b = 0; b < 0x100; ++b)
        for (const ByteRange& range : info.leadBytes)
            lead_[b] = lead_[b] || range.holds(static_cast<unsigned char>(b));
    for (unsigned b = 0; b < 0x100; ++b) {
        doubleByte_ = doubleByte_ || lead_[b];
        const Learned single = learn(codec, std::string(1, static_cast<char>(b)));
        singles_[b] = lead_[b] ? EscapeFirstByte : single.shown;
        lowerSingles_[b] = static_cast<unsigned char>(single.lowered);
    }
    if (!doubleByte_)
        return;
    pairs_ = std::make_unique<char16_t[]>(0x10000);
    lowerPairs_ = std::make_unique<CharacterCode[]>(0x10000);
    for (unsigned lead = 0; lead < 0x100; ++lead) {
        for (unsigned trail = 0; lead_[lead] && trail < 0x100; ++trail) {
            const std::size_t at = pairIndex(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const Learned pair = learn(codec, std::string_view(bytes, 2));
            pairs_[at] = pair.shown;
            lowerPairs_[at] = pair.lowered;
            leadFolds_[lead] = leadFolds_[lead] || pair.lowered != at;
        }
    }
}

// How `bytes` are shown and what they lower-case to; a character that comes back to the very bytes
// it was read from also gets them as its code.
ConvertedCodePage::Learned ConvertedCodePage::learn(const CharacterCodec& codec, std::string_view bytes)
{
    const std::optional<char32_t> c = codec.decode(bytes);
    if (!c)
        return {EscapeFirstByte, codeOf(bytes)};
    const std::optional<std::string> encoded = codec.encode(*c);
    const std::optional<std::string> lowered = encoded ? loweredBytes(codec, *c, *encoded) : std::nullopt;
    const CharacterCode loweredCode = lowered && sameShape(*lowered, bytes) ? codeOf(*lowered) : codeOf(bytes);
    const bool comesBack = encoded && *encoded == bytes;
    if (!comesBack || *c >= EscapeBothBytes || isEscapedByte(*c))
        return {EscapeBothBytes, loweredCode};
    codes_[*c] = codeOf(bytes);
    return {static_cast<char16_t>(*c), loweredCode};
}

// Decoded, lower-cased and encoded again, as Windows lower-cases; nothing when the lower case does
// not encode or does not read back as itself.
std::optional<std::string> ConvertedCodePage::loweredBytes(const CharacterCodec& codec, char32_t c,
                                                           const std::string& encoded) const
{
    const char32_t lower = unicodeLowerCase(c);
    std::optional<std::string> bytes = lower == c ? encoded : codec.encode(lower);
    if (!bytes || codec.decode(*bytes) != lower)
        return std::nullopt;
    return bytes;
}

// Whether `a` has the length of `b` and begins with a lead byte where `b` does, so that lower-casing
// never moves a character boundary.
bool ConvertedCodePage::sameShape(std::string_view a, std::string_view b) const
{
    return a.size() == b.size() && lead_[static_cast<unsigned char>(a[0])] == lead_[static_cast<unsigned char>(b[0])];
}

void ConvertedCodePage::lowerInPlace(char* text, std::size_t length) const
{
    auto* bytes = reinterpret_cast<unsigned char*>(text);
    if (doubleByte_) {
        lowerDoubleByteText(bytes, length);
        return;
    }
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = lowerSingles_[bytes[i]];
}

std::vector<std::string> ConvertedCodePage::caseVariants(std::string_view character) const
{
    const bool single = character.size() == 1 && !lead_[static_cast<unsigned char>(character[0])];
    const bool pair = character.size() == 2 && lead_[static_cast<unsigned char>(character[0])];
    if (!single && !pair)
        return {};
    std::string lowered(character);
    lowerInPlace(lowered.data(), lowered.size());
    const CharacterCode loweredCode = codeOf(lowered);
    std::vector<std::string> variants;
    for (std::size_t code = 0; code < (single ? 0x100 : 0x10000); ++code) {
        const bool sameLowerCase = single ? !lead_[code] && lowerSingles_[code] == loweredCode
                                          : lead_[code >> 8] && lowerPairs_[code] == loweredCode;
        if (sameLowerCase) {
            variants.emplace_back();
            appendCode(variants.back(), static_cast<CharacterCode>(code));
        }
    }
    return variants;
}

// Steps over whole characters, so that a trail byte is never taken for a character of its own.
void ConvertedCodePage::lowerDoubleByteText(unsigned char* text, std::size_t length) const
{
    std::size_t i = 0;
    while (i < length) {
        const unsigned char byte = text[i];
        if (!lead_[byte]) {
            text[i] = lowerSingles_[byte];
            ++i;
            continue;
        }
        if (leadFolds_[byte] && i + 1 < length) {
            const CharacterCode lowered = lowerPairs_[pairIndex(byte, text[i + 1])];
            text[i] = static_cast<unsigned char>(lowered >> 8);
            text[i + 1] = static_cast<unsigned char>(lowered & 0xFF);
        }
        i += 2;
    }
}

// The same answer as walking the characters from the start, found from the position backwards: the
// byte after one that cannot be a lead byte always begins a character, and from there on the
// lead-byte values pair up, so the position begins a character when an even number of them stands
// directly before it.
bool ConvertedCodePage::startsCharacter(std::string_view text, std::size_t position) const
{
    if (!doubleByte_)
        return true;
    if (position > text.size())
        return false;
    std::size_t leadRun = 0;
    while (leadRun < position && lead_[static_cast<unsigned char>(text[position - leadRun - 1])])
        ++leadRun;
    return leadRun % 2 == 0;
}

std::u16string ConvertedCodePage::toDisplay(std::string_view bytes) const
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        char16_t shown = singles_[byte];
        std::size_t length = 1;
        if (lead_[byte] && i + 1 < bytes.size()) {
            shown = pairs_[pairIndex(byte, static_cast<unsigned char>(bytes[i + 1]))];
            length = shown == EscapeFirstByte ? 1 : 2;
        }
        if (shown == EscapeFirstByte || shown == EscapeBothBytes) {
            for (std::size_t k = 0; k < length; ++k)
                appendEscapedByte(out, static_cast<unsigned char>(bytes[i + k]));
        } else {
            out.push_back(shown);
        }
        i += length;
    }
    return out;
}

std::string ConvertedCodePage::fromDisplay(std::u16string_view text) const
{
    return encodeDisplayText(text, [this](std::string& out, char32_t c) {
        const CharacterCode code = c < 0x10000 ? codes_[c] : NotEncodable;
        if (code == NotEncodable)
            return false;
        appendCode(out, code);
        return true;
    });
}

} // namespace

const CodePage& convertedCodePage(const CodePageInfo& info)
{
    static std::mutex guard;
    static std::map<CodePageId, std::unique_ptr<const ConvertedCodePage>> pages;
    const std::lock_guard lock(guard);
    std::unique_ptr<const ConvertedCodePage>& page = pages[info.id];
    if (!page)
        page = std::make_unique<const ConvertedCodePage>(info);
    return *page;
}

} // namespace tw
