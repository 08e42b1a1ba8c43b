#include "online/update_commands.h"

#include "online/xml_events.h"

#include <array>
#include <cctype>

namespace ss {

namespace {

std::string Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t b = 0, e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    while (e > b && blank(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

std::string Attribute(const std::vector<XmlAttribute>& attributes, std::string_view name)
{
    for (const XmlAttribute& a : attributes)
        if (a.Name == name)
            return a.Value;
    return {};
}

bool YesUnlessNo(const std::vector<XmlAttribute>& attributes, std::string_view name)
{
    for (const XmlAttribute& a : attributes)
        if (a.Name == name)
            return a.Value != "no";
    return true;
}

std::string LowerCased(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class UpdateListReader final : public XmlHandler {
public:
    void StartElement(std::string_view name, std::string_view, std::string_view,
                      const std::vector<XmlAttribute>& attributes) override
    {
        ++depth_;
        if (depth_ == 1) {
            if (name != "items")
                error_ = "the document is <" + std::string(name) + ">, not <items>";
        } else if (depth_ == 2) {
            inItem_ = name == "item";
            if (inItem_) {
                command_ = {};
                command_.Transparent = command_.Antialiased = command_.Shadow = true;
                command_.Italic = command_.Bold = true;
                seen_ = {};
            }
        } else if (depth_ == 3 && inItem_) {
            StartField(name, attributes);
        }
    }

    void EndElement() override
    {
        if (depth_ == 3 && field_) {
            *field_ = Trimmed(text_);
            field_ = nullptr;
        } else if (depth_ == 2 && inItem_) {
            command_.Command = LowerCased(command_.Command);
            command_.FileName = UpdateFileName(command_.Url);
            commands_.push_back(std::move(command_));
            inItem_ = false;
        }
        --depth_;
    }

    void Text(std::string_view utf8) override
    {
        if (field_)
            text_ += utf8;
    }

    bool Enough() const override { return !error_.empty(); }

    ParsedUpdateList Result(std::string readError)
    {
        ParsedUpdateList list;
        list.Error = !error_.empty() ? error_ : std::move(readError);
        if (list.Error.empty())
            list.Commands = std::move(commands_);
        else
            list.Error = "Invalid XML file structure: " + list.Error;
        return list;
    }

private:
    // Only the first of each element counts; a repeated one is ignored.
    void StartField(std::string_view name, const std::vector<XmlAttribute>& attributes)
    {
        enum { Command, Url, Caption, ImageSize };
        int which;
        if (name == "command")
            which = Command;
        else if (name == "url")
            which = Url;
        else if (name == "caption")
            which = Caption;
        else if (name == "imagesize")
            which = ImageSize;
        else
            return;
        if (seen_[size_t(which)])
            return;
        seen_[size_t(which)] = true;
        text_.clear();
        switch (which) {
        case Command: field_ = &command_.Command; break;
        case Url: field_ = &command_.Url; break;
        case Caption:
            field_ = &command_.Caption;
            command_.LabelPosition = Attribute(attributes, "labelposition");
            command_.FontColor = Attribute(attributes, "fontcolor");
            command_.LabelX = Attribute(attributes, "labelx");
            command_.LabelY = Attribute(attributes, "labely");
            command_.FontBg = Attribute(attributes, "fontbg");
            command_.FontSize = Attribute(attributes, "fontsize");
            command_.FontName = Attribute(attributes, "fontname");
            command_.Transparent = YesUnlessNo(attributes, "transparent");
            command_.Antialiased = YesUnlessNo(attributes, "antialiased");
            command_.Shadow = YesUnlessNo(attributes, "shadow");
            command_.Italic = YesUnlessNo(attributes, "italic");
            command_.Bold = YesUnlessNo(attributes, "bold");
            break;
        case ImageSize:
            field_ = &command_.ImageSize;
            command_.Position = Attribute(attributes, "position");
            break;
        }
    }

    int depth_ = 0;
    std::string error_;
    bool inItem_ = false;
    TUpdateCommand command_;
    std::array<bool, 4> seen_{};
    std::string* field_ = nullptr;  // the element whose text is being read
    std::string text_;
    TUpdateCommands commands_;
};

}  // namespace

ParsedUpdateList ParseCommands(std::string_view document)
{
    UpdateListReader reader;
    std::string error = ReadXml(document, reader);
    return reader.Result(std::move(error));
}

std::string UpdateFileName(std::string_view url)
{
    const size_t last = url.find_last_of("/\\:");
    return std::string(last == std::string_view::npos ? url : url.substr(last + 1));
}

}  // namespace ss
