#include "patch/DifferingTexts.h"

#include "text/TextComparison.h"

#include <string>

namespace tw {

Result markDifferingTexts(const TalkTable& original, TalkTable& changed, const CodePage& codePage)
{
    const std::uint32_t count = changed.EntryCount();
    // A patch only replaces texts: it cannot add an entry to a table or take one away.
    if (original.EntryCount() != count)
        return Result::refused("The tables have different entry counts (" + std::to_string(original.EntryCount()) +
                               " and " + std::to_string(count) + "); a patch only carries texts between tables "
                               "of the same size.");
    for (std::uint32_t i = 0; i < count; ++i) {
        if (textsDiffer({changed.textBytes(i), codePage}, {original.textBytes(i), codePage}))
            changed.setPatchMark(i, 1);
    }
    return Result::success();
}

} // namespace tw
