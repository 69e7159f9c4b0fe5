/*
 * Writes and reads TMX documents. formatTmx builds the XML as one string, escaping every text and
 * dropping units that XML 1.0 cannot carry. parseTmx feeds the bytes to an expat parser whose
 * three callbacks share one TmxReading. startElement and endElement track whether the parser is
 * inside a <tu>, a <seg> or the unit's note, and characters appends text to the current variant or
 * note. When a </tu> closes, finishUnit turns the gathered variants into at most one TmxUnit.
 */
#include "exchange/TmxFile.h"

#include "base/AsciiCase.h"

#include <expat.h>

#include <memory>
#include <optional>

namespace tw {
namespace {

// Whether XML 1.0 can carry the character at all.
bool xmlCanCarry(unsigned char byte)
{
    // Bytes 0x80 and above pass, so UTF-8 sequences go through unexamined; only the C0 controls
    // other than tab, LF and CR are refused, while 0x7F passes.
    return byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r';
}

bool xmlCanCarry(std::string_view text)
{
    for (char c : text)
        if (!xmlCanCarry(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The text escaped for an element's content or an attribute; a CR goes as a reference, which a
// parser keeps, where a CR LF written as it is would come back as LF.
std::string escapedXml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Quotes are escaped because the same function fills attribute values delimited by double
        // quotes.
        case '"': out += "&quot;"; break;
        case '\r': out += "&#13;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

void appendVariant(std::string& out, const std::string& language, const std::string& text)
{
    out += "      <tuv xml:lang=\"" + escapedXml(language) + "\"><seg>" + escapedXml(text) + "</seg></tuv>\n";
}

} // namespace

std::string formatTmx(const std::vector<TmxUnit>& units, const TmxLanguages& languages, std::size_t* leftOut)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<tmx version=\"1.4\">\n"
                      "  <header creationtool=\"Talkwarden\" creationtoolversion=\"1\" segtype=\"block\" "
                      "o-tmf=\"tlk\" adminlang=\"en\" srclang=\"" +
                      escapedXml(languages.source) + "\" datatype=\"plaintext\"/>\n  <body>\n";
    std::size_t omitted = 0;
    for (const TmxUnit& unit : units) {
        // A unit is dropped whole if any one of its three texts fails, and it is counted in
        // omitted instead.
        if (!xmlCanCarry(unit.source) || !xmlCanCarry(unit.translation) || !xmlCanCarry(unit.note)) {
            ++omitted;
            continue;
        }
        out += "    <tu";
        if (!unit.id.empty())
            out += " tuid=\"" + escapedXml(unit.id) + "\"";
        out += ">\n";
        // The note is written before the variants because parseTmx only keeps a note that comes
        // before the first <tuv>, so this order lets the note come back on reading.
        if (!unit.note.empty())
            out += "      <note>" + escapedXml(unit.note) + "</note>\n";
        appendVariant(out, languages.source, unit.source);
        appendVariant(out, languages.target, unit.translation);
        out += "    </tu>\n";
    }
    out += "  </body>\n</tmx>\n";
    if (leftOut)
        *leftOut = omitted;
    return out;
}

namespace {

struct Variant {
    std::string language;
    std::string text;
};

// What the parser's callbacks gather.
struct TmxReading {
    std::string sourceLanguage;
    bool sawRoot = false;
    bool notTmx = false;
    bool inUnit = false;
    // Starts at 1 on <seg>. Elements nested in a segment only raise and lower it, and their text
    // still goes to the segment.
    int inSegment = 0; // depth within a <seg>
    bool inNote = false;
    std::string unitId;
    std::string note;
    bool hasNote = false;
    std::vector<Variant> variants;
    std::vector<TmxUnit>* units = nullptr;
};

std::string_view localName(const XML_Char* name)
{
    // The parser is created without namespace processing, so names arrive as written, prefix
    // included; that is why the language attribute is looked up as "xml:lang".
    return std::string_view(name);
}

const XML_Char* attribute(const XML_Char** attributes, std::string_view name)
{
    for (std::size_t i = 0; attributes[i]; i += 2)
        if (localName(attributes[i]) == name)
            return attributes[i + 1];
    return nullptr;
}

bool languageMatches(std::string_view wanted, std::string_view language)
{
    if (equalsIgnoringAsciiCase(wanted, language))
        return true;
    // For wanted "en", the language "EN-us" matches through the second test: the character after
    // the first two is '-', and "EN" equals "en" apart from case. "eng" does not match, nor does
    // "en" match a wanted "en-US".
    return language.size() > wanted.size() && language[wanted.size()] == '-' &&
           equalsIgnoringAsciiCase(language.substr(0, wanted.size()), wanted);
}

void finishUnit(TmxReading& reading)
{
    const std::vector<Variant>& variants = reading.variants;
    std::optional<std::size_t> source;
    const bool anySource = reading.sourceLanguage.empty() || equalsIgnoringAsciiCase(reading.sourceLanguage, "*all*");
    for (std::size_t i = 0; i < variants.size() && !source; ++i)
        if (anySource || languageMatches(reading.sourceLanguage, variants[i].language))
            source = i;
    if (!source)
        return;
    // A variant in exactly the source variant's language, case aside, is skipped. A region of it,
    // such as en-GB beside en, counts as a translation. Only the first such variant is used.
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (i == *source || equalsIgnoringAsciiCase(variants[i].language, variants[*source].language))
            continue;
        reading.units->push_back({reading.unitId, variants[*source].text, variants[i].text, reading.note});
        return;
    }
}

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    TmxReading& reading = *static_cast<TmxReading*>(data);
    const std::string_view element = localName(name);
    // The first element decides whether this is TMX; once notTmx is set, parseTmx feeds no further
    // pieces.
    if (!reading.sawRoot) {
        reading.sawRoot = true;
        reading.notTmx = element != "tmx";
        return;
    }
    if (reading.inSegment > 0) {
        ++reading.inSegment;
        return;
    }
    if (element == "header") {
        if (const XML_Char* language = attribute(attributes, "srclang"))
            reading.sourceLanguage = language;
    } else if (element == "tu") {
        reading.inUnit = true;
        reading.variants.clear();
        reading.note.clear();
        reading.hasNote = false;
        const XML_Char* id = attribute(attributes, "tuid");
        reading.unitId = id ? id : "";
    } else if (reading.inUnit && element == "tuv") {
        const XML_Char* language = attribute(attributes, "xml:lang");
        if (!language)
            language = attribute(attributes, "lang"); // TMX 1.1 names it so
        // A variant without a language gets an empty one. It can still be the source when the
        // header names no language, but languageMatches never matches it otherwise.
        reading.variants.push_back({language ? language : "", {}});
    } else if (reading.inUnit && element == "seg" && !reading.variants.empty()) {
        reading.inSegment = 1;
    } else if (reading.inUnit && element == "note" && !reading.hasNote && reading.variants.empty()) {
        reading.inNote = true;
    }
}

void XMLCALL endElement(void* data, const XML_Char* name)
{
    TmxReading& reading = *static_cast<TmxReading*>(data);
    // Inside a segment every end tag, </seg> included, only lowers the depth; the segment is over
    // when the depth reaches zero.
    if (reading.inSegment > 0) {
        --reading.inSegment;
        return;
    }
    const std::string_view element = localName(name);
    if (element == "note" && reading.inNote) {
        reading.inNote = false;
        reading.hasNote = true;
    } else if (element == "tu" && reading.inUnit) {
        finishUnit(reading);
        reading.inUnit = false;
    }
}

void XMLCALL characters(void* data, const XML_Char* text, int length)
{
    TmxReading& reading = *static_cast<TmxReading*>(data);
    // One run of text may come in several calls, so text is appended, never assigned.
    if (reading.inSegment > 0)
        reading.variants.back().text.append(text, static_cast<std::size_t>(length));
    else if (reading.inNote)
        reading.note.append(text, static_cast<std::size_t>(length));
}

struct ParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

} // namespace

Result parseTmx(std::string_view bytes, const std::string& where, std::vector<TmxUnit>& units, std::string* sourceLanguage)
{
    // The unique_ptr frees the parser on every return, the early refusals included.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter> parser(XML_ParserCreate(nullptr));
    if (!parser)
        return Result::outOfMemory("There is not enough memory to read \"" + where + "\".");
    std::vector<TmxUnit> read;
    TmxReading reading;
    reading.units = &read;
    XML_SetUserData(parser.get(), &reading);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler(parser.get(), characters);
    // Parsed in pieces, since one call takes at most an int's worth of bytes.
    constexpr std::size_t Piece = 1 << 30;
    std::size_t offset = 0;
    do {
        // A piece of 2^30 bytes fits in an int. An input of 3 GiB goes as three such pieces, and
        // only the third is flagged as the last.
        const std::size_t length = std::min(Piece, bytes.size() - offset);
        const bool last = offset + length == bytes.size();
        if (XML_Parse(parser.get(), bytes.data() + offset, static_cast<int>(length), last) == XML_STATUS_ERROR) {
            return Result::refused("\"" + where + "\" is not well-formed XML at line " +
                                   std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                                   XML_ErrorString(XML_GetErrorCode(parser.get())) + ".");
        }
        offset += length;
        if (reading.notTmx)
            break;
    } while (offset < bytes.size());
    // Nothing is moved into units unless the root was <tmx>, so on refusal the caller's vector
    // keeps what it held.
    if (!reading.sawRoot || reading.notTmx)
        return Result::refused("\"" + where + "\" is no TMX file: its root element is not <tmx>.");
    units = std::move(read);
    if (sourceLanguage)
        *sourceLanguage = reading.sourceLanguage;
    return Result::success();
}

} // namespace tw
