// The talk table links the file services, so their headers are there for it.
#include "fileio/ReplaceFile.h"
#include "talktable/TalkTable.h"
