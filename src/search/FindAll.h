#pragma once

#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tw {

// A query over every entry of a table, as the entry list and the command line filter by it.
struct EntryQuery {
    // Bytes in the table's code page; for a regular expression, the pattern in UTF-8.
    std::string text;
    bool matchCase = false;
    bool wholeText = false;
    bool regularExpression = false;
};

// Without a regular expression, the two options pick the search stage whose rule applies: whole
// text and case give stage 0, whole text alone stage 1, case alone stage 2, neither stage 3.
std::int32_t stageOf(bool matchCase, bool wholeText);

// A regular expression that does not compile: the library's message and the position, in
// characters of the pattern, at which it gave up.
struct QueryError {
    std::string message;
    std::size_t offset = 0;
};

// Tests one entry at a time, reading its text as the table holds it at that moment.
class EntryMatcher {
public:
    virtual ~EntryMatcher() = default;
    virtual bool matches(std::uint32_t entry) = 0;
};

// The matcher of a query, or the error of a pattern that does not compile (then no matcher).
struct CompiledQuery {
    std::unique_ptr<EntryMatcher> matcher;
    std::optional<QueryError> error;
};
// The matcher reads `table` and `codePage`, which must outlive it.
CompiledQuery compileQuery(const TalkTable& table, const CodePage& codePage, const EntryQuery& query);

// Every entry that the matcher accepts, in ascending order.
std::vector<std::uint32_t> findAll(const TalkTable& table, EntryMatcher& matcher);

} // namespace tw
