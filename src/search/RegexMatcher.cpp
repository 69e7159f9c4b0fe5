#include "search/RegexMatcher.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <new>
#include <string>

namespace tw {
namespace {

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

class RegexMatcher : public EntryMatcher {
public:
    RegexMatcher(const TalkTable& table, const CodePage& codePage, std::unique_ptr<pcre2_code, CodeDeleter> code)
        : table_(table), codePage_(codePage), code_(std::move(code)),
          matchData_(pcre2_match_data_create_from_pattern(code_.get(), nullptr))
    {
        if (!matchData_)
            throw std::bad_alloc();
        // Without the machine-code compiler (not built in, or out of memory) the interpreter matches.
        pcre2_jit_compile(code_.get(), PCRE2_JIT_COMPLETE);
    }

    bool matches(std::uint32_t entry) override
    {
        // Decoded text is always well-formed UTF-8: undecodable bytes travel as characters of their own.
        const std::string text = utf16ToUtf8(codePage_.toDisplay(table_.shownText(entry)));
        const int result = pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                                       PCRE2_NO_UTF_CHECK, matchData_.get(), nullptr);
        // A text on which the pattern runs past the library's backtracking limit counts as not matching.
        return result >= 0;
    }

private:
    const TalkTable& table_;
    const CodePage& codePage_;
    std::unique_ptr<pcre2_code, CodeDeleter> code_;
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> matchData_;
};

// The number of characters in the first `offset` bytes of UTF-8 text.
std::size_t charactersBefore(const std::string& utf8, std::size_t offset)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < offset && i < utf8.size(); ++i)
        characters += (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    return characters;
}

QueryError errorOf(int code, const std::string& pattern, PCRE2_SIZE offset)
{
    PCRE2_UCHAR message[256];
    if (pcre2_get_error_message(code, message, sizeof message) < 0)
        return {"The pattern cannot be compiled (error " + std::to_string(code) + ").", charactersBefore(pattern, offset)};
    return {reinterpret_cast<const char*>(message), charactersBefore(pattern, offset)};
}

} // namespace

CompiledQuery compileRegularExpression(const TalkTable& table, const CodePage& codePage, const EntryQuery& query)
{
    std::uint32_t options = PCRE2_UTF | PCRE2_UCP;
    if (!query.matchCase)
        options |= PCRE2_CASELESS;
    if (query.wholeText)
        options |= PCRE2_ANCHORED | PCRE2_ENDANCHORED;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    std::unique_ptr<pcre2_code, CodeDeleter> code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(query.text.data()),
                                                                query.text.size(), options, &errorCode, &errorOffset,
                                                                nullptr));
    if (!code)
        return {nullptr, errorOf(errorCode, query.text, errorOffset)};
    return {std::make_unique<RegexMatcher>(table, codePage, std::move(code)), std::nullopt};
}

} // namespace tw
