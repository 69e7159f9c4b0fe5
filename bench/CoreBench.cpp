// talkwarden-core-bench TABLE.tlk [--big] [benchmark flags]: times the core on a full table, each
// piece of work beside the floor it is held to, then prints one figure per line: name value unit.
// With --big the table is one as large as modded games make, and the figures are named big_*.
#include "Floors.h"
#include "MedianReporter.h"
#include "TableGenerator.h"

#include "check/TableFindings.h"
#include "patch/PatchFile.h"
#include "patch/PatchRecord.h"
#include "session/TableSession.h"
#include "talktable/TalkTableFile.h"
#include "search/Search.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <vector>
#include <unistd.h>

namespace tw::bench {
namespace {

constexpr std::uint32_t ExportedEntries = 1000;
constexpr int Repetitions = 9;
// Each piece of work on the big table takes seconds, not milliseconds.
constexpr int BigTableRepetitions = 5;

// A table in one code page: its file's bytes, the table loaded once, a query that it does not
// hold, and the code page's folding of every byte by itself, for the floor's pass that ignores case.
struct LanguageTable {
    explicit LanguageTable(CodePageId id) : codePageId(id) {}

    CodePageId codePageId;
    std::string fileBytes;
    TalkTable table;
    std::string absentQuery;
    std::array<unsigned char, 256> fold {};

    const CodePage& codePage() const { return tw::codePage(codePageId); }
    std::string_view textArea() const
    {
        return std::string_view(fileBytes).substr(HeaderSize + std::size_t(EntrySize) * table.EntryCount());
    }
};

// What every benchmark works on: the table file and its table in 1252, tables of the same shape
// in Japanese (932) and simplified Chinese (936) for the search, one of other texts in 1252 as the
// reference of the checks and the table's female table, a folder for the files the benchmarks write.
struct Bench {
    std::string tablePath;
    std::string folder;
    LanguageTable western {CodePageId::Windows1252};
    LanguageTable japanese {CodePageId::ShiftJis};
    LanguageTable chinese {CodePageId::Gbk};
    LanguageTable reference {CodePageId::Windows1252};
    TalkTable female;

    std::string inFolder(const char* name) const { return folder + "/" + name; }
};

std::array<unsigned char, 256> foldTableOf(const CodePage& codePage)
{
    std::array<unsigned char, 256> fold {};
    for (int b = 0; b < 256; ++b) {
        char byte = static_cast<char>(b);
        codePage.lowerInPlace(&byte, 1);
        fold[b] = static_cast<unsigned char>(byte);
    }
    return fold;
}

bool reportFailure(benchmark::State& state, const Result& result)
{
    if (!result.ok())
        state.SkipWithError(result.reason().c_str());
    return !result.ok();
}

void load(benchmark::State& state, Bench& b)
{
    TalkTable store;
    for (auto _ : state)
        if (reportFailure(state, readTalkTable(FileSystem::real(), b.tablePath, store)))
            break;
}

void loadFloor(benchmark::State& state, Bench& b)
{
    for (auto _ : state) {
        std::size_t size = 0;
        auto buffer = readIntoOneBuffer(b.tablePath, size);
        benchmark::DoNotOptimize(buffer.get());
        if (size != b.western.fileBytes.size()) {
            state.SkipWithError("the table could not be read whole");
            break;
        }
    }
}

void save(benchmark::State& state, Bench& b)
{
    const std::string path = b.inFolder("dialog.tlk");
    for (auto _ : state)
        if (reportFailure(state, writeTalkTable(FileSystem::real(), b.western.table, path, backupPathFor(path))))
            break;
}

void saveFloor(benchmark::State& state, Bench& b)
{
    const std::string path = b.inFolder("floor.tlk");
    for (auto _ : state) {
        if (!writeNewFileFlushed(path, b.western.fileBytes)) {
            state.SkipWithError("the bytes could not be written to a new file");
            break;
        }
        state.PauseTiming();
        ::unlink(path.c_str());
        state.ResumeTiming();
    }
}

// Lengthens the entry's text by one letter and shortens it again, in turn, as typing does.
void replaceEntryText(benchmark::State& state, TalkTable& table, std::uint32_t entry)
{
    const std::string original(table.textBytes(entry));
    const std::string longer = original + "e";
    bool lengthen = true;
    for (auto _ : state) {
        table.ReplaceEntryText(entry, lengthen ? longer : original);
        lengthen = !lengthen;
    }
    table.ReplaceEntryText(entry, original);
}

// Marks ExportedEntries entries spread over the whole table and no other.
void markSpread(TalkTable& table)
{
    const std::uint32_t count = table.EntryCount();
    const std::uint32_t step = count / ExportedEntries;
    for (std::uint32_t n = 0; n < count; ++n)
        table.setPatchMark(n, step > 0 && n % step == 0 && n / step < ExportedEntries ? 1 : 0);
}

void exportMarked(benchmark::State& state, Bench& b)
{
    const std::string path = b.inFolder("export.pat");
    for (auto _ : state) {
        state.PauseTiming();
        markSpread(b.western.table);
        state.ResumeTiming();
        if (reportFailure(state, exportPatch(FileSystem::real(), b.western.table, path)))
            break;
    }
}

// Open PAT of a patch of a thousand entries into a session that loaded the table; the undo that
// gives the table back for the next round is not timed.
void importMarked(benchmark::State& state, Bench& b)
{
    const std::string path = b.inFolder("import.pat");
    markSpread(b.western.table);
    if (reportFailure(state, exportPatch(FileSystem::real(), b.western.table, path)))
        return;
    TableSession session(FileSystem::real(), b.western.codePage());
    session.setTlkFolder(std::filesystem::path(b.tablePath).parent_path().string() + "/");
    if (reportFailure(state, session.LoadData()))
        return;
    for (auto _ : state) {
        if (reportFailure(state, session.importPatch(path)))
            break;
        state.PauseTiming();
        session.undoChange();
        state.ResumeTiming();
    }
}

// A patch that gives every entry of the table a text one letter longer.
std::string patchOfEveryEntry(const TalkTable& table)
{
    std::string patch;
    for (std::uint32_t n = 0; n < table.EntryCount(); ++n) {
        const std::string text = std::string(table.textBytes(n)) + "!";
        std::uint8_t length[4];
        writeLittleEndian32(length, static_cast<std::uint32_t>(text.size()));
        appendPatchRecord(patch, n, length, text);
    }
    return patch;
}

// The file of a patch of every entry, written at its first use; empty when it cannot be written.
std::string everyEntryPatch(benchmark::State& state, Bench& b)
{
    const std::string path = b.inFolder("every-entry.pat");
    if (!std::filesystem::exists(path) && !writeNewFileFlushed(path, patchOfEveryEntry(b.western.table))) {
        state.SkipWithError("the patch could not be written");
        return {};
    }
    return path;
}

// What applying a patch costs a user: the table read, the patch imported, the table written.
// Without the patch, the same is the floor.
void applyToTable(benchmark::State& state, Bench& b, bool withPatch)
{
    const std::string patchPath = withPatch ? everyEntryPatch(state, b) : std::string();
    if (withPatch && patchPath.empty())
        return;
    const std::string path = b.inFolder("applied.tlk");
    for (auto _ : state) {
        TableSession session(FileSystem::real(), b.western.codePage());
        session.setTlkFolder(std::filesystem::path(b.tablePath).parent_path().string() + "/");
        Result done = session.LoadData();
        if (done.ok() && withPatch)
            done = session.importPatch(patchPath);
        if (done.ok())
            done = writeTalkTable(FileSystem::real(), session.table(), path, backupPathFor(path));
        if (reportFailure(state, done))
            break;
    }
}

// A patch of every entry imported into a session, as Open PAT does, or that import taken back by
// Undo Change; the other half of each round is not timed.
void importOrUndo(benchmark::State& state, Bench& b, bool timeUndo)
{
    const std::string patchPath = everyEntryPatch(state, b);
    if (patchPath.empty())
        return;
    TableSession session(FileSystem::real(), b.western.codePage());
    session.setTlkFolder(std::filesystem::path(b.tablePath).parent_path().string() + "/");
    if (reportFailure(state, session.LoadData()))
        return;
    for (auto _ : state) {
        if (timeUndo)
            state.PauseTiming();
        const Result imported = session.importPatch(patchPath);
        if (timeUndo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        const bool undone = session.undoChange().has_value();
        if (!timeUndo)
            state.ResumeTiming();
        if (reportFailure(state, imported) || (!undone && reportFailure(state, Result::refused("nothing to undo"))))
            break;
    }
}

// Every check but spelling (which only runs with a dictionary chosen) over the whole table against
// its reference and of its female table, as when the reference is opened or the table loaded.
void checkAll(benchmark::State& state, const Bench& b)
{
    TableFindings findings({b.western.table, b.western.codePage(), &b.reference.table, &b.reference.codePage(),
                            &b.female},
                           {CheckSet::all().remove(Check::Spelling), nullptr, nullptr, b.tablePath});
    for (auto _ : state)
        findings.checkAll();
    if (findings.entryCount() != b.western.table.EntryCount())
        state.SkipWithError("the checks did not check every entry");
}

void search(benchmark::State& state, const LanguageTable& t, std::string_view query,
            std::optional<SearchMatch> expected)
{
    const CodePage& codePage = t.codePage();
    for (auto _ : state) {
        const std::optional<SearchMatch> found = searchEntries(t.table, codePage, query, 0, ExactText);
        benchmark::DoNotOptimize(found);
        if (found.has_value() != expected.has_value() ||
            (found && (found->entry != expected->entry || found->stage != expected->stage))) {
            state.SkipWithError("the search did not give the expected result");
            break;
        }
    }
}

void searchFloor(benchmark::State& state, const LanguageTable& t, std::string_view query, int expectedFinds)
{
    const std::string_view area = t.textArea();
    for (auto _ : state) {
        const int finds = scanForQuery(area, query, t.fold);
        benchmark::DoNotOptimize(finds);
        if (finds != expectedFinds) {
            state.SkipWithError("the floor's passes did not give the expected result");
            break;
        }
    }
}

// One piece of work to time. Work in memory or from the page cache is timed by the processor, so
// that other programs on a shared machine do not blur it; work that waits for the disk (the flush
// of a save and of an export) by the wall clock.
struct Measure {
    const char* name;
    benchmark::TimeUnit unit;
    Clock clock;
    std::function<void(benchmark::State&)> run;
};

// The measures of a table of a game's size, in every language.
std::vector<Measure> measures(Bench& b)
{
    const std::uint32_t last = b.western.table.EntryCount() - 1;
    const SearchMatch planted {plantedEntry(b.western.table.EntryCount()), ContainsTextIgnoringCase};
    const LanguageTable& w = b.western;
    const LanguageTable& ja = b.japanese;
    const LanguageTable& zh = b.chinese;
    constexpr auto ms = benchmark::kMillisecond;
    constexpr auto us = benchmark::kMicrosecond;
    return {
        {"load", ms, Clock::Processor, [&b](benchmark::State& s) { load(s, b); }},
        {"load_floor", ms, Clock::Processor, [&b](benchmark::State& s) { loadFloor(s, b); }},
        {"save", ms, Clock::Wall, [&b](benchmark::State& s) { save(s, b); }},
        {"save_floor", ms, Clock::Wall, [&b](benchmark::State& s) { saveFloor(s, b); }},
        {"replace_entry0", us, Clock::Processor, [&b](benchmark::State& s) { replaceEntryText(s, b.western.table, 0); }},
        {"replace_last", us, Clock::Processor,
         [&b, last](benchmark::State& s) { replaceEntryText(s, b.western.table, last); }},
        {"export_1000", ms, Clock::Wall, [&b](benchmark::State& s) { exportMarked(s, b); }},
        {"import_1000", ms, Clock::Processor, [&b](benchmark::State& s) { importMarked(s, b); }},
        {"import_every_entry", ms, Clock::Processor, [&b](benchmark::State& s) { importOrUndo(s, b, false); }},
        {"undo_import", ms, Clock::Processor, [&b](benchmark::State& s) { importOrUndo(s, b, true); }},
        {"search_absent", ms, Clock::Processor, [&w](benchmark::State& s) { search(s, w, w.absentQuery, std::nullopt); }},
        {"search_absent_floor", ms, Clock::Processor, [&w](benchmark::State& s) { searchFloor(s, w, w.absentQuery, 0); }},
        {"search_near_end", ms, Clock::Processor, [&w, planted](benchmark::State& s) { search(s, w, PlantedQuery, planted); }},
        {"search_near_end_floor", ms, Clock::Processor, [&w](benchmark::State& s) { searchFloor(s, w, PlantedQuery, 1); }},
        {"search_absent_932", ms, Clock::Processor, [&ja](benchmark::State& s) { search(s, ja, ja.absentQuery, std::nullopt); }},
        {"search_absent_932_floor", ms, Clock::Processor, [&ja](benchmark::State& s) { searchFloor(s, ja, ja.absentQuery, 0); }},
        {"search_absent_936", ms, Clock::Processor, [&zh](benchmark::State& s) { search(s, zh, zh.absentQuery, std::nullopt); }},
        {"search_absent_936_floor", ms, Clock::Processor, [&zh](benchmark::State& s) { searchFloor(s, zh, zh.absentQuery, 0); }},
        {"check_all", ms, Clock::Processor, [&b](benchmark::State& s) { checkAll(s, b); }},
    };
}

// The measures of a table as large as modded games make: reading, writing, searching it and
// applying a patch of every entry.
std::vector<Measure> bigTableMeasures(Bench& b)
{
    const LanguageTable& w = b.western;
    constexpr auto ms = benchmark::kMillisecond;
    return {
        {"load", ms, Clock::Processor, [&b](benchmark::State& s) { load(s, b); }},
        {"load_floor", ms, Clock::Processor, [&b](benchmark::State& s) { loadFloor(s, b); }},
        {"save", ms, Clock::Wall, [&b](benchmark::State& s) { save(s, b); }},
        {"save_floor", ms, Clock::Wall, [&b](benchmark::State& s) { saveFloor(s, b); }},
        {"search_absent", ms, Clock::Processor, [&w](benchmark::State& s) { search(s, w, w.absentQuery, std::nullopt); }},
        {"search_absent_floor", ms, Clock::Processor, [&w](benchmark::State& s) { searchFloor(s, w, w.absentQuery, 0); }},
        {"apply_every_entry", ms, Clock::Wall, [&b](benchmark::State& s) { applyToTable(s, b, true); }},
        {"load_and_save", ms, Clock::Wall, [&b](benchmark::State& s) { applyToTable(s, b, false); }},
    };
}

void registerAll(const std::vector<Measure>& all, int repetitions)
{
    for (const Measure& m : all) {
        auto* registered = benchmark::RegisterBenchmark(m.name, [run = m.run](benchmark::State& state) { run(state); });
        registered->Unit(m.unit)->MinWarmUpTime(0.1)->Repetitions(repetitions)->ReportAggregatesOnly(true);
        if (m.clock == Clock::Wall)
            registered->UseRealTime();
    }
}

// Prints one line per figure whose benchmarks ran: times in the unit named, ratios as "x". Every
// name is printed after the prefix.
class FigurePrinter {
public:
    FigurePrinter(const MedianReporter& medians, const std::vector<Measure>& all, std::string prefix)
        : medians_(medians), all_(all), prefix_(std::move(prefix))
    {
    }

    void time(const char* figure, const char* name, double scale, const char* unit) const
    {
        if (const double s = seconds(name); s >= 0)
            std::printf("%s%s %.3f %s\n", prefix_.c_str(), figure, s * scale, unit);
    }
    void ratio(const char* figure, const char* name, const char* floor) const
    {
        const double s = seconds(name);
        const double f = seconds(floor);
        if (s >= 0 && f > 0)
            std::printf("%s%s %.2f x\n", prefix_.c_str(), figure, s / f);
    }
    void tableSize(const LanguageTable& table) const
    {
        std::printf("%stable_entries %u entries\n", prefix_.c_str(), table.table.EntryCount());
        std::printf("%stable_file_bytes %zu B\n", prefix_.c_str(), table.fileBytes.size());
    }

private:
    double seconds(std::string_view name) const
    {
        for (const Measure& m : all_)
            if (name == m.name)
                return medians_.seconds(m.name, m.clock);
        return -1.0;
    }

    const MedianReporter& medians_;
    const std::vector<Measure>& all_;
    std::string prefix_;
};

void printFigures(const FigurePrinter& p, const Bench& b)
{
    p.tableSize(b.western);
    p.time("load_ms", "load", 1e3, "ms");
    p.time("load_floor_ms", "load_floor", 1e3, "ms");
    p.ratio("load_ratio", "load", "load_floor");
    p.time("save_ms", "save", 1e3, "ms");
    p.time("save_floor_ms", "save_floor", 1e3, "ms");
    p.ratio("save_ratio", "save", "save_floor");
    p.time("replace_entry0_us", "replace_entry0", 1e6, "us");
    p.time("replace_last_us", "replace_last", 1e6, "us");
    p.time("export_1000_ms", "export_1000", 1e3, "ms");
    p.time("import_1000_ms", "import_1000", 1e3, "ms");
    p.time("import_every_entry_ms", "import_every_entry", 1e3, "ms");
    p.time("undo_import_ms", "undo_import", 1e3, "ms");
    p.ratio("undo_import_ratio", "undo_import", "import_every_entry");
    p.time("search_absent_ms", "search_absent", 1e3, "ms");
    p.time("search_absent_floor_ms", "search_absent_floor", 1e3, "ms");
    p.ratio("search_ratio", "search_absent", "search_absent_floor");
    p.time("search_near_end_ms", "search_near_end", 1e3, "ms");
    p.time("search_near_end_floor_ms", "search_near_end_floor", 1e3, "ms");
    p.ratio("search_near_end_ratio", "search_near_end", "search_near_end_floor");
    p.time("search_absent_932_ms", "search_absent_932", 1e3, "ms");
    p.ratio("search_ratio_932", "search_absent_932", "search_absent_932_floor");
    p.time("search_absent_936_ms", "search_absent_936", 1e3, "ms");
    p.ratio("search_ratio_936", "search_absent_936", "search_absent_936_floor");
    p.time("check_all_ms", "check_all", 1e3, "ms");
}

void printBigTableFigures(const FigurePrinter& p, const Bench& b)
{
    p.tableSize(b.western);
    p.time("load_ms", "load", 1e3, "ms");
    p.ratio("load_ratio", "load", "load_floor");
    p.time("save_ms", "save", 1e3, "ms");
    p.ratio("save_ratio", "save", "save_floor");
    p.time("search_absent_ms", "search_absent", 1e3, "ms");
    p.ratio("search_ratio", "search_absent", "search_absent_floor");
    p.time("apply_ms", "apply_every_entry", 1e3, "ms");
    p.ratio("apply_ratio", "apply_every_entry", "load_and_save");
}

bool loadLanguageTable(LanguageTable& t, const std::string& path)
{
    std::size_t size = 0;
    auto bytes = readIntoOneBuffer(path, size);
    t.fileBytes.assign(bytes ? bytes.get() : "", size);
    const Result loaded = readTalkTable(FileSystem::real(), path, t.table);
    if (!loaded.ok() || t.table.EntryCount() == 0) {
        std::cerr << "talkwarden-core-bench: cannot use \"" << path << "\": " << loaded.reason() << "\n";
        return false;
    }
    t.absentQuery = absentQueryFor(t.codePageId);
    t.fold = foldTableOf(t.codePage());
    return true;
}

// The same shape as the given table, in the language of another code page; another seed gives other
// texts.
bool generateLanguageTable(LanguageTable& t, const Bench& b, const char* name, std::uint64_t seed = 1)
{
    const std::string path = b.inFolder(name);
    if (!writeNewFileFlushed(path, generateTable(b.western.table.EntryCount(), seed, t.codePageId))) {
        std::cerr << "talkwarden-core-bench: cannot write \"" << path << "\"\n";
        return false;
    }
    return loadLanguageTable(t, path);
}

// The table's female table as a gendered language has it: a seventh of the texts differ from the
// male ones (a word added), a tenth of those still the reference's.
bool prepareFemaleTable(Bench& b)
{
    if (!readTalkTable(FileSystem::real(), b.tablePath, b.female).ok())
        return false;
    std::vector<TextChange> changes;
    for (std::uint32_t n = 0; n < b.female.EntryCount(); n += 7) {
        const std::string text = n % 70 == 0 ? std::string(b.reference.table.shownText(n))
                                             : std::string(b.female.shownText(n)) + " (elle)";
        TextChange change {n, {}, EntryText::copyOf(text)};
        writeLittleEndian32(change.TextLength, static_cast<std::uint32_t>(text.size()));
        changes.push_back(std::move(change));
    }
    b.female.exchangeTexts(changes);
    return true;
}

bool prepare(Bench& b, const char* tablePath, bool bigTable)
{
    b.tablePath = tablePath;
    if (!loadLanguageTable(b.western, b.tablePath))
        return false;
    std::string pattern = (std::filesystem::temp_directory_path() / "talkwarden-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::cerr << "talkwarden-core-bench: cannot make a work folder\n";
        return false;
    }
    b.folder = pattern;
    if (bigTable)
        return true;
    return generateLanguageTable(b.japanese, b, "japanese.tlk") && generateLanguageTable(b.chinese, b, "chinese.tlk") &&
           generateLanguageTable(b.reference, b, "reference.tlk", 2) && prepareFemaleTable(b);
}

} // namespace
} // namespace tw::bench

int main(int argc, char** argv)
{
    // Repetitions of all benchmarks take turns, so that a busy moment of the machine falls on a
    // piece of work and on its floor alike. Flags given on the command line come later and win.
    std::vector<char*> arguments(argv, argv + argc);
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaving);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    argc = count;
    argv = arguments.data();
    const bool bigTable = argc == 3 && std::string_view(argv[2]) == "--big";
    if (argc != 2 && !bigTable) {
        std::cerr << "usage: talkwarden-core-bench TABLE.tlk [--big] [benchmark flags]\n";
        return 2;
    }
    auto bench = std::make_unique<tw::bench::Bench>();
    if (!tw::bench::prepare(*bench, argv[1], bigTable))
        return 1;
    const std::vector<tw::bench::Measure> measures =
        bigTable ? tw::bench::bigTableMeasures(*bench) : tw::bench::measures(*bench);
    tw::bench::registerAll(measures, bigTable ? tw::bench::BigTableRepetitions : tw::bench::Repetitions);
    tw::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (bigTable)
        tw::bench::printBigTableFigures({reporter, measures, "big_"}, *bench);
    else
        tw::bench::printFigures({reporter, measures, ""}, *bench);
    std::error_code ignored;
    std::filesystem::remove_all(bench->folder, ignored);
    return reporter.anyFailed() ? 1 : 0;
}
