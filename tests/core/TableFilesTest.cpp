/*
 * Checks how tableFilesFor finds a table and its backup through the real file system when the
 * names on disk differ from the asked name only in letter case. Each case fills a fresh temporary
 * folder, asks for dialog.tlk and compares the table and backup paths returned. The second test
 * shows that only the file name is matched loosely, while the folder part is kept exactly as
 * given, even when it names no readable folder.
 */
#include "talktable/TableFiles.h"

#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace tw {
namespace {

using testing::TempFolder;
using testing::writeFile;

// One folder's files and the table and backup names the lookup should return. A name with no match
// on disk comes back in its asked spelling, as dialog.tlk or dialog.bak.
struct NamesCase {
    const char* what;
    std::vector<std::string> onDisk;
    std::string table;
    std::string backup;
};

TEST(TableFiles, FoundWhateverTheCaseOfTheirNamesTheExactNameFirst)
{
    const NamesCase cases[] = {
        {"exact names", {"dialog.tlk", "dialog.bak"}, "dialog.tlk", "dialog.bak"},
        {"nothing there", {}, "dialog.tlk", "dialog.bak"},
        {"capitals, no backup yet", {"DIALOG.TLK"}, "DIALOG.TLK", "dialog.bak"},
        {"capitals and their backup", {"Dialog.tlk", "DIALOG.BAK"}, "Dialog.tlk", "DIALOG.BAK"},
        {"the exact name wins", {"DIALOG.TLK", "dialog.tlk", "Dialog.Bak", "dialog.bak"}, "dialog.tlk", "dialog.bak"},
        {"two others: the first in byte order", {"dialog.TLK", "Dialog.tlk", "DIALOG.TLK"}, "DIALOG.TLK", "dialog.bak"},
        {"names that only look alike", {"dialog.tlk.old", "xdialog.tlk", "dialog_tlk"}, "dialog.tlk", "dialog.bak"},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so files written for one case cannot be found by the next.
        TempFolder folder;
        for (const std::string& name : c.onDisk)
            writeFile(folder / name, name);
        const TableFiles files = tableFilesFor(FileSystem::real(), folder / "dialog.tlk");
        EXPECT_EQ(files.table, folder / c.table);
        EXPECT_EQ(files.backup, folder / c.backup);
    }
}

TEST(TableFiles, OnlyTheNameIsLookedUpAndAFolderThatCannotBeReadGivesItAsAsked)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "Game");
    writeFile(folder / "Game/DIALOG.TLK", "table");
    // The folder as given, without a separator, makes the name "Gamedialog.tlk".
    EXPECT_EQ(tableFilesFor(FileSystem::real(), folder / "Gamedialog.tlk").table, folder / "Gamedialog.tlk");
    EXPECT_EQ(tableFilesFor(FileSystem::real(), folder / "game/dialog.tlk").table, folder / "game/dialog.tlk");
    EXPECT_EQ(tableFilesFor(FileSystem::real(), folder / "missing/dialog.tlk").table, folder / "missing/dialog.tlk");
    // Only this path names the existing folder, so the capitalised file written there is the one
    // returned.
    EXPECT_EQ(tableFilesFor(FileSystem::real(), folder / "Game/dialog.tlk").table, folder / "Game/DIALOG.TLK");
}

} // namespace
} // namespace tw
