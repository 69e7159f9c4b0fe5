// Any bytes as a patch file for a small table: parsing and importing agree on what they refuse; a
// refused patch leaves the table exactly as it was, and an accepted one leaves every entry with
// the text of its last record, marked, and the offsets still back to back.
#include "Property.h"
#include "patch/PatchFile.h"
#include "patch/PatchRecord.h"
#include "session/TableSession.h"
#include "support/MemoryFileSystem.h"
#include "text/CodePages.h"
#include "support/TableBuilder.h"
#include "support/TableSnapshot.h"

#include <map>
#include <memory>

using namespace tw;
using namespace std::string_literals;

namespace {

const testing::TableBuilder Small =
    testing::TableBuilder().add("zero").add("").add("two\r\nlines").add("three\0hidden"s).add("four");

void checkApplied(const TalkTable& table, const std::vector<PatchRecord>& records)
{
    std::map<std::uint32_t, std::string_view> last;
    for (const PatchRecord& record : records)
        last[record.EntryNumber] =
            std::string_view(record.TextBytes.data(), readLittleEndian32(record.TextLength));
    for (std::uint32_t i = 0; i < table.EntryCount(); ++i) {
        auto named = last.find(i);
        const std::string_view expected = named != last.end() ? named->second : std::string_view(Small.texts[i]);
        fuzz::require(table.textBytes(i) == expected, "every entry holds the text of its last record");
        fuzz::require(table.PatchMark(i) == (named != last.end() ? 1 : 0), "exactly the named entries are marked");
        if (i > 0)
            fuzz::require(table.entry(i).textOffset() == table.entry(i - 1).textOffset() + table.entry(i - 1).textLength(),
                          "the texts stay back to back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static testing::MemoryFileSystem files;
    static const bool folder = [] {
        files.putFolder("/game");
        files.putFile("/game/dialog.tlk", Small.fileBytes());
        return true;
    }();
    (void)folder;
    const std::string patch = "/game/input.pat";
    files.putFile(patch, std::string(reinterpret_cast<const char*>(data), size));

    static const auto original = Small.loaded();
    // The program's own way in: a session that loaded the table imports the patch.
    TableSession session(files, codePage(CodePageId::Windows1252));
    session.setTlkFolder("/game/");
    fuzz::require(session.LoadData().ok(), "the table loads");

    std::vector<PatchRecord> records;
    Result parsed = parsePatchRecords(std::string_view(reinterpret_cast<const char*>(data), size),
                                      session.table().EntryCount(), patch, records);
    Result imported = session.importPatch(patch);
    fuzz::require(parsed.ok() == imported.ok(), "parsing and importing refuse the same files");
    if (!imported.ok()) {
        fuzz::require(!imported.reason().empty(), "a refusal gives its reason");
        fuzz::require(testing::tableSnapshot(session.table()) == testing::tableSnapshot(*original),
                      "a refused patch leaves the table as it was");
        return 0;
    }
    checkApplied(session.table(), records);
    // Taken back, the table is as read, and the history knows it.
    if (session.canUndoChange())
        session.undoChange();
    fuzz::require(testing::tableSnapshot(session.table()) == testing::tableSnapshot(*original),
                  "undoing the import gives back the table");
    return 0;
}
