// Character get and power-up flows against a double of their services: a new character, a maxed
// one converted into rubies, a duplicate that starts a new skill step, one within a step, a
// power-up, and a dialog that cannot be made.
#include "game/ui/CommonUtil.h"

#include "UiDoubles.h"
#include "engine/scene/CCNode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Records what the flow asks for, in order, and lets the test decide when dialogs close. Sounds,
// conversions, dialogs and animations go into one log, so a test can compare the whole sequence.
// Animations end at once, while dialogs wait in pending until closeAll.
class FlowDouble : public uirole::QuroFlowServices {
public:
    FlowDouble() { uirole::setQuroFlowServices(this); }
    ~FlowDouble() override { uirole::setQuroFlowServices(nullptr); }

    // Level 0 means the character is not owned yet, which is how the flow tells a new one from a
    // duplicate.
    int getQuroSkillLevel(int id) const override { return levels.count(id) ? levels.at(id) : 0; }
    bool isQuroSkillLevelMax(int id) const override { return getQuroSkillLevel(id) >= maxLevel; }
    int getDeliverFlag(int) const override { return deliverFlag; }
    std::string getQuroName(int) const override { return "Kuro"; }
    // Steps: levels 1-2 step 1, 3-5 step 2.
    int getSkillGrowthLevel(int, int level) const override { return level >= 3 ? 2 : 1; }
    // Two different prices, so that a lookup with the wrong commodity shows in the message text.
    int getCommodityPrice(int commodityId) const override { return commodityId == 10 ? 5 : 300; }
    void convertMaxedQuro(int id) override { log.push_back("convert " + std::to_string(id)); }
    void addQuro(int id) override { ++levels[id]; }
    void playSe(int id) override { log.push_back("se " + std::to_string(id)); }
    bool openResultDialog(engine::Node*, ResultDialog dialog, int, bool onTop, Closed onClosed) override
    {
        // Indexed by the value of ResultDialog, so the names must keep the order of that enum.
        const char* names[] = { "new", "active", "rolling" };
        log.push_back(std::string(names[static_cast<int>(dialog)]) + (onTop ? " top" : " z0"));
        // The attempt is logged before it fails, and the callback is dropped. A false return
        // therefore means that no close will follow and the flow has to go on by itself.
        if (failing == static_cast<int>(dialog))
            return false;
        pending.push_back(onClosed);
        return true;
    }
    bool openMessageDialog(
        engine::Node*, const std::string& title, const std::string& message, Closed onClosed) override
    {
        log.push_back(title + ": " + message);
        pending.push_back(onClosed);
        return true;
    }
    void playSkillLevelUp(engine::Node*, int gachaType, int, int level, std::function<void()> onEnd) override
    {
        log.push_back("levelup " + std::to_string(gachaType) + " " + std::to_string(level));
        onEnd();
    }
    void playPowerUp(int, int level, std::function<void()> onEnd) override
    {
        log.push_back("powerup " + std::to_string(level));
        onEnd();
    }
    // Closes the dialogs one after the other with results 11, 12, ...
    void closeAll()
    {
        // The callback leaves the list before it runs, because it may open the next dialog and add
        // to the same list. That dialog then gets the next number, and the loop ends when no more
        // open.
        for (int result = 11; !pending.empty(); ++result) {
            Closed next = pending.front();
            pending.erase(pending.begin());
            next(result);
        }
    }

    std::map<int, int> levels;
    int maxLevel = 5;
    int deliverFlag = 1;
    // The ResultDialog value that cannot be made; -1 matches none.
    int failing = -1;
    std::vector<std::string> log;
    std::vector<Closed> pending;
};

using Log = std::vector<std::string>;

class QuroFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = engine::Node::create();
        // The window has no parent, so the fixture holds the reference until TearDown.
        window->retain();
    }
    void TearDown() override { window->release(); }

    engine::Node* window = nullptr;
    // As a member it registers before each test body and unregisters after it, so levels and log
    // start empty every time.
    FlowDouble flow;
    uitest::Texts texts;
    std::vector<int> results;
    std::function<void(int)> record = [this](int r) { results.push_back(r); };
};

TEST_F(QuroFlow, NewCharacter)
{
    CommonUtil::onGetQuro(window, 7, record);
    flow.closeAll();
    EXPECT_EQ(flow.levels[7], 1);
    // A first copy has no level-up animation, just the sound and one dialog, whose result is the
    // result of the flow.
    EXPECT_EQ(flow.log, (Log { "se 97", "new top" }));
    EXPECT_EQ(results, std::vector<int> { 11 });
}

TEST_F(QuroFlow, MaxedCharacterConvertsIntoRubies)
{
    texts.texts["LS_TEXT_RUBY"] = "rubies";
    texts.texts["LS_TEXT_SKILL_LEVEL_MAX"] = "MAX";
    texts.texts["LS_MSG_FORMAT_SKILL_LEVEL_MAX"] = "%s is at max: %s +%d";
    // 5 equals maxLevel, so the copy is converted and the level stays at 5 instead of going to 6.
    flow.levels[7] = 5;
    flow.deliverFlag = 2;
    CommonUtil::onGetQuro(window, 7, record);
    flow.closeAll();
    EXPECT_EQ(flow.levels[7], 5);
    // The format takes the name, the word for rubies and the amount, which is the price of 5 that
    // the double gives for commodity 10.
    EXPECT_EQ(flow.log, (Log { "convert 7", "MAX: Kuro is at max: rubies +5" }));
    EXPECT_EQ(results, std::vector<int> { 11 });
}

TEST_F(QuroFlow, DuplicatesByGrowthStep)
{
    flow.levels[7] = 2; // becomes 3: a new step
    CommonUtil::onGetQuro(window, 7, record);
    flow.closeAll();
    // Going from 2 to 3 enters growth step 2, so the active dialog comes first and its close opens
    // the rolling one. They close with 11 and 12, and only 12 is passed on.
    EXPECT_EQ(flow.log, (Log { "levelup 2 3", "se 100", "active top", "se 100", "rolling top" }));
    EXPECT_EQ(results, std::vector<int> { 12 }); // the last dialog's result

    flow.log.clear();
    results.clear();
    // Carries on from level 3. Levels 3 and 4 share step 2, so the active dialog is left out and
    // the rolling one closes with 11.
    CommonUtil::onGetQuro(window, 7, record); // 4: same step
    flow.closeAll();
    EXPECT_EQ(flow.log, (Log { "levelup 2 4", "se 100", "rolling top" }));
    EXPECT_EQ(results, std::vector<int> { 11 });
}

TEST_F(QuroFlow, PowerUpOpensOnTheWindowShown)
{
    flow.levels[7] = 2;
    CommonUtil::onPowerupQuroSucceed(window, 7, record);
    flow.closeAll();
    // The power-up also raises the level from 2 to 3 and opens the same two dialogs, but with its
    // own animation and without the on-top flag.
    EXPECT_EQ(flow.log, (Log { "powerup 3", "se 100", "active z0", "se 100", "rolling z0" }));
    EXPECT_EQ(results, std::vector<int> { 12 });
}

TEST_F(QuroFlow, ADialogThatCannotBeMadeEndsTheFlowWithZero)
{
    flow.levels[7] = 2;
    flow.failing = 1; // the active-skill dialog
    CommonUtil::onGetQuro(window, 7, record);
    flow.closeAll();
    EXPECT_EQ(flow.log, (Log { "levelup 2 3", "se 100", "active top", "se 100", "rolling top" }));
    // The failed dialog does not stop the flow. The rolling one opens right away and is the first
    // to close, hence 11 instead of 12.
    EXPECT_EQ(results, std::vector<int> { 11 });

    results.clear();
    flow.failing = 0;
    // Character 8 is new, so the failed dialog is the only one in its flow. The result 0 arrives
    // before onGetQuro returns, with no closeAll needed.
    CommonUtil::onGetQuro(window, 8, record);
    EXPECT_EQ(results, std::vector<int> { 0 });
}

} // namespace
