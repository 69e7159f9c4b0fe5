// A real process killed at each file-system call of a real write: the child (crash_writer) runs
// an operation on the real file system and raises SIGKILL just before its call number k + 1, for
// every k from 0 until it completes; the files it leaves on disk must follow the same rule as the
// crashes in memory (tests/core/CrashTest.cpp). A kill loses nothing that the kernel took, so
// this checks the order of the steps on a real file system; the test in memory checks what a
// power cut drops.
#include "support/CrashRule.h"
#include "support/FailingFileSystem.h"
#include "support/FileScenarios.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tw {
namespace {

using testing::DiskFolder;
using testing::FolderContents;
using testing::Scenario;
using testing::ScenarioKind;

// How the child ended: killed, or its exit status.
struct Ending {
    bool killed = false;
    int exitStatus = -1;
};

Ending runChild(const ScenarioKind& kind, const std::string& folder, int calls, bool hardLinks)
{
    std::vector<std::string> arguments = {TALKWARDEN_CRASH_WRITER, kind.name, folder, std::to_string(calls)};
    if (!hardLinks)
        arguments.emplace_back("--no-hard-links");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Its output (the count of calls) is of no use here.
        if (!std::freopen("/dev/null", "w", stdout))
            ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return {};
    if (WIFSIGNALED(status))
        return {WTERMSIG(status) == SIGKILL, -1};
    return {false, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(KilledWrite, ARealProcessKilledAtEachCallLeavesEveryFileWholeOldOrNew)
{
    constexpr int MostCalls = 500;
    for (const ScenarioKind& kind : testing::scenarioKinds()) {
        for (bool hardLinks : {true, false}) {
            if (!hardLinks && !testing::keepsBackup(kind))
                continue;
            SCOPED_TRACE(std::string(kind.name) + (hardLinks ? ", hard links" : ", no hard links: the backup is copied"));
            // What the operation leaves when nothing kills it, run in this process.
            DiskFolder reference;
            const std::unique_ptr<Scenario> operation = kind.make(reference);
            const FolderContents before = reference.contents();
            {
                testing::FailingFileSystem noHardLinks;
                if (!hardLinks)
                    noHardLinks.fail(testing::FileCall::Link, 1, EPERM);
                const Result result = operation->run(noHardLinks);
                ASSERT_TRUE(result.ok()) << result.reason();
            }
            const FolderContents completed = reference.contents();
            testing::expectCompleted(*operation, before, completed);

            std::set<std::pair<std::string, std::string>> states;
            int k = 0;
            for (; k <= MostCalls; ++k) {
                SCOPED_TRACE("killed before call " + std::to_string(k + 1));
                DiskFolder folder;
                const Ending ending = runChild(kind, folder.path(), k, hardLinks);
                const FolderContents after = folder.contents();
                if (!ending.killed) {
                    ASSERT_EQ(ending.exitStatus, 0) << "the child neither completed nor was killed";
                    EXPECT_EQ(after, completed);
                    break;
                }
                const testing::CrashedFolder crashed {*operation, before, completed, after};
                testing::expectWholeOldOrNew(crashed);
                states.insert(testing::stateOf(crashed));
            }
            ASSERT_LE(k, MostCalls) << "the operation did not complete";
            EXPECT_EQ(states, testing::statesOfEveryCrash(*operation, testing::Cut::Kill));
            std::printf("[ killed   ] %s, %s: k = 0..%d\n", kind.name, hardLinks ? "hard links" : "copied backup", k);
        }
    }
}

} // namespace
} // namespace tw
