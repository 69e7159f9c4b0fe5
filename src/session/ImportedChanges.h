#pragma once

#include "talktable/EntryFields.h"
#include "talktable/TextChange.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tw {

// What a reader of a file (a patch, a PO file, a spreadsheet) or a tool (a pretranslation) gives the
// session to apply as one step of the history; only the session applies changes.
struct ImportedChanges {
    std::vector<TextChange> texts;       // to the table
    std::vector<TextChange> femaleTexts; // to the female table beside it
    std::vector<FieldChange> fields;     // to the table's entries' fields besides the text
    // What the changes come from, as a refusal names it (a file's path); empty for "the changes".
    std::string source;
    // The bytes that texts of the changes lie in (a patch file read whole), held for as long as a
    // text of the table or of the history lies in them.
    std::shared_ptr<const std::string> textBlock;
};

// Which entries an import marks for the next patch export.
enum class ImportMarks {
    ChangedOnly, // the entries whose bytes it changed
    EveryNamed,  // every entry it names, changed or not, as Open PAT marks them
};

// How many texts and fields an import changed.
struct ImportCounts {
    std::size_t texts = 0;
    std::size_t femaleTexts = 0;
    std::size_t fields = 0;
};

} // namespace tw
