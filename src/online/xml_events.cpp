/*
 * Sends an in-memory document through libxml2's namespace-aware SAX2 callbacks and forwards
 * element, text and reference events to an XmlHandler. ReadXml creates the parser context and
 * installs the Handlers table. It sets the context's userData to the context itself and its
 * _private to a Reading, so each callback reaches both through ContextOf and ReadingOf. After each
 * forwarded event, CheckEnough asks the handler whether to stop and halts the parser. An entity
 * declaration stops the parse with a refusal, and the first error of error level or worse is kept
 * with its line.
 */
#include "online/xml_events.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

namespace ss {

namespace {

// Per-parse state shared by every callback, living on ReadXml's stack for the length of
// xmlParseDocument.
struct Reading {
    XmlHandler& Handler;
    std::string Refusal;  // set when the document is refused for what it declares
    std::string Error;    // the first error libxml2 reported
    // Set once, so xmlStopParser is called at most once for the handler, and ReadXml reports that
    // stop as success.
    bool Enough = false;
    // Reused by every start-element event to keep its capacity; its contents are replaced at the
    // next start, so a handler must copy what it keeps.
    std::vector<XmlAttribute> Attributes;
};

// Valid because ReadXml stores the context itself as userData, which libxml2 passes to each
// callback.
xmlParserCtxtPtr ContextOf(void* user)
{
    return static_cast<xmlParserCtxtPtr>(user);
}
Reading& ReadingOf(void* user)
{
    return *static_cast<Reading*>(ContextOf(user)->_private);
}

std::string_view View(const xmlChar* s)
{
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : "";
}

void CheckEnough(void* user)
{
    Reading& r = ReadingOf(user);
    if (!r.Enough && r.Handler.Enough()) {
        r.Enough = true;
        xmlStopParser(ContextOf(user));
    }
}

// Without entity substitution the parser keeps an ampersand of an attribute value as "&#38;".
std::string AttributeValue(const xmlChar* begin, const xmlChar* end)
{
    const std::string_view raw(reinterpret_cast<const char*>(begin), size_t(end - begin));
    std::string value;
    value.reserve(raw.size());
    // Only the exact five-character sequence is rewritten: "a&#38;b" becomes "a&b", while "&#38"
    // without its semicolon stays as written.
    for (size_t i = 0; i < raw.size();) {
        if (raw.compare(i, 5, "&#38;") == 0) {
            value += '&';
            i += 5;
        } else {
            value += raw[i++];
        }
    }
    return value;
}

void StartElement(void* user, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri, int, const xmlChar**,
                  int attributeCount, int, const xmlChar** attributes)
{
    Reading& r = ReadingOf(user);
    r.Attributes.clear();
    for (int i = 0; i < attributeCount; ++i) {
        // SAX2 hands five pointers per attribute: local name, prefix, namespace URI, and the start
        // and end of a value that is not NUL-terminated.
        const xmlChar** a = attributes + 5 * i;
        std::string name(View(a[0]));
        // A prefixed attribute is rebuilt as written, for example "rdf" and "about" giving
        // "rdf:about".
        if (a[1])
            name = std::string(View(a[1])) + ":" + name;
        r.Attributes.push_back({std::move(name), AttributeValue(a[3], a[4])});
    }
    const std::string name =
        prefix ? std::string(View(prefix)) + ":" + std::string(View(localName)) : std::string(View(localName));
    r.Handler.StartElement(name, View(localName), View(uri), r.Attributes);
    CheckEnough(user);
}

void EndElement(void* user, const xmlChar*, const xmlChar*, const xmlChar*)
{
    ReadingOf(user).Handler.EndElement();
    CheckEnough(user);
}

void Characters(void* user, const xmlChar* text, int length)
{
    ReadingOf(user).Handler.Text({reinterpret_cast<const char*>(text), size_t(length)});
    CheckEnough(user);
}

// An entity the document names but never declared: the reference stays as it was written.
void Reference(void* user, const xmlChar* name)
{
    // The handler receives the reference as text, for example "&eacute;" for the name "eacute".
    ReadingOf(user).Handler.Text("&" + std::string(View(name)) + ";");
    CheckEnough(user);
}

xmlEntityPtr PredefinedOnly(void*, const xmlChar* name)
{
    // Only the five predefined entities resolve, so no lookup ever reaches an entity the document
    // or a DTD declared.
    return xmlGetPredefinedEntity(name);
}

void EntityDeclared(void* user, const xmlChar* name, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    Reading& r = ReadingOf(user);
    // Only the first declaration is named; stopping the parser ends the reading either way.
    if (r.Refusal.empty())
        r.Refusal =
            "the document declares the entity \"" + std::string(View(name)) + "\"; declared entities are not read";
    xmlStopParser(ContextOf(user));
}

void StructuredError(void* user, xmlErrorPtr error)
{
    // Warnings are ignored, and only the first real error is kept, because later ones usually
    // follow from it.
    if (!error || error->level < XML_ERR_ERROR)
        return;
    Reading& r = ReadingOf(user);
    if (!r.Error.empty())
        return;
    std::string message = error->message ? error->message : "not well-formed";
    // libxml2's depth-limit message is replaced by the limit the header promises.
    if (message.find("Excessive depth") != std::string::npos)
        message = "elements nest deeper than 256";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    r.Error = "line " + std::to_string(error->line) + ": " + message;
}

xmlSAXHandler Handlers()
{
    xmlSAXHandler h;
    // Zeroing leaves every callback not set below null; XML_SAX2_MAGIC makes libxml2 call
    // startElementNs and endElementNs instead of the older element callbacks.
    std::memset(&h, 0, sizeof h);
    h.initialized = XML_SAX2_MAGIC;
    h.startElementNs = StartElement;
    h.endElementNs = EndElement;
    h.characters = Characters;
    // Ignorable whitespace and CDATA blocks both reach the handler as ordinary Text.
    h.ignorableWhitespace = Characters;
    h.cdataBlock = Characters;
    h.reference = Reference;
    h.getEntity = PredefinedOnly;
    h.entityDecl = EntityDeclared;
    h.serror = StructuredError;
    return h;
}

// An entity declaration makes libxml2 keep a document of its own even when reading events only.
struct FreeContext {
    void operator()(xmlParserCtxtPtr c) const
    {
        // The context may own a document built for entity declarations, and freeing the context
        // alone would not free it.
        if (c->myDoc)
            xmlFreeDoc(c->myDoc);
        xmlFreeParserCtxt(c);
    }
};

}  // namespace

std::string ReadXml(std::string_view document, XmlHandler& handler)
{
    if (document.empty())
        return "the document is empty";
    // xmlCreateMemoryParserCtxt takes its size as an int, so anything larger is refused before the
    // cast.
    if (document.size() > size_t(INT_MAX))
        return "the document is too large";
    // libxml2's global tables must be set up before two threads parse at once.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    std::unique_ptr<xmlParserCtxt, FreeContext> context(
        xmlCreateMemoryParserCtxt(document.data(), int(document.size())));
    if (!context)
        return "out of memory";
    *context->sax = Handlers();
    Reading reading{handler};
    context->_private = &reading;
    context->userData = context.get();
    // NONET keeps every fetch off the network; NOCDATA makes CDATA sections arrive as character
    // data.
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOCDATA);
    const int result = xmlParseDocument(context.get());
    // Checked first, because the stop after a refusal also leaves the parse result failed.
    if (!reading.Refusal.empty())
        return reading.Refusal;
    // A stop the handler asked for counts as success, whatever the parser's result and wellFormed
    // say.
    if (reading.Enough)
        return {};
    if (result != 0 || !context->wellFormed)
        return reading.Error.empty() ? std::string("not well-formed XML") : reading.Error;
    return {};
}

}  // namespace ss
