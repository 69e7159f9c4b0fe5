/*
 * Tells whether entry n's female text reads differently from its text; an entry past the female
 * table's end always differs.
 */
#include "session/FemaleDifference.h"

#include "text/TextComparison.h"

namespace tw {

bool femaleTextDiffers(const TalkTable& table, const TalkTable& femaleTable, const CodePage& codePage, std::uint32_t n)
{
    if (n >= femaleTable.EntryCount())
        return true;
    return textsDiffer({femaleTable.shownText(n), codePage}, {table.shownText(n), codePage});
}

} // namespace tw
