// The update list: its document, and what its commands do with the updates stored before.
#include "online/update_commands.h"
#include "online/update_run.h"

#include <gtest/gtest.h>

#include <map>

namespace ss {
namespace {

TEST(UpdateList, ReadsEveryFieldOfAnItem)
{
    const ParsedUpdateList list = ParseCommands(R"(<?xml version="1.0"?>
<items>
  <item>
    <command> ADD </command>
    <url>
      http://example.com/pics/beach.jpg?size=2
    </url>
    <caption labelposition="top-right" fontcolor="#FF0000" labelx="10" labely="20" fontbg="#000000"
             fontsize="14" fontname="Sans" transparent="no" antialiased="yes" italic="no">Beach &amp; sea</caption>
    <imagesize position="random">fitbig</imagesize>
  </item>
</items>)");
    ASSERT_EQ(list.Error, "");
    ASSERT_EQ(list.Commands.size(), 1u);
    const TUpdateCommand& c = list.Commands[0];
    EXPECT_EQ(c.Command, "add");
    EXPECT_EQ(c.Url, "http://example.com/pics/beach.jpg?size=2");
    EXPECT_EQ(c.FileName, "beach.jpg?size=2");
    EXPECT_EQ(c.Caption, "Beach & sea");
    EXPECT_EQ(c.LabelPosition, "top-right");
    EXPECT_EQ(c.FontColor, "#FF0000");
    EXPECT_EQ(c.LabelX, "10");
    EXPECT_EQ(c.LabelY, "20");
    EXPECT_EQ(c.FontBg, "#000000");
    EXPECT_EQ(c.FontSize, "14");
    EXPECT_EQ(c.FontName, "Sans");
    EXPECT_EQ(c.ImageSize, "fitbig");
    EXPECT_EQ(c.Position, "random");
    // Only "no" says no; an absent yes/no attribute is yes.
    EXPECT_FALSE(c.Transparent);
    EXPECT_TRUE(c.Antialiased);
    EXPECT_TRUE(c.Shadow);
    EXPECT_FALSE(c.Italic);
    EXPECT_TRUE(c.Bold);
}

TEST(UpdateList, ItemsWithoutElementsOrCaptionAreEmptyAndYes)
{
    const ParsedUpdateList list = ParseCommands("<items><other/><item/><item><command>delete</command>"
                                                "<url>a</url><url>b</url></item></items>");
    ASSERT_EQ(list.Error, "");
    ASSERT_EQ(list.Commands.size(), 2u) << "the root's other children are not commands";
    TUpdateCommand empty;
    empty.Transparent = empty.Antialiased = empty.Shadow = empty.Italic = empty.Bold = true;
    EXPECT_EQ(list.Commands[0], empty);
    EXPECT_EQ(list.Commands[1].Command, "delete");
    EXPECT_EQ(list.Commands[1].Url, "a") << "the first of a repeated element counts";
}

TEST(UpdateList, DocumentsThatAreNoUpdateListGiveNoCommand)
{
    const char* const kBad[] = {
        "",
        "not xml at all",
        "<html><body><item><command>add</command></item></body></html>",
        "<items><item><command>add</command><url>http://a/b.jpg</url></item>",  // cut off
        "<items><item><command>add</command></item></items><items/>",
        R"(<!DOCTYPE items [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>
           <items><item><url>&b;</url></item></items>)",
        R"(<!DOCTYPE items [<!ENTITY x SYSTEM "file:///etc/passwd">]><items><item><url>&x;</url></item></items>)",
    };
    for (const char* document : kBad) {
        const ParsedUpdateList list = ParseCommands(document);
        EXPECT_TRUE(list.Commands.empty()) << document;
        EXPECT_EQ(list.Error.rfind("Invalid XML file structure: ", 0), 0u) << document << " -> " << list.Error;
    }
}

TEST(UpdateList, FileNameIsTheAddresssLastSegment)
{
    const std::map<std::string, std::string> kCases{
        {"http://host/a/b/pic.png", "pic.png"},
        {"http://host/dir/", ""},
        {"C:\\x", "x"},
        {"../../x", "x"},
        {"http://host:8080", "8080"},
        {"plain", "plain"},
        {"http://h/p.jpg?q=a/b", "b"},
    };
    for (const auto& [url, name] : kCases)
        EXPECT_EQ(UpdateFileName(url), name) << url;
}

class RecordedActions final : public UpdateActions {
public:
    void Delete(const TUpdateCommand& c) override { Done.push_back("delete " + c.Url); }
    void Add(const TUpdateCommand& c) override { Done.push_back("add " + c.Url); }
    std::vector<std::string> Done;
};

TUpdateCommand Command(std::string command, std::string url)
{
    TUpdateCommand c;
    c.Command = std::move(command);
    c.Url = std::move(url);
    return c;
}

TEST(UpdateRun, CommandsAgainstTheStoredUpdates)
{
    KnownUpdates known;
    known.Add("http://h/active.jpg", true);
    known.Add("http://h/retired.jpg", false);
    known.Add("http://H/ACTIVE.jpg", false);  // the same address: not listed twice
    RecordedActions actions;
    ApplyCommands({Command("add", "http://h/Active.jpg"),                                   // in use: nothing to fetch
                   Command("add", "http://h/retired.jpg"),                                  // retired: fetched again
                   Command("delete", "http://h/unknown.jpg"),                               // never stored: nothing
                   Command("add", "http://h/new.jpg"), Command("add", "http://h/NEW.jpg"),  // fetched once per run
                   Command("delete", "http://h/active.jpg"),
                   Command("delete", "http://h/active.jpg"),  // already retired: nothing
                   Command("remove", "http://h/other.jpg")},
                  known, actions, {});
    EXPECT_EQ(actions.Done, (std::vector<std::string>{"add http://h/retired.jpg", "add http://h/new.jpg",
                                                      "delete http://h/active.jpg"}));
    EXPECT_EQ(known.Count(), 3);
    EXPECT_FALSE(known.Active(known.IndexOf("http://h/active.jpg")));
    EXPECT_TRUE(known.Active(known.IndexOf("http://h/retired.jpg")));
}

TEST(UpdateRun, StopsBeforeTheNextCommandOnceAskedTo)
{
    KnownUpdates known;
    std::stop_source stop;
    class StoppingActions final : public UpdateActions {
    public:
        explicit StoppingActions(std::stop_source& s) : stop_(s) {}
        void Delete(const TUpdateCommand&) override {}
        void Add(const TUpdateCommand&) override
        {
            ++Added;
            stop_.request_stop();
        }
        int Added = 0;

    private:
        std::stop_source& stop_;
    } actions(stop);
    ApplyCommands({Command("add", "http://h/1.jpg"), Command("add", "http://h/2.jpg")}, known, actions,
                  stop.get_token());
    EXPECT_EQ(actions.Added, 1);
}

}  // namespace
}  // namespace ss
