/*
 * Keeps entries marked for review in a line file, one tab-separated record a line: escaped table
 * path, entry and hexadecimal text fingerprint. The records are mirrored in a map from table to
 * entry to fingerprint. read rebuilds the map, skipping lines that do not parse. mark and clear go
 * through change, which rewrites that table's lines from the file as it is on disk and then
 * replaces the table's part of the map.
 */
#include "check/NeedsReview.h"

#include "check/RecordFields.h"
#include "fileio/LineFile.h"

#include <charconv>
#include <optional>

namespace tw {
namespace {

struct Record {
    std::string table; // as kept: escaped
    ReviewMark mark;
};

// table path, entry, fingerprint of its text; tab-separated.
std::string lineOf(const std::string& table, const ReviewMark& mark)
{
    return table + '\t' + std::to_string(mark.entry) + '\t' + fingerprintField(mark.fingerprint);
}

std::optional<Record> recordOf(std::string_view line)
{
    // The line is split at its last two tabs, so the table field takes everything before them; a
    // line with fewer than two tabs, or whose last tab is its first byte, is refused.
    const std::size_t second = line.rfind('\t');
    if (second == std::string_view::npos || second == 0)
        return std::nullopt;
    const std::size_t first = line.rfind('\t', second - 1);
    if (first == std::string_view::npos)
        return std::nullopt;
    Record record {std::string(line.substr(0, first)), {}};
    const std::string_view entry = line.substr(first + 1, second - first - 1);
    const std::string_view fingerprint = line.substr(second + 1);
    // Each number must be read to the end of its field, the entry in decimal and the fingerprint
    // in base 16, so "12x" is refused.
    if (std::from_chars(entry.data(), entry.data() + entry.size(), record.mark.entry).ptr != entry.data() + entry.size() ||
        std::from_chars(fingerprint.data(), fingerprint.data() + fingerprint.size(), record.mark.fingerprint, 16).ptr !=
            fingerprint.data() + fingerprint.size())
        return std::nullopt;
    return record;
}

} // namespace

NeedsReview::NeedsReview(FileSystem& files, std::string filePath) : files_(files), filePath_(std::move(filePath)) {}

Result NeedsReview::read()
{
    marks_.clear();
    std::vector<std::string> lines;
    TW_TRY(readLines(files_, filePath_, lines));
    for (const std::string& line : lines)
        if (const std::optional<Record> record = recordOf(line))
            marks_[record->table][record->mark.entry] = record->mark.fingerprint;
    return Result::success();
}

bool NeedsReview::needsReview(std::string_view tablePath, std::uint32_t entry, std::uint64_t fingerprint) const
{
    // Marks are keyed by the escaped path, so the given path is escaped the same way first.
    const auto table = marks_.find(recordField(tablePath));
    if (table == marks_.end())
        return false;
    const auto found = table->second.find(entry);
    // A mark whose fingerprint differs, because the text changed after marking, counts as not
    // needing review.
    return found != table->second.end() && found->second == fingerprint;
}

std::vector<ReviewMark> NeedsReview::marksOf(std::string_view tablePath) const
{
    std::vector<ReviewMark> marks;
    const auto table = marks_.find(recordField(tablePath));
    if (table != marks_.end())
        for (const auto& [entry, fingerprint] : table->second)
            marks.push_back({entry, fingerprint});
    return marks;
}

Result NeedsReview::mark(std::string_view tablePath, std::span<const ReviewMark> marks)
{
    return change(tablePath, [marks](Marks& table) {
        for (const ReviewMark& mark : marks)
            table[mark.entry] = mark.fingerprint;
    });
}

Result NeedsReview::clear(std::string_view tablePath, std::span<const std::uint32_t> entries)
{
    return change(tablePath, [entries](Marks& table) {
        for (std::uint32_t entry : entries)
            table.erase(entry);
    });
}

Result NeedsReview::change(std::string_view tablePath, const std::function<void(Marks&)>& change)
{
    const std::string table = recordField(tablePath);
    // Filled inside the rewrite, so after it succeeds it holds exactly the table's marks as
    // written to disk.
    Marks written;
    TW_TRY(changeLines(files_, filePath_, [&](std::vector<std::string>& lines) {
        // The table's marks as on disk, changed, in place of its lines; other tables' lines stay.
        std::vector<std::string> others;
        for (std::string& line : lines) {
            const std::optional<Record> record = recordOf(line);
            if (record && record->table == table)
                written[record->mark.entry] = record->mark.fingerprint;
            else
                others.push_back(std::move(line));
        }
        change(written);
        lines = std::move(others);
        for (const auto& [entry, fingerprint] : written)
            lines.push_back(lineOf(table, {entry, fingerprint}));
    }));
    // A failed rewrite returns above and leaves the held marks as they were; a table left with no
    // marks is dropped from the map.
    if (written.empty())
        marks_.erase(table);
    else
        marks_[table] = std::move(written);
    return Result::success();
}

} // namespace tw
