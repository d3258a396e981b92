// The JSON forms of the player database records, walked from each class's field table.
// Private to the server's .cpp files: it brings in RapidJSON.
//
// Reading is checked: a member that is absent, of another JSON type or outside its field's range
// leaves the field as it was (a fresh record keeps its constructor value). A JSON integer is a
// number written without a fraction or exponent; int16 fields take the low 16 bits of any int32.
#pragma once

#include "game/server/records/ServerPlayerRecordSchemas.h"

#include <rapidjson/document.h>

#include <cstring>
#include <type_traits>

namespace recordjson {

inline void readValue(std::string& field, const rapidjson::Value& value)
{
    if (value.IsString())
        field.assign(value.GetString(), value.GetStringLength());
}

inline void readValue(std::int16_t& field, const rapidjson::Value& value)
{
    if (value.IsInt())
        field = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value.GetInt())));
}

inline void readValue(std::int32_t& field, const rapidjson::Value& value)
{
    if (value.IsInt())
        field = value.GetInt();
}

inline void readValue(std::int64_t& field, const rapidjson::Value& value)
{
    if (value.IsInt64())
        field = value.GetInt64();
}

inline void readValue(std::uint64_t& field, const rapidjson::Value& value)
{
    if (value.IsUint64())
        field = value.GetUint64();
}

template <class Allocator>
rapidjson::Value makeValue(const std::string& field, Allocator& allocator)
{
    return rapidjson::Value(field.data(), static_cast<rapidjson::SizeType>(field.size()), allocator);
}

template <class Allocator, class Number>
rapidjson::Value makeValue(Number field, Allocator&)
{
    if constexpr (std::is_same_v<Number, std::int16_t>)
        return rapidjson::Value(static_cast<int>(field));
    else
        return rapidjson::Value(field);
}

// Reads every present member of the object into its field; false when the value is no object.
template <class Record>
bool read(Record& record, const rapidjson::Value& object)
{
    if (!object.IsObject())
        return false;
    for (const auto& field : RecordSchema<Record>::fields) {
        auto found = object.FindMember(field.key);
        if (found == object.MemberEnd())
            continue;
        std::visit([&](auto member) { readValue(record.*member, found->value); }, field.member);
    }
    return true;
}

// Appends one member per field in declaration order; the client form leaves out "playerId".
template <class Record, class Allocator>
bool write(const Record& record, rapidjson::Value& object, Allocator& allocator, bool withPlayerId)
{
    for (const auto& field : RecordSchema<Record>::fields) {
        if (!withPlayerId && std::strcmp(field.key, "playerId") == 0)
            continue;
        std::visit(
            [&](auto member) {
                object.AddMember(rapidjson::StringRef(field.key), makeValue(record.*member, allocator), allocator);
            },
            field.member);
    }
    return true;
}

// The same members as write(), straight into a SAX writer: the save text without a JSON tree.
template <class Record, class Writer>
void writeTo(const Record& record, Writer& writer)
{
    writer.StartObject();
    for (const auto& field : RecordSchema<Record>::fields) {
        writer.Key(field.key);
        std::visit(
            [&](auto member) {
                const auto& value = record.*member;
                using Field = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Field, std::string>)
                    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
                else if constexpr (std::is_same_v<Field, std::int16_t> || std::is_same_v<Field, std::int32_t>)
                    writer.Int(value);
                else if constexpr (std::is_same_v<Field, std::int64_t>)
                    writer.Int64(value);
                else
                    writer.Uint64(value);
            },
            field.member);
    }
    writer.EndObject();
}

} // namespace recordjson

#define ZQ2_DEFINE_RECORD_JSON(Record)                                                                    \
    template <class JsonObject>                                                                           \
    bool Record::readJson(const JsonObject& object)                                                       \
    {                                                                                                     \
        return recordjson::read(*this, object);                                                           \
    }                                                                                                     \
    template <class JsonObject, class Allocator>                                                          \
    bool Record::writeJson(JsonObject& object, Allocator& allocator) const                                \
    {                                                                                                     \
        return recordjson::write(*this, object, allocator, true);                                         \
    }                                                                                                     \
    template <class JsonObject, class Allocator>                                                          \
    bool Record::writeClientJson(JsonObject& object, Allocator& allocator) const                          \
    {                                                                                                     \
        return recordjson::write(*this, object, allocator, false);                                        \
    }

ZQ2_SERVER_PLAYER_RECORD_CLASSES(ZQ2_DEFINE_RECORD_JSON)

#undef ZQ2_DEFINE_RECORD_JSON
