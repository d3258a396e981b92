// The gacha lineup where the player owns some of its characters, on the real app and server: each
// character's row says in words whether it is owned, and an owned character's page, opened from
// its row by touch, names on its level switch the level the server holds.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/GachaInfo.h"
#include "game/features/collection/ZqlistDialogs.h"
#include "game/features/gacha/GachaInfoDialog.h"
#include "game/map/MapWndNormal.h"
#include "tests/game/features/gacha/GachaRoad.h"
#include "tests/support/features/DrawnWords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The lineup's first row holds characters 1 and 2 in its opening order.
constexpr int kNotOwned = 1;
constexpr int kOwned = 2;
constexpr int kOwnedLevel = 2;

class GachaLineupOwnedWalk : public gacharoad::GachaRoadTest {
protected:
    // The character owned at a level above the first, on the server and in the client.
    void ownAtLevel(int quroId, int level)
    {
        own(quroId, 1);
        for (auto& row : server().getPlayerDatabase().playerQuroList)
            if (row->quroId == quroId)
                row->level = level;
        player().setPlayerQuro(quroId, level, 1, -1, false, 0, 0);
    }
    GachaInfoDialog* openLineup(MapWndNormal* map)
    {
        bool loaded = false;
        GachaInfo::getInstance()->reqGetGachaLineup([&] { loaded = true; });
        if (!runUntil([&] { return loaded; }, 600))
            return nullptr;
        GachaInfoDialog* info = GachaInfoDialog::create(1, 0, 0);
        if (info == nullptr)
            return nullptr;
        map->openDialogOnTop(info, nullptr);
        if (!runUntil([&] { return info->getRows().size() == 4u && info->getCellPlayer(0) != nullptr; }, 600))
            return nullptr;
        frames.steps(30);
        return info;
    }
    static std::string labelOn(anim::Player* owner, const char* part)
    {
        anim::CustomSprite* sprite = owner != nullptr ? owner->getPart(part) : nullptr;
        if (sprite != nullptr)
            for (engine::Node* child : sprite->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child))
                    return label->getString();
        return "";
    }
};

// Columns: the row's half, its character, whether the player owns it.
struct Half {
    const char* part;
    int quroId;
    bool owned;
};

TEST_F(GachaLineupOwnedWalk, EachRowSaysWhetherItsCharacterIsOwnedAndTheOwnedPageNamesItsLevel)
{
    MapWndNormal* map = mapWithGacha();
    ASSERT_NE(map, nullptr);
    ownAtLevel(kOwned, kOwnedLevel);
    GachaInfoDialog* info = openLineup(map);
    ASSERT_NE(info, nullptr);
    anim::Player* row = info->getCellPlayer(0);
    ASSERT_NE(row, nullptr);
    shot("lineup_owned_row");
    const Half halves[] = { { "set_zqlist_quro_set_quro_1", kNotOwned, false },
        { "set_zqlist_quro_set_quro_2", kOwned, true } };
    for (const Half& half : halves) {
        SCOPED_TRACE(half.part);
        anim::Player* slot = row->getPartPlayer(half.part);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(labelOn(slot, "systemfont"), QuroInfo::getInstance()->getQuroMast(half.quroId)->quroName);
        // One mark, in words, and the right one.
        EXPECT_EQ(featureroad::drawsWord(slot->getPart("ui_badge_notget_mini")), !half.owned) << "Not owned";
        EXPECT_EQ(featureroad::drawsWord(slot->getPart("ui_badge_owned_mini")), half.owned) << "Owned";
    }

    // The owned character's page, from its half of the row.
    anim::Player* ownedSlot = row->getPartPlayer("set_zqlist_quro_set_quro_2");
    const engine::Vec2 point = screenPointOf(ownedSlot->getPart("systemfont"));
    tapAt(point.x, point.y);
    ASSERT_TRUE(waitActive<ZqlistGachaAfterDetailDialog>());
    auto* page = findActive<ZqlistGachaAfterDetailDialog>();
    frames.steps(30);
    shot("owned_page_level_switch");
    anim::Player* content = page->getContentPlayer();
    ASSERT_NE(content, nullptr);
    anim::CustomSprite* own = content->getPart("button_zqlist_lv_lv1");
    ASSERT_TRUE(walk::isShown(own)) << "the switch shows the character's own level first";
    anim::Player* face = own->getChildPlayer();
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(featureroad::drawsWord(face->getPart("word_label"))) << "no fixed level drawn on the face";
    auto* written = dynamic_cast<engine::Label*>(face->getChildByName("own_level"));
    ASSERT_NE(written, nullptr) << "the face names a level";
    EXPECT_TRUE(written->isVisible());
    int held = -1;
    for (const auto& record : server().getPlayerDatabase().playerQuroList)
        if (record->quroId == kOwned)
            held = record->level;
    ASSERT_EQ(held, kOwnedLevel) << "the server's record";
    EXPECT_EQ(written->getString(), "Lv " + std::to_string(held));
    // Switched, the face says the top level and the page shows it.
    ASSERT_TRUE(tapPart("button_zqlist_lv_lv1", 20));
    EXPECT_TRUE(page->isShowingMax());
    EXPECT_TRUE(featureroad::drawsWord(featureroad::buttonWord(content->getPart("button_zqlist_lv_max"))));
    EXPECT_FALSE(walk::isShown(own));
}

} // namespace
