#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The texts of every message box, prompt and notice, each under the key a language file names it by.
enum class MessageKey : std::size_t {
    NotFound, NFCaption, DlgCaption, DlgLabel, SavCaption, SavLabel, NotSave, NotSaveCaption,
    SettingCaption, SettingPrompt, SearchCaption, SearchPrompt, QueryNotFound, QueryCaption,
};

struct MessageDefinition {
    MessageKey key;
    std::string_view name; // the key in a language file
    std::string_view initialText; // the English text the window starts with
};

// Every message once, in the order of MessageKey.
inline constexpr std::array MessageDefinitions = std::to_array<MessageDefinition>({
    {MessageKey::NotFound, "NotFound", "Dialog.tlk is not found!!"},
    {MessageKey::NFCaption, "NFCaption", "Error"},
    {MessageKey::DlgCaption, "DlgCaption", "Loading..."},
    {MessageKey::DlgLabel, "DlgLabel", "Please wait while loading."},
    {MessageKey::SavCaption, "SavCaption", "Saving..."},
    {MessageKey::SavLabel, "SavLabel", "Please wait while saving."},
    {MessageKey::NotSave, "NotSave", "Data is modified and not saved.Do you save data?"},
    {MessageKey::NotSaveCaption, "NotSaveCaption", "Caution"},
    {MessageKey::SettingCaption, "SettingCaption", "Setting"},
    {MessageKey::SettingPrompt, "SettingPrompt", "dialog.tlk's path:"},
    {MessageKey::SearchCaption, "SearchCaption", "Search"},
    {MessageKey::SearchPrompt, "SearchPrompt", "Search String:"},
    {MessageKey::QueryNotFound, "QueryNotFound", "Search string is not found."},
    {MessageKey::QueryCaption, "QueryCaption", "Not Found"},
});
inline constexpr std::size_t MessageKeyCount = MessageDefinitions.size();

constexpr const MessageDefinition& definitionOf(MessageKey key)
{
    return MessageDefinitions[std::size_t(key)];
}

class MessageTexts {
public:
    // The English texts the window starts with.
    MessageTexts();

    const std::string& operator[](MessageKey key) const { return texts_[std::size_t(key)]; }
    void set(MessageKey key, std::string text) { texts_[std::size_t(key)] = std::move(text); }

private:
    std::array<std::string, MessageKeyCount> texts_;
};

} // namespace tw
