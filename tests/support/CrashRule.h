#pragma once

// What a folder may hold after an operation that replaces a file was cut short at any instant.
#include "support/FileScenarios.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace tw::testing {

// The folder of one operation: as laid out, as a run that completed left it, and as a crash left it.
struct CrashedFolder {
    const Scenario& operation;
    const FolderContents& before;
    const FolderContents& completed;
    const FolderContents& crashed;
};

// Which file each name holds, for the test to see which states the crashes went through: for the
// replaced file "previous" or "new", for the backup "older", "previous" or "none".
inline std::pair<std::string, std::string> stateOf(const CrashedFolder& folder)
{
    const std::string target = folder.operation.target();
    const std::string backup = folder.operation.backup();
    std::pair<std::string, std::string> state;
    auto found = folder.crashed.find(target);
    if (found != folder.crashed.end())
        state.first = found->second == folder.before.at(target) ? "previous" : "new";
    if (!backup.empty()) {
        found = folder.crashed.find(backup);
        if (found == folder.crashed.end())
            state.second = "none";
        else
            state.second = folder.before.contains(backup) && found->second == folder.before.at(backup) ? "older" : "previous";
    }
    return state;
}

// A run that completed: the new file in place, the previous one its backup, no temporary left.
inline void expectCompleted(const Scenario& operation, const FolderContents& before, const FolderContents& completed)
{
    const std::string target = operation.target();
    const std::string backup = operation.backup();
    ASSERT_TRUE(completed.contains(target));
    EXPECT_NE(completed.at(target), before.at(target)) << "the operation changes " << target;
    if (!backup.empty()) {
        ASSERT_TRUE(completed.contains(backup));
        EXPECT_EQ(completed.at(backup), before.at(target)) << backup << " is the previous " << target;
    }
    FolderContents others = completed;
    others.erase(target);
    others.erase(backup);
    FolderContents othersBefore = before;
    othersBefore.erase(target);
    othersBefore.erase(backup);
    EXPECT_EQ(others, othersBefore) << "no temporary file left, every other file as it was";
}

// The rule: the replaced file is there, whole, the previous one or the new one byte for byte; the
// backup is the older backup (or absent, as before) or the previous file, whole; every other file
// is as it was, and only temporary files beside the replaced one can be new.
inline void expectWholeOldOrNew(const CrashedFolder& folder)
{
    const std::string target = folder.operation.target();
    const std::string backup = folder.operation.backup();
    const std::string& previous = folder.before.at(target);
    auto found = folder.crashed.find(target);
    ASSERT_NE(found, folder.crashed.end()) << "no " << target << " at all";
    EXPECT_TRUE(found->second == previous || found->second == folder.completed.at(target))
        << target << " is neither the previous file nor the new one, whole (" << found->second.size() << " bytes)";
    if (!backup.empty()) {
        found = folder.crashed.find(backup);
        if (found == folder.crashed.end()) {
            EXPECT_FALSE(folder.before.contains(backup)) << "the older " << backup << " is gone";
        } else {
            const bool older = folder.before.contains(backup) && found->second == folder.before.at(backup);
            EXPECT_TRUE(older || found->second == previous)
                << backup << " is neither the older backup nor the previous " << target << ", whole";
        }
    }
    for (const auto& [name, bytes] : folder.before) {
        if (name == target || name == backup)
            continue;
        found = folder.crashed.find(name);
        ASSERT_NE(found, folder.crashed.end()) << name << " is gone";
        EXPECT_EQ(found->second, bytes) << name << " changed";
    }
    for (const auto& [name, bytes] : folder.crashed) {
        if (!folder.before.contains(name) && name != backup) {
            EXPECT_TRUE(name.starts_with(target + ".")) << name << " is no temporary file beside " << target;
        }
    }
}

// How a crash cuts an operation short: a killed process leaves every call that it made, as the
// kernel took it; a power cut leaves only what was flushed to disk.
enum class Cut { Kill, PowerCut };

// The states that a crash at every call must have gone through, in order: the previous file with
// the older backup, the new one with the older backup (between the two renames, which only a kill
// shows: one flush of the folder makes both last), the new one with the previous file as the
// backup; without a backup, the previous file and the new one.
inline std::set<std::pair<std::string, std::string>> statesOfEveryCrash(const Scenario& operation, Cut cut)
{
    if (operation.backup().empty())
        return {{"previous", ""}, {"new", ""}};
    if (cut == Cut::PowerCut)
        return {{"previous", "older"}, {"new", "previous"}};
    return {{"previous", "older"}, {"new", "older"}, {"new", "previous"}};
}

} // namespace tw::testing
