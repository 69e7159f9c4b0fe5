/*
 * Scan reads a game's resources in one pass. It parses chitin.key and reads each loose file of the
 * override folder. It then groups the KEY's resources by archive and, within one archive, by file
 * index, so each archive is opened once and read in one call. Every resource counts one step in
 * stepDone, whether it is read, skipped or missing, so done_ ends at total_. stepDone is also the
 * only place cancellation is seen, and its refusal ends run through TW_TRY. Resources whose read
 * succeeds go to found_; other outcomes are only counted in report_.
 */
#include "resources/GameScan.h"

#include "fileio/WholeFile.h"
#include "resources/ArchiveFile.h"
#include "resources/GameFolder.h"
#include "resources/KeyFile.h"
#include "resources/ResourceBytes.h"

#include <map>
#include <utility>

namespace tw {
namespace {

using ResourceKey = std::pair<std::string, ResourceType>;

// How often progress is told, in resources read.
constexpr std::size_t ProgressStep = 256;

class Scan {
public:
    Scan(FileSystem& files, const std::string& gameFolder, const ResourceFound& found, ScanReport& report,
         const ScanProgress& progress, const std::atomic<bool>& cancelled)
        : files_(files), game_(gameFolder), found_(found), report_(report), progress_(progress), cancelled_(cancelled)
    {
    }

    Result run()
    {
        std::string keyBytes;
        TW_TRY(readWholeFile(files_, keyPathOf(files_, game_), keyBytes, FileLock::None));
        KeyFile key;
        TW_TRY(parseKeyFile(keyBytes, key));
        report_.listedTwice = key.listedTwice;
        // Loose files are gathered before any archive is read, because each archived copy's
        // replaced flag depends on whether a loose file of the same name and type exists.
        const std::map<ResourceKey, std::string> loose = looseFiles();
        total_ = loose.size() + key.resources.size();
        for (const auto& [resource, path] : loose) {
            TW_TRY(stepDone());
            readLooseFile(resource, path);
        }
        // Ordered by archive index, so archives are read in KEY order; the pointers stay valid
        // because key outlives the loop.
        std::map<std::uint32_t, std::vector<const KeyResource*>> byArchive;
        for (const KeyResource& resource : key.resources)
            byArchive[resource.archive].push_back(&resource);
        for (const auto& [archive, resources] : byArchive)
            TW_TRY(readArchive(key, archive, resources, loose));
        if (progress_)
            progress_(total_, total_);
        return Result::success();
    }

private:
    // Every loose file of a read type, by name and type; of two names that differ only in case,
    // the first in byte order, as a lookup ignoring case finds it.
    std::map<ResourceKey, std::string> looseFiles()
    {
        std::map<ResourceKey, std::string> loose;
        const std::string folder = overrideFolderOf(files_, game_);
        std::vector<std::string> names;
        // When the folder cannot be listed, the scan goes on with the KEY's resources alone.
        if (files_.namesIn(folder, names) != 0)
            return loose;
        for (const std::string& name : names) {
            const std::size_t dot = name.rfind('.');
            const std::optional<ResourceType> type =
                dot == std::string::npos ? std::nullopt : typeOfExtension(std::string_view(name).substr(dot + 1));
            if (!type)
                continue;
            // Keyed by the upper-cased name before the last dot, so "Foo.dlg" and "FOO.DLG" share
            // one entry.
            const auto [place, isNew] = loose.try_emplace({upperCaseName(name.substr(0, dot)), *type}, name);
            if (!isNew && name < place->second)
                place->second = name;
        }
        // Full paths are made only after the choice, so the names were compared without the
        // folder.
        for (auto& [resource, name] : loose)
            name = folder + "/" + name;
        return loose;
    }

    void readLooseFile(const ResourceKey& resource, const std::string& path)
    {
        std::string bytes;
        const Result read = readWholeFile(files_, path, bytes, FileLock::None);
        // The step for this file was already taken in run, so a failed read still counts toward
        // total_.
        if (!read.ok()) {
            ++report_.notFound;
            report_.problems.push_back(read.reason());
            return;
        }
        take({resource.first, resource.second, OverrideOrigin, false}, bytes, false);
    }

    Result readArchive(const KeyFile& key, std::uint32_t index, const std::vector<const KeyResource*>& resources,
                       const std::map<ResourceKey, std::string>& loose)
    {
        // Each case that reads nothing from the archive still steps once per resource, so progress
        // reaches total_.
        if (index >= key.archives.size())
            return skipArchive(resources, "chitin.key places " + std::to_string(resources.size()) +
                                              " resources in archive " + std::to_string(index) + ", which it does not list");
        const KeyArchive& listed = key.archives[index];
        const std::optional<std::string> path = findArchive(files_, game_, listed);
        if (!path)
            return skipArchive(resources, "archive " + listed.name + " is missing");
        ArchiveFile archive(files_, *path);
        if (const Result opened = archive.open(); !opened.ok())
            return skipArchive(resources, opened.reason());
        std::map<std::uint32_t, std::vector<const KeyResource*>> byFileIndex;
        std::uint32_t pastTable = 0;
        for (const KeyResource* resource : resources) {
            // Several KEY resources may share one file index, and each is later taken from the
            // same bytes.
            if (archive.holds(resource->fileIndex)) {
                byFileIndex[resource->fileIndex].push_back(resource);
                continue;
            }
            ++pastTable;
            TW_TRY(stepDone());
        }
        if (pastTable > 0)
            noteProblem(pastTable, "chitin.key places " + std::to_string(pastTable) + " resources past the file table of " +
                                       listed.name);
        std::vector<std::uint32_t> fileIndices;
        for (const auto& [fileIndex, placed] : byFileIndex)
            fileIndices.push_back(fileIndex);
        Result steps = Result::success();
        // The callback cannot return a Result, so the first refusal from stepDone is kept in steps
        // and every later resource is passed over; TW_TRY then returns it.
        const Result read = archive.read(fileIndices, [&](std::uint32_t fileIndex, std::string_view bytes, bool cutShort) {
            for (const KeyResource* resource : byFileIndex.at(fileIndex)) {
                if (steps.ok())
                    steps = stepDone();
                if (steps.ok())
                    take({resource->name, resource->type, listed.name, loose.contains({resource->name, resource->type})},
                         bytes, cutShort);
            }
        });
        TW_TRY(steps);
        // A failed read that is not a cancellation is only noted, and the scan goes on with the
        // next archive.
        if (!read.ok())
            report_.problems.push_back(read.reason());
        return Result::success();
    }

    Result skipArchive(const std::vector<const KeyResource*>& resources, std::string why)
    {
        // The trailing full stop is dropped so the count can follow a colon, as in "archive X is
        // missing: 12 resources not read".
        if (why.ends_with('.'))
            why.pop_back();
        noteProblem(static_cast<std::uint32_t>(resources.size()),
                    why + ": " + std::to_string(resources.size()) + " resources not read");
        for (std::size_t n = 0; n < resources.size(); ++n)
            TW_TRY(stepDone());
        return Result::success();
    }

    void noteProblem(std::uint32_t resources, std::string problem)
    {
        report_.notFound += resources;
        report_.problems.push_back(std::move(problem));
    }

    void take(const ScannedResource& resource, std::string_view bytes, bool cutShort)
    {
        ResourceContents contents;
        // An entry that the archive reports cut short is counted without being parsed.
        const ReadOutcome outcome = cutShort ? ReadOutcome::CutShort : readResourceContents(resource.type, bytes, contents);
        if (outcome == ReadOutcome::UnknownVersion)
            ++report_.unknownVersion;
        else if (outcome == ReadOutcome::CutShort)
            ++report_.cutShort;
        if (outcome != ReadOutcome::Read)
            return;
        ++report_.read;
        found_(resource, contents);
    }

    Result stepDone()
    {
        if (cancelled_.load(std::memory_order_relaxed))
            return Result::refused(ScanCancelled);
        ++done_;
        // Progress is told at 256, 512 and so on; run tells the final total itself.
        if (progress_ && done_ % ProgressStep == 0)
            progress_(done_, total_);
        return Result::success();
    }

    // These are references to the caller's arguments, so a Scan must not outlive the scanGame call
    // that makes it.
    FileSystem& files_;
    const std::string& game_;
    const ResourceFound& found_;
    ScanReport& report_;
    const ScanProgress& progress_;
    const std::atomic<bool>& cancelled_;
    std::size_t done_ = 0;
    std::size_t total_ = 0;
};

} // namespace

Result scanGame(FileSystem& files, const std::string& gameFolder, const ResourceFound& found, ScanReport& report,
                const ScanProgress& progress, const std::atomic<bool>& cancelled)
{
    // Cleared first, so the counts start at zero even if report was used before.
    report = ScanReport();
    return Scan(files, gameFolder, found, report, progress, cancelled).run();
}

} // namespace tw
