// A write cut short at any instant, as a power cut, an out-of-memory kill or kill -9 would cut it:
// the file system in memory stops dead after its
// k-th call and then loses every byte not flushed to disk, for every k from 0 until the operation
// completes. dialog.tlk (or the patch or settings file) must be there whole, old or new, and
// dialog.bak the older backup or the previous table. tests/crash does the same with a real
// process killed at each call of a real write. A WRITE of a table with its female table is cut
// short the same way, each table with its own backup.
#include "support/CrashRule.h"
#include "support/CrashingFileSystem.h"
#include "support/FileScenarios.h"

#include "session/TableSession.h"
#include "text/CodePages.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <set>

namespace tw {
namespace {

using testing::CrashedFolder;
using testing::CrashingFileSystem;
using testing::FolderContents;
using testing::MemoryFolder;
using testing::Scenario;
using testing::ScenarioKind;

struct CrashedRun {
    Result result;
    FolderContents before;
    FolderContents after; // once the power came back
    std::vector<std::string> log;
    bool crashed;
};

// Lays out the operation's files in memory and runs it through a file system that crashes after
// `calls` calls; then the power comes back, and every byte not flushed is lost.
CrashedRun runCrashingAfter(const ScenarioKind& kind, bool hardLinks, int calls, std::unique_ptr<Scenario>& operation)
{
    MemoryFolder folder;
    if (!hardLinks)
        folder.memory().refuseHardLinks(EPERM);
    operation = kind.make(folder);
    CrashedRun run {Result::success(), folder.contents(), {}, {}, false};
    CrashingFileSystem crashing(folder.fileSystem(), calls);
    run.result = operation->run(crashing);
    run.crashed = crashing.crashed();
    run.log = crashing.log();
    folder.memory().loseUnflushedData();
    run.after = folder.contents();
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
            std::unique_ptr<Scenario> operation;
            const CrashedRun completed = runCrashingAfter(kind, hardLinks, CrashingFileSystem::Never, operation);
            ASSERT_TRUE(completed.result.ok()) << completed.result.reason();
            ASSERT_FALSE(completed.crashed);
            // Even the power cut right after it completed finds everything flushed.
            testing::expectCompleted(*operation, completed.before, completed.after);
            const int calls = static_cast<int>(completed.log.size());

            std::set<std::pair<std::string, std::string>> states;
            for (int k = 0; k <= calls; ++k) {
                const CrashedRun crashed = runCrashingAfter(kind, hardLinks, k, operation);
                SCOPED_TRACE("crashed after call " + std::to_string(k) + " of " + std::to_string(calls) +
                             (k > 0 ? ": " + completed.log[static_cast<std::size_t>(k - 1)] : std::string()));
                ASSERT_EQ(crashed.crashed, k < calls);
                ASSERT_EQ(crashed.before, completed.before);
                const CrashedFolder folder {*operation, crashed.before, completed.after, crashed.after};
                testing::expectWholeOldOrNew(folder);
                states.insert(testing::stateOf(folder));
            }
            EXPECT_EQ(states, testing::statesOfEveryCrash(*operation));
            std::printf("[ crash    ] %s, %s: k = 0..%d\n", kind.name, hardLinks ? "hard links" : "copied backup", calls);
        }
    }
}

// WRITE of a table with its female table: dialog.tlk is replaced first, then dialogF.tlk, each by
// the same sequence. Cut short anywhere, each table is whole, old or new, with its own backup the
// older one or its previous file, and the female table is never newer than the table.
struct PairWrite {
    FolderContents before;
    FolderContents completed;
    FolderContents crashed;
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
    folder.memory().loseUnflushedData();
    run.crashed = folder.contents();
    return run;
}

// What a table holds after the crash: "previous" or "new" (as the completed write left it).
std::string tableState(const PairWrite& run, const PairWrite& completed, const std::string& table)
{
    const auto found = run.crashed.find(table);
    if (found == run.crashed.end())
        return "none";
    if (found->second == run.before.at(table))
        return "previous";
    return found->second == completed.completed.at(table) ? "new" : "torn";
}

// What its backup holds: "none", "older" (the backup there before) or "previous" (the table before).
std::string backupState(const PairWrite& run, const std::string& backup, const std::string& table)
{
    const auto found = run.crashed.find(backup);
    if (found == run.crashed.end())
        return "none";
    if (run.before.contains(backup) && found->second == run.before.at(backup))
        return "older";
    return found->second == run.before.at(table) ? "previous" : "torn";
}

TEST(Crash, APairWriteCutShortAtAnyCallLeavesEachTableWholeOldOrNew)
{
    PairWrite completed = writePairCrashingAfter(CrashingFileSystem::Never);
    completed.completed = completed.crashed;
    ASSERT_FALSE(completed.cutShort);
    ASSERT_NE(completed.completed.at("dialogF.tlk"), completed.before.at("dialogF.tlk"));
    EXPECT_EQ(completed.completed.at("dialogF.bak"), completed.before.at("dialogF.tlk"));

    std::set<std::string> states;
    for (int k = 0; k <= completed.calls; ++k) {
        SCOPED_TRACE("crashed after call " + std::to_string(k) + " of " + std::to_string(completed.calls));
        const PairWrite run = writePairCrashingAfter(k);
        ASSERT_EQ(run.cutShort, k < completed.calls);
        const std::string male = tableState(run, completed, "dialog.tlk");
        const std::string female = tableState(run, completed, "dialogF.tlk");
        const std::string maleBackup = backupState(run, "dialog.bak", "dialog.tlk");
        const std::string femaleBackup = backupState(run, "dialogF.bak", "dialogF.tlk");
        EXPECT_TRUE(male == "previous" || male == "new") << "dialog.tlk: " << male;
        EXPECT_TRUE(female == "previous" || female == "new") << "dialogF.tlk: " << female;
        EXPECT_TRUE(maleBackup == "older" || maleBackup == "previous") << "dialog.bak: " << maleBackup;
        EXPECT_TRUE(femaleBackup == "none" || femaleBackup == "previous") << "dialogF.bak: " << femaleBackup;
        if (female == "new") {
            EXPECT_EQ(male, "new") << "the female table was written before the table";
        }
        for (const auto& [name, bytes] : run.crashed) {
            if (!run.before.contains(name) && name != "dialogF.bak") {
                EXPECT_TRUE(name.starts_with("dialog.tlk.") || name.starts_with("dialogF.tlk."))
                    << name << " is no temporary file beside a table";
            }
        }
        states.insert(male + "/" + female);
    }
    EXPECT_EQ(states, (std::set<std::string> {"previous/previous", "new/previous", "new/new"}));
}

} // namespace
} // namespace tw
