#include "window/ToolTexts.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Every text of the Tools section, the findings' included, is in both language files that ship
// with the program, and the Japanese one is translated.
TEST(ToolTexts, TheShippedLanguageFilesHoldEveryText)
{
    const std::string resources = std::string(TALKWARDEN_SOURCE_DIR) + "/resources/";
    const IniFile english(FileSystem::real(), resources + "english.ini");
    const IniFile japanese(FileSystem::real(), resources + "japanese.ini");
    constexpr std::string_view missing = "\x01";
    std::vector<std::pair<std::string_view, std::string_view>> keys;
    for (const ToolTextDefinition& text : ToolTextDefinitions)
        keys.emplace_back(text.key, text.fallback);
    for (const FindingTextDefinition& text : FindingTextDefinitions)
        keys.emplace_back(text.key, text.english);
    for (const auto& [key, fallback] : keys) {
        EXPECT_EQ(english.readString(ToolTextSection, key, missing), fallback) << key;
        const std::string translated = japanese.readString(ToolTextSection, key, missing);
        EXPECT_NE(translated, missing) << key;
        EXPECT_NE(translated, fallback) << key;
    }
}

} // namespace
} // namespace tw
