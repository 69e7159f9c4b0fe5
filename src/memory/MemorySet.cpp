/*
 * Answers a text with suggestions from several memories, and reads those memories from their
 * specs, either in the caller's thread or on a thread of its own. A lookup asks each memory's
 * index for its best sources and turns each source into every unit that has it. It then orders all
 * of them by similarity, memory and unit, and keeps the first of each source and translation pair.
 * Reading goes spec by spec through readMemory: each memory that reads is added to the set, and
 * each one that fails becomes a failure message.
 */
#include "memory/MemorySet.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace tw {

std::vector<MemoryMatch> MemorySet::lookup(std::string_view text, std::size_t count, int minimum) const
{
    struct Found {
        int similarity;
        std::size_t memory;
        std::uint32_t unit;
    };
    std::vector<Found> found;
    for (std::size_t m = 0; m < memories_.size(); ++m) {
        const TranslationMemory& memory = *memories_[m];
        const auto sourceText = [&memory](std::uint32_t id) { return memory.source(id); };
        // Each index returns up to `count` sources, and a source may have several units, so
        // `found` can hold far more than `count`. The limit is applied only after sorting and
        // dropping duplicates.
        for (const SourceMatch& match : memory.index().lookup(text, count, minimum, sourceText))
            for (std::uint32_t unit : memory.unitsOf(match.sourceId))
                found.push_back({match.similarity, m, unit});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Similarity compares b against a, so higher similarity sorts first, while memory and unit
        // ascend: (80, memory 1, unit 3) comes before (70, memory 0, unit 0), and (80, 0, 5) comes
        // before (80, 1, 2).
        return std::tie(b.similarity, a.memory, a.unit) < std::tie(a.similarity, b.memory, b.unit);
    });
    std::vector<MemoryMatch> matches;
    // The keys are views into units owned by `memories_`, which outlive this call.
    std::set<std::pair<std::string_view, std::string_view>> listed;
    // The query's characters are computed once and reused for every match's differences.
    const std::u32string characters = codePointsOf(text);
    for (const Found& each : found) {
        if (matches.size() == count)
            break;
        const MemoryUnit& unit = memories_[each.memory]->unit(each.unit);
        // Since `found` is sorted, the first of a repeated source and translation pair is its
        // best-ranked one, and later ones are skipped.
        if (!listed.emplace(unit.source, unit.translation).second)
            continue;
        matches.push_back({each.similarity, unit.source, unit.translation, unit.femaleTranslation,
                           memories_[each.memory]->name(), differingRuns(codePointsOf(unit.source), characters)});
    }
    return matches;
}

LoadedMemories loadMemories(FileSystem& files, const std::vector<MemorySpec>& specs, const CodePage& tableCodePage,
                            const MemoryProgress& progress)
{
    LoadedMemories loaded;
    loadMemoriesInto(loaded, files, specs, tableCodePage, progress);
    return loaded;
}

void loadMemoriesInto(LoadedMemories& loaded, FileSystem& files, const std::vector<MemorySpec>& specs,
                      const CodePage& tableCodePage, const MemoryProgress& progress)
{
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (progress)
            progress({i, specs.size(), specs[i].written});
        std::unique_ptr<TranslationMemory> memory;
        const Result read = readMemory(files, specs[i], tableCodePage, memory);
        if (read.ok())
            loaded.memories.add(std::move(memory));
        else
            loaded.failures.push_back(read.withReason("The memory \"" + specs[i].written +
                                                      "\" cannot be read and is left out: " + read.reason()));
    }
    // The closing call has `read` equal to `total` and no current name.
    if (progress)
        progress({specs.size(), specs.size(), {}});
}

std::future<LoadedMemories> loadMemoriesInBackground(FileSystem& files, std::vector<MemorySpec> specs,
                                                     const CodePage& tableCodePage, MemoryProgress progress)
{
    // `specs` and `progress` move into the task, but `files` and `tableCodePage` are captured by
    // reference, so both must outlive the reading.
    return std::async(std::launch::async, [&files, specs = std::move(specs), &tableCodePage, progress = std::move(progress)] {
        return loadMemories(files, specs, tableCodePage, progress);
    });
}

} // namespace tw
