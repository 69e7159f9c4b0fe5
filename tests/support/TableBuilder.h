#pragma once

#include "talktable/TalkTable.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::testing {

// Describes a small talk table for a test: its texts, and the bytes of a dialog.tlk that holds them.
struct TableBuilder {
    std::vector<std::string> texts;
    std::uint32_t stringsOffset = 0; // 0: where the texts really begin
    std::vector<std::uint32_t> textOffsets; // empty: the texts back to back
    std::optional<std::string> textArea;     // the file's bytes after the entry table; none: the texts

    TableBuilder& add(std::string_view text)
    {
        texts.emplace_back(text);
        return *this;
    }

    StagedTable staged() const
    {
        StagedTable table;
        const std::uint32_t count = static_cast<std::uint32_t>(texts.size());
        std::uint8_t header[18] = {'T', 'L', 'K', ' ', 'V', '1', ' ', ' ', 0, 0};
        writeLittleEndian32(header + 10, count);
        writeLittleEndian32(header + 14, stringsOffset ? stringsOffset : HeaderSize + EntrySize * count);
        std::copy(header, header + 18, reinterpret_cast<std::uint8_t*>(&table.header));
        std::uint32_t offset = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            TalkEntry entry {};
            entry.Flags[0] = std::uint8_t(i & 7);
            for (int k = 0; k < 8; ++k)
                entry.SoundResRef[k] = std::uint8_t(i % 3 == 0 ? 'A' + (i + k) % 26 : 0);
            entry.VolumeVariance[0] = std::uint8_t(i);
            entry.PitchVariance[3] = std::uint8_t(0x80 | i);
            entry.setTextOffset(textOffsets.empty() ? offset : textOffsets[i]);
            entry.setTextLength(static_cast<std::uint32_t>(texts[i].size()));
            offset += static_cast<std::uint32_t>(texts[i].size());
            table.entries.push_back(entry);
        }
        fillTextBlock(table);
        return table;
    }

    // The texts back to back in the staged table's block, as a load leaves them.
    void fillTextBlock(StagedTable& table) const
    {
        std::size_t total = 0;
        for (const std::string& text : texts)
            total += text.size();
        table.textBlock = std::make_unique_for_overwrite<char[]>(total);
        char* at = table.textBlock.get();
        for (const std::string& text : texts)
            at = std::copy(text.begin(), text.end(), at);
    }

    // The table in a store, as if it had been loaded.
    void loadInto(TalkTable& table) const { table.adopt(staged()); }
    // The same in a store of its own.
    std::unique_ptr<TalkTable> loaded() const
    {
        auto table = std::make_unique<TalkTable>();
        loadInto(*table);
        return table;
    }

    // The bytes of a dialog.tlk file holding the table.
    std::string fileBytes() const
    {
        StagedTable table = staged();
        std::string bytes(reinterpret_cast<const char*>(&table.header), HeaderSize);
        bytes.append(reinterpret_cast<const char*>(table.entries.data()), table.entries.size() * EntrySize);
        if (textArea)
            return bytes + *textArea;
        for (const std::string& text : texts)
            bytes += text;
        return bytes;
    }
};

// Entries whose texts are "text 0", "text 1", ...
inline TableBuilder numberedTable(std::uint32_t count = 10)
{
    TableBuilder builder;
    for (std::uint32_t i = 0; i < count; ++i)
        builder.add("text " + std::to_string(i));
    return builder;
}

// A store of its own holding `texts`, as if it had been loaded.
inline std::unique_ptr<TalkTable> tableOf(const std::vector<std::string>& texts)
{
    TableBuilder builder;
    builder.texts = texts;
    return builder.loaded();
}

} // namespace tw::testing
