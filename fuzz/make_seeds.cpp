// Writes the seed corpus of every fuzz target into the folder it is given: one subfolder per
// target, with small files of the shapes the readers meet, well-formed and not.
#include "support/PatchBytes.h"
#include "support/TableBuilder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace tw;
using namespace std::string_literals;

namespace {

using Seeds = std::vector<std::pair<std::string, std::string>>;
using testing::patchRecord;

Seeds tableSeeds()
{
    // Three entries: an ordinary sentence, an empty text, and a text with both an LF and a CR LF
    // line break. Every seed below except the last is built from it or from an empty table.
    const std::string table = testing::TableBuilder().add("Greetings.").add("").add("two\nlines\r\nhere").fileBytes();
    std::string tooMany = testing::TableBuilder().fileBytes();
    // Writes 70001 at byte 10 of an empty table's header, one past the 70000 entries of a full
    // game's table, while the file holds no entries at all.
    writeLittleEndian32(reinterpret_cast<std::uint8_t*>(tooMany.data()) + 10, 70001);
    std::string unholdable = testing::TableBuilder().add("x").fileBytes();
    // Writes 0xFFFFFFFF at byte 22 of the first entry record, just past the 18-byte header that
    // the "header-only" seed cuts to, so a length there is larger than any of these files.
    writeLittleEndian32(reinterpret_cast<std::uint8_t*>(unholdable.data()) + 18 + 22, 0xFFFFFFFFu);
    testing::TableBuilder odd;
    // Embeds a NUL in a text and sets stringsOffset and both text offsets by hand, so the texts
    // are no longer back to back.
    odd.add("a\0b"s).add("offsets").stringsOffset = 7;
    odd.textOffsets = {5, 0xFFFFFFF0u};
    return {
        {"empty", testing::TableBuilder().fileBytes()},
        {"three", table},
        {"trailing", table + "bytes after the texts"},
        {"cut-short", table.substr(0, table.size() - 3)},
        {"header-only", table.substr(0, 18)},
        {"too-many-entries", tooMany},
        {"unholdable-length", unholdable},
        {"odd-offsets", odd.fileBytes()},
    };
}

// A script of steps (see entry_edits.cpp), its length in the first byte, then a table.
Seeds entryEditSeeds()
{
    // Seven two-byte steps, in the order of entry_edits.cpp's switch. First it adds 3 entries (2 %
    // 4 + 1). Then it types a 5-byte male text plus "<T>" (0x81: 129 % 5 + 1, bit 0x80 set, 0x40
    // clear). Next it sets fields with flags following and sound "SND", removes empty trailing
    // entries, undoes, redoes, and adds 2 more.
    const std::string script = "\x00\x02" "\x02\x81" "\x03\x03" "\x01\x00" "\x04\x00" "\x05\x00" "\x00\x05"s;
    Seeds seeds;
    for (const auto& [name, table] : tableSeeds())
        seeds.emplace_back(name, char(script.size()) + script + table);
    return seeds;
}

Seeds patchSeeds()
{
    return {
        {"empty", ""},
        {"one", patchRecord(2, "new text")},
        {"several", patchRecord(4, "four") + patchRecord(0, "") + patchRecord(4, "again") + patchRecord(3, "a\0b"s)},
        {"cut-in-header", patchRecord(1, "x").substr(0, 6)},
        {"cut-in-text", patchRecord(1, "longer text").substr(0, 12)},
        {"beyond-table", patchRecord(5, "x")},
        {"huge-length", patchRecord(1, "").substr(0, 4) + "\xFF\xFF\xFF\xFF"s},
    };
}

Seeds poSeeds()
{
    // A PO header entry, empty msgid, declaring UTF-8, so the "twice" seed's é and € bytes are
    // read as that charset.
    const std::string header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    return {
        {"translated", header + "#. sound: ABC\nmsgctxt \"2\"\nmsgid \"two\"\nmsgstr \"zwei\\nzwei\"\n"},
        {"fuzzy-and-obsolete", header + "#, fuzzy\nmsgctxt \"0\"\nmsgid \"a\"\nmsgstr \"b\"\n\n#~ msgctxt \"1\"\n#~ msgid \"c\"\n#~ msgstr \"d\"\n"},
        {"twice", header + "msgctxt \"4\"\nmsgid \"x\"\nmsgstr \"\xC3\xA9\"\n\nmsgctxt \"4\"\nmsgid \"y\"\nmsgstr \"\xE2\x82\xAC\"\n"},
        {"syntax-error", header + "msgctxt \"1\"\nmsgid \"x\"\nmsgstr y\n"},
        {"female", header + "msgctxt \"2\"\nmsgid \"two\"\nmsgstr \"zwei\"\n\nmsgctxt \"2/female\"\nmsgid \"two\"\nmsgstr \"sie\"\n"},
    };
}

Seeds iniSeeds()
{
    return {
        {"settings-crlf", "[ProgramOption]\r\nPath=C:\\Games\\\r\nLanguage=0\r\nLanguage Number=1\r\n"
                          "FontName=MS Sans Serif\r\nFontSize=0x0C\r\nTop=-5\r\nLeft=$10\r\nWidth=500\r\nHeight= 350 \r\n"},
        {"settings-lf", "; comment\n[other]\nPath=elsewhere\n[programoption]\n  path  =  spaced  \nWidth=\nHeight=abc"},
        {"bom-and-duplicates", "\xEF\xBB\xBF[ProgramOption]\nTop=1\nTop=2\n[ProgramOption]\nLeft=3\n"},
        {"no-section", "Path=nowhere\r\n[ProgramOption"},
        {"lone-cr", "[ProgramOption]\rPath=x\r"},
    };
}

bool writeSeeds(const std::filesystem::path& folder, const Seeds& seeds)
{
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Also catches a file that could not be opened, since the stream is then already failed
        // and flush reports it.
        if (!out.flush())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // The && stops at the first target whose seeds fail, so later targets' folders are not
    // written.
    const bool written = writeSeeds(folder / "talk_table_reader", tableSeeds()) &&
                         writeSeeds(folder / "entry_edits", entryEditSeeds()) &&
                         writeSeeds(folder / "patch_import", patchSeeds()) &&
                         writeSeeds(folder / "po_import", poSeeds()) &&
                         writeSeeds(folder / "ini_reader", iniSeeds());
    if (!written)
        std::fprintf(stderr, "fuzz_seeds: cannot write the seeds into %s\n", argv[1]);
    return written ? 0 : 1;
}
