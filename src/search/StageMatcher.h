#pragma once

#include "search/CaseVariantScan.h"
#include "search/SubstringFinder.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

// Tests entries of a table against one query by the rule of a search stage (Search.h). Set up once
// per query, so that no entry pays for lower-casing the query again. An entry's text is its text up
// to its first NUL, exactly as the table holds it at the moment of the test.
class StageMatcher {
public:
    StageMatcher(const TalkTable& table, const CodePage& codePage, std::string_view query);
    StageMatcher(const StageMatcher&) = delete;
    StageMatcher& operator=(const StageMatcher&) = delete;

    bool matches(std::int32_t stage, std::uint32_t entry);
    // Whether the stage can match anything: no text holds a NUL, and an empty query occurs in none.
    bool canMatch(std::int32_t stage) const;

private:
    const char* lowered(const char* text, std::size_t length);

    const TalkTable& table_;
    const CodePage& codePage_;
    std::string query_;
    std::string loweredQuery_;
    SubstringFinder queryFinder_;
    SubstringFinder loweredQueryFinder_;
    // Rules out, without lower-casing them, the texts that cannot hold the query in any case.
    CaseVariantScan loweredQueryScan_;
    // Reused for every entry: it only grows.
    std::unique_ptr<char[]> loweredText_;
    std::size_t loweredCapacity_ = 0;
};

} // namespace tw
