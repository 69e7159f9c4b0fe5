// A save (of a table alone, through the session, by apply and po-import, through a symbolic link),
// a patch export and a settings write that fail at any step, in a folder with hard links or
// without, report the reason and leave every file and the table in memory as they were.
#include "support/FailingFileSystem.h"
#include "support/FileScenarios.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tw {
namespace {

using testing::DiskFolder;
using testing::Export;
using testing::FailingFileSystem;
using testing::FileCall;
using testing::FolderContents;
using testing::Save;
using testing::Scenario;
using testing::ScenarioKind;
using testing::Settings;

struct Observed {
    Result result;
    FolderContents filesBefore;
    FolderContents filesAfter;
    std::string memoryBefore;
    std::string memoryAfter;
};

// Lays out the operation's files in a fresh folder on disk and runs it through `fileSystem`.
Observed observe(const ScenarioKind& kind, FileSystem& fileSystem)
{
    DiskFolder folder;
    const std::unique_ptr<Scenario> operation = kind.make(folder);
    const FolderContents filesBefore = folder.contents();
    const std::string memoryBefore = operation->memory();
    Result result = operation->run(fileSystem);
    return {result, filesBefore, folder.contents(), memoryBefore, operation->memory()};
}

template <typename Operation>
Observed observe(FileSystem& fileSystem)
{
    return observe(testing::scenarioKind<Operation>("operation"), fileSystem);
}

void expectFailedAndNothingChanged(const Observed& observed, std::string_view reasonPart)
{
    EXPECT_FALSE(observed.result.ok());
    EXPECT_NE(observed.result.reason().find(reasonPart), std::string::npos) << observed.result.reason();
    EXPECT_EQ(observed.filesAfter, observed.filesBefore) << "every file as it was, no temporary left";
    EXPECT_EQ(observed.memoryAfter, observed.memoryBefore);
}

using Arming = std::function<void(FailingFileSystem&)>;

Arming failing(FileCall call, int number, int error)
{
    return [=](FailingFileSystem& fileSystem) { fileSystem.fail(call, number, error); };
}

Arming diskFullAt(std::uint64_t byte)
{
    return [=](FailingFileSystem& fileSystem) { fileSystem.fillDiskAt(byte); };
}

// A folder whose file system makes no hard links (FAT, SMB), so that the backup is copied.
Arming linksRefused()
{
    return failing(FileCall::Link, 1, EPERM);
}

Arming both(Arming first, Arming second)
{
    return [=](FailingFileSystem& fileSystem) {
        first(fileSystem);
        second(fileSystem);
    };
}

struct FaultCase {
    const char* step;
    Arming arm;
    const char* reason; // a part of the reported reason
};

template <typename Operation>
void runFaultCases(const std::vector<FaultCase>& cases)
{
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.step);
        FailingFileSystem fileSystem;
        c.arm(fileSystem);
        expectFailedAndNothingChanged(observe<Operation>(fileSystem), c.reason);
    }
}

// The steps that every replacement of a file takes.
const std::vector<FaultCase> ReplacementFaults = {
    {"held by another program", failing(FileCall::Lock, 1, EWOULDBLOCK), "held open by another program"},
    {"the new file cannot be created", failing(FileCall::Create, 1, EACCES), "Cannot create a file in"},
    {"no space for its first byte", failing(FileCall::Write, 1, ENOSPC), "No space left on device"},
    {"short write at byte 1", diskFullAt(1), "No space left on device"},
    {"short write at byte 40", diskFullAt(40), "No space left on device"},
    {"the old file's permissions cannot be given", failing(FileCall::SetMode, 1, EPERM), "permissions"},
    {"flush to disk fails", failing(FileCall::Flush, 1, EIO), "Cannot flush"},
    {"close of the new file fails", failing(FileCall::Close, 1, EIO), "Cannot close"},
};

std::vector<FaultCase> with(std::vector<FaultCase> cases, const std::vector<FaultCase>& more)
{
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

TEST(FileFaults, SaveThatFailsAtAnyStepChangesNothing)
{
    runFaultCases<Save>(with(ReplacementFaults, {
        {"the old file's second name cannot be linked", failing(FileCall::Link, 1, EIO), "Cannot link"},
        {"no hard links here, and the old file's copy cannot be created",
         both(linksRefused(), failing(FileCall::Create, 2, ENOSPC)), "Cannot create a file in"},
        {"no hard links here, and the old file cannot be read for its copy",
         both(linksRefused(), failing(FileCall::Read, 1, EIO)), "Cannot read"},
        {"no hard links here, and the copy does not fit on the disk",
         both(linksRefused(), failing(FileCall::Write, 2, ENOSPC)), "No space left on device"},
        {"no hard links here, and the copy's permissions cannot be given",
         both(linksRefused(), failing(FileCall::SetMode, 2, EPERM)), "permissions"},
        {"no hard links here, and the copy cannot be flushed",
         both(linksRefused(), failing(FileCall::Flush, 2, EIO)), "Cannot flush"},
        {"rename of the new file into place fails", failing(FileCall::Rename, 1, EACCES), "dialog.tlk"},
        {"rename of the old file's second name to the backup fails, the old file is put back",
         failing(FileCall::Rename, 2, EIO), "dialog.bak\": Input/output error"},
        {"the same for a copy", both(linksRefused(), failing(FileCall::Rename, 2, EIO)),
         "dialog.bak\": Input/output error"},
    }));
}

TEST(FileFaults, PatchExportThatFailsAtAnyStepChangesNothing)
{
    runFaultCases<Export>(with(ReplacementFaults, {
        {"rename of the new file fails", failing(FileCall::Rename, 1, EIO), "changes.pat"},
    }));
}

TEST(FileFaults, SettingsWriteThatFailsAtAnyStepChangesNothing)
{
    runFaultCases<Settings>(with(ReplacementFaults, {
        {"the current settings cannot be opened", failing(FileCall::Open, 1, EACCES), "Permission denied"},
        {"the current settings cannot be read", failing(FileCall::Read, 1, EIO), "Cannot read"},
        {"rename of the new file fails", failing(FileCall::Rename, 1, EIO), "talkwarden.INI"},
    }));
}

// Every call of every kind, one at a time: the operation either reports a failure and changes
// nothing, or succeeds whole (a failure after the new file is in place, such as that of flushing
// the folder, cannot be undone and is not one). `base` arms the faults of every run beside it.
void failEveryCallInTurn(const ScenarioKind& kind, const Arming& base)
{
    FailingFileSystem counting;
    base(counting);
    const Observed clean = observe(kind, counting);
    ASSERT_TRUE(clean.result.ok()) << clean.result.reason();
    int failures = 0;
    for (std::size_t kindOfCall = 0; kindOfCall < testing::FileCallKinds; ++kindOfCall) {
        const auto call = static_cast<FileCall>(kindOfCall);
        for (int number = 1; number <= counting.count(call); ++number) {
            SCOPED_TRACE(std::string(testing::fileCallName(call)) + " number " + std::to_string(number));
            FailingFileSystem fileSystem;
            fileSystem.fail(call, number, EIO);
            base(fileSystem);
            const Observed observed = observe(kind, fileSystem);
            if (observed.result.ok()) {
                EXPECT_EQ(observed.filesAfter, clean.filesAfter);
                EXPECT_EQ(observed.memoryAfter, clean.memoryAfter);
                continue;
            }
            ++failures;
            expectFailedAndNothingChanged(observed, "Input/output error");
        }
    }
    EXPECT_GT(failures, 0);
}

// The disk filling up at every byte of the new files in turn, until they all fit.
void fillTheDiskAtEveryByte(const ScenarioKind& kind, const Arming& base)
{
    constexpr std::uint64_t Enough = 4096;
    std::uint64_t byte = 0;
    for (; byte < Enough; ++byte) {
        FailingFileSystem fileSystem;
        fileSystem.fillDiskAt(byte);
        base(fileSystem);
        const Observed observed = observe(kind, fileSystem);
        if (observed.result.ok())
            break;
        SCOPED_TRACE("disk full at byte " + std::to_string(byte));
        expectFailedAndNothingChanged(observed, "No space left on device");
    }
    EXPECT_GT(byte, 0u);
    EXPECT_LT(byte, Enough);
}

TEST(FileFaults, EveryCallOfEveryOperationFailsCleanly)
{
    const Arming nothingMore = [](FailingFileSystem&) {};
    for (const ScenarioKind& kind : testing::scenarioKinds()) {
        for (bool hardLinks : {true, false}) {
            if (!hardLinks && !testing::keepsBackup(kind))
                continue;
            SCOPED_TRACE(std::string(kind.name) + (hardLinks ? ", hard links" : ", no hard links: the backup is copied"));
            const Arming base = hardLinks ? nothingMore : linksRefused();
            failEveryCallInTurn(kind, base);
            fillTheDiskAtEveryByte(kind, base);
        }
    }
}

TEST(FileFaults, WhenAStepCannotBeUndoneTheReasonSaysWhereEveryFileIs)
{
    {
        SCOPED_TRACE("the previous file cannot become the backup, nor go back in place of the new one");
        FailingFileSystem fileSystem;
        fileSystem.fail(FileCall::Rename, 2, EIO).fail(FileCall::Rename, 3, EACCES);
        const Observed observed = observe<Save>(fileSystem);

        ASSERT_FALSE(observed.result.ok());
        const std::string& reason = observed.result.reason();
        EXPECT_NE(reason.find("could not be put back"), std::string::npos) << reason;
        EXPECT_NE(reason.find("which holds the new one"), std::string::npos) << reason;
        // Nothing is lost: dialog.tlk is the new table, whole; the previous table lies under the
        // name the reason gives; the backup is untouched.
        FailingFileSystem clean;
        const FolderContents written = observe<Save>(clean).filesAfter;
        FolderContents expected = observed.filesBefore;
        const std::string previous = expected.at("dialog.tlk");
        expected["dialog.tlk"] = written.at("dialog.tlk");
        ASSERT_EQ(observed.filesAfter.size(), expected.size() + 1);
        for (const auto& [name, bytes] : observed.filesAfter) {
            if (!expected.contains(name)) {
                EXPECT_NE(reason.find(name + "\"."), std::string::npos) << name << " is not named in: " << reason;
                EXPECT_EQ(bytes, previous);
            } else {
                EXPECT_EQ(bytes, expected.at(name)) << name;
            }
        }
        EXPECT_EQ(observed.memoryAfter, observed.memoryBefore);
    }
    {
        SCOPED_TRACE("the temporary file of a failed write cannot be removed");
        FailingFileSystem fileSystem;
        fileSystem.fail(FileCall::Write, 1, ENOSPC).fail(FileCall::Remove, 1, EACCES);
        const Observed observed = observe<Export>(fileSystem);

        ASSERT_FALSE(observed.result.ok());
        EXPECT_NE(observed.result.reason().find("could not be removed"), std::string::npos) << observed.result.reason();
        EXPECT_EQ(observed.filesAfter.at("changes.pat"), observed.filesBefore.at("changes.pat"));
        EXPECT_EQ(observed.memoryAfter, observed.memoryBefore);
    }
}

} // namespace
} // namespace tw
