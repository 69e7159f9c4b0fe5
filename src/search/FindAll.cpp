/*
 * Builds a matcher for a query. Regular expressions go to the PCRE2 compiler, and other queries go
 * to StageQueryMatcher, which applies the one stage that stageOf picks. findAll then runs that
 * matcher over the table.
 */
#include "search/FindAll.h"

#include "search/RegexMatcher.h"
#include "search/Search.h"
#include "search/StageMatcher.h"

namespace tw {
namespace {

class StageQueryMatcher : public EntryMatcher {
public:
    // canMatch is asked once here, so a stage that can never match rejects each entry without
    // calling the matcher.
    StageQueryMatcher(const TalkTable& table, const CodePage& codePage, const EntryQuery& query)
        : stage_(stageOf(query.matchCase, query.wholeText)), matcher_(table, codePage, query.text),
          canMatch_(matcher_.canMatch(stage_))
    {
    }

    bool matches(std::uint32_t entry) override { return canMatch_ && matcher_.matches(stage_, entry); }

private:
    std::int32_t stage_;
    StageMatcher matcher_;
    bool canMatch_;
};

} // namespace

std::int32_t stageOf(bool matchCase, bool wholeText)
{
    // The numbers follow SearchStage: whole text with case gives 0, whole text without case gives
    // 1, contains with case gives 2, and contains without case gives 3.
    if (wholeText)
        return matchCase ? ExactText : ExactTextIgnoringCase;
    return matchCase ? ContainsText : ContainsTextIgnoringCase;
}

CompiledQuery compileQuery(const TalkTable& table, const CodePage& codePage, const EntryQuery& query)
{
    if (!query.regularExpression)
        return {std::make_unique<StageQueryMatcher>(table, codePage, query), std::nullopt};
    return compileRegularExpression(table, codePage, query);
}

std::vector<std::uint32_t> findAll(const TalkTable& table, EntryMatcher& matcher)
{
    std::vector<std::uint32_t> found;
    const std::uint32_t count = table.EntryCount();
    // Tests every entry from 0 upward, so the result is ascending with no duplicates.
    for (std::uint32_t i = 0; i < count; ++i)
        if (matcher.matches(i))
            found.push_back(i);
    return found;
}

} // namespace tw
