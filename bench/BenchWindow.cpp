/*
 * Builds a real main window over its own folder, holding a copy of the table and a settings file
 * that points at it, and reads the process's resident size from /proc. The folder must be filled
 * before the window is made.
 */
#include "BenchWindow.h"

#include <filesystem>
#include <fstream>

namespace tw::bench {

BenchWindow::BenchWindow(const std::string& tablePath, const std::string& referencePath)
{
    std::filesystem::copy_file(tablePath, folder_ / "dialog.tlk");
    // The settings use CRLF line endings, and Path ends in a slash so file names can be appended
    // to it.
    std::string settings = "[ProgramOption]\r\nPath=" + folder_.path() + "/\r\n";
    if (!referencePath.empty())
        settings += "[Tools]\r\nReferenceTable=" + referencePath + "\r\nReferenceCodePage=1252\r\nListOpen=1\r\n";
    testing::writeFile(folder_ / "talkwarden.INI", settings);
    WindowEnvironment environment;
    environment.programFolder = folder_.path() + "/";
    environment.settingsFile = folder_ / "talkwarden.INI";
    environment.registryFile = folder_ / "system.reg";
    environment.codePage = CodePageId::Windows1252;
    // The window is made last, once the table and settings sit in the folder the environment
    // names.
    window_ = std::make_unique<MainWindow>(environment, prompts_);
}

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // A line such as "VmRSS:    12345 kB" loses its first six characters, and stol skips the
    // spaces and stops at " kB", giving 12345.
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    return -1;
}

} // namespace tw::bench
