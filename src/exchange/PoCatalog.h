#pragma once

#include "base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// One message of a PO file, its texts in UTF-8.
struct PoMessage {
    bool hasContext = false;
    std::string context;          // msgctxt
    std::string source;           // msgid
    std::string translation;      // msgstr
    std::string extractedComment; // "#." lines, for the translator
    bool fuzzy = false;
};

// Writes the messages as a PO file in UTF-8 with its header, through gettext's own library.
Result formatPoCatalog(const std::vector<PoMessage>& messages, std::string& bytes);

// Reads a whole PO file through gettext's own library into its messages, the header and obsolete
// messages left out. Refuses a syntax error or a duplicate message (naming the line), a charset
// other than UTF-8 and a message with plural forms; `where` names the file in the reason.
Result parsePoCatalog(std::string_view bytes, const std::string& where, std::vector<PoMessage>& messages);

} // namespace tw
