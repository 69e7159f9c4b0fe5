#pragma once

#include "base/Result.h"
#include "fileio/FileSystem.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Hunspell;

namespace tw {

class CharacterConverter;

// Where spelling looks: the installed dictionaries (a NAME.aff and a NAME.dic each) and the user's
// personal word list (UTF-8, one word a line), which every dictionary knows beside its own words.
struct SpellingPlaces {
    std::string dictionaryFolder = "/usr/share/hunspell";
    std::string personalWordsFile; // empty for none
};

// The names of the dictionaries in `folder`, sorted; none when it cannot be read.
std::vector<std::string> installedDictionaries(FileSystem& files, const std::string& folder);

// One language's dictionary with the personal words. Words are characters (UTF-16); what it once
// said of a word it remembers, since a table says the same words again and again.
class Spelling {
public:
    // Opens the dictionary `language` of the folder: a dictionary's name, or a language code that
    // names one dictionary ("pl" for "pl_PL"). Any other name is refused, naming the choices. The dictionary files themselves are read by the
    // spelling library.
    static Result open(FileSystem& files, const SpellingPlaces& places, std::string_view language,
                       std::unique_ptr<Spelling>& spelling);
    ~Spelling();
    Spelling(const Spelling&) = delete;
    Spelling& operator=(const Spelling&) = delete;

    const std::string& language() const { return language_; }
    bool knows(std::u16string_view word);
    // The dictionary's guesses of what a word it does not know was meant to be, best first.
    std::vector<std::u16string> suggestions(std::u16string_view word);
    // Adds the word to the personal word list on disk and knows it from then on; on failure
    // neither changes.
    Result addToPersonalWords(std::u16string_view word);

private:
    Spelling(FileSystem& files, SpellingPlaces places, std::string language);
    void learn(const std::string& utf8Word);
    // A word in UTF-8 in the dictionary's character set; nothing when that cannot hold it.
    std::optional<std::string> toDictionary(std::string_view utf8) const;

    FileSystem& files_;
    SpellingPlaces places_;
    std::string language_;
    std::unique_ptr<Hunspell> hunspell_;
    // Set when the dictionary's words are in another character set than UTF-8.
    std::unique_ptr<CharacterConverter> toDictionary_;
    std::unique_ptr<CharacterConverter> fromDictionary_;
    std::unordered_map<std::u16string, bool> known_;
};

} // namespace tw
