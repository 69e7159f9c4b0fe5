/*
 * Keeps one flag per edited entry telling whether it reads the same as the reference, with a
 * running count of the same ones. compareAll rebuilds both; compareEntry updates one entry and
 * changes the count only when its flag flips.
 */
#include "session/ReferenceComparison.h"

#include "text/TextComparison.h"

namespace tw {

ReferenceComparison::ReferenceComparison(const TalkTable& edited, const CodePage& editedCodePage,
                                         const ReferenceTable& reference)
    : edited_(edited), editedCodePage_(editedCodePage), reference_(reference)
{
    compareAll();
}

void ReferenceComparison::compareAll()
{
    const std::uint32_t count = edited_.EntryCount();
    // Sized by the edited table, so only its entries are compared. With 5 entries of which 2 read
    // the same, differingCount gives 3.
    same_.assign(count, false);
    sameCount_ = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        same_[i] = readsTheSame(i);
        sameCount_ += same_[i];
    }
}

void ReferenceComparison::compareEntry(std::uint32_t entry)
{
    if (entry >= same_.size())
        return;
    const bool same = readsTheSame(entry);
    if (same != same_[entry]) {
        same_[entry] = same;
        if (same)
            ++sameCount_;
        else
            --sameCount_;
    }
}

bool ReferenceComparison::readsTheSame(std::uint32_t entry) const
{
    const std::optional<std::string_view> reference = reference_.shownText(entry);
    if (!reference)
        return false;
    return !textsDiffer({edited_.shownText(entry), editedCodePage_}, {*reference, reference_.codePage()});
}

} // namespace tw
