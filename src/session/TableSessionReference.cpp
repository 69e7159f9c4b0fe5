// The reference table beside the session's table, and its comparison with it.
#include "session/TableSession.h"

namespace tw {

void TableSession::setReference(std::unique_ptr<ReferenceTable> reference)
{
    std::unique_ptr<ReferenceComparison> comparison;
    if (reference)
        comparison = std::make_unique<ReferenceComparison>(*table_, codePage_, *reference);
    // The views may hold the tables before until they hear of the new ones, so those go last.
    std::swap(reference_, reference);
    std::swap(comparison_, comparison);
    for (SessionListener* listener : listeners_)
        listener->referenceChanged();
}

} // namespace tw
