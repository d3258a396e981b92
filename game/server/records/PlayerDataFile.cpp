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
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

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
    // The key repeated into a block of whole keys, XORed 32 bytes at a time: no index modulo
    // per byte, and wide enough for the vector unit.
    std::string block;
    while (block.size() < 4096)
        block.append(key);
    const std::size_t stride = block.size();
    using Chunk = unsigned char __attribute__((vector_size(32)));
    for (std::size_t start = 0; start < out.size(); start += stride) {
        const std::size_t n = std::min(stride, out.size() - start);
        char* p = out.data() + start;
        const char* k = block.data();
        std::size_t i = 0;
        for (; i + sizeof(Chunk) <= n; i += sizeof(Chunk)) {
            Chunk word, mask;
            std::memcpy(&word, p + i, sizeof word);
            std::memcpy(&mask, k + i, sizeof mask);
            word ^= mask;
            std::memcpy(p + i, &word, sizeof word);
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

namespace {

// The save text written straight into the string the save hands on: record member names are
// written ready-quoted, numbers through std::to_chars and strings escaped as RapidJSON's writer
// escapes them (the characters below 0x20, '"' and '\\'; everything else as it is), so the bytes
// are the same as the writer's. Room is made once per member, not per character.
class SaveText {
public:
    explicit SaveText(std::size_t capacity)
    {
        _text.resize(std::max<std::size_t>(capacity, 1 << 16));
        _cursor = _text.data();
        _end = _cursor + _text.size();
    }

    void startObject() { open('{'); }
    void endObject() { close('}'); }
    void startArray() { open('['); }
    void endArray() { close(']'); }
    // A member name that needs no escaping, with its quotes and colon: "\"name\":".
    void readyKey(std::string_view quoted)
    {
        separate();
        room(quoted.size());
        put(quoted);
        _afterKey = true;
    }
    void key(std::string_view name)
    {
        string(name);
        room(1);
        *_cursor++ = ':';
        _afterKey = true;
    }
    template <class Number> void number(Number value)
    {
        separate();
        room(24);
        _cursor = std::to_chars(_cursor, _cursor + 24, value).ptr;
    }
    void string(std::string_view value)
    {
        separate();
        room(2 + value.size() * 6);
        *_cursor++ = '"';
        const char* run = value.data();
        const char* const end = value.data() + value.size();
        for (const char* p = run; p != end; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            // The characters before it go in as one copy.
            put(std::string_view(run, static_cast<std::size_t>(p - run)));
            run = p + 1;
            *_cursor++ = '\\';
            switch (c) {
            case '"':
            case '\\':
                *_cursor++ = static_cast<char>(c);
                break;
            case '\b':
                *_cursor++ = 'b';
                break;
            case '\t':
                *_cursor++ = 't';
                break;
            case '\n':
                *_cursor++ = 'n';
                break;
            case '\f':
                *_cursor++ = 'f';
                break;
            case '\r':
                *_cursor++ = 'r';
                break;
            default:
                static constexpr char kHex[] = "0123456789ABCDEF";
                put("u00");
                *_cursor++ = kHex[c >> 4];
                *_cursor++ = kHex[c & 15];
                break;
            }
        }
        put(std::string_view(run, static_cast<std::size_t>(end - run)));
        *_cursor++ = '"';
    }
    std::string take()
    {
        _text.resize(static_cast<std::size_t>(_cursor - _text.data()));
        return std::move(_text);
    }

private:
    // A comma before every value of an object or array but its first; none after a name.
    void separate()
    {
        if (_afterKey) {
            _afterKey = false;
            return;
        }
        if (!_first.empty()) {
            if (_first.back())
                _first.back() = false;
            else {
                room(1);
                *_cursor++ = ',';
            }
        }
    }
    void open(char bracket)
    {
        separate();
        room(1);
        *_cursor++ = bracket;
        _first.push_back(true);
    }
    void close(char bracket)
    {
        _first.pop_back();
        room(1);
        *_cursor++ = bracket;
    }
    void room(std::size_t count)
    {
        if (static_cast<std::size_t>(_end - _cursor) >= count)
            return;
        const std::size_t used = static_cast<std::size_t>(_cursor - _text.data());
        _text.resize(std::max(_text.size() * 2, used + count));
        _cursor = _text.data() + used;
        _end = _text.data() + _text.size();
    }
    void put(std::string_view bytes)
    {
        if (bytes.empty())
            return;
        std::memcpy(_cursor, bytes.data(), bytes.size());
        _cursor += bytes.size();
    }

    std::string _text;
    char* _cursor = nullptr;
    char* _end = nullptr;
    std::vector<bool> _first;
    bool _afterKey = false;
};

// The record's member names, quoted with their colon, made once; empty when a name would need
// escaping (it is then written through key()).
template <class Record> const std::vector<std::string>& readyKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> ready;
        for (const auto& field : RecordSchema<Record>::fields) {
            const std::string name = field.key;
            for (unsigned char c : name)
                if (c < 0x20 || c == '"' || c == '\\')
                    return std::vector<std::string>();
            ready.push_back('"' + name + "\":");
        }
        return ready;
    }();
    return keys;
}

template <class Record> void writeRecord(const Record& record, SaveText& out)
{
    const std::vector<std::string>& keys = readyKeys<Record>();
    std::size_t index = 0;
    out.startObject();
    for (const auto& field : RecordSchema<Record>::fields) {
        if (keys.empty())
            out.key(field.key);
        else
            out.readyKey(keys[index]);
        ++index;
        std::visit(
            [&](auto member) {
                const auto& value = record.*member;
                using Field = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Field, std::string>)
                    out.string(value);
                else if constexpr (std::is_same_v<Field, std::int16_t>)
                    out.number(static_cast<int>(value));
                else
                    out.number(value);
            },
            field.member);
    }
    out.endObject();
}

// The size of the last save's text, so the next one is written without regrowing (the server
// saves on the main thread only).
std::size_t lastSaveTextSize = 0;

} // namespace

std::string encodePlayerData(const ServerPlayerDatabase& database, std::int64_t nowSeconds)
{
    // Written member by member with no tree in between: a large save spent most of its time
    // building and freeing the tree. The text is the same as the tree's.
    SaveText out(lastSaveTextSize + lastSaveTextSize / 8);
    auto key = [&](const char* name) { out.key(name); };

    out.startObject();
    key("revisionNo");
    out.number(InsideServer::getRevision());
    key("saveDate");
    out.string(formatSaveDate(nowSeconds));
    key("iCloudSaveDate");
    out.string(formatSaveDate(database.iCloudSaveDate / 1000));

    std::apply(
        [&](const auto&... table) {
            auto writeTable = [&](const auto& entry) {
                const auto& held = database.*entry.member;
                key(entry.key);
                if constexpr (requires { held.get(); }) {
                    if (held) {
                        writeRecord(*held, out);
                    } else {
                        out.startObject();
                        out.endObject();
                    }
                } else {
                    out.startArray();
                    for (const auto& record : held)
                        writeRecord(*record, out);
                    out.endArray();
                }
            };
            (writeTable(table), ...);
        },
        kServerPlayerTables);

    auto pouchCache = [&](const char* name, const MapPouchPlayStartCache* cache) {
        if (!cache)
            return;
        key(name);
        out.startObject();
        key("mapPouchEventSeq");
        out.number(cache->mapPouchEventSeq);
        key("startDate");
        out.number(cache->startDate);
        key("stageId");
        out.number(cache->stageId);
        out.endObject();
    };
    pouchCache("playerMapPouchPlayStartCache", database.playerMapPouchPlayStartCache.get());
    pouchCache("playerDinnerMapPouchPlayStartCache", database.playerDinnerMapPouchPlayStartCache.get());
    if (database.playerGiftBadgeInfo) {
        key("playerGiftBadgeInfo");
        out.startObject();
        key("count");
        out.number(database.playerGiftBadgeInfo->count);
        key("checkDate");
        out.number(database.playerGiftBadgeInfo->checkDate);
        out.endObject();
    }
    for (std::size_t i = 0; i < std::size(kSequenceCaches); ++i) {
        if (database.*kSequenceCaches[i] > 0) {
            key(kSequenceCacheKeys[i]);
            out.number(database.*kSequenceCaches[i]);
        }
    }
    for (std::size_t i = 0; i < std::size(kFreeItemCaches); ++i) {
        const FreeItemCache& cache = database.*kFreeItemCaches[i];
        if (cache.empty())
            continue;
        key(kFreeItemCacheKeys[i]);
        out.startArray();
        for (const auto& [name, value] : cache) {
            out.startObject();
            out.key(name);
            out.string(value);
            out.endObject();
        }
        out.endArray();
    }
    if (!database.playerMyQuroIdList.empty()) {
        key("playerMyQuroIdList");
        out.startArray();
        for (std::int32_t id : database.playerMyQuroIdList)
            out.number(id);
        out.endArray();
    }
    out.endObject();
    std::string text = out.take();
    lastSaveTextSize = text.size();
    return text;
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
