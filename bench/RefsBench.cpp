// talkwarden-refs-bench [--quick]: generates a game folder of realistic size (or a small one with
// --quick), then times the index of its uses of the entries: built from the files with the page
// cache warm (refs_index_cold_ms), opened from the cache database (refs_index_warm_ms), and the
// uses of one entry (refs_lookup_us). Prints one figure per line: name value unit.
#include "resources/UseIndexer.h"
#include "support/GameFolderBuilder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

namespace tw::bench {
namespace {

using namespace tw::testing;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t TableEntries = 100000;
constexpr int Archives = 10;
constexpr int ColdRuns = 3;
constexpr int WarmRuns = 5;
constexpr int Lookups = 2000;

// The game's mix: dialogs of 30 states with two replies each, creatures, items, spells, a few
// stores and areas, and the graphics and sounds that fill the rest of the archives, which the index
// never reads.
struct GameSize {
    int dialogs = 3000;
    int creatures = 5000;
    int items = 4000;
    int spells = 2000;
    int stores = 200;
    int areas = 200;
    int others = 25600;
};

class EntryPicker {
public:
    std::uint32_t next() { return pick_(generator_); }
    // Now and then a field that names no entry, as real resources have.
    std::uint32_t nextOrNone() { return pick_(generator_) % 5 == 0 ? None : next(); }

private:
    std::mt19937 generator_ {7};
    std::uniform_int_distribution<std::uint32_t> pick_ {0, TableEntries - 1};
};

std::string resourceName(const char* prefix, int n)
{
    return prefix + std::to_string(n);
}

std::string dialog(int n, EntryPicker& entries)
{
    constexpr std::uint32_t States = 30;
    std::vector<DialogState> states;
    std::vector<DialogReply> replies;
    for (std::uint32_t s = 0; s < States; ++s) {
        states.push_back({entries.next(), 2 * s, 2});
        replies.push_back({WithReply, entries.next(), None, resourceName("DLG", n), (s + 1) % States});
        replies.push_back({WithReply | WithJournal | EndsDialog, entries.next(), entries.next(), "", 0});
    }
    return dialogBytes(states, replies);
}

std::vector<ArchivedResource> gameResources(const GameSize& size)
{
    EntryPicker entries;
    std::vector<ArchivedResource> resources;
    for (int n = 0; n < size.dialogs; ++n)
        resources.push_back({resourceName("DLG", n), ResourceType::Dialog, dialog(n, entries)});
    for (int n = 0; n < size.creatures; ++n)
        resources.push_back({resourceName("CRE", n), ResourceType::Creature,
                             creatureBytes(CreatureV10, entries.next(), entries.nextOrNone(),
                                           {entries.nextOrNone(), entries.nextOrNone(), entries.nextOrNone()},
                                           resourceName("DLG", n % size.dialogs))});
    for (int n = 0; n < size.items; ++n)
        resources.push_back({resourceName("ITM", n), ResourceType::Item,
                             itemBytes("V1  ", entries.next(), entries.next(), entries.nextOrNone(), entries.next())});
    for (int n = 0; n < size.spells; ++n)
        resources.push_back({resourceName("SPL", n), ResourceType::Spell,
                             spellBytes("V1  ", entries.next(), None, entries.next(), None)});
    for (int n = 0; n < size.stores; ++n)
        resources.push_back({resourceName("STO", n), ResourceType::Store,
                             storeBytes("V1.0", entries.next(), {entries.next(), entries.next()})});
    for (int n = 0; n < size.areas; ++n)
        resources.push_back({resourceName("ARE", n), ResourceType::Area,
                             areaBytes("V1.0", {{{resourceName("CRE", n), ""}}, {entries.next()}, {entries.next()},
                                                {{entries.next(), None}}, {entries.next()}, {{entries.next()}}})});
    // Graphics of about a kilobyte and a half, of a type the index does not read.
    for (int n = 0; n < size.others; ++n)
        resources.push_back({resourceName("BAM", n), static_cast<ResourceType>(0x03E8), std::string(1536, char(n))});
    std::shuffle(resources.begin(), resources.end(), std::mt19937(11));
    return resources;
}

GameFolderBuilder generatedGame(const GameSize& size)
{
    GameFolderBuilder game;
    const std::vector<ArchivedResource> resources = gameResources(size);
    for (int a = 0; a < Archives; ++a) {
        const ArchiveForm form = a == 0 ? ArchiveForm::BlockCompressed : a == 1 ? ArchiveForm::WholeCompressed : ArchiveForm::Plain;
        GameArchive archive {"data\\Part" + std::to_string(a) + ".bif", "data/part" + std::to_string(a) + ".bif", form, {}};
        for (std::size_t n = a; n < resources.size(); n += Archives)
            archive.resources.push_back(resources[n]);
        game.archive(std::move(archive));
    }
    return game;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Opens the index, timed; fails the run when it cannot be opened or did not come from where it should.
double timedOpen(const std::string& game, const std::string& cache, bool fromCache, std::unique_ptr<GameUses>& uses)
{
    UseIndexer indexer(FileSystem::real(), game, cache);
    const Clock::time_point start = Clock::now();
    const Result opened = indexer.open(uses);
    const double elapsed = millisecondsSince(start);
    if (!opened.ok() || opened.isWarning() || indexer.readFromCache() != fromCache) {
        std::fprintf(stderr, "talkwarden-refs-bench: the index did not open as expected: %s\n", opened.reason().c_str());
        std::exit(1);
    }
    return elapsed;
}

int run(bool quick)
{
    GameSize size;
    if (quick)
        size = {150, 250, 200, 100, 10, 10, 1280};
    const TempFolder work;
    const std::string game = work / "game";
    const std::string cache = work / "cache";
    generatedGame(size).writeTo(game);

    std::unique_ptr<GameUses> uses;
    std::vector<double> cold;
    for (int n = 0; n < ColdRuns; ++n) {
        std::filesystem::remove_all(cache);
        cold.push_back(timedOpen(game, cache, false, uses));
    }
    std::vector<double> warm;
    for (int n = 0; n < WarmRuns; ++n)
        warm.push_back(timedOpen(game, cache, true, uses));
    std::fprintf(stderr, "talkwarden-refs-bench: %u resources read\n", uses->report().read);

    const std::vector<std::uint32_t> used = uses->usedEntries();
    std::size_t found = 0;
    const Clock::time_point start = Clock::now();
    for (int n = 0; n < Lookups; ++n)
        found += uses->usesOf(used[(std::size_t(n) * 7919) % used.size()]).size();
    const double lookupUs = millisecondsSince(start) * 1000.0 / Lookups;
    std::fprintf(stderr, "talkwarden-refs-bench: %zu uses in %d lookups\n", found, Lookups);

    std::printf("refs_index_cold_ms %.0f ms\n", median(cold));
    std::printf("refs_index_warm_ms %.1f ms\n", median(warm));
    std::printf("refs_lookup_us %.1f us\n", lookupUs);
    return 0;
}

} // namespace
} // namespace tw::bench

int main(int argc, char** argv)
{
    const bool quick = argc > 1 && std::string_view(argv[1]) == "--quick";
    return tw::bench::run(quick);
}
