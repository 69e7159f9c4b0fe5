/*
 * Turns values into fields of the tab-separated records: text with backslash, tab, newline and
 * carriage return escaped, and a fingerprint as fixed-width lowercase hexadecimal.
 */
#include "check/RecordFields.h"

namespace tw {

std::string recordField(std::string_view field)
{
    std::string out;
    for (char c : field) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

std::string fingerprintField(std::uint64_t fingerprint)
{
    std::string hex(16, '0');
    // Fills from the last digit back, four bits a step, so 0x1F gives fifteen zeros, then 1, then
    // f.
    for (int i = 15; i >= 0; --i, fingerprint >>= 4)
        hex[std::size_t(i)] = "0123456789abcdef"[fingerprint & 0xF];
    return hex;
}

} // namespace tw
