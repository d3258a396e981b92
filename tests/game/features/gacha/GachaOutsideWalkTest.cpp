// The gacha's result dialogs where a character comes from outside the gacha, on the real app and
// server by touches: a power-up item and a character from the gift box. Each shows its one-button
// form, without the last draw's gacha points, and closes back to the box.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/app/GameManager.h"
#include "game/features/collection/ItemUseDialogs.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "tests/game/features/gacha/GachaRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

constexpr int kPowerUpItem = 621;
constexpr int kCharacterGift = 801;

class GachaOutsideWalk : public gacharoad::GachaRoadTest {
protected:
    static bool visible(BaseDialog* dialog, const char* part)
    {
        anim::CustomSprite* sprite = dialog->player != nullptr ? dialog->player->getPart(part) : nullptr;
        return sprite != nullptr && sprite->isVisible();
    }
    // The result forms outside the gacha: which of the close and draw buttons show, and whether
    // the last draw's gacha points do.
    static void expectOuterForm(BaseDialog* dialog, const char* closeButton)
    {
        for (const char* part : { "button_common_ok_1", "button_zqlist_gacha_again_1", "button_common_close2_1",
                 "button_common_close2_2", "button_skip_all_skip_all_1" })
            EXPECT_EQ(visible(dialog, part), std::string(part) == closeButton) << part;
        EXPECT_FALSE(visible(dialog, "layout_gachapoint"));
        EXPECT_FALSE(visible(dialog, "eff_txt_gachapo-get"));
    }
    void tapOn(anim::CustomSprite* part, int frames_ = 30)
    {
        ASSERT_NE(part, nullptr);
        const engine::Vec2 point = screenPointOf(part);
        tapAt(point.x, point.y);
        frames.steps(frames_);
    }
    // The row button of a list row, touched where the row shows it.
    void tapRow(UiListBaseDialog* list, std::int64_t index, const char* part)
    {
        anim::Player* row = list->getCellPlayer(index);
        ASSERT_NE(row, nullptr) << "row " << index;
        tapOn(row->getPart(part));
        // NOTE: the row's button notes its name when the finger lifts, which may come after the
        // list has taken the touch; the list then hears of the row the finger touched.
        auto* cell = dynamic_cast<ListViewCell*>(row->getParent());
        if (cell != nullptr && cell->touchedPartName == part) {
            list->tableCellTouched(list->tableView, cell);
            frames.steps(30);
        }
    }
    std::optional<std::int64_t> rowOf(GiftListDialog* box, int commodityId)
    {
        const auto& gifts = box->getGifts();
        for (std::size_t i = 0; i < gifts.size(); ++i)
            if (gifts[i].commodityId == commodityId)
                return static_cast<std::int64_t>(i);
        return std::nullopt;
    }
    GiftListDialog* openGiftBox()
    {
        TutorialInfo::getInstance()->addCleared(kGiftboxTutorialId);
        currentMap()->updateFooterButtons();
        frames.steps(60);
        if (!tapPart("button_all_foot_gift_1"))
            return nullptr;
        if (!runUntil([this] { return findActive<GiftListDialog>() != nullptr; }, 900))
            return nullptr;
        return find<GiftListDialog>();
    }
};

TEST_F(GachaOutsideWalk, APowerUpAndACharacterFromTheGiftBoxShowTheOneButtonForms)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // A character one copy short of its second skill step; the last draw's points would show on
    // the in-gacha forms.
    const int powered = 1;
    own(powered, 4);
    player().addGachaPoint = 5;
    // The character gift is taken once the first gacha's tutorial stage is behind the player.
    server().getPlayerDatabase().player->progressStageId = 8;
    // The day's login rewards would push the two gifts below the list's view.
    server().getPlayerDatabase().playerGiftboxList.clear();
    server().getPlayerLogic().addGiftbox(kPowerUpItem, 1, 1, 0, 0);
    server().getPlayerLogic().addGiftbox(kCharacterGift, 1, 1, 4, 0);

    GiftListDialog* box = openGiftBox();
    ASSERT_NE(box, nullptr) << "the gift box from the footer";
    const std::optional<std::int64_t> item = rowOf(box, kPowerUpItem);
    ASSERT_TRUE(item.has_value()) << "the power-up gift in the box";
    shot("outside_giftbox");
    tapRow(box, *item, "button_all_get_1");
    ASSERT_TRUE(waitActive<PowerUpDialog>()) << "the characters the item can go to";
    PowerUpDialog* list = find<PowerUpDialog>();
    const std::vector<int> rows = PowerUpDialog::makeRows();
    const auto at = std::find(rows.begin(), rows.end(), powered);
    ASSERT_NE(at, rows.end());
    tapRow(list, at - rows.begin(), "button_powerup_use_1");
    ASSERT_TRUE(waitActive<PowerUpConfirmDialog>());
    ASSERT_TRUE(tapPart("button_common_ok_1"));

    // The step rose: the puzzle skill's dialog first, with OK alone.
    ASSERT_TRUE(waitActive<GachaResultActiveSkillDialog>(1500)) << "after the power-up presentation";
    GachaResultActiveSkillDialog* active = find<GachaResultActiveSkillDialog>();
    EXPECT_EQ(active->getQuroId(), powered);
    frames.steps(30);
    expectOuterForm(active, "button_common_ok_1");
    shot("outside_active_skill");
    tapOn(active->player->getPart("button_common_ok_1"));

    // Then the map skill's, closed only by its outer close button; a tutorial points at the
    // in-gacha close at focus size 1.
    ASSERT_TRUE(waitActive<GachaResultRollingSkillDialog>());
    GachaResultRollingSkillDialog* rolling = find<GachaResultRollingSkillDialog>();
    frames.steps(30);
    expectOuterForm(rolling, "button_common_close2_2");
    int sizeIndex = 2;
    EXPECT_EQ(rolling->getTutorialFocusPart(5001, sizeIndex), rolling->player->getPart("button_common_close2_1"));
    EXPECT_EQ(sizeIndex, 1);
    shot("outside_rolling_skill");
    tapOn(rolling->player->getPart("button_common_close2_2"));
    ASSERT_TRUE(waitGone<GachaResultRollingSkillDialog>());
    ASSERT_TRUE(runUntil([this] {
        GiftListDialog* again = findActive<GiftListDialog>();
        return again != nullptr && !rowOf(again, kPowerUpItem).has_value();
    })) << "the box again, without the item";
    EXPECT_EQ(player().getPlayerQuro(powered)->skillLevel, 5);

    // A character not owned yet: the new-character form, closed by its outer close button.
    box = find<GiftListDialog>();
    const std::optional<std::int64_t> character = rowOf(box, kCharacterGift);
    ASSERT_TRUE(character.has_value());
    tapRow(box, *character, "button_all_get_1");
    ASSERT_TRUE(waitActive<GachaResultNewDialog>(900)) << "the new character";
    GachaResultNewDialog* fresh = find<GachaResultNewDialog>();
    EXPECT_EQ(fresh->getQuroId(), 4);
    frames.steps(30);
    expectOuterForm(fresh, "button_common_close2_2");
    sizeIndex = 2;
    EXPECT_EQ(fresh->getTutorialFocusPart(5001, sizeIndex), fresh->player->getPart("button_common_close2_1"));
    EXPECT_EQ(sizeIndex, 1);
    shot("outside_new_character");
    tapOn(fresh->player->getPart("button_common_close2_2"));
    ASSERT_TRUE(waitGone<GachaResultNewDialog>());
    ASSERT_TRUE(runUntil([this] { return findActive<GiftListDialog>() != nullptr; }));
    EXPECT_NE(player().getPlayerQuro(4), nullptr);
}

} // namespace
