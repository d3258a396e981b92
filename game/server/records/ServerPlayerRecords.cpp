// The JSON text operations of every player database record (save form).
#include "game/server/records/ServerPlayerRecords.h"

#include "game/server/records/RecordJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

template <class Record>
std::string recordToJsonString(const Record& record)
{
    rapidjson::Document document(rapidjson::kObjectType);
    record.writeJson(static_cast<rapidjson::Value&>(document), document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// A text that does not parse, or whose root is no object, leaves the record as it was.
template <class Record>
bool recordFromJsonString(Record& record, const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError())
        return false;
    return record.readJson(static_cast<const rapidjson::Value&>(document));
}

} // namespace

#define ZQ2_DEFINE_RECORD_TEXT(Record)                                                                    \
    std::string Record::toJsonString() const { return recordToJsonString(*this); }                       \
    bool Record::fromJsonString(const std::string& text) { return recordFromJsonString(*this, text); }

ZQ2_SERVER_PLAYER_RECORD_CLASSES(ZQ2_DEFINE_RECORD_TEXT)
