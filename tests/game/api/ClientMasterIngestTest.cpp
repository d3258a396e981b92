// The client's master-data ingest: answers replace every holder table, the containers keep
// their key and order rules, and answers outside the format change nothing.
#include "game/api/ClientMasterIngest.h"
#include "game/master/ServerMasterDataManager.h"
#include "tests/game/api/ApiTestSupport.h"
#include "tests/game/api/ClientTablesGenerated.h"
#include "tools/masterpack/MasterSynth.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <set>
#include <string>
#include <vector>

namespace {

using apitest::parseJson;

// Feeds JSON answers to the client's master-data ingest and checks what the holder tables contain
// afterwards. Most tests pass short hand-written answers through `ingest`, which works on the
// fixture's `state` and lets the ingest write `version`; both persist between calls inside one
// test, so a second answer can be compared with what the first one left. The last two tests
// instead take a whole document from the server's table set and hand it to
// expectClientTablesMatch. That helper walks kClientTables, comparing record counts with the
// document's rows and, where a case supplies a comparison, the client's tables with the server's.
class ClientMasterIngestTest : public apitest::ClientStateTest {
protected:
    bool ingest(const std::string& answerJson)
    {
        // The texts passed here are all valid JSON, including those the ingest refuses: these have
        // the wrong shape, not broken syntax.
        auto answer = parseJson(answerJson);
        return ingestClientMasterData(state, *answer, version);
    }

    // Googletest builds a new fixture object for each test, so this starts empty every time and
    // keeps its value only between the calls of one test.
    std::string version;
};

// Neither argument is escaped. The version goes between quotes, while masterData is pasted as raw
// JSON and has to be an object for the ingest to accept it: answer("2", "{}") gives
// {"masterVersion":"2","masterData":{}}.
std::string answer(const std::string& masterVersion, const std::string& masterData)
{
    return R"({"masterVersion":")" + masterVersion + R"(","masterData":)" + masterData + "}";
}

TEST_F(ClientMasterIngestTest, ASecondVersionReplacesEveryTable)
{
    ASSERT_TRUE(ingest(answer("1",
        R"({"MastStage":[{"stageId":1},{"stageId":2}],"MastBoss":[{"bossId":9}],
            "MastBossAddGimmick":[{"bossId":9,"gimmickId":5}],"MastEventStage":[{"eventStageId":101}]})")));
    // Boss 9 has a row in both answers, with gimmick 5 and then 6. If the second ingest appended
    // to the old list instead of replacing it, key 9 would hold two records and the size check
    // below would fail.
    ASSERT_TRUE(
        ingest(answer("2", R"({"MastStage":[{"stageId":3}],"MastBossAddGimmick":[{"bossId":9,"gimmickId":6}]})")));

    EXPECT_EQ(version, "2");
    const StageInfo& stages = *state.getStageInfo();
    ASSERT_EQ(stages.stageMastMap.size(), 1u);
    EXPECT_NE(stages.findStageMast(3), nullptr);
    // A table missing from the answer is empty afterwards, not the previous one.
    EXPECT_TRUE(state.getBossInfo()->bossMastMap.empty());
    const auto* added = state.getBossInfo()->getBossAddGimmickList(9);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->size(), 1u);
    EXPECT_EQ((*added)[0]->gimmickId, 6);
    EXPECT_TRUE(state.getEventStageInfo()->stageMastMap.empty());
}

TEST_F(ClientMasterIngestTest, TheSameAnswerTwiceHoldsEachRowOnce)
{
    const std::string text = answer("1",
        R"({"MastBoxGachaBonusReward":[{"gachaId":7,"amount":1},{"gachaId":7,"amount":2},{"gachaId":7,"amount":3}],
            "MastEventStageSet":[{"eventStageId":5,"gimmickId":1}],"MastResource":[{"version":1}]})");
    ASSERT_TRUE(ingest(text));
    // Without emptying the tables first, this pass would double them: six rewards under key 7, two
    // rows under event stage 5 and two resources.
    ASSERT_TRUE(ingest(text));
    const auto* rewards = state.getGachaInfo()->boxGachaBonusRewardMastMap.find(7);
    ASSERT_NE(rewards, nullptr);
    // A list per key, in row order (the server keeps only the first).
    ASSERT_EQ(rewards->size(), 3u);
    EXPECT_EQ((*rewards)[0]->amount, 1);
    EXPECT_EQ((*rewards)[2]->amount, 3);
    ASSERT_NE(state.getEventStageInfo()->findById(5), nullptr);
    EXPECT_EQ(state.getEventStageInfo()->findById(5)->size(), 1u);
    // The resource row gives neither osCode nor clientRev and is still listed, so a missing member
    // does not filter a row out.
    EXPECT_EQ(state.getGameInfo()->getResourceList().size(), 1u);
}

TEST_F(ClientMasterIngestTest, AnEmptyVersionIsKeptEmpty)
{
    // A fresh fixture already has an empty version, so without this value the test would pass even
    // if the ingest never wrote it. The empty masterData object also shows that no table is
    // required.
    version = "old";
    ASSERT_TRUE(ingest(answer("", "{}")));
    EXPECT_EQ(version, "");
}

// Answers outside the format: version and tables stay.
TEST_F(ClientMasterIngestTest, AnswersWithoutVersionOrDataChangeNothing)
{
    // The baseline that each refused answer has to leave untouched: version "1" and stage 1.
    ASSERT_TRUE(ingest(answer("1", R"({"MastStage":[{"stageId":1}]})")));
    // Each text breaks one condition: version missing, version a number, data an array, data
    // missing, root an array, root a string. The first carries an empty MastStage, so tables
    // cleared before the version check would lose stage 1. The third and fourth carry a usable
    // version "2", so a version stored before the data check would show up as "2".
    for (const char* bad : { R"({"masterData":{"MastStage":[]}})", R"({"masterVersion":2,"masterData":{}})",
             R"({"masterVersion":"2","masterData":[]})", R"({"masterVersion":"2"})", R"([])", R"("text")" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ingest(bad));
        EXPECT_EQ(version, "1");
        EXPECT_NE(state.getStageInfo()->findStageMast(1), nullptr);
    }
}

TEST_F(ClientMasterIngestTest, CharactersInheritTheirOriginalsTexts)
{
    // Row 12 comes before its original, row 5, so its texts cannot be taken while row 12 is being
    // read; the originals have to be looked up once the rows are stored.
    ASSERT_TRUE(ingest(answer("1", R"({"MastQuro":[
        {"quroId":12,"originalQuroId":5,"productionName":"","originalProfile":"P"},
        {"quroId":5,"productionName":"N","originalProfile":"Q"},
        {"quroId":20,"originalQuroId":0},
        {"quroId":21,"originalQuroId":99},
        {"quroId":30,"originalQuroId":12}]})")));
    const auto& quros = state.getQuroInfo()->quroMastMap;
    // Inheritance works per text and fills empty ones only: 12 has no name and takes "N" from 5,
    // but keeps its own profile "P" instead of 5's "Q".
    EXPECT_EQ(quros.find(12)->productionName, "N");
    EXPECT_EQ(quros.find(12)->originalProfile, "P");
    // Neither 20, whose original is 0, nor 21, whose original 99 has no row, finds a source, so
    // the lookup has to tolerate a missing original and leave the text empty.
    EXPECT_EQ(quros.find(20)->productionName, "");
    EXPECT_EQ(quros.find(21)->productionName, "");
    // Visited by ascending id: 30 reads 12 after 12 took its texts.
    EXPECT_EQ(quros.find(30)->productionName, "N");
    EXPECT_EQ(quros.find(30)->originalProfile, "P");
}

TEST_F(ClientMasterIngestTest, KeysFirstRowsAndListOrder)
{
    ASSERT_TRUE(ingest(answer("1", R"({
        "MastGacha":[{"gachaId":7,"name":"first"},{"gachaId":7,"name":"second"}],
        "MastPackPurchaseProduct":[{"packSaleId":"a","purchaseId":100,"osType":1},
                                   {"packSaleId":"b","purchaseId":100,"osType":1}],
        "MastEventRealGiftCpPurchaseReward":[{"eventId":"ev001","packSaleId":"p"},{"eventId":"ev002","packSaleId":"p"}],
        "MastEventReward":[{"eventId":"ev011","index":1},{"eventId":"cp001"},{"eventId":"ev011","index":2}],
        "MastStageSet":[{"stageId":3},{"stageId":1}],
        "MastStageMission":[{"gimmickId":4}]})")));

    // With one record per key, the first row wins and later duplicates are dropped. Tables that
    // keep a list per key, such as the pack products below, hold both rows.
    EXPECT_EQ(state.getGachaInfo()->gachaMastMap.find(7)->name, "first");
    const auto* packs = state.getPurchaseProductInfo()->packPurchaseProductMastMap.find(100);
    ASSERT_NE(packs, nullptr);
    ASSERT_EQ(packs->size(), 2u);
    EXPECT_EQ((*packs)[0]->packSaleId, "a");
    EXPECT_EQ((*packs)[1]->packSaleId, "b");
    // The key is the pack sale, not the event, so rows of two different events collide on "p" and
    // the earlier one, ev001, stays.
    EXPECT_EQ(state.getPurchaseProductInfo()->eventRealGiftCpPurchaseRewardMastMap.find("p")->eventId, "ev001");

    // String keys in byte order; each key's list in row order.
    std::vector<std::string> keys;
    for (const auto& [key, list] : state.getEventInfo()->eventRewardMastMap)
        keys.push_back(key);
    // The rows arrive as ev011, cp001, ev011, so this order comes from the container and not from
    // the answer.
    EXPECT_EQ(keys, (std::vector<std::string> { "cp001", "ev011" }));
    const auto* rewards = state.getEventInfo()->eventRewardMastMap.find("ev011");
    ASSERT_EQ(rewards->size(), 2u);
    EXPECT_EQ((*rewards)[0]->index, 1);
    EXPECT_EQ((*rewards)[1]->index, 2);

    const StageInfo& stages = *state.getStageInfo();
    // Key 2 lies between the stored keys 1 and 3: the lookup needs an exact match and gives null,
    // not an empty list or a neighbour.
    EXPECT_EQ(stages.getStageSetMastList(2), nullptr);
    // Stage 3 is the first row, yet iteration starts at 1, because integer keys are kept in
    // ascending order.
    EXPECT_EQ(stages.stageSetMastMap.begin()->first, 1);
    // A row without its key is stored under the default key.
    EXPECT_NE(stages.getStageMissionMast(0), nullptr);
}

TEST_F(ClientMasterIngestTest, ClearingEmptiesEveryTableAndTwiceDoesNothingMore)
{
    ASSERT_TRUE(ingest(answer("1", R"({"MastTitle":[{"titleId":1}],"MastResource":[{"version":1}],
        "MastEventTutorial":[{"eventId":"ev001"}]})")));
    EventTutorialInfo& tutorials = *state.getEventTutorialInfo();
    // The answer has rows for the event tutorials only, so a record is put into the second table
    // by hand; otherwise a clear that forgot this table would go unnoticed.
    tutorials.tutorialMastMap.add(new TutorialMast());
    // The second pass clears tables that are already empty, which has to be harmless.
    for (int pass = 0; pass < 2; ++pass) {
        state.getGameInfo()->clearMasterData();
        tutorials.clearMasterData();
        EXPECT_TRUE(state.getGameInfo()->titleMastMap.empty());
        EXPECT_TRUE(state.getGameInfo()->getResourceList().empty());
        EXPECT_TRUE(tutorials.eventTutorialMastMap.empty());
        EXPECT_TRUE(tutorials.tutorialMastMap.empty());
    }
}

TEST_F(ClientMasterIngestTest, ResourceRowsForThisClientSortedByVersionAndLanguage)
{
    // Three rows survive. Codes 0 and 1 are accepted while 2 and -1 are not, and clientRev is an
    // inclusive limit: 1205 passes, 1206 does not, and a row without it passes. Sorting by
    // (version, langId) then gives c (1,1), b (1,2), a (3,2). The rejected rows all have version
    // 2, so one that slipped through would appear between b and a.
    ASSERT_TRUE(ingest(answer("1", R"({"MastResource":[
        {"version":3,"langId":2,"osCode":1,"filePath":"a","clientRev":1205},
        {"version":1,"langId":2,"osCode":0,"filePath":"b","clientRev":1},
        {"version":1,"langId":1,"osCode":1,"filePath":"c"},
        {"version":2,"langId":0,"osCode":2,"filePath":"other platform"},
        {"version":2,"langId":0,"osCode":-1,"filePath":"negative code"},
        {"version":2,"langId":0,"osCode":0,"filePath":"later client","clientRev":1206}]})")));
    std::vector<std::string> paths;
    for (const auto& resource : state.getGameInfo()->getResourceList())
        paths.push_back(resource->filePath);
    EXPECT_EQ(paths, (std::vector<std::string> { "c", "b", "a" }));
}

// A document the server's table set loaded, ingested client-side: every table holds the
// document's rows, and where the server keeps the same table the two agree.
void expectClientTablesMatch(ClientState& state, const ServerMasterDataManager& server, std::string& version)
{
    // Dereferenced unchecked, so the server must have loaded or parsed a document first; both
    // callers assert that before calling.
    const rapidjson::Document& document = *server.getMasterDocument();
    // A failed ASSERT leaves only this helper, not the calling test, which is enough because both
    // callers end with this call.
    ASSERT_TRUE(ingestClientMasterData(state, document, version));
    EXPECT_EQ(version, server.getMasterVersion());

    // Indexing requires the member to exist. The ingest has just accepted the document, and it
    // refuses one without masterData.
    const rapidjson::Value& data = document["masterData"];
    std::size_t filledTables = 0;
    for (const ClientTableCase& table : kClientTables) {
        SCOPED_TRACE(table.table);
        std::size_t rows = 0;
        std::set<std::string> keys;
        const auto member = data.FindMember(table.table);
        if (member != data.MemberEnd() && member->value.IsArray())
            for (const auto& row : member->value.GetArray()) {
                ++rows;
                // The key is reduced to its JSON text so that one set can count numeric and string
                // keys alike. A row without the key adds an empty text, so all such rows count as
                // one key, just as they share the default key in the container.
                const auto key = row.FindMember(table.key);
                rapidjson::StringBuffer text;
                rapidjson::Writer<rapidjson::StringBuffer> writer(text);
                if (key != row.MemberEnd())
                    key->value.Accept(writer);
                keys.insert(text.GetString());
            }
        // Two rows with the same key count once in a table that holds one record per key, and
        // twice in a table that holds lists. A table that is absent or not an array leaves both
        // counts at 0, so the client's must be empty.
        EXPECT_EQ(table.records(state), table.onePerKey ? keys.size() : rows);
        // Counts the tables that had rows, so that a document without a single known table fails
        // at the end instead of passing on a series of 0 == 0 comparisons.
        filledTables += rows > 0 ? 1 : 0;
        if (table.sameAsServer) {
            EXPECT_TRUE(table.sameAsServer(state, server.getTables()));
        }
    }
    EXPECT_GT(filledTables, 0u);
    EXPECT_FALSE(state.getStageInfo()->stageMastMap.empty());
}

TEST_F(ClientMasterIngestTest, TheSampleArchiveFillsTheHolderTables)
{
    ServerMasterDataManager server;
    // A missing archive fails the test; it is not skipped.
    ASSERT_TRUE(server.load(1)) << "no sample archive in the resources";
    expectClientTablesMatch(state, server, version);
}

TEST_F(ClientMasterIngestTest, ASynthesisedDocumentFillsTheHolderTables)
{
    ServerMasterDataManager server;
    // Uses a generated document, so the same comparison also runs without the sample archive.
    ASSERT_TRUE(server.parse(masterpack::synthesiseDocument(20)));
    expectClientTablesMatch(state, server, version);
}

} // namespace
