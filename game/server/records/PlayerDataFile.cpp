// The save file of the player database: scrambling, file handling and the JSON text.
#include "game/server/records/PlayerDataFile.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "game/server/InsideServer.h"
#include "game/server/records/RecordJson.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <tuple>

namespace {

// The play-sequence caches saved as integers, in save order.
constexpr std::int64_t ServerPlayerDatabase::*kSequenceCaches[] = {
    &ServerPlayerDatabase::playerOtomoQuroDelDoublePlaySeqCache,
    &ServerPlayerDatabase::playerOtomoQuroDelDoubleEventPlaySeqCache,
    &ServerPlayerDatabase::playerOtomoQuroDelDoubleDinnerPlaySeqCache,
    &ServerPlayerDatabase::playerEventSerialClearStagePlayStatusCache,
    &ServerPlayerDatabase::playerPuzzleItemlessPlaySeqCache,
    &ServerPlayerDatabase::playerPuzzleItemlessEventPlaySeqCache,
    &ServerPlayerDatabase::playerOtomoQuroMissionPlaySeqCache,
    &ServerPlayerDatabase::playerOtomoQuroMissionEventPlaySeqCache,
    &ServerPlayerDatabase::tutotrialRollingFinishTime,
};
constexpr const char* kSequenceCacheKeys[] = {
    "playerOtomoQuroDelDoublePlaySeqCache",
    "playerOtomoQuroDelDoubleEventPlaySeqCache",
    "playerOtomoQuroDelDoubleDinnerPlaySeqCache",
    "playerEventSerialClearStagePlayStatusCache",
    "playerPuzzleItemlessPlaySeqCache",
    "playerPuzzleItemlessEventPlaySeqCache",
    "playerOtomoQuroMissionPlaySeqCache",
    "playerOtomoQuroMissionEventPlaySeqCache",
    "tutotrialRollingFinishTime",
};

using FreeItemCache = std::map<std::string, std::string>;
constexpr FreeItemCache ServerPlayerDatabase::*kFreeItemCaches[] = {
    &ServerPlayerDatabase::playerFreeItemPlaySeqCache,
    &ServerPlayerDatabase::playerFreeItemEventPlaySeqCache,
    &ServerPlayerDatabase::playerFreeItemDinnerPlaySeqCache,
};
constexpr const char* kFreeItemCacheKeys[] = {
    "playerFreeItemPlaySeqCache",
    "playerFreeItemEventPlaySeqCache",
    "playerFreeItemDinnerPlaySeqCache",
};

// A cache object must hold every one of its members as an integer of its type.
bool readPouchCache(const rapidjson::Value& root, const char* key, std::unique_ptr<MapPouchPlayStartCache>& cache)
{
    auto found = root.FindMember(key);
    if (found == root.MemberEnd())
        return true;
    const rapidjson::Value& object = found->value;
    if (!object.IsObject() || !object.HasMember("mapPouchEventSeq") || !object["mapPouchEventSeq"].IsInt64()
        || !object.HasMember("startDate") || !object["startDate"].IsInt64() || !object.HasMember("stageId")
        || !object["stageId"].IsInt())
        return false;
    cache = std::make_unique<MapPouchPlayStartCache>();
    cache->mapPouchEventSeq = object["mapPouchEventSeq"].GetInt64();
    cache->startDate = object["startDate"].GetInt64();
    cache->stageId = object["stageId"].GetInt();
    return true;
}

bool readGiftBadgeInfo(const rapidjson::Value& root, std::unique_ptr<GiftBadgeInfo>& info)
{
    auto found = root.FindMember("playerGiftBadgeInfo");
    if (found == root.MemberEnd())
        return true;
    const rapidjson::Value& object = found->value;
    if (!object.IsObject() || !object.HasMember("count") || !object["count"].IsInt() || !object.HasMember("checkDate")
        || !object["checkDate"].IsInt64())
        return false;
    info = std::make_unique<GiftBadgeInfo>();
    info->count = object["count"].GetInt();
    info->checkDate = object["checkDate"].GetInt64();
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The file

PlayerDataFile::PlayerDataFile(std::string folder, std::string key)
    : _folder(std::move(folder))
    , _key(std::move(key))
{
}

std::string PlayerDataFile::scramble(std::string_view bytes, std::string_view key)
{
    std::string out(bytes);
    scrambleInPlace(out, key);
    return out;
}

void PlayerDataFile::scrambleInPlace(std::string& out, std::string_view key)
{
    if (key.empty())
        return;
    // The key repeated into a block of whole keys, XORed eight bytes at a time: no index modulo
    // per byte.
    std::string block;
    while (block.size() < 4096)
        block.append(key);
    const std::size_t stride = block.size();
    for (std::size_t start = 0; start < out.size(); start += stride) {
        const std::size_t n = std::min(stride, out.size() - start);
        char* p = out.data() + start;
        const char* k = block.data();
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word, mask;
            std::memcpy(&word, p + i, 8);
            std::memcpy(&mask, k + i, 8);
            word ^= mask;
            std::memcpy(p + i, &word, 8);
        }
        for (; i < n; ++i)
            p[i] = static_cast<char>(p[i] ^ k[i]);
    }
}

PlayerDataFile::ReadResult PlayerDataFile::readPlayerDataFile() const
{
    ReadResult result;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files)
        return result;
    for (bool scrambled : { true, false }) {
        const std::string path = _folder + (scrambled ? kFileName : kPlainFileName);
        if (!files->isFileExist(path))
            continue;
        result.path = path;
        std::string bytes;
        engine::ResizableBufferAdapter<std::string> buffer(&bytes);
        if (files->getContents(path, &buffer) != engine::FileUtils::Status::OK) {
            result.status = ReadStatus::Unreadable;
            return result;
        }
        result.status = ReadStatus::Read;
        result.text = scrambled ? scramble(bytes, _key) : std::move(bytes);
        return result;
    }
    return result;
}

bool PlayerDataFile::writePlayerDataFile(std::string text) const
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files || !files->createDirectory(_folder)) {
        engine::log("PlayerDataFile: cannot make the save folder %s", _folder.c_str());
        return false;
    }
    scrambleInPlace(text, _key);
    return engine::AtomicFile::write(_folder + kFileName, text);
}

std::string PlayerDataFile::setAside(const std::string& path, std::int64_t nowSeconds) const
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files)
        return {};
    std::time_t seconds = static_cast<std::time_t>(nowSeconds);
    std::tm fields {};
    localtime_r(&seconds, &fields);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &fields);
    std::string target = path + "." + stamp;
    for (int n = 1; files->isFileExist(target); ++n)
        target = path + "." + stamp + "-" + std::to_string(n);
    if (!files->renameFile(path, target)) {
        engine::log("PlayerDataFile: cannot set aside the unusable save %s", path.c_str());
        return {};
    }
    engine::log("PlayerDataFile: the unusable save %s was kept as %s", path.c_str(), target.c_str());
    return target;
}

// ---------------------------------------------------------------------------------------------
// Date text

std::string formatSaveDate(std::int64_t seconds)
{
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm fields {};
    localtime_r(&time, &fields);
    char buffer[64];
    std::size_t length = std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%S", &fields);
    return std::string(buffer, length);
}

std::int64_t parseSaveDate(const std::string& text)
{
    std::tm fields {};
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
            &fields.tm_hour, &fields.tm_min, &fields.tm_sec)
        != 6)
        return 0;
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields)) * 1000;
}

// ---------------------------------------------------------------------------------------------
// The JSON text

std::string encodePlayerData(const ServerPlayerDatabase& database, std::int64_t nowSeconds)
{
    // Written member by member with no tree in between: a large save spent most of its time
    // building and freeing the tree. The text is the same as the tree's.
    rapidjson::StringBuffer buffer(nullptr, 1 << 20);
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    auto key = [&](const char* name) { writer.Key(name); };
    auto string = [&](const std::string& value) {
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    };

    writer.StartObject();
    key("revisionNo");
    writer.Int(InsideServer::getRevision());
    key("saveDate");
    string(formatSaveDate(nowSeconds));
    key("iCloudSaveDate");
    string(formatSaveDate(database.iCloudSaveDate / 1000));

    std::apply(
        [&](const auto&... table) {
            auto writeTable = [&](const auto& entry) {
                const auto& held = database.*entry.member;
                key(entry.key);
                if constexpr (requires { held.get(); }) {
                    if (held) {
                        recordjson::writeTo(*held, writer);
                    } else {
                        writer.StartObject();
                        writer.EndObject();
                    }
                } else {
                    writer.StartArray();
                    for (const auto& record : held)
                        recordjson::writeTo(*record, writer);
                    writer.EndArray();
                }
            };
            (writeTable(table), ...);
        },
        kServerPlayerTables);

    auto pouchCache = [&](const char* name, const MapPouchPlayStartCache* cache) {
        if (!cache)
            return;
        key(name);
        writer.StartObject();
        key("mapPouchEventSeq");
        writer.Int64(cache->mapPouchEventSeq);
        key("startDate");
        writer.Int64(cache->startDate);
        key("stageId");
        writer.Int(cache->stageId);
        writer.EndObject();
    };
    pouchCache("playerMapPouchPlayStartCache", database.playerMapPouchPlayStartCache.get());
    pouchCache("playerDinnerMapPouchPlayStartCache", database.playerDinnerMapPouchPlayStartCache.get());
    if (database.playerGiftBadgeInfo) {
        key("playerGiftBadgeInfo");
        writer.StartObject();
        key("count");
        writer.Int(database.playerGiftBadgeInfo->count);
        key("checkDate");
        writer.Int64(database.playerGiftBadgeInfo->checkDate);
        writer.EndObject();
    }
    for (std::size_t i = 0; i < std::size(kSequenceCaches); ++i) {
        if (database.*kSequenceCaches[i] > 0) {
            key(kSequenceCacheKeys[i]);
            writer.Int64(database.*kSequenceCaches[i]);
        }
    }
    for (std::size_t i = 0; i < std::size(kFreeItemCaches); ++i) {
        const FreeItemCache& cache = database.*kFreeItemCaches[i];
        if (cache.empty())
            continue;
        key(kFreeItemCacheKeys[i]);
        writer.StartArray();
        for (const auto& [name, value] : cache) {
            writer.StartObject();
            writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
            string(value);
            writer.EndObject();
        }
        writer.EndArray();
    }
    if (!database.playerMyQuroIdList.empty()) {
        key("playerMyQuroIdList");
        writer.StartArray();
        for (std::int32_t id : database.playerMyQuroIdList)
            writer.Int(id);
        writer.EndArray();
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool decodePlayerData(std::string_view textBytes, ServerPlayerDatabase& database, std::string& reason)
{
    // A zero byte ends the text.
    if (std::size_t zero = textBytes.find('\0'); zero != std::string_view::npos)
        textBytes = textBytes.substr(0, zero);

    rapidjson::Document document;
    // Iterative parsing: a deeply nested text must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(textBytes.data(), textBytes.size());
    if (document.HasParseError()) {
        std::printf("error offset:%zu\nerror parse:%s\n", document.GetErrorOffset(),
            rapidjson::GetParseError_En(document.GetParseError()));
        std::fflush(stdout);
        reason = "not valid JSON";
        return false;
    }
    if (!document.IsObject()) {
        reason = "the root is no object";
        return false;
    }

    auto dateOf = [&](const char* key) -> std::int64_t {
        auto found = document.FindMember(key);
        if (found == document.MemberEnd() || !found->value.IsString())
            return 0;
        return parseSaveDate(std::string(found->value.GetString(), found->value.GetStringLength()));
    };
    database.saveDate = dateOf("saveDate");
    database.iCloudSaveDate = dateOf("iCloudSaveDate");

    bool tablesRead = true;
    std::apply(
        [&](const auto&... table) {
            auto readTable = [&](const auto& entry) {
                auto found = document.FindMember(entry.key);
                if (!tablesRead || found == document.MemberEnd())
                    return;
                auto& held = database.*entry.member;
                const rapidjson::Value& value = found->value;
                if constexpr (requires { held.get(); }) {
                    if (!held)
                        held = std::make_unique<typename std::decay_t<decltype(entry)>::RecordType>();
                    tablesRead = held->readJson(value);
                } else {
                    if (!value.IsArray()) {
                        tablesRead = false;
                        return;
                    }
                    held.reserve(value.Size());
                    for (const rapidjson::Value& element : value.GetArray()) {
                        auto record = std::make_unique<typename std::decay_t<decltype(entry)>::RecordType>();
                        if (!record->readJson(element)) {
                            tablesRead = false;
                            return;
                        }
                        held.push_back(std::move(record));
                    }
                }
                if (!tablesRead)
                    reason = std::string("\"") + entry.key + "\" has the wrong form";
            };
            (readTable(table), ...);
        },
        kServerPlayerTables);
    if (!tablesRead)
        return false;

    if (!readPouchCache(document, "playerMapPouchPlayStartCache", database.playerMapPouchPlayStartCache)
        || !readPouchCache(document, "playerDinnerMapPouchPlayStartCache", database.playerDinnerMapPouchPlayStartCache)
        || !readGiftBadgeInfo(document, database.playerGiftBadgeInfo)) {
        reason = "a play cache object has the wrong form";
        return false;
    }
    for (std::size_t i = 0; i < std::size(kSequenceCaches); ++i) {
        auto found = document.FindMember(kSequenceCacheKeys[i]);
        if (found != document.MemberEnd() && found->value.IsInt64())
            database.*kSequenceCaches[i] = found->value.GetInt64();
    }
    for (std::size_t i = 0; i < std::size(kFreeItemCaches); ++i) {
        auto found = document.FindMember(kFreeItemCacheKeys[i]);
        if (found == document.MemberEnd())
            continue;
        if (!found->value.IsArray()) {
            reason = std::string("\"") + kFreeItemCacheKeys[i] + "\" has the wrong form";
            return false;
        }
        FreeItemCache& cache = database.*kFreeItemCaches[i];
        for (const rapidjson::Value& element : found->value.GetArray()) {
            if (!element.IsObject())
                continue;
            for (const auto& member : element.GetObject()) {
                if (member.value.IsString())
                    cache[std::string(member.name.GetString(), member.name.GetStringLength())]
                        = std::string(member.value.GetString(), member.value.GetStringLength());
            }
        }
    }
    if (auto found = document.FindMember("playerMyQuroIdList"); found != document.MemberEnd()) {
        if (!found->value.IsArray()) {
            reason = "\"playerMyQuroIdList\" has the wrong form";
            return false;
        }
        for (const rapidjson::Value& id : found->value.GetArray()) {
            if (id.IsInt())
                database.playerMyQuroIdList.push_back(id.GetInt());
        }
    }
    return true;
}
