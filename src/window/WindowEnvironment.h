#pragma once

#include "check/Spelling.h"
#include "fileio/FileSystem.h"
#include "settings/UserFolders.h"
#include "text/CodePage.h"
#include "window/Prompts.h"

#include <string>

namespace tw {

// Where the window finds what lies outside it; the program takes it from the process, tests from
// a folder of their own. Paths are file system paths (UTF-8).
struct WindowEnvironment {
    std::string programFolder; // with its trailing "/"; the language files lie here
    std::string settingsFile;
    std::string registryFile;
    CodePageId codePage = CodePageId::Windows1252;
    // Every file the window reads or writes goes through it.
    FileSystem* fileSystem = &FileSystem::real();
    // The dictionaries and the user's own files of the checks, from the process's environment
    // when the environment is made.
    std::string dictionaryFolder = SpellingPlaces().dictionaryFolder;
    std::string personalWordsFile = personalWordsPath();
    std::string dismissedFindingsFile = dismissedFindingsPath();

    // The running program's environment: its folder, its settings file, TALKWARDEN_REGISTRY or
    // the Wine prefix, TALKWARDEN_CODEPAGE or the locale. An unknown code page is shown in the
    // standard error box, and the program goes on in 1252.
    static WindowEnvironment ofThisProcess(Prompts& prompts);
};

} // namespace tw
