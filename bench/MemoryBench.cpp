// talkwarden-memory-bench [--quick]: times translation memories on generated tables and prints one
// figure per line: name value unit. The fuzzy pretranslation is held against gettext's msgmerge
// with the same memory as its compendium, on the same texts, in the same run.
#include "TableGenerator.h"

#include "exchange/PoCatalog.h"
#include "memory/MemorySources.h"
#include "memory/Pretranslation.h"
#include "talktable/TalkTable.h"
#include "talktable/TalkTableFile.h"
#include "text/Utf8Text.h"

#include <algorithm>
#include <ctime>
#include <sys/resource.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace tw::bench {
namespace {

// Every table in this bench is read through this one code page, and all three figures share it.
const CodePage& Western = codePage(CodePageId::Windows1252);

// The defaults give the full run; main replaces all four with {20000, 2000, 500, 20}, in member
// order, for --quick. `table` sizes both the exact and the fuzzy memories, `fuzzyEntries` the
// texts to fill, and `lookups` the timed queries.
struct Sizes {
    std::uint32_t bigMemory = 1000000;
    std::uint32_t table = FullTableEntries;
    std::uint32_t fuzzyEntries = 10000;
    int lookups = 200;
};

// Times are the processor time of this process (or of the children it waited for), which other
// programs on a shared machine do not lengthen.
struct ProcessorClock {
    using time_point = double;
    // Returns the processor time this process has used so far, in milliseconds, with seconds and
    // nanoseconds folded into one double; only the difference of two readings means anything.
    static double now()
    {
        timespec time {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
    }
};

// Sums the user and system time of children that have ended and been waited for. std::system waits
// for msgmerge, so two readings taken around it differ by msgmerge's own processor time.
double childrenMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double millisecondsSince(double start)
{
    return ProcessorClock::now() - start;
}

// Writes the bytes to a file in `folder` and reads them back through the real file system, exiting
// on a read error so that no figure is printed for a table that did not load. The unnamed ofstream
// is destroyed at the end of its statement, which closes the file before it is read.
std::unique_ptr<TalkTable> loadedTable(const std::string& folder, const std::string& name, const std::string& bytes)
{
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    auto table = std::make_unique<TalkTable>();
    const Result read = readTalkTable(FileSystem::real(), path, *table);
    if (!read.ok()) {
        std::fprintf(stderr, "memory bench: %s\n", read.reason().c_str());
        std::exit(1);
    }
    return table;
}

// A text as the next version of a game has it: a few characters changed, as a word reworded.
std::string reworded(std::string text, std::mt19937& random)
{
    // Makes one to three edits and stops early once the text has 10 or fewer bytes. Each edit
    // either erases one to three bytes at a random position (std::string::erase stops at the end)
    // or inserts "ab". For example, a 20-byte text with erases of 2 and 3 bytes ends at 15.
    for (int i = 1 + int(random() % 3); i > 0 && text.size() > 10; --i) {
        const std::size_t at = random() % text.size();
        if (random() % 2)
            text.erase(at, 1 + random() % 3);
        else
            text.insert(at, "ab");
    }
    return text;
}

// Texts of a table that reads `texts`, in its file's bytes.
std::string tableBytes(const std::vector<std::string>& texts)
{
    // Lays out the header by hand: signature and version, two zero bytes, then the entry count and
    // the strings offset, each written little-endian by put32.
    std::string bytes = "TLK V1  ";
    bytes.append(2, '\0');
    const auto put32 = [&bytes](std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(value >> (8 * i)));
    };
    put32(static_cast<std::uint32_t>(texts.size()));
    // The strings follow the header and the records, so HeaderSize and EntrySize must match the 18
    // and 26 bytes this function writes.
    put32(static_cast<std::uint32_t>(HeaderSize + EntrySize * texts.size()));
    std::uint32_t offset = 0;
    for (const std::string& text : texts) {
        bytes.append(2, '\0');
        // The first flag byte is 1, and every other field except offset and length stays zero.
        // Offsets count from the start of the strings, so the first text sits at 0.
        bytes[bytes.size() - 2] = 1;
        bytes.append(8 + 4 + 4, '\0');
        put32(offset);
        put32(static_cast<std::uint32_t>(text.size()));
        offset += static_cast<std::uint32_t>(text.size());
    }
    for (const std::string& text : texts)
        bytes += text;
    return bytes;
}

std::vector<std::string> textsOf(const TalkTable& table)
{
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < table.EntryCount(); ++i)
        texts.emplace_back(table.shownText(i));
    return texts;
}

void bigMemoryFigures(const std::string& folder, const Sizes& sizes)
{
    const auto source = loadedTable(folder, "big-en.tlk", generateTable(sizes.bigMemory, 1));
    const auto target = loadedTable(folder, "big-fr.tlk", generateTable(sizes.bigMemory, 2));
    const auto started = ProcessorClock::now();
    MemorySet memories;
    memories.add(memoryOfTable("big", {*source, Western}, {*target, Western}));
    std::printf("tm_build_ms %.0f ms\n", millisecondsSince(started));

    std::mt19937 random(5);
    std::vector<double> times;
    std::size_t found = 0;
    for (int i = 0; i < sizes.lookups; ++i) {
        const std::string query =
            reworded(toUtf8(Western, source->shownText(static_cast<std::uint32_t>(random() % source->EntryCount()))), random);
        const auto start = ProcessorClock::now();
        // A lookup counts as found when it returns any match. The count goes to standard error, so
        // standard output keeps only the figures.
        found += !memories.lookup(query, 5, 60).empty();
        times.push_back(millisecondsSince(start));
    }
    // nth_element puts the median into the middle slot without sorting every time. For 200 lookups
    // this is element 100, the upper of the middle pair.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    std::fprintf(stderr, "memory bench: %zu of %d lookups found a match\n", found, sizes.lookups);
    std::printf("tm_lookup_ms %.2f ms\n", times[times.size() / 2]);
}

void exactFigure(const std::string& folder, const Sizes& sizes)
{
    // The memory is an earlier version: the same texts, shuffled into other entries.
    const std::string referenceBytes = generateTable(sizes.table, 3);
    const auto reference = loadedTable(folder, "en.tlk", referenceBytes);
    // Both tables are loaded from the same bytes, so each entry of one has the same text under the
    // same number in the other.
    const auto table = loadedTable(folder, "fr.tlk", referenceBytes);
    std::vector<std::string> oldTexts = textsOf(*reference);
    // Shuffling with a fixed seed moves each old text to a different entry number, so a match has
    // to come from the text rather than the position. The "FR " prefix makes each translation
    // differ from its source.
    std::shuffle(oldTexts.begin(), oldTexts.end(), std::mt19937(7));
    std::vector<std::string> translated = oldTexts;
    for (std::string& text : translated)
        text = "FR " + text;
    const auto oldSource = loadedTable(folder, "old-en.tlk", tableBytes(oldTexts));
    const auto oldTarget = loadedTable(folder, "old-fr.tlk", tableBytes(translated));
    MemorySet memories;
    memories.add(memoryOfTable("old", {*oldSource, Western}, {*oldTarget, Western}));
    const auto started = ProcessorClock::now();
    // Only the pretranslation is timed. It is passed 100 here, where the fuzzy figure passes 75;
    // loading and building the memory happen before `started`.
    const Pretranslation result = pretranslate({{*reference, Western}, {*table, Western}, nullptr}, memories, 100);
    std::printf("pretranslate_exact_ms %.0f ms\n", millisecondsSince(started));
    std::fprintf(stderr, "memory bench: the exact pretranslation filled %zu entries\n", result.filled.size());
}

void writePo(const std::string& path, const std::vector<PoMessage>& messages)
{
    std::string bytes;
    const Result formatted = formatPoCatalog(messages, bytes);
    if (!formatted.ok()) {
        std::fprintf(stderr, "memory bench: %s\n", formatted.reason().c_str());
        std::exit(1);
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

void fuzzyFigures(const std::string& folder, const Sizes& sizes)
{
    const auto source = loadedTable(folder, "mem-en.tlk", generateTable(sizes.table, 11));
    const auto target = loadedTable(folder, "mem-fr.tlk", generateTable(sizes.table, 12));
    // Entries to fill: reworded texts of the memory, each once, none empty.
    std::mt19937 random(13);
    std::vector<std::string> texts;
    std::set<std::string> seen;
    // Draws entries and rewords them until there are fuzzyEntries distinct, non-empty texts;
    // `seen` drops repeats.
    while (texts.size() < sizes.fuzzyEntries) {
        const std::string text =
            reworded(std::string(source->shownText(static_cast<std::uint32_t>(random() % source->EntryCount()))), random);
        if (!text.empty() && seen.insert(text).second)
            texts.push_back(text);
    }
    const std::string referenceBytes = tableBytes(texts);
    const auto reference = loadedTable(folder, "fuzzy-en.tlk", referenceBytes);
    const auto table = loadedTable(folder, "fuzzy-fr.tlk", referenceBytes);

    MemorySet memories;
    memories.add(memoryOfTable("memory", {*source, Western}, {*target, Western}));
    const auto started = ProcessorClock::now();
    const Pretranslation result = pretranslate({{*reference, Western}, {*table, Western}, nullptr}, memories, 75);
    const double ours = millisecondsSince(started);

    // The same memory as a compendium, its sources once each, and the same texts as a template.
    std::vector<PoMessage> compendium, pot;
    std::set<std::string> sources;
    for (std::uint32_t i = 0; i < source->EntryCount(); ++i) {
        std::string from = toUtf8(Western, source->shownText(i));
        std::string to = toUtf8(Western, target->shownText(i));
        // Keeps the first translation of each source text and skips pairs where either side is
        // empty.
        if (!from.empty() && !to.empty() && sources.insert(from).second)
            compendium.push_back({false, {}, std::move(from), std::move(to), {}, false});
    }
    for (const std::string& text : texts)
        pot.push_back({false, {}, toUtf8(Western, text), {}, {}, false});
    writePo(folder + "/compendium.po", compendium);
    writePo(folder + "/template.pot", pot);
    writePo(folder + "/empty.po", {});
    // msgmerge merges the empty catalogue with the template and takes its translations only from
    // the compendium, so it works on the same texts and memory as pretranslate above.
    const std::string command = "msgmerge --quiet --compendium='" + folder + "/compendium.po' -o '" + folder +
                                "/merged.po' '" + folder + "/empty.po' '" + folder + "/template.pot' 2>/dev/null";
    const double childrenBefore = childrenMilliseconds();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "memory bench: msgmerge failed\n");
        std::exit(1);
    }
    const double msgmerge = childrenMilliseconds() - childrenBefore;
    std::fprintf(stderr, "memory bench: the fuzzy pretranslation filled %zu of %zu entries\n", result.filled.size(),
                 texts.size());
    std::printf("pretranslate_fuzzy_ms %.0f ms\n", ours);
    std::printf("msgmerge_fuzzy_ms %.0f ms\n", msgmerge);
    // A ratio above 1 means pretranslate used more processor time than msgmerge.
    std::printf("pretranslate_fuzzy_ratio %.2f x\n", ours / msgmerge);
}

} // namespace
} // namespace tw::bench

int main(int argc, char** argv)
{
    using namespace tw::bench;
    Sizes sizes;
    if (argc > 1 && std::string(argv[1]) == "--quick")
        sizes = {20000, 2000, 500, 20};
    // mkdtemp replaces the six X characters of the writable array with a unique name and creates
    // the folder. That folder holds every file the three figures write, each under a name of its
    // own.
    char pattern[] = "/tmp/talkwarden-memory-bench-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    bigMemoryFigures(folder, sizes);
    exactFigure(folder, sizes);
    fuzzyFigures(folder, sizes);
    std::filesystem::remove_all(folder);
    return 0;
}
