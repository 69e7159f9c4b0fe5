/*
 * Splits slash-separated paths into folder, file name and extension with plain string searches,
 * and makes a path absolute through std::filesystem; only '/' counts as a separator.
 */
#include "base/PathParts.h"

#include <filesystem>

namespace tw {

std::string folderOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

std::string_view fileNameOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string withExtension(std::string_view path, std::string_view extension)
{
    // The extension's dot must lie in the file name: for "a.d/b", nameBegin is 4 and the dot is at
    // 1, so ".x" is appended, giving "a.d/b.x".
    const std::size_t nameBegin = path.size() - fileNameOf(path).size();
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot >= nameBegin;
    return std::string(hasExtension ? path.substr(0, dot) : path) + std::string(extension);
}

std::string absolutePath(std::string_view path)
{
    std::error_code noCurrentFolder;
    const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), noCurrentFolder);
    return (noCurrentFolder ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

} // namespace tw
