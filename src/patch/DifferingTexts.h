#pragma once

#include "base/Result.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

namespace tw {

// Marks every entry of `changed` whose text (all TextLength bytes of it) differs from that of the
// same entry of `original`, both tables in `codePage`, so that exporting `changed` gives the patch
// that turns `original` into it; the other marks stay as they are. Tables with different entry
// counts are refused with the reason, and no mark changes.
Result markDifferingTexts(const TalkTable& original, TalkTable& changed, const CodePage& codePage);

} // namespace tw
