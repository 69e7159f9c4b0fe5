/*
 * Resolves a dictionary name that the user gave against the installed ones, and titles
 * dictionaries for menus. Both read the language code before the first '_' or '-'. An exact name
 * wins; otherwise the code must fit exactly one installed dictionary. Titles pair the English or
 * Japanese name of the code, taken from a fixed table, with the dictionary's own name.
 */
#include "check/DictionaryNames.h"

#include <algorithm>
#include <array>

namespace tw {
namespace {

struct LanguageName {
    std::string_view code;
    std::string_view english;
    std::string_view japanese; // UTF-8
};

// The languages of the dictionaries that are commonly installed, by their ISO 639 code.
constexpr auto LanguageNames = std::to_array<LanguageName>({
    {"af", "Afrikaans", "アフリカーンス語"},  {"ar", "Arabic", "アラビア語"},
    {"bg", "Bulgarian", "ブルガリア語"},       {"ca", "Catalan", "カタルーニャ語"},
    {"cs", "Czech", "チェコ語"},               {"da", "Danish", "デンマーク語"},
    {"de", "German", "ドイツ語"},              {"el", "Greek", "ギリシャ語"},
    {"en", "English", "英語"},                 {"eo", "Esperanto", "エスペラント語"},
    {"es", "Spanish", "スペイン語"},           {"et", "Estonian", "エストニア語"},
    {"eu", "Basque", "バスク語"},              {"fa", "Persian", "ペルシア語"},
    {"fi", "Finnish", "フィンランド語"},       {"fr", "French", "フランス語"},
    {"ga", "Irish", "アイルランド語"},         {"gl", "Galician", "ガリシア語"},
    {"he", "Hebrew", "ヘブライ語"},            {"hr", "Croatian", "クロアチア語"},
    {"hu", "Hungarian", "ハンガリー語"},       {"hy", "Armenian", "アルメニア語"},
    {"id", "Indonesian", "インドネシア語"},    {"is", "Icelandic", "アイスランド語"},
    {"it", "Italian", "イタリア語"},           {"ja", "Japanese", "日本語"},
    {"ko", "Korean", "韓国語"},                {"lt", "Lithuanian", "リトアニア語"},
    {"lv", "Latvian", "ラトビア語"},           {"nb", "Norwegian Bokmål", "ノルウェー語 (ブークモール)"},
    {"nl", "Dutch", "オランダ語"},             {"nn", "Norwegian Nynorsk", "ノルウェー語 (ニーノシュク)"},
    {"pl", "Polish", "ポーランド語"},          {"pt", "Portuguese", "ポルトガル語"},
    {"ro", "Romanian", "ルーマニア語"},        {"ru", "Russian", "ロシア語"},
    {"sk", "Slovak", "スロバキア語"},          {"sl", "Slovenian", "スロベニア語"},
    {"sr", "Serbian", "セルビア語"},           {"sv", "Swedish", "スウェーデン語"},
    {"th", "Thai", "タイ語"},                  {"tr", "Turkish", "トルコ語"},
    {"uk", "Ukrainian", "ウクライナ語"},       {"vi", "Vietnamese", "ベトナム語"},
    {"zh", "Chinese", "中国語"},
});

// The language code of a dictionary's name: what comes before "_" or "-" ("pl" of "pl_PL").
std::string_view languageCode(std::string_view dictionary)
{
    // With neither separator, find_first_of gives npos and the whole name is the code: "de" stays
    // "de", and "pt-BR" gives "pt".
    return dictionary.substr(0, dictionary.find_first_of("_-"));
}

// Joins names with ", "; an empty list gives an empty string.
std::string nameList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

} // namespace

Result chooseDictionary(const std::vector<std::string>& installed, std::string_view asked, std::string& chosen)
{
    // An installed name equal to the asked one is taken first, so asking for "en_US" among "en_US"
    // and "en_GB" is not ambiguous.
    if (std::find(installed.begin(), installed.end(), asked) != installed.end()) {
        chosen = asked;
        return Result::success();
    }
    // Only when no name matches exactly is the asked text compared with codes: "en" among "en_US"
    // and "en_GB" fits two and is refused, while "pl" among "pl_PL" fits one.
    std::vector<std::string> fitting;
    for (const std::string& name : installed)
        if (languageCode(name) == asked)
            fitting.push_back(name);
    // On either refusal below, `chosen` is left as it was.
    if (fitting.size() == 1) {
        chosen = fitting.front();
        return Result::success();
    }
    if (fitting.empty())
        return Result::refused("Unknown dictionary '" + std::string(asked) + "'; the installed ones are " +
                               nameList(installed) + ".");
    return Result::refused("The language '" + std::string(asked) + "' has several dictionaries: " + nameList(fitting) +
                           "; name one of them.");
}

std::string dictionaryTitle(std::string_view dictionary, NameLanguage language)
{
    // A dictionary whose code the table lacks is named by itself alone; "de_AT" in English becomes
    // "German (de_AT)".
    const std::string_view code = languageCode(dictionary);
    // Codes are compared exactly, so case matters: "PL_pl" finds no entry.
    const auto known = std::find_if(LanguageNames.begin(), LanguageNames.end(),
                                    [&](const LanguageName& name) { return name.code == code; });
    if (known == LanguageNames.end())
        return std::string(dictionary);
    const std::string_view name = language == NameLanguage::Japanese ? known->japanese : known->english;
    return std::string(name) + " (" + std::string(dictionary) + ")";
}

} // namespace tw
