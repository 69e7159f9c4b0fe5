#pragma once

#include "session/ReferenceTable.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstdint>
#include <vector>

namespace tw {

// Which entries of the edited table read the same as in the reference table, kept up to date entry
// by entry as texts are stored, and how many differ. Texts are compared as far as each is shown (up
// to its first NUL), as textsDiffer compares them. An entry beyond the reference's last has no
// reference text and differs.
class ReferenceComparison {
public:
    ReferenceComparison(const TalkTable& edited, const CodePage& editedCodePage, const ReferenceTable& reference);

    // Compares every entry: after a load, an import, or when the comparison begins.
    void compareAll();
    // Compares one entry again, after its text was stored.
    void compareEntry(std::uint32_t entry);

    bool isSame(std::uint32_t entry) const { return entry < same_.size() && same_[entry]; }
    std::uint32_t differingCount() const { return static_cast<std::uint32_t>(same_.size()) - sameCount_; }

private:
    bool readsTheSame(std::uint32_t entry) const;

    const TalkTable& edited_;
    const CodePage& editedCodePage_;
    const ReferenceTable& reference_;
    std::vector<bool> same_;
    std::uint32_t sameCount_ = 0;
};

} // namespace tw
