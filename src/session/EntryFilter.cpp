/*
 * Lets an entry through the entry list's filter only when it passes every option asked for and
 * then the compiled text query. The query is compiled once, in the constructor; a regular
 * expression that fails to compile makes every entry fail.
 */
#include "session/EntryFilter.h"

#include "session/FemaleDifference.h"

namespace tw {

EntryFilter::EntryFilter(const TalkTable& table, const CodePage& codePage, const ReferenceComparison* comparison,
                         const EntryFilterOptions& options, const TableFindings* findings,
                         const TalkTable* femaleTable)
    : table_(table), codePage_(codePage), comparison_(comparison), findings_(findings), femaleTable_(femaleTable),
      isChanged_(options.onlyChanged ? options.isChanged : nullptr), onlySameAsReference_(options.onlySameAsReference),
      onlyWithFindings_(options.onlyWithFindings), onlyFemaleDiffers_(options.onlyFemaleDiffers)
{
    // An empty filter field means no filter, where the search stages would find only empty texts
    // or nothing at all.
    if (options.query.text.empty() && !options.query.regularExpression)
        return;
    // compileQuery gives a matcher or an error; both are kept, and matches looks at the error
    // before anything else.
    CompiledQuery compiled = compileQuery(table, codePage, options.query);
    query_ = std::move(compiled.matcher);
    error_ = std::move(compiled.error);
}

bool EntryFilter::matches(std::uint32_t entry)
{
    if (error_)
        return false;
    // Each option asked for must hold; the text query, the last test, runs only for an entry that
    // passed all the others.
    if (isChanged_ && !isChanged_(entry))
        return false;
    if (onlySameAsReference_ && !(comparison_ && comparison_->isSame(entry)))
        return false;
    if (onlyWithFindings_ && !(findings_ && !findings_->of(entry).empty()))
        return false;
    if (onlyFemaleDiffers_ && !(femaleTable_ && femaleTextDiffers(table_, *femaleTable_, codePage_, entry)))
        return false;
    return !query_ || query_->matches(entry);
}

} // namespace tw
