// Replacing a file the way real installations lay them out: through symbolic links that mod
// managers and shared installs make, and in folders that the user cannot write.
#include "patch/PatchFile.h"
#include "support/FailingFileSystem.h"
#include "support/FolderSnapshot.h"
#include "support/PatchBytes.h"
#include "support/TableBuilder.h"
#include "support/TempFolder.h"
#include "support/WithoutWriteAccess.h"
#include "talktable/TalkTableFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tw {
namespace {

using testing::folderContents;
using testing::readFile;
using testing::TableBuilder;
using testing::TempFolder;
using testing::writeFile;
namespace fs = std::filesystem;

// Three entries; the tests change entry 1.
const TableBuilder Installed = TableBuilder().add("zero").add("one").add("two");

// Loads the table at `path`, changes entry 1 and writes it back to `path`, its backup beside it.
Result editAndSave(const std::string& path, TalkTable& table)
{
    // EXPECT is used rather than ASSERT, since gtest's ASSERT macros need a function returning
    // void.
    EXPECT_TRUE(readTalkTable(FileSystem::real(), path, table).ok());
    table.ReplaceEntryText(1, "changed");
    return writeTalkTable(FileSystem::real(), table, path, backupPathFor(path));
}

std::string savedBytes()
{
    // The file bytes expected after editAndSave: Installed with entry 1 replaced.
    TableBuilder saved = Installed;
    saved.texts[1] = "changed";
    return saved.fileBytes();
}

TEST(ReplaceFile, ASaveThroughLinksWritesTheFileTheyNameAndKeepsTheLinks)
{
    TempFolder root;
    fs::create_directories(root / "game");
    fs::create_directories(root / "mods/links");
    fs::create_directories(root / "mods/store");
    writeFile(root / "mods/store/dialog.tlk", Installed.fileBytes());
    ::chmod((root / "mods/store/dialog.tlk").c_str(), 0640);
    // A chain: an absolute link to a relative one, which is taken from its own folder.
    fs::create_symlink(root / "mods/links/current.tlk", root / "game/dialog.tlk");
    // Resolved against mods/links, the folder of the link itself, and not against the game folder.
    fs::create_symlink("../store/dialog.tlk", root / "mods/links/current.tlk");
    TalkTable table;

    ASSERT_TRUE(editAndSave(root / "game/dialog.tlk", table).ok());

    // Both links stay links with their targets unchanged.
    EXPECT_EQ(folderContents(root / "game"), (testing::FolderContents {{"dialog.tlk", "link to " + (root / "mods/links/current.tlk")}}));
    EXPECT_EQ(folderContents(root / "mods/links"), (testing::FolderContents {{"current.tlk", "link to ../store/dialog.tlk"}}));
    // The backup lands beside the file the links name, not beside the link.
    EXPECT_EQ(folderContents(root / "mods/store"),
              (testing::FolderContents {{"dialog.tlk", savedBytes()}, {"dialog.bak", Installed.fileBytes()}}));
    EXPECT_EQ(fs::status(root / "mods/store/dialog.tlk").permissions(), fs::perms(0640));
}

// The inode number of the file at `path`: which file a name holds.
ino_t fileAt(const std::string& path)
{
    // stat follows links, so this is the inode of the file a name finally leads to.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

TEST(ReplaceFile, TheBackupIsThePreviousFileItselfOrWhereLinksAreRefusedACopyWithItsPermissions)
{
    // With 0, hard links work. Each other value makes the first link call fail with an errno that
    // counts as a refusal, so the backup is made by copying instead.
    for (int refusal : {0, EPERM, EXDEV, EOPNOTSUPP, EMLINK}) {
        SCOPED_TRACE(refusal ? "hard links refused: " + std::string(std::strerror(refusal)) : std::string("hard links"));
        TempFolder folder;
        writeFile(folder / "dialog.tlk", Installed.fileBytes());
        // An older backup, which the save replaces.
        writeFile(folder / "dialog.bak", "an older backup");
        ::chmod((folder / "dialog.tlk").c_str(), 0640);
        const ino_t previous = fileAt(folder / "dialog.tlk");
        testing::FailingFileSystem fileSystem;
        if (refusal)
            fileSystem.fail(testing::FileCall::Link, 1, refusal);
        TalkTable table;
        ASSERT_TRUE(readTalkTable(fileSystem, folder / "dialog.tlk", table).ok());
        table.ReplaceEntryText(1, "changed");

        const Result written = writeTalkTable(fileSystem, table, folder / "dialog.tlk", folder / "dialog.bak");

        ASSERT_TRUE(written.ok()) << written.reason();
        EXPECT_EQ(folderContents(folder.path()),
                  (testing::FolderContents {{"dialog.tlk", savedBytes()}, {"dialog.bak", Installed.fileBytes()}}));
        EXPECT_EQ(fs::status(folder / "dialog.tlk").permissions(), fs::perms(0640));
        EXPECT_EQ(fs::status(folder / "dialog.bak").permissions(), fs::perms(0640));
        // There is one link attempt in every case, refused or not.
        EXPECT_EQ(fileSystem.count(testing::FileCall::Link), 1);
        if (refusal)
            EXPECT_NE(fileAt(folder / "dialog.bak"), previous) << "a copy";
        else
            EXPECT_EQ(fileAt(folder / "dialog.bak"), previous) << "the previous file under a second name";
        // A link count of 1 means the backup shares its inode with no other name, neither the new
        // table nor the older backup.
        EXPECT_EQ(fs::hard_link_count(folder / "dialog.bak"), 1u);
    }
}

TEST(ReplaceFile, ABackupThatWasAlreadyAHardLinkOfTheTableBecomesThePreviousTableAndNothingIsLeft)
{
    TempFolder folder;
    writeFile(folder / "dialog.tlk", Installed.fileBytes());
    // The backup starts as a second name for the table itself, so the two names hold one inode.
    fs::create_hard_link(folder / "dialog.tlk", folder / "dialog.bak");
    TalkTable table;

    ASSERT_TRUE(editAndSave(folder / "dialog.tlk", table).ok());

    // The folder holds the new table and the previous bytes as its backup, and no extra file is
    // left over.
    EXPECT_EQ(folderContents(folder.path()),
              (testing::FolderContents {{"dialog.tlk", savedBytes()}, {"dialog.bak", Installed.fileBytes()}}));
}

TEST(ReplaceFile, AFailedLinkThatIsNoRefusalIsReportedAndChangesNothing)
{
    TempFolder folder;
    writeFile(folder / "dialog.tlk", Installed.fileBytes());
    writeFile(folder / "dialog.bak", "an older backup");
    const testing::FolderContents before = folderContents(folder.path());
    testing::FailingFileSystem fileSystem;
    // ENOSPC is not a refusal, so no copy is tried and the failure ends the save.
    fileSystem.fail(testing::FileCall::Link, 1, ENOSPC);
    TalkTable table;
    Installed.loadInto(table);

    const Result written = writeTalkTable(fileSystem, table, folder / "dialog.tlk", folder / "dialog.bak");

    EXPECT_EQ(written.reason(), "Cannot link \"" + (folder / "dialog.tlk") + "\" under a second name in \"" +
                                    folder.path() + "\": No space left on device.");
    // The table and the older backup are both left as they were.
    EXPECT_EQ(folderContents(folder.path()), before);
}

TEST(ReplaceFile, APatchExportToALinkedNameWritesTheLinkedFile)
{
    for (bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "over the linked file" : "a link that names no file yet");
        TempFolder root;
        fs::create_directories(root / "shared");
        if (targetExists)
            writeFile(root / "shared/changes.pat", "an earlier patch");
        // A relative link resolved against root, pointing either at an existing file or at none
        // yet.
        fs::create_symlink("shared/changes.pat", root / "changes.pat");
        auto table = testing::tableOf({"zero", "one"});
        table->ReplaceEntryText(1, "exported");

        ASSERT_TRUE(exportPatch(FileSystem::real(), *table, root / "changes.pat").ok());

        EXPECT_TRUE(fs::is_symlink(root / "changes.pat"));
        EXPECT_EQ(readFile(root / "shared/changes.pat"), testing::patchRecord(1, "exported"));
        // Only the patch itself is there; no backup or other file is left beside it.
        EXPECT_EQ(folderContents(root / "shared").size(), 1u);
    }
}

TEST(ReplaceFile, ALinkThatLeadsInACircleIsReportedAndChangesNothing)
{
    TempFolder folder;
    // Two links name each other, so following them never ends.
    fs::create_symlink("loop.tlk", folder / "dialog.tlk");
    fs::create_symlink("dialog.tlk", folder / "loop.tlk");
    TalkTable table;
    Installed.loadInto(table);
    const testing::FolderContents before = folderContents(folder.path());

    Result written = writeTalkTable(FileSystem::real(), table, folder / "dialog.tlk", folder / "dialog.bak");

    EXPECT_FALSE(written.ok());
    // The system's ELOOP text reaches the reason.
    EXPECT_NE(written.reason().find("Too many levels of symbolic links"), std::string::npos) << written.reason();
    EXPECT_EQ(folderContents(folder.path()), before);
}

TEST(ReplaceFile, AFolderTheUserCannotWriteIsReportedAndChangesNothing)
{
    TempFolder folder;
    writeFile(folder / "dialog.tlk", Installed.fileBytes());
    writeFile(folder / "dialog.bak", "an older backup");
    TalkTable table;
    ASSERT_TRUE(readTalkTable(FileSystem::real(), folder / "dialog.tlk", table).ok());
    table.ReplaceEntryText(1, "changed");
    const testing::FolderContents before = folderContents(folder.path());

    // Gives no value when the process cannot drop its write access; otherwise it gives the save's
    // reason, or "written".
    std::optional<std::string> reason = testing::runWithoutWriteAccess(folder.path(), [&] {
        Result written = writeTalkTable(FileSystem::real(), table, folder / "dialog.tlk", folder / "dialog.bak");
        return written.ok() ? std::string("written") : written.reason();
    });

    if (!reason)
        GTEST_SKIP() << "this process cannot run as a user without write access";
    // The save fails when it tries to create a new file in the folder, and the table and backup
    // stay as they were.
    EXPECT_EQ(*reason, "Cannot create a file in \"" + folder.path() + "\": Permission denied.");
    EXPECT_EQ(folderContents(folder.path()), before);
}

} // namespace
} // namespace tw
