// The garden over a bare window, opened by name as the character list opens it, walked by
// touches: the tree's beds and their looks, a tap on an open bed opens the confirm dialog with its
// verdict, and OK sends the gardening request, which nothing answers with a result here: the
// error dialog comes and no bed is gardened. A picture per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/garden/GardenConfirmDialog.h"
#include "game/features/garden/GardenMainDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

namespace {

class GardenWalk : public featureroad::FeatureWalkTest {
protected:
    GardenWalk()
        : FeatureWalkTest("garden")
    {
    }

    GardeningInfo& garden() { return *GardeningInfo::getInstance(); }

    // Tree 0 (every sample character's): lines 1-2 of five beds; line 1 a score up from
    // group 10 (materials 1 and 2), line 2 a gift from group 11 (material 3, five of them).
    void plantTree()
    {
        // Before the title is passed the characters' rows are not loaded yet.
        QuroInfo* quros = QuroInfo::getInstance();
        for (int id : { 1, 2 })
            if (quros->getQuroMast(id) == nullptr) {
                auto* quro = new QuroMast();
                quro->quroId = id;
                quro->quroName = "Quro " + std::to_string(id);
                quros->quroMastMap.add(quro);
            }
        for (const auto& [id, colour] : { std::pair { 1, 1 }, { 2, 2 }, { 3, 3 } }) {
            auto* material = new GardeningMaterialMast();
            material->setData(id, 1, colour, "m");
            garden().gardeningMaterialMastMap.add(material);
        }
        auto* scoreUp = new GardeningMaterialGroupMast();
        scoreUp->setData(10, 1, 2, 2, 1, 0, 0, 0, 0);
        garden().gardeningMaterialGroupMastMap.add(scoreUp);
        auto* gift = new GardeningMaterialGroupMast();
        gift->setData(11, 3, 5, 0, 0, 0, 0, 0, 0);
        garden().gardeningMaterialGroupMastMap.add(gift);
        for (int line = 1; line <= 2; ++line)
            for (int step = 1; step <= 5; ++step) {
                auto* row = new GardeningTreeMast();
                row->setData(0, line, step, line == 1 ? 10 : 11, line == 1 ? 1201 : 511, 0, line == 1 ? 10 : 300, 0);
                garden().gardeningTreeMastMap.add(row);
            }
    }

    GardenMainDialog* openGarden(BaseWnd* host, int quroId)
    {
        engine::ValueMap args { { "quroId", engine::Value(quroId) }, { "direction", engine::Value(0) },
            { "lineNo", engine::Value(0) }, { "stepNo", engine::Value(0) } };
        auto* dialog = dynamic_cast<GardenMainDialog*>(createFeatureDialog("GardenMainDialog", args));
        if (dialog == nullptr)
            return nullptr;
        host->openDialogOnTop(dialog, [this](EResultCode code) { closedWith = code; });
        runUntil([dialog] { return dialog->isActive(); });
        frames.steps(10);
        return dialog;
    }

    int closedWith = -1;
};

TEST_F(GardenWalk, TheTreeShowsItsBedsAndAnOpenBedLeadsThroughTheConfirmToTheUnansweredRequest)
{
    BaseWnd* host = launchToHostWindow();
    ASSERT_NE(host, nullptr);
    const engine::Size size = director->getVisibleSize();
    host->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    plantTree();
    ClientState::getInstance()->getPlayerData()->setPlayerQuro(1, 1, 1, -1, false, 0, 0);
    const auto materials = R"({"quroGardeningList":[{"quroId":1,"lineNo":1,"stepNo":1}],)"
                           R"("gardeningMaterialList":[{"materialId":1,"materialCount":2},{"materialId":2,"materialCount":1}]})";
    rapidjson::Document answer;
    answer.Parse(materials);
    ASSERT_TRUE(garden().addQuroGardeningData(answer));
    ASSERT_TRUE(garden().addGardeningMaterialData(answer));

    GardenMainDialog* main = openGarden(host, 1);
    ASSERT_NE(main, nullptr) << "the garden by name";
    GardenScrollLayer* tree = main->getScrollLayer();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->findBed(1, 1), nullptr);
    EXPECT_NE(tree->findBed(1, 1)->getPlayAnimeName().find("clear_"), std::string::npos) << "gardened";
    EXPECT_NE(tree->findBed(1, 2)->getPlayAnimeName().find("act_a"), std::string::npos) << "open, colour 1 first";
    EXPECT_NE(tree->findBed(2, 1)->getPlayAnimeName().find("act_b"), std::string::npos) << "the trunk goes on";
    EXPECT_NE(tree->findBed(1, 3)->getPlayAnimeName().find("off_"), std::string::npos);
    EXPECT_EQ(tree->findBed(3, 1), nullptr) << "no row, no bed";
    EXPECT_TRUE(tree->findBed(1, 2)->getPart("ui_ga_badge_ok")->isVisible()) << "affordable";
    EXPECT_FALSE(tree->findBed(2, 1)->getPart("ui_ga_badge_ok")->isVisible()) << "material 3 is missing";
    EXPECT_FALSE(shot("garden_main").empty());

    // The bed (2, 1): open but short of material 3.
    const engine::Vec2 shortBed = screenPointOf(tree->findBed(2, 1)->getPart("button_ga-tree"));
    tapAt(shortBed.x, shortBed.y);
    ASSERT_TRUE(runUntil([this] { return find<GardenConfirmDialog>() != nullptr && find<GardenConfirmDialog>()->isActive(); }));
    EXPECT_EQ(find<GardenConfirmDialog>()->getVerdict(), "ui_garden_txt_shortage");
    EXPECT_FALSE(shot("garden_confirm_short").empty());
    ASSERT_TRUE(tapPart("button_common_close2_2"));
    ASSERT_TRUE(runUntil([this, main] { return find<GardenConfirmDialog>() == nullptr && main->isActive(); }));

    const engine::Vec2 openBed = screenPointOf(tree->findBed(1, 2)->getPart("button_ga-tree"));
    tapAt(openBed.x, openBed.y);
    ASSERT_TRUE(runUntil([this] { return find<GardenConfirmDialog>() != nullptr && find<GardenConfirmDialog>()->isActive(); }));
    EXPECT_EQ(find<GardenConfirmDialog>()->getVerdict(), "ui_garden_txt_confirm_ch");
    EXPECT_EQ(find<GardenConfirmDialog>()->getMaterialSlotCount(), 2);
    EXPECT_FALSE(shot("garden_confirm").empty());
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    // No result comes for the gardening request: the error dialog, and the beds stay.
    ASSERT_TRUE(runUntil([this] { return findPart("button_common_close") != nullptr || findPart("button_common_ok_1") != nullptr; }, 900));
    frames.steps(20);
    EXPECT_FALSE(shot("garden_unanswered").empty());
    EXPECT_FALSE(garden().isGardened(1, 1, 2)) << "nothing gardened without an answer";
}

TEST_F(GardenWalk, AMissingEffectOrResultLeavesTheGardenTouchable)
{
    BaseWnd* host = launchToHostWindow();
    ASSERT_NE(host, nullptr);
    plantTree();
    GardenMainDialog* main = openGarden(host, 2);
    ASSERT_NE(main, nullptr);
    // A bed without a row: the effect is skipped, the beds rebuilt and the dialog active.
    bool done = false;
    main->getScrollLayer()->gardeningEffect(2, 9, 9, [&done] { done = true; });
    EXPECT_TRUE(done) << "no effect to wait for";
    EXPECT_EQ(GardenConfirmDialog::create(2, 9, 9), nullptr) << "no row, no confirm";
    EXPECT_EQ(GardenConfirmDialog::create(99999, 1, 1), nullptr) << "no character";
}

} // namespace
