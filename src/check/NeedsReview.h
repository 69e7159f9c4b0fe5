#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tw {

// An entry that needs a person's review, and the fingerprint (textFingerprint) of the text it was
// marked on: the mark holds for that text only, so that an edit made anywhere ends it.
struct ReviewMark {
    std::uint32_t entry = 0;
    std::uint64_t fingerprint = 0;

    bool operator==(const ReviewMark&) const = default;
};

// The entries of each table (by its full path) that need review: filled from a memory by a fuzzy
// match or against another translation, or read as fuzzy from a PO file. Kept beside the dismissed
// findings in a file of the user's data folder, one a line; every change replaces the file whole,
// as it is on disk now (so that another window's marks are kept), and a failed write says so and
// changes nothing.
class NeedsReview {
public:
    NeedsReview(FileSystem& files, std::string filePath);

    // Reads the file; a missing file marks nothing. On failure nothing is held.
    Result read();

    // Whether the entry is marked for the text with this fingerprint.
    bool needsReview(std::string_view tablePath, std::uint32_t entry, std::uint64_t fingerprint) const;
    // The table's marks in entry order, whatever text they were made on.
    std::vector<ReviewMark> marksOf(std::string_view tablePath) const;

    // Marks the entries, each for its text, in place of a mark they had.
    Result mark(std::string_view tablePath, std::span<const ReviewMark> marks);
    // Takes the marks of the entries away (reviewed, or edited).
    Result clear(std::string_view tablePath, std::span<const std::uint32_t> entries);

private:
    using Marks = std::map<std::uint32_t, std::uint64_t>;
    // Applies `change` to the marks of the table as on disk and holds what was written.
    Result change(std::string_view tablePath, const std::function<void(Marks&)>& change);

    FileSystem& files_;
    std::string filePath_;
    std::unordered_map<std::string, Marks> marks_; // by the table's path as kept in the file
};

} // namespace tw
