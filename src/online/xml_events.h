#pragma once
// Reading XML documents that come from servers we do not control (feeds, update lists). The
// document is read as a stream of events, never as a tree, so its memory stays near its size.
// Nothing outside the text is ever read: no network, no DTD, no external entity. A document
// that declares entities of its own is refused, so no entity can expand into more text than it
// was written with ("billion laughs"); the five predefined ones and character references are
// read as usual, and a reference to an entity the document never declared (which a document
// naming an external DTD may make) stays in the text as written ("&eacute;"). Elements nest at
// most 256 deep.

#include <string>
#include <string_view>
#include <vector>

namespace ss {

struct XmlAttribute {
    std::string Name;  // as written, prefix included ("rdf:about")
    std::string Value;
};

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // `name` as written ("dc:date"); `localName` without its prefix; `ns` its namespace URI.
    virtual void StartElement(std::string_view name, std::string_view localName, std::string_view ns,
                              const std::vector<XmlAttribute>& attributes) = 0;
    virtual void EndElement() = 0;
    // Character data in UTF-8, in pieces of any size.
    virtual void Text(std::string_view utf8) = 0;
    // Asked after each event: true ends the reading early, without error.
    virtual bool Enough() const { return false; }
};

// Reads `document` (any encoding the document declares or marks with a byte-order mark) and
// tells `handler`. Returns an empty text when the document was read to its end (or until the
// handler had enough), else why not, with the line ("line 3: Opening and ending tag mismatch").
std::string ReadXml(std::string_view document, XmlHandler& handler);

}  // namespace ss
