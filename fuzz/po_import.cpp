// Any bytes as a PO file for a small table and its female table: a refused file leaves both tables
// exactly as they were and gives its reason; an accepted one leaves every entry of each either as it
// was or marked, with the texts still back to back.
#include "Property.h"
#include "fileio/WholeFile.h"
#include "exchange/PoImport.h"
#include "support/MemoryFileSystem.h"
#include "support/TableBuilder.h"
#include "support/TableSnapshot.h"
#include "text/CodePage.h"

#include <memory>

using namespace tw;
using namespace std::string_literals;

namespace {

const testing::TableBuilder Small =
    testing::TableBuilder().add("zero").add("").add("two\nlines").add("three\0hidden"s).add("four");
const testing::TableBuilder SmallFemale =
    testing::TableBuilder().add("null").add("eins").add("two\nlines").add("").add("vier\0x"s);

// How many texts differ from the original's; every one must be marked.
std::size_t changedTexts(const TalkTable& table, const TalkTable& original)
{
    std::size_t differing = 0;
    for (std::uint32_t i = 0; i < table.EntryCount(); ++i) {
        const bool same = table.textBytes(i) == original.textBytes(i);
        differing += !same;
        fuzz::require(same || table.PatchMark(i) == 1, "every changed entry is marked");
        if (i > 0)
            fuzz::require(table.entry(i).textOffset() == table.entry(i - 1).textOffset() + table.entry(i - 1).textLength(),
                          "the texts stay back to back");
    }
    return differing;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static testing::MemoryFileSystem files;
    const std::string po = "input.po";
    files.putFile(po, std::string(reinterpret_cast<const char*>(data), size));

    static const auto original = Small.loaded();
    static const auto originalFemale = SmallFemale.loaded();
    const auto table = Small.loaded();
    const auto female = SmallFemale.loaded();

    std::size_t changed = 0;
    std::string contents;
    Result imported = readWholeFile(files, po, contents, FileLock::Exclusive);
    if (imported.ok())
        imported = importPoContents(*table, female.get(), codePage(CodePageId::Windows1252), contents, po, &changed);
    if (!imported.ok()) {
        fuzz::require(!imported.reason().empty(), "a refusal gives its reason");
        fuzz::require(testing::tableSnapshot(*table) == testing::tableSnapshot(*original) &&
                          testing::tableSnapshot(*female) == testing::tableSnapshot(*originalFemale),
                      "a refused PO file leaves both tables as they were");
        return 0;
    }
    fuzz::require(changedTexts(*table, *original) + changedTexts(*female, *originalFemale) == changed,
                  "the count of changed texts is right");
    return 0;
}
