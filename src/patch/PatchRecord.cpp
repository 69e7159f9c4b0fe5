/*
 * Splits patch files into records and writes records out. Parsing walks the bytes header by
 * header, copies each record's four length bytes as they stand and points its text into the file
 * rather than copying it. Writing emits the number, then those length bytes, then the text.
 */
#include "patch/PatchRecord.h"

#include "base/LittleEndian.h"

#include <cstring>

namespace tw {

Result parsePatchRecords(std::string_view file, std::uint32_t entryCount, const std::string& where,
                         std::vector<PatchRecord>& records)
{
    std::size_t position = 0;
    // An empty file gives no records and succeeds; records read before a refusal stay in
    // `records`.
    while (position < file.size()) {
        const std::size_t start = position;
        if (file.size() - position < PatchRecordHeaderSize)
            return Result::refused("\"" + where + "\" is cut short: the record at byte " + std::to_string(start) +
                                   " has no whole entry number and length.");
        const auto* head = reinterpret_cast<const std::uint8_t*>(file.data() + position);
        PatchRecord record;
        record.EntryNumber = readLittleEndian32(head);
        std::memcpy(record.TextLength, head + 4, 4);
        const std::uint32_t length = readLittleEndian32(record.TextLength);
        position += PatchRecordHeaderSize;
        // The entry is checked before the text, so a record naming an unknown entry is reported
        // even when its text is also cut short.
        if (record.EntryNumber >= entryCount)
            return Result::refused("\"" + where + "\" names entry " + std::to_string(record.EntryNumber) +
                                   " (record at byte " + std::to_string(start) + "), but the table has " +
                                   std::to_string(entryCount) + " entries.");
        // `position` never passes the size here, so the subtraction cannot wrap. A 10-byte file
        // whose one header states 5 bytes has 2 left and is refused.
        if (file.size() - position < length)
            return Result::refused("\"" + where + "\" is cut short: the text of entry " +
                                   std::to_string(record.EntryNumber) + " (record at byte " + std::to_string(start) +
                                   ") needs " + std::to_string(length) + " bytes, " +
                                   std::to_string(file.size() - position) + " are left.");
        record.TextBytes = EntryText::inBlock(file.data() + position);
        position += length;
        records.push_back(std::move(record));
    }
    return Result::success();
}

void appendPatchRecord(std::string& out, std::uint32_t entryNumber, const std::uint8_t lengthBytes[4],
                       std::string_view text)
{
    std::uint8_t number[4];
    writeLittleEndian32(number, entryNumber);
    out.append(reinterpret_cast<const char*>(number), 4);
    out.append(reinterpret_cast<const char*>(lengthBytes), 4);
    out.append(text);
}

} // namespace tw
