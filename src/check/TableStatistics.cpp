/*
 * Counts, for a table and for its female table, how many entries and source words are empty,
 * translated or untranslated, and how many have findings. tableStatistics puts in the table's code
 * page when no reference code page is given. It then counts both tables with one
 * StatisticsCounter, so each reference entry's words are counted once and shared. Each entry's
 * group comes from entryState against the reference and the patch mark, and its words are the
 * reference's, or its own text's when there is no reference.
 */
#include "check/TableStatistics.h"

#include "check/EntryState.h"
#include "check/SpellingWords.h"

#include <algorithm>
#include <vector>

namespace tw {
namespace {

// One table of the statistics: the table itself or its female table.
struct CountedTable {
    const TalkTable& table;
    bool female;
};

class StatisticsCounter {
public:
    explicit StatisticsCounter(const CountedTables& tables) : tables_(tables) {}

    TextStatistics count(const CountedTable& counted)
    {
        TextStatistics statistics;
        statistics.entries = counted.table.EntryCount();
        for (std::uint32_t n = 0; n < counted.table.EntryCount(); ++n) {
            const std::uint64_t words = sourceWords(counted.table, n);
            // The words of every entry go to its group, an empty entry included.
            add(statistics, groupOf(counted.table, n), words);
            if (hasFindings(n, counted.female)) {
                ++statistics.entryCounts.withFindings;
                statistics.words.withFindings += words;
            }
        }
        return statistics;
    }

private:
    enum class Group { Empty, Translated, Untranslated };

    static void add(TextStatistics& statistics, Group group, std::uint64_t words)
    {
        // A pointer to member picks the same field in both entryCounts and words.
        auto member = group == Group::Empty        ? &GroupCounts::empty
                      : group == Group::Translated ? &GroupCounts::translated
                                                   : &GroupCounts::untranslated;
        ++(statistics.entryCounts.*member);
        statistics.words.*member += words;
    }

    bool hasReference(std::uint32_t n) const { return tables_.reference && n < tables_.reference->EntryCount(); }

    Group groupOf(const TalkTable& table, std::uint32_t n) const
    {
        const TextInCodePage text {table.shownText(n), tables_.codePage};
        // An empty shown text is Empty before any comparison with the reference.
        if (text.bytes.empty())
            return Group::Empty;
        // An entry beyond the reference's last is compared with an empty text; when there is no
        // reference table at all, null is passed instead.
        const TextInCodePage reference {hasReference(n) ? tables_.reference->shownText(n) : std::string_view(),
                                        *tables_.referenceCodePage};
        const EntryState state = entryState(text, tables_.reference ? &reference : nullptr, table.PatchMark(n));
        // Only Changed counts as translated; every other state counts as untranslated.
        return state == EntryState::Changed ? Group::Translated : Group::Untranslated;
    }

    // The words of what entry n is translated from: its reference, or without one its own text.
    // Both tables of one entry share a reference, so its words are counted once.
    std::uint64_t sourceWords(const TalkTable& table, std::uint32_t n)
    {
        if (!tables_.reference)
            return countWords(tables_.codePage.toDisplay(table.shownText(n)));
        // The cache is sized at first use, with every entry Uncounted.
        if (referenceWords_.empty())
            referenceWords_.assign(tables_.reference->EntryCount(), Uncounted);
        // An entry beyond the reference's last has nothing to translate from, so it counts 0
        // words.
        if (!hasReference(n))
            return 0;
        if (referenceWords_[n] == Uncounted)
            referenceWords_[n] = countWords(tables_.referenceCodePage->toDisplay(tables_.reference->shownText(n)));
        return referenceWords_[n];
    }

    bool hasFindings(std::uint32_t n, bool female) const
    {
        if (!tables_.findings)
            return false;
        const std::vector<Finding>& found = tables_.findings->of(n);
        // Only the findings of the counted table count: the male table ignores those found in the
        // female text, and the female table ignores the rest.
        return std::any_of(found.begin(), found.end(), [&](const Finding& f) { return f.inFemaleText == female; });
    }

    // All bits set marks a count not yet taken.
    static constexpr std::uint64_t Uncounted = ~std::uint64_t(0);
    const CountedTables& tables_;
    std::vector<std::uint64_t> referenceWords_;
};

} // namespace

TableStatistics tableStatistics(const CountedTables& tables)
{
    CountedTables withPages = tables;
    // Without a reference code page, the reference is read in the table's own code page.
    if (!withPages.referenceCodePage)
        withPages.referenceCodePage = &tables.codePage;
    StatisticsCounter counter(withPages);
    TableStatistics statistics;
    statistics.table = counter.count({tables.table, false});
    if (tables.female)
        statistics.female = counter.count({*tables.female, true});
    return statistics;
}

} // namespace tw
