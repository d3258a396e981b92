// The player's state holders: PlayerData, PlayerInfo's login status, FreeItemInfo, GameInfo's
// resource list and sales, and ItemInfo's names.
#include "tests/game/api/ApiClientFixture.h"

#include "game/api/ClientMasterIngest.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/GameInfo.h"
#include "game/api/ItemInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/QuroInfo.h"
#include "tests/support/TempDir.h"

#include <filesystem>

namespace {

using apiclient::ApiClientTest;

// Expiry cases are written as offsets from now(), and several expectations compare exact
// milliseconds, so the host's clock has to stand still between two calls within a test.
class PlayerStateTest : public ApiClientTest {
protected:
    // Wraps the given tables in the shape that the ingest reads, masterVersion beside masterData,
    // so a test writes just the tables it needs. The text is pasted in as it is and must be a
    // complete JSON value. A failed ASSERT_TRUE returns from this helper alone; the calling test
    // runs on.
    void loadMasters(const std::string& masterData)
    {
        rapidjson::Document answer;
        answer.Parse((R"({"masterVersion":"1","masterData":)" + masterData + "}").c_str());
        std::string version;
        ASSERT_TRUE(ingestClientMasterData(state, answer, version));
    }
    int64_t now() const { return host.getServerTime(); }
    PlayerData& player() { return *state.getPlayerData(); }
};

TEST_F(PlayerStateTest, AFreshRecordHasFullCloverFiveTicketsAndTheFirstStageOpen)
{
    EXPECT_EQ(player().getClover(), 99999);
    EXPECT_EQ(player().getDinnerTicketCount(), 5);
    EXPECT_TRUE(player().isStageOpen(1));
    EXPECT_FALSE(player().isStageOpen(2));
    EXPECT_TRUE(player().isMapUnlocked(1));
    EXPECT_EQ(player().getProviderId(), "NONE");
}

TEST_F(PlayerStateTest, CommoditiesStopAtTheirLimits)
{
    // Starts 9 below the ceiling of 99999: 10 more clovers would make 100000 and answer 26, while
    // 9 more land exactly on 99999 and answer 22.
    player().setCloverDirect(99990);
    // commodity, amount, limit answer before adding
    const std::tuple<int, int, int> limits[]
        = { { 101, 10, 26 }, { 101, 9, 22 }, { 301, 5, 22 }, { 999, 1000000, 22 } };
    for (const auto& [id, amount, expected] : limits)
        EXPECT_EQ(player().checkCommodityLimit(id, amount), expected) << id << "+" << amount;
    // Adding clovers past the ceiling is cut and not refused: 99990 + 20 ends at 99999.
    player().addCommodity(101, 20);
    EXPECT_EQ(player().getClover(), 99999);

    // An item that would pass its limit is dropped whole, unlike clovers: 95 + 5 = 100 answers 26
    // and leaves 95, while 95 + 4 = 99 is taken.
    player().setItemCount(301, 95);
    EXPECT_EQ(player().checkCommodityLimit(301, 5), 26);
    player().addCommodity(301, 5);
    EXPECT_EQ(player().getItemCount(301), 95);
    player().addCommodity(301, 4);
    EXPECT_EQ(player().getItemCount(301), 99);
    // With the holding full, this call changes nothing: it neither replaces the 99 with 1 nor
    // raises it to 100.
    player().setItem(301, 1);
    EXPECT_EQ(player().getItemCount(301), 99);

    // setRuby takes the total first and the free part second, so 120 with 20 free means 100 paid.
    // Commodity 502 then adds 5 to the paid part and 512 adds 1 to the free part: 105 + 21 = 126.
    player().setRuby(120, 20);
    player().addCommodity(502, 5);
    player().addCommodity(512, 1);
    EXPECT_EQ(player().getRuby(), 126);
    EXPECT_EQ(player().getPaidRuby(), 105);
    EXPECT_EQ(player().getFreeRuby(), 21);
}

TEST_F(PlayerStateTest, PendingCoinsAndCloversSettleOnce)
{
    player().setCoin(10);
    // Applied values replace the balances and are not added to them: 10 coins become 50, not 60,
    // and the full clovers of a fresh record drop to 7.
    player().setPendingCoinClover(50, 7);
    player().applyPendingCoinClover();
    EXPECT_EQ(player().getCoin(), 50);
    EXPECT_EQ(player().getClover(), 7);
    // A different coin count shows whether the second apply still has something to write. It stays
    // 1, so the first apply used up the pending pair; otherwise the coins would go back to 50.
    player().setCoin(1);
    player().applyPendingCoinClover();
    EXPECT_EQ(player().getCoin(), 1);
    // The held coin leaves the visible balance at once, 1 - 1 = 0, and the release puts the same
    // amount back.
    player().holdBackCoin(1);
    EXPECT_EQ(player().getCoin(), 0);
    player().releaseHeldCoin();
    EXPECT_EQ(player().getCoin(), 1);
    // Released again, or with nothing held back, the coins stay as they are.
    player().releaseHeldCoin();
    EXPECT_EQ(player().getCoin(), 1);
    // A new balance shows that nothing of the old hold lingers: a coin still remembered would make
    // this 31.
    player().setCoin(30);
    player().releaseHeldCoin();
    EXPECT_EQ(player().getCoin(), 30);
}

TEST_F(PlayerStateTest, DinnerTicketsRecoverOneDayAtATime)
{
    player().setDinnerTicketCount(2);
    // 86400000 is one day in milliseconds. With the recovery time three days past, a single update
    // fills the tickets from 2 to 5 but moves the time on by one day, to two days past, and not
    // beyond the current time.
    player().setNextDinnerTicketRecoveryTime(now() - 3 * 86400000LL);
    player().updateDinnerTicketRecovery();
    EXPECT_EQ(player().getDinnerTicketCount(), 5);
    EXPECT_EQ(player().getNextDinnerTicketRecoveryTime(), now() - 2 * 86400000LL);
    // The tickets are already at five, so adding four is cut at that limit.
    player().addDinnerTicket(4);
    EXPECT_EQ(player().getDinnerTicketCount(), 5);
}

TEST_F(PlayerStateTest, StageRecordsDecideTheCurrentStageWithinTheUnlockedMaps)
{
    // The border between maps 1 and 2 lies after stage 2, which is what the locked-map check
    // further down needs. This table is what ties a stage to its map.
    loadMasters(R"({"MastStage":[{"stageId":1,"mapId":1},{"stageId":2,"mapId":1},{"stageId":3,"mapId":2}]})");
    player().addStage(1, 100, 3, 0);
    // With 0 as its third argument stage 2 gets a record but does not count as cleared. It
    // therefore stays the current stage, and findStage finds it where findClearedStage gives null.
    player().addStage(2, 50, 0, 0);
    player().updateCurrentStage();
    EXPECT_EQ(player().getLastClearedStageId(), 1);
    EXPECT_EQ(player().getCurrentStageId(), 2);
    EXPECT_EQ(player().findClearedStage(2), nullptr);
    EXPECT_NE(player().findStage(2), nullptr);

    // Adding stage 2 again, now with 1, makes it cleared. Stage 3 would be next, but its map is
    // still locked, so the current stage waits at 2.
    player().addStage(2, 60, 1, 0);
    player().updateCurrentStage();
    EXPECT_EQ(player().getCurrentStageId(), 2) << "stage 3 lies on a locked map";
    // After the unlock the current stage is worked out again; this time it can step to 3, and the
    // current map moves to 2 with it.
    player().setLastUnlockedNormalMapId(2);
    player().updateCurrentStage();
    EXPECT_EQ(player().getCurrentStageId(), 3);
    EXPECT_EQ(player().getCurrentMapId(), 2);
    // Stage 1 holds 3 and stage 2 holds 1. Both are counted when asking for 1, so the count is no
    // exact match, yet the 1 of stage 2 is not enough for a fully flagged map.
    EXPECT_FALSE(player().isMapAllFlagged(1));
    EXPECT_EQ(player().countMapStagesWithFlags(1, 1), 2);
}

TEST_F(PlayerStateTest, LinkMarkersAreOneByteFilesInTheWritableFolder)
{
    ASSERT_TRUE(PlayerData::createAppleLinkingFile());
    EXPECT_EQ(testsupport::readFile(home.dir().path() / "applelinking"), std::string(1, '\x01'));
    // Turns the marker on disk into the provider id, which is NONE on a fresh record.
    player().checkLinkingState();
    EXPECT_EQ(player().getProviderId(), "APPLE");
    // The marker holds no token. getProviderToken answers with the one in the login state that
    // belongs to the current provider.
    state.getLoginState()->appleProviderToken = "apple-token";
    EXPECT_EQ(player().getProviderToken(), "apple-token");
    player().finishLinking();
    EXPECT_FALSE(PlayerData::existsAppleLinkingFile());
    EXPECT_EQ(player().getProviderId(), "NONE");
    PlayerData::removeUnlinkingFile();
}

TEST_F(PlayerStateTest, ASuspensionShowsItsEndOnlyWithinAYear)
{
    PlayerInfo& info = *state.getPlayerInfo();
    EXPECT_TRUE(info.checkLoginStatus());
    EXPECT_EQ(info.getSkillLane(), 0);
    // A fresh record answers lane 0, and clearing the rolling results turns that into -1, so the
    // two states can be told apart.
    info.clearRollingResults();
    EXPECT_EQ(info.getSkillLane(), -1);

    // end date, dated message
    const std::pair<int64_t, bool> cases[] = {
        { now() + 359LL * 86400000, true },
        { now() + 361LL * 86400000, false },
        { 0, false },
    };
    // The limit lies between the first two rows: an end 359 days ahead is shown with its date, one
    // 361 days ahead is not. An end of 0 gives the undated message too.
    for (const auto& [end, dated] : cases) {
        // The dialog of the previous row is dropped here without being closed. As an open dialog
        // holds back the next one, the login status has to start afresh as well, or the next row
        // would show none.
        presenter.dialogs.clear();
        info.clearLoginStatus();
        info.setLoginStatus(2, end);
        EXPECT_FALSE(info.checkLoginStatus());
        ASSERT_EQ(presenter.dialogs.size(), 1u);
        const ApiDialog& dialog = presenter.dialogs[0].dialog;
        EXPECT_EQ(dialog.name, "NOT_LOGIN_DLG");
        EXPECT_EQ(
            dialog.messageKeys[0], dated ? "LS_MSG_FORMAT_ACCOUNT_SUSPENSION_UNTIL" : "LS_MSG_ACCOUNT_SUSPENSION");
        // The string argument goes with the format message alone; the undated text has nothing to
        // fill in.
        EXPECT_EQ(dialog.stringArgument.has_value(), dated);
        // While it is open, no second one.
        EXPECT_FALSE(info.checkLoginStatus());
        EXPECT_EQ(presenter.dialogs.size(), 1u);
    }
    // One title for three rows: the first two dialogs were dropped unclosed, so just the last one
    // is closed and leads to the title.
    presenter.closeLast();
    EXPECT_EQ(host.titles, 1);
}

TEST_F(PlayerStateTest, FreeItemsAreValidUntilTheirExpiryAndOnlyWithAServerTime)
{
    FreeItemInfo& items = *state.getFreeItemInfo();
    // The items go in out of order and with different ends, so the order checked below cannot come
    // from the order of adding.
    items.set(303, now() + 10);
    items.set(301, now() + 10);
    items.set(302, now());
    items.set(304, now() - 1);
    EXPECT_EQ(items.getValid(302), nullptr) << "no server time yet";
    // The same item 302 that was refused a moment ago is valid once the host is online. Its end
    // equals the current time, so the end itself still counts as valid, while 304, one millisecond
    // past, does not.
    host.online = true;
    ASSERT_NE(items.getValid(302), nullptr);
    EXPECT_EQ(items.getValid(304), nullptr);
    std::vector<int32_t> order;
    for (const FreeItemData* item : items.getValidList())
        order.push_back(item->getCommodityId());
    // The earliest end comes first and equal ends go by id: 302 ends now, 301 and 303 share now()
    // + 10, and 304 has ended.
    EXPECT_EQ(order, std::vector<int32_t>({ 302, 301, 303 }));
    EXPECT_EQ(items.getDisplayList().size(), 3u);
    // This end time is kept in QuroInfo and not among the free items. The display list adds it as
    // an entry of its own, id 801, after the three valid items.
    state.getQuroInfo()->setOtomoQuroDelCountDouble(now() + 5);
    ASSERT_EQ(items.getDisplayList().size(), 4u);
    EXPECT_EQ(items.getDisplayList().back().commodityId, 801);
    // A new end replaces the expired one, so 304 is valid again.
    items.setFreeItem(304, now() + 1);
    EXPECT_NE(items.findValidFreeItem(304), nullptr);
}

TEST_F(PlayerStateTest, VersionListLinesNeedSixNumericFieldsAndAUsableRevision)
{
    GameInfo& game = *state.getGameInfo();
    game.addResourceMastFromList({
        "3,0,1,a.zip,100,1205",
        "3,0,1,b.zip,100,1206",
        "3,0,2,c.zip,100,1",
        "2,3,0,d.zip,100,1",
        "2,2,0,e.zip,100,1",
        "1,0,0,f.zip,100",
        "1,0,0,g.zip,100,1,9",
        "1,x,0,h.zip,100,1",
        "",
    });
    std::vector<std::string> files;
    for (const auto& record : game.getResourceList())
        files.push_back(record->filePath);
    // Three of the nine lines remain, and they come out as 2,2 then 2,3 then 3,0 instead of in
    // input order. b.zip falls to its revision, one above that of a.zip. c.zip is left out too,
    // although its revision of 1 is accepted on d.zip and e.zip. f.zip has five fields, g.zip
    // seven, and h.zip a letter where a number belongs.
    EXPECT_EQ(files, std::vector<std::string>({ "e.zip", "d.zip", "a.zip" }));

    // The current language is 2: the other language's file is left out, installed ones too.
    const std::vector<const ResourceMast*> installed = { game.getResourceList()[2].get() };
    // The installed entry is a.zip, third in the list, so it needs no download. d.zip has 3 in its
    // second field, the language, and drops out as well, which leaves e.zip.
    const auto download = game.getDownloadList(installed);
    ASSERT_EQ(download.size(), 1u);
    EXPECT_EQ(download[0]->filePath, "e.zip");
    EXPECT_TRUE(game.containsResource(*game.getResourceList()[0]));
    // The pointers gathered above are borrowed from the list that is emptied here, so they are
    // read before this call and not after it.
    game.clearMasterData();
    EXPECT_TRUE(game.getResourceList().empty());
}

// One version-list line each: whether it enters the resource list.
struct VersionLine {
    const char* line;
    bool entered;
};

// The accepted rows show what is forgiven: a trailing CR, one trailing comma, and a plus sign or
// blanks around a number. Each refused row spoils one thing, such as an empty size, a lone minus
// sign, or a second trailing comma that makes an empty seventh field.
const VersionLine kVersionLines[] = {
    { "3,0,1,a.zip,100,1205", true },
    { "3,0,1,a.zip,100,1205\r", true }, // the CR of a CRLF file
    { "3,0,1,a.zip,100,1205,", true }, // nothing after the last comma is no field
    { " +3,0,1,a.zip, 100 ,1205", true },
    { "3,0,1,a.zip,1O0,1205", false }, // a letter O inside a number
    { "3,0,1,a.zip,100,12O5", false },
    { "3x,0,1,a.zip,100,1205", false },
    { "3,0,1,a.zip,,1205", false },
    { "3,0,1,a.zip,100,1205,,", false },
    { "3,-,1,a.zip,100,1205", false },
};

TEST_F(PlayerStateTest, AVersionLineEntersOnlyWithWholeNumbers)
{
    GameInfo& game = *state.getGameInfo();
    for (const VersionLine& c : kVersionLines) {
        // An entry left from the row before would make a refused line look accepted.
        game.clearResourceList();
        game.addResourceMastFromList({ c.line });
        EXPECT_EQ(game.getResourceList().size(), c.entered ? 1u : 0u) << c.line;
        // EXPECT_EQ carries on after a failure, so the emptiness check keeps index 0 from being
        // read on an empty list.
        if (c.entered && !game.getResourceList().empty()) {
            EXPECT_EQ(game.getResourceList()[0]->fileSize, 100) << c.line;
            EXPECT_EQ(game.getResourceList()[0]->filePath, "a.zip") << c.line;
        }
    }
}

TEST_F(PlayerStateTest, ASaleIsActiveFromItsStartUntilItsEndAndNeverForShopType2)
{
    GameInfo& game = *state.getGameInfo();
    // None of the three is active: the first starts one millisecond from now, the second ends
    // exactly now, which shows that the end is exclusive, and the third has shop type 2.
    game.addSaleEvent(1, now() + 1, now() + 100, 5, 1, 0, "later", 0);
    game.addSaleEvent(2, now() - 100, now(), 5, 1, 0, "ended", 0);
    game.addSaleEvent(3, now() - 100, now() + 100, 5, 2, 0, "type2", 0);
    EXPECT_EQ(game.getActiveSaleEvent(5), nullptr);
    // Id 1 is added again and replaces its earlier sale, so the count stays at three. Its start
    // equals the current time and is already active: the start is inclusive.
    game.addSaleEvent(1, now(), now() + 100, 5, 1, 0, "now", 7);
    ASSERT_NE(game.getActiveSaleEvent(5), nullptr);
    EXPECT_EQ(game.getActiveSaleEvent(5)->getBannerUrl(), "now");
    EXPECT_EQ(game.getSaleEvents().size(), 3u);
    // This lookup also compares the last value given to addSaleEvent: 7 matches the sale, 8 does
    // not.
    EXPECT_NE(game.getActiveSaleEventForParam(5, 7), nullptr);
    EXPECT_EQ(game.getActiveSaleEventForParam(5, 8), nullptr);
}

TEST_F(PlayerStateTest, ItemNamesComeFromTheirTablesAndAMissingOneIsEmpty)
{
    loadMasters(R"({"MastCommodity":[{"commodityId":301,"name":"Bell"}],"MastQuro":[{"quroId":4,"quroName":"Kuro"}],)"
                R"("MastGardeningMaterial":[{"materialId":2,"materialName":"Seed"}]})");
    ItemInfo& items = *ItemInfo::getInstance();
    // For 301 the second argument does not affect the name: 99 still gives "Bell". For 801 and
    // 1101 it is the key into their own tables, so 4 finds "Kuro" and the absent 5 gives empty
    // text.
    EXPECT_EQ(items.getItemName(301, 99), "Bell");
    EXPECT_EQ(items.getItemName(801, 4), "Kuro");
    EXPECT_EQ(items.getItemName(1101, 2), "Seed");
    EXPECT_EQ(items.getItemName(302, 0), "");
    EXPECT_EQ(items.getItemName(801, 5), "");
}

} // namespace

namespace {

GiftboxData gift(
    uint64_t seq, int32_t type, int32_t commodityId, int32_t number, int64_t receiveDate, int64_t limitDate)
{
    GiftboxData data;
    data.giftboxSeq = seq;
    data.type = type;
    data.commodityId = commodityId;
    data.number = number;
    data.receiveDate = receiveDate;
    data.limitDate = limitDate;
    return data;
}

TEST_F(PlayerStateTest, GiftChecksFollowTheHoldingLimitsAndTheReceiveAllSkipsTargetedGifts)
{
    PlayerInfo& info = *state.getPlayerInfo();
    const int64_t later = now() + 100000;
    // 99000 leaves room for exactly 999 clovers, so gift 1 still fits with status 22 and gift 2,
    // one clover larger, gets 26.
    player().setCloverDirect(99000);
    info.addGiftData(gift(1, 1, 101, 999, 10, later)); // to 99999
    info.addGiftData(gift(2, 1, 101, 1000, 20, later)); // to 100000
    info.addGiftData(gift(3, 1, 511, 5, 30, now())); // expires now
    info.addGiftData(gift(4, 13, 801, 1, 40, later)); // type 13
    info.addGiftData(gift(5, 10, 512, 1, 5, later)); // type 10 first
    info.addGiftData(gift(6, 1, 110, 1, 50, later)); // timed clover
    // seq, status
    const std::pair<uint64_t, int> statuses[] = { { 1, 22 }, { 2, 26 }, { 3, 24 }, { 4, 22 }, { 5, 22 }, { 6, 22 } };
    for (const auto& [seq, status] : statuses)
        EXPECT_EQ(info.getGiftReceiveStatus(seq), status) << seq;
    // Gift 3 has status 24 because its limit is reached, yet canReceiveGift accepts it. That is
    // why it also appears among the receivable gifts below.
    EXPECT_TRUE(info.canReceiveGift(3));
    // A maintenance starting within the timed clover's 30 minutes refuses it; one later does not.
    state.getNoticeInfo()->setMaintenanceStartDate(now() + 31 * 60000);
    EXPECT_EQ(info.getGiftReceiveStatus(6), 22);
    // Exactly 30 minutes ahead already refuses the gift, so the boundary belongs to the refused
    // range. The date stays set for the lists below.
    state.getNoticeInfo()->setMaintenanceStartDate(now() + 30 * 60000);
    EXPECT_EQ(info.getGiftReceiveStatus(6), 32);

    std::vector<uint64_t> sorted;
    for (const GiftboxData* entry : info.getSortedGiftList())
        sorted.push_back(entry->giftboxSeq);
    // Gift 5 leads because of its type 10, although its receive date is the oldest. The others run
    // from newest to oldest: 50, 40, 30, 20, 10.
    EXPECT_EQ(sorted, std::vector<uint64_t>({ 5, 6, 4, 3, 2, 1 }));
    // These come in sequence order and not in display order. Gift 2 is over the limit, gift 6
    // stands at 32 since the maintenance date moved, and gift 4 is skipped although its own status
    // is 22.
    EXPECT_EQ(info.getReceivableGiftSeqs(), std::vector<uint64_t>({ 1, 3, 5 }));

    info.addReceivedGift(5);
    // No gift has the sequence 99, so nothing is recorded for it and the received list keeps one
    // entry.
    info.addReceivedGift(99);
    EXPECT_EQ(info.getReceivedGiftList().size(), 1u);
    info.removeReceivedGifts();
    EXPECT_EQ(info.getGiftData(5), nullptr);
    // The expired gift 3 is reported before gift 2, yet gift 2 is the first failure handed out, so
    // the order of adding does not decide.
    info.addGiftFailData(3, 24, 0);
    info.addGiftFailData(2, 26, 0);
    EXPECT_EQ(info.getFirstGiftFailData()->giftboxSeq, 2u);
    // Clearing the failures also touches the gift list: gift 3, which failed with 24, is removed,
    // while gift 2, over the limit with 26, stays there.
    info.clearGiftFailList();
    EXPECT_EQ(info.getGiftData(3), nullptr);
    EXPECT_NE(info.getGiftData(2), nullptr);
    info.clearGiftList();
    EXPECT_TRUE(info.getSortedGiftList().empty());
}

} // namespace

namespace {

TEST_F(PlayerStateTest, UnlimitedEndTimesAreReadFromAnswersOnlyWhenPresentAndUnsigned)
{
    // Three clovers are far from the ceiling, so an answer of 99999 can come from nothing but a
    // running unlimited time.
    player().setCloverDirect(3);
    // answer, stored end, clover after
    const std::tuple<std::string, int64_t, int32_t> cases[] = {
        { R"({"other":1})", 0, 3 },
        { R"({"unlimitedCloverEndTime":-5})", 0, 3 },
        { R"({"unlimitedCloverEndTime":)" + std::to_string(now() - 1) + "}", now() - 1, 3 },
        { R"({"unlimitedCloverEndTime":)" + std::to_string(now() + 1) + "}", now() + 1, 99999 },
    };
    // The stored end is not reset between rows. The first two rows show that a missing or negative
    // value leaves the initial 0 alone. An end one millisecond past is stored but has no effect,
    // and one a millisecond ahead makes the clovers read as full.
    for (const auto& [text, end, clover] : cases) {
        rapidjson::Document answer;
        answer.Parse(text.c_str());
        player().setUnlimitedCloverEndTime(answer);
        EXPECT_EQ(player().getUnlimitedCloverEndTime(), end) << text;
        EXPECT_EQ(player().getClover(), clover) << text;
    }
    EXPECT_TRUE(player().isCloverUnlimited());
}

} // namespace
