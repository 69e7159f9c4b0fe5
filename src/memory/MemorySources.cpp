/*
 * Turns a memory as a person wrote it into a MemorySpec, and reads each kind into a
 * TranslationMemory of UTF-8 units. The kinds are a pair of talk tables matched entry by entry, a
 * PO catalog and a TMX file. parseMemorySpec picks the kind, where an "=" makes a pair and
 * otherwise the extension decides, and readMemory dispatches on that kind. Female translations
 * join the unit they belong to: from a female table beside a pair's target, from PO messages whose
 * context ends in "/female", or from TMX units carrying the female note. memoryOfTable builds the
 * units of a pair and also serves a table as its own memory.
 */
#include "memory/MemorySources.h"

#include "base/AsciiCase.h"
#include "base/PathParts.h"
#include "exchange/PoCatalog.h"
#include "exchange/TmxFile.h"
#include "fileio/WholeFile.h"
#include "talktable/TableFiles.h"
#include "talktable/TalkTableFile.h"
#include "text/CodePages.h"
#include "text/TextComparison.h"
#include "text/Utf8Text.h"

#include <unordered_map>

namespace tw {
namespace {

// A path with an optional ":CP" after it.
Result parseTablePath(std::string_view written, std::string& path, std::optional<CodePageId>& codePage)
{
    // The last colon is taken, and only all digits after it count as a code page. So "C:/t.tlk"
    // and "t.tlk:" keep their whole text as the path.
    const std::size_t colon = written.rfind(':');
    const std::string_view number = colon == std::string_view::npos ? std::string_view() : written.substr(colon + 1);
    const bool isNumber = !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
    path = std::string(isNumber ? written.substr(0, colon) : written);
    codePage.reset();
    if (isNumber) {
        const std::optional<CodePageId> id = parseCodePage(number);
        // Digits that name no known code page are refused rather than kept as part of the path.
        if (!id)
            return Result::refused("Unknown code page " + std::string(number) + " in the memory \"" + std::string(written) + "\".");
        codePage = id;
    }
    // A side written as only ":" and digits leaves an empty path and is refused.
    if (path.empty())
        return Result::refused("The memory \"" + std::string(written) + "\" names no table.");
    return Result::success();
}

bool hasExtension(std::string_view path, std::string_view extension)
{
    // The path must be longer than the extension, so ".po" alone is no file. Case is ignored, so
    // "A.PO" counts.
    return path.size() > extension.size() &&
           equalsIgnoringAsciiCase(path.substr(path.size() - extension.size()), extension);
}

Result readPair(FileSystem& files, const MemorySpec& spec, const CodePage& tableCodePage,
                std::unique_ptr<TranslationMemory>& memory)
{
    TalkTable source, target;
    TW_TRY(readTalkTable(files, spec.path, source));
    TW_TRY(readTalkTable(files, spec.targetPath, target));
    std::unique_ptr<TalkTable> female;
    // The female table is looked for in the target's folder. The name check skips it when the file
    // found is the target itself, compared by file name ignoring ASCII case.
    const std::string femalePath = folderOf(spec.targetPath) + "/" + std::string(FemaleTableName);
    if (const std::optional<std::string> found = findExistingTable(files, femalePath);
        found && !equalsIgnoringAsciiCase(fileNameOf(*found), fileNameOf(spec.targetPath))) {
        female = std::make_unique<TalkTable>();
        // A female table that cannot be read drops only the female translations.
        if (!readTalkTable(files, *found, *female).ok())
            female.reset(); // the memory goes on without female translations
    }
    // A side that names no code page is read in the table's code page.
    const CodePage& sourceCodePage = spec.codePage ? codePage(*spec.codePage) : tableCodePage;
    const CodePage& targetCodePage = spec.targetCodePage ? codePage(*spec.targetCodePage) : tableCodePage;
    memory = memoryOfTable(spec.written, {source, sourceCodePage}, {target, targetCodePage}, female.get());
    return Result::success();
}

Result readPo(FileSystem& files, const MemorySpec& spec, std::unique_ptr<TranslationMemory>& memory)
{
    std::string contents;
    TW_TRY(readWholeFile(files, spec.path, contents, FileLock::Exclusive));
    std::vector<PoMessage> messages;
    TW_TRY(parsePoCatalog(contents, spec.path, messages));
    std::vector<MemoryUnit> units;
    std::unordered_map<std::string, std::size_t> unitOfContext;
    constexpr std::string_view FemaleSuffix = "/female";
    for (PoMessage& message : messages) {
        // Fuzzy messages and messages with no translation give no unit.
        if (message.fuzzy || message.translation.empty())
            continue;
        const std::string_view context = message.context;
        // A female message attaches to the earlier unit whose context is its own without the
        // suffix and whose source is equal: "12/female" goes to the unit with context "12". A
        // female message that comes before its unit, or that has another source, is dropped.
        if (message.hasContext && context.ends_with(FemaleSuffix)) {
            const auto found = unitOfContext.find(std::string(context.substr(0, context.size() - FemaleSuffix.size())));
            if (found != unitOfContext.end() && units[found->second].source == message.source)
                units[found->second].femaleTranslation = std::move(message.translation);
            continue;
        }
        if (message.hasContext)
            unitOfContext[message.context] = units.size();
        units.push_back({std::move(message.source), std::move(message.translation), std::nullopt});
    }
    memory = std::make_unique<TranslationMemory>(spec.written, std::move(units));
    return Result::success();
}

Result readTmx(FileSystem& files, const MemorySpec& spec, std::unique_ptr<TranslationMemory>& memory)
{
    std::string contents;
    TW_TRY(readWholeFile(files, spec.path, contents, FileLock::Exclusive));
    std::vector<TmxUnit> read;
    TW_TRY(parseTmx(contents, spec.path, read));
    std::vector<MemoryUnit> units;
    units.reserve(read.size());
    for (TmxUnit& unit : read) {
        if (unit.translation.empty())
            continue; // an empty target is no translation
        // A female text follows the unit of its entry, with the same source.
        if (unit.note == TmxFemaleNote) {
            // Only the unit just before can take a female text. If that entry's own unit was
            // skipped for an empty translation, or its source differs, the female text is dropped.
            if (!units.empty() && units.back().source == unit.source)
                units.back().femaleTranslation = std::move(unit.translation);
            continue;
        }
        units.push_back({std::move(unit.source), std::move(unit.translation), std::nullopt});
    }
    memory = std::make_unique<TranslationMemory>(spec.written, std::move(units));
    return Result::success();
}

} // namespace

Result parseMemorySpec(std::string_view written, MemorySpec& spec)
{
    MemorySpec parsed;
    parsed.written = std::string(written);
    // The first "=" splits the pair, so an "=" later in the text stays in the target path.
    const std::size_t equals = written.find('=');
    if (equals != std::string_view::npos) {
        parsed.kind = MemorySpec::Kind::Pair;
        TW_TRY(parseTablePath(written.substr(0, equals), parsed.path, parsed.codePage));
        TW_TRY(parseTablePath(written.substr(equals + 1), parsed.targetPath, parsed.targetCodePage));
    } else if (hasExtension(written, ".po")) {
        parsed.kind = MemorySpec::Kind::Po;
        parsed.path = std::string(written);
    } else if (hasExtension(written, ".tmx")) {
        parsed.kind = MemorySpec::Kind::Tmx;
        parsed.path = std::string(written);
    } else {
        return Result::refused("The memory \"" + std::string(written) +
                               "\" is neither a pair SOURCE.tlk=TARGET.tlk nor a .po or .tmx file.");
    }
    spec = std::move(parsed);
    return Result::success();
}

Result readMemory(FileSystem& files, const MemorySpec& spec, const CodePage& tableCodePage,
                  std::unique_ptr<TranslationMemory>& memory)
{
    switch (spec.kind) {
    case MemorySpec::Kind::Pair: return readPair(files, spec, tableCodePage, memory);
    case MemorySpec::Kind::Po: return readPo(files, spec, memory);
    case MemorySpec::Kind::Tmx: return readTmx(files, spec, memory);
    }
    // Reached only by a kind value outside the three named ones.
    return Result::refused("Unknown kind of memory.");
}

std::unique_ptr<TranslationMemory> memoryOfTable(std::string name, const TableTexts& reference, const TableTexts& table,
                                                 const TalkTable* femaleTable)
{
    // Only the entries both tables have are paired.
    const std::uint32_t count = std::min(reference.table.EntryCount(), table.table.EntryCount());
    std::vector<MemoryUnit> units;
    for (std::uint32_t entry = 0; entry < count; ++entry) {
        const std::string_view source = reference.table.shownText(entry);
        const std::string_view text = table.table.shownText(entry);
        // An entry whose text is empty on either side, or that does not differ from its reference
        // under textsDiffer, is untranslated and gives no unit.
        if (source.empty() || text.empty() || !textsDiffer({source, reference.codePage}, {text, table.codePage}))
            continue;
        MemoryUnit unit {toUtf8(reference.codePage, source), toUtf8(table.codePage, text), std::nullopt};
        // A female entry past the female table's end is ignored. Like the target, the female text
        // must differ from the reference to count, and it is converted from the target's code
        // page.
        if (femaleTable && entry < femaleTable->EntryCount()) {
            const std::string_view female = femaleTable->shownText(entry);
            if (!female.empty() && textsDiffer({source, reference.codePage}, {female, table.codePage}))
                unit.femaleTranslation = toUtf8(table.codePage, female);
        }
        units.push_back(std::move(unit));
    }
    return std::make_unique<TranslationMemory>(std::move(name), std::move(units));
}

} // namespace tw
