// The dinner forms of the area unlock dialogs: materials fill the key slots, the previous dinner
// area's stars are the progress, and the close codes the dinner map acts on (501, 503, 505). The
// dialogs run on a written "ui_menu_main" whose layouts carry the parts the dialogs look for.
#include "tests/game/map/MapTestSupport.h"

#include "game/api/DinnerInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/map/AreaUnlockDialogs.h"
#include "game/master/DinnerStageMast.h"
#include "game/master/StageMast.h"

#include <gtest/gtest.h>

namespace maptest {
namespace {

// Every layout instances one content pack holding all the buttons and key slots.
std::string unlockProject()
{
    std::vector<std::pair<std::string, std::string>> content;
    // One list serves twice: it adds the buttons to the content here and names the parts that
    // spreadParts places further down.
    const std::vector<std::string> buttons = { "button_all_unlock_stage", "button_all_unlock_stage_dinner",
        "button_num_ruby_change_2", "button_all_unlock_friend_1", "button_unlock_video", "button_all_bridge_1",
        "button_common_ok_2", "button_common_cancel_2", "button_all_clover_thank_1", "button_all_clover_thank_2",
        "button_all_clover_thank_3" };
    for (const std::string& button : buttons)
        content.emplace_back(button, "button/button");
    // Three of each slot part. The user slots are numbered from 8, so slot 1 is set_user_8, slot 2
    // set_user_9 and slot 3 set_user_10; the tests use the same i + 7.
    for (int i = 1; i <= 3; ++i) {
        content.emplace_back("effect_" + std::to_string(i), "");
        content.emplace_back("maplock_key_key_on_1_" + std::to_string(i), "key/key");
        content.emplace_back("maplock_key_key_on_2_" + std::to_string(i), "key/key");
        content.emplace_back("set_user_8_set_user_" + std::to_string(i + 7), "key/key");
    }
    content.emplace_back("num_flag_num_flag_1", "");
    const std::vector<std::string> layouts
        = { "dlg_maplock_dinner", "dlg_maplock_2", "dlg_maplock_dinner_stage", "dlg_maplock_stage" };
    // The root gets one part per layout name, each holding the shared content, so looking up a
    // part player by layout name works whichever dialog is open.
    std::vector<std::pair<std::string, std::string>> rootParts = { { "button_common_close2_1", "button/button" } };
    for (const std::string& layout : layouts)
        rootParts.emplace_back(layout, "content/content");
    // Each label pairs a name with a frame. The window pack needs the opening and closing labels
    // and the button pack the button states; content and key have none and pass an empty list.
    const std::string windowLabels = R"([["open", 0], ["opened", 5], ["close", 10], ["closed", 15]])";
    const std::string buttonLabels = R"([["normal", 0], ["tap", 2], ["disable", 5], ["active", 7]])";
    // Built as text: the packs array stays open here, each later pack adds its own leading comma,
    // and the return closes the array and the object.
    std::string j = R"({"cellMaps": [{"name": "dl", "image": "dl.png", "wrap": 0, "filter": 0,
        "shape": {"width": 8, "height": 8, "color": [90, 40, 160, 255]},
        "cells": [{"name": "c", "x": 0, "y": 0, "w": 8, "h": 8}]}], "packs": [)";
    j += layoutPack("anm_dlg_maplock", layouts, rootParts, windowLabels);
    // Only the buttons are spread out, since the tests press them by touch and need them apart.
    j += ", " + spreadParts(layoutPack("content", { "content" }, content, "[]"), buttons, -280, 200);
    j += ", "
        + layoutPack("key", { "key" },
            { { "ui_medal_dummy", "" }, { "set_usericon_usericon_2", "" }, { "medal", "" }, { "ui_icon_video_1", "" },
                { "ui_icon_video", "" } },
            "[]");
    j += ", " + layoutPack("button", { "button" }, { { "_hit_area", "" } }, buttonLabels);
    return j + "]}";
}

// Opens unlock dialogs on an active map, presses their buttons by touch and collects the codes
// they close with. A test calls open first, then tap with the layout and button name, then
// compares results.
class DinnerUnlockDialogTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // The base set-up can skip or fail without throwing, so its outcome is checked before
        // anything is built on it. GoogleTest then leaves out the test body, so the null map is
        // not used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Registered before a test creates its dialog, because the dialogs take their layouts from
        // this project.
        registry()->addData(project("ui_menu_main", unlockProject()));
        enterTouchScene();
        map = makeMap();
        map->setActive(true);
    }

    // Opens the dialog on the map and lets its opening play.
    template <class Dialog> Dialog* open(Dialog* dialog)
    {
        // An ASSERT cannot be used in a function that returns a value, so the null case is
        // reported here and returned; callers assert on the result.
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return nullptr;
        // Codes from an earlier dialog are dropped, so results holds those of the latest one
        // opened here.
        results.clear();
        map->openDialogOnTop(dialog, [this](EResultCode result) { results.push_back(static_cast<int>(result)); });
        runFor(1.0f);
        return dialog;
    }
    static anim::CustomSprite* part(BaseDialog* dialog, const std::string& layout, const std::string& name)
    {
        // Gives null when the dialog has no player or the layout is absent, so callers can report
        // a missing part instead of crashing.
        anim::Player* content = dialog->player != nullptr ? dialog->player->getPartPlayer(layout) : nullptr;
        return content != nullptr ? content->getPart(name) : nullptr;
    }
    void tap(BaseDialog* dialog, const std::string& layout, const std::string& name)
    {
        anim::CustomSprite* button = part(dialog, layout, name);
        // Ends only this helper. The calling test goes on, and its check of results then fails as
        // well.
        ASSERT_NE(button, nullptr) << name;
        touchPart(button);
        // Leaves time for the press and for a dialog to open or close, so the caller can check the
        // outcome straight away.
        runFor(1.0f);
    }
    // The dialog on top of the map that is not the one given.
    BaseDialog* otherDialog(BaseDialog* besides)
    {
        BaseDialog* found = nullptr;
        // A std::function, because the lambda has to call itself by name. The walk is depth first
        // and keeps the last match, so with several other dialogs the one visited last wins; with
        // none the result is null.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (auto* dialog = dynamic_cast<BaseDialog*>(node); dialog != nullptr && dialog != besides)
                found = dialog;
            for (engine::Node* child : node->getChildren())
                walk(child);
        };
        walk(root);
        return found;
    }

    TestMap* map = nullptr;
    std::vector<int> results;
};

TEST_F(DinnerUnlockDialogTest, TheBridgeAsksForTheMaterialUnlockOnlyWithThreeMaterials)
{
    // The threshold is three: 2 still gives 501, 3 gives 503, and 5 shows that a surplus behaves
    // like exactly three.
    for (const auto& [materials, code] :
        { std::pair { 0, 501 }, std::pair { 2, 501 }, std::pair { 3, 503 }, std::pair { 5, 503 } }) {
        SCOPED_TRACE(materials);
        DinnerInfo::getInstance()->setUnlockMaterialCount(100003, materials);
        DinnerCompUnlockDialog* dialog = open(DinnerCompUnlockDialog::create(100003));
        ASSERT_NE(dialog, nullptr);
        for (int i = 1; i <= 3; ++i) {
            anim::CustomSprite* thank = part(dialog, "dlg_maplock_2", "button_all_clover_thank_" + std::to_string(i));
            ASSERT_NE(thank, nullptr);
            EXPECT_FALSE(thank->isButtonEnabled()) << "no thank-you gifts for materials";
            anim::Player* icon = dialog->player->getPartPlayer("dlg_maplock_2")
                                     ->getPartPlayer("set_user_8_set_user_" + std::to_string(i + 7));
            // With 2 materials, slots 1 and 2 lose the picture and slot 3 keeps it; with 5 all
            // three lose it.
            ASSERT_NE(icon, nullptr);
            // A material slot drops the sender's picture; the others keep the built-in one.
            EXPECT_EQ(partShown(icon, "set_usericon_usericon_2"), i > materials) << "slot " << i;
            EXPECT_EQ(partShown(icon, "medal"), i > materials) << "slot " << i;
        }
        tap(dialog, "dlg_maplock_2", "button_all_bridge_1");
        // Comparing the whole list also proves that the close callback ran exactly once.
        EXPECT_EQ(results, std::vector<int>({ code }));
    }
}

TEST_F(DinnerUnlockDialogTest, MaterialsShowAsKeysAndTheStarCheckClosesWith505)
{
    // Two of three, so the loop below sees both filled slots and an empty one.
    DinnerInfo::getInstance()->setUnlockMaterialCount(100002, 2);
    DinnerMapUnlockDialog* dialog = open(DinnerMapUnlockDialog::create(100002));
    ASSERT_NE(dialog, nullptr);
    anim::Player* content = dialog->player->getPartPlayer("dlg_maplock_dinner");
    ASSERT_NE(content, nullptr);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(partShown(content, "maplock_key_key_on_1_" + std::to_string(i)), i <= 2) << "key " << i;
        EXPECT_EQ(partShown(content, "effect_" + std::to_string(i)), i <= 2) << "effect " << i;
    }
    // A filled key shows the video icon part in place of the user picture.
    anim::Player* key = content->getPartPlayer("maplock_key_key_on_1_1");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(partShown(key, "ui_icon_video_1"));
    EXPECT_FALSE(partShown(key, "set_usericon_usericon_2"));
    EXPECT_FALSE(part(dialog, "dlg_maplock_dinner", "button_unlock_video")->isButtonEnabled())
        << "the rewarded video never plays here";

    // Cancelling the star confirmation leaves the unlock dialog open; OK closes it with 505.
    tap(dialog, "dlg_maplock_dinner", "button_all_unlock_stage_dinner");
    BaseDialog* confirm = otherDialog(dialog);
    ASSERT_NE(dynamic_cast<DinnerFlagUnlockDialog*>(confirm), nullptr);
    tap(confirm, "dlg_maplock_dinner_stage", "button_common_cancel_2");
    // The callback belongs to the unlock dialog, so an empty list means that dialog has not
    // closed. The next check shows that the confirmation itself is gone.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(otherDialog(dialog), nullptr);
    tap(dialog, "dlg_maplock_dinner", "button_all_unlock_stage_dinner");
    // Looked up again, because the second press opens a new confirmation and the earlier pointer
    // refers to the cancelled one.
    confirm = otherDialog(dialog);
    ASSERT_NE(confirm, nullptr);
    tap(confirm, "dlg_maplock_dinner_stage", "button_common_ok_2");
    EXPECT_EQ(results, std::vector<int>({ 505 }));
}

TEST_F(DinnerUnlockDialogTest, ProgressCountsThePreviousAreaOnly)
{
    // Normal map: stages of map 1 with three flags or more, over map 1's stage count.
    for (int id = 1; id <= 4; ++id) {
        auto* stage = new StageMast();
        stage->stageId = id;
        // Stages 1 to 3 go to map 1. Stage 4 goes to map 2 and has enough flags, so counting the
        // area's own stages would show up in the result.
        stage->mapId = id <= 3 ? 1 : 2;
        state->getStageInfo()->stageMastMap.add(stage);
    }
    PlayerData* me = state->getPlayerData();
    me->addStage(1, 100, 3, 0);
    me->addStage(2, 100, 4, 0);
    me->addStage(3, 100, 2, 0);
    me->addStage(4, 100, 3, 0);
    // Progress packs two numbers into one: the count reached times 100, plus the total. Stages 1
    // and 2 have 3 and 4 flags and count, stage 3 has 2 and does not, so 2 of 3 gives 203.
    EXPECT_EQ(FlagUnlockDialog::normalProgress(2), 2 * 100 + 3);
    EXPECT_EQ(FlagUnlockDialog::normalProgress(1), 0) << "map 0 has no stages";

    // Dinner map: cleared stars of map 100001's stages over three per stage.
    DinnerInfo* dinner = DinnerInfo::getInstance();
    for (int id = 1; id <= 3; ++id) {
        auto* stage = new DinnerStageMast();
        stage->stageId = id;
        stage->mapId = id <= 2 ? 100001 : 100002;
        dinner->dinnerStageMastMap.add(stage);
    }
    // All three records are alike; only stage 2 also gets a challenge id, and it counts 2 stars
    // where stage 1 counts 3.
    dinner->addStageRecord({ 1, 100, 1, 0 });
    dinner->addStageRecord({ 2, 100, 1, 0 });
    dinner->addStageChallengeId(2, 7);
    dinner->addStageRecord({ 3, 100, 1, 0 });
    // Map 100001 has two stages, so 5 stars of 2 * 3 = 6 give 506. Stage 3 lies on 100002 itself
    // and is left out.
    EXPECT_EQ(FlagUnlockDialog::dinnerProgress(100002), (3 + 2) * 100 + 6);
    EXPECT_EQ(FlagUnlockDialog::dinnerProgress(100001), 0);
    // DinnerInfo is a shared instance that outlives the fixture, so the stages, records and
    // challenge ids added here are removed before other tests run.
    dinner->clearMasterData();
    dinner->clearStageRecords();
    dinner->clearStageChallengeIds();
}

} // namespace
} // namespace maptest
