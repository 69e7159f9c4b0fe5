#pragma once

#include "base/Result.h"
#include "check/CheckName.h"
#include "check/DismissedFindings.h"
#include "check/Finding.h"
#include "check/Spelling.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

// The tables that the checks read: the checked one and, when there is one, the reference table,
// each in its own code page, and the checked table's female table, in its code page.
struct CheckedTables {
    const TalkTable& table;
    const CodePage& codePage;
    const TalkTable* reference = nullptr;
    const CodePage* referenceCodePage = nullptr;
    const TalkTable* female = nullptr;
};

// What the checks find in every entry of a table, kept up to date entry by entry as texts are
// stored. Texts are checked as far as they are shown (up to their first NUL). An entry beyond the
// reference's last is checked against nothing; an entry beyond the table's last that the reference
// has text for is found empty. A female text that differs from the male one is compared with it by
// the tokens, tags and line-breaks checks, and by female-missing with the reference; an entry beyond
// the female table's last has no female text. Findings dismissed for this table are left out, each
// for the text it was found in.
//
// The checks speak of the work done: an entry whose text still reads as the reference's (not yet
// translated) has no findings in its text unless `checkUntranslated` is set; without a reference
// every text is checked. A female text is checked whenever it differs from the male one, also for
// its spelling.
class TableFindings {
public:
    struct Options {
        CheckSet checks = CheckSet::all();
        Spelling* spelling = nullptr;                // none: no spelling check
        DismissedFindings* dismissed = nullptr;       // none: nothing is left out
        std::string tablePath;                       // the table's full path, under which its dismissals are kept
        bool checkUntranslated = false;              // also the texts that read as the reference's
    };

    // What is read must outlive the findings.
    TableFindings(CheckedTables tables, Options options);

    // Checks every entry now.
    void checkAll();
    // Forgets what was found: each entry is checked when its findings are first asked for, so that
    // a view of a large table does not wait for the checks of entries it never shows.
    void checkLater();
    // Checks one entry again, after its text was stored; the entries of the same reference text
    // are checked again when next asked for.
    void checkEntry(std::uint32_t entry);

    // The entries checked: those of the table or of the reference, whichever has more.
    std::uint32_t entryCount() const { return static_cast<std::uint32_t>(findings_.size()); }
    // The findings of the entry, in the order of the checks; none for an entry beyond both tables.
    const std::vector<Finding>& of(std::uint32_t entry) const;
    // Leaves out the finding of its entry from now on, in this run and the next; on failure
    // (the dismissal could not be kept) nothing changes.
    Result dismiss(const Finding& finding);

private:
    std::vector<Finding> findingsOf(std::uint32_t entry) const;
    // What the checks find in the text of the entry, and in its female text.
    void checkText(std::uint32_t entry, std::vector<Finding>& findings) const;
    void checkFemaleText(std::uint32_t entry, std::vector<Finding>& findings) const;
    // Whether the entry's text still reads as the reference's text.
    bool untranslated(std::uint32_t entry) const;
    // The entries of the same reference text that are translated otherwise than this one.
    void checkConsistency(std::uint32_t entry, std::vector<Finding>& findings) const;
    bool isTranslated(std::uint32_t entry) const;
    void groupSameReferences();
    // The text that the finding was found in.
    std::string_view textOf(std::uint32_t entry, bool female) const;

    CheckedTables tables_;
    Options options_;
    // Filled as entries are asked for; `checked_` says which hold their findings.
    mutable std::vector<std::vector<Finding>> findings_;
    mutable std::vector<bool> checked_;
    // The entries that share their reference text with others: each one's group, and the groups.
    std::vector<std::uint32_t> groupOf_;
    std::vector<std::vector<std::uint32_t>> groups_;
};

} // namespace tw
