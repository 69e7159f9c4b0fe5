/*
 * Finds where a game keeps its files. It climbs from a talk table to the folder holding
 * chitin.key, and below that finds archives, the override folder and the default talk table, each
 * name matched ignoring case through findBelowIgnoringCase. isFile and isFolder treat a failing
 * status call as nothing being there.
 */
#include "resources/GameFolder.h"

#include "base/AsciiCase.h"
#include "base/PathParts.h"
#include "fileio/NameIgnoringCase.h"

#include <algorithm>
#include <array>

namespace tw {
namespace {

bool isFile(FileSystem& files, const std::string& path)
{
    FileStatus status;
    return files.statusOf(path, status) == 0 && status.exists && !status.isFolder;
}

bool isFolder(FileSystem& files, const std::string& path)
{
    FileStatus status;
    return files.statusOf(path, status) == 0 && status.exists && status.isFolder;
}

// The KEY's name of an archive with "/" between its parts.
std::string withSlashes(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// The name with the other compressed or plain extension, when it has one of them.
std::optional<std::string> withOtherExtension(const std::string& name)
{
    const std::string_view file = fileNameOf(name);
    // Only the last dot of the file's own name counts, so a dot in a folder name is never taken
    // for the extension. No dot, or an extension other than bif or cbf in any case, gives none.
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view extension = file.substr(dot + 1);
    if (equalsIgnoringAsciiCase(extension, "bif"))
        return withExtension(name, ".cbf");
    if (equalsIgnoringAsciiCase(extension, "cbf"))
        return withExtension(name, ".bif");
    return std::nullopt;
}

} // namespace

std::optional<std::string> findGameFolder(FileSystem& files, const std::string& tablePath)
{
    std::string folder = folderOf(absolutePath(tablePath));
    // The table's own folder is checked first; the root "/" is checked once, and then the search
    // ends with none.
    for (;;) {
        if (isFile(files, keyPathOf(files, folder)))
            return folder;
        if (folder == "/")
            return std::nullopt;
        folder = folderOf(folder);
    }
}

std::string keyPathOf(FileSystem& files, const std::string& gameFolder)
{
    return findBelowIgnoringCase(files, gameFolder, "chitin.key");
}

std::optional<std::string> findArchive(FileSystem& files, const std::string& gameFolder, const KeyArchive& archive)
{
    // Places are tried in this order, and in each the KEY's own name comes before the other
    // extension; the first file that exists wins.
    static constexpr std::array<const char*, 8> Places = {"", "cache/", "CD1/", "CD2/", "CD3/", "CD4/", "CD5/", "CD6/"};
    const std::string name = withSlashes(archive.name);
    std::vector<std::string> names = {name};
    if (std::optional<std::string> other = withOtherExtension(name))
        names.push_back(*other);
    for (const char* place : Places) {
        for (const std::string& candidate : names) {
            const std::string path = findBelowIgnoringCase(files, gameFolder, std::string(place) + candidate);
            if (isFile(files, path))
                return path;
        }
    }
    return std::nullopt;
}

std::string overrideFolderOf(FileSystem& files, const std::string& gameFolder)
{
    return findBelowIgnoringCase(files, gameFolder, "override");
}

std::optional<std::string> defaultTablePath(FileSystem& files, const std::string& gameFolder)
{
    const std::string own = findBelowIgnoringCase(files, gameFolder, "dialog.tlk");
    if (isFile(files, own))
        return own;
    const std::string languages = findBelowIgnoringCase(files, gameFolder, "lang");
    std::vector<std::string> names;
    // A missing lang folder, or a listing that fails, gives none.
    if (!isFolder(files, languages) || files.namesIn(languages, names) != 0)
        return std::nullopt;
    std::optional<std::string> found;
    for (const std::string& language : names) {
        const std::string table = findBelowIgnoringCase(files, languages + "/" + language, "dialog.tlk");
        if (!isFile(files, table))
            continue;
        // A second table means several languages, so there is no one default.
        if (found)
            return std::nullopt;
        found = table;
    }
    return found;
}

} // namespace tw
