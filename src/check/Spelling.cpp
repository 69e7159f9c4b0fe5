/*
 * Finds the dictionaries installed in a folder and wraps one of them in Hunspell for checking
 * words and suggesting others. open lists the folder, picks the dictionary through
 * chooseDictionary and reads the personal word list, and only then builds the object, so a failure
 * at any step leaves `spelling` untouched. Words come in as UTF-16 and go to UTF-8, and then
 * through the converters both ways when the dictionary uses another character set. Answers of
 * knows are remembered in known_, and learn drops the remembered answer for each word it adds.
 */
#include "check/Spelling.h"

#include "check/DictionaryNames.h"
#include "fileio/LineFile.h"
#include "text/CharacterConverter.h"
#include "text/CodePage.h"

#include <algorithm>
#include <stdexcept>
#include <hunspell.hxx>

namespace tw {
namespace {

constexpr std::string_view AffixExtension = ".aff";
constexpr std::string_view WordsExtension = ".dic";

} // namespace

std::vector<std::string> installedDictionaries(FileSystem& files, const std::string& folder)
{
    std::vector<std::string> names;
    // A folder that cannot be listed gives no dictionaries, just as an empty one does.
    if (files.namesIn(folder, names) != 0)
        return {};
    std::vector<std::string> dictionaries;
    for (const std::string& name : names) {
        // A name counts only when both NAME.aff and NAME.dic are present; a lone .dic is skipped.
        if (!name.ends_with(AffixExtension))
            continue;
        const std::string language = name.substr(0, name.size() - AffixExtension.size());
        if (std::find(names.begin(), names.end(), language + std::string(WordsExtension)) != names.end())
            dictionaries.push_back(language);
    }
    std::sort(dictionaries.begin(), dictionaries.end());
    return dictionaries;
}

Result Spelling::open(FileSystem& files, const SpellingPlaces& places, std::string_view language,
                      std::unique_ptr<Spelling>& spelling)
{
    const std::vector<std::string> installed = installedDictionaries(files, places.dictionaryFolder);
    if (installed.empty())
        return Result::refused("Unknown dictionary '" + std::string(language) + "': no dictionaries are installed in " +
                               places.dictionaryFolder + ".");
    std::string dictionary;
    TW_TRY(chooseDictionary(installed, language, dictionary));
    std::vector<std::string> personalWords;
    // The list is read before the dictionary is loaded, so a failed read refuses without loading
    // anything.
    if (!places.personalWordsFile.empty())
        TW_TRY(readLines(files, places.personalWordsFile, personalWords));
    std::unique_ptr<Spelling> opened;
    // A std::runtime_error thrown while building becomes a refusal that names the dictionary;
    // other exceptions pass through.
    try {
        opened.reset(new Spelling(files, places, dictionary));
    } catch (const std::runtime_error& unconvertible) {
        return Result::refused("The dictionary '" + dictionary + "' cannot be used: " + unconvertible.what());
    }
    for (const std::string& word : personalWords)
        opened->learn(word);
    spelling = std::move(opened);
    return Result::success();
}

Spelling::Spelling(FileSystem& files, SpellingPlaces places, std::string language)
    : files_(files), places_(std::move(places)), language_(std::move(language))
{
    const std::string stem = places_.dictionaryFolder + "/" + language_;
    hunspell_ = std::make_unique<Hunspell>((stem + std::string(AffixExtension)).c_str(),
                                           (stem + std::string(WordsExtension)).c_str());
    const std::string& encoding = hunspell_->get_dict_encoding();
    // Converters are made only for a dictionary that is not UTF-8; without them, toDictionary and
    // suggestions pass the UTF-8 on as it is.
    if (encoding != "UTF-8") {
        toDictionary_ = std::make_unique<CharacterConverter>(encoding.c_str(), "UTF-8");
        fromDictionary_ = std::make_unique<CharacterConverter>("UTF-8", encoding.c_str());
    }
}

Spelling::~Spelling() = default;

std::optional<std::string> Spelling::toDictionary(std::string_view utf8) const
{
    return toDictionary_ ? toDictionary_->convertText(utf8) : std::string(utf8);
}

bool Spelling::knows(std::u16string_view word)
{
    // The cache is keyed by the UTF-16 word, so a repeated word skips both conversion and lookup.
    const auto known = known_.find(std::u16string(word));
    if (known != known_.end())
        return known->second;
    // A word that the dictionary's character set cannot hold is no word of it.
    const std::optional<std::string> spelled = toDictionary(utf16ToUtf8(word));
    const bool isKnown = spelled && hunspell_->spell(*spelled);
    known_.emplace(word, isKnown);
    return isKnown;
}

std::vector<std::u16string> Spelling::suggestions(std::u16string_view word)
{
    const std::optional<std::string> spelled = toDictionary(utf16ToUtf8(word));
    if (!spelled)
        return {};
    std::vector<std::u16string> suggested;
    for (const std::string& suggestion : hunspell_->suggest(*spelled)) {
        // A suggestion that cannot be converted back to UTF-8 is dropped.
        const std::optional<std::string> utf8 = fromDictionary_ ? fromDictionary_->convertText(suggestion) : suggestion;
        if (utf8)
            suggested.push_back(utf8ToUtf16(*utf8));
    }
    return suggested;
}

Result Spelling::addToPersonalWords(std::u16string_view word)
{
    const std::string utf8 = utf16ToUtf8(word);
    if (places_.personalWordsFile.empty())
        return Result::refused("There is no personal word list to add \"" + utf8 + "\" to.");
    // The line is written first and the word is learnt only if that succeeds, so a failed write
    // changes neither the file nor the dictionary.
    TW_TRY(addLine(files_, places_.personalWordsFile, utf8));
    learn(utf8);
    return Result::success();
}

void Spelling::learn(const std::string& utf8Word)
{
    if (const std::optional<std::string> spelled = toDictionary(utf8Word))
        hunspell_->add(*spelled);
    // Drops a cached answer that may have been false, so the next knows asks Hunspell again; this
    // happens even when the word could not be converted.
    known_.erase(utf8ToUtf16(utf8Word));
}

} // namespace tw
