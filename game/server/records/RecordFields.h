// The shape every player database record shares: a table of its fields (JSON key and member),
// the list form the database keeps records in, and the entries of the database's table of tables.
// The tables themselves are generated into ServerPlayerRecords.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// One field of a record class: its JSON key (also its name) and the member that holds it.
template <class Record>
struct RecordField {
    const char* key;
    std::variant<std::string Record::*, std::int16_t Record::*, std::int32_t Record::*, std::int64_t Record::*,
        std::uint64_t Record::*>
        member;
};

// Specialised for every record class with `static constexpr RecordField<Record> fields[]`.
template <class Record>
struct RecordSchema;

// A table of the player database that holds a list: records in insertion order, owned.
template <class Record>
using RecordList = std::vector<std::unique_ptr<Record>>;

// A table that holds one record, reached through its owned pointer.
template <class Tables, class Record>
struct SingleTable {
    using RecordType = Record;
    const char* key;
    std::unique_ptr<Record> Tables::*member;
};

// A table that holds a list of records.
template <class Tables, class Record>
struct ListTable {
    using RecordType = Record;
    const char* key;
    RecordList<Record> Tables::*member;
};
