#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <map>
#include <string>

namespace tw::testing {

// What lies in a folder, name by name: a file's bytes, what a link names, or a mark for a folder.
// Two snapshots are equal only when no file was added, removed, replaced or changed.
using FolderContents = std::map<std::string, std::string>;

inline FolderContents folderContents(const std::string& folder)
{
    FolderContents contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink())
            contents[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            contents[name] = "folder";
        else
            contents[name] = readFile(entry.path().string());
    }
    return contents;
}

} // namespace tw::testing
