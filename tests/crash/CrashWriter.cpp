// The child of the killed-write test: lays out the files of one operation in FOLDER, then runs it
// through the real file system and dies by SIGKILL, as kill -9 would kill it, just before its
// file-system call number CALLS + 1. With --no-hard-links every hard link is refused, as on FAT or
// SMB, so that the backup is copied. It exits with 0 when the operation completed (it made no more
// than CALLS calls), with 1 when it failed, with 2 on a usage error.
//
//     crash_writer OPERATION FOLDER CALLS [--no-hard-links]
#include "support/CrashingFileSystem.h"
#include "support/FailingFileSystem.h"
#include "support/FileScenarios.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    using namespace tw::testing;
    const bool hardLinks = !(argc == 5 && std::string_view(argv[4]) == "--no-hard-links");
    const ScenarioKind* kind = argc >= 4 ? scenarioKindNamed(argv[1]) : nullptr;
    if (!kind || argc > 5 || (argc == 5 && hardLinks)) {
        std::fprintf(stderr, "usage: crash_writer OPERATION FOLDER CALLS [--no-hard-links]\n");
        return 2;
    }
    DiskFolder folder(argv[2]);
    const std::unique_ptr<Scenario> operation = kind->make(folder);
    FailingFileSystem noHardLinks;
    if (!hardLinks)
        noHardLinks.fail(FileCall::Link, 1, EPERM);
    CrashingFileSystem crashing(hardLinks ? tw::FileSystem::real() : noHardLinks, std::stoi(argv[3]),
                                [] { std::raise(SIGKILL); });
    const tw::Result result = operation->run(crashing);
    if (!result.ok()) {
        std::fprintf(stderr, "crash_writer: %s\n", result.reason().c_str());
        return 1;
    }
    std::printf("%d\n", crashing.calls());
    return 0;
}
