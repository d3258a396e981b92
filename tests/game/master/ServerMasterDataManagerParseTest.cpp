// The server's master table set filled from a document: parse results, lookups, walks, clear.
#include "game/master/ServerMasterDataManager.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Each irregularity here serves a check below: stage 1 appears twice, the rewards of stage 5 are
// interrupted by one of stage 6, and the event ids are out of order. One test also reads event row
// 1 by position, so reordering or adding rows can break tests that seem unrelated.
const char* const kDocument = R"({
  "masterVersion": "1.0.3",
  "masterData": {
    "MastStage": [
      {"stageId": 2, "stageNumber": 2, "mapId": 1},
      {"stageId": 1, "stageNumber": 1, "mapId": 1, "moveCount": 25},
      {"stageId": 1, "stageNumber": 99, "mapId": 9}
    ],
    "MastStageReward": [
      {"stageId": 5, "commodityId": 101, "rewardType": 1, "amount": 10},
      {"stageId": 6, "commodityId": 101, "rewardType": 1, "amount": 20},
      {"stageId": 5, "commodityId": 301, "rewardType": 1, "amount": 1},
      {"stageId": 5, "commodityId": 101, "rewardType": 0, "amount": 5}
    ],
    "MastEvent": [{"eventId": "ev333"}, {"eventId": "cp001"}, {"eventId": "ev011"}],
    "MastEventMapPouch": [{"mapPouchEventSeq": 20250101000001, "targetMapType": 2}],
    "MastDinnerStage": [{"stageId": 100001, "starScore1": 5}],
    "MastPurchaseProduct": [{"purchaseId": 1, "osType": 1, "valid": 1}]
  }
})";

TEST(ServerMasterDataManagerParseTest, NewManagerIsEmpty)
{
    ServerMasterDataManager manager;
    EXPECT_EQ(manager.getLanguage(), 0);
    EXPECT_EQ(manager.getMasterVersion(), "");
    ASSERT_NE(manager.getMasterDocument(), nullptr);
    // The pointer is valid before anything is parsed; it is the document it points to that holds a
    // JSON null.
    EXPECT_TRUE(manager.getMasterDocument()->IsNull());
    EXPECT_EQ(manager.getStageMast(1), nullptr);
}

TEST(ServerMasterDataManagerParseTest, FillsTablesKeyedByTheFirstField)
{
    ServerMasterDataManager manager;
    ASSERT_TRUE(manager.parse(kDocument));
    EXPECT_EQ(manager.getMasterVersion(), "1.0.3");

    // The first row of a key wins.
    ASSERT_NE(manager.getStageMast(1), nullptr);
    // The document has two rows for stage 1, numbered 1 and 99. A table in which later rows
    // overwrite earlier ones would give 99 here and lose the 25 moves.
    EXPECT_EQ(manager.getStageMast(1)->stageNumber, 1);
    EXPECT_EQ(manager.getStageMast(1)->moveCount, 25);
    EXPECT_EQ(manager.getStageMast(3), nullptr);

    // Lists keep row order.
    const MastList<StageRewardMast>* five = manager.getStageRewardMast(5);
    ASSERT_NE(five, nullptr);
    ASSERT_EQ(five->size(), 3u);
    // The rows of stage 5 are the first, third and fourth of the table; the row of stage 6 between
    // them must go to its own list without disturbing this order.
    EXPECT_EQ((*five)[0]->amount, 10);
    EXPECT_EQ((*five)[1]->commodityId, 301);
    EXPECT_EQ((*five)[2]->rewardType, 0);
    ASSERT_NE(manager.getStageRewardMast(6), nullptr);
    EXPECT_EQ(manager.getStageRewardMast(6)->size(), 1u);
    EXPECT_EQ(manager.getStageRewardMast(7), nullptr);

    // Events are built by their own builder (extraId) and walked in byte order of their ids.
    std::vector<std::string> events;
    // The document lists ev333 first, so the sorted result comes from the table's own ordering and
    // not from row order.
    for (const auto& [eventId, event] : manager.getTables().eventMasts) {
        events.push_back(eventId);
        // No event row has an extraId member, so the value must have been derived from eventId.
        EXPECT_EQ(event->extraId, eventId);
    }
    EXPECT_EQ(events, (std::vector<std::string> { "cp001", "ev011", "ev333" }));

    // The id is wider than 32 bits, so the key must keep all of it for the lookup to match.
    ASSERT_NE(manager.getEventMapPouchMast(20250101000001), nullptr);
    EXPECT_EQ(manager.getEventMapPouchMast(20250101000001)->targetMapType, 2);
    ASSERT_NE(manager.getDinnerStageMast(100001), nullptr);
    // The row says 5 but the record is expected to hold 0, so this line fails if the builder
    // starts to take the member.
    EXPECT_EQ(manager.getDinnerStageMast(100001)->starScore1, 0);

    // Tables the document lacks are empty.
    EXPECT_TRUE(manager.getTables().titleMasts.empty());
    EXPECT_EQ(manager.getQuroMast(1), nullptr);
}

TEST(ServerMasterDataManagerParseTest, ClearEmptiesTablesAndKeepsVersionAndDocument)
{
    ServerMasterDataManager manager;
    ASSERT_TRUE(manager.parse(kDocument));
    // Drops the records only. Code that uses the version or the document after a clear still finds
    // those of the last parse.
    manager.clear();
    EXPECT_EQ(manager.getStageMast(1), nullptr);
    EXPECT_EQ(manager.getStageRewardMast(5), nullptr);
    EXPECT_TRUE(manager.getTables().eventMasts.empty());
    EXPECT_EQ(manager.getMasterVersion(), "1.0.3");
    EXPECT_TRUE(manager.getMasterDocument()->HasMember("masterData"));
}

// Columns: label, document text, parse result, masterVersion after, document left null.
struct ParseCase {
    const char* label;
    const char* text;
    bool parsed;
    // Tells how far a refused parse got: "old" means the new version was not taken, while a new
    // value means masterVersion was accepted before masterData was found wanting.
    const char* version;
    // True only when the text is not valid JSON; a well-formed document that is refused is still
    // kept.
    bool documentNull;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.label;
}

// Three kinds of refusal show here. A syntax error leaves a null document and the old version. A
// missing or non-string masterVersion, or a root that is no object, keeps the new document but the
// old version. A bad masterData keeps both new: {"masterVersion": "3"} returns false and still
// leaves version 3.
const ParseCase kParseCases[] = {
    { "empty_master_data", R"({"masterVersion": "2", "masterData": {}})", true, "2", false },
    { "no_master_version", R"({"masterData": {"MastStage": [{"stageId": 1}]}})", false, "old", false },
    { "no_master_data", R"({"masterVersion": "3"})", false, "3", false },
    { "master_version_not_string", R"({"masterVersion": 3, "masterData": {}})", false, "old", false },
    { "master_data_not_object", R"({"masterVersion": "4", "masterData": []})", false, "4", false },
    { "root_not_object", R"(["masterVersion", "masterData"])", false, "old", false },
    { "syntax_error", R"({"masterVersion": "5", "masterData": {})", false, "old", true },
    { "trailing_comma", R"({"masterVersion": "5", "masterData": {},})", false, "old", true },
    { "text_after_root", R"({"masterVersion": "5", "masterData": {}} x)", false, "old", true },
    { "empty_text", "", false, "old", true },
};

class ServerMasterDataManagerParseCaseTest : public testing::TestWithParam<ParseCase> { };

TEST_P(ServerMasterDataManagerParseCaseTest, ParsesOrRefuses)
{
    const ParseCase& c = GetParam();
    ServerMasterDataManager manager;
    // A successful parse first gives the version a known value, so a version left alone can be
    // told from one that was emptied.
    ASSERT_TRUE(manager.parse(R"({"masterVersion": "old", "masterData": {}})"));
    EXPECT_EQ(manager.parse(c.text), c.parsed);
    EXPECT_EQ(manager.getMasterVersion(), c.version);
    EXPECT_EQ(manager.getMasterDocument()->IsNull(), c.documentNull);
    // The no_master_version case does contain a stage 1, so this also shows that a refused
    // document fills no table.
    EXPECT_EQ(manager.getStageMast(1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Documents, ServerMasterDataManagerParseCaseTest, testing::ValuesIn(kParseCases),
    [](const testing::TestParamInfo<ParseCase>& p) { return std::string(p.param.label); });

// The kept document's strings stay whatever becomes of the caller's text, for a document taken
// and for one parsed but refused.
TEST(ServerMasterDataManagerParseTest, KeptDocumentDoesNotDependOnTheCallersText)
{
    ServerMasterDataManager manager;
    {
        // The copy is overwritten with x and then goes out of scope. A document whose strings
        // still pointed into it would show x or read freed memory in the checks below.
        std::string text = kDocument;
        ASSERT_TRUE(manager.parse(text));
        std::fill(text.begin(), text.end(), 'x');
    }
    const rapidjson::Document& document = *manager.getMasterDocument();
    EXPECT_STREQ(document["masterVersion"].GetString(), "1.0.3");
    EXPECT_STREQ(document["masterData"]["MastEvent"][1]["eventId"].GetString(), "cp001");
    {
        // This text is valid JSON but has no masterData, so parse returns false while the document
        // is kept. Its strings need the same independence as those of an accepted one.
        std::string refused = R"({"masterVersion": "three", "note": "no master data here"})";
        EXPECT_FALSE(manager.parse(refused));
        std::fill(refused.begin(), refused.end(), 'x');
    }
    EXPECT_STREQ((*manager.getMasterDocument())["masterVersion"].GetString(), "three");
    EXPECT_STREQ((*manager.getMasterDocument())["note"].GetString(), "no master data here");
}

TEST(ServerMasterDataManagerParseTest, TextEndsAtItsFirstNul)
{
    ServerMasterDataManager manager;
    std::string text = R"({"masterVersion": "6", "masterData": {}})";
    // The length of 8 covers the nul and the seven letters after it; without the count the literal
    // would end at once and add nothing. Were the nul not treated as the end, the letters would be
    // text after the root, which the text_after_root case shows is refused.
    text += std::string("\0garbage", 8);
    EXPECT_TRUE(manager.parse(text));
    EXPECT_EQ(manager.getMasterVersion(), "6");
}

TEST(ServerMasterDataManagerParseTest, DeeplyNestedDocumentFailsWithoutCrashing)
{
    ServerMasterDataManager manager;
    // The brackets balance, so only the depth is unusual: a parser that recurses without limit
    // would need 200000 nested calls. An array root is refused at any depth, so the result matters
    // less here than returning at all.
    const std::string text = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_FALSE(manager.parse(text));
}

TEST(ServerMasterDataManagerParseTest, LanguageOutOfRangeIsRefused)
{
    ServerMasterDataManager manager;
    // No archive is prepared, because a language outside 1 to 3 must be refused whatever is on
    // disk. The value -1 covers the negative side.
    for (int language : { 0, 4, -1 })
        EXPECT_FALSE(manager.load(language)) << language;
    EXPECT_EQ(manager.getLanguage(), 0);
}

} // namespace
