#pragma once

#include "base/Result.h"
#include "check/TableFindings.h"
#include "exchange/Sheet.h"
#include "exchange/SheetFile.h"
#include "fileio/FileSystem.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <string>

namespace tw {

// What a sheet shows: the table in its code page, and when given the reference table (in its own
// code page, the table's when none is given), the female table (in the table's) and the findings of
// the checks.
struct SheetTables {
    const TalkTable& table;
    const CodePage& codePage;
    const TalkTable* reference = nullptr;
    const CodePage* referenceCodePage = nullptr;
    const TalkTable* female = nullptr;
    const TableFindings* findings = nullptr;
};

enum class SheetEntries {
    All,
    // The entries whose text or female text is changed: differs from the reference, or without one
    // is marked as changed.
    Changed,
};

// The sheet of the tables: a header row, then one row per entry with the columns entry, reference,
// text, female (with a female table), sound, state and findings, texts as far as they are shown
// (up to their first NUL) in UTF-8. A reference or female table of another entry count is refused.
// In XLSX a table of more entries than a sheet has rows, and a text longer than a cell holds, are
// refused, naming the entry; CSV and TSV take them, with a warning that a spreadsheet program will
// not show them whole.
Result sheetOf(const SheetTables& tables, SheetEntries entries, SheetFormat format, Sheet& sheet);

// The sheet written to the file at `path`, in the format its extension names; on failure a file
// already there is as it was.
Result exportSheet(FileSystem& fileSystem, const SheetTables& tables, SheetEntries entries, const std::string& path);

} // namespace tw
