// A write cut short at any instant: the file system in memory stops dead after its k-th call, for
// every k from 0 until the operation completes, and the folder is looked at twice: as a process
// killed there (kill -9, an out-of-memory kill) leaves it, and as a power cut leaves it, once every
// byte and every name that no flush made last is lost. dialog.tlk (or the patch or settings file)
// must be there whole, old or new, and dialog.bak the older backup or the previous table. The new
// file expected is the one that a run nothing cut short wrote, before any power cut, so a write
// that never makes its file or its folder last fails here. tests/crash does the same with a real
// process killed at each call of a real write. A WRITE of a table with its female table is cut
// short the same way, each table with its own backup.
#include "support/CrashRule.h"
#include "support/CrashingFileSystem.h"
#include "support/FileScenarios.h"

#include "session/TableSession.h"
#include "text/CodePages.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace tw {
namespace {

using testing::CrashedFolder;
using testing::CrashingFileSystem;
using testing::Cut;
using testing::FolderContents;
using testing::MemoryFolder;
using testing::Scenario;
using testing::ScenarioKind;

const char* nameOf(Cut cut) { return cut == Cut::Kill ? "killed" : "power cut"; }

// The folder after a crash, as a kill left it and as a power cut left it.
struct CrashedContents {
    FolderContents killed;
    FolderContents powerCut;

    const FolderContents& after(Cut cut) const { return cut == Cut::Kill ? killed : powerCut; }
};

CrashedContents crashedContents(MemoryFolder& folder)
{
    CrashedContents contents {folder.contents(), {}};
    folder.memory().loseUnflushedData();
    contents.powerCut = folder.contents();
    return contents;
}

struct CrashedRun {
    Result result;
    FolderContents before;
    CrashedContents crashed;
    std::vector<std::string> log;
    bool cutShort;
};

// Lays out the operation's files in a file system in memory of its own and runs it through a file
// system that crashes after `calls` calls.
CrashedRun runCrashingAfter(const ScenarioKind& kind, bool hardLinks, int calls, std::unique_ptr<Scenario>& operation)
{
    MemoryFolder folder;
    if (!hardLinks)
        folder.memory().refuseHardLinks(EPERM);
    operation = kind.make(folder);
    CrashedRun run {Result::success(), folder.contents(), {}, {}, false};
    CrashingFileSystem crashing(folder.fileSystem(), calls);
    run.result = operation->run(crashing);
    run.cutShort = crashing.crashed();
    run.log = crashing.log();
    run.crashed = crashedContents(folder);
    return run;
}

TEST(Crash, AnOperationCutShortAtAnyCallLeavesEveryFileWholeOldOrNew)
{
    for (const ScenarioKind& kind : testing::scenarioKinds()) {
        if (kind.needsLinks)
            continue; // the file system in memory has no symbolic links: tests/crash runs it on disk
        for (bool hardLinks : {true, false}) {
            if (!hardLinks && !testing::keepsBackup(kind))
                continue;
            SCOPED_TRACE(std::string(kind.name) + (hardLinks ? ", hard links" : ", no hard links: the backup is copied"));
            // What the operation is to write: a run that nothing cuts short, as it left the folder.
            std::unique_ptr<Scenario> operation;
            const CrashedRun whole = runCrashingAfter(kind, hardLinks, CrashingFileSystem::Never, operation);
            ASSERT_TRUE(whole.result.ok()) << whole.result.reason();
            ASSERT_FALSE(whole.cutShort);
            const FolderContents& expected = whole.crashed.killed;
            testing::expectCompleted(*operation, whole.before, expected);
            EXPECT_EQ(whole.crashed.powerCut, expected) << "a power cut right after the operation lost some of it";
            const int calls = static_cast<int>(whole.log.size());

            std::map<Cut, std::set<std::pair<std::string, std::string>>> states;
            for (int k = 0; k <= calls; ++k) {
                const CrashedRun run = runCrashingAfter(kind, hardLinks, k, operation);
                ASSERT_EQ(run.cutShort, k < calls);
                ASSERT_EQ(run.before, whole.before);
                for (Cut cut : {Cut::Kill, Cut::PowerCut}) {
                    SCOPED_TRACE(std::string(nameOf(cut)) + " after call " + std::to_string(k) + " of " +
                                 std::to_string(calls) +
                                 (k > 0 ? ": " + whole.log[static_cast<std::size_t>(k - 1)] : std::string()));
                    const CrashedFolder folder {*operation, run.before, expected, run.crashed.after(cut)};
                    testing::expectWholeOldOrNew(folder);
                    states[cut].insert(testing::stateOf(folder));
                }
            }
            for (Cut cut : {Cut::Kill, Cut::PowerCut}) {
                EXPECT_EQ(states[cut], testing::statesOfEveryCrash(*operation, cut)) << nameOf(cut);
            }
            std::printf("[ crash    ] %s, %s: k = 0..%d\n", kind.name, hardLinks ? "hard links" : "copied backup", calls);
        }
    }
}

// WRITE of a table with its female table: dialog.tlk is replaced first, then dialogF.tlk, each by
// the same sequence. Cut short anywhere, each table is whole, old or new, with its own backup the
// older one or its previous file, and the female table is never newer than the table.
struct PairWrite {
    FolderContents before;
    CrashedContents crashed;
    int calls = 0;
    bool cutShort = false;
};

PairWrite writePairCrashingAfter(int callsBeforeCrash)
{
    MemoryFolder folder;
    testing::putInstalledTable(folder);
    folder.put("dialogF.tlk", testing::TableBuilder().add("zero").add("une").add("deux").fileBytes());
    PairWrite run;
    run.before = folder.contents();
    CrashingFileSystem crashing(folder.fileSystem(), callsBeforeCrash);
    TableSession session(crashing, codePage(CodePageId::Windows1252));
    session.setTlkFolder(folder.path() + "/");
    if (session.LoadData().ok() && session.goToEntry(1)) {
        session.storeShownText("typed into entry 1");
        session.storeShownFemaleText("typed into her entry 1");
        (void)session.SaveData(); // cut short or not, the folder tells
    }
    run.cutShort = crashing.crashed();
    run.calls = static_cast<int>(crashing.log().size());
    run.crashed = crashedContents(folder);
    return run;
}

// What a table holds after the crash: "previous", "new" (as expected) or "torn".
std::string tableState(const FolderContents& before, const FolderContents& expected, const FolderContents& after,
                       const std::string& table)
{
    const auto found = after.find(table);
    if (found == after.end())
        return "none";
    if (found->second == before.at(table))
        return "previous";
    return found->second == expected.at(table) ? "new" : "torn";
}

// What its backup holds: "none", "older" (the backup there before) or "previous" (the table before).
std::string backupState(const FolderContents& before, const FolderContents& after, const std::string& backup,
                        const std::string& table)
{
    const auto found = after.find(backup);
    if (found == after.end())
        return "none";
    if (before.contains(backup) && found->second == before.at(backup))
        return "older";
    return found->second == before.at(table) ? "previous" : "torn";
}

TEST(Crash, APairWriteCutShortAtAnyCallLeavesEachTableWholeOldOrNew)
{
    const PairWrite whole = writePairCrashingAfter(CrashingFileSystem::Never);
    ASSERT_FALSE(whole.cutShort);
    const FolderContents& expected = whole.crashed.killed;
    ASSERT_NE(expected.at("dialog.tlk"), whole.before.at("dialog.tlk"));
    ASSERT_NE(expected.at("dialogF.tlk"), whole.before.at("dialogF.tlk"));
    EXPECT_EQ(expected.at("dialogF.bak"), whole.before.at("dialogF.tlk"));
    EXPECT_EQ(whole.crashed.powerCut, expected) << "a power cut right after the write lost some of it";

    std::map<Cut, std::set<std::string>> states;
    for (int k = 0; k <= whole.calls; ++k) {
        const PairWrite run = writePairCrashingAfter(k);
        ASSERT_EQ(run.cutShort, k < whole.calls);
        for (Cut cut : {Cut::Kill, Cut::PowerCut}) {
            SCOPED_TRACE(std::string(nameOf(cut)) + " after call " + std::to_string(k) + " of " + std::to_string(whole.calls));
            const FolderContents& after = run.crashed.after(cut);
            const std::string male = tableState(run.before, expected, after, "dialog.tlk");
            const std::string female = tableState(run.before, expected, after, "dialogF.tlk");
            const std::string maleBackup = backupState(run.before, after, "dialog.bak", "dialog.tlk");
            const std::string femaleBackup = backupState(run.before, after, "dialogF.bak", "dialogF.tlk");
            EXPECT_TRUE(male == "previous" || male == "new") << "dialog.tlk: " << male;
            EXPECT_TRUE(female == "previous" || female == "new") << "dialogF.tlk: " << female;
            EXPECT_TRUE(maleBackup == "older" || maleBackup == "previous") << "dialog.bak: " << maleBackup;
            EXPECT_TRUE(femaleBackup == "none" || femaleBackup == "previous") << "dialogF.bak: " << femaleBackup;
            if (female == "new") {
                EXPECT_EQ(male, "new") << "the female table was written before the table";
            }
            for (const auto& [name, bytes] : after) {
                if (!run.before.contains(name) && name != "dialogF.bak") {
                    EXPECT_TRUE(name.starts_with("dialog.tlk.") || name.starts_with("dialogF.tlk."))
                        << name << " is no temporary file beside a table";
                }
            }
            states[cut].insert(male + "/" + female);
        }
    }
    for (Cut cut : {Cut::Kill, Cut::PowerCut}) {
        EXPECT_EQ(states[cut], (std::set<std::string> {"previous/previous", "new/previous", "new/new"})) << nameOf(cut);
    }
}

} // namespace
} // namespace tw
