// A write cut short at any instant, as a power cut, an out-of-memory kill or kill -9 would cut it:
// the file system in memory stops dead after its
// k-th call and then loses every byte not flushed to disk, for every k from 0 until the operation
// completes. dialog.tlk (or the patch or settings file) must be there whole, old or new, and
// dialog.bak the older backup or the previous table. tests/crash does the same with a real
// process killed at each call of a real write.
#include "support/CrashRule.h"
#include "support/CrashingFileSystem.h"
#include "support/FileScenarios.h"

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

} // namespace
} // namespace tw
