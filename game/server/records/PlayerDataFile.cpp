// The save file of the player database: scrambling, file handling and the JSON text.
#include "game/server/records/PlayerDataFile.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "game/server/InsideServer.h"
#include "game/server/records/RecordJson.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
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

// The key repeated into a block of whole keys, XORed 32 bytes at a time: no index modulo per
// byte, and wide enough for the vector unit. Applies to bytes at any position of the text.
class Scrambler {
public:
    explicit Scrambler(std::string_view key)
        : _keyLength(key.size())
    {
        if (key.empty())
            return;
        while (_block.size() < 4096)
            _block.append(key);
        _stride = _block.size();
        // One key more, so a stride may start at any place in the key.
        _block.append(key);
    }

    // Scrambles the size bytes at p, which stand at position in the whole text.
    void apply(char* p, std::size_t size, std::size_t position) const
    {
        if (_keyLength == 0)
            return;
        const char* const mask = _block.data() + position % _keyLength;
        using Chunk = unsigned char __attribute__((vector_size(32)));
        for (std::size_t start = 0; start < size; start += _stride) {
            const std::size_t n = std::min(_stride, size - start);
            char* bytes = p + start;
            std::size_t i = 0;
            for (; i + sizeof(Chunk) <= n; i += sizeof(Chunk)) {
                Chunk word, key;
                std::memcpy(&word, bytes + i, sizeof word);
                std::memcpy(&key, mask + i, sizeof key);
                word ^= key;
                std::memcpy(bytes + i, &word, sizeof word);
            }
            for (; i < n; ++i)
                bytes[i] = static_cast<char>(bytes[i] ^ mask[i]);
        }
    }

private:
    std::string _block;
    std::size_t _keyLength;
    std::size_t _stride = 0;
};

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
    Scrambler(key).apply(out.data(), out.size(), 0);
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

bool PlayerDataFile::makeFolder() const
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files || !files->createDirectory(_folder)) {
        engine::log("PlayerDataFile: cannot make the save folder %s", _folder.c_str());
        return false;
    }
    return true;
}

bool PlayerDataFile::writePlayerDataFile(std::string text) const
{
    if (!makeFolder())
        return false;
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
    // A save is edited by hand now and then: a field too large to be a date is no date, rather
    // than a time overflowing on its way to milliseconds.
    long values[6] {};
    if (std::sscanf(text.c_str(), "%ld/%ld/%ld %ld:%ld:%ld", &values[0], &values[1], &values[2], &values[3],
            &values[4], &values[5])
        != 6)
        return 0;
    constexpr long kLimits[6] { 9999, 12, 31, 23, 59, 60 };
    for (int i = 0; i < 6; ++i)
        if (values[i] < (i < 3 ? 1 : 0) || values[i] > kLimits[i])
            return 0;
    std::tm fields {};
    fields.tm_year = static_cast<int>(values[0]) - 1900;
    fields.tm_mon = static_cast<int>(values[1]) - 1;
    fields.tm_mday = static_cast<int>(values[2]);
    fields.tm_hour = static_cast<int>(values[3]);
    fields.tm_min = static_cast<int>(values[4]);
    fields.tm_sec = static_cast<int>(values[5]);
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields)) * 1000;
}

// ---------------------------------------------------------------------------------------------
// The JSON text

namespace {

// What the save text goes to, a buffer at a time.
class SaveSink {
public:
    virtual ~SaveSink() = default;
    // Takes the next size bytes of the text, at the start of buffer; it may change them in place,
    // or keep the buffer and give back another of at least the same capacity. False: the save
    // failed.
    virtual bool take(std::unique_ptr<char[]>& buffer, std::size_t& capacity, std::size_t size) = 0;
};

// Escape of each byte as RapidJSON's writer writes it: 0 for none, 'u' for \u00XX, else the
// letter after the backslash. Everything from 0x20 up but '"' and '\\' goes as it is.
constexpr std::array<char, 256> kEscapes = [] {
    std::array<char, 256> escapes {};
    for (int c = 0; c < 0x20; ++c)
        escapes[c] = 'u';
    escapes['\b'] = 'b';
    escapes['\t'] = 't';
    escapes['\n'] = 'n';
    escapes['\f'] = 'f';
    escapes['\r'] = 'r';
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    return escapes;
}();

inline char* putEscaped(char* out, unsigned char c)
{
    const char escape = kEscapes[c];
    if (!escape) {
        *out++ = static_cast<char>(c);
        return out;
    }
    *out++ = '\\';
    if (escape != 'u') {
        *out++ = escape;
        return out;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::memcpy(out, "u00", 3);
    out[3] = kHex[c >> 4];
    out[4] = kHex[c & 15];
    return out + 5;
}

// Room a string needs at most: quotes and six bytes for every byte.
constexpr std::size_t stringRoom(std::size_t length)
{
    return 2 + 6 * length;
}
// Room any integer needs: "-9223372036854775808" and "18446744073709551615" are 20 bytes.
constexpr std::size_t kNumberRoom = 20;

// Where in eight bytes the first one that needs an escape is (8 when none does): the usual tests
// for a byte below n and for a zero byte. Later bytes may be flagged falsely (borrows); the
// first flag is exact. Bytes from 0x80 up never need one.
inline unsigned firstEscaped(std::uint64_t word)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    const std::uint64_t quote = word ^ (kOnes * '"');
    const std::uint64_t backslash = word ^ (kOnes * '\\');
    const std::uint64_t below = (word - kOnes * 0x20) & ~word;
    const std::uint64_t quoteZero = (quote - kOnes) & ~quote;
    const std::uint64_t backslashZero = (backslash - kOnes) & ~backslash;
    const std::uint64_t flags = (below | quoteZero | backslashZero) & kHigh;
    return flags ? static_cast<unsigned>(__builtin_ctzll(flags)) / 8 : 8;
}

// The string in quotes, escaped. Eight bytes are looked at and stored at a time; the cursor
// moves past the ones that need no escape. Room: stringRoom(size) (a store of eight bytes never
// reaches beyond it, as at least eight bytes are left to read).
[[gnu::always_inline]] inline char* putString(char* out, std::string_view value)
{
    static_assert(std::endian::native == std::endian::little, "bytes of a word are taken lowest first");
    *out++ = '"';
    const char* in = value.data();
    const char* const end = in + value.size();
    while (end - in >= 8) {
        std::uint64_t word;
        std::memcpy(&word, in, sizeof word);
        std::memcpy(out, &word, sizeof word);
        const unsigned plain = firstEscaped(word);
        out += plain;
        in += plain;
        if (plain < 8)
            out = putEscaped(out, static_cast<unsigned char>(*in++));
    }
    for (; in != end; ++in)
        out = putEscaped(out, static_cast<unsigned char>(*in));
    *out++ = '"';
    return out;
}

// The eight decimal digits of value < 10^8, most significant first in memory, as numbers 0-9:
// the value is split into halves, quarters and digits in the lanes of one 64-bit word
// (x * 10486 >> 20 is x / 100 below 10^4, x * 103 >> 10 is x / 10 below 100).
inline std::uint64_t eightDigits(std::uint32_t value)
{
    const std::uint64_t halves = value / 10000 | static_cast<std::uint64_t>(value % 10000) << 32;
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007FULL;
    const std::uint64_t quarters = hundreds | (halves - hundreds * 100) << 16;
    const std::uint64_t tens = ((quarters * 103) >> 10) & 0x000F000F000F000FULL;
    return tens | (quarters - tens * 10) << 8;
}

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030ULL;

// How many decimal digits value has (1 for 0): from its bit length, corrected by one compare.
inline unsigned decimalLength(std::uint32_t value)
{
    static constexpr std::uint32_t kPowers[]
        = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000 };
    const unsigned guess = static_cast<unsigned>(32 - __builtin_clz(value | 1)) * 1233 >> 12;
    return guess + ((value | 1) >= kPowers[guess]);
}

// The digits of value < 10^8 without leading zeros ("0" for 0). Stores eight bytes. The cursor
// moves by a length taken from the value, not from the digits, so the next number's stores need
// not wait for these digits.
inline char* putUpToEightDigits(char* out, std::uint32_t value)
{
    const unsigned length = decimalLength(value);
    const std::uint64_t digits = (eightDigits(value) + kAsciiZeros) >> (8 * (8 - length));
    std::memcpy(out, &digits, sizeof digits);
    return out + length;
}

inline char* putEightDigits(char* out, std::uint32_t value)
{
    const std::uint64_t digits = eightDigits(value) + kAsciiZeros;
    std::memcpy(out, &digits, sizeof digits);
    return out + 8;
}

// "00" to "99" in a row.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs {};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// value < 100 without a leading zero (a one-digit value's pair is read from its second byte; the
// byte stored after the digit lies past the cursor). Stores two bytes.
inline char* putUpToTwoDigits(char* out, std::uint32_t value)
{
    const bool one = value < 10;
    std::memcpy(out, kDigitPairs.data() + 2 * value + one, 2);
    return out + 2 - one;
}

// value < 10^4 without leading zeros. Stores up to four bytes.
inline char* putUpToFourDigits(char* out, std::uint32_t value)
{
    if (value < 100)
        return putUpToTwoDigits(out, value);
    out = putUpToTwoDigits(out, value / 100);
    std::memcpy(out, kDigitPairs.data() + 2 * (value % 100), 2);
    return out + 2;
}

// The decimal text std::to_chars writes, eight digits at a time, with short paths for the
// leading digits of the widths that are common (32-bit values have at most ten digits, 64-bit
// ones twenty). Stores at most 20 bytes.
[[gnu::always_inline]] inline char* putUnsigned(char* out, std::uint64_t value)
{
    constexpr std::uint64_t kE8 = 100000000;
    if (value < kE8)
        return putUpToEightDigits(out, static_cast<std::uint32_t>(value));
    if (value < kE8 * 100) {
        out = putUpToTwoDigits(out, static_cast<std::uint32_t>(value / kE8));
        return putEightDigits(out, static_cast<std::uint32_t>(value % kE8));
    }
    if (value < kE8 * kE8) {
        out = putUpToEightDigits(out, static_cast<std::uint32_t>(value / kE8));
        return putEightDigits(out, static_cast<std::uint32_t>(value % kE8));
    }
    out = putUpToFourDigits(out, static_cast<std::uint32_t>(value / (kE8 * kE8)));
    out = putEightDigits(out, static_cast<std::uint32_t>(value / kE8 % kE8));
    return putEightDigits(out, static_cast<std::uint32_t>(value % kE8));
}

template <class Number> [[gnu::always_inline]] inline char* putNumber(char* out, Number value)
{
    static_assert(std::is_integral_v<Number> && sizeof(Number) <= 8);
    if constexpr (std::is_signed_v<Number>) {
        if (value < 0) {
            *out++ = '-';
            // The magnitude in unsigned arithmetic, so the lowest value does not overflow.
            return putUnsigned(out, 0 - static_cast<std::uint64_t>(value));
        }
    }
    return putUnsigned(out, static_cast<std::uint64_t>(value));
}

// The save text, made in a buffer of its own and handed to the sink whenever the buffer is full:
// the buffer stays in the cache, nothing is zero-filled and nothing is copied again before the
// sink. Each value is written through a local cursor (a char pointer held in a member would be
// reloaded after every byte written), with room made once for the whole value.
class SaveText {
public:
    explicit SaveText(SaveSink& sink)
        : _sink(sink)
        , _buffer(new char[kBufferSize])
        , _capacity(kBufferSize)
    {
        _cursor = _buffer.get();
    }

    void startObject() { open('{'); }
    void endObject() { close('}'); }
    void startArray() { open('['); }
    void endArray() { close(']'); }
    void key(std::string_view name)
    {
        char* out = beginValue(stringRoom(name.size()) + 1);
        out = putString(out, name);
        *out++ = ':';
        _cursor = out;
        _needComma = false;
    }
    template <class Number> void number(Number value) { endValue(putNumber(beginValue(kNumberRoom), value)); }
    void string(std::string_view value) { endValue(putString(beginValue(stringRoom(value.size())), value)); }

    // Room for count bytes and the comma a value needs before it; returns where the value goes.
    char* beginValue(std::size_t count)
    {
        room(count + 1);
        char* out = _cursor;
        if (_needComma)
            *out++ = ',';
        return out;
    }
    void endValue(char* end)
    {
        _cursor = end;
        _needComma = true;
    }

    // Hands the rest to the sink; false when the sink failed at any point.
    bool finish()
    {
        flush();
        return _ok;
    }

private:
    static constexpr std::size_t kBufferSize = 256 * 1024;

    void open(char bracket)
    {
        char* out = beginValue(1);
        *out++ = bracket;
        _cursor = out;
        _needComma = false;
    }
    void close(char bracket)
    {
        room(1);
        *_cursor++ = bracket;
        _needComma = true;
    }
    void room(std::size_t count)
    {
        if (_capacity - static_cast<std::size_t>(_cursor - _buffer.get()) >= count)
            return;
        flush();
        if (_capacity < count) {
            // A value larger than the buffer (a huge string): a buffer that holds it.
            _buffer.reset(new char[count]);
            _capacity = count;
            _cursor = _buffer.get();
        }
    }
    void flush()
    {
        const std::size_t size = static_cast<std::size_t>(_cursor - _buffer.get());
        if (size > 0 && _ok)
            _ok = _sink.take(_buffer, _capacity, size);
        _cursor = _buffer.get();
    }

    SaveSink& _sink;
    std::unique_ptr<char[]> _buffer;
    std::size_t _capacity;
    char* _cursor;
    bool _needComma = false;
    bool _ok = true;
};

// The text of field I of a record: its name ready-quoted with the colon (and a comma before all
// but the first), and the most room name and value can take.
template <class Record, std::size_t I> struct FieldText {
    static constexpr const auto& field = RecordSchema<Record>::fields[I];
    static constexpr std::size_t nameLength = std::char_traits<char>::length(field.key);
    static constexpr bool plainName = [] {
        for (std::size_t i = 0; i < nameLength; ++i)
            if (kEscapes[static_cast<unsigned char>(field.key[i])])
                return false;
        return true;
    }();
    static constexpr std::size_t quotedLength = nameLength + 3 + (I > 0 ? 1 : 0);
    static constexpr std::array<char, quotedLength> quoted = [] {
        std::array<char, quotedLength> text {};
        std::size_t at = 0;
        if (I > 0)
            text[at++] = ',';
        text[at++] = '"';
        for (std::size_t i = 0; i < nameLength; ++i)
            text[at++] = field.key[i];
        text[at++] = '"';
        text[at++] = ':';
        return text;
    }();
    static constexpr auto member = std::get<field.member.index()>(field.member);

    static std::size_t room(const Record& record)
    {
        const std::size_t name = plainName ? quotedLength : 2 + stringRoom(nameLength);
        if constexpr (std::is_same_v<std::decay_t<decltype(record.*member)>, std::string>)
            return name + stringRoom((record.*member).size());
        else
            return name + kNumberRoom;
    }
    static char* put(char* out, const Record& record)
    {
        if constexpr (plainName) {
            std::memcpy(out, quoted.data(), quotedLength);
            out += quotedLength;
        } else {
            if (I > 0)
                *out++ = ',';
            out = putString(out, field.key);
            *out++ = ':';
        }
        const auto& value = record.*member;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>)
            return putString(out, value);
        else if constexpr (std::is_same_v<Value, std::int16_t>)
            return putNumber(out, static_cast<int>(value));
        else
            return putNumber(out, value);
    }
};

// A record as one object, its fields in table order, written with room made once.
template <class Record, std::size_t... I>
void writeFields(const Record& record, SaveText& out, std::index_sequence<I...>)
{
    const std::size_t room = 2 + (FieldText<Record, I>::room(record) + ... + 0);
    char* cursor = out.beginValue(room);
    *cursor++ = '{';
    ((cursor = FieldText<Record, I>::put(cursor, record)), ...);
    *cursor++ = '}';
    out.endValue(cursor);
}

template <class Record> void writeRecord(const Record& record, SaveText& out)
{
    writeFields(record, out, std::make_index_sequence<std::size(RecordSchema<Record>::fields)>());
}

// The database's save text, member by member with no tree in between; the same text RapidJSON's
// writer would make of the tree. False when the sink failed.
bool writeSaveText(const ServerPlayerDatabase& database, std::int64_t nowSeconds, SaveSink& sink)
{
    SaveText out(sink);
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
    return out.finish();
}

class StringSink final : public SaveSink {
public:
    explicit StringSink(std::string& text)
        : _text(text)
    {
    }
    bool take(std::unique_ptr<char[]>& buffer, std::size_t&, std::size_t size) override
    {
        _text.append(buffer.get(), size);
        return true;
    }

private:
    std::string& _text;
};

// Scrambles each buffer where it lies, while it is still in the cache, and appends it to the file.
class ScrambledFileSink final : public SaveSink {
public:
    ScrambledFileSink(engine::AtomicFile::Stream& file, std::string_view key)
        : _file(file)
        , _scrambler(key)
    {
    }
    bool take(std::unique_ptr<char[]>& buffer, std::size_t& capacity, std::size_t size) override
    {
        _scrambler.apply(buffer.get(), size, _position);
        _position += size;
        return _file.appendBuffer(buffer, capacity, size);
    }

private:
    engine::AtomicFile::Stream& _file;
    Scrambler _scrambler;
    std::size_t _position = 0;
};

} // namespace

std::string encodePlayerData(const ServerPlayerDatabase& database, std::int64_t nowSeconds)
{
    std::string text;
    StringSink sink(text);
    writeSaveText(database, nowSeconds, sink);
    return text;
}

bool PlayerDataFile::writePlayerDataFile(const ServerPlayerDatabase& database, std::int64_t nowSeconds) const
{
    if (!makeFolder())
        return false;
    engine::AtomicFile::Stream file(_folder + kFileName);
    if (!file.open())
        return false;
    ScrambledFileSink sink(file, _key);
    return writeSaveText(database, nowSeconds, sink) && file.commit();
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
