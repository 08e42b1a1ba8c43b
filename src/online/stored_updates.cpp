#include "online/stored_updates.h"

#include "settings/saver_settings.h"

#include <cctype>
#include <optional>

namespace ss {

namespace {

std::string Name(std::string_view value, int n)
{
    return std::string(value) + std::to_string(n);
}

std::optional<std::string> Text(const SettingsStore& store, std::string_view key, std::string_view value, int n)
{
    try {
        return ReadString(store, key, Name(value, n));
    } catch (const SettingsError&) {
        return std::nullopt;
    }
}

std::optional<bool> YesNo(const SettingsStore& store, std::string_view key, std::string_view value, int n)
{
    try {
        if (std::optional<int32_t> v = ReadInteger(store, key, Name(value, n)))
            return *v != 0;
    } catch (const SettingsError&) {
    }
    return std::nullopt;
}

bool SameAddress(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Walks the numbered groups while "url"n and "active"n are there; `visit` returns true to stop.
template <typename Visit>
int WalkUpdates(const SettingsStore& store, std::string_view key, Visit visit)
{
    int n = 0;
    for (;; ++n) {
        const std::optional<std::string> url = Text(store, key, "url", n);
        const std::optional<bool> active = YesNo(store, key, "active", n);
        if (!url || !active || visit(n, *url, *active))
            return n;
    }
}

}  // namespace

std::string UpdatesKeyPath(std::string_view saverTitle)
{
    return SettingsKeyPath(saverTitle) + std::string(kUpdatesSubKey);
}

std::vector<StoredUpdate> ReadStoredUpdates(const SettingsStore& store, std::string_view key)
{
    std::vector<StoredUpdate> updates;
    WalkUpdates(store, key, [&](int n, const std::string& url, bool active) {
        auto text = [&](std::string_view value) { return Text(store, key, value, n).value_or(""); };
        auto yes = [&](std::string_view value) { return YesNo(store, key, value, n).value_or(false); };
        StoredUpdate s;
        s.Active = active;
        TUpdateCommand& u = s.Update;
        u.Url = url;
        u.FileName = UpdateFileName(url);
        u.Caption = text("caption");
        u.LabelPosition = text("labelposition");
        u.FontColor = text("fontcolor");
        u.LabelX = text("labelx");
        u.LabelY = text("labely");
        u.FontBg = text("labelbg");
        u.Transparent = yes("labeltransparent");
        u.Antialiased = yes("labelantialiased");
        u.Shadow = yes("labelshadow");
        u.FontName = text("fontname");
        u.FontSize = text("fontsize");
        u.Italic = yes("fontitalic");
        u.Bold = yes("fontbold");
        u.ImageSize = text("imagesize");
        u.Position = text("imagepos");
        s.FileName = text("fname");
        s.FullPath = text("fullfname");
        updates.push_back(std::move(s));
        return false;
    });
    return updates;
}

void RetireStoredUpdate(SettingsStore& store, std::string_view key, std::string_view url)
{
    store.CreateKey(key);
    WalkUpdates(store, key, [&](int n, const std::string& stored, bool) {
        if (!SameAddress(stored, url))
            return false;
        store.WriteValue(key, Name("active", n), int32_t(0));
        return true;
    });
}

int StoredUpdateSlot(const SettingsStore& store, std::string_view key, std::string_view url)
{
    return WalkUpdates(store, key, [&](int, const std::string& stored, bool) { return stored == url; });
}

void StoreUpdate(SettingsStore& store, std::string_view key, int slot, const TUpdateCommand& u,
                 const std::string& fileName, const std::string& fullPath)
{
    auto yes = [](bool b) { return SettingsValue(int32_t(b ? 1 : 0)); };
    const std::vector<std::pair<std::string_view, SettingsValue>> values{
        {"active", yes(true)},
        {"url", u.Url},
        {"caption", u.Caption},
        {"labelposition", u.LabelPosition},
        {"fontcolor", u.FontColor},
        {"labelx", u.LabelX},
        {"labely", u.LabelY},
        {"labelbg", u.FontBg},
        {"labeltransparent", yes(u.Transparent)},
        {"labelantialiased", yes(u.Antialiased)},
        {"labelshadow", yes(u.Shadow)},
        {"fontname", u.FontName},
        {"fontsize", u.FontSize},
        {"fontitalic", yes(u.Italic)},
        {"fontbold", yes(u.Bold)},
        {"imagesize", u.ImageSize},
        {"imagepos", u.Position},
        {"fname", fileName},
        {"fullfname", fullPath},
    };
    std::vector<NamedValue> named;
    for (const auto& [value, content] : values)
        named.emplace_back(Name(value, slot), content);
    store.WriteValues(key, named);
}

}  // namespace ss
