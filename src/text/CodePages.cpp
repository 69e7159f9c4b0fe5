/*
 * Holds the fixed list of code pages the program handles and answers lookups on it: by id, by the
 * decimal number a user types, and by a locale's character-set name. Names are matched after both
 * sides are reduced to lower-case letters and digits, and numbers are matched as the exact decimal
 * text of each id. The list's order sets which entry a lookup finds first and the order of the
 * numbers in the refusal message.
 */
#include "text/CodePages.h"

#include <algorithm>
#include <cctype>

namespace tw {
namespace {

// ISO-8859-1 and ISO-8859-9 are 1252 and 1254 without the characters at 0x80-0x9F; EUC-KR and
// GB2312 are the double-byte parts of 949 and 936.
constexpr CodePageInfo CodePages[] = {
    {CodePageId::Windows1250, "Central European", "CP1250", {}, {"cp1250", "windows1250"}},
    {CodePageId::Windows1251, "Cyrillic", "CP1251", {}, {"cp1251", "windows1251"}},
    {CodePageId::Windows1252, "Western", "CP1252", {}, {"cp1252", "windows1252", "iso88591"}},
    {CodePageId::Windows1253, "Greek", "CP1253", {}, {"cp1253", "windows1253"}},
    {CodePageId::Windows1254, "Turkish", "CP1254", {}, {"cp1254", "windows1254", "iso88599"}},
    {CodePageId::ShiftJis, "Japanese Shift-JIS", "CP932", {{{0x81, 0x9F}, {0xE0, 0xFC}}},
     {"sjis", "shiftjis", "cp932", "ms932", "windows31j"}},
    {CodePageId::Gbk, "Simplified Chinese GBK", "CP936", {{{0x81, 0xFE}}}, {"gbk", "cp936", "gb2312"}},
    {CodePageId::Uhc, "Korean UHC", "CP949", {{{0x81, 0xFE}}}, {"uhc", "cp949", "euckr"}},
    {CodePageId::Big5, "Traditional Chinese Big5", "CP950", {{{0x81, 0xFE}}}, {"big5", "cp950"}},
    {CodePageId::Utf8, "UTF-8", nullptr, {}, {}},
};

// A character set name reduced to lower-case letters and digits, so that "Shift_JIS", "SHIFT-JIS"
// and "shiftjis" compare equal.
std::string simplifiedName(std::string_view name)
{
    std::string simplified;
    // The cast to unsigned char keeps bytes above 0x7F within the range that std::isalnum and
    // std::tolower accept.
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            simplified.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return simplified;
}

std::string numberOf(CodePageId id)
{
    // std::to_string writes no sign or leading zeros, so a typed number with a leading zero, a
    // sign or spaces matches no page.
    return std::to_string(static_cast<std::uint32_t>(id));
}

} // namespace

std::span<const CodePageInfo> supportedCodePages()
{
    return CodePages;
}

const CodePageInfo& codePageInfo(CodePageId id)
{
    return *std::find_if(std::begin(CodePages), std::end(CodePages),
                         [id](const CodePageInfo& page) { return page.id == id; });
}

std::optional<CodePageId> parseCodePage(std::string_view text)
{
    // The whole text must equal an entry's number, and UTF-8's entry counts like the others.
    for (const CodePageInfo& page : CodePages)
        if (text == numberOf(page.id))
            return page.id;
    return std::nullopt;
}

std::string unknownCodePageMessage(std::string_view text)
{
    std::string numbers;
    // Every entry's number, UTF-8's included, in list order and joined by ", ".
    for (const CodePageInfo& page : CodePages)
        numbers += (numbers.empty() ? "" : ", ") + numberOf(page.id);
    return "Unknown code page '" + std::string(text) + "'; use one of " + numbers;
}

std::optional<CodePageId> codePageOfCharacterSet(std::string_view name)
{
    const std::string simplified = simplifiedName(name);
    // Unused slots of characterSets are empty views, so an empty simplified name would match the
    // first entry's padding; it is refused here instead.
    if (simplified.empty())
        return std::nullopt;
    // For example, "ISO-8859-1" becomes "iso88591" and gives Windows1252, while "UTF-8" becomes
    // "utf8", which no entry lists.
    for (const CodePageInfo& page : CodePages)
        for (std::string_view characterSet : page.characterSets)
            if (simplified == characterSet)
                return page.id;
    return std::nullopt;
}

} // namespace tw
