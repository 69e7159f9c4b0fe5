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

} // namespace tw
