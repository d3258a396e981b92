// The row reading that every master record class shares: how the rows of a table are walked,
// how a member is read by its field's type, and what an absent or ill-typed member gives.
//
// Master data is read as it comes, never trusted blindly: a member of the wrong JSON type
// reads as its field's default, a row that is not an object gives no record, a table that is
// not an array gives no rows; each table that had such input logs one line.
#pragma once

#include <rapidjson/fwd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// One row object of a table. A member is looked up by exact name; when the row names a key
// twice, the first occurrence counts. An absent member leaves the field as it is.
class MastRow {
public:
    explicit MastRow(const rapidjson::Value& row)
        : _row(row)
    {
    }

    bool has(const char* key) const;
    // int32: an integer within the signed 32-bit range.
    void read(const char* key, int32_t& field) const;
    // int64: an integer within the signed 64-bit range.
    void read(const char* key, int64_t& field) const;
    // float: any JSON number within the float range, narrowed from a double.
    void read(const char* key, float& field) const;
    // string: the text up to its first NUL character.
    void read(const char* key, std::string& field) const;

    // Members that were present but did not fit their field.
    int mismatches() const { return _mismatches; }

    // found[i] = the first member named keys[i] (the keys distinct), or null; one pass over the row.
    void findEach(const char* const* keys, std::size_t count, const rapidjson::Value** found) const;
    // As findEach, with lengths[i] = strlen(keys[i]) worked out beforehand (once per table).
    void findEach(
        const char* const* keys, const std::size_t* lengths, std::size_t count, const rapidjson::Value** found) const;
    // As read(key, field), for a member already found (null: absent).
    void readValue(const rapidjson::Value* value, int32_t& field) const;
    void readValue(const rapidjson::Value* value, int64_t& field) const;
    void readValue(const rapidjson::Value* value, float& field) const;
    void readValue(const rapidjson::Value* value, std::string& field) const;

private:
    const rapidjson::Value* find(const char* key) const;

    const rapidjson::Value& _row;
    mutable int _mismatches = 0;
};

template <class T> struct MastKey {
    const char* key;
    std::variant<int32_t T::*, int64_t T::*, float T::*, std::string T::*> field;
};

// A table's name in the document ("MastStage") and its keys in reading order.
template <class T> struct MastTable {
    const char* name;
    std::vector<MastKey<T>> keys;
};

// Calls rowFn with each object row of masterData[table], in array order. An absent table
// calls nothing and is not reported; input outside the format is skipped and logged.
void forEachMastRow(
    const rapidjson::Value& masterData, const char* table, const std::function<void(const MastRow&)>& rowFn);

// Logs that a builder of the table was handed an empty callback.
void logMastEmptyCallback(const char* table);

// A table's key names and their lengths, gathered once for all of its rows.
template <class T> struct MastKeyNames {
    static constexpr std::size_t kMaxKeys = 64;
    explicit MastKeyNames(const MastTable<T>& table)
        : count(table.keys.size())
    {
        for (std::size_t i = 0; i < count && i < kMaxKeys; ++i) {
            names[i] = table.keys[i].key;
            lengths[i] = std::strlen(names[i]);
        }
    }
    std::size_t count;
    const char* names[kMaxKeys] = {};
    std::size_t lengths[kMaxKeys] = {};
};

template <class T>
void readMastRow(const MastRow& row, const MastTable<T>& table, const MastKeyNames<T>& names, T& record)
{
    // Every key looked up in one pass over the row rather than a search of the row per key.
    const std::size_t count = table.keys.size();
    if (count > MastKeyNames<T>::kMaxKeys) {
        for (const MastKey<T>& key : table.keys)
            std::visit([&](auto field) { row.read(key.key, record.*field); }, key.field);
        return;
    }
    const rapidjson::Value* found[MastKeyNames<T>::kMaxKeys];
    row.findEach(names.names, names.lengths, count, found);
    for (std::size_t i = 0; i < count; ++i)
        std::visit([&](auto field) { row.readValue(found[i], record.*field); }, table.keys[i].field);
}

template <class T> void readMastRow(const MastRow& row, const MastTable<T>& table, T& record)
{
    readMastRow(row, table, MastKeyNames<T>(table), record);
}

// The common builder: one new record per row, handed to the callback, which owns it.
template <class T> void makeMastRecords(const rapidjson::Value& masterData, const std::function<void(T*)>& callback)
{
    const MastTable<T>& table = T::table();
    if (!callback) {
        logMastEmptyCallback(table.name);
        return;
    }
    const MastKeyNames<T> names(table);
    forEachMastRow(masterData, table.name, [&](const MastRow& row) {
        auto record = std::make_unique<T>();
        readMastRow(row, table, names, *record);
        callback(record.release());
    });
}
