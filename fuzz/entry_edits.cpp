// A table read from any bytes, then edited as a modder does: entries added, the empty ones at the
// end removed, texts typed, fields set, steps undone and redone, as a script at the start of the
// input says. Written and read back, it must be the table the session holds, record for record;
// and undoing every step must give back the table as read.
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
            (number % count >= loadedCount || !session.table().textBytes(number % count).empty()))
            session.storeShownText(std::string(number % 5 + 1, 'x') + (number & 0x80 ? "<T>" : ""));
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t scriptSize = std::min<std::size_t>(data[0], size - 1) & ~std::size_t(1);
    const std::uint8_t* script = data + 1;
    testing::MemoryFileSystem files;
    files.putFile("dialog.tlk", std::string(reinterpret_cast<const char*>(script + scriptSize), size - 1 - scriptSize));
    TableSession session(files, codePage(CodePageId::Windows1252));
    session.setTlkFolder("");
    if (!session.LoadData().ok())
        return 0;
    const std::string loaded = testing::tableSnapshot(session.table());

    const std::uint32_t loadedCount = session.table().EntryCount();
    for (std::size_t i = 0; i < scriptSize; i += 2)
        runStep(session, loadedCount, script[i], script[i + 1]);

    fuzz::require(session.SaveData().ok(), "an edited table can be written");
    auto readBack = std::make_unique<TalkTable>();
    fuzz::require(readTalkTable(files, "dialog.tlk", *readBack).ok(), "a written table can be read");
    fuzz::require(readBack->layout() == TextLayout::BackToBack, "a written table holds its texts back to back");
    const TalkTable& edited = session.table();
    fuzz::require(std::memcmp(&readBack->header(), &edited.header(), HeaderSize) == 0 &&
                      readBack->EntryCount() == edited.EntryCount(),
                  "the written header is the edited one");
    for (std::uint32_t i = 0; i < edited.EntryCount(); ++i)
        fuzz::require(std::memcmp(&readBack->entry(i), &edited.entry(i), EntrySize) == 0 &&
                          readBack->textBytes(i) == edited.textBytes(i),
                      "every written entry is the edited one");

    while (session.canUndoChange())
        session.undoChange();
    fuzz::require(testing::tableSnapshot(session.table()) == loaded, "undoing every step gives back the table as read");
    return 0;
}
