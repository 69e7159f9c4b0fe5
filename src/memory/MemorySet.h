#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "memory/MemorySources.h"
#include "memory/Similarity.h"
#include "memory/TranslationMemory.h"
#include "text/CodePage.h"

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// One suggestion of the memories for a text, its texts in UTF-8.
struct MemoryMatch {
    int similarity = 0; // 100 for an equal source
    std::string source;
    std::string translation;
    std::optional<std::string> femaleTranslation;
    std::string memory; // the name of the memory it comes from
    // The runs of the source, in characters, that the looked-up text does not have there.
    std::vector<DifferingRun> differences;
};

// The memories a table is translated with, in the order they were listed: where two give a
// translation of one source, the first one's comes first.
class MemorySet {
public:
    void add(std::unique_ptr<TranslationMemory> memory) { memories_.push_back(std::move(memory)); }
    std::size_t size() const { return memories_.size(); }
    const TranslationMemory& memory(std::size_t i) const { return *memories_[i]; }

    // Up to `count` matches of at least `minimum` similarity for the text (UTF-8), best first; of
    // equal similarity, the earlier memory's first, then its order. A translation that two memories
    // give for one source is listed once, from the first.
    std::vector<MemoryMatch> lookup(std::string_view text, std::size_t count = 5, int minimum = 60) const;

private:
    std::vector<std::unique_ptr<TranslationMemory>> memories_;
};

// How far the reading of memories has come: `read` of `total`, and the one being read.
struct MemoryLoadProgress {
    std::size_t read = 0;
    std::size_t total = 0;
    std::string current;
};
using MemoryProgress = std::function<void(const MemoryLoadProgress&)>;

// The memories read, and a failure for each one that could not be read (that memory is left out,
// the others are read all the same).
struct LoadedMemories {
    MemorySet memories;
    std::vector<Result> failures;
};

// Reads and indexes the memories in the order given; `progress`, when given, hears of each before
// it is read and once at the end.
LoadedMemories loadMemories(FileSystem& files, const std::vector<MemorySpec>& specs, const CodePage& tableCodePage,
                            const MemoryProgress& progress = {});
// The same after the memories that `loaded` holds already (the table's own).
void loadMemoriesInto(LoadedMemories& loaded, FileSystem& files, const std::vector<MemorySpec>& specs,
                      const CodePage& tableCodePage, const MemoryProgress& progress = {});

// The same on a thread of its own, for a window that stays responsive meanwhile: `progress` is
// called on that thread. `files` must outlive the reading.
std::future<LoadedMemories> loadMemoriesInBackground(FileSystem& files, std::vector<MemorySpec> specs,
                                                     const CodePage& tableCodePage, MemoryProgress progress = {});

} // namespace tw
