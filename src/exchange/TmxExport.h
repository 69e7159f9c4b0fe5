#pragma once

#include "exchange/PoExport.h"
#include "exchange/TmxFile.h"

#include <vector>

namespace tw {

// The translation units of a table's translated entries (the text differs from the reference's,
// and neither is empty), in entry order, tuid the entry number: the reference's text as the
// source, the table's as the translation, in UTF-8, each as far as it is shown. With a female
// table (in the table's code page), an entry whose female text differs from its text and from the
// reference gets a unit of its own right after, tuid "N/female" and the note TmxFemaleNote.
std::vector<TmxUnit> translatedUnits(const PoTable& table, const PoTable& reference, const TalkTable* femaleTable = nullptr);

} // namespace tw
