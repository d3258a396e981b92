// The gift box list: its row texts by type, message and commodity, the order and count it shows,
// the empty box, the refusals made without a request, and the key gifts it disables.
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/app/GameManager.h"
#include "game/features/giftbox/GiftListDataSource.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"
#include "tests/game/features/giftbox/GiftboxFixture.h"

namespace {

using giftboxtest::GiftboxTest;

GiftboxData gift(uint64_t seq, int type, int commodityId, int number, long long receiveDate = 0)
{
    GiftboxData data;
    data.giftboxSeq = seq;
    data.type = type;
    data.commodityId = commodityId;
    data.number = number;
    data.receiveDate = receiveDate;
    data.limitDate = 4102444800000LL; // 2100
    data.displayName = "Momo";
    return data;
}

std::string text(const char* key)
{
    return uirole::textSource().getText(key);
}

TEST_F(GiftboxTest, RowTextsFollowTheTypeTheMessageAndTheCommodity)
{
    const auto name = [](int quroId) { return "Quro" + std::to_string(quroId); };
    GiftboxData message = gift(1, 12, 101, 5);
    message.giftboxMessage = "From the team";
    GiftboxData keyRequest = gift(2, 13, 701, 1);
    keyRequest.mapId = 4;
    GiftboxData rolling = gift(3, 14, 511, 250);
    rolling.quroId = 8;
    struct Case {
        GiftboxData gift;
        int langId;
        GiftRowTexts expected;
    };
    const Case cases[] = {
        { message, 1, { "From the team", "", "5" } },
        { gift(4, 13, 101, 1), 1,
            { uitext::format(text("LS_MSG_FORMAT_GIFT_REQUEST"), { "Momo" }), text("LS_MSG_GIFT_SEND_CLOVER"), "" } },
        { keyRequest, 1,
            { uitext::format(text("LS_MSG_FORMAT_GIFT_REQUEST"), { "Momo" }),
                uitext::format(text("LS_MSG_FORMAT_GIFT_SEND_MATERIAL"), { 4 }), "" } },
        { rolling, 1,
            { uitext::format(text("LS_MSG_FORMAT_GIFT_MAP_SKILL_ROLLING_0"), { "Quro8" }),
                text("LS_MSG_FORMAT_GIFT_MAP_SKILL_ROLLING_1"), "250" } },
        { gift(5, 1, 109, 1), 1, { text("LS_TEXT_GIFT_LOGIN_BONUS"), "", text("LS_TEXT_GIFT_CLOVER_15MIN") } },
        { gift(6, 45, 6011, 1), 1, { text("LS_TEXT_GIFT_MISSION"), "", text("LS_TEXT_GIFT_CLOVER_1HR") } },
        { gift(7, 49, 1502, 1), 1, { text("LS_MSG_GIFT_PROFILE_PICTURE"), "", text("LS_TEXT_PROFILE_PICTURE") } },
        { gift(8, 16, 511, 3), 1, { "未対応タイプ(16)", "", "3" } },
        { gift(9, 61, 511, 3), 1, { "未対応タイプ(61)", "", "3" } },
        { gift(10, 50, 101, 1), 2,
            { uitext::format(text("LS_MSG_FORMAT_GIFT_FRIEND_PRESENT_0"), { "Momo" }),
                text("LS_MSG_FORMAT_GIFT_FRIEND_PRESENT_1"), "1" } },
        { gift(11, 50, 101, 1), 1,
            { uitext::format(text("LS_MSG_FORMAT_GIFT_NPC_PRESENT_0"), { "Momo" }),
                text("LS_MSG_FORMAT_GIFT_FRIEND_PRESENT_1"), "1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gift.giftboxSeq);
        const GiftRowTexts texts = makeGiftRowTexts(c.gift, c.langId, name);
        EXPECT_EQ(texts.title, c.expected.title);
        EXPECT_EQ(texts.line2, c.expected.line2);
        EXPECT_EQ(texts.line3, c.expected.line3);
    }
}

TEST_F(GiftboxTest, ARealGoodsIconNameThatLeavesTheEventFolderShowsNoIcon)
{
    EXPECT_EQ(GiftListDataSource::realGoodsIconPath("cp01"), "event/cp01_icon.png");
    for (const char* bad : { "", "../x", "a/b", "a\\b", ".." })
        EXPECT_EQ(GiftListDataSource::realGoodsIconPath(bad), "") << bad;
}

class GiftListTest : public GiftboxTest {
protected:
    PlayerInfo& info() { return *GameManager::getInstance()->getClientState()->getPlayerInfo(); }
    GiftListDialog* openList()
    {
        GiftListDialog* dialog = GiftListDialog::create();
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) {
            EXPECT_TRUE(openAndSettle(dialog));
        }
        return dialog;
    }
    anim::Player* page(GiftListDialog* dialog) { return dialog->player->getPartPlayer("dlg_giftlist_dlg_giftlist_1"); }
};

TEST_F(GiftListTest, SpecialGiftsHeadTheListEachGroupNewestFirstAndTheCountShows)
{
    info().clearGiftList();
    info().addGiftData(gift(1, 1, 511, 10, 100));
    info().addGiftData(gift(2, 10, 511, 10, 50));
    info().addGiftData(gift(3, 1, 511, 10, 300));
    info().addGiftData(gift(4, 10, 511, 10, 60));
    info().addGiftData(gift(5, 1, 511, 10, 200));
    GiftListDialog* dialog = openList();
    ASSERT_NE(dialog, nullptr);
    std::vector<uint64_t> order;
    for (const GiftboxData& each : dialog->getGifts())
        order.push_back(each.giftboxSeq);
    EXPECT_EQ(order, std::vector<uint64_t>({ 4, 2, 3, 5, 1 }));
    EXPECT_FALSE(shown(page(dialog), "ui_txt_giftbox_empty"));
    ASSERT_NE(dialog->getCellPlayer(0), nullptr);
    EXPECT_TRUE(shown(dialog->getCellPlayer(0), "button_all_get_1"));
    EXPECT_FALSE(shown(dialog->getCellPlayer(0), "button_all_send_1"));
}

TEST_F(GiftListTest, AnEmptyBoxShowsItsLookAndGetAllOpensTheNothingToReceiveNotice)
{
    info().clearGiftList();
    GiftListDialog* dialog = openList();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shown(page(dialog), "ui_txt_giftbox_empty"));
    EXPECT_TRUE(shown(page(dialog), "ui_img_fail"));
    anim::CustomSprite* getAll = page(dialog)->getPart("button_all_get_all");
    ASSERT_NE(getAll, nullptr);
    const engine::Vec2 point = screenPointOf(getAll);
    tapAt(point.x, point.y);
    EXPECT_NE(find<GiftFailGetAllDialog>(), nullptr);
}

TEST_F(GiftListTest, RefusalsTheClientFindsOpenTheirDialogWithoutARequest)
{
    PlayerData* player = PlayerInfo::getPlayerData();
    ASSERT_NE(player, nullptr);
    player->setCloverDirect(99990);
    struct Case {
        GiftboxData gift;
        std::function<bool(GiftListDialog*)> opened;
    };
    GiftboxData expired = gift(3, 1, 511, 10);
    expired.limitDate = 1;
    const Case cases[] = {
        { gift(1, 1, 101, 10), [](GiftListDialog* d) { return findIn<GiftFailGetCloverDialog>(d) != nullptr; } },
        { expired,
            [](GiftListDialog*) {
                return findIn<CommonDialog>(engine::Director::getInstance()->getRunningScene()) != nullptr;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gift.giftboxSeq);
        info().clearGiftList();
        info().addGiftData(c.gift);
        GiftListDialog* dialog = openList();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(tapRowPart(dialog->tableView, 0, "button_all_get_1", 5));
        EXPECT_TRUE(c.opened(dialog));
        EXPECT_FALSE(dialog->isActive());
        dialog->removeFromParent();
        if (auto* message = findIn<CommonDialog>(director->getRunningScene()))
            message->removeFromParent();
    }
}

TEST_F(GiftListTest, AKeyRefusedAsAlreadyUnlockedDisablesEveryKeyOfAnUnlockedMap)
{
    PlayerData* player = PlayerInfo::getPlayerData();
    ASSERT_NE(player, nullptr);
    player->setLastUnlockedNormalMapId(3);
    info().clearGiftList();
    GiftboxData low = gift(1, 12, 701, 1, 10);
    low.mapId = 2;
    GiftboxData high = gift(2, 12, 701, 1, 20);
    high.mapId = 5;
    info().addGiftData(low);
    info().addGiftData(high);
    GiftListDialog* dialog = openList();
    ASSERT_NE(dialog, nullptr);
    dialog->onGetGiftFail(low, 25);
    settle(5);
    EXPECT_NE(findIn<GiftFailBridgeUnlockedDialog>(dialog), nullptr);
    EXPECT_EQ(info().getGiftData(1)->isReceivable, 0);
    EXPECT_EQ(info().getGiftData(2)->isReceivable, 1);
}

TEST_F(GiftListTest, AReceiptWithoutAnAnswerClaimsNoLimitAndLeavesTheListActive)
{
    info().clearGiftList();
    info().addGiftData(gift(1, 1, 101, 10));
    GiftListDialog* dialog = openList();
    ASSERT_NE(dialog, nullptr);
    dialog->setActive(false);
    dialog->onGetGiftFail(dialog->getGifts()[0], -1);
    EXPECT_TRUE(dialog->isActive());
    EXPECT_EQ(findIn<GiftFailGetCloverDialog>(dialog), nullptr);
}

} // namespace
