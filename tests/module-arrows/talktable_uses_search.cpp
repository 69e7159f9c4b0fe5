// The search lies above the talk table: the talk table does not link it, so this must not compile.
#include "search/Search.h"
#include "talktable/TalkTable.h"
