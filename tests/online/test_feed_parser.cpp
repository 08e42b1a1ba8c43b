// Feeds in the formats and encodings servers send, and documents that must be refused.
#include "online/feed_dates.h"
#include "online/feed_parser.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ss {
namespace {

// One dialect case: a document holding a single item, plus the title, description, link and date
// that item must end up with.
struct FormatCase {
    const char* Name;
    std::string Document;
    const char* Title;
    const char* Description;
    const char* Link;
    const char* Date;  // as FormatIsoDateUtc gives it; "" for none
};

TEST(FeedParser, ReadsEveryFeedFormat)
{
    // The cases show which element wins when several could. In RSS, content:encoded is used only
    // without a description. In Atom, the link without rel beats an enclosure, published beats
    // updated, and issued beats modified. An undeclared DTD entity stays as literal text, titles
    // are trimmed, a javascript: link becomes empty, and a channel title never becomes an item.
    // XHTML content keeps its markup but loses the namespace declaration.
    const FormatCase cases[] = {
        {"RSS 0.91 with an undeclared entity of its DTD",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\" "
         "\"http://my.netscape.com/publish/formats/rss-0.91.dtd\">\n"
         "<rss version=\"0.91\"><channel><title>Chan</title><item><title>Caf&eacute; one</title>"
         "<link>http://example.org/1</link><description>First</description></item></channel></rss>",
         "Caf&eacute; one", "First", "http://example.org/1", ""},
        {"RSS 2.0, escaped markup and CDATA",
         "<rss version=\"2.0\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\"><channel>"
         "<title>Channel title is not an item</title><item>\n  <title> A &amp; B </title>"
         "<description>&lt;b&gt;bold&lt;/b&gt; <![CDATA[<i>it</i>]]></description>"
         "<content:encoded>ignored when a description exists</content:encoded>"
         "<link>https://example.org/2?a=1&amp;b=2</link><pubDate>Fri, 03 May 2024 12:00:00 +0200</pubDate>"
         "</item></channel></rss>",
         "A & B", "<b>bold</b> <i>it</i>", "https://example.org/2?a=1&b=2", "2024-05-03T10:00:00Z"},
        {"RSS 2.0, content:encoded without description, dc:date",
         "<rss version=\"2.0\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel><item><title>T</title>"
         "<content:encoded>Body</content:encoded><dc:date>2024-05-03T10:00:00-05:00</dc:date>"
         "<link>javascript:alert(1)</link></item></channel></rss>",
         "T", "Body", "", "2024-05-03T15:00:00Z"},
        {"RDF 1.0",
         "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" xmlns=\"http://purl.org/rss/1.0/\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel rdf:about=\"x\"><title>C</title></channel>"
         "<item rdf:about=\"http://example.org/r\"><title>R</title><link>http://example.org/r</link>"
         "<description>D</description><dc:date>2024-05-03</dc:date></item></rdf:RDF>",
         "R", "D", "http://example.org/r", "2024-05-03T00:00:00Z"},
        {"RSS 0.90 (RDF with the old namespace)",
         "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
         "xmlns=\"http://my.netscape.com/rdf/simple/0.9/\"><item><title>Old</title>"
         "<link>http://example.org/o</link></item></rdf:RDF>",
         "Old", "", "http://example.org/o", ""},
        {"Atom 1.0, XHTML content, alternate link",
         "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>F</title><entry><title>E</title>"
         "<link rel=\"enclosure\" href=\"http://example.org/file.mp3\"/>"
         "<link href=\"http://example.org/e\"/><updated>2024-05-03T10:00:00Z</updated>"
         "<published>2024-05-01T08:30:00+01:00</published>"
         "<content type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">a <b>b</b></div></content>"
         "</entry></feed>",
         "E", "<div>a <b>b</b></div>", "http://example.org/e", "2024-05-01T07:30:00Z"},
        {"Atom 0.3",
         "<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\"><entry><title>Z</title>"
         "<link rel=\"alternate\" type=\"text/html\" href=\"http://example.org/z\"/>"
         "<issued>2024-05-03T10:00:00+02:00</issued><modified>2024-06-01T00:00:00Z</modified>"
         "<summary>S</summary></entry></feed>",
         "Z", "S", "http://example.org/z", "2024-05-03T08:00:00Z"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const ParsedFeed feed = ParseFeed(c.Document);
        ASSERT_EQ(feed.Error, "");
        ASSERT_EQ(feed.Items.size(), 1u);
        const TRssItem& item = feed.Items[0];
        EXPECT_EQ(item.Title, c.Title);
        EXPECT_EQ(item.Description, c.Description);
        EXPECT_EQ(item.Link, c.Link);
        // A PubDate of 0 means no date, which the table writes as "".
        EXPECT_EQ(item.PubDate == 0 ? std::string() : FormatIsoDateUtc(item.PubDate), c.Date);
        // ItemIndex counts items from 0 in document order, so a lone item is 0.
        EXPECT_EQ(item.ItemIndex, 0);
    }
}

// Three items must come back as a, b, c with ItemIndex 0, 1, 2, the same order as in the document.
TEST(FeedParser, KeepsItemsInTheFeedsOrder)
{
    const ParsedFeed feed = ParseFeed("<rss><channel><item><title>a</title></item><item><title>b</title></item>"
                                      "<item><title>c</title></item></channel></rss>");
    ASSERT_EQ(feed.Items.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(feed.Items[size_t(i)].Title, std::string(1, char('a' + i)));
        EXPECT_EQ(feed.Items[size_t(i)].ItemIndex, i);
    }
}

TEST(FeedParser, DecodesTheDeclaredEncoding)
{
    // "Café – €" in each encoding.
    const std::string utf8Title = "Caf\xC3\xA9 \xE2\x80\x93 \xE2\x82\xAC";
    // Wraps a title in a one-item RSS document placed after the given XML declaration, which may
    // be empty.
    auto rss = [](const std::string& declaration, const std::string& title) {
        return declaration + "<rss><channel><item><title>" + title + "</title></item></channel></rss>";
    };
    // The declaration inside names UTF-16, matching the bytes produced below.
    const std::u16string wide = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><rss><channel><item><title>"
                                u"Caf\u00e9 \u2013 \u20ac</title></item></channel></rss>";
    // The little-endian byte order mark comes first. Then each 16-bit unit is written low byte
    // first, so the whole document is UTF-16LE.
    std::string utf16 = "\xFF\xFE";
    for (char16_t unit : wide) {
        utf16 += char(unit & 0xFF);
        utf16 += char(unit >> 8);
    }

    struct Case {
        const char* Name;
        std::string Document;
        std::string Title;
    };
    // Every case must yield the same UTF-8 title, except ISO-8859-1, whose title holds only the
    // first word. The BOM case has no declaration, so the byte order mark alone must select UTF-8
    // and must not appear in the title.
    const Case cases[] = {
        {"UTF-8", rss("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", utf8Title), utf8Title},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + rss("", utf8Title), utf8Title},
        {"UTF-16 with BOM", utf16, utf8Title},
        {"Windows-1252", rss("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "Caf\xE9 \x96 \x80"), utf8Title},
        {"ISO-8859-1", rss("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Caf\xE9"), "Caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ParsedFeed feed = ParseFeed(c.Document);
        ASSERT_EQ(feed.Error, "");
        ASSERT_EQ(feed.Items.size(), 1u);
        EXPECT_EQ(feed.Items[0].Title, c.Title);
    }
}

// Builds a one-item RSS document whose title holds depth nested <x> elements, to push the parser
// past its nesting limit.
std::string Nested(int depth)
{
    std::string d = "<rss><channel><item><title>";
    for (int i = 0; i < depth; ++i)
        d += "<x>";
    for (int i = 0; i < depth; ++i)
        d += "</x>";
    return d + "</title></item></channel></rss>";
}

TEST(FeedParser, RefusesWhatIsNoFeedOrReachesOutside)
{
    struct Case {
        const char* Name;
        std::string Document;
        const char* ErrorPart;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not XML", "just some words", "line 1"},
        {"HTML page", "<!DOCTYPE html><html><head><title>x</title></head><body><p>hi</body></html>", "not a feed"},
        {"XML but no feed", "<?xml version=\"1.0\"?><note><item><title>x</title></item></note>", "not a feed"},
        {"cut off after an item", "<rss><channel><item><title>a</title></item><item><title>b", "line"},
        {"10,000 elements deep", Nested(10'000), "deeper than 256"},
        {"billion laughs",
         "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><rss><channel><item><title>&c;</title></item></channel></rss>",
         "declares the entity"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<rss><channel><item><title>&x;</title></item></channel></rss>",
         "declares the entity"},
        {"parameter entity",
         "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/x.dtd\"> %p;]>"
         "<rss><channel><item><title>x</title></item></channel></rss>",
         "declares the entity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ParsedFeed feed = ParseFeed(c.Document);
        EXPECT_NE(feed.Error, "");
        EXPECT_NE(feed.Error.find(c.ErrorPart), std::string::npos) << feed.Error;
        EXPECT_TRUE(feed.Items.empty());
        EXPECT_EQ(feed.Error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(FeedParser, StopsReadingAtTheItemLimit)
{
    std::string document = "<rss><channel>";
    document.reserve(40'000'000);
    // One million 29-character items make about 29 million characters, hence the 40,000,000
    // reserve that avoids regrowing while appending.
    for (int i = 0; i < 1'000'000; ++i)
        document += "<item><title>t</title></item>";
    document += "</channel></rss>";
    // The parser must stop at kMaxFeedItems without reporting an error. The last kept item's
    // index, kMaxFeedItems - 1, shows the first items are the ones kept.
    const ParsedFeed feed = ParseFeed(document);
    EXPECT_EQ(feed.Error, "");
    ASSERT_EQ(feed.Items.size(), size_t(kMaxFeedItems));
    EXPECT_EQ(feed.Items.back().ItemIndex, kMaxFeedItems - 1);
}

// Accepted are http or https in any letter case with a host, optionally with a user, port, path,
// query or fragment. Refused are empty hosts, a port with no host, other schemes, Windows paths, a
// space and a trailing newline.
TEST(FeedParser, HttpAddressesOnly)
{
    for (const char* yes : {"http://a", "HTTPS://example.org/x?y#z", "http://user@host:80/"})
        EXPECT_TRUE(IsHttpAddress(yes)) << yes;
    for (const char* no : {"", "http://", "https:///x", "file:///etc/passwd", "javascript:alert(1)", "C:\\x",
                           "http://a b", "http://:80/", "ftp://example.org/", "http://a\n"})
        EXPECT_FALSE(IsHttpAddress(no)) << no;
}

}  // namespace
}  // namespace ss
