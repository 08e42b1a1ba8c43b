#pragma once
// Typed reading of manifest values. Every failure names the field path it happened at.

#include "record_fields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace ss {

using Json = nlohmann::json;

struct FieldError {
    std::string Path;
    std::string Reason;
};

[[noreturn]] void FailAt(const std::string& path, const std::string& reason);

void RequireObject(const Json& value, const std::string& path);
void RequireArray(const Json& value, const std::string& path);
int32_t ReadInt32(const Json& value, const std::string& path);
uint32_t ReadColour(const Json& value, const std::string& path);  // also "0x00BBGGRR"; negatives wrap
uint8_t ReadByte(const Json& value, const std::string& path);
bool ReadFlag(const Json& value, const std::string& path);
std::string ReadText(const Json& value, const std::string& path, int maxBytes);  // UTF-8 in, Windows-1252 out
std::string ReadByteValues(const Json& value, const std::string& path, int maxBytes);
std::string ReadPath(const Json& value, const std::string& path);

std::string Indexed(const std::string& path, size_t index);         // "items" -> "items[3]"
std::string Member(const std::string& path, std::string_view key);  // "items[3]" -> "items[3].file"

// Fills record from the keys of obj that name fields. Computed fields are accepted and ignored
// (inspect output can be fed back); ownKeys are left to the caller; anything else is an error.
template <class R>
void ReadFields(const Json& obj, const std::string& path, std::span<const Field<R>> fields, R& record,
                std::initializer_list<std::string_view> ownKeys = {})
{
    RequireObject(obj, path);
    for (const auto& entry : obj.items()) {
        const std::string& key = entry.key();
        const Json& value = entry.value();
        if (std::find(ownKeys.begin(), ownKeys.end(), key) != ownKeys.end())
            continue;
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&key](const Field<R>& f) { return key == f.Name; });
        const std::string at = Member(path, key);
        if (field == fields.end())
            FailAt(at, "unknown key");
        if (field->Computed)
            continue;
        std::visit(
            [&](auto member) {
                auto& target = record.*member;
                using V = std::remove_reference_t<decltype(target)>;
                if constexpr (std::is_same_v<V, int32_t>)
                    target = ReadInt32(value, at);
                else if constexpr (std::is_same_v<V, uint32_t>)
                    target = ReadColour(value, at);
                else if constexpr (std::is_same_v<V, uint8_t>)
                    target = ReadByte(value, at);
                else if constexpr (std::is_same_v<V, bool>)
                    target = ReadFlag(value, at);
                else if (field->Form == StringForm::ByteValues)
                    target = ReadByteValues(value, at, field->MaxBytes);
                else
                    target = ReadText(value, at, field->MaxBytes);
            },
            field->Member);
    }
}

}  // namespace ss
