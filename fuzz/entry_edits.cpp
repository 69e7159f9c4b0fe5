// A table read from any bytes, with a female table of the same bytes beside it, then edited as a
// modder does: entries added, the empty ones at the end removed, texts (male or female) typed,
// fields set, steps undone and redone, as a script at the start of the input says. Written and read
// back, each must be the table the session holds, record for record; and undoing every step must
// give back both tables as read.
#include "Property.h"
#include "support/MemoryFileSystem.h"
#include "support/TableSnapshot.h"
#include "session/TableSession.h"
#include "talktable/TalkTableFile.h"
#include "text/CodePages.h"

#include <cstring>
#include <memory>

using namespace tw;

namespace {

// Each step of the script is two bytes: what to do, and a number for it.
void runStep(TableSession& session, std::uint32_t loadedCount, std::uint8_t what, std::uint8_t number)
{
    const std::uint32_t count = session.table().EntryCount();
    switch (what % 6) {
    case 0:
        fuzz::require(session.addEntries(number % 4 + 1u).ok(), "entries can be added below the limit");
        break;
    case 1:
        session.removeEmptyTrailingEntries();
        break;
    case 2:
        // An entry read without text keeps the TextOffset it was read with when it gets one, as
        // typing always did: only entries that hold text bytes, or were added, have one to trust.
        if (count > 0 && session.goToEntry(number % count) &&
            (number % count >= loadedCount || !session.table().textBytes(number % count).empty())) {
            const std::string text = std::string(number % 5 + 1, 'x') + (number & 0x80 ? "<T>" : "");
            if (number & 0x40)
                session.storeShownFemaleText(text);
            else
                session.storeShownText(text);
        }
        break;
    case 3: {
        session.setFlagsFollowEntry(number & 1);
        if (count == 0 || !session.goToEntry(number % count))
            break;
        EntryFields fields = session.table().fields(number % count);
        fields.setSound(number & 2 ? "SND" : "");
        fields.setFlags(std::uint16_t(number * 257));
        fields.setPitch(number);
        session.editShownFields(fields);
        break;
    }
    case 4:
        session.undoChange();
        break;
    default:
        session.redoChange();
        break;
    }
}

void requireWrittenAsHeld(testing::MemoryFileSystem& files, const std::string& path, const TalkTable& held)
{
    auto readBack = std::make_unique<TalkTable>();
    fuzz::require(readTalkTable(files, path, *readBack).ok(), "a written table can be read");
    fuzz::require(readBack->layout() == TextLayout::BackToBack, "a written table holds its texts back to back");
    fuzz::require(std::memcmp(&readBack->header(), &held.header(), HeaderSize) == 0 &&
                      readBack->EntryCount() == held.EntryCount(),
                  "the written header is the edited one");
    for (std::uint32_t i = 0; i < held.EntryCount(); ++i)
        fuzz::require(std::memcmp(&readBack->entry(i), &held.entry(i), EntrySize) == 0 &&
                          readBack->textBytes(i) == held.textBytes(i),
                      "every written entry is the edited one");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t scriptSize = std::min<std::size_t>(data[0], size - 1) & ~std::size_t(1);
    const std::uint8_t* script = data + 1;
    testing::MemoryFileSystem files;
    const std::string tableBytes(reinterpret_cast<const char*>(script + scriptSize), size - 1 - scriptSize);
    files.putFile("dialog.tlk", tableBytes);
    files.putFile("dialogF.tlk", tableBytes);
    TableSession session(files, codePage(CodePageId::Windows1252));
    session.setTlkFolder("");
    if (!session.LoadData().ok())
        return 0;
    fuzz::require(session.femaleTable() && !session.femaleTableReadOnly(), "the same bytes make a female table");
    const std::string loaded = testing::tableSnapshot(session.table());

    const std::uint32_t loadedCount = session.table().EntryCount();
    for (std::size_t i = 0; i < scriptSize; i += 2)
        runStep(session, loadedCount, script[i], script[i + 1]);

    fuzz::require(session.femaleTable()->EntryCount() == session.table().EntryCount(),
                  "the female table has as many entries as the table");
    fuzz::require(session.SaveData().ok(), "an edited table can be written");
    requireWrittenAsHeld(files, "dialog.tlk", session.table());
    if (files.file("dialogF.bak"))
        requireWrittenAsHeld(files, "dialogF.tlk", *session.femaleTable());

    while (session.canUndoChange())
        session.undoChange();
    fuzz::require(testing::tableSnapshot(session.table()) == loaded, "undoing every step gives back the table as read");
    fuzz::require(testing::tableSnapshot(*session.femaleTable()) == loaded,
                  "undoing every step gives back the female table as read");
    return 0;
}
