// screenshow-pack updates: the commands the player would take from a show's update list, fetched
// as the player fetches it; the media they name are not downloaded.

#include "commands.h"

#include "command_line.h"
#include "online/download_names.h"
#include "online/feed_parser.h"
#include "online/update_commands.h"
#include "online/web_requests.h"
#include "package/package.h"
#include "package_operand.h"
#include "platform/net/curl_http.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace ss {

namespace {

// ordered_json keeps this key order, which both the text listing and the --json output follow.
nlohmann::ordered_json CommandJson(const TUpdateCommand& c)
{
    return {{"Command", c.Command},
            {"FileName", c.FileName},
            {"Url", c.Url},
            {"Caption", c.Caption},
            {"LabelPosition", c.LabelPosition},
            {"FontColor", c.FontColor},
            {"LabelX", c.LabelX},
            {"LabelY", c.LabelY},
            {"FontBg", c.FontBg},
            {"Transparent", c.Transparent},
            {"Antialiased", c.Antialiased},
            {"Shadow", c.Shadow},
            {"FontName", c.FontName},
            {"Italic", c.Italic},
            {"Bold", c.Bold},
            {"FontSize", c.FontSize},
            {"ImageSize", c.ImageSize},
            {"Position", c.Position}};
}

// Why the player would fetch nothing for an "add", or empty.
std::string Refusal(const TUpdateCommand& c)
{
    // Only "add" fetches anything, so every other command is never reported as refused.
    if (c.Command != "add")
        return {};
    if (!IsHttpAddress(c.Url))
        return "not a web address";
    // A command whose file name DownloadName turns down is refused, even when its address is a
    // valid web address.
    if (!DownloadName(c.FileName))
        return "no usable file name";
    return {};
}

void Describe(const std::string& url, const TUpdateCommands& commands)
{
    // Picks the plural: 1 gives "1 command", 0 or 2 give "commands".
    std::cout << url << ": " << commands.size() << (commands.size() == 1 ? " command\n" : " commands\n");
    for (const TUpdateCommand& c : commands) {
        std::cout << c.Command << " " << c.Url;
        if (const std::string refusal = Refusal(c); !refusal.empty())
            std::cout << "  (refused: " << refusal << ")";
        std::cout << "\n";
        const nlohmann::ordered_json fields = CommandJson(c);
        for (const auto& [field, value] : fields.items()) {
            // Command and Url are already on the heading line; empty strings are skipped, but
            // numbers and booleans are always shown, even 0 or false.
            if (field == "Command" || field == "Url" || (value.is_string() && value.get<std::string>().empty()))
                continue;
            // Non-string values print through dump, so true shows as "true" and 7 as "7".
            std::cout << "  " << field << ": " << (value.is_string() ? value.get<std::string>() : value.dump()) << "\n";
        }
    }
}

}  // namespace

void RunUpdates(const std::vector<std::string>& args)
{
    // The only option accepted is "--json".
    const CommandLine line = ParseCommandLine(args, {}, {"--json"});
    const Package package = ReadPackageOperand(line, "updates");
    const std::string& path = line.Operands[0];
    const std::string& url = package.Texts.UpdateUrl;
    if (url.empty())
        throw std::runtime_error(path + ": the show names no update list");

    std::string error;
    TUpdateCommands commands;
    // An address that is not http(s) is never fetched, and the run reports this as an error.
    if (!IsHttpAddress(url)) {
        error = "not a web address";
    } else {
        CurlHttp http;
        // The download is capped at kMaxUpdateListBytes.
        const FetchedText list = FetchText(http, WebRequest(url, kMaxUpdateListBytes), {});
        ParsedUpdateList parsed;
        // Parsing runs only on a successful fetch; otherwise parsed stays default and the command
        // list stays empty.
        if (list.Ok)
            parsed = ParseCommands(list.Text);
        // The error comes from whichever stage failed, the fetch or the parse.
        error = list.Ok ? parsed.Error : list.Error;
        commands = std::move(parsed.Commands);
    }
    if (line.Has("--json")) {
        nlohmann::ordered_json json{
            {"url", url}, {"ok", error.empty()}, {"error", nullptr}, {"commands", nlohmann::ordered_json::array()}};
        if (!error.empty())
            json["error"] = error;
        for (const TUpdateCommand& c : commands)
            json["commands"].push_back(CommandJson(c));
        std::cout << json.dump(2) << "\n";
    } else if (error.empty()) {
        Describe(url, commands);
    }
    // Thrown after the JSON is printed, so --json callers still get output while the command exits
    // with a failure.
    if (!error.empty())
        throw std::runtime_error(url + ": " + error);
}

}  // namespace ss
