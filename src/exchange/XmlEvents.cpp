/*
 * Runs an Expat parser over a document in memory and passes each element start, end and text to an
 * XmlEvents object, with namespaces removed from the names. A Reading pairs the parser with the
 * handler, so startElement can stop parsing once the handler has set a failure. readXml then
 * returns that failure instead of Expat's own error.
 */
#include "exchange/XmlEvents.h"

#include <expat.h>

#include <algorithm>
#include <memory>

namespace tw {
namespace {

// Expat joins a name's namespace and its local name with this.
constexpr char NamespaceSeparator = '\x01';

// In namespace mode Expat gives a name as namespace, separator, local name. The part after the
// last separator is kept, so a namespace, the separator and row give row, and a name without a
// namespace stays whole.
std::string_view localName(const char* name)
{
    const std::string_view full(name);
    const std::size_t separator = full.rfind(NamespaceSeparator);
    return separator == std::string_view::npos ? full : full.substr(separator + 1);
}

struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// The user data passed to every callback: the parser, so that startElement can stop it, and the
// handler that receives the events.
struct Reading {
    XML_Parser parser;
    XmlEvents& events;
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* reading = static_cast<Reading*>(data);
    reading->events.start(localName(name), attributes);
    // Stopping without resume makes XML_Parse return an error, which readXml recognises by the
    // failure set here.
    if (!reading->events.failure.ok())
        XML_StopParser(reading->parser, XML_FALSE);
}

void XMLCALL endElement(void* data, const XML_Char* name)
{
    static_cast<Reading*>(data)->events.end(localName(name));
}

void XMLCALL characters(void* data, const XML_Char* text, int length)
{
    static_cast<Reading*>(data)->events.text(std::string_view(text, std::size_t(length)));
}

} // namespace

Result readXml(std::string_view document, XmlEvents& events, const std::string& what)
{
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS("UTF-8", NamespaceSeparator));
    if (!parser)
        return Result::outOfMemory("There is not enough memory to read " + what + ".");
    Reading reading {parser.get(), events};
    XML_SetUserData(parser.get(), &reading);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler(parser.get(), characters);
    // XML_Parse takes an int length, so the document is passed in 16 MiB pieces and only the last
    // is marked final. The do-while means an empty document still gets one final call.
    constexpr std::size_t Piece = std::size_t(1) << 24;
    do {
        const std::size_t length = std::min(document.size(), Piece);
        const bool last = length == document.size();
        if (XML_Parse(parser.get(), document.data(), int(length), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            // A stop requested by startElement also shows up as a parse error, so the handler's
            // own reason is checked first.
            if (!events.failure.ok())
                return events.failure;
            return Result::refused(what + " is not well-formed XML (line " +
                                   std::to_string(XML_GetCurrentLineNumber(parser.get())) + "): " +
                                   XML_ErrorString(XML_GetErrorCode(parser.get())) + ".");
        }
        document.remove_prefix(length);
    } while (!document.empty());
    // end and text do not stop the parser themselves. A failure they set stops it at the next
    // start, or is returned here after the last piece.
    return events.failure;
}

std::string_view attributeOf(const char** attributes, std::string_view name)
{
    // Names and values alternate up to a null name, and names are matched by local name. A missing
    // attribute gives the same empty view as an empty value.
    for (; attributes[0]; attributes += 2)
        if (localName(attributes[0]) == name)
            return attributes[1];
    return {};
}

} // namespace tw
