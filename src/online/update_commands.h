#pragma once
// The update list a show's author publishes at the show's UpdateUrl: commands that add a
// downloaded picture (or movie) to the show, or retire one added before.
//
//   <items>
//     <item>
//       <command>add</command>
//       <url>http://example.com/pictures/beach.jpg</url>
//       <caption labelposition="bottom-left" fontcolor="#FFFFFF" bold="no">Beach</caption>
//       <imagesize position="random">fitbig</imagesize>
//     </item>
//   </items>

#include <string>
#include <string_view>
#include <vector>

namespace ss {

struct TUpdateCommand {
    std::string Command;   // "add" or "delete", lower-cased (any other word does nothing)
    std::string FileName;  // the address's last path segment (UpdateFileName)
    std::string Url;
    std::string Caption;
    std::string LabelPosition;
    std::string FontColor;
    std::string LabelX;
    std::string LabelY;
    std::string FontBg;
    // A yes/no attribute of the caption is yes unless it says "no"; absent is yes.
    bool Transparent = false;
    bool Antialiased = false;
    bool Shadow = false;
    std::string FontName;
    bool Italic = false;
    bool Bold = false;
    std::string FontSize;
    std::string ImageSize;  // "fit", "stretch", "none" or "fitbig"
    std::string Position;   // "random" or anything else

    bool operator==(const TUpdateCommand&) const = default;
};

using TUpdateCommands = std::vector<TUpdateCommand>;

struct ParsedUpdateList {
    TUpdateCommands Commands;  // in document order; empty on error
    std::string Error;         // empty when the document is an update list
};

// Every <item> of the <items> root, in order. An element's text is the text inside it with the
// white space around it dropped; a missing element or attribute reads as empty. A document that
// is no XML, or whose root is not <items>, is an error and gives no command
// ("Invalid XML file structure" and why).
ParsedUpdateList ParseCommands(std::string_view document);

// The last path segment of an address: the text after the last "/", "\" or ":" (a query part
// stays attached).
std::string UpdateFileName(std::string_view url);

}  // namespace ss
