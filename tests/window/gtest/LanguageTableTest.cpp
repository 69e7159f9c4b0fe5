/*
 * Checks the table of language rows against the message texts and the reading of a language file
 * into one text per row. MessageTexts holds one initial text per MessageKey, and each message row
 * of LanguageRows must point to a distinct message with a matching key name. readLanguageFile
 * takes each row's section and key from an ini file and falls back to the row's own fallback where
 * the file has no value. The tests pin section and key matching that ignores case, value trimming,
 * empty values and raw bytes.
 */
#include "support/TempFolder.h"
#include "window/LanguageTable.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace tw {
namespace {

using testing::TempFolder;
using testing::writeFile;

// This is the one message row whose fallback differs from the initial message text (it uses
// "string", not "String"), and it is also the row that Dialog/SearchPrompt fills below.
constexpr std::size_t SearchPromptRow = 45; // row 46, counted from 0

TEST(MessageTexts, StartInEnglishAndTakeAnyText)
{
    MessageTexts texts;
    EXPECT_EQ(texts[MessageKey::SearchPrompt], "Search String:");
    texts.set(MessageKey::SearchPrompt, "");
    EXPECT_EQ(texts[MessageKey::SearchPrompt], "");
}

TEST(LanguageTable, MessageRowsCoverEveryMessageOnceWithItsInitialText)
{
    const MessageTexts initial;
    std::set<MessageKey> covered;
    // Each message row must name a message not seen before, and its key must be that message's
    // definition name.
    for (std::size_t i = 0; i < LanguageRowCount; ++i) {
        const LanguageRow& row = LanguageRows[i];
        if (row.kind != LanguageTargetKind::Message)
            continue;
        SCOPED_TRACE(row.key);
        EXPECT_TRUE(covered.insert(row.message).second);
        EXPECT_EQ(row.key, definitionOf(row.message).name);
        if (i == SearchPromptRow)
            EXPECT_EQ(row.fallback, "Search string:");
        else
            EXPECT_EQ(row.fallback, initial[row.message]);
    }
    // Together with the uniqueness check above, this equal count means every message has exactly
    // one row.
    EXPECT_EQ(covered.size(), MessageKeyCount);
}

TEST(LanguageTable, EveryCommandHasACaptionAndAHintAndEveryKeyOneRowExceptFont)
{
    // These are the only sections a row may use; a row with any other section fails the first
    // expectation.
    const std::set<std::string_view> sections = {"FormData", "File", "Edit", "Language", "Error", "Dialog", "Caution"};
    std::map<std::string_view, int> captions, hints;
    std::map<std::pair<std::string_view, std::string_view>, int> keys;
    for (const LanguageRow& row : LanguageRows) {
        EXPECT_TRUE(sections.contains(row.section)) << row.section;
        ++keys[{row.section, row.key}];
        if (row.kind == LanguageTargetKind::CommandCaption)
            ++captions[row.target];
        if (row.kind == LanguageTargetKind::CommandHint)
            ++hints[row.target];
    }
    // Comparing the maps checks both that each command target has a hint and that its caption and
    // hint appear the same number of times.
    EXPECT_EQ(captions, hints);
    EXPECT_EQ(captions.size(), 12u);
    // Each section/key pair appears once, except pairs whose key is "Font", which must appear
    // twice.
    for (const auto& [key, count] : keys)
        EXPECT_EQ(count, key.second == "Font" ? 2 : 1) << key.first << "/" << key.second;
}

TEST(LanguageTable, AMissingFileGivesEveryDefault)
{
    TempFolder folder;
    auto texts = readLanguageFile(IniFile(FileSystem::real(), folder / "english.ini"));
    // The failure message counts rows from 1, so row i is printed as i + 1.
    for (std::size_t i = 0; i < LanguageRowCount; ++i)
        EXPECT_EQ(texts[i], LanguageRows[i].fallback) << "row " << i + 1;
    EXPECT_EQ(texts[23], "Setting...");
    EXPECT_EQ(texts[30], "English");
    EXPECT_EQ(texts[32], "Japanese");
}

TEST(LanguageTable, ReadsTheKeysAFileHoldsAndDefaultsTheOthers)
{
    TempFolder folder;
    // The file mixes cases ("[edit]", "font"), puts spaces around "=" with a trailing blank,
    // leaves one value empty and holds raw non-ASCII bytes.
    writeFile(folder / "lang.ini",
              "[FormData]\r\n"
              "Caption=Talkwarden JP\r\n"
              "String Data=\r\n"
              "FontName=\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e\r\n"
              "[edit]\r\n"
              "font=Schrift\r\n"
              "[Dialog]\r\n"
              "SearchPrompt = Suchtext: \r\n");

    auto texts = readLanguageFile(IniFile(FileSystem::real(), folder / "lang.ini"));

    // Rows 21 and 22 both take "Schrift" from the one Font key, row 3 keeps the empty value
    // instead of its fallback, and row 1 keeps the file's bytes unchanged.
    std::map<std::size_t, std::string> changed = {
        {0, "Talkwarden JP"},
        {1, "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e"},
        {3, ""},
        {21, "Schrift"},
        {22, "Schrift"},
        {SearchPromptRow, "Suchtext:"},
    };
    for (std::size_t i = 0; i < LanguageRowCount; ++i) {
        auto found = changed.find(i);
        EXPECT_EQ(texts[i], found != changed.end() ? found->second : std::string(LanguageRows[i].fallback))
            << "row " << i + 1;
    }
}

} // namespace
} // namespace tw
