#pragma once

#include "talktable/EntryFields.h"
#include "talktable/TalkRecords.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::testing {

// An entry record with these fields, no text, and its text where the texts end.
inline TalkEntry emptyRecord(std::uint32_t textsEnd, const EntryFields& fields = {})
{
    TalkEntry record {};
    fields.putInto(record);
    record.setTextOffset(textsEnd);
    return record;
}

// The bytes of a dialog.tlk holding the table of `file` with `records` after its entries:
// EntryCount and StringsOffset follow, and the texts move along behind the records.
inline std::string withRecordsAppended(std::string_view file, const std::vector<TalkEntry>& records)
{
    TalkHeader header;
    std::copy_n(file.data(), HeaderSize, reinterpret_cast<char*>(&header));
    const std::uint32_t count = header.entryCount();
    const auto added = static_cast<std::uint32_t>(records.size());
    writeLittleEndian32(header.EntryCount, count + added);
    writeLittleEndian32(header.StringsOffset, readLittleEndian32(header.StringsOffset) + added * EntrySize);
    const std::size_t recordsEnd = HeaderSize + std::size_t(count) * EntrySize;
    std::string bytes(reinterpret_cast<const char*>(&header), HeaderSize);
    bytes.append(file.substr(HeaderSize, recordsEnd - HeaderSize));
    bytes.append(reinterpret_cast<const char*>(records.data()), records.size() * EntrySize);
    bytes.append(file.substr(recordsEnd));
    return bytes;
}

// The record of entry n in the bytes of a dialog.tlk.
inline TalkEntry recordIn(std::string_view file, std::uint32_t n)
{
    TalkEntry record;
    std::copy_n(file.data() + HeaderSize + std::size_t(n) * EntrySize, EntrySize, reinterpret_cast<char*>(&record));
    return record;
}

} // namespace tw::testing
