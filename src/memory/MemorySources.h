#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"
#include "memory/TranslationMemory.h"
#include "talktable/TalkTable.h"
#include "text/CodePage.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// Where a memory is read from, as a person names it:
//   SOURCE.tlk[:CP]=TARGET.tlk[:CP]   a pair of tables matched entry by entry (a sister game, an
//                                     earlier version, an official translation), each in its own
//                                     code page (the table's when none is given); a female table
//                                     dialogF.tlk beside the target gives its female translations
//   FILE.po                           msgid → msgstr ("N/female" messages give female translations)
//   FILE.tmx                          a TMX file, its source language → the first other language
struct MemorySpec {
    enum class Kind { Pair, Po, Tmx };
    Kind kind = Kind::Pair;
    std::string path;        // the source table, or the file (a file system path)
    std::optional<CodePageId> codePage;
    std::string targetPath;  // the target table of a pair
    std::optional<CodePageId> targetCodePage;

    // As the person wrote it, for messages and for the name of the memory.
    std::string written;
};

// Reads what a person wrote; refuses a code page that is no number of a known one, a pair with an
// empty side and a file that is no pair, .po or .tmx.
Result parseMemorySpec(std::string_view written, MemorySpec& spec);

// Reads the memory that `spec` names; `tableCodePage` is the code page of the tables that do not
// name one. A file that cannot be read is reported with its reason and gives no memory.
Result readMemory(FileSystem& files, const MemorySpec& spec, const CodePage& tableCodePage,
                  std::unique_ptr<TranslationMemory>& memory);

// The table itself as a memory: the reference text of each translated entry (its text differs from
// the reference) → its text and, when there is a female table, its female text. Texts are taken as
// far as they are shown (up to a NUL).
struct TableTexts {
    const TalkTable& table;
    const CodePage& codePage;
};
std::unique_ptr<TranslationMemory> memoryOfTable(std::string name, const TableTexts& reference, const TableTexts& table,
                                                 const TalkTable* femaleTable = nullptr);

} // namespace tw
