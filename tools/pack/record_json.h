/*
 * Converts a record into an ordered JSON object by walking its field table, so keys keep the
 * table's order. Numeric and bool members go in as they are; strings become UTF-8 text through
 * DecodeCp1252 or, for ByteValues fields, arrays of numbers.
 */
#pragma once
// Header and record fields as JSON values, under the names of record_fields.h.

#include "core/codepage1252.h"
#include "record_fields.h"

#include <nlohmann/json.hpp>

#include <span>
#include <type_traits>

namespace ss {

inline nlohmann::ordered_json ByteValuesToJson(const std::string& bytes)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // Each char goes through uint8_t, so bytes above 127 come out as 128…255 rather than negative.
    for (char c : bytes)
        out.push_back(static_cast<uint8_t>(c));
    return out;
}

template <class R>
nlohmann::ordered_json FieldsToJson(const R& record, std::span<const Field<R>> fields)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Field<R>& field : fields) {
        std::visit(
            [&](auto member) {
                const auto& value = record.*member;
                using V = std::remove_cvref_t<decltype(value)>;
                if constexpr (!std::is_same_v<V, std::string>)
                    out[field.Name] = value;
                else if (field.Form == StringForm::ByteValues)
                    out[field.Name] = ByteValuesToJson(value);
                else
                    out[field.Name] = DecodeCp1252(value);
            },
            field.Member);
    }
    return out;
}

}  // namespace ss
