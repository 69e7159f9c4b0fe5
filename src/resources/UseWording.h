#pragma once

#include "resources/Use.h"

#include <string>

namespace tw {

// The file name of a use's resource: "GUARD2.DLG".
std::string resourceFileName(const Use& use);

// A use in English words, as the window and the command line show it: "spoken by GUARD2 in dialog
// GUARD2.DLG, state 14", "name of item SWORD01.ITM", "reply to state 3 in dialog X.DLG,
// transition 5"; a use only in a replaced copy says so.
std::string describeUse(const Use& use);

} // namespace tw
