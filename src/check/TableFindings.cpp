/*
 * Keeps each entry's findings of the text checks on a talk table, computed when first asked for
 * and cached in findings_, with checked_ flags saying which are filled. checkLater sizes and
 * clears the cache, of fills an entry on demand, and checkEntry recomputes one entry. findingsOf
 * runs the checks on the text and then on the female text, orders the findings by check, and drops
 * those dismissed for the fingerprint of the text they were found in. Entries that share a
 * non-empty reference text are grouped in groupSameReferences for the inconsistency check. Until
 * checkLater or checkAll runs, findings_ is empty and every entry has no findings.
 */
#include "check/TableFindings.h"

#include "check/TextChecks.h"
#include "text/TextComparison.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace tw {
namespace {

// Returned by reference for an out-of-range entry, so it has to outlive every call.
const std::vector<Finding> NoFindings;
// Marks an entry that shares its reference text with no other entry.
constexpr std::uint32_t NoGroup = UINT32_MAX;
// How many other entries an inconsistency names at most.
constexpr std::size_t MostNamedEntries = 10;

} // namespace

TableFindings::TableFindings(CheckedTables tables, Options options) : tables_(tables), options_(std::move(options)) {}

void TableFindings::checkAll()
{
    checkLater();
    for (std::uint32_t entry = 0; entry < findings_.size(); ++entry)
        of(entry);
}

void TableFindings::checkLater()
{
    const std::uint32_t referenceCount = tables_.reference ? tables_.reference->EntryCount() : 0;
    // A table of 100 entries with a reference of 120 gives 120, so entries 100 to 119 can be found
    // empty.
    const std::uint32_t count = std::max(tables_.table.EntryCount(), referenceCount);
    findings_.assign(count, {});
    checked_.assign(count, false);
    // Groups are built only here, so checkLater has to run again for them to follow a changed
    // reference.
    groupSameReferences();
}

void TableFindings::groupSameReferences()
{
    groupOf_.clear();
    groups_.clear();
    // Without a reference, or with the inconsistency check off, there are no groups, so
    // checkConsistency and checkEntry find nothing to do.
    if (!tables_.reference || !options_.checks.has(Check::Inconsistent))
        return;
    const TalkTable& reference = *tables_.reference;
    std::unordered_map<std::string_view, std::vector<std::uint32_t>> entriesOf;
    // Keys are views into the reference's texts; empty texts form no group.
    for (std::uint32_t entry = 0; entry < reference.EntryCount(); ++entry)
        if (!reference.shownText(entry).empty())
            entriesOf[reference.shownText(entry)].push_back(entry);
    groupOf_.assign(reference.EntryCount(), NoGroup);
    for (auto& [text, entries] : entriesOf) {
        // A text found only once has no other entry to disagree with.
        if (entries.size() < 2)
            continue;
        for (std::uint32_t entry : entries)
            groupOf_[entry] = static_cast<std::uint32_t>(groups_.size());
        groups_.push_back(std::move(entries));
    }
}

void TableFindings::checkEntry(std::uint32_t entry)
{
    // An out-of-range entry is skipped, but the other members of its group are still marked
    // unchecked.
    if (entry < findings_.size()) {
        findings_[entry] = findingsOf(entry);
        checked_[entry] = true;
    }
    // The entries of the same reference text may be consistent with it now, or no longer.
    if (entry < groupOf_.size() && groupOf_[entry] != NoGroup)
        for (std::uint32_t other : groups_[groupOf_[entry]])
            if (other != entry && other < checked_.size())
                checked_[other] = false;
}

const std::vector<Finding>& TableFindings::of(std::uint32_t entry) const
{
    if (entry >= findings_.size())
        return NoFindings;
    // This method is const yet fills the cache, which is why findings_ and checked_ are mutable.
    if (!checked_[entry]) {
        findings_[entry] = findingsOf(entry);
        checked_[entry] = true;
    }
    return findings_[entry];
}

Result TableFindings::dismiss(const Finding& finding)
{
    if (!options_.dismissed || finding.entry >= findings_.size())
        return Result::refused("This finding cannot be dismissed.");
    // The fingerprint is of the text the finding was in, male or female, so the dismissal lasts
    // only until that text changes.
    TW_TRY(options_.dismissed->dismiss(options_.tablePath, finding,
                                       textFingerprint(textOf(finding.entry, finding.inFemaleText))));
    // Fills the cache first if the entry has not been checked yet, so the erase acts on its real
    // findings.
    of(finding.entry);
    std::erase(findings_[finding.entry], finding);
    return Result::success();
}

std::string_view TableFindings::textOf(std::uint32_t entry, bool female) const
{
    const TalkTable* table = female ? tables_.female : &tables_.table;
    return table && entry < table->EntryCount() ? table->shownText(entry) : std::string_view();
}

std::vector<Finding> TableFindings::findingsOf(std::uint32_t entry) const
{
    std::vector<Finding> findings;
    checkText(entry, findings);
    // The findings before this index are those of the male text.
    const std::size_t inText = findings.size();
    checkFemaleText(entry, findings);
    // The findings of one check together, those of the text first.
    if (findings.size() > inText)
        std::stable_sort(findings.begin(), findings.end(),
                         [](const Finding& a, const Finding& b) { return a.check < b.check; });
    if (options_.dismissed && !findings.empty()) {
        // Indexed by inFemaleText: 0 is the male text, 1 the female.
        const std::uint64_t fingerprints[] = {textFingerprint(textOf(entry, false)),
                                              textFingerprint(textOf(entry, true))};
        std::erase_if(findings, [&](const Finding& finding) {
            return options_.dismissed->isDismissed(options_.tablePath, finding, fingerprints[finding.inFemaleText]);
        });
    }
    return findings;
}

void TableFindings::checkText(std::uint32_t entry, std::vector<Finding>& findings) const
{
    const bool inTable = entry < tables_.table.EntryCount();
    const bool inReference = tables_.reference && entry < tables_.reference->EntryCount();
    // untranslated reads the entry from both tables, so both flags are tested first.
    if (inTable && inReference && !options_.checkUntranslated && untranslated(entry))
        return;
    const std::string_view text = textOf(entry, false);
    // Without a reference and a dictionary only an opening bracket can be found, and its byte is in
    // the text in every code page: most texts need no decoding then.
    if (!inReference && !options_.spelling && text.find_first_of("<[") == std::string_view::npos)
        return;
    const std::u16string characters = tables_.codePage.toDisplay(text);
    std::optional<std::u16string> reference;
    if (inReference)
        reference = tables_.referenceCodePage->toDisplay(tables_.reference->shownText(entry));
    CheckSet checks = options_.checks;
    // An entry the table does not have can only be found empty.
    if (!inTable)
        checks = options_.checks.has(Check::Empty) ? CheckSet::none().add(Check::Empty) : CheckSet::none();
    checkEntryTexts({entry, characters, reference}, checks, options_.spelling, findings);
    if (inTable && options_.checks.has(Check::Inconsistent))
        checkConsistency(entry, findings);
}

bool TableFindings::isTranslated(std::uint32_t entry) const
{
    // Reached only through groups, which exist only with a reference; an empty text, or one that
    // still reads as the reference's, is not translated.
    return !textOf(entry, false).empty() && entry < tables_.reference->EntryCount() && !untranslated(entry);
}

void TableFindings::checkConsistency(std::uint32_t entry, std::vector<Finding>& findings) const
{
    // Entries beyond the reference's last fall outside groupOf_ and have no group.
    if (entry >= groupOf_.size() || groupOf_[entry] == NoGroup || !isTranslated(entry))
        return;
    const std::string_view text = textOf(entry, false);
    std::vector<std::uint32_t> others;
    for (std::uint32_t other : groups_[groupOf_[entry]])
        if (other != entry && isTranslated(other) && textOf(other, false) != text)
            others.push_back(other);
    if (others.empty())
        return;
    std::string named;
    // At most ten numbers are listed: with 12 others the text holds the first ten and ", …", while
    // the count carried with the finding is still 12.
    for (std::size_t i = 0; i < others.size() && i < MostNamedEntries; ++i)
        named += (i ? ", " : "") + std::to_string(others[i]);
    if (others.size() > MostNamedEntries)
        named += ", …";
    findings.push_back({entry, Check::Inconsistent, FindingKind::Inconsistent, named,
                        static_cast<std::uint32_t>(others.size()), 0, false});
}

bool TableFindings::untranslated(std::uint32_t entry) const
{
    // Each side is compared in its own code page.
    return !textsDiffer({tables_.table.shownText(entry), tables_.codePage},
                        {tables_.reference->shownText(entry), *tables_.referenceCodePage});
}

// The female text against the male one, by the rules that compare a text with its reference, and
// its spelling; a female text that reads as the male one has nothing to be told apart.
void TableFindings::checkFemaleText(std::uint32_t entry, std::vector<Finding>& findings) const
{
    if (!tables_.female || entry >= tables_.female->EntryCount() || entry >= tables_.table.EntryCount())
        return;
    const std::string_view male = textOf(entry, false);
    const std::string_view female = textOf(entry, true);
    // Both texts are in the table's code page, so equal bytes read the same and need no decoding.
    if (female == male)
        return;
    const std::size_t first = findings.size();
    CheckSet checks = CheckSet::none();
    // Only these four checks apply to a female text, and only those of them that are enabled.
    for (const Check check : {Check::Tokens, Check::Tags, Check::LineBreaks, Check::Spelling})
        if (options_.checks.has(check))
            checks.add(check);
    const std::u16string maleCharacters = tables_.codePage.toDisplay(male);
    // The male text takes the reference's place in these checks.
    checkEntryTexts({entry, tables_.codePage.toDisplay(female), maleCharacters}, checks, options_.spelling, findings);
    if (options_.checks.has(Check::FemaleMissing) && tables_.reference && entry < tables_.reference->EntryCount()) {
        const TextInCodePage reference {tables_.reference->shownText(entry), *tables_.referenceCodePage};
        // Found when the male text has been translated but the female text still reads as the
        // reference's.
        if (textsDiffer({male, tables_.codePage}, reference) && !textsDiffer({female, tables_.codePage}, reference))
            findings.push_back({entry, Check::FemaleMissing, FindingKind::Untranslated, {}, 0, 0, true});
    }
    // Everything added since `first`, FemaleMissing included, is in the female text.
    for (std::size_t i = first; i < findings.size(); ++i)
        findings[i].inFemaleText = true;
}

} // namespace tw
