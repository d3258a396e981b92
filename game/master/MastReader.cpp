// Row reading over RapidJSON values.
#include "game/master/MastReader.h"

#include "engine/core/CCLog.h"
#include "game/json/CheckedJson.h"

#include <rapidjson/document.h>

#include <cfloat>
#include <cstring>

const rapidjson::Value* MastRow::find(const char* key) const
{
    return checkedjson::findMember(_row, key);
}

bool MastRow::has(const char* key) const
{
    return find(key) != nullptr;
}

void MastRow::findEach(const char* const* keys, std::size_t count, const rapidjson::Value** found) const
{
    // Past this many keys each is searched for on its own and the lengths go unused.
    constexpr std::size_t kMaxKeys = 64;
    std::size_t lengths[kMaxKeys] = {};
    // The second bound keeps the writes inside lengths; a longer table goes to the per-key search
    // in the overload below, which does not read them.
    for (std::size_t i = 0; i < count && i < kMaxKeys; ++i)
        lengths[i] = std::strlen(keys[i]);
    findEach(keys, lengths, count, found);
}

void MastRow::findEach(
    const char* const* keys, const std::size_t* lengths, std::size_t count, const rapidjson::Value** found) const
{
    constexpr std::size_t kMaxKeys = 64;
    // Cleared before any return, so the caller can read every slot even for a row that is not an
    // object.
    for (std::size_t i = 0; i < count; ++i)
        found[i] = nullptr;
    if (!_row.IsObject() || count == 0)
        return;
    if (count > kMaxKeys) {
        for (std::size_t i = 0; i < count; ++i)
            found[i] = find(keys[i]);
        return;
    }
    // Rows mostly list their members in the table's order, so each member's key is searched for
    // from just after the previous member's; the search wraps, so any order is read. A name met
    // again later is a duplicate: the first stays.
    std::size_t next = 0;
    for (auto member = _row.MemberBegin(); member != _row.MemberEnd(); ++member) {
        const char* name = member->name.GetString();
        const std::size_t length = member->name.GetStringLength();
        // With keys a, b, c and a row listing b then a: b matches at k = 1 and next becomes 2; for
        // a the search tries c, wraps (2 + 1 - 3 = 0) and matches a. A member that no key names
        // costs a full round and leaves next alone.
        for (std::size_t step = 0; step < count; ++step) {
            const std::size_t k = next + step < count ? next + step : next + step - count;
            // Lengths are compared first, so memcmp stays within both names and a key does not
            // match a longer name that begins with it.
            if (lengths[k] == length && std::memcmp(keys[k], name, length) == 0) {
                if (found[k] == nullptr)
                    found[k] = &member->value;
                next = k + 1 == count ? 0 : k + 1;
                break;
            }
        }
    }
}

void MastRow::read(const char* key, int32_t& field) const
{
    readValue(find(key), field);
}

void MastRow::read(const char* key, int64_t& field) const
{
    readValue(find(key), field);
}

void MastRow::read(const char* key, float& field) const
{
    readValue(find(key), field);
}

void MastRow::read(const char* key, std::string& field) const
{
    readValue(find(key), field);
}

void MastRow::readValue(const rapidjson::Value* value, int32_t& field) const
{
    // Absent is not a mismatch: the field keeps its value and nothing is counted.
    if (value == nullptr)
        return;
    // 2147483648 or 3.0 fails IsInt, so the field keeps its value and the row's count goes up.
    if (value->IsInt())
        field = value->GetInt();
    else
        ++_mismatches;
}

void MastRow::readValue(const rapidjson::Value* value, int64_t& field) const
{
    if (value == nullptr)
        return;
    if (value->IsInt64())
        field = value->GetInt64();
    else
        ++_mismatches;
}

void MastRow::readValue(const rapidjson::Value* value, float& field) const
{
    if (value == nullptr)
        return;
    // Integers pass too; GetDouble converts them.
    if (!value->IsNumber()) {
        ++_mismatches;
        return;
    }
    const double number = value->GetDouble();
    // A double beyond the float range has no float to narrow to.
    if (number > FLT_MAX || number < -FLT_MAX) {
        ++_mismatches;
        return;
    }
    field = static_cast<float>(number);
}

void MastRow::readValue(const rapidjson::Value* value, std::string& field) const
{
    if (value == nullptr)
        return;
    if (value->IsString())
        field.assign(value->GetString()); // stops at an embedded NUL
    else
        ++_mismatches;
}

// The row handed to rowFn lives for that one call and refers into masterData, so rowFn must not
// keep it.
void forEachMastRow(
    const rapidjson::Value& masterData, const char* table, const std::function<void(const MastRow&)>& rowFn)
{
    // FindMember needs an object, so this test has to come first.
    if (!masterData.IsObject()) {
        engine::log("master data: %s not read: masterData is not an object", table);
        return;
    }
    const auto member = masterData.FindMember(table);
    if (member == masterData.MemberEnd())
        return;
    const rapidjson::Value& rows = member->value;
    if (!rows.IsArray()) {
        engine::log("master data: %s not read: the table is not an array", table);
        return;
    }
    int skippedRows = 0;
    int mismatches = 0;
    const rapidjson::SizeType count = rows.Size();
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (!rows[i].IsObject()) {
            ++skippedRows;
            continue;
        }
        MastRow row(rows[i]);
        rowFn(row);
        // Taken after rowFn, since the count grows only as rowFn reads; a row whose record rowFn
        // drops still adds its mismatches.
        mismatches += row.mismatches();
    }
    // One line per table however many rows are bad: two stray non-objects and three ill-typed
    // members are logged together as 2 and 3.
    if (skippedRows > 0 || mismatches > 0)
        engine::log("master data: %s: %d rows that are not objects skipped, %d members of the wrong type read as "
                    "defaults",
            table, skippedRows, mismatches);
}

void logMastEmptyCallback(const char* table)
{
    engine::log("master data: %s not read: no callback to hand the records to", table);
}
