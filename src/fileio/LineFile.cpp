/*
 * Keeps a small text file as a list of records. readLines splits the bytes at LF, dropping one
 * trailing CR and every empty line. changeLines reads the records, lets the caller edit the list,
 * and writes it back with one LF after each record, but only when the list now differs. addLine is
 * a changeLines edit that appends a line not yet present.
 */
#include "fileio/LineFile.h"

#include "base/PathParts.h"
#include "fileio/CreateFolders.h"
#include "fileio/ReplaceFile.h"
#include "fileio/WholeFile.h"

#include <algorithm>
#include <optional>

namespace tw {

Result readLines(FileSystem& fileSystem, const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    std::optional<std::string> bytes;
    TW_TRY(readWholeFileIfPresent(fileSystem, path, bytes, FileLock::None));
    std::string_view rest = bytes ? std::string_view(*bytes) : std::string_view();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // This way "a\r\nb" gives the records "a" and "b".
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (!line.empty())
            lines.emplace_back(line);
        // With no further LF, the rest is one last line and the loop ends; otherwise the LF itself
        // is skipped too.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return Result::success();
}

Result addLine(FileSystem& fileSystem, const std::string& path, std::string_view line)
{
    return changeLines(fileSystem, path, [line](std::vector<std::string>& lines) {
        if (std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.emplace_back(line);
    });
}

Result changeLines(FileSystem& fileSystem, const std::string& path,
                   const std::function<void(std::vector<std::string>& lines)>& change)
{
    std::vector<std::string> lines;
    TW_TRY(readLines(fileSystem, path, lines));
    const std::vector<std::string> before = lines;
    change(lines);
    if (lines == before)
        return Result::success();
    std::string bytes;
    for (const std::string& each : lines)
        bytes += each + '\n';
    TW_TRY(createFolderWithParents(fileSystem, folderOf(path)));
    return replaceFileContents(fileSystem, path, bytes);
}

} // namespace tw
