#pragma once

#include "check/Finding.h"
#include "settings/IniFile.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

// The texts of the Tools menu, the entry list, the reference table's dialog and the findings of
// the checks, which a language file replaces from its section Tools. Kept apart from the language table, whose rows are fixed.
enum class ToolText : std::size_t {
    ToolsMenu, EntryList, EntryListHint, ReferenceTable, ReferenceTableHint, CloseReference, CloseReferenceHint,
    ExportPo, ExportPoHint, ImportPo, ImportPoHint, UndoChange, UndoChangeHint, RedoChange, RedoChangeHint,
    ListCaption, FilterHint, MatchCase, WholeText, RegularExpression, OnlyChanged, OnlySame,
    NumberColumn, TextColumn, ReferenceColumn, StateColumn, ReferenceText, NoReferenceText,
    ShownFigure, ChangedFigure, DifferFigure, PatternError,
    ReferenceCaption, ReferenceFile, ReferenceCodePage, Browse,
    RevertEntries, Revert, LoadedText,
    SpellingLanguage, SpellingLanguageHint, SpellingNone, AddToDictionary, NoSuggestions,
    OnlyWithFindings, ChecksColumn, FindingsLabel, NoFindings, Dismiss, DismissFailed,
};

struct ToolTextDefinition {
    ToolText text;
    std::string_view key;
    std::string_view fallback; // %1 and %2 stand for the numbers a figure or an error fills in
};

inline constexpr std::string_view ToolTextSection = "Tools";

// Every text once, in the order of ToolText.
inline constexpr std::array ToolTextDefinitions = std::to_array<ToolTextDefinition>({
    {ToolText::ToolsMenu, "Tools", "&Tools"},
    {ToolText::EntryList, "EntryList", "&Entry List"},
    {ToolText::EntryListHint, "EntryListHint", "Show every entry in a list"},
    {ToolText::ReferenceTable, "ReferenceTable", "&Reference Table..."},
    {ToolText::ReferenceTableHint, "ReferenceTableHint", "Open a table to translate from"},
    {ToolText::CloseReference, "CloseReference", "&Close Reference Table"},
    {ToolText::CloseReferenceHint, "CloseReferenceHint", "Close the reference table"},
    {ToolText::ExportPo, "ExportPo", "E&xport PO..."},
    {ToolText::ExportPoHint, "ExportPoHint", "Write every entry to a PO file for a translation tool"},
    {ToolText::ImportPo, "ImportPo", "&Import PO..."},
    {ToolText::ImportPoHint, "ImportPoHint", "Read the translations of a PO file into the table"},
    {ToolText::UndoChange, "UndoChange", "&Undo Change"},
    {ToolText::UndoChangeHint, "UndoChangeHint", "Take back the last change of the table"},
    {ToolText::RedoChange, "RedoChange", "Re&do Change"},
    {ToolText::RedoChangeHint, "RedoChangeHint", "Make the change taken back again"},
    {ToolText::ListCaption, "ListCaption", "Entry List"},
    {ToolText::FilterHint, "FilterHint", "Filter"},
    {ToolText::MatchCase, "MatchCase", "Match case"},
    {ToolText::WholeText, "WholeText", "Whole text"},
    {ToolText::RegularExpression, "RegularExpression", "Regular expression"},
    {ToolText::OnlyChanged, "OnlyChanged", "Only changed"},
    {ToolText::OnlySame, "OnlySame", "Only same as reference"},
    {ToolText::NumberColumn, "NumberColumn", "No."},
    {ToolText::TextColumn, "TextColumn", "Text"},
    {ToolText::ReferenceColumn, "ReferenceColumn", "Reference"},
    {ToolText::StateColumn, "StateColumn", "State"},
    {ToolText::ReferenceText, "ReferenceText", "Reference text"},
    {ToolText::NoReferenceText, "NoReferenceText", "No reference text"},
    {ToolText::ShownFigure, "ShownFigure", "%1 shown"},
    {ToolText::ChangedFigure, "ChangedFigure", "%1 changed since loading"},
    {ToolText::DifferFigure, "DifferFigure", "%1 of %2 differ from the reference"},
    {ToolText::PatternError, "PatternError", "%1 (at character %2)"},
    {ToolText::ReferenceCaption, "ReferenceCaption", "Reference Table"},
    {ToolText::ReferenceFile, "ReferenceFile", "Table file:"},
    {ToolText::ReferenceCodePage, "ReferenceCodePage", "Code page:"},
    {ToolText::Browse, "Browse", "&Browse..."},
    {ToolText::RevertEntries, "RevertEntries", "Re&vert to Text as Loaded"},
    {ToolText::Revert, "Revert", "&Revert"},
    {ToolText::LoadedText, "LoadedText", "Text as loaded"},
    {ToolText::SpellingLanguage, "SpellingLanguage", "&Spelling Language"},
    {ToolText::SpellingLanguageHint, "SpellingLanguageHint", "Underline the words that the dictionary does not know"},
    {ToolText::SpellingNone, "SpellingNone", "&None"},
    {ToolText::AddToDictionary, "AddToDictionary", "&Add to Dictionary"},
    {ToolText::NoSuggestions, "NoSuggestions", "(no suggestions)"},
    {ToolText::OnlyWithFindings, "OnlyWithFindings", "Only with findings"},
    {ToolText::ChecksColumn, "ChecksColumn", "Checks"},
    {ToolText::FindingsLabel, "FindingsLabel", "Findings"},
    {ToolText::NoFindings, "NoFindings", "No findings"},
    {ToolText::Dismiss, "Dismiss", "&Dismiss"},
    {ToolText::DismissFailed, "DismissFailed", "The dismissal could not be kept: %1"},
});
inline constexpr std::size_t ToolTextCount = ToolTextDefinitions.size();

// The texts, bytes in the code page like every text of a language file.
class ToolTexts {
public:
    // The defaults, as the window starts.
    ToolTexts();
    // Reads every text from the file's section Tools, with its default when missing.
    explicit ToolTexts(const IniFile& languageFile);

    const std::string& operator[](ToolText text) const { return texts_[std::size_t(text)]; }
    // The text that tells a kind of finding in words, under the key the check module gives it.
    const std::string& operator[](FindingKind kind) const { return findings_[std::size_t(kind)]; }

private:
    std::array<std::string, ToolTextCount> texts_;
    std::array<std::string, FindingKindCount> findings_;
};

} // namespace tw
