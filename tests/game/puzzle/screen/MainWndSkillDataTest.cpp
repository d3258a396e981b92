// The skill cut-in's user data: the board's skill steps they post and the effects they order.
#include "tests/game/puzzle/screen/PlayWindowFixture.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/AnimUserDataSkill.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/ui/EventManager.h"
#include "tests/anim/AnimTestSupport.h"

#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Character 1's skill art: the effect and a facing-drawn glow.
const char* kSkillArt = R"({"cellMaps": [
    {"name": "sk_0001", "image": "sk.png", "shape": {"width": 8, "height": 8, "color": [9, 9, 9, 255]},
     "cells": [{"name": "c", "w": 8, "h": 8}]}],
  "packs": [
    {"name": "sk_0001_effect", "parts": [{"name": "root"}, {"name": "b"}],
     "animations": [{"name": "effect", "frames": 4, "initial": {"b": {"cell": "sk_0001/c"}}},
       {"name": "glow_r", "frames": 4, "initial": {"b": {"cell": "sk_0001/c"}}}]}]})";

anim::UserData record(std::array<int, 4> rect, int command, const char* text)
{
    anim::UserData data;
    for (int i = 0; i < 4; ++i)
        data.rect[i] = rect[static_cast<std::size_t>(i)];
    data.integer = command;
    data.str = text;
    data.strSize = text != nullptr ? static_cast<int>(std::string(text).size()) : 0;
    return data;
}

class MainWndSkillDataTest : public playwindow::Fixture {
protected:
    void SetUp() override
    {
        playwindow::Fixture::SetUp();
        ASSERT_EQ(
            anim::ResourceManager::getInstance()->addData(animtest::writeProject(art.path(), "sk_0001", kSkillArt)),
            "sk_0001");
    }
    void TearDown() override
    {
        anim::ResourceManager::getInstance()->removeData("sk_0001");
        playwindow::Fixture::TearDown();
    }
    // Character 1 in use with a target piece whose cell is the result cell.
    QuroBase* armSkill()
    {
        QuroBase* target = ordinaryPiece();
        EXPECT_NE(target, nullptr);
        MainWnd::ActiveSkillData& skill = wnd->getActiveSkillData();
        skill.setQuroData(PlayerInfo::getPlayerData()->getMyQuroByIndex(0));
        skill.setTarget(target);
        skill.setResultCell(target != nullptr ? target->getCell() : nullptr);
        return target;
    }
    int boardChildren(const std::string& name) const
    {
        int count = 0;
        for (engine::Node* child : wnd->getBoard()->getChildren())
            count += child->getName() == name ? 1 : 0;
        return count;
    }

    testsupport::TempDir art;
};

TEST_F(MainWndSkillDataTest, RecordsMarkedAsSkillStepsPostTheirStepToTheBoard)
{
    openWindow(1);
    armSkill();
    std::vector<std::tuple<int, int, int>> posted;
    EventManager events;
    events.addPlaySkillEffectEventListener(
        [&posted](int type, int subType, int step) { posted.emplace_back(type, subType, step); });
    struct Case {
        std::array<int, 4> rect;
        std::vector<std::tuple<int, int, int>> expected;
    };
    const Case cases[] = {
        { { 1, 5, 2, 3 }, { { 5, 2, 3 } } },
        { { 1, 999, 0, 0 }, { { 999, 0, 0 } } },
        { { 1, 0, 4, 4 }, {} }, // a record with no step only orders effects
        { { 0, 5, 2, 3 }, {} }, // not a skill record
        { { 2, 5, 2, 3 }, {} },
    };
    for (const Case& c : cases) {
        posted.clear();
        const anim::UserData data = record(c.rect, 0, nullptr);
        wnd->playSkillEffect(&data);
        EXPECT_EQ(posted, c.expected) << c.rect[0] << "," << c.rect[1];
    }
    wnd->playSkillEffect(nullptr);
    EXPECT_TRUE(posted.empty());
}

TEST_F(MainWndSkillDataTest, RecordTextPlaysTheNamedEffectOnTheTarget)
{
    openWindow(1);
    struct Case {
        int r0;
        const char* text;
        bool withTarget;
        int expected;
    };
    const Case cases[] = {
        { 1, "animeName:sk_0001_effect/effect\npos:target\nloop:1", true, 1 },
        { 1, "animeName:sk_0001_effect/glow", true, 1 }, // drawn per facing: the right-facing art
        { 1, "animeName:sk_0001_effect/effect\npos:self", true, 0 },
        { 1, "animeName:sk_0001_effect/missing", true, 0 },
        { 1, "pos:target\nloop:2", true, 0 },
        { 1, "animeName:sk_0001_effect/effect", false, 0 },
        { 0, "animeName:sk_0001_effect/effect", true, 0 },
    };
    for (const Case& c : cases) {
        armSkill();
        if (!c.withTarget)
            wnd->getActiveSkillData().setTarget(nullptr);
        AnimUserDataSkill parsed;
        parsed.parse(c.text);
        const anim::UserData data = record({ c.r0, 0, 0, 0 }, 0, c.text);
        const std::size_t before = wnd->getBoard()->getChildren().size();
        wnd->playSkillEffect(&data);
        EXPECT_EQ(wnd->getBoard()->getChildren().size() - before, static_cast<std::size_t>(c.expected)) << c.text;
        if (!parsed.animeName.empty()) {
            EXPECT_EQ(boardChildren(parsed.animeName), c.expected) << c.text;
            wnd->removeEffectByName(parsed.animeName);
        }
    }
}

TEST_F(MainWndSkillDataTest, CommandsPlayAndClearTheEffectOnTheResultCells)
{
    openWindow(1);
    QuroBase* target = armSkill();
    ASSERT_NE(target, nullptr);
    const anim::UserData play = record({ 1, 0, 0, 0 }, 1, nullptr);
    wnd->playSkillEffect(&play);
    EXPECT_EQ(boardChildren("quro_effect"), 1);
    const anim::UserData clear = record({ 1, 0, 0, 0 }, 12, nullptr);
    wnd->playSkillEffect(&clear);
    EXPECT_EQ(boardChildren("quro_effect"), 0);

    // The played effect leaves by itself; an unknown command changes nothing.
    wnd->playSkillEffect(&play);
    const anim::UserData unknown = record({ 1, 0, 0, 0 }, 7, nullptr);
    wnd->playSkillEffect(&unknown);
    EXPECT_EQ(boardChildren("quro_effect"), 1);
    settle(10);
    EXPECT_EQ(boardChildren("quro_effect"), 0);

    // No result cell: command 1 plays nothing; the end of a skill clears what still runs.
    wnd->getActiveSkillData().setResultCell(nullptr);
    wnd->playSkillEffect(&play);
    EXPECT_EQ(boardChildren("quro_effect"), 0);
    wnd->getActiveSkillData().setResultCell(target->getCell());
    wnd->playSkillEffect(&play);
    wnd->finishSkill();
    EXPECT_EQ(boardChildren("quro_effect"), 0);
}

} // namespace
