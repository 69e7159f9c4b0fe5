#pragma once

#include "settings/IniFile.h"
#include "settings/MessageTexts.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

// What one text of a language file replaces.
enum class LanguageTargetKind {
    WindowCaption, // the main window's caption
    WindowFont,    // the face of the main window's font (an empty face changes nothing)
    ControlText,   // the text of a label or button, by its name
    MenuTitle,     // the title of a menu, by its name
    CommandCaption, // the caption of a command, by its name
    CommandHint,   // the hint of a command, by its name
    Message,       // one of the MessageTexts, by its key
};

struct LanguageRow {
    std::string_view section;
    std::string_view key;
    std::string_view fallback;
    LanguageTargetKind kind;
    std::string_view target {}; // the control, menu or command, by its name in the window's layout
    MessageKey message {};      // for a message
};

// A row that replaces a message, under its own key and with its initial text as the default.
constexpr LanguageRow messageRow(std::string_view section, MessageKey key)
{
    const MessageDefinition& message = definitionOf(key);
    return {section, message.name, message.initialText, LanguageTargetKind::Message, {}, key};
}

namespace language_rows {
using enum LanguageTargetKind;

inline constexpr std::array all = std::to_array<LanguageRow>({
    // clang-format off
    {"FormData", "Caption", "Talkwarden", WindowCaption},
    {"FormData", "FontName", "MS Sans Serif", WindowFont},
    {"FormData", "RefNum", "Reference Number", ControlText, "Label1"},
    {"FormData", "String Data", "String Data", ControlText, "Label2"},
    {"FormData", "Write", "WRITE", ControlText, "Button1"},
    {"FormData", "Reload", "RELOAD", ControlText, "Button2"},
    {"FormData", "Jump", "JUMP", ControlText, "Button3"},
    {"File", "File", "&File", MenuTitle, "File1"},
    {"File", "Open PAT", "&Open PAT", CommandCaption, "FileOpen1"},
    {"File", "FileOpenHint", "Open PAT File", CommandHint, "FileOpen1"},
    {"File", "Save PAT", "&Save PAT", CommandCaption, "FileSave"},
    {"File", "FileSaveHint", "Save PAT File", CommandHint, "FileSave"},
    {"File", "Exit", "E&xit", CommandCaption, "FileExit"},
    {"File", "FileExitHint", "Exit Application", CommandHint, "FileExit"},
    {"Edit", "Edit", "&Edit", MenuTitle, "Edit1"},
    {"Edit", "Copy", "&Copy", CommandCaption, "EditCopy1"},
    {"Edit", "CopyHint", "Copy", CommandHint, "EditCopy1"},
    {"Edit", "Cut", "Cu&t", CommandCaption, "EditCut1"},
    {"Edit", "CutHint", "Cut", CommandHint, "EditCut1"},
    {"Edit", "Paste", "&Paste", CommandCaption, "EditPaste1"},
    {"Edit", "PasteHint", "Paste", CommandHint, "EditPaste1"},
    // The Font command has no hint key of its own: both read Font.
    {"Edit", "Font", "&Font", CommandCaption, "EditFont"},
    {"Edit", "Font", "Font Setting", CommandHint, "EditFont"},
    // Unlike the designed captions, these three defaults carry no access key.
    {"Edit", "Setting", "Setting...", CommandCaption, "EditSetting"},
    {"Edit", "SettingHint", "Edit Settings", CommandHint, "EditSetting"},
    {"Edit", "Search", "Sea&rch", CommandCaption, "EditSearch"},
    {"Edit", "SearchHint", "Search strings", CommandHint, "EditSearch"},
    {"Edit", "SearchNext", "Search &Next", CommandCaption, "EditNext"},
    {"Edit", "SearchNextHint", "Search Next", CommandHint, "EditNext"},
    {"Language", "Language", "&Language", MenuTitle, "Language1"},
    {"Language", "English", "English", CommandCaption, "LangEng"},
    {"Language", "EngHint", "Use English", CommandHint, "LangEng"},
    {"Language", "Japanese", "Japanese", CommandCaption, "LangJp"},
    {"Language", "JpHint", "Use Japanese", CommandHint, "LangJp"},
    messageRow("Error", MessageKey::NotFound),
    messageRow("Error", MessageKey::NFCaption),
    messageRow("Error", MessageKey::QueryNotFound),
    messageRow("Error", MessageKey::QueryCaption),
    messageRow("Dialog", MessageKey::DlgCaption),
    messageRow("Dialog", MessageKey::DlgLabel),
    messageRow("Dialog", MessageKey::SavCaption),
    messageRow("Dialog", MessageKey::SavLabel),
    messageRow("Dialog", MessageKey::SettingCaption),
    messageRow("Dialog", MessageKey::SettingPrompt),
    messageRow("Dialog", MessageKey::SearchCaption),
    // The initial prompt reads "Search String:"; a language file without the key gives this one.
    {"Dialog", "SearchPrompt", "Search string:", Message, {}, MessageKey::SearchPrompt},
    messageRow("Caution", MessageKey::NotSave),
    messageRow("Caution", MessageKey::NotSaveCaption),
    // clang-format on
});

} // namespace language_rows

// The rows in the order in which a language file is read and applied.
inline constexpr std::array LanguageRows = language_rows::all;
inline constexpr std::size_t LanguageRowCount = LanguageRows.size();

// Reads every row from the file with its default, in order.
std::array<std::string, LanguageRowCount> readLanguageFile(const IniFile& file);

} // namespace tw
