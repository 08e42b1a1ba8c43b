/*
 * Builds the ordered JSON form of a package that inspect prints: position and size, then header,
 * texts and every record table. Each record is converted field by field through FieldsToJson with
 * the field list of its type. Ordered JSON keeps keys in insertion order, so the output follows
 * the order set here and in the field lists.
 */
#include "package_json.h"

#include "record_json.h"

namespace ss {
namespace {

using OJson = nlohmann::ordered_json;

template <class R>
OJson RecordsToJson(const std::vector<R>& records, std::span<const Field<R>> fields)
{
    OJson out = OJson::array();
    for (const R& r : records)
        out.push_back(FieldsToJson(r, fields));
    return out;
}

OJson NamedToJson(const std::vector<NamedDataEntry>& table)
{
    OJson out = OJson::array();
    for (const NamedDataEntry& e : table) {
        std::string name = e.Name;
        // Trailing space padding is cut before decoding. A name of only spaces becomes empty,
        // because npos plus one wraps to 0.
        name.erase(name.find_last_not_of(' ') + 1);
        out.push_back({{"name", DecodeCp1252(name)}, {"offset", e.Offset}, {"size", e.Size}});
    }
    return out;
}

}  // namespace

OJson TextsToJson(const TSCVarSizeInfo& texts)
{
    OJson out = FieldsToJson(texts, TextFields());
    OJson reserved = OJson::array();
    // The reserved slots are decoded from Windows-1252 like the named ones and kept in their
    // stored order.
    for (const std::string& slot : texts.Reserved)
        reserved.push_back(DecodeCp1252(slot));
    out["reserved"] = std::move(reserved);
    return out;
}

OJson PackageToJson(const Package& package)
{
    const PackageLocation& where = package.Location;
    OJson out = OJson::object();
    out["file_size"] = where.FileSize;
    out["package_start"] = where.PackageStart;
    out["package_size"] = where.Header.PackageSize;
    out["header"] = FieldsToJson(where.Header, HeaderFields());
    out["texts"] = TextsToJson(package.Texts);
    out["items"] = RecordsToJson(package.Items, ItemFields());
    out["masks"] = RecordsToJson(package.Masks, MaskFields());
    out["sounds"] = RecordsToJson(package.Sounds, SoundFields());
    out["melodies"] = RecordsToJson(package.Melodies, MelodyFields());
    out["named"] = NamedToJson(package.NamedDataTable);
    return out;
}

}  // namespace ss
