// The answer envelope: the echoed sequence number, the system status and the fixed feature flags.
#include "game/server/InsideServer.h"

#include "game/json/CheckedJson.h"

#include <string>

namespace {

// Builds the part of an answer that surrounds the actual result. addSystemStatus is the entry: it
// echoes the request's number, adds the status object and then calls addConfigList, which turns
// the flag table into an array through makeConfigEntry. A null value in the table marks the entry
// whose text is worked out at run time. All values are allocated from the answer document, so they
// live as long as it does.
struct ConfigFlag {
    const char* name;
    const char* value;
};

// In the order the client receives them. "VALID_REVISION" is added from getRevision().
const ConfigFlag kConfigFlags[] = {
    { "BEGINNER_MISSION_COMPENSATION", "ON" },
    { "CLEAR_TICKET", "ON" },
    { "DELETE_ACCOUNT", "ON" },
    { "DELETE_CACHE_PLAYER_AJUST_INFO", "ON" },
    { "DINNER_MAP", "ON" },
    { "EVENT_MAP_FIRST_TUTORIAL", "ON" },
    { "FACEBOOK", "ON" },
    { "FORTUNE_COOKIE_HIT_PROB", "400" },
    { "FREE_BRIDGE_MATERIAL", "ON" },
    { "FREE_ITEM", "ON" },
    { "FRIEND_RANK_WITHOUT_CACHE", "ON" },
    { "GACHA_RATE_ADMIN_CHANGE", "ON" },
    { "GARDEN", "ON" },
    { "GIFTBOX_SEQ_OVERFLOW_COMPENSATION", "ON" },
    { "GREE_ADS_BUTTON", "ON" },
    { "GREE_ADS_SANDBOX", "ON" },
    { "GREE_ADS_SW", "ON" },
    { "MISSION_OLD_DISPLAY_FORMAT", "OFF" },
    { "MONTHLY_BEST", "ON" },
    { "NOTICE_TITLE", "OFF" },
    { "QR_CODE_BUTTON", "ON" },
    { "RECOVERY", "ON" },
    { "RECOVERY_GIFTBOX", "ON" },
    { "RESOURCE_MASTER_NEW_TYPE", "ON" },
    { "SERVER_RESEARCH", "ON" },
    { "SERVER_TYPE", "2" },
    { "SUGOROKU_AREA_MISSION_REWARD_COLLECT", "ON" },
    { "SUGOROKU_MAINTENANCE", "OFF" },
    { "QURO_KATU", "ON" },
    { "TUTORIAL_TITLE", "ON" },
    { "VALID_REVISION", nullptr },
    { "ZENDESK_WEB", "OFF" },
};

} // namespace

template <class JsonDocument>
bool InsideServer::addSystemStatus(const JsonDocument& request, JsonDocument& answer)
{
    // Checked before anything is added, so a request without an integer commSeq returns false and
    // leaves the answer unchanged.
    if (!checkedjson::hasInt(request, "commSeq"))
        return false;
    auto& allocator = answer.GetAllocator();
    answer.AddMember("commSeq", checkedjson::getInt(request, "commSeq"), allocator);

    // The server time goes out as a non-negative integer.
    const std::int64_t serverDate = _now > 0 ? _now * 1000 : 0;
    rapidjson::Value status(rapidjson::kObjectType);
    status.AddMember("serverStatus", 0, allocator);
    status.AddMember("statusMessage", "", allocator);
    status.AddMember("clientUpdate", 0, allocator);
    status.AddMember("stopInviteFlg", 1, allocator);
    status.AddMember("connectCode", 0, allocator);
    status.AddMember("masterDataUpdate", 0, allocator);
    // _now is in seconds and the client gets milliseconds: 1700000000 goes out as 1700000000000,
    // and a zero or negative clock as 0.
    status.AddMember("serverDate", static_cast<std::uint64_t>(serverDate), allocator);
    // AddMember moves the value, leaving status null, so its fields must be complete before this
    // call.
    answer.AddMember("systemStatus", status, allocator);

    addConfigList(answer);
    return true;
}

template <class JsonDocument>
void InsideServer::addConfigList(JsonDocument& answer)
{
    const std::string revision = std::to_string(getRevision());
    rapidjson::Value list(rapidjson::kArrayType);
    // The table order is the array order. A null value is replaced by the revision text, which has
    // to be tested first because a null pointer cannot be copied as a string.
    for (const ConfigFlag& flag : kConfigFlags)
        list.PushBack(makeConfigEntry(flag.name, flag.value ? flag.value : revision.c_str(), answer),
            answer.GetAllocator());
    answer.AddMember("configList", list, answer.GetAllocator());
}

// Passing the allocator makes rapidjson copy both strings. Without the copy, the revision entry
// would point into a local string of addConfigList that is gone when the answer is written out.
template <class JsonDocument>
typename JsonDocument::ValueType InsideServer::makeConfigEntry(const char* name, const char* value, JsonDocument& answer)
{
    auto& allocator = answer.GetAllocator();
    typename JsonDocument::ValueType entry(rapidjson::kObjectType);
    entry.AddMember("configName", rapidjson::Value(name, allocator), allocator);
    entry.AddMember("configString", rapidjson::Value(value, allocator), allocator);
    return entry;
}

// The template bodies stand in this source file, so other sources can link only to the
// instantiations listed here. Use with another document type needs its own lines.
template bool InsideServer::addSystemStatus<rapidjson::Document>(
    const rapidjson::Document& request, rapidjson::Document& answer);
template void InsideServer::addConfigList<rapidjson::Document>(rapidjson::Document& answer);
template rapidjson::Value InsideServer::makeConfigEntry<rapidjson::Document>(
    const char* name, const char* value, rapidjson::Document& answer);
