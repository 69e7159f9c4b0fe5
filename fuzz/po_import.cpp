// Any bytes as a PO file for a small table and its female table: a refused file leaves both tables
// exactly as they were and gives its reason; an accepted one leaves every entry of each either as it
// was or marked, with the texts still back to back.
#include "Property.h"
#include "session/TableSession.h"
#include "support/MemoryFileSystem.h"
#include "support/TableBuilder.h"
#include "support/TableSnapshot.h"
#include "text/CodePages.h"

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
        // An import marks exactly the entries whose bytes it changed.
        fuzz::require(same == (table.PatchMark(i) == 0), "exactly the changed entries are marked");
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
    static const bool folder = [] {
        files.putFolder("/game");
        files.putFile("/game/dialog.tlk", Small.fileBytes());
        files.putFile("/game/dialogF.tlk", SmallFemale.fileBytes());
        return true;
    }();
    (void)folder;
    const std::string po = "/game/input.po";
    files.putFile(po, std::string(reinterpret_cast<const char*>(data), size));

    static const auto original = Small.loaded();
    static const auto originalFemale = SmallFemale.loaded();
    // The program's own way in: a session that loaded the pair imports the file.
    TableSession session(files, codePage(CodePageId::Windows1252));
    session.setTlkFolder("/game/");
    fuzz::require(session.LoadData().ok() && session.femaleTable(), "the pair loads");

    ImportCounts counted;
    const Result imported = session.importPo(po, &counted);
    if (!imported.ok()) {
        fuzz::require(!imported.reason().empty(), "a refusal gives its reason");
        fuzz::require(testing::tableSnapshot(session.table()) == testing::tableSnapshot(*original) &&
                          testing::tableSnapshot(*session.femaleTable()) == testing::tableSnapshot(*originalFemale),
                      "a refused PO file leaves both tables as they were");
        return 0;
    }
    fuzz::require(changedTexts(session.table(), *original) == counted.texts &&
                      changedTexts(*session.femaleTable(), *originalFemale) == counted.femaleTexts,
                  "the counts of changed texts are right");
    return 0;
}
