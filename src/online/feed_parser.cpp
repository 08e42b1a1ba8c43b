/*
 * Reads a feed with the event-driven XML reader. FeedReader counts element depth, checks the root,
 * opens an item at each item or entry element and copies the text of the item's direct children
 * that FieldOf recognises. Markup nested inside such a child is written back as tags. At the
 * item's end tag the item gets a description and the first date that parses. ParseFeed hands over
 * the items only when neither the root check nor ReadXml reported an error.
 */
#include "online/feed_parser.h"

#include "online/feed_dates.h"
#include "online/xml_events.h"

#include <array>
#include <cctype>

namespace ss {

namespace {

constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kContentModule = "http://purl.org/rss/1.0/modules/content/";
// The empty namespace covers elements written with no xmlns; an element counts as a feed element
// only when its namespace is exactly one of these.
constexpr std::array<std::string_view, 5> kFeedNamespaces{"", "http://my.netscape.com/rdf/simple/0.9/",
                                                          "http://purl.org/rss/1.0/", "http://www.w3.org/2005/Atom",
                                                          "http://purl.org/atom/ns#"};

bool InFeedNamespace(std::string_view ns)
{
    for (std::string_view n : kFeedNamespaces)
        if (ns == n)
            return true;
    return false;
}

std::string Trimmed(std::string_view text)
{
    // Every byte at or below the space counts as blank, control characters included; bytes of
    // multi-byte UTF-8 are above 0x7F and stay.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t b = 0, e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    while (e > b && blank(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

const std::string* AttributeOf(const std::vector<XmlAttribute>& attributes, std::string_view name)
{
    for (const XmlAttribute& a : attributes)
        if (a.Name == name)
            return &a.Value;
    return nullptr;
}

// Where a child element of an item goes; dates in order of preference.
enum class Field {
    None,
    Title,
    Description,
    LaterDescription,
    Link,
    // PubDate to Created must stay together and in preference order: DateRank maps them to 0..6,
    // the slots of dates_, and FinishItem tries the slots from 0 up.
    PubDate,
    DcDate,
    Published,
    Issued,
    Updated,
    Modified,
    Created
};
// Must equal the number of fields from PubDate to Created, or DateRank indexes past dates_.
constexpr int kDateFields = 7;
int DateRank(Field f)
{
    return int(f) - int(Field::PubDate);
}

// dc:date and content:encoded are known by their own namespaces, every other name only in a feed
// namespace, so a title element of another vocabulary is ignored.
Field FieldOf(std::string_view localName, std::string_view ns)
{
    if (ns == kDublinCore)
        return localName == "date" ? Field::DcDate : Field::None;
    if (ns == kContentModule)
        return localName == "encoded" ? Field::LaterDescription : Field::None;
    if (!InFeedNamespace(ns))
        return Field::None;
    struct Name {
        std::string_view Local;
        Field Is;
    };
    static constexpr std::array<Name, 10> kNames{{{"title", Field::Title},
                                                  {"description", Field::Description},
                                                  {"summary", Field::Description},
                                                  {"content", Field::LaterDescription},
                                                  {"link", Field::Link},
                                                  {"pubDate", Field::PubDate},
                                                  {"published", Field::Published},
                                                  {"issued", Field::Issued},
                                                  {"updated", Field::Updated},
                                                  {"modified", Field::Modified}}};
    for (const Name& n : kNames)
        if (localName == n.Local)
            return n.Is;
    return localName == "created" ? Field::Created : Field::None;
}

class FeedReader final : public XmlHandler {
public:
    // The root sits at depth 1, and only its local name is checked there.
    void StartElement(std::string_view, std::string_view localName, std::string_view ns,
                      const std::vector<XmlAttribute>& attributes) override
    {
        ++depth_;
        if (depth_ == 1) {
            if (localName != "rss" && localName != "RDF" && localName != "feed")
                error_ = "not a feed: the document is <" + std::string(localName) + ">, not <rss>, <rdf:RDF> or <feed>";
            return;
        }
        // While a field is captured, every start element below it is copied into the text instead
        // of being read as a field or an item.
        if (capturing_ != Field::None) {
            // Markup written as elements (Atom's XHTML content) stays markup.
            captured_ += "<" + std::string(localName);
            for (const XmlAttribute& a : attributes) {
                captured_ += " " + a.Name + "=\"";
                // Double quotes are dropped from the value so that it cannot end the quoted
                // attribute early.
                for (char c : a.Value)
                    if (c != '"')
                        captured_ += c;
                captured_ += "\"";
            }
            captured_ += ">";
            nested_.emplace_back(localName);
            return;
        }
        // Outside an item only an item or entry element in a feed namespace matters, at any depth;
        // the per-item state is reset for it.
        if (itemDepth_ < 0) {
            if ((localName == "item" || localName == "entry") && InFeedNamespace(ns)) {
                itemDepth_ = depth_;
                item_ = {};
                dates_ = {};
                laterDescription_.clear();
            }
            return;
        }
        // Only direct children of the item are fields; deeper elements are skipped, and their text
        // too.
        if (depth_ != itemDepth_ + 1)
            return;
        const Field field = FieldOf(localName, ns);
        // A link with href is never captured as text, even when refused; the first one with no rel
        // or rel "alternate" that is an http address is kept.
        if (field == Field::Link) {
            if (const std::string* href = AttributeOf(attributes, "href")) {
                const std::string* rel = AttributeOf(attributes, "rel");
                if ((!rel || *rel == "alternate") && item_.Link.empty() && IsHttpAddress(Trimmed(*href)))
                    item_.Link = Trimmed(*href);
                return;
            }
        }
        if (field != Field::None) {
            capturing_ = field;
            captureDepth_ = depth_;
            captured_.clear();
        }
    }

    void EndElement() override
    {
        // A deeper end tag closes markup nested in the captured field; the field's own end tag
        // stores the trimmed text; the item's end tag finishes the item.
        if (capturing_ != Field::None && depth_ > captureDepth_) {
            captured_ += "</" + nested_.back() + ">";
            nested_.pop_back();
        } else if (capturing_ != Field::None) {
            Store(capturing_, Trimmed(captured_));
            capturing_ = Field::None;
        } else if (depth_ == itemDepth_) {
            FinishItem();
        }
        --depth_;
    }

    void Text(std::string_view utf8) override
    {
        if (capturing_ != Field::None)
            captured_ += utf8;
    }

    bool Enough() const override { return !error_.empty() || int(items_.size()) >= kMaxFeedItems; }

    ParsedFeed Result(std::string readError)
    {
        ParsedFeed feed;
        // A wrong root outranks the reader's error, and with any error the items are dropped, so a
        // cut-off feed yields none.
        feed.Error = !error_.empty() ? error_ : std::move(readError);
        if (feed.Error.empty())
            feed.Items = std::move(items_);
        return feed;
    }

private:
    // The first element of each field wins and later ones are ignored; a text link is kept only
    // when it is an http address.
    void Store(Field field, std::string text)
    {
        switch (field) {
        case Field::Title:
            if (item_.Title.empty())
                item_.Title = std::move(text);
            break;
        case Field::Description:
            if (item_.Description.empty())
                item_.Description = std::move(text);
            break;
        case Field::LaterDescription:
            if (laterDescription_.empty())
                laterDescription_ = std::move(text);
            break;
        case Field::Link:
            if (item_.Link.empty() && IsHttpAddress(text))
                item_.Link = std::move(text);
            break;
        case Field::None: break;
        default:
            if (dates_[size_t(DateRank(field))].empty())
                dates_[size_t(DateRank(field))] = std::move(text);
            break;
        }
    }

    void FinishItem()
    {
        if (item_.Description.empty())
            item_.Description = std::move(laterDescription_);
        // Dates are tried in rank order, and one that fails to parse gives way to the next; with
        // none parsed, PubDate keeps the value it had when the item was reset.
        for (const std::string& date : dates_) {
            if (date.empty())
                continue;
            if (auto day = ParseFeedDate(date)) {
                item_.PubDate = *day;
                break;
            }
        }
        item_.ItemIndex = int32_t(items_.size());
        items_.push_back(std::move(item_));
        // Back to no item, so that the next item or entry element can start one.
        itemDepth_ = -1;
    }

    int depth_ = 0;
    std::string error_;
    int itemDepth_ = -1;
    TRssItem item_;
    std::string laterDescription_;
    std::array<std::string, kDateFields> dates_;
    Field capturing_ = Field::None;
    int captureDepth_ = 0;
    std::string captured_;
    std::vector<std::string> nested_;  // elements open inside the captured field
    TRssItems items_;
};

}  // namespace

ParsedFeed ParseFeed(std::string_view document)
{
    FeedReader reader;
    std::string error = ReadXml(document, reader);
    return reader.Result(std::move(error));
}

bool IsHttpAddress(std::string_view text)
{
    auto startsWith = [text](std::string_view prefix) {
        if (text.size() < prefix.size())
            return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
                return false;
        return true;
    };
    size_t hostStart = 0;
    if (startsWith("http://"))
        hostStart = 7;
    else if (startsWith("https://"))
        hostStart = 8;
    else
        return false;
    // A blank, control byte or DEL anywhere rejects the address, not only one in the host.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return false;
    const size_t hostEnd = text.find_first_of("/?#", hostStart);
    const std::string_view authority = text.substr(hostStart, hostEnd - hostStart);
    const size_t at = authority.rfind('@');
    const std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !hostPort.empty() && hostPort[0] != ':';
}

}  // namespace ss
