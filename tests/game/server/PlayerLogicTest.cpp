// Player resources, titles, pictures, tutorial progress and the gift badge.
#include "game/server/logic/PlayerLogic.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/ProfilePictureLogic.h"
#include "game/server/logic/RankingLogic.h"
#include "game/server/logic/StageLogic.h"
#include "game/server/logic/TitleLogic.h"
#include "game/server/logic/TutorialLogic.h"
#include "tests/game/server/LogicFixtures.h"

#include <ctime>

using serverfixtures::kWednesdayNoon;

namespace {

// Fixture for the tests below. They share the server, its stored player data and a settable clock
// from the base fixture: a test loads the tables it needs, creates a player, sets fields through
// player() or db(), and then checks what a call left there.
class PlayerLogicTest : public serverfixtures::ServerLogicTest {
protected:
    PlayerLogic& logic() { return server->getPlayerLogic(); }
    // Out-parameter that grantQuro requires. The tests pass it along and never read it, so entries
    // gathered over several grants do not matter.
    std::vector<std::int32_t> just;
};

TEST_F(PlayerLogicTest, NewPlayerOnTheSampleMasterData)
{
    // Master data has to be in place before the player is created, because the starting gifts
    // compared further down come from its make-player reward rows.
    ASSERT_TRUE(server->loadMasterDataFromString(serverfixtures::readSampleMasterData()));
    makePlayer();
    const ServerPlayerEntity& p = player();
    EXPECT_EQ(p.playerId, "PL_1");
    EXPECT_EQ(p.clover, 99999);
    EXPECT_EQ(p.gachaPoint, 35);
    EXPECT_EQ(p.pictureId, 1);
    EXPECT_EQ(p.myQuroCount, 1);
    EXPECT_EQ(p.lastUnlockedNormalMapId, 1);
    EXPECT_EQ(p.scoreUpQuroId, -1);
    EXPECT_EQ(p.lastStagePlaySeq, -1);
    // Stored times are in milliseconds while the fixture clock runs in seconds, hence the factor.
    // The first recovery is due at the moment of creation, although the clovers already stand at
    // the cap.
    EXPECT_EQ(p.nextCloverRecoveryTime, static_cast<std::uint64_t>(kWednesdayNoon * 1000));
    EXPECT_EQ(p.powerDailyMissionYyyymmdd, 20240306);
    // No sample daily mission is drawn for a player without stars: no row, no lot sequence.
    EXPECT_TRUE(db().playerDailyMissionProgressList.empty());
    EXPECT_EQ(p.dailyMissionLotSeq, 0);
    ASSERT_TRUE(db().playerServerAccess);
    EXPECT_EQ(db().playerServerAccess->lastActionTime, static_cast<std::uint64_t>(kWednesdayNoon * 1000));

    // One gift per starting reward row of os type 0 or 1, in seq order.
    std::vector<std::int32_t> expected;
    // The expectation is read from the loaded table instead of a fixed list, so it follows the
    // sample data when reward rows are added or removed.
    for (const auto& [seq, row] : server->getMasterData().getTables().makePlayerRewardMasts)
        if (row->osType <= 1)
            expected.push_back(row->commodityId);
    ASSERT_EQ(db().playerGiftboxList.size(), expected.size());
    std::tm newYear {};
    // tm_year counts from 1900, so 200 means the year 2100, and the zeroed month is January. The
    // negative tm_isdst lets mktime work out daylight saving itself; the result is local midnight
    // in seconds, turned into milliseconds below.
    newYear.tm_year = 200;
    newYear.tm_mday = 1;
    newYear.tm_isdst = -1;
    const auto expires = static_cast<std::uint64_t>(std::mktime(&newYear)) * 1000;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ServerPlayerGiftboxEntity& gift = *db().playerGiftboxList[i];
        // Gift sequence numbers start at 1 and run without gaps in creation order, so the gift at
        // index 0 has number 1.
        EXPECT_EQ(gift.giftboxSeq, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(gift.type, 10);
        EXPECT_EQ(gift.commodityId, expected[i]);
        EXPECT_EQ(gift.expirationDate, expires);
        EXPECT_EQ(gift.sendPlayerId, "PL_1");
        EXPECT_TRUE(gift.giftboxMessageId.empty());
    }
    // Creating the player already leaves a badge record that counts every starting gift; the test
    // makes no recount call before reading it.
    ASSERT_TRUE(db().playerGiftBadgeInfo);
    EXPECT_EQ(db().playerGiftBadgeInfo->count, static_cast<std::int32_t>(expected.size()));
}

TEST_F(PlayerLogicTest, NewPlayerGetsTheDailyMissionDrawAndTheType10Titles)
{
    // Title 3 stands before title 1 in the table, yet the grants come out in id order, and title 2
    // is left out for its type. The single mission row with equal count bounds leaves the random
    // draw one possible result, which keeps the test repeatable.
    loadTables(R"("MastTitle":[{"titleId":3,"type":10},{"titleId":1,"type":10},{"titleId":2,"type":20}],
        "MastDailyMission":[{"dailyMissionId":4,"missionType":310,"countMin":5,"countMax":5,"weight":1,"starMin":0,"starMax":0}])");
    makePlayer();
    ASSERT_EQ(db().playerTitleList.size(), 2u);
    EXPECT_EQ(db().playerTitleList[0]->titleId, 1);
    EXPECT_EQ(db().playerTitleList[1]->titleId, 3);
    ASSERT_EQ(db().playerDailyMissionProgressList.size(), 1u);
    const auto& daily = *db().playerDailyMissionProgressList[0];
    // A type-310 mission for a player without characters has no target.
    EXPECT_EQ(daily.dailyMissionId, 4);
    EXPECT_EQ(daily.targetId, -1);
    EXPECT_EQ(daily.count, 5);
    // The lot sequence is derived from the day: for the fixture's date tm_year is 124 and the
    // zero-based tm_yday is 65, which gives 124065. The player keeps the same number as the drawn
    // row.
    EXPECT_EQ(daily.dailyMissionLotSeq, 124 * 1000 + 65);
    EXPECT_EQ(player().dailyMissionLotSeq, daily.dailyMissionLotSeq);
}

TEST_F(PlayerLogicTest, CloverRecoveryAndAddingCloversStopAtTheCap)
{
    makePlayer();
    const std::int64_t now = kWednesdayNoon * 1000;
    // Columns: clover, next recovery (ms before now), clover after, next recovery after (ms before now).
    const struct {
        std::int32_t clover;
        // A negative value lies in the future: -1 means the next clover is due one millisecond
        // from now.
        std::int64_t nextBefore;
        std::int32_t cloverAfter;
        std::int64_t nextAfterBefore;
    } cases[] = {
        { 99990, 3 * 3600000, 99999, 0 },
        { 10, 0, 11, -900000 },
        { 10, 1799999, 12, -1 },
        { 10, -1, 10, -1 },
        { 99999, 3600000, 99999, 3600000 },
        { 100050, 3600000, 100050, 3600000 },
    };
    // One clover falls due at the stored time and another every 900000 ms after it. With the time
    // 1799999 ms back, two are due, at -1799999 and -899999, so 10 becomes 12 and the next is due
    // at +1. From 99990, three hours would yield 13, but the count stops at 99999 and the time
    // becomes now. At or above the cap both values stay as they are, so 100050 is not cut down.
    for (const auto& c : cases) {
        player().clover = c.clover;
        player().nextCloverRecoveryTime = static_cast<std::uint64_t>(now - c.nextBefore);
        logic().recoverClover();
        EXPECT_EQ(player().clover, c.cloverAfter) << c.clover << " " << c.nextBefore;
        EXPECT_EQ(static_cast<std::int64_t>(player().nextCloverRecoveryTime), now - c.nextAfterBefore) << c.clover;
    }

    player().clover = 99997;
    // Clovers that do not fit are sent as a gift instead of being lost: 99997 takes 2 of the 5,
    // and the other 3 arrive as commodity 101 with the given gift type.
    logic().addClover(5, 5);
    EXPECT_EQ(player().clover, 99999);
    ASSERT_EQ(db().playerGiftboxList.size(), 1u);
    EXPECT_EQ(db().playerGiftboxList[0]->commodityId, 101);
    EXPECT_EQ(db().playerGiftboxList[0]->number, 3);
    EXPECT_EQ(db().playerGiftboxList[0]->type, 5);
    // A negative amount neither takes clovers away nor creates a gift.
    logic().addClover(-4, 5);
    EXPECT_EQ(player().clover, 99999);
    EXPECT_EQ(db().playerGiftboxList.size(), 1u);

    player().clover = 99997;
    // This path differs from addClover: an amount that would pass the cap is refused whole, with
    // no partial fill and no overflow gift, so the caller must deal with the status.
    EXPECT_EQ(logic().addCommodityByType(101, 5, false), PlayerLogic::kRefusedAtLimit);
    EXPECT_EQ(player().clover, 99997);
    EXPECT_EQ(logic().addCommodityByType(101, -5, false), PlayerLogic::kNotHandled);
    EXPECT_EQ(player().clover, 99997);
    EXPECT_EQ(db().playerGiftboxList.size(), 1u);
}

TEST_F(PlayerLogicTest, CommoditiesAreAddedOrRefusedWithoutWrapping)
{
    loadTables(
        R"("MastCommodity":[{"commodityId":301,"type":3},{"commodityId":302,"type":3},{"commodityId":2200,"type":9}])");
    makePlayer();
    // This leaves room for 47 more coins below the 32-bit maximum, so the grant of 100 in the
    // table would overflow if it were simply added.
    player().coin = 2147483600;
    player().freeRuby = 10;
    // Columns: commodity, amount, receive status.
    const std::tuple<std::int32_t, std::int32_t, std::int32_t> cases[] = {
        { 301, 95, 22 },
        { 301, 4, 22 },
        { 301, 1, 26 },
        { 302, 100, 26 },
        { 302, -1, -1 },
        { 2200, 1, -1 },
        { 501, 100, 22 },
        { 501, -5, -1 },
        { 512, 5, 22 },
        { 503, 0, 22 },
        { 504, 1, -1 },
        { 110, 1, 22 },
        { 111, 1, 26 },
    };
    // The rows run in order on one player, so they build on each other: 301 goes to 95, then 99,
    // and refuses one more, and 111 is refused because the period begun by 110 is still running.
    // Status 22 means accepted, 26 refused at a limit or by that running period, and -1 not
    // handled.
    for (const auto& [commodity, amount, status] : cases)
        EXPECT_EQ(logic().addCommodityByType(commodity, amount, false), status) << commodity << " x " << amount;
    EXPECT_EQ(logic().addCommodityByType(109, 1, true), -1);
    // The single row belongs to 301. The refused grants of 302 must not leave an empty item row
    // behind.
    ASSERT_EQ(db().playerItemList.size(), 1u);
    EXPECT_EQ(db().playerItemList[0]->number, 99);
    // The sum is held at the 32-bit maximum, and the call still answers 22 although 53 of the 100
    // coins had no room.
    EXPECT_EQ(player().coin, 2147483647);
    EXPECT_EQ(player().freeRuby, 15);
    EXPECT_EQ(player().gachaPoint, 35);
    // Commodity 110 runs for 1800000 ms, which is 30 minutes. The refused 111 has not extended it.
    EXPECT_EQ(static_cast<std::int64_t>(player().unlimitedCloverEndTime), kWednesdayNoon * 1000 + 1800000);

    // A new row above the cap is refused as a total above it is.
    EXPECT_EQ(logic().addItem(302, 100), -1);
    // addItem answers the new total on success and -1 on refusal, so from 99 even one more is
    // refused. Id 999 has no commodity row and is refused too.
    EXPECT_EQ(logic().addItem(302, 99), 99);
    EXPECT_EQ(logic().addItem(302, 1), -1);
    EXPECT_EQ(logic().addItem(999, 1), -1);
}

TEST_F(PlayerLogicTest, PricesAreTakenByPriceTypeAndAnsweredAlsoWhenUnpaid)
{
    loadTables(
        R"("MastCommodity":[{"commodityId":1,"priceType":0,"price":30},{"commodityId":2,"priceType":1,"price":30},
        {"commodityId":3,"priceType":10,"price":80},{"commodityId":4,"priceType":20,"price":40,"discountPrice":5},
        {"commodityId":5,"priceType":7,"price":1}])");
    makePlayer();
    const ServerMasterDataManager& master = server->getMasterData();
    // Columns: commodity, free ruby, iOS ruby, coin, free coin, gacha points; then the same after paying once.
    const struct {
        std::int32_t commodity;
        std::int32_t before[5];
        std::int32_t after[5];
        bool payable;
    } cases[] = {
        { 1, { 10, 25, 0, 0, 0 }, { 0, 5, 0, 0, 0 }, true },
        { 1, { 10, 15, 0, 0, 0 }, { 10, 15, 0, 0, 0 }, false },
        { 2, { 50, 20, 0, 0, 0 }, { 50, 20, 0, 0, 0 }, false },
        { 3, { 0, 0, 100, 50, 0 }, { 0, 0, 20, 20, 0 }, true },
        { 3, { 0, 0, 79, 50, 0 }, { 0, 0, 79, 50, 0 }, false },
        { 4, { 0, 0, 0, 0, 40 }, { 0, 0, 0, 0, 0 }, true },
    };
    // Price type 0 spends free ruby first and then iOS ruby: 30 takes 10 and 20, leaving 5. Type 1
    // does not touch free ruby, so 50 free and 20 iOS ruby cannot pay 30. For type 10 the coin
    // balance already includes the free coins: 79 coins with 50 of them free cannot pay 80, while
    // 100 with 50 free end at 20 and 20.
    for (const auto& c : cases) {
        ServerPlayerEntity& p = player();
        p.freeRuby = c.before[0];
        p.iosRuby = c.before[1];
        p.coin = c.before[2];
        p.freeCoin = c.before[3];
        p.gachaPoint = c.before[4];
        const CommodityMast* commodity = master.getCommodityMast(c.commodity);
        // This question has to come before payPrice, which changes the balances it looks at.
        EXPECT_EQ(logic().canPayPrice(&p, commodity, 1, 0), c.payable) << c.commodity;
        // The price is answered whether or not it could be paid, so the return value is no proof
        // of payment; canPayPrice or the balances tell that. An unpaid price leaves the balances
        // untouched.
        EXPECT_EQ(logic().payPrice(&p, commodity, 1, 0), commodity->price) << c.commodity;
        const std::int32_t after[] = { p.freeRuby, p.iosRuby, p.coin, p.freeCoin, p.gachaPoint };
        EXPECT_TRUE(std::equal(std::begin(after), std::end(after), std::begin(c.after))) << c.commodity;
    }
    // Price type 7 is not known here, and -1 is the answer for it, distinct from an unpaid price.
    EXPECT_EQ(logic().payPrice(&player(), master.getCommodityMast(5), 1, 0), -1);
    player().gachaPoint = 100;
    // The last argument 1 selects the discount price and the count multiplies it: 3 x 5 = 15
    // points, so 100 becomes 85.
    EXPECT_EQ(logic().payPrice(&player(), master.getCommodityMast(4), 3, 1), 15);
    EXPECT_EQ(player().gachaPoint, 85);

    player().coin = 100;
    player().freeCoin = 50;
    // The 50 paid coins go first and the remaining 30 come out of the free ones, so both fields
    // end at 20.
    EXPECT_TRUE(logic().useCoin(player(), 80));
    EXPECT_EQ(player().coin, 20);
    EXPECT_EQ(player().freeCoin, 20);
    // A negative amount must fail, since subtracting it would add coins. 21 fails as one more than
    // the balance of 20.
    EXPECT_FALSE(logic().useCoin(player(), -1));
    EXPECT_FALSE(logic().useCoin(player(), 21));
}

TEST_F(PlayerLogicTest, MapKeysSpecialStatusesAndGiftSequence)
{
    makePlayer();
    player().lastUnlockedNormalMapId = 3;
    // Map 3 is already unlocked, so a key for it is pointless and refused.
    EXPECT_FALSE(logic().addMapUnlockKey(3, 1, 0));
    EXPECT_TRUE(logic().addMapUnlockKey(4, 2, 7));
    // Repeating the same call for the same gift adds nothing, so one gift cannot yield its keys
    // twice. The next call names gift 8 and is accepted.
    EXPECT_FALSE(logic().addMapUnlockKey(4, 2, 7));
    EXPECT_TRUE(logic().addMapUnlockKey(4, 1, 8));
    ASSERT_EQ(db().playerMapUnlockKeyList.size(), 3u);
    // The order continues over the keys the map already has: two came from gift 7, so this one is
    // number 3.
    EXPECT_EQ(db().playerMapUnlockKeyList[2]->order, 3);
    EXPECT_EQ(db().playerMapUnlockKeyList[2]->fromGiftboxSeq, 8);
    EXPECT_EQ(db().playerMapUnlockKeyList[2]->fromPlayerId, "PL_1");

    const std::int64_t now = kWednesdayNoon * 1000;
    // The duration is in minutes, and a second grant extends the running status instead of adding
    // a row: 2 x 30 minutes are 3600000 ms.
    logic().addSpecialStatus(301, 30, 1);
    logic().addSpecialStatus(301, 30, 1);
    ASSERT_EQ(db().playerSpecialStatusInfoList.size(), 1u);
    EXPECT_EQ(static_cast<std::int64_t>(db().playerSpecialStatusInfoList[0]->expireDate), now + 3600000);
    // An expired status starts again from now. Extending from the old end would give 5 ms too
    // little.
    db().playerSpecialStatusInfoList[0]->expireDate = static_cast<std::uint64_t>(now - 5);
    logic().addSpecialStatus(301, 5, 1);
    EXPECT_EQ(static_cast<std::int64_t>(db().playerSpecialStatusInfoList[0]->expireDate), now + 300000);

    db().playerGiftboxList.clear();
    logic().sendGift(501, 1, 7);
    EXPECT_EQ(db().playerGiftboxList.back()->giftboxSeq, 1);
    db().playerGiftboxList.back()->giftboxSeq = 7;
    logic().sendGift(501, 1, 7);
    logic().sendGift(501, 1, 7);
    // The list now holds 7, 8 and 3. The next number is one above the highest, 9, and not one
    // above the last row, which would be 4 and could later collide with 7.
    db().playerGiftboxList.back()->giftboxSeq = 3;
    logic().sendGift(501, 1, 7);
    EXPECT_EQ(db().playerGiftboxList.back()->giftboxSeq, 9);

    // 108 starts no period even with none running. 111 is refused while the one started by 109
    // runs.
    EXPECT_FALSE(logic().startUnlimitedClover(player(), 108));
    EXPECT_TRUE(logic().startUnlimitedClover(player(), 109));
    EXPECT_FALSE(logic().startUnlimitedClover(player(), 111));
}

TEST_F(PlayerLogicTest, CharactersAreGrantedRaisedOrConvertedOnlyWithTheirRows)
{
    loadTables(
        R"("MastQuro":[{"quroId":5,"maxSkillLv":2,"maxLv":10,"deliverFlag":1},{"quroId":6,"maxSkillLv":1,"deliverFlag":2}],
        "MastTitle":[{"titleId":40,"type":20,"target":1},{"titleId":41,"type":20,"target":2}])");
    makePlayer();
    // The first character makes the owned count 1, which reaches title 40 with target 1 but not
    // title 41 with target 2.
    EXPECT_EQ(logic().grantQuro(5, just), 22);
    EXPECT_EQ(db().newlyAcquiredTitleIds, (std::set<std::int32_t> { 40 }));
    // A duplicate raises the skill level instead of adding a row, here from 1 to its maximum of 2.
    EXPECT_EQ(logic().grantQuro(5, just), 22);
    EXPECT_EQ(db().playerQuroList[0]->skillLevel, 2);
    // A maxed duplicate needs its conversion row (commodity 20 or 10): the sample has none.
    EXPECT_EQ(logic().grantQuro(5, just), -1);
    EXPECT_EQ(logic().grantQuro(99, just), -1);
    EXPECT_EQ(db().playerQuroList.size(), 1u);
    // The player and the maxed character survive the reload; the tables now have the conversion
    // rows the refused grant lacked.
    loadTables(
        R"("MastQuro":[{"quroId":5,"maxSkillLv":2,"maxLv":10,"deliverFlag":1},{"quroId":6,"maxSkillLv":1,"deliverFlag":2}],
        "MastCommodity":[{"commodityId":20,"price":300},{"commodityId":10,"price":5}])");
    player().coin = player().freeCoin = 0;
    // The maxed duplicate is paid out at the price of commodity 20. Both coin fields rise by 300,
    // because the coin total includes the free coins.
    EXPECT_EQ(logic().grantQuro(5, just), 22);
    EXPECT_EQ(player().coin, 300);
    EXPECT_EQ(player().freeCoin, 300);
    EXPECT_EQ(logic().grantQuro(6, just), 22);
    // Character 6 is complete at skill level 1, so its second grant is converted at once, here
    // into 5 free ruby from commodity 10.
    EXPECT_EQ(logic().grantQuro(6, just), 22);
    EXPECT_EQ(player().freeRuby, 5);

    // Level-up items: the level range of the item and the character's cap.
    db().playerQuroList[0]->level = 8;
    // Each accepted item adds one level. 631 lifts 8 to 9 and no longer applies there; 632 lifts 9
    // to 10, where the character's maxLv stops it. An added limit level of 1 moves that cap to 11,
    // so 632 works once more.
    EXPECT_EQ(logic().raiseQuroLevel(631, 5), 22);
    EXPECT_EQ(logic().raiseQuroLevel(631, 5), -1);
    EXPECT_EQ(logic().raiseQuroLevel(632, 5), 22);
    EXPECT_EQ(logic().raiseQuroLevel(632, 5), -1);
    db().playerQuroList[0]->addLimitLevel = 1;
    EXPECT_EQ(logic().raiseQuroLevel(632, 5), 22);
    EXPECT_EQ(logic().raiseQuroLevel(640, 5), -1);
}

TEST_F(PlayerLogicTest, TitlesAndPicturesAreGrantedOnceThenPaidAsAGift)
{
    loadTables(
        R"("MastTitle":[{"titleId":1,"type":20,"target":5},{"titleId":2,"type":20,"target":6},{"titleId":3,"type":30,"target":1}],
        "MastProfilePicture":[{"pictureId":7,"type":10},{"pictureId":8,"type":1},{"pictureId":9,"type":10}])");
    makePlayer();
    // The second argument is compared with the target of the type 20 rows: 5 grants title 1 and
    // leaves title 2, whose target is 6.
    server->getTitleLogic().addTitle(20, 5);
    EXPECT_EQ(db().newlyAcquiredTitleIds, (std::set<std::int32_t> { 1 }));
    EXPECT_TRUE(db().playerGiftboxList.empty());
    // For a title already owned the answer is false and a replacement gift of 35 pieces of
    // commodity 512 is sent, carrying the gift type passed in. A new title, as below, sends no
    // gift.
    EXPECT_FALSE(server->getTitleLogic().grantTitle(1, 53));
    ASSERT_EQ(db().playerGiftboxList.size(), 1u);
    EXPECT_EQ(db().playerGiftboxList[0]->commodityId, 512);
    EXPECT_EQ(db().playerGiftboxList[0]->number, 35);
    EXPECT_EQ(db().playerGiftboxList[0]->type, 53);
    EXPECT_TRUE(server->getTitleLogic().grantTitle(3, 53));
    EXPECT_EQ(db().playerTitleList.size(), 2u);

    EXPECT_TRUE(server->getProfilePictureLogic().grantProfilePicture(8, 35));
    EXPECT_FALSE(server->getProfilePictureLogic().grantProfilePicture(8, 35));
    // Unlike grantProfilePicture, this call does nothing for an owned picture: the second gift in
    // the list comes from the refused grant before it.
    server->getProfilePictureLogic().addProfilePicture(8);
    EXPECT_EQ(db().playerProfilePictureList.size(), 1u);
    EXPECT_EQ(db().playerGiftboxList.size(), 2u);
    // One gift goes out per type 10 picture, in id order, with the picture id carried in the
    // gift's quroId field. Picture 8 has another type and is skipped.
    server->getProfilePictureLogic().sendType10PictureGifts();
    ASSERT_EQ(db().playerGiftboxList.size(), 4u);
    EXPECT_EQ(db().playerGiftboxList[2]->commodityId, 1502);
    EXPECT_EQ(db().playerGiftboxList[2]->quroId, 7);
    EXPECT_EQ(db().playerGiftboxList[3]->quroId, 9);

    // The answer reports what this request added, in id order, then empties the sets.
    rapidjson::Document answer = ask("/handshake/handshake");
    EXPECT_FALSE(answer.HasMember("newlyAcquiredTitleList"));
    // Adding silently skips no bookkeeping: the title still enters the set of newly acquired ids.
    server->getTitleLogic().addTitleSilently(2);
    EXPECT_TRUE(db().newlyAcquiredTitleIds.count(2));
}

TEST_F(PlayerLogicTest, GiftBadgeIsCachedForAMinuteUnlessRecounted)
{
    makePlayer();
    PlayerBadgeLogic& badge = server->getPlayerBadgeLogic();
    // Clearing at noon sets the check time that later counts start from, so the starting gifts no
    // longer count as unseen.
    badge.clearGiftBadge();
    EXPECT_EQ(badge.getBadgeCounts()[0].second, 0);
    const std::int64_t now = kWednesdayNoon * 1000;
    EXPECT_EQ(badge.countGiftsReceivedAfter(now), 0);
    logic().sendGift(501, 1, 7);
    // Received at exactly the last check: not unseen.
    EXPECT_EQ(badge.countGiftsReceivedAfter(now), 0);
    setNow(kWednesdayNoon + 30);
    logic().sendGift(501, 1, 7);
    // Only 30 seconds have passed, so the cached 0 is answered although a newer gift exists.
    EXPECT_EQ(badge.getBadgeCounts()[0].second, 0);
    setNow(kWednesdayNoon + 61);
    // The minute is over and the gifts are counted again: the one from second 30 counts, the one
    // from exactly noon does not.
    EXPECT_EQ(badge.getBadgeCounts()[0].second, 1);
    logic().sendGift(501, 1, 7);
    // The explicit recount picks up the new gift without waiting another minute. The gift from
    // second 30 still counts, so a recount does not move the check time.
    badge.updateGiftBadge();
    EXPECT_EQ(badge.getBadgeCounts()[0].second, 2);
}

TEST_F(PlayerLogicTest, TutorialStatusAndTheTutorialsImpliedByProgress)
{
    makePlayer();
    TutorialLogic& tutorials = server->getTutorialLogic();
    // Columns: record type, status after.
    const std::pair<std::int32_t, std::int32_t> steps[] = { { 1, 1 }, { 1, 1 }, { 2, 2 }, { 1, 2 }, { 3, 2 } };
    // The status never goes back: after 2, record type 1 leaves it at 2, and record type 3 does
    // not change it either. Repeated calls reuse the one row.
    for (const auto& [recordType, status] : steps) {
        tutorials.setTutorialStatus(5, recordType);
        ASSERT_EQ(db().playerTutorialProgressList.size(), 1u);
        EXPECT_EQ(db().playerTutorialProgressList[0]->status, status);
    }
    // Record type 3 creates no row for a tutorial that has none.
    tutorials.setTutorialStatus(6, 3);
    EXPECT_EQ(db().playerTutorialProgressList.size(), 1u);
    setNow(kWednesdayNoon + 9);
    // This id stores the finish time, in seconds, and adds no progress row.
    tutorials.setTutorialStatus(90301, 0);
    EXPECT_EQ(db().tutotrialRollingFinishTime, kWednesdayNoon + 9);
    EXPECT_EQ(db().playerTutorialProgressList.size(), 1u);

    // Columns: cleared stage, known ids, implied ids.
    const std::tuple<std::int32_t, std::vector<std::int32_t>, std::vector<std::int32_t>> cases[] = {
        { 0, {}, {} },
        { -3, {}, {} },
        { 9, { 10301 }, { 10101, 10303, 70301 } },
        { 20, {}, { 10101, 10301, 10303, 70301, 90301, 180001, 180101, 190101 } },
    };
    // Implied ids grow with the cleared stage, come in ascending order and leave out those already
    // known, as 10301 in the third row. Zero and negative stages imply nothing.
    for (const auto& [cleared, known, implied] : cases) {
        player().clearedStageId = cleared;
        EXPECT_EQ(tutorials.getTutorialList(known), implied) << cleared;
    }
}

TEST_F(PlayerLogicTest, PlayerObjectMembersAndLists)
{
    makePlayer();
    auto gacha = std::make_unique<ServerPlayerGachaCountEntity>();
    gacha->gachaId = 5;
    gacha->count = 2;
    rapidjson::Document doc(rapidjson::kObjectType);
    rapidjson::Value object(rapidjson::kObjectType);
    logic().writePlayerData(doc, object);
    EXPECT_TRUE(object["gachaCount"].GetArray().Empty());
    // The first write above ran with no gacha rows and gave an empty list. The move leaves the
    // local pointer empty, so the row can now be reached through the list alone.
    db().playerGachaCountList.push_back(std::move(gacha));
    player().iosRuby = 7;
    player().androidRuby = 100;
    player().freeRuby = 3;
    player().clearedStageId = 2;
    server->getTutorialLogic().setTutorialStatus(10301, 2);
    rapidjson::Value second(rapidjson::kObjectType);
    logic().writePlayerData(doc, second);
    EXPECT_EQ(serverfixtures::memberNames(second),
        (std::vector<std::string> { "playerId", "userName", "pictureId", "pictureIdFlg", "freeRuby", "ruby", "freeCoin",
            "coin", "gachaPoint", "clover", "nextCloverRecoveryTime", "totalStageFlagCount", "totalStageGreatFlagCount",
            "totalStageRainbowFlagCount", "myQuroCount", "lastUnlockedNormalMapId", "activeSkillPoint",
            "totalLoginDays", "scoreUpQuroId", "nextSkillBallGetTime", "nextRollingRecoveryTime",
            "unlimitedCloverEndTime", "titleId", "item", "mapUnlockKey", "tutorialLog", "eventTutorialLog",
            "gachaCount" }));
    // Ruby is the sum of iOS and free ruby, 7 + 3. The 100 Android ruby are not part of it.
    EXPECT_EQ(second["ruby"].GetInt(), 10);
    const auto& gachaCount = second["gachaCount"];
    ASSERT_EQ(gachaCount.Size(), 2u);
    EXPECT_EQ(gachaCount[0]["gachaId"].GetInt(), 5);
    // Once there is a row, an entry for gacha 1 with count 1 is appended after the stored ones,
    // though no such row was added.
    EXPECT_EQ(gachaCount[1]["gachaId"].GetInt(), 1);
    EXPECT_EQ(gachaCount[1]["count"].GetInt(), 1);
    std::vector<int> tutorialIds;
    for (const auto& entry : second["tutorialLog"].GetArray())
        tutorialIds.push_back(entry["tutorialId"].GetInt());
    // Stored progress comes first, followed by the ids implied by cleared stage 2. 10301 is both
    // and appears once.
    EXPECT_EQ(tutorialIds, (std::vector<int> { 10301, 10101, 10303 }));
}

TEST_F(PlayerLogicTest, BossStagesAndMapBounds)
{
    loadTables(
        R"("MastStageMission":[{"stageId":1,"gimmickId":5},{"stageId":1,"gimmickId":99999},{"stageId":2,"gimmickId":5}],
        "MastEventStageMission":[{"eventStageId":2,"gimmickId":99999}],
        "MastMap":[{"mapId":1,"mapType":0},{"mapId":4,"mapType":0},{"mapId":7,"mapType":1},{"mapId":9,"mapType":3}],
        "MastStage":[{"stageId":10,"mapId":4},{"stageId":12,"mapId":4},{"stageId":30,"mapId":7}],
        "MastEventStage":[{"eventStageId":701,"mapId":7},{"eventStageId":705,"mapId":7}],
        "MastDinnerStage":[{"stageId":901,"mapId":9}])");
    makePlayer();
    RankingLogic& ranking = server->getRankingLogic();
    // One row with gimmick 99999 is enough, even when another row of the same stage comes before
    // it.
    EXPECT_TRUE(ranking.isBossStage(1));
    EXPECT_FALSE(ranking.isBossStage(2));
    EXPECT_FALSE(ranking.isBossStage(3));
    // The flag switches to the event stage table, where stage 2 does have the boss gimmick. The
    // same id can therefore give different answers in the two modes.
    EXPECT_TRUE(ranking.isBossStageInMode(2, true));
    StageLogic& stages = server->getStageLogic();
    // Columns: map, last stage id.
    const std::pair<std::int32_t, std::int32_t> bounds[] = { { 4, 12 }, { 7, 705 }, { 9, 901 }, { 1, -1 }, { 5, -1 } };
    // The map type picks the stage table: map 7 takes 705 from the event stages and ignores stage
    // 30 of the normal table, and map 9 uses the dinner stages. Map 1 has no stages and map 5 does
    // not exist; both give -1.
    for (const auto& [mapId, last] : bounds)
        EXPECT_EQ(stages.getLastStageIdOfMap(mapId), last) << mapId;
    // The highest map id of type 0 counts; maps 7 and 9 are higher but of other types.
    EXPECT_EQ(stages.getLastNormalMapId(), 4);
}

} // namespace
