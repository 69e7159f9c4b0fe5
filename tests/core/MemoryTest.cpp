/*
 * Tests the translation memory, from scoring to use. The similarity score and the bounded edit
 * distance are checked first, then the word index is compared with a full scan, and the set of
 * memories is checked for how it merges matches. Memories are read from table pairs, PO and TMX
 * files, one by one and in the background, then used to pretranslate a table, and finally built
 * from a table's own translated entries. Random tests use fixed seeds, so every run draws the same
 * texts and the same outcome. The fixture reloads both tables for each run, so each pretranslation
 * starts from unchanged texts.
 */
#include "exchange/TmxFile.h"
#include "memory/MemorySet.h"
#include "memory/MemorySources.h"
#include "memory/Pretranslation.h"
#include "memory/Similarity.h"
#include "support/TableBuilder.h"
#include "support/TempFolder.h"
#include "text/CodePage.h"

#include <gtest/gtest.h>

#include <random>

namespace tw {
namespace {

using testing::TableBuilder;
using testing::TempFolder;
using testing::writeFile;

// The one code page passed to the readers and to both tables in pretranslation, so byte texts such
// as "Pi\xE8ces" are read as Windows-1252.
const CodePage& Western = codePage(CodePageId::Windows1252);

// The score is floor(100 * (longer - distance) / longer), counted in characters; for example
// kitten and sitting have distance 3 and longer 7, and 100 * 4 / 7 = 57.1 gives 57.
TEST(Similarity, IsOneHundredTimesOneLessDistanceOverLongerRoundedDown)
{
    struct Case {
        std::string one, other;
        int expected;
    };
    // The last case has distance 1 and longer 1000, which gives 99.9 and then 99, so rounding down
    // leaves 100 to equal texts alone; two empty texts also score 100.
    const Case cases[] = {
        {"", "", 100},
        {"abc", "abc", 100},
        {"abc", "", 0},
        {"kitten", "sitting", 57},        // distance 3 of 7: 57.1
        {"Hello", "Hello!", 83},          // 1 of 6: 83.3
        {"a\nb", "a b", 66},              // a line break is a character: 1 of 3
        {"<CHARNAME> hi", "<NAME> hi", 69}, // tokens compared as they stand: 4 of 13
        {"żółw", "zolw", 25},             // characters, not bytes: 3 of 4
        {std::string(999, 'a') + "b", std::string(1000, 'a'), 99}, // only equal texts are 100
    };
    for (const Case& c : cases) {
        EXPECT_EQ(similarityOfUtf8(c.one, c.other), c.expected) << c.one << " / " << c.other;
        // Each pair is also scored in the other order, since a match must not depend on which text
        // is the query.
        EXPECT_EQ(similarityOfUtf8(c.other, c.one), c.expected) << "symmetric: " << c.one;
    }
}

TEST(Similarity, BoundedDistanceAgreesWithTheFullOneWithinItsBound)
{
    // Strings of 0 to 29 letters drawn from only four letters, so the distances spread over all
    // the bounds tried below.
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        std::u32string a, b;
        for (int i = int(random() % 30); i > 0; --i)
            a.push_back(U'a' + random() % 4);
        for (int i = int(random() % 30); i > 0; --i)
            b.push_back(U'a' + random() % 4);
        // No string here is longer than 29, so a bound of 1000 never cuts in and this is the exact
        // distance.
        const std::size_t full = boundedDistance(a, b, 1000);
        // Within the bound the exact distance comes back; beyond it, bound plus one. For example,
        // a distance of 5 with bound 3 gives 4, and bound 0 only tells equal texts from different
        // ones.
        for (std::size_t most : {0u, 1u, 3u, 10u, 40u})
            EXPECT_EQ(boundedDistance(a, b, most), full <= most ? full : most + 1);
    }
}

TEST(Similarity, DifferingRunsMarkWhatTheSourceHasInPlaceOfTheText)
{
    // The runs index the first text: "Give me the " is 12 characters, so the extra "red " starts
    // at 12 and is 4 long.
    const std::vector<DifferingRun> runs = differingRuns(U"Give me the red sword", U"Give me the sword");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].begin, 12u);
    EXPECT_EQ(runs[0].length, 4u); // "red "
    EXPECT_TRUE(differingRuns(U"same", U"same").empty());
}

// Sentences of a small vocabulary, as a game's lines repeat words.
std::string sentence(std::mt19937& random)
{
    // Few words, with a token and a sound tag among them, so that many stored sources share words
    // with any query.
    static const char* words[] = {"the", "sword", "of", "gold", "you", "must", "find", "inn", "keeper", "dragon",
                                  "city", "north", "road", "Imoen", "<CHARNAME>", "never", "again", "friend", "ale",
                                  "coin", "tower", "wizard", "I", "will", "go", "to", "a", "quest", "dark", "[SND01]"};
    std::string text;
    // Each sentence has 3 to 11 words with single spaces between them, and ends in a full stop or
    // an exclamation mark.
    for (int i = 3 + int(random() % 9); i > 0; --i)
        text += std::string(text.empty() ? "" : " ") + words[random() % std::size(words)];
    return text + (random() % 2 ? "." : "!");
}

// A few words and characters changed, as the next version of a line or a near repeat.
std::string edited(std::string text, std::mt19937& random)
{
    // One to four edits, stopping early if erasing has emptied the text, since a position must be
    // drawn inside it.
    for (int i = 1 + int(random() % 4); i > 0 && !text.empty(); --i) {
        const std::size_t at = random() % text.size();
        switch (random() % 3) {
        // Erasing 1 to 5 characters is cut short at the end of the text; the other edits add "
        // ale" or overwrite one character with x.
        case 0: text.erase(at, 1 + random() % 5); break;
        case 1: text.insert(at, " ale"); break;
        default: text[at] = 'x';
        }
    }
    return text;
}

TEST(MemoryIndex, FindsTheBestMatchThatAFullScanFindsInAtLeast99Of100Lookups)
{
    std::mt19937 random(29);
    std::vector<MemoryUnit> units;
    // 2500 units, each translated as "t" plus its number and with no female translation.
    for (int i = 0; i < 2500; ++i)
        units.push_back({sentence(random), "t" + std::to_string(i), std::nullopt});
    const TranslationMemory memory("random", std::move(units));
    // The index holds only source ids and asks this lambda for their texts.
    const auto text = [&memory](std::uint32_t id) { return memory.source(id); };
    int agreed = 0;
    int withMatch = 0;
    constexpr int Lookups = 200;
    for (int i = 0; i < Lookups; ++i) {
        // Mostly near repeats, some fresh lines that may match nothing well.
        const std::string query = i % 4 == 0 ? sentence(random)
                                             : edited(std::string(memory.source(random() % memory.sourceCount())), random);
        // Both searches take at most 5 matches scoring 60 or more. The full scan gives the true
        // best match, and the index must come close to it.
        const std::vector<SourceMatch> scanned = memory.index().scanAll(query, 5, 60, text);
        const std::vector<SourceMatch> found = memory.index().lookup(query, 5, 60, text);
        withMatch += !scanned.empty();
        // An empty result is counted as -1, so two empty results agree. Only the best similarity
        // is compared, so a different source with the same score also agrees.
        const int best = scanned.empty() ? -1 : scanned.front().similarity;
        agreed += (found.empty() ? -1 : found.front().similarity) == best;
        for (const SourceMatch& match : found) // whatever it finds is what the similarity says
            EXPECT_EQ(match.similarity, similarityOfUtf8(query, memory.source(match.sourceId)));
    }
    // More than half of the lookups must have a true match, so agreement cannot come mostly from
    // both sides finding nothing.
    EXPECT_GT(withMatch, Lookups / 2);
    // This is the integer form of a 99 % agreement rate: with 200 lookups, at least 198 must
    // agree.
    EXPECT_GE(agreed * 100, Lookups * 99) << agreed << " of " << Lookups;
}

TEST(MemoryIndex, AQueryWithoutWordsIsComparedWithSourcesOfItsLength)
{
    // Each unit is a source, a translation and an optional female translation.
    const TranslationMemory memory("m", {{"...", "…", {}}, {"?!", "?!", {}}, {"Hello.", "Salut.", {}}});
    const auto text = [&memory](std::uint32_t id) { return memory.source(id); };
    // The query "..!" has no words. Against "..." its distance is 1 of 3, which scores 66. Against
    // "?!" it is 2 of 3, which scores 33 and falls below 60.
    const std::vector<SourceMatch> found = memory.index().lookup("..!", 5, 60, text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(memory.source(found[0].sourceId), "...");
    EXPECT_EQ(found[0].similarity, 66);
}

TEST(MemorySet, LooksUpTheBestMatchesOfEveryMemoryWithWhatAViewShows)
{
    MemorySet memories;
    memories.add(std::make_unique<TranslationMemory>(
        "first", std::vector<MemoryUnit> {{"Give me the sword", "Daj mi miecz", {}}, {"", "never matched", {}},
                                          {"Go away", "Odejdź", {}}}));
    memories.add(std::make_unique<TranslationMemory>(
        "second", std::vector<MemoryUnit> {{"Give me the red sword", "Daj mi czerwony miecz", std::string("Daj mi")},
                                           {"Give me the sword", "Daj mi miecz", {}},
                                           {"Give me the sword", "Dawaj miecz", {}}}));
    // Of the four units that score 60 or more, three are listed. The exact match of the first
    // memory comes first. The second memory's exact unit with the very same translation is
    // dropped, and "Give me the red sword" follows: distance 4 of 21 scores 80.9, rounded down to
    // 80.
    const std::vector<MemoryMatch> matches = memories.lookup("Give me the sword", 5, 60);
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].similarity, 100);
    EXPECT_EQ(matches[0].memory, "first");
    EXPECT_EQ(matches[1].translation, "Dawaj miecz"); // the second's equal translation is listed once
    EXPECT_EQ(matches[1].memory, "second");
    EXPECT_EQ(matches[2].similarity, 80);
    EXPECT_EQ(matches[2].femaleTranslation, "Daj mi");
    ASSERT_EQ(matches[2].differences.size(), 1u);
    EXPECT_EQ(matches[2].differences[0].begin, 12u);
    // An empty query matches nothing, and the empty source in the first memory is never listed; a
    // limit of 1 keeps only the best match.
    EXPECT_TRUE(memories.lookup("", 5, 60).empty());
    EXPECT_EQ(memories.lookup("Give me the sword", 1, 60).size(), 1u);
}

TEST(MemorySources, ParsesPairsPoAndTmxAndRefusesTheRest)
{
    MemorySpec spec;
    // A pair is the source table and the target table joined by "=", each path with an optional
    // code page number after a colon.
    ASSERT_TRUE(parseMemorySpec("en/dialog.tlk:1252=pl/dialog.tlk:1250", spec).ok());
    EXPECT_EQ(spec.kind, MemorySpec::Kind::Pair);
    EXPECT_EQ(spec.path, "en/dialog.tlk");
    EXPECT_EQ(spec.codePage, CodePageId::Windows1252);
    EXPECT_EQ(spec.targetPath, "pl/dialog.tlk");
    EXPECT_EQ(spec.targetCodePage, CodePageId::Windows1250);
    ASSERT_TRUE(parseMemorySpec("a.tlk=b.tlk", spec).ok());
    // With no code page given, the spec keeps an empty one.
    EXPECT_FALSE(spec.codePage);
    // A PO or TMX memory is known by its extension, whatever its case.
    ASSERT_TRUE(parseMemorySpec("old.PO", spec).ok());
    EXPECT_EQ(spec.kind, MemorySpec::Kind::Po);
    ASSERT_TRUE(parseMemorySpec("x.tmx", spec).ok());
    EXPECT_EQ(spec.kind, MemorySpec::Kind::Tmx);
    // Refused are an unknown code page number, an empty side of a pair and any other extension.
    for (const char* wrong : {"a.tlk:1234=b.tlk", "=b.tlk", "a.tlk=", "notes.txt"})
        EXPECT_EQ(parseMemorySpec(wrong, spec).kind(), ResultKind::Refused) << wrong;
}

// Parses the spec and reads its memory through the real file system, with Western. Given a result
// pointer, the caller checks the outcome itself; without one, the read must succeed.
std::unique_ptr<TranslationMemory> readSpec(const std::string& written, Result* result = nullptr)
{
    MemorySpec spec;
    EXPECT_TRUE(parseMemorySpec(written, spec).ok());
    std::unique_ptr<TranslationMemory> memory;
    const Result read = readMemory(FileSystem::real(), spec, Western, memory);
    if (result)
        *result = read;
    else
        EXPECT_TRUE(read.ok()) << read.reason();
    return memory;
}

TEST(MemorySources, APairInItsOwnCodePagesOfOtherEntryCountsWithItsFemaleTable)
{
    TempFolder folder;
    std::filesystem::create_directories(folder / "en");
    std::filesystem::create_directories(folder / "ru");
    writeFile(folder / "en/dialog.tlk", TableBuilder().add("Hello").add("Bye").add("").add("Extra").fileBytes());
    // Windows-1251: "Привет", "Пока", and an entry still as the source.
    writeFile(folder / "ru/dialog.tlk", TableBuilder().add("\xCF\xF0\xE8\xE2\xE5\xF2").add("\xCF\xEE\xEA\xE0").add("x").fileBytes());
    // The female table is DIALOGF.TLK beside the target. It differs from the male one only in
    // entry 1, which is read as "Пока!".
    writeFile(folder / "ru/DIALOGF.TLK", TableBuilder().add("\xCF\xF0\xE8\xE2\xE5\xF2").add("\xCF\xEE\xEA\xE0!").add("x").fileBytes());
    const auto memory = readSpec(folder / "en/dialog.tlk" + "=" + folder / "ru/dialog.tlk:1251");
    ASSERT_TRUE(memory);
    // Both sides hold Windows-1251 bytes in the target, yet the units hold UTF-8, as the Cyrillic
    // literals below show.
    ASSERT_EQ(memory->unitCount(), 2u); // the empty source and the entry beyond the target are left out
    EXPECT_EQ(memory->unit(0).source, "Hello");
    EXPECT_EQ(memory->unit(0).translation, "Привет");
    EXPECT_EQ(memory->unit(0).femaleTranslation, "Привет");
    EXPECT_EQ(memory->unit(1).femaleTranslation, "Пока!");
    EXPECT_EQ(memory->exactUnits("Bye").size(), 1u);
}

TEST(MemorySources, PoAndTmxFilesAndThoseThatCannotBeRead)
{
    TempFolder folder;
    // One valid entry follows the header: its female variant, under context "1/female", becomes
    // that unit's female translation. The fuzzy entry and the untranslated entry are both left
    // out.
    writeFile(folder / "m.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                               "msgctxt \"1\"\nmsgid \"Hello\"\nmsgstr \"Salut\"\n\n"
                               "msgctxt \"1/female\"\nmsgid \"Hello\"\nmsgstr \"Salute\"\n\n"
                               "#, fuzzy\nmsgid \"Guess\"\nmsgstr \"Devine\"\n\n"
                               "msgid \"Untranslated\"\nmsgstr \"\"\n");
    const auto po = readSpec(folder / "m.po");
    ASSERT_EQ(po->unitCount(), 1u);
    EXPECT_EQ(po->unit(0).translation, "Salut");
    EXPECT_EQ(po->unit(0).femaleTranslation, "Salute");

    // The TMX has four units: one gives a female variant through the female note, and the
    // untranslated unit 3 is left out, which leaves two.
    writeFile(folder / "m.tmx", formatTmx({{"1", "Hello\r\nthere & <you>", "Salut\r\ntoi", ""},
                                           {"1/female", "Hello\r\nthere & <you>", "Salut\r\ntoi, elle", std::string(TmxFemaleNote)},
                                           {"2", "Bye", "Adieu", ""},
                                           {"3", "Untranslated", "", ""}},
                                          {"en", "fr"}));
    const auto tmx = readSpec(folder / "m.tmx");
    ASSERT_EQ(tmx->unitCount(), 2u);
    EXPECT_EQ(tmx->unit(0).source, "Hello\r\nthere & <you>"); // a CR LF comes back as it went
    EXPECT_EQ(tmx->unit(0).femaleTranslation, "Salut\r\ntoi, elle");
    EXPECT_EQ(tmx->unit(1).translation, "Adieu");

    struct Bad {
        const char* name;
        const char* contents;
        ResultKind kind;
    };
    // A cut-off TMX, XML that is no TMX and a broken PO string are all refused, and each reason
    // names the file.
    for (const Bad& bad : {Bad {"broken.tmx", "<tmx><body><tu>", ResultKind::Refused},
                           Bad {"other.tmx", "<html></html>", ResultKind::Refused},
                           Bad {"broken.po", "msgid \"a\nmsgstr", ResultKind::Refused}}) {
        writeFile(folder / bad.name, bad.contents);
        // The result starts as success, so the checks below see only what the read stored.
        Result result = Result::success();
        readSpec(folder / bad.name, &result);
        EXPECT_EQ(result.kind(), bad.kind) << bad.name;
        EXPECT_NE(result.reason().find(bad.name), std::string::npos) << result.reason();
    }
    Result missing = Result::success();
    readSpec(folder / "missing.po", &missing);
    EXPECT_EQ(missing.kind(), ResultKind::NotFound);
}

TEST(MemorySources, ReadingSkipsAMemoryThatCannotBeReadAndReadsTheOthersInTheBackground)
{
    TempFolder folder;
    writeFile(folder / "good.po", "msgid \"Hello\"\nmsgstr \"Salut\"\n");
    writeFile(folder / "bad.tmx", "not xml");
    std::vector<MemorySpec> specs(3);
    ASSERT_TRUE(parseMemorySpec(folder / "bad.tmx", specs[0]).ok());
    ASSERT_TRUE(parseMemorySpec(folder / "good.po", specs[1]).ok());
    ASSERT_TRUE(parseMemorySpec(folder / "missing.po", specs[2]).ok());
    std::vector<std::size_t> heard;
    // Loading goes on even after a spec fails. Progress is heard once before any read and once
    // after each of the three, always out of 3, and get waits for the whole load to end.
    LoadedMemories loaded = loadMemoriesInBackground(FileSystem::real(), specs, Western, [&](const MemoryLoadProgress& p) {
                                heard.push_back(p.read);
                                EXPECT_EQ(p.total, 3u);
                            }).get();
    EXPECT_EQ(heard, (std::vector<std::size_t> {0, 1, 2, 3}));
    // The bad TMX and the missing PO are both kept as failures, not memories, with the bad TMX
    // listed first.
    ASSERT_EQ(loaded.memories.size(), 1u);
    EXPECT_EQ(loaded.memories.memory(0).name(), folder / "good.po");
    ASSERT_EQ(loaded.failures.size(), 2u);
    EXPECT_NE(loaded.failures[0].reason().find("bad.tmx"), std::string::npos);
}

// The reference table has 8 entries, and the target starts as its copy, so every target entry
// still reads as its reference until SetUp changes entry 5.
struct PretranslateFixture : ::testing::Test {
    // Entry 5 is translated already, 6 has an empty reference, 7 a reference text no memory has.
    TableBuilder reference = TableBuilder()
                                 .add("Hello")
                                 .add("Give me the sword")
                                 .add("Go away")
                                 .add("Gold coins")
                                 .add("Wait here, <CHARNAME>.")
                                 .add("Hello")
                                 .add("")
                                 .add("Something else entirely");
    TableBuilder target = reference;
    void SetUp() override { target.texts[5] = "Bonjour"; }

    Pretranslation run(const MemorySet& memories, int minimum, const TalkTable* female = nullptr)
    {
        // Both tables are loaded anew on each run, so a run never sees what an earlier one filled.
        referenceTable = reference.loaded();
        table = target.loaded();
        return pretranslate({{*referenceTable, Western}, {*table, Western}, female}, memories, minimum);
    }
    std::unique_ptr<TalkTable> referenceTable, table;
};

TEST_F(PretranslateFixture, ExactAlwaysFuzzyFromItsMinimumTheFirstMemoryWinningAConflict)
{
    MemorySet memories;
    memories.add(std::make_unique<TranslationMemory>(
        "own", std::vector<MemoryUnit> {{"Hello", "Bonjour", {}}, {"Go away", "Va-t'en", {}}}));
    memories.add(std::make_unique<TranslationMemory>(
        "sister", std::vector<MemoryUnit> {{"Go away", "Partez", {}},
                                           {"Give me the swords", "Donne-moi les épées", {}},
                                           {"Gold coins", "Pièces d'or", {}},
                                           {"Gold coins", "Pièces d'or", {}},
                                           {"Wait there, <PRO_HESHE>.", "Attends là, <PRO_HESHE>.", {}}}));

    // With minimum 100 only exact sources fill. Entry 0 is filled, but the equal entry 5 is not,
    // being translated already. Entry 2 takes the first memory's translation and is flagged for
    // review because the second memory disagrees. Entry 3 has the same translation twice, which is
    // no conflict.
    const Pretranslation exact = run(memories, 100);
    ASSERT_EQ(exact.filled.size(), 3u);
    EXPECT_EQ(exact.filled[0].entry, 0u);
    EXPECT_FALSE(exact.filled[0].needsReview);
    EXPECT_EQ(exact.filled[1].entry, 2u);
    EXPECT_EQ(exact.filled[1].text, "Va-t'en");
    EXPECT_EQ(exact.filled[1].memory, "own");
    EXPECT_TRUE(exact.filled[1].needsReview); // the sister game says otherwise
    EXPECT_EQ(exact.filled[2].entry, 3u);
    EXPECT_EQ(exact.filled[2].text, "Pi\xE8""ces d'or"); // in the table's code page
    EXPECT_FALSE(exact.filled[2].needsReview);           // one translation, twice

    // With minimum 60, entry 1 also fills from "Give me the swords", at distance 1 of 18, which is
    // 94.4 and so 94. Entry 4 fills from the sentence with the other token.
    const Pretranslation fuzzy = run(memories, 60);
    ASSERT_EQ(fuzzy.filled.size(), 5u);
    EXPECT_EQ(fuzzy.filled[1].entry, 1u);
    EXPECT_EQ(fuzzy.filled[1].similarity, 94);
    EXPECT_TRUE(fuzzy.filled[1].needsReview);
    EXPECT_EQ(fuzzy.filled[1].source, "Give me the swords");
    // Filled as the memory has it, its token too: the checks then find the token.
    EXPECT_EQ(fuzzy.filled[4].entry, 4u);
    EXPECT_EQ(fuzzy.filled[4].text, "Attends l\xE0, <PRO_HESHE>.");
    // A minimum of 95 drops both fuzzy fills, since 94 and entry 4's score are below it, which
    // leaves the three exact ones.
    EXPECT_TRUE(run(memories, 95).filled.size() == 3u);
}

TEST_F(PretranslateFixture, ATranslationTheCodePageCannotHoldIsReportedNotFilled)
{
    MemorySet memories;
    memories.add(std::make_unique<TranslationMemory>(
        "ru", std::vector<MemoryUnit> {{"Hello", "Привет", {}}, {"Go away", "Go away", {}}, {"Gold coins", "Or", {}}}));
    // "Привет" has no Windows-1252 bytes, so entry 0 is reported, not filled. "Go away" would
    // leave entry 2 as it is, so only entry 3 is filled.
    const Pretranslation result = run(memories, 100);
    ASSERT_EQ(result.unfilled.size(), 1u);
    EXPECT_EQ(result.unfilled[0].entry, 0u);
    EXPECT_NE(result.unfilled[0].reason.find("cannot hold"), std::string::npos) << result.unfilled[0].reason;
    ASSERT_EQ(result.filled.size(), 1u); // a translation that changes nothing is no fill
    EXPECT_EQ(result.filled[0].entry, 3u);
}

TEST_F(PretranslateFixture, TheFemaleTextIsFilledWhereItStillReadsAsTheReference)
{
    MemorySet memories;
    memories.add(std::make_unique<TranslationMemory>(
        "m", std::vector<MemoryUnit> {{"Hello", "Salut", std::string("Salut, elle")}, {"Go away", "Va-t'en", {}},
                                      {"Gold coins", "Or", {}}}));
    TableBuilder female = reference;
    female.texts[3] = "Pièces";
    const auto femaleTable = female.loaded();
    // The female table's entry 3 no longer reads as the reference, so its female text is left
    // alone. Entry 0 takes the memory's female translation, and entry 2, having none, takes the
    // plain one.
    const Pretranslation result = run(memories, 100, femaleTable.get());
    ASSERT_EQ(result.filled.size(), 3u);
    EXPECT_EQ(result.filled[0].femaleText, "Salut, elle");
    EXPECT_EQ(result.filled[1].femaleText, "Va-t'en");
    EXPECT_FALSE(result.filled[2].femaleText); // translated already
}

TEST(MemorySources, TheTableItselfGivesItsTranslatedEntries)
{
    const auto reference = TableBuilder().add("Yes").add("No").add("Maybe").loaded();
    const auto table = TableBuilder().add("Oui").add("No").add("Peut-\xEAtre").loaded();
    const auto female = TableBuilder().add("Oui").add("No").add("Peut-\xEAtre, elle").loaded();
    // Only entries whose text differs from the reference become units, so "No" is left out. The
    // Windows-1252 bytes turn into UTF-8, for example \xEA into \xC3\xAA.
    const auto memory = memoryOfTable("table", {*reference, Western}, {*table, Western}, female.get());
    ASSERT_EQ(memory->unitCount(), 2u);
    EXPECT_EQ(memory->unit(1).source, "Maybe");
    EXPECT_EQ(memory->unit(1).translation, "Peut-\xC3\xAAtre");
    EXPECT_EQ(memory->unit(1).femaleTranslation, "Peut-\xC3\xAAtre, elle");
}

} // namespace
} // namespace tw
