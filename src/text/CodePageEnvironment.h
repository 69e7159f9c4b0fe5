#pragma once

#include "text/CodePage.h"

#include <string>

namespace tw {

struct CodePageChoice {
    CodePageId id = CodePageId::Windows1252;
    // Why the environment's choice was not taken, for the user to see; empty when it was.
    std::string problem;
};

// The code page of this run: TALKWARDEN_CODEPAGE when it is set and not empty, where a value that
// is no code page's number gives 1252 and the problem to report; otherwise the locale's character
// set when it is one of the code pages; otherwise 1252.
CodePageChoice codePageFromEnvironment();

} // namespace tw
