#include "fileio/NameIgnoringCase.h"

#include "base/AsciiCase.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace tw {

std::string findIgnoringCase(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        return path;
    const std::size_t nameBegin = path.rfind('/') + 1; // 0 when there is no "/"
    const std::string folder = path.substr(0, nameBegin);
    const std::string_view name = std::string_view(path).substr(nameBegin);
    if (name.empty())
        return path;
    std::error_code error;
    std::optional<std::string> found;
    for (std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error), end;
         !error && entries != end; entries.increment(error)) {
        const std::string candidate = entries->path().filename().string();
        if (equalsIgnoringAsciiCase(candidate, name) && (!found || candidate < *found))
            found = candidate;
    }
    return found ? folder + *found : path;
}

} // namespace tw
