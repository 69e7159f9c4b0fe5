/*
 * Fills the entries of a table that still read as their reference text with translations from the
 * memories, encoded in the table's code page. An exact source match in any memory is preferred. A
 * fuzzy lookup is made only when there is none and the minimum is below 100. The chosen unit gives
 * a FilledEntry, flagged when it is fuzzy or when memories disagree. Entries whose encoding fails
 * go to `unfilled`, and fills that would change nothing are dropped.
 */
#include "memory/Pretranslation.h"

#include "text/TextComparison.h"
#include "text/Utf8Text.h"

namespace tw {
namespace {

// The translation a memory unit gives an entry, before it is put into the table's code page.
struct Choice {
    int similarity = 0;
    const MemoryUnit* unit = nullptr;
    const TranslationMemory* memory = nullptr;
    bool conflicting = false;
};

// The first memory's first translation of the source, and whether any memory gives another.
std::optional<Choice> exactChoice(const MemorySet& memories, std::string_view source)
{
    std::optional<Choice> choice;
    for (std::size_t m = 0; m < memories.size(); ++m) {
        const TranslationMemory& memory = memories.memory(m);
        // Only a translation different from the first one found sets `conflicting`. The same
        // translation from several memories does not.
        for (std::uint32_t unit : memory.exactUnits(source)) {
            if (!choice)
                choice = Choice {100, &memory.unit(unit), &memory, false};
            else if (memory.unit(unit).translation != choice->unit->translation)
                choice->conflicting = true;
        }
    }
    return choice;
}

std::optional<Choice> fuzzyChoice(const MemorySet& memories, std::string_view source, int minimum)
{
    std::optional<Choice> choice;
    for (std::size_t m = 0; m < memories.size(); ++m) {
        const TranslationMemory& memory = memories.memory(m);
        const auto sourceText = [&memory](std::uint32_t id) { return memory.source(id); };
        // A later memory must do better than the one found to take its place.
        const int needed = choice ? choice->similarity + 1 : minimum;
        if (needed > 100)
            break;
        const std::vector<SourceMatch> best = memory.index().lookup(source, 1, needed, sourceText);
        if (!best.empty())
            choice = Choice {best.front().similarity, &memory.unit(memory.unitsOf(best.front().sourceId).front()), &memory,
                             false};
    }
    return choice;
}

bool readsAsReference(const TalkTable& table, const CodePage& codePage, std::uint32_t entry, const TableTexts& reference)
{
    // An entry past the table's end does not read as its reference, so it is neither filled nor
    // given a female text.
    return entry < table.EntryCount() &&
           !textsDiffer({table.shownText(entry), codePage}, {reference.table.shownText(entry), reference.codePage});
}

} // namespace

Pretranslation pretranslate(const PretranslatedTables& tables, const MemorySet& memories, int minimumSimilarity)
{
    Pretranslation result;
    const TableTexts& reference = tables.reference;
    const TableTexts& table = tables.table;
    const std::uint32_t count = std::min(reference.table.EntryCount(), table.table.EntryCount());
    for (std::uint32_t entry = 0; entry < count; ++entry) {
        const std::string_view referenceText = reference.table.shownText(entry);
        // Only entries whose text does not differ from the reference, that is untranslated
        // entries, are filled.
        if (referenceText.empty() || !readsAsReference(table.table, table.codePage, entry, reference))
            continue;
        const std::string source = toUtf8(reference.codePage, referenceText);
        std::optional<Choice> choice = exactChoice(memories, source);
        if (!choice && minimumSimilarity < 100)
            choice = fuzzyChoice(memories, source, minimumSimilarity);
        if (!choice)
            continue;
        FilledEntry filled {entry, choice->similarity, choice->unit->source, {}, std::nullopt, choice->memory->name(),
                            choice->similarity < 100 || choice->conflicting};
        Result encoded = fromUtf8(table.codePage, choice->unit->translation, filled.text);
        // The female entry is filled only when the main text encoded and that entry too still
        // reads as its reference. It then takes the unit's female translation, or failing that its
        // plain translation.
        if (encoded.ok() && tables.female && readsAsReference(*tables.female, table.codePage, entry, reference)) {
            std::string female;
            // `encoded` is reassigned here, so a female text that cannot be encoded leaves the
            // whole entry unfilled.
            encoded = fromUtf8(table.codePage, choice->unit->femaleTranslation.value_or(choice->unit->translation), female);
            filled.femaleText = std::move(female);
        }
        if (!encoded.ok()) {
            result.unfilled.push_back({entry, encoded.reason()});
            continue;
        }
        // The encoded bytes are compared with what is shown now, so an entry that would read the
        // same is not listed. `tables.female` is used here only when `femaleText` was set, which
        // requires it.
        const bool changes = filled.text != table.table.shownText(entry) ||
                             (filled.femaleText && *filled.femaleText != tables.female->shownText(entry));
        if (changes)
            result.filled.push_back(std::move(filled));
    }
    return result;
}

} // namespace tw
