// screenshow-pack updates: the update list fetched from a server on the loopback address, its
// commands printed, the media not fetched.

#include "online/loopback_server.h"
#include "pack/pack_fixture.h"

namespace ss::test {
namespace {

// Runs the pack tool's updates command against a LoopbackServer serving an update list, and checks
// both the --json and the readable output. BuildShow writes a bare one-item show whose UpdateUrl
// text names the list, so each test routes paths on server_, builds with server_.Url, then runs
// updates. The server records requests, which lets a test assert that only the list was fetched.
// Failures must give status 1, no standard output, and one error line that starts with the list
// address.
class UpdatesCommand : public PackTest {
protected:
    // A bare show whose update list is at `url`.
    void BuildShow(const std::string& url)
    {
        Write("a.png", SampleBytes("a.png", 100));
        WriteJson("show.json", {{"items", {{{"file", "a.png"}}}}, {"texts", {{"UpdateUrl", url}}}});
        // good.show is overwritten on each call, so a loop can rebuild it for another address.
        ASSERT_EQ(Run({"build", "show.json", "-o", "good.show", "--bare"}).Status, 0);
    }

    LoopbackServer server_;
};

TEST_F(UpdatesCommand, JsonHasEveryFieldOfEveryCommandInOrder)
{
    // Two commands: an Add with every caption attribute and an image size, and a delete with only
    // a URL.
    server_.Route("/list.xml", LoopbackServer::Body(R"(<items>
        <item><command>Add</command><url>http://example.invalid/p/one.jpg</url>
          <caption labelposition="center" fontcolor="#FF0000" labelx="1" labely="2" fontbg="#000000"
                   transparent="no" fontname="Sans" fontsize="12" italic="no">One</caption>
          <imagesize position="random">fitbig</imagesize></item>
        <item><command>delete</command><url>http://example.invalid/p/two.jpg</url></item>
      </items>)"));
    // Routed so that any fetch of the media would succeed and appear in Requests; the loop below
    // requires that none happened.
    server_.Route("/p/one.jpg", LoopbackServer::Body("never fetched"));
    BuildShow(server_.Url("/list.xml"));

    const RunResult r = Run({"updates", "good.show", "--json"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const nlohmann::json json = nlohmann::json::parse(r.Out);
    EXPECT_EQ(json["url"], server_.Url("/list.xml"));
    EXPECT_EQ(json["ok"], true);
    EXPECT_TRUE(json["error"].is_null());
    ASSERT_EQ(json["commands"].size(), 2u);
    // "Add" becomes "add" and FileName is the URL's last path segment. yes/no attributes become
    // booleans, and omitted ones (antialias, shadow, bold) come out true. Numbers and colours stay
    // strings.
    const nlohmann::json expected = {{"Command", "add"},
                                     {"FileName", "one.jpg"},
                                     {"Url", "http://example.invalid/p/one.jpg"},
                                     {"Caption", "One"},
                                     {"LabelPosition", "center"},
                                     {"FontColor", "#FF0000"},
                                     {"LabelX", "1"},
                                     {"LabelY", "2"},
                                     {"FontBg", "#000000"},
                                     {"Transparent", false},
                                     {"Antialiased", true},
                                     {"Shadow", true},
                                     {"FontName", "Sans"},
                                     {"Italic", false},
                                     {"Bold", true},
                                     {"FontSize", "12"},
                                     {"ImageSize", "fitbig"},
                                     {"Position", "random"}};
    EXPECT_EQ(json["commands"][0], expected);
    EXPECT_EQ(json["commands"][1]["Command"], "delete");
    // A command without a caption still has a Caption field, left empty.
    EXPECT_EQ(json["commands"][1]["Caption"], "");
    for (const auto& request : server_.Requests())
        EXPECT_EQ(request.Path, "/list.xml") << "media are not downloaded";

    const RunResult readable = Run({"updates", "good.show"});
    ASSERT_EQ(readable.Status, 0) << readable.Err;
    EXPECT_NE(readable.Out.find("add http://example.invalid/p/one.jpg\n"), std::string::npos) << readable.Out;
    EXPECT_NE(readable.Out.find("  Caption: One\n"), std::string::npos) << readable.Out;
}

TEST_F(UpdatesCommand, FailuresAreOneLineNamingTheAddress)
{
    // A body that is not an update list; the error must say it is "not <items>".
    server_.Route("/html", LoopbackServer::Body("<html><body>no list</body></html>", "text/html"));
    struct Case {
        std::string Path;
        std::string Says;
    };
    // /missing has no route, and the error must mention 404.
    for (const Case& c : {Case{"/missing", "404"}, Case{"/html", "not <items>"}}) {
        BuildShow(server_.Url(c.Path));
        const RunResult r = Run({"updates", "good.show"});
        EXPECT_EQ(r.Status, 1) << c.Path;
        EXPECT_EQ(r.Out, "") << c.Path;
        // rfind with position 0 checks that stderr begins with the address followed by ": ".
        EXPECT_EQ(r.Err.rfind(server_.Url(c.Path) + ": ", 0), 0u) << r.Err;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
        // The only newline is the last character, so the error is exactly one line.
        EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << r.Err;

        // On failure, --json still prints a parseable object with ok false, the error text and no
        // commands.
        const RunResult json = Run({"updates", "good.show", "--json"});
        EXPECT_EQ(json.Status, 1);
        const nlohmann::json parsed = nlohmann::json::parse(json.Out);
        EXPECT_EQ(parsed["ok"], false);
        EXPECT_NE(parsed["error"].get<std::string>().find(c.Says), std::string::npos);
        EXPECT_TRUE(parsed["commands"].empty());
    }
    // An empty UpdateUrl gives a show that names no list, which the command refuses.
    BuildShow("");
    const RunResult none = Run({"updates", "good.show"});
    EXPECT_EQ(none.Status, 1);
    EXPECT_NE(none.Err.find("names no update list"), std::string::npos) << none.Err;
}

}  // namespace
}  // namespace ss::test
