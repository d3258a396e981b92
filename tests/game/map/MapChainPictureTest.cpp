// Pictures of the chain after a first clear of the latest stage (create code 104) for a person
// to look at: one PNG per step (result, walk, flags, unlock, next stage dialog) in
// build/map-chain/.
#include "tests/game/map/MapTestSupport.h"

#include "game/map/MapChainRoles.h"
#include "tests/support/GLFixture.h"

#include <filesystem>

#include <gtest/gtest.h>

#ifndef ZQ2_MAP_CHAIN_DIR
// Used only when the build does not define the folder itself; being relative, it then lands under
// the directory the test is run from.
#define ZQ2_MAP_CHAIN_DIR "map-chain"
#endif

namespace maptest {
namespace {

// Every step takes a picture of the scene as it starts.
class PictureMap : public TestMap {
public:
    // The menu key and the callback are stored before initWithCode, so a step that runs during
    // initialisation already finds them; calling an empty std::function would throw. A map that
    // fails to initialise is deleted by hand because it has not been autoreleased yet.
    static PictureMap* create(const std::string& menuKey, std::function<void(const std::string&)> snap)
    {
        auto* map = new PictureMap();
        map->menuKey = menuKey;
        map->snap = std::move(snap);
        if (!map->initWithCode(static_cast<ECreateCode>(104))) {
            delete map;
            return nullptr;
        }
        map->autorelease();
        return map;
    }
    // The qualified call goes straight to the window's own dialog step, past anything TestMap puts
    // in its place.
    void dispResultDialog(ECreateCode code) override { MapBaseWnd::dispResultDialog(code); }
    void playMyIconMove(const Continuation& onDone) override
    {
        // The walk is started first and pictured afterwards, while the flag and unlock steps below
        // are pictured before their animation begins.
        MapBaseWnd::playMyIconMove(onDone);
        snap("walk");
    }
    void playFlagOnStageBtn(const Continuation& onDone) override
    {
        snap("flags");
        MapBaseWnd::playFlagOnStageBtn(onDone);
    }
    void playStageButtonUnlock(int stageId, const Continuation& onDone) override
    {
        snap("unlock");
        MapBaseWnd::playStageButtonUnlock(stageId, onDone);
    }
    void dispStageDialog(int stageId) override
    {
        // The dialog has to be open before the picture, or the last image would show the bare map.
        MapBaseWnd::dispStageDialog(stageId);
        snap("next_stage_dialog");
    }
    std::function<void(const std::string&)> snap;
};

class Code104Roles : public maprole::MapReturn {
public:
    void playBgm(int, bool) override { }
    void playBgmWithIntro(int, int) override { }
    std::vector<int> getEventMapBgm(const std::string&) const override { return {}; }
    bool isDojoRankChanged() const override { return false; }
    BaseDialog* createResultDialog(int code) override
    {
        return MapStandInDialog::create("ResultDialog", code, static_cast<EResultCode>(101));
    }
    BaseDialog* createDinnerChallengeClearDialog(int) override { return nullptr; }
    BaseDialog* createGreatFlagDialog() override { return nullptr; }
    int countNewlyClearedDinnerChallenges() const override { return 0; }
    void setTouchEffectPassThrough(bool) override { }
    bool findNextStage(int stageId, maprole::NextStage& out) const override
    {
        // The output is filled for every stage, but only stage 5 reports a successor: it yields
        // stage 6 on map 1, while 6 returns false, which ends the chain there.
        out = { stageId + 1, 1 };
        return stageId == 5;
    }
    bool isStageOpen(int) const override { return true; }
    int getBoardGameNextStageId() const override { return 0; }
    int getTrialMapId() const override { return 1; }
    int findTrialStageNo(int) const override { return 0; }
    bool isMapAllFlagged(int, int) const override { return false; }
    bool isMapUnlocked(int) const override { return true; }
    bool hasGreatFlagEntry(const std::string&) const override { return false; }
};

TEST_F(MapTest, Code104ChainWritesAPicturePerStep)
{
    const std::filesystem::path outDir(ZQ2_MAP_CHAIN_DIR);
    std::filesystem::create_directories(outDir);
    Code104Roles roles;
    maprole::setMapReturn(&roles);
    session.rows[5] = { 5, 1 };
    session.rows[6] = { 6, 1 };
    features.nextStage = 6;
    game().setPlayMode(GameData::kNormalMode);
    game().setCurrentStageId(5);
    game().updateStageBestStar();
    enterScene();

    std::vector<std::string> written;
    // The callback holds references to locals of this test, so the map must not call it after the
    // test body returns. Files are numbered from the steps already written, giving "1_result.png",
    // then "2_walk.png". A failed write is not recorded, so the next step reuses its number and
    // the final comparison fails.
    const auto snap = [this, &outDir, &written](const std::string& step) {
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        drawNode(root);
        const std::string name = std::to_string(written.size() + 1) + "_" + step + ".png";
        if (testsupport::Frame::read(0, 0, 750, 1334).writePng((outDir / name).string()))
            written.push_back(step);
    };
    PictureMap* map = PictureMap::create(menuKey, snap);
    map->flags[5] = 3;
    map->mapLayer = engine::Node::create();
    map->addChild(map->mapLayer);
    for (int stageId : { 5, 6 }) {
        anim::Player* button = map->makeStageButton(stageId, false);
        // Stage 5 lands at (200, 500) and stage 6 at (450, 800), which leaves a visible distance
        // for the icon to walk.
        button->setPosition(engine::Vec2(200.0f + 250.0f * (stageId - 5), 500.0f + 300.0f * (stageId - 5)));
        // The test projects' cells are a few pixels; scaled so a person sees them.
        button->setScale(16);
        map->mapLayer->addChild(button);
        map->showStageButton(stageId, 1);
    }
    map->areaRecords[1] = {};
    map->myIconStageId = 5;
    map->myIconMapId = 1;
    map->playMyIconWait();
    root->addChild(map);

    map->opened();
    // No override pictures the result step, so it is taken here, straight after opening and before
    // any time runs.
    snap("result");
    // Gives the chain at most 30 slices of 0.2 s, 6 s in all, and stops as soon as five pictures
    // exist. A stalled chain therefore ends in a failed comparison instead of a hang.
    for (int i = 0; i < 30 && written.size() < 5; ++i)
        runFor(0.2f);
    // The roles object lives on this stack frame, so the global pointer is cleared before the
    // ASSERT below can return early.
    maprole::setMapReturn(nullptr);
    EXPECT_EQ(written, std::vector<std::string>({ "result", "walk", "flags", "unlock", "next_stage_dialog" }));
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].stageId, 6);
}

} // namespace
} // namespace maptest
