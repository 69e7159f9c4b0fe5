// Any bytes as dialog.tlk: the reader either refuses them with a reason and leaves the store as it
// was, or loads them, and then writing the table gives back the bytes that the table covers, or,
// for texts read by their offsets, a file in which the game reads the same texts.
#include "Property.h"
#include "support/GameTexts.h"
#include "support/MemoryFileSystem.h"
#include "talktable/TalkTableFile.h"

#include <cstring>
#include <memory>

using namespace tw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The files lie in memory: a disk would spend most of the time flushing the written table.
    static testing::MemoryFileSystem files;
    const std::string input(reinterpret_cast<const char*>(data), size);
    files.putFile("dialog.tlk", input);

    // One store for the whole run, as in the window, where every RELOAD reads into the same one.
    static const auto table = std::make_unique<TalkTable>();
    const TalkHeader before = table->header();
    const std::string_view firstText = table->EntryCount() > 0 ? table->textBytes(0) : std::string_view();
    const std::string firstTextBefore(firstText);

    Result loaded = readTalkTable(files, "dialog.tlk", *table);
    if (!loaded.ok()) {
        fuzz::require(!loaded.reason().empty(), "a refusal gives its reason");
        fuzz::require(std::memcmp(&before, &table->header(), HeaderSize) == 0 &&
                          (table->EntryCount() == 0 || table->textBytes(0) == firstTextBefore),
                      "a refused file leaves the store as it was");
        return 0;
    }
    fuzz::require(writeTalkTable(files, *table, "written.tlk", "").ok(), "a loaded table can be written");
    const std::string_view written = *files.file("written.tlk");
    if (table->layout() == TextLayout::ByOffsets) {
        fuzz::require(testing::textsTheGameReads(written) == testing::textsTheGameReads(input),
                      "a table read by its offsets is written with the texts the game read");
        return 0;
    }
    std::uint64_t covered = HeaderSize + std::uint64_t(EntrySize) * table->EntryCount();
    for (std::uint32_t i = 0; i < table->EntryCount(); ++i)
        covered += table->entry(i).textLength();
    fuzz::require(covered <= size, "a loaded table lies within its file");
    fuzz::require(written == std::string_view(input).substr(0, covered),
                  "writing a loaded table gives back the bytes it was read from");
    return 0;
}
