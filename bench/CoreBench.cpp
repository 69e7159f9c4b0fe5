// talkwarden-core-bench TABLE.tlk [benchmark flags]: times the core on a full table, each piece
// of work beside the floor it is held to, then prints one figure per line: name value unit.
#include "Floors.h"
#include "MedianReporter.h"
#include "TableGenerator.h"

#include "patch/PatchFile.h"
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
// in Japanese (932) and simplified Chinese (936) for the search, a folder for the files the
// benchmarks write.
struct Bench {
    std::string tablePath;
    std::string folder;
    LanguageTable western {CodePageId::Windows1252};
    LanguageTable japanese {CodePageId::ShiftJis};
    LanguageTable chinese {CodePageId::Gbk};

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

void importMarked(benchmark::State& state, Bench& b)
{
    const std::string path = b.inFolder("import.pat");
    markSpread(b.western.table);
    if (reportFailure(state, exportPatch(FileSystem::real(), b.western.table, path)))
        return;
    for (auto _ : state)
        if (reportFailure(state, importPatch(FileSystem::real(), b.western.table, path)))
            break;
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
        {"search_absent", ms, Clock::Processor, [&w](benchmark::State& s) { search(s, w, w.absentQuery, std::nullopt); }},
        {"search_absent_floor", ms, Clock::Processor, [&w](benchmark::State& s) { searchFloor(s, w, w.absentQuery, 0); }},
        {"search_near_end", ms, Clock::Processor, [&w, planted](benchmark::State& s) { search(s, w, PlantedQuery, planted); }},
        {"search_near_end_floor", ms, Clock::Processor, [&w](benchmark::State& s) { searchFloor(s, w, PlantedQuery, 1); }},
        {"search_absent_932", ms, Clock::Processor, [&ja](benchmark::State& s) { search(s, ja, ja.absentQuery, std::nullopt); }},
        {"search_absent_932_floor", ms, Clock::Processor, [&ja](benchmark::State& s) { searchFloor(s, ja, ja.absentQuery, 0); }},
        {"search_absent_936", ms, Clock::Processor, [&zh](benchmark::State& s) { search(s, zh, zh.absentQuery, std::nullopt); }},
        {"search_absent_936_floor", ms, Clock::Processor, [&zh](benchmark::State& s) { searchFloor(s, zh, zh.absentQuery, 0); }},
    };
}

void registerAll(const std::vector<Measure>& all)
{
    for (const Measure& m : all) {
        auto* registered = benchmark::RegisterBenchmark(m.name, [run = m.run](benchmark::State& state) { run(state); });
        registered->Unit(m.unit)->MinWarmUpTime(0.1)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
        if (m.clock == Clock::Wall)
            registered->UseRealTime();
    }
}

// One line per figure whose benchmarks ran; times in the unit named, ratios as "x".
void printFigures(const MedianReporter& medians, const std::vector<Measure>& all, const Bench& b)
{
    auto seconds = [&](std::string_view name) {
        for (const Measure& m : all)
            if (name == m.name)
                return medians.seconds(m.name, m.clock);
        return -1.0;
    };
    auto time = [&](const char* figure, const char* name, double scale, const char* unit) {
        if (const double s = seconds(name); s >= 0)
            std::printf("%s %.3f %s\n", figure, s * scale, unit);
    };
    auto ratio = [&](const char* figure, const char* name, const char* floor) {
        const double s = seconds(name);
        const double f = seconds(floor);
        if (s >= 0 && f > 0)
            std::printf("%s %.2f x\n", figure, s / f);
    };
    std::printf("table_entries %u entries\n", b.western.table.EntryCount());
    std::printf("table_file_bytes %zu B\n", b.western.fileBytes.size());
    time("load_ms", "load", 1e3, "ms");
    time("load_floor_ms", "load_floor", 1e3, "ms");
    ratio("load_ratio", "load", "load_floor");
    time("save_ms", "save", 1e3, "ms");
    time("save_floor_ms", "save_floor", 1e3, "ms");
    ratio("save_ratio", "save", "save_floor");
    time("replace_entry0_us", "replace_entry0", 1e6, "us");
    time("replace_last_us", "replace_last", 1e6, "us");
    time("export_1000_ms", "export_1000", 1e3, "ms");
    time("import_1000_ms", "import_1000", 1e3, "ms");
    time("search_absent_ms", "search_absent", 1e3, "ms");
    time("search_absent_floor_ms", "search_absent_floor", 1e3, "ms");
    ratio("search_ratio", "search_absent", "search_absent_floor");
    time("search_near_end_ms", "search_near_end", 1e3, "ms");
    time("search_near_end_floor_ms", "search_near_end_floor", 1e3, "ms");
    ratio("search_near_end_ratio", "search_near_end", "search_near_end_floor");
    time("search_absent_932_ms", "search_absent_932", 1e3, "ms");
    ratio("search_ratio_932", "search_absent_932", "search_absent_932_floor");
    time("search_absent_936_ms", "search_absent_936", 1e3, "ms");
    ratio("search_ratio_936", "search_absent_936", "search_absent_936_floor");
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

// The same shape as the given table, in the language of another code page.
bool generateLanguageTable(LanguageTable& t, const Bench& b, const char* name)
{
    const std::string path = b.inFolder(name);
    if (!writeNewFileFlushed(path, generateTable(b.western.table.EntryCount(), 1, t.codePageId))) {
        std::cerr << "talkwarden-core-bench: cannot write \"" << path << "\"\n";
        return false;
    }
    return loadLanguageTable(t, path);
}

bool prepare(Bench& b, const char* tablePath)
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
    return generateLanguageTable(b.japanese, b, "japanese.tlk") && generateLanguageTable(b.chinese, b, "chinese.tlk");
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
    if (argc != 2) {
        std::cerr << "usage: talkwarden-core-bench TABLE.tlk [benchmark flags]\n";
        return 2;
    }
    auto bench = std::make_unique<tw::bench::Bench>();
    if (!tw::bench::prepare(*bench, argv[1]))
        return 1;
    const std::vector<tw::bench::Measure> measures = tw::bench::measures(*bench);
    tw::bench::registerAll(measures);
    tw::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    tw::bench::printFigures(reporter, measures, *bench);
    std::error_code ignored;
    std::filesystem::remove_all(bench->folder, ignored);
    return reporter.anyFailed() ? 1 : 0;
}
