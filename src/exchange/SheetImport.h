#pragma once

#include "base/Result.h"
#include "exchange/Sheet.h"
#include "exchange/SheetFile.h"
#include "talktable/EntryFields.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The tables a sheet's texts go to, in one code page: the table, and its female table when there
// is one that can change.
struct SheetTarget {
    const TalkTable& table;
    const TalkTable* female = nullptr;
    const CodePage& codePage;
};

// What a sheet changes, each list in the order of its rows: the texts, the female texts and the
// sounds (as fields) of the entries whose cells differ from the tables.
struct SheetChanges {
    std::vector<TextChange> texts;
    std::vector<TextChange> femaleTexts;
    std::vector<FieldChange> fields;

    // How many entries the changes touch, a text, a female text and a sound of one entry counted once.
    std::size_t entryCount() const;
};

// The changes that the sheet makes: it reads the columns entry and text, and female and sound when
// there; the others are for the reader. A cell that reads as the table does (the texts as far as
// they are shown, a line break CR LF as LF, a sound name in any case) changes nothing, so a sheet
// that comes back as it went out changes nothing. Empty rows are passed over. The sheet is checked
// whole and refused, naming the row and the cell, for a missing entry or text column, an entry
// number that is none or beyond the table, an entry in two rows, a formula or a merged range where
// the columns read lie, a text that the code page cannot hold, a sound that is no sound name, and
// a female text without a female table.
Result readSheetChanges(const SheetTarget& target, const Sheet& sheet, const std::string& where, SheetChanges& changes);

// The same for a file's bytes in the format; `where` names it in reasons.
Result readSheetFileChanges(const SheetTarget& target, std::string_view bytes, SheetFormat format,
                            const std::string& where, SheetChanges& changes);

} // namespace tw
