#pragma once

#include "base/Result.h"

#include <string>
#include <string_view>

namespace tw {

// What a reader of an XML document hears, element by element. Names are local: without their
// namespace.
class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    // `attributes` holds name and value by turns, ending in null; see attributeOf.
    virtual void start(std::string_view name, const char** attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view text) = 0;
    // A failure that a handler met; it stops the reading.
    Result failure = Result::success();
};

// Reads the document whole into `events`; a document that is not well-formed XML is refused with
// `what` naming it.
Result readXml(std::string_view document, XmlEvents& events, const std::string& what);

// The value of the attribute with this local name, empty when there is none.
std::string_view attributeOf(const char** attributes, std::string_view name);

} // namespace tw
