#pragma once

#include "check/TableFindings.h"
#include "search/FindAll.h"
#include "session/ReferenceComparison.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tw {

// What the entry list shows: the entries whose text matches the query, and of those, when asked,
// only the changed ones, only those that read the same as the reference, only those that the
// checks find something in and only those whose female text differs.
struct EntryFilterOptions {
    EntryQuery query; // an empty text, without a regular expression, lets every entry through
    bool onlyChanged = false;
    bool onlySameAsReference = false;
    bool onlyWithFindings = false;
    bool onlyFemaleDiffers = false;
    // With onlyChanged, what counts as a changed entry (for the list, one that differs from the
    // table as loaded); what it reads must outlive the filter.
    std::function<bool(std::uint32_t)> isChanged;
};

class EntryFilter : public EntryMatcher {
public:
    // `comparison` is null while no reference table is open; then no entry is the same as it.
    // Without `findings` no entry has any, without `femaleTable` no female text differs. What the
    // filter reads must outlive it.
    EntryFilter(const TalkTable& table, const CodePage& codePage, const ReferenceComparison* comparison,
                const EntryFilterOptions& options, const TableFindings* findings = nullptr,
                const TalkTable* femaleTable = nullptr);

    // The error of a regular expression that does not compile; such a filter lets nothing through.
    const std::optional<QueryError>& error() const { return error_; }

    bool matches(std::uint32_t entry) override;

private:
    const TalkTable& table_;
    const CodePage& codePage_;
    const ReferenceComparison* comparison_;
    const TableFindings* findings_;
    const TalkTable* femaleTable_;
    std::function<bool(std::uint32_t)> isChanged_; // set while only changed entries pass
    bool onlySameAsReference_;
    bool onlyWithFindings_;
    bool onlyFemaleDiffers_;
    std::unique_ptr<EntryMatcher> query_; // none when the query lets every entry through
    std::optional<QueryError> error_;
};

} // namespace tw
