/*
 * Resolves a path as a case-insensitive file system would. findIgnoringCase lists the folder of
 * the last path part and picks the lowest name equal to it ignoring ASCII case.
 * findBelowIgnoringCase applies that to each part in turn, so each lookup lists a folder that the
 * previous lookup already resolved.
 */
#include "fileio/NameIgnoringCase.h"

#include "base/AsciiCase.h"

#include <optional>
#include <vector>

namespace tw {

std::string findIgnoringCase(FileSystem& files, const std::string& path)
{
    FileStatus status;
    if (files.statusOf(path, status) == 0 && status.exists)
        return path;
    const std::size_t nameBegin = path.rfind('/') + 1; // 0 when there is no "/"
    const std::string folder = path.substr(0, nameBegin);
    const std::string_view name = std::string_view(path).substr(nameBegin);
    if (name.empty())
        return path;
    std::vector<std::string> names;
    if (files.namesIn(folder.empty() ? "." : folder, names) != 0)
        return path;
    std::optional<std::string> found;
    for (const std::string& candidate : names)
        if (equalsIgnoringAsciiCase(candidate, name) && (!found || candidate < *found))
            found = candidate;
    return found ? folder + *found : path;
}

std::string findBelowIgnoringCase(FileSystem& files, const std::string& folder, std::string_view relative)
{
    std::string path = folder;
    while (!relative.empty()) {
        const std::size_t end = relative.find('/');
        const std::string_view part = relative.substr(0, end);
        // Empty parts, as in "a//b" or after a trailing "/", are skipped.
        if (!part.empty())
            path = findIgnoringCase(files, path + "/" + std::string(part));
        relative = end == std::string_view::npos ? std::string_view() : relative.substr(end + 1);
    }
    return path;
}

} // namespace tw
