/*
 * Names every replaceable tool text as an enumerator and defines, per enumerator, its language
 * file key and its English default. ToolTexts stores one string per row, plus one per row of
 * FindingTextDefinitions. A text's enumerator number is its row in ToolTextDefinitions and its
 * slot in ToolTexts. That is why the rows must follow the enum order, which ToolTexts.cpp checks
 * at compile time.
 */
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
    // The Tools menu and entry list commands.
    ToolsMenu, EntryList, EntryListHint,
    // Female table: its command, column, filter, label, "same as male" choice and read-only
    // notice.
    FemaleText, FemaleTextHint, FemaleColumn, OnlyFemaleDiffers, FemaleTextLabel, SameAsMale, FemaleTableReadOnly,
    // Read-only notice when no entry is shown.
    NoEntryShown,
    // Reference table commands.
    ReferenceTable, ReferenceTableHint, CloseReference, CloseReferenceHint,
    // PO export and import, and the change history commands with their hints.
    ExportPo, ExportPoHint, ImportPo, ImportPoHint, UndoChange, UndoChangeHint, RedoChange, RedoChangeHint,
    // Entry list caption and filter options.
    ListCaption, FilterHint, MatchCase, WholeText, RegularExpression, OnlyChanged, OnlySame,
    // List columns and the reference text labels.
    NumberColumn, TextColumn, ReferenceColumn, StateColumn, ReferenceText, NoReferenceText,
    // Status figures and the pattern error; their defaults hold %1 and %2 placeholders.
    ShownFigure, ChangedFigure, DifferFigure, PatternError,
    // Reference table dialog.
    ReferenceCaption, ReferenceFile, ReferenceCodePage, Browse,
    // Reverting entries to the text as loaded.
    RevertEntries, Revert, LoadedText,
    // Spelling language menu and the text box's context menu entries.
    SpellingLanguage, SpellingLanguageHint, SpellingNone, AddToDictionary, NoSuggestions,
    // Findings: filter, column, label, dismissal and its failure message.
    OnlyWithFindings, ChecksColumn, FindingsLabel, NoFindings, Dismiss, DismissFailed,
    // Adding entries at the end and removing trailing empty ones.
    AddEntries, AddEntriesHint, RemoveTrailing, RemoveTrailingHint, AddEntriesCaption, AddEntriesPrompt,
    // Sound and flag fields of an entry.
    RemovedCaption, RemovedEntries, SoundColumn, SoundField, FlagsField, TextFlag, SoundFlag, StandardFlag,
    // Variance fields and the messages for a bad sound name or field number.
    TokensFlag, OtherFlags, VolumeField, PitchField, FlagsFollow, BadSoundName, BadFieldNumber,
    // Messages for files that could not be read or written.
    PoNotRead, PoNotWritten, PatchNotRead, PatchNotWritten, FemaleNotWritten, FemaleCountDiffers, FemaleNotRead,
    // Warnings, the changed-on-disk question and the PO import summary.
    ReferenceNotRead, WarningCaption, ChangedOnDiskCaption, ChangedOnDisk, ImportPoCaption, ImportedCounts,
    // Entry text label and the to-do navigation commands.
    EntryTextLabel, NextToDo, NextToDoHint, PreviousToDo, PreviousToDoHint, CheckUntranslated,
    // Spreadsheet export and import, and statistics.
    ExportSheet, ExportSheetHint, ImportSheet, ImportSheetHint, Statistics, StatisticsHint, SheetNotRead,
    // Spreadsheet messages and the statistics dialog lines.
    SheetNotWritten, ImportSheetCaption, SheetImportedCounts, StatisticsCaption, StatisticsTable, StatisticsFemale,
    // Statistics group names.
    StatisticsGroup, EmptyGroup, TranslatedGroup, UntranslatedGroup, NeedsReviewGroup, WithFindingsGroup,
    // A new text needs an enumerator here and a row at the same place in ToolTextDefinitions;
    // otherwise the static_assert in ToolTexts.cpp fails.
    TranslatedFigure,
};

// One row of ToolTextDefinitions: which text it defines, its key, and the text used when the key
// is missing or no language file is read.
struct ToolTextDefinition {
    // Must equal the row's index.
    ToolText text;
    // Key under ToolTextSection that ToolTexts(const IniFile&) reads.
    std::string_view key;
    std::string_view fallback; // %1 and %2 stand for the numbers a figure or an error fills in
};

// Section shared by the tool texts and the finding texts of a language file.
inline constexpr std::string_view ToolTextSection = "Tools";

// Every text once, in the order of ToolText.
inline constexpr std::array ToolTextDefinitions = std::to_array<ToolTextDefinition>({
    {ToolText::ToolsMenu, "Tools", "&Tools"},
    {ToolText::EntryList, "EntryList", "&Entry List"},
    {ToolText::EntryListHint, "EntryListHint", "Show every entry in a list"},
    {ToolText::FemaleText, "FemaleText", "&Female Text"},
    {ToolText::FemaleTextHint, "FemaleTextHint", "Edit the female text of the shown entry"},
    {ToolText::FemaleColumn, "FemaleColumn", "Female"},
    {ToolText::OnlyFemaleDiffers, "OnlyFemaleDiffers", "Only where female differs"},
    {ToolText::FemaleTextLabel, "FemaleTextLabel", "Female text"},
    {ToolText::SameAsMale, "SameAsMale", "Same as &male"},
    {ToolText::FemaleTableReadOnly, "FemaleTableReadOnly", "Read-only: the female table has another number of entries than the table."},
    {ToolText::NoEntryShown, "NoEntryShown", "Read-only: no entry is shown."},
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
    {ToolText::AddEntries, "AddEntries", "&Add Entries..."},
    {ToolText::AddEntriesHint, "AddEntriesHint", "Add empty entries at the end of the table"},
    {ToolText::RemoveTrailing, "RemoveTrailing", "Re&move Empty Entries at the End"},
    {ToolText::RemoveTrailingHint, "RemoveTrailingHint", "Remove the entries at the end that have no text and no sound"},
    {ToolText::AddEntriesCaption, "AddEntriesCaption", "Add Entries"},
    {ToolText::AddEntriesPrompt, "AddEntriesPrompt", "How many empty entries to add at the end:"},
    {ToolText::RemovedCaption, "RemovedCaption", "Remove Empty Entries"},
    {ToolText::RemovedEntries, "RemovedEntries", "%1 empty entries were removed at the end."},
    {ToolText::SoundColumn, "SoundColumn", "Sound"},
    {ToolText::SoundField, "SoundField", "&Sound:"},
    {ToolText::FlagsField, "FlagsField", "Flags:"},
    {ToolText::TextFlag, "TextFlag", "Text"},
    {ToolText::SoundFlag, "SoundFlag", "Sound"},
    {ToolText::StandardFlag, "StandardFlag", "Standard message"},
    {ToolText::TokensFlag, "TokensFlag", "Tokens"},
    {ToolText::OtherFlags, "OtherFlags", "other bits: %1"},
    {ToolText::VolumeField, "VolumeField", "&Volume variance:"},
    {ToolText::PitchField, "PitchField", "&Pitch variance:"},
    {ToolText::FlagsFollow, "FlagsFollow", "Flags follow the entry"},
    {ToolText::BadSoundName, "BadSoundName", "\"%1\" is not a sound name: up to 8 letters, digits or signs, no space, none of \\ / : * ? \" < > |"},
    {ToolText::BadFieldNumber, "BadFieldNumber", "%1 is not a number from 0 to %2"},
    {ToolText::PoNotRead, "PoNotRead", "The PO file cannot be read"},
    {ToolText::PoNotWritten, "PoNotWritten", "The PO file was not written"},
    {ToolText::PatchNotRead, "PatchNotRead", "The patch file cannot be read"},
    {ToolText::PatchNotWritten, "PatchNotWritten", "The patch file was not written"},
    {ToolText::FemaleNotWritten, "FemaleNotWritten", "The female table was not written"},
    {ToolText::FemaleCountDiffers, "FemaleCountDiffers", "dialogF.tlk has %1 entries, dialog.tlk %2"},
    {ToolText::FemaleNotRead, "FemaleNotRead", "dialogF.tlk cannot be read"},
    {ToolText::ReferenceNotRead, "ReferenceNotRead", "The reference table cannot be read"},
    {ToolText::WarningCaption, "WarningCaption", "Warning"},
    {ToolText::ChangedOnDiskCaption, "ChangedOnDiskCaption", "Changed on Disk"},
    {ToolText::ChangedOnDisk, "ChangedOnDisk", "%1 was changed by another program since it was read. Yes writes the table over it; No keeps it and writes nothing."},
    {ToolText::ImportPoCaption, "ImportPoCaption", "Import PO"},
    {ToolText::ImportedCounts, "ImportedCounts", "%1 entries changed, %2 female texts."},
    {ToolText::EntryTextLabel, "EntryTextLabel", "Text"},
    {ToolText::NextToDo, "NextToDo", "&Next to Do"},
    {ToolText::NextToDoHint, "NextToDoHint", "Show the next entry that still reads as the reference or has a finding"},
    {ToolText::PreviousToDo, "PreviousToDo", "&Previous to Do"},
    {ToolText::PreviousToDoHint, "PreviousToDoHint", "Show the previous entry that still reads as the reference or has a finding"},
    {ToolText::CheckUntranslated, "CheckUntranslated", "Check untranslated entries too"},
    {ToolText::ExportSheet, "ExportSheet", "Export &Spreadsheet..."},
    {ToolText::ExportSheetHint, "ExportSheetHint", "Write every entry to a spreadsheet for reviewers"},
    {ToolText::ImportSheet, "ImportSheet", "Import Sp&readsheet..."},
    {ToolText::ImportSheetHint, "ImportSheetHint", "Read the texts of a spreadsheet into the table"},
    {ToolText::Statistics, "Statistics", "S&tatistics..."},
    {ToolText::StatisticsHint, "StatisticsHint", "Count the entries and words translated and still to do"},
    {ToolText::SheetNotRead, "SheetNotRead", "The spreadsheet cannot be read"},
    {ToolText::SheetNotWritten, "SheetNotWritten", "The spreadsheet was not written"},
    {ToolText::ImportSheetCaption, "ImportSheetCaption", "Import Spreadsheet"},
    {ToolText::SheetImportedCounts, "SheetImportedCounts", "%1 entries changed: %2 texts, %3 female texts, %4 sounds."},
    {ToolText::StatisticsCaption, "StatisticsCaption", "Statistics"},
    {ToolText::StatisticsTable, "StatisticsTable", "Table: %1 entries"},
    {ToolText::StatisticsFemale, "StatisticsFemale", "Female table: %1 entries"},
    {ToolText::StatisticsGroup, "StatisticsGroup", "%1: %2 entries, %3 words"},
    {ToolText::EmptyGroup, "EmptyGroup", "Empty"},
    {ToolText::TranslatedGroup, "TranslatedGroup", "Translated"},
    {ToolText::UntranslatedGroup, "UntranslatedGroup", "Untranslated"},
    {ToolText::NeedsReviewGroup, "NeedsReviewGroup", "Needs review"},
    {ToolText::WithFindingsGroup, "WithFindingsGroup", "With findings"},
    {ToolText::TranslatedFigure, "TranslatedFigure", "%1% translated"},
});
// Taken from the row count, so texts_ has exactly one slot per row.
inline constexpr std::size_t ToolTextCount = ToolTextDefinitions.size();

// The texts, bytes in the code page like every text of a language file.
class ToolTexts {
public:
    // The defaults, as the window starts.
    ToolTexts();
    // Reads every text from the file's section Tools, with its default when missing.
    explicit ToolTexts(const IniFile& languageFile);

    // Indexes by the enumerator's number, which is valid because row i defines text i. The
    // reference lives as long as this object.
    const std::string& operator[](ToolText text) const { return texts_[std::size_t(text)]; }
    // The text that tells a kind of finding in words, under the key the check module gives it: that
    // of FindingTextDefinitions[definition].
    const std::string& finding(std::size_t definition) const { return findings_[definition]; }

private:
    // Slot i holds the text of ToolText value i.
    std::array<std::string, ToolTextCount> texts_;
    // Indexed by a row of FindingTextDefinitions; callers must pass an index below
    // FindingTextCount.
    std::array<std::string, FindingTextCount> findings_;
};

} // namespace tw
