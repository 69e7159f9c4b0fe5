#pragma once

#include "memory/MemoryIndex.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {

// One translation of a memory, its texts in UTF-8.
struct MemoryUnit {
    std::string source;
    std::string translation;
    // The translation for a female character (a female table beside the target), when the memory
    // has one.
    std::optional<std::string> femaleTranslation;
};

// A memory: source texts and their translations, read from one place (a table, a pair of tables, a
// PO or TMX file), with an index of its distinct source texts so that neither an exact nor a
// fuzzy lookup scans them. Units with an empty source are never kept: an empty text matches nothing.
class TranslationMemory {
public:
    TranslationMemory(std::string name, std::vector<MemoryUnit> units);
    // The index points into the units, which a move keeps where they are and a copy would not.
    TranslationMemory(const TranslationMemory&) = delete;
    TranslationMemory& operator=(const TranslationMemory&) = delete;
    TranslationMemory(TranslationMemory&&) = default;
    TranslationMemory& operator=(TranslationMemory&&) = default;

    // What the memory is called where it is shown: its file or pair of files.
    const std::string& name() const { return name_; }
    std::size_t unitCount() const { return units_.size(); }
    const MemoryUnit& unit(std::uint32_t i) const { return units_[i]; }

    // The units whose source is exactly `source`, in the order the memory holds them.
    std::span<const std::uint32_t> exactUnits(std::string_view source) const;

    std::size_t sourceCount() const { return groupStarts_.size() - 1; }
    std::string_view source(std::uint32_t sourceId) const { return units_[unitsBySource_[groupStarts_[sourceId]]].source; }
    std::span<const std::uint32_t> unitsOf(std::uint32_t sourceId) const
    {
        return std::span<const std::uint32_t>(unitsBySource_).subspan(groupStarts_[sourceId],
                                                                      groupStarts_[sourceId + 1] - groupStarts_[sourceId]);
    }
    const MemoryIndex& index() const { return index_; }

private:
    std::string name_;
    std::vector<MemoryUnit> units_;
    std::vector<std::uint32_t> unitsBySource_;  // unit numbers, those of one source together, in memory order
    std::vector<std::uint32_t> groupStarts_;    // where each distinct source's units begin, and the end
    std::unordered_map<std::string_view, std::uint32_t> sourceIds_;
    MemoryIndex index_;
};

} // namespace tw
