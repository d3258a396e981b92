// Mission slots: board objects hung on the slot's character or large-gimmick part, counts in the
// mission number style, the change animations, bosses, missing slots, and character pictures.
#include "game/ui/CommonUtil.h"

#include "anim/CustomSprite.h"
#include "engine/renderer/CCTexture2D.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/UiRoles.h"
#include "tests/anim/AnimTestSupport.h"

#include <set>
#include <vector>

namespace {

// Slot names carry the number of missions and a position counted from 1, while the calls count
// from 0: (2, 0) is "mission_sub_null_2_1" and (2, 1) is "mission_sub_null_2_2". The goal pack has
// neither a number part nor a large-gimmick part.
const char* kMission = R"({"cellMaps": [
    {"name": "ch_dummy", "image": "ch.png", "shape": {"width": 8, "height": 8, "color": [9, 9, 9, 255]},
     "cells": [{"name": "c", "w": 8, "h": 8}]}],
  "packs": [
    {"name": "num", "parts": [{"name": "root"}], "animations": [{"name": "n", "frames": 2}]},
    {"name": "sub_normal", "parts": [{"name": "root"}, {"name": "ch_dummy"}, {"name": "gi_big_dummy"},
       {"name": "num_mission_1", "type": 3, "instance": "num/n"}, {"name": "ch_anm"},
       {"name": "ch_anm_mission_ch_sub_change_1"}],
     "animations": [{"name": "sub_normal", "frames": 4, "initial": {"ch_dummy": {"cell": "ch_dummy/c"}}},
       {"name": "sub_normal_change", "frames": 4}]},
    {"name": "sub_goal", "parts": [{"name": "root"}, {"name": "ch_dummy"}, {"name": "ch_anm"},
       {"name": "ch_anm_mission_ch_sub_change_1"}],
     "animations": [{"name": "sub_goal_change", "frames": 4}]},
    {"name": "hud", "parts": [{"name": "root"}, {"name": "mission_sub_null_2_1", "type": 3, "instance": "sub_normal/sub_normal"},
       {"name": "mission_sub_null_2_2", "type": 3, "instance": "sub_normal/sub_normal"},
       {"name": "ui_dummy_boss"}, {"name": "ui_dummy_boss_2"}, {"name": "face"}],
     "animations": [{"name": "h", "frames": 2, "initial": {"face": {"cell": "ch_dummy/c"}}}]}]})";

// Registers itself while it exists. As a member of the fixture it is in place before SetUp runs
// and for the whole test.
class Board final : public uirole::IconServices {
public:
    Board() { uirole::setIconServices(this); }
    ~Board() override { uirole::setIconServices(nullptr); }
    engine::Node* createQuroAnimeFacing(int, bool) override { return nullptr; }
    bool setGachaItemIcon(anim::Player*, const std::string&, int) override { return false; }
    bool findTitleName(int, std::string&) const override { return false; }
    // Id 12 is the only one with a picture, and even that is null until a test assigns the
    // texture.
    engine::Texture2D* getQuroTexture(int quroId) override { return quroId == 12 ? texture : nullptr; }
    // A node counts as large only after a test has put it into the set, which must happen before
    // the node is handed to the slot.
    bool isLargeGimmick(engine::Node* object) const override { return large.count(object) != 0; }
    void playBossAnimation(engine::Node* boss) override { started.push_back(boss); }

    engine::Texture2D* texture = nullptr;
    std::set<engine::Node*> large;
    std::vector<engine::Node*> started;
};

class MissionSlotTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("ui_mission", kMission)), "ui_mission");
        hud = player("ui_mission");
        hud->play("hud/h", 0, 0);
        // Looked up once the screen animation has been started; a missing slot stops the setup
        // here instead of crashing a test later.
        slot = hud->getPartPlayer("mission_sub_null_2_1");
        ASSERT_NE(slot, nullptr);
    }
    // Gives the value only if the part holds exactly one number cell. Otherwise it returns 0 for
    // none or -2 for two, so a count left over from earlier use fails the comparison. The tests
    // use 12, 5 and 3, which cannot be mistaken for these.
    int shownNumber()
    {
        anim::Player* host = slot->getPartPlayer("num_mission_1");
        int cells = 0;
        int value = -1;
        for (engine::Node* child : host->getChildren())
            if (auto* cell = dynamic_cast<NumberSpriteCell*>(child)) {
                ++cells;
                value = cell->getTargetValue();
            }
        return cells == 1 ? value : -cells;
    }
    anim::Player* hud = nullptr;
    anim::Player* slot = nullptr;
    Board board;
};

TEST_F(MissionSlotTest, ObjectsAndCountsOnAReusedSlot)
{
    engine::Node* piece = engine::Node::create();
    CommonUtil::setMissionSubQuro(hud, "sub_normal/sub_normal", 2, 0, piece, 12);
    EXPECT_EQ(piece->getParent(), slot->getPart("ch_dummy"));
    // The node is found again by this name when the slot is emptied.
    EXPECT_EQ(piece->getName(), "quro");
    // Opacity must cascade through both the slot and the node, or a fade of the slot would not
    // reach the picture.
    EXPECT_TRUE(piece->isCascadeOpacityEnabled());
    EXPECT_TRUE(slot->isCascadeOpacityEnabled());
    EXPECT_EQ(shownNumber(), 12);

    // The same slot again with a large gimmick: the old piece goes, the count is replaced.
    engine::Node* gimmick = engine::Node::create();
    board.large.insert(gimmick);
    CommonUtil::setMissionSubQuro(hud, "sub_normal/sub_normal", 2, 0, gimmick, 5);
    EXPECT_EQ(gimmick->getParent(), slot->getPart("gi_big_dummy"));
    EXPECT_EQ(shownNumber(), 5);

    // The change form: the character part is emptied, the node plays on "ch_anm".
    engine::Node* change = engine::Node::create();
    // Changes the same slot a third time, now to another animation, so the object moves to a
    // different part while the number part is reused.
    CommonUtil::changeMissionSubNormal(hud, 2, 0, change, 3);
    EXPECT_EQ(slot->getPlayAnimeKey(), "sub_normal/sub_normal_change");
    EXPECT_EQ(slot->getPart("ch_dummy")->getChildByName("quro"), nullptr);
    EXPECT_EQ(change->getParent(), slot->getPart("ch_anm"));
    EXPECT_EQ(shownNumber(), 3);
}

TEST_F(MissionSlotTest, GoalSlotsMissingSlotsAndBosses)
{
    engine::Node* goal = engine::Node::create();
    anim::Player* second = hud->getPartPlayer("mission_sub_null_2_2");
    CommonUtil::setMissionSubGoal(hud, "sub_normal/sub_normal", 2, 1, goal);
    EXPECT_EQ(goal->getParent(), second->getPart("ch_dummy"));
    EXPECT_EQ(second->getLoop(), 1);
    // A null object is allowed: the change animation still plays in the slot.
    CommonUtil::changeMissionSubGoal(hud, 2, 1, nullptr);
    EXPECT_EQ(second->getPlayAnimeKey(), "sub_goal/sub_goal_change");

    // No slot of three missions: nothing is touched and nothing is kept.
    engine::Node* stray = engine::Node::create();
    // Holds the node for the length of the checks, so that its parent can be read even though no
    // slot takes it.
    stray->retain();
    CommonUtil::setMissionSubQuro(hud, "sub_normal/sub_normal", 3, 0, stray, 1);
    CommonUtil::changeMissionSubNormal(hud, 3, 0, stray, 1);
    // A null screen player is ignored in the same way as a slot that does not exist.
    CommonUtil::setMissionSubQuro(nullptr, "sub_normal/sub_normal", 2, 0, stray, 1);
    EXPECT_EQ(stray->getParent(), nullptr);
    stray->release();

    // Size 1 goes to "ui_dummy_boss" and size 2 to "ui_dummy_boss_2".
    for (int size : { 1, 2 }) {
        engine::Node* boss = engine::Node::create();
        CommonUtil::setMissionSubBoss(hud, boss, size);
        EXPECT_EQ(boss->getParent(), hud->getPart(size == 1 ? "ui_dummy_boss" : "ui_dummy_boss_2"));
        EXPECT_TRUE(boss->isCascadeOpacityEnabled());
        // Hanging the boss on its part also starts its animation, through the registered services.
        EXPECT_EQ(board.started.back(), boss);
    }
}

TEST_F(MissionSlotTest, CharacterPictureReplacesTheDummyCellMap)
{
    board.texture = new engine::Texture2D();
    // 4 x 4 pixels of 4 bytes each make the 64 bytes passed as the data length.
    const std::vector<unsigned char> pixels(4 * 4 * 4, 120);
    ASSERT_TRUE(
        board.texture->initWithData(pixels.data(), 64, engine::PixelFormat::RGBA8888, 4, 4, engine::Size(4, 4)));
    CommonUtil::setQuroPicture(hud, 99); // no picture: the art stays
    // One frame is run before the texture is read, here and after the change, so that the part
    // shows its current picture.
    hud->update(1.0f / 30);
    engine::Texture2D* before = hud->getPart("face")->getTexture();
    EXPECT_NE(before, board.texture);
    CommonUtil::setQuroPicture(hud, 12);
    // The call without a player comes after the real one and must leave the new picture in place.
    CommonUtil::setQuroPicture(nullptr, 12);
    hud->update(1.0f / 30);
    EXPECT_EQ(hud->getPart("face")->getTexture(), board.texture);
    // Gives back the reference that came with new.
    board.texture->release();
}

} // namespace
