// Any bytes as a PO file for a small table: a refused file leaves the table exactly as it was and
// gives its reason; an accepted one leaves every entry either as it was or marked, with the texts
// still back to back.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static testing::MemoryFileSystem files;
    const std::string po = "input.po";
    files.putFile(po, std::string(reinterpret_cast<const char*>(data), size));

    static const auto original = [] {
        auto store = std::make_unique<TalkTable>();
        Small.loadInto(*store);
        return store;
    }();
    const auto table = std::make_unique<TalkTable>();
    Small.loadInto(*table);

    std::size_t changed = 0;
    std::string contents;
    Result imported = readWholeFile(files, po, contents, FileLock::Exclusive);
    if (imported.ok())
        imported = importPoContents(*table, codePage(CodePageId::Windows1252), contents, po, &changed);
    if (!imported.ok()) {
        fuzz::require(!imported.reason().empty(), "a refusal gives its reason");
        fuzz::require(testing::tableSnapshot(*table) == testing::tableSnapshot(*original),
                      "a refused PO file leaves the table as it was");
        return 0;
    }
    std::size_t differing = 0;
    for (std::uint32_t i = 0; i < table->EntryCount(); ++i) {
        const bool same = table->textBytes(i) == original->textBytes(i);
        differing += !same;
        fuzz::require(same || table->PatchMark(i) == 1, "every changed entry is marked");
        if (i > 0)
            fuzz::require(table->entry(i).textOffset() == table->entry(i - 1).textOffset() + table->entry(i - 1).textLength(),
                          "the texts stay back to back");
    }
    fuzz::require(differing == changed, "the count of changed texts is right");
    return 0;
}
