// The common form of the player database records: constructor values, save and client forms,
// checked reading, and the field order of the tables that the save file depends on.
#include "game/server/records/RecordJson.h"
#include "tests/game/server/DatabaseFill.h"
#include "tests/game/server/ServerFixtures.h"

#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

using serverfixtures::fillRecord;
using serverfixtures::memberNames;

namespace {

// Runs one set of typed tests over the record classes, then checks number ranges and member order
// on chosen fields and classes. The helpers write a record into a JSON document and reduce it to
// text or member names, so that records are compared without an equality operator of their own.
// The typed tests take their expectations from RecordSchema, while the RecordOrder tests hold
// literal names and counts. A changed field table can therefore satisfy the first group and still
// fail the second.
template <class Record>
rapidjson::Document saveForm(const Record& record)
{
    rapidjson::Document document(rapidjson::kObjectType);
    record.writeJson(static_cast<rapidjson::Value&>(document), document.GetAllocator());
    return document;
}

template <class Record>
rapidjson::Document clientForm(const Record& record)
{
    rapidjson::Document document(rapidjson::kObjectType);
    record.writeClientJson(static_cast<rapidjson::Value&>(document), document.GetAllocator());
    return document;
}

// Comparing text makes both member order and number kind count: an integer 1 and a double 1.0 are
// written differently.
std::string compact(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The keys come in the order of the schema's field table, which is the order the typed tests
// expect in a written record.
template <class Record>
std::vector<std::string> tableKeys()
{
    std::vector<std::string> keys;
    for (const auto& field : RecordSchema<Record>::fields)
        keys.emplace_back(field.key);
    return keys;
}

// The fixture holds no state. Each test makes its own TypeParam objects, so nothing passes from
// one record class to the next.
template <class Record>
class EveryRecord : public ::testing::Test { };

// The last class is named twice only to end the list that the macro builds.
#define ZQ2_RECORD_TYPE(Record) Record,
using AllRecords = ::testing::Types<ZQ2_SERVER_PLAYER_RECORD_CLASSES(ZQ2_RECORD_TYPE) ServerCommonPlayerAuthEntity>;
#undef ZQ2_RECORD_TYPE
TYPED_TEST_SUITE(EveryRecord, AllRecords);

TYPED_TEST(EveryRecord, NewRecordHoldsEmptyTextsAndZeroes)
{
    rapidjson::Document form = saveForm(TypeParam {});
    for (const auto& member : form.GetObject()) {
        // A zero answers true to IsInt whatever integer width it was written from, so one check
        // serves the 16, 32 and 64 bit fields. A double 0.0 would fail it.
        if (member.value.IsString())
            EXPECT_STREQ(member.value.GetString(), "") << member.name.GetString();
        else
            EXPECT_TRUE(member.value.IsInt() && member.value.GetInt() == 0) << member.name.GetString();
    }
}

TYPED_TEST(EveryRecord, SaveFormFollowsDeclarationOrderAndReadsBackWhole)
{
    TypeParam original;
    fillRecord(original, 3);
    rapidjson::Document form = saveForm(original);
    // The vectors are compared element by element, so a field written twice, left out or moved
    // fails here.
    EXPECT_EQ(memberNames(form), tableKeys<TypeParam>());

    TypeParam copy;
    // Reading starts from a newly made record. A field that readJson skipped would keep its
    // constructor value and show up when the copy is written again.
    ASSERT_TRUE(copy.readJson(static_cast<const rapidjson::Value&>(form)));
    EXPECT_EQ(compact(saveForm(copy)), compact(form));

    TypeParam fromText;
    ASSERT_TRUE(fromText.fromJsonString(original.toJsonString()));
    EXPECT_EQ(fromText.toJsonString(), original.toJsonString());
}

TYPED_TEST(EveryRecord, ClientFormIsSaveFormWithoutPlayerId)
{
    TypeParam record;
    fillRecord(record, 5);
    std::vector<std::string> expected = tableKeys<TypeParam>();
    // The key is removed by name, not by position, because it is not the first one in each class:
    // the login record has it third and the gift box record second.
    std::erase(expected, "playerId");
    EXPECT_EQ(memberNames(clientForm(record)), expected);
}

TYPED_TEST(EveryRecord, ReadingChangesOnlyPresentMembersOfTheRightType)
{
    TypeParam record;
    fillRecord(record, 7);
    const std::string before = record.toJsonString();

    // Every field once with a value of the wrong JSON type, plus members that are no fields.
    rapidjson::Document wrong(rapidjson::kObjectType);
    // StringRef stores the pointer without copying the key. That holds because the schema's field
    // table outlives the document.
    auto& allocator = wrong.GetAllocator();
    for (const auto& field : RecordSchema<TypeParam>::fields) {
        // The field's member pointer is a variant, and its held type tells text from number. A
        // text field is offered the number 12, a number field the double 1.0, which stays a double
        // although its value is whole.
        const bool isText = std::holds_alternative<std::string TypeParam::*>(field.member);
        if (isText)
            wrong.AddMember(rapidjson::StringRef(field.key), 12, allocator);
        else
            wrong.AddMember(rapidjson::StringRef(field.key), 1.0, allocator);
    }
    wrong.AddMember("notAField", "x", allocator);
    // The result is true although no value was taken: readJson reports that it was given an
    // object, not that fields changed.
    EXPECT_TRUE(record.readJson(static_cast<const rapidjson::Value&>(wrong)));
    EXPECT_EQ(record.toJsonString(), before);

    rapidjson::Document onlyOwner;
    // Only the owner may change. The expected record is filled with the same number 7, so it
    // differs from the read one in nothing but the id set by hand.
    onlyOwner.Parse(R"({"playerId":"PL_OTHER","extra":[1,2]})");
    EXPECT_TRUE(record.readJson(static_cast<const rapidjson::Value&>(onlyOwner)));
    TypeParam expected;
    fillRecord(expected, 7);
    expected.playerId = "PL_OTHER";
    EXPECT_EQ(record.toJsonString(), expected.toJsonString());
}

TYPED_TEST(EveryRecord, TextThatDoesNotParseChangesNothing)
{
    TypeParam record;
    fillRecord(record, 9);
    const std::string before = record.toJsonString();
    // Three ways to fail: an object that is not closed, a second value after the first, and a
    // valid value that is an array instead of an object. Each must be refused before the first
    // field is written.
    EXPECT_FALSE(record.fromJsonString("{\"playerId\":\"x\""));
    EXPECT_FALSE(record.fromJsonString("{} {}"));
    EXPECT_FALSE(record.readJson(static_cast<const rapidjson::Value&>(rapidjson::Value(rapidjson::kArrayType))));
    EXPECT_EQ(record.toJsonString(), before);
}

// Integer ranges per field type. Columns: JSON text of the member value, whether it is taken, the
// value the field then holds (as written back).
struct RangeCase {
    const char* json;
    bool taken;
    const char* written;
};

// Field is deduced from the member pointer, so one function serves the different integer widths.
// Reading has to succeed in either case; whether the value was taken shows only in the field,
// which keeps 99 when it was not. No case may therefore expect 99 as a written value.
template <class Record, class Field>
void checkRange(Field Record::*member, const char* key, const RangeCase& c)
{
    Record record;
    record.*member = 99;
    // The case's text goes into the object unquoted, so "\"1\"" arrives as a JSON string and 1e2
    // as a number with an exponent.
    std::string text = std::string("{\"") + key + "\":" + c.json + "}";
    ASSERT_TRUE(record.fromJsonString(text)) << text;
    rapidjson::Document form = saveForm(record);
    EXPECT_EQ(compact(form[key]), c.taken ? c.written : "99") << key << " from " << c.json;
}

TEST(RecordRanges, Int16KeepsTheLowSixteenBitsOfAnInt32)
{
    // A value is first held to the int32 range and then cut to 16 bits: 70000 - 65536 = 4464, and
    // 32768 sets the sign bit and becomes -32768. 2147483648 is past int32 and is refused, not
    // cut. 1e2 is refused because the parser makes it a double.
    const RangeCase cases[] = {
        { "70000", true, "4464" },
        { "-1", true, "-1" },
        { "65537", true, "1" },
        { "65536", true, "0" },
        { "32768", true, "-32768" },
        { "-2147483648", true, "0" },
        { "2147483648", false, "" },
        { "1.0", false, "" },
        { "1e2", false, "" },
        { "\"1\"", false, "" },
    };
    for (const RangeCase& c : cases) {
        checkRange(&ServerPlayerAreaMissionProgressEntity::isReceivedReward, "isReceivedReward", c);
        checkRange(&ServerPlayerEventMapPouchEntity::isReceived, "isReceived", c);
    }
}

TEST(RecordRanges, Int32Int64AndUint64TakeExactlyTheirRanges)
{
    // One step past either end is refused and the old value stays; it is neither clamped nor
    // wrapped as in the 16 bit fields.
    const RangeCase int32Cases[] = {
        { "-2147483648", true, "-2147483648" },
        { "2147483647", true, "2147483647" },
        { "2147483648", false, "" },
        { "-2147483649", false, "" },
        { "true", false, "" },
    };
    for (const RangeCase& c : int32Cases)
        checkRange(&ServerPlayerItemEntity::number, "number", c);

    // 9223372036854775808 parses as an unsigned 64 bit number, which a signed field must not take,
    // as it would turn negative.
    const RangeCase int64Cases[] = {
        { "-1", true, "-1" },
        { "-9223372036854775808", true, "-9223372036854775808" },
        { "9223372036854775807", true, "9223372036854775807" },
        { "9223372036854775808", false, "" },
        { "null", false, "" },
    };
    for (const RangeCase& c : int64Cases)
        checkRange(&ServerPlayerGiftboxEntity::giftboxSeq, "giftboxSeq", c);

    // The upper half of the range has to survive reading and writing, so the value may not pass
    // through a signed type on the way.
    const RangeCase uint64Cases[] = {
        { "0", true, "0" },
        { "18446744073709551615", true, "18446744073709551615" },
        { "-1", false, "" },
        { "1.5", false, "" },
    };
    for (const RangeCase& c : uint64Cases)
        checkRange(&ServerPlayerStageEntity::hiScoreDate, "hiScoreDate", c);
}

// Tables whose member order the save file and the client rely on.
TEST(RecordOrder, FormsBeginAndCountAsTheClientExpects)
{
    struct Case {
        std::vector<std::string> names;
        std::size_t count;
        std::vector<std::string> begins;
    };
    // The size is clamped because resize would otherwise pad a short list with empty names and
    // make the failure harder to read.
    auto first = [](std::vector<std::string> names, std::size_t n) {
        names.resize(std::min(n, names.size()));
        return names;
    };
    // The count covers the whole record, the names only its beginning. Where a class has both
    // forms listed, the client count is one lower, for example 35 and 34, because the player id is
    // missing.
    const Case cases[] = {
        { memberNames(saveForm(ServerPlayerEntity {})), 35, { "playerId", "userName", "pictureId" } },
        { memberNames(clientForm(ServerPlayerEntity {})), 34, { "userName", "pictureId" } },
        { memberNames(saveForm(ServerPlayerLoginEntity {})), 35, { "year", "month", "playerId", "day01", "day02" } },
        { memberNames(clientForm(ServerPlayerLoginEntity {})), 34, { "year", "month", "day01" } },
        { memberNames(saveForm(ServerPlayerGiftboxEntity {})), 11, { "giftboxSeq", "playerId", "type" } },
        { memberNames(clientForm(ServerPlayerGiftboxEntity {})), 10, { "giftboxSeq", "type" } },
        { memberNames(saveForm(ServerPlayerDailyMissionProgressEntity {})), 6,
            { "dailyMissionLotSeq", "playerId", "dailyMissionId", "targetId", "count", "currentCount" } },
        { memberNames(saveForm(ServerPlayerEventTutorialProgressEntity {})), 4,
            { "playerId", "eventTutorialId", "eventId", "status" } },
        { memberNames(clientForm(ServerPlayerMapUnlockKeyEntity {})), 4,
            { "mapId", "order", "fromPlayerId", "fromGiftboxSeq" } },
        { memberNames(clientForm(ServerPlayerQuroActivityTicketEntity {})), 2, { "quroActivityId", "ticketCount" } },
        { memberNames(saveForm(ServerPlayerEventMapPouchEntity {})), 7, { "playerId", "stageId", "mapPouchEventSeq" } },
        { memberNames(saveForm(ServerPlayerEventDinnerMapPouchEntity {})), 6,
            { "playerId", "stageId", "mapPouchEventSeq", "rewardId" } },
        { memberNames(saveForm(ServerCommonPlayerAuthEntity {})), 11, { "playerId", "playerSeq", "friendCode" } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.names.size(), c.count) << c.names.front();
        EXPECT_EQ(first(c.names, c.begins.size()), c.begins);
    }
    // Two date members, the player id, 31 days and the total make 35 names. day01 stands at index
    // 3, so day31 is at 33 and the total is last.
    std::vector<std::string> login = memberNames(saveForm(ServerPlayerLoginEntity {}));
    EXPECT_EQ(login[33], "day31");
    EXPECT_EQ(login.back(), "totalCount");
    const std::vector<std::string> gift = memberNames(clientForm(ServerPlayerGiftboxEntity {}));
    // Only the exact key "playerId" is dropped for the client; a longer key that contains it
    // stays.
    EXPECT_NE(std::find(gift.begin(), gift.end(), "sendPlayerId"), gift.end());
}

TEST(RecordOrder, SignedValuesAndLargeDatesAreWrittenAsTheyAre)
{
    ServerPlayerEntity player;
    // A signed field must keep its sign when written; through an unsigned type -1 would come out
    // as a huge number.
    player.lastStagePlaySeq = -1;
    player.scoreUpQuroId = -1;
    player.nextCloverRecoveryTime = 18446744073709551615ULL;
    rapidjson::Document form = saveForm(player);
    EXPECT_EQ(compact(form["lastStagePlaySeq"]), "-1");
    EXPECT_EQ(compact(form["scoreUpQuroId"]), "-1");
    EXPECT_EQ(compact(form["nextCloverRecoveryTime"]), "18446744073709551615");
    EXPECT_EQ(compact(form["todayFirstLoginDate"]), "0");
}

} // namespace
