/*
 * Keeps a memory's units with their distinct sources grouped. The constructor drops units with an
 * empty source, numbers each distinct source in order of first appearance and lays out each
 * source's unit numbers together; exact lookups, source ids and the index all read that layout.
 */
#include "memory/TranslationMemory.h"

namespace tw {

TranslationMemory::TranslationMemory(std::string name, std::vector<MemoryUnit> units) : name_(std::move(name))
{
    // Dropped before anything is built from the units, so every source id names a nonempty text
    // and looking up an empty text finds nothing.
    std::erase_if(units, [](const MemoryUnit& unit) { return unit.source.empty(); });
    units_ = std::move(units);
    sourceIds_.reserve(units_.size());
    std::vector<std::uint32_t> sourceOf(units_.size());
    std::vector<std::uint32_t> counts;
    for (std::uint32_t i = 0; i < units_.size(); ++i) {
        const auto [found, added] = sourceIds_.try_emplace(units_[i].source, static_cast<std::uint32_t>(counts.size()));
        if (added)
            counts.push_back(0);
        sourceOf[i] = found->second;
        ++counts[found->second];
    }
    // This is a counting sort. For sources A, B, A the counts are 2 and 1, the starts 0, 2 and 3,
    // and the unit order 0, 2, 1.
    groupStarts_.assign(counts.size() + 1, 0);
    for (std::size_t s = 0; s < counts.size(); ++s)
        groupStarts_[s + 1] = groupStarts_[s] + counts[s];
    unitsBySource_.resize(units_.size());
    std::vector<std::uint32_t> next(groupStarts_.begin(), groupStarts_.end() - 1);
    for (std::uint32_t i = 0; i < units_.size(); ++i)
        unitsBySource_[next[sourceOf[i]]++] = i;
    index_.build(sourceCount(), [this](std::uint32_t sourceId) { return source(sourceId); });
}

std::span<const std::uint32_t> TranslationMemory::exactUnits(std::string_view source) const
{
    const auto found = sourceIds_.find(source);
    if (found == sourceIds_.end())
        return {};
    return unitsOf(found->second);
}

} // namespace tw
