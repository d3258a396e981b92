// The garden by touches. On the road: the character list's garden button opens the garden of a
// tree from a test master document; a bed, its confirm and OK send the gardening request, whose
// answer the walk scripts (the server has no handler for it): the effect, the result dialog and
// the bed gardened; unscripted, the server's refusal ends at the error dialog and the title.
// Over a bare window: the beds' looks and verdicts, and the result dialogs' numbers. A picture
// per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/garden/GardenConfirmDialog.h"
#include "game/features/garden/GardenMainDialog.h"
#include "game/features/garden/GardenStrageDialog.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/features/garden/GardeningResultDialogs.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/api/HttpInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/app/GameManager.h"
#include "game/map/MapWndNormal.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/TextFormat.h"
#include "engine/text/CCLabel.h"
#include "tests/game/features/garden/GardenedCharacter.h"
#include "tests/support/features/HeldEvent.h"
#include "tests/support/features/ScriptedAnswers.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The same path scripts the answer and counts the answers given, so both uses have to name one
// string.
constexpr char kResultPath[] = "/quro/gardeningResult";

// The garden tables in place of the sample's: a tree (its id filled in at each %d) of line 1 score
// ups of 20 from group 10 (materials 1 and 2) and line 2 gifts from group 11 (five of material 3).
constexpr char kGardenTables[] = R"({"MastGardeningMaterial":[
        {"materialId":1,"materialType":1,"materialColor":1,"materialName":"m1"},
        {"materialId":2,"materialType":1,"materialColor":2,"materialName":"m2"},
        {"materialId":3,"materialType":1,"materialColor":3,"materialName":"m3"}],
    "MastGardeningMaterialGroup":[
        {"materialGroupId":10,"useMaterialId1":1,"useAmount1":2,"useMaterialId2":2,"useAmount2":1,
         "useMaterialId3":0,"useAmount3":0,"useMaterialId4":0,"useAmount4":0},
        {"materialGroupId":11,"useMaterialId1":3,"useAmount1":5,"useMaterialId2":0,"useAmount2":0,
         "useMaterialId3":0,"useAmount3":0,"useMaterialId4":0,"useAmount4":0}],
    "MastGardeningTree":[
        {"gardeningTreeId":%d,"lineNo":1,"stepNo":1,"materialGroupId":10,"commodityId":1201,"paramId":0,"amount":20,"gardenResourceId":0},
        {"gardeningTreeId":%d,"lineNo":1,"stepNo":2,"materialGroupId":10,"commodityId":1201,"paramId":0,"amount":20,"gardenResourceId":0},
        {"gardeningTreeId":%d,"lineNo":2,"stepNo":1,"materialGroupId":11,"commodityId":511,"paramId":0,"amount":300,"gardenResourceId":0}]})";

// Reads the number a part was told to show: the part as a player, its child "NumberSprite", then
// that cell's target value. A break in this chain gives -1, so -1 stands both for a missing part
// and for a part in which no number was set. The result tests use the second meaning and check the
// part itself beside it. Hidden parts are read like shown ones.
int shownNumber(anim::Player* holder, const char* part)
{
    anim::Player* digits = holder != nullptr ? holder->getPartPlayer(part) : nullptr;
    auto* cell = digits != nullptr ? dynamic_cast<NumberSpriteCell*>(digits->getChildByName("NumberSprite")) : nullptr;
    return cell != nullptr ? cell->getTargetValue() : -1;
}

// Runs the garden against the server inside the app. A test first calls walkToMapWithAGarden, then
// opens the list or the garden by touch, then may confirm the first bed. The helpers use fatal
// assertions, which leave the helper but not the test, so a test asks HasFatalFailure after the
// void ones and checks the pointer the others return.
class GardenRoadWalk : public featureroad::FeatureWalkTest {
protected:
    GardenRoadWalk()
        : FeatureWalkTest("garden")
    {
    }

    // The tables in the server's document; the map after login; the garden's tutorial seen and
    // the materials of the score-up beds held (the server's player data carries none).
    void walkToMapWithAGarden()
    {
        // The order matters: the launch makes the server whose master data is read below, and the
        // tables are put into its document before walkToMap logs in and reaches the map. The tree
        // id comes from the sample's own row, so it is not known before the launch.
        launch();
        featureroad::HeldEvent event;
        event.eventId = "ga_walk";
        event.eventButtonFlag = 0;
        // The tree of character 1, whom the walk owns, as the sample names it.
        const QuroMast* gardener
            = GameManager::getInstance()->getHttpInfo()->getServer().getMasterData().getQuroMast(1);
        ASSERT_NE(gardener, nullptr) << "character 1 in the sample";
        const int tree = gardener->gardeningTreeId;
        // The tables hold three %d, one for each tree row, and all take the same id. Had a row
        // another id, its bed would be missing from character 1's tree.
        event.tables = uitext::format(kGardenTables, { tree, tree, tree });
        std::string error;
        ASSERT_TRUE(featureroad::holdEvent(GameManager::getInstance()->getHttpInfo()->getServer(), event, error))
            << error;
        MapWndNormal* map = walkToMap();
        ASSERT_NE(map, nullptr) << "the normal map after boot";
        // A new player owns nothing: character 1 granted by the server and decked through it, which
        // lets the map's footer open the list.
        InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
        std::vector<int32_t> achieved;
        // The grant makes the server know character 1 as owned, and setPlayerQuro below gives the
        // client its own row. Both sides need it before the deck is sent. The list of achieved ids
        // is required by the call and not read here.
        server.getPlayerLogic().grantQuro(1, achieved);
        PlayerData* me = ClientState::getInstance()->getPlayerData();
        me->setPlayerQuro(1, 1, 1, -1, false, 0, 0);
        bool answered = false;
        me->setMyQuroDataToServer({ 1 }, 0, [&answered](HttpData*) { answered = true; }, false);
        // The deck request is answered later through the callback, which writes the local flag.
        // Waiting for it puts the footer's refresh after the server's answer.
        ASSERT_TRUE(runUntil([&answered] { return answered; }));
        map->updateFooterButtons();
        TutorialInfo::getInstance()->addCleared(401);
        TutorialInfo::getInstance()->addCleared(501);
        rapidjson::Document held;
        // A score-up bed costs 2 of material 1 and 1 of material 2. Holding 4 and 2 therefore pays
        // for the first bed and leaves enough for one more. Material 3 is not held, so the gift
        // bed stays out of reach unless a test adds it.
        held.Parse(R"({"gardeningMaterialList":[{"materialId":1,"materialCount":4},{"materialId":2,"materialCount":2}]})");
        ASSERT_TRUE(GardeningInfo::getInstance()->addGardeningMaterialData(held));
    }

    // The character list by the map's footer button.
    QuroListWnd* openList()
    {
        // When the tap fails the wait is not run. The failure text prints two flags, whether the
        // footer button can be found and whether the list window exists, which tells a missing
        // button from a window that never became active.
        if (!tapPart("button_all_foot_quro_1", 2) || !waitActive<QuroListWnd>(1500)) {
            ADD_FAILURE() << "the character list " << (findPart("button_all_foot_quro_1") != nullptr) << " "
                          << (find<QuroListWnd>() != nullptr);
            return nullptr;
        }
        frames.steps(20);
        return find<QuroListWnd>();
    }

    // The list by its footer button, then the first deck slot's garden button.
    GardenMainDialog* openGardenFromList()
    {
        if (openList() == nullptr)
            return nullptr;
        shot("character_list");
        // The garden button of the box under the deck's first slot.
        std::vector<anim::Player*> players;
        // Collects the players below the list window, so that the box can be picked by its
        // animation's name. The search further down takes the first box with a shown garden button
        // and therefore rests on the order in which they are collected.
        walk::findNodes<anim::Player>(find<QuroListWnd>(), players);
        anim::CustomSprite* button = nullptr;
        for (anim::Player* box : players) {
            // With a start position of 0, rfind can match at the very beginning only, so this is a
            // test for the prefix. What follows the prefix in the name is left open.
            if (box->getPlayAnimeName().rfind("set_zqlist_status", 0) != 0)
                continue;
            // The button has two names, and a box may hold either part without showing it, so
            // being shown decides. If both were shown, the second name would win, because it is
            // written last.
            for (const char* name : { "button_garden_s_check", "button_garden_s" })
                if (anim::CustomSprite* part = box->getPart(name); part != nullptr && walk::isShown(part))
                    button = part;
            if (button != nullptr)
                break;
        }
        if (button == nullptr) {
            ADD_FAILURE() << "a deck slot's garden button";
            return nullptr;
        }
        // The tap goes to the point of the sprite found above and not to a part name, since other
        // boxes in the list can carry a part of the same name.
        const engine::Vec2 point = screenPointOf(button);
        tapAt(point.x, point.y);
        if (!waitActive<GardenMainDialog>(900)) {
            ADD_FAILURE() << "the garden";
            return nullptr;
        }
        frames.steps(10);
        return find<GardenMainDialog>();
    }

    // A tap on the bed (1, 1), then OK on its confirm.
    void confirmFirstBed(GardenMainDialog* main, const std::string& picture)
    {
        // Expects the first bed open and affordable, as walkToMapWithAGarden leaves it. The OK at
        // the end sends the gardening request, so a test that wants a scripted answer has to set
        // it before calling this.
        GardenScrollLayer* tree = main->getScrollLayer();
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(tree->findBed(1, 1), nullptr) << "the tree from the master document";
        // The state is read from a piece of the animation's name: "act_" for an open bed, "clear_"
        // for a gardened one and "off_" for one still shut. The letter after "act_" differs with
        // the bed's colour.
        EXPECT_NE(tree->findBed(1, 1)->getPlayAnimeName().find("act_a"), std::string::npos) << "open for an owner";
        EXPECT_TRUE(tree->findBed(1, 1)->getPart("ui_ga_badge_ok")->isVisible()) << "affordable";
        const engine::Vec2 bed = screenPointOf(tree->findBed(1, 1)->getPart("button_ga-tree"));
        tapAt(bed.x, bed.y);
        ASSERT_TRUE(waitActive<GardenConfirmDialog>());
        // The verdict is the name of the text the confirm chose. An affordable score-up bed gives
        // this one, an affordable gift ends in "confirm_gift", and too few materials give
        // "shortage".
        EXPECT_EQ(find<GardenConfirmDialog>()->getVerdict(), "ui_garden_txt_confirm_ch");
        frames.steps(10);
        shot(picture);
        ASSERT_TRUE(tapPart("button_common_ok_1"));
    }
};

TEST_F(GardenRoadWalk, TheListsGardenButtonLeadsThroughTheConfirmToTheResultAndAGardenedBed)
{
    // The skip returns from the test body at once, so without built content the test is reported
    // as skipped and the launch is not tried.
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapWithAGarden();
    if (HasFatalFailure())
        return;
    featureroad::ScriptedAnswers answers(*GameManager::getInstance()->getHttpInfo());
    GardenMainDialog* main = openGardenFromList();
    ASSERT_NE(main, nullptr);
    // The id is taken from the garden that opened and not assumed to be 1, because the scripted
    // answer and the checks after it must name the character whose bed is tapped.
    const int quroId = main->getQuroId();
    const PlayerQuroData* own = ClientState::getInstance()->getPlayerData()->getPlayerQuro(quroId);
    ASSERT_NE(own, nullptr) << "a deck character is owned: " << quroId << " of "
                            << ClientState::getInstance()->getPlayerData()->getPlayerQuroMap().size();
    // Copied as a plain number before the request goes out: the answer raises the bonus, and the
    // expectations below need both the old value and the old value plus 20.
    const int addScoreBefore = own->addScore;
    shot("garden_main_road");
    // The answer a gardening server gives: the bonus added, the bed recorded, the materials used.
    answers.script(kResultPath,
        uitext::format(R"({"playerQuro":[{"quroId":%d,"level":%d,"skillLevel":%d,"myQuroIndex":%d,"addScore":%d}],)"
                       R"("quroGardeningList":[{"quroId":%d,"lineNo":1,"stepNo":1}],)"
                       R"("gardeningMaterialList":[{"materialId":1,"materialCount":2},{"materialId":2,"materialCount":1}],)"
                       R"("quroBackgroundList":[],"beginnerMissionProgress":[]})",
            { quroId, own->level, own->skillLevel, own->myQuroIndex, addScoreBefore + 20, quroId }));
    // OK sends the request, so the script above has to stand by now. Its material counts follow
    // from the bed's cost: 4 held less 2 leaves 2 of material 1, and 2 held less 1 leaves 1 of
    // material 2.
    confirmFirstBed(main, "confirm_road");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitActive<GardeningResultScoreUpDialog>(900)) << "the score up after the effect";
    // Exactly one answer was used, so the OK did not send the request twice.
    EXPECT_EQ(answers.answeredCount(kResultPath), 1);
    auto* result = find<GardeningResultScoreUpDialog>();
    anim::Player* numbers = result->getResultPlayer();
    EXPECT_EQ(shownNumber(numbers, "num_quro_score_plus_1"), addScoreBefore) << "the bonus before";
    EXPECT_EQ(shownNumber(numbers, "num_quro_score_plus_new"), addScoreBefore + 20) << "the bonus after";
    // The whole score depends on the sample's character, so only the difference is fixed. If
    // neither number were set, both reads would give -1 and the difference would be 0, which still
    // fails.
    EXPECT_EQ(shownNumber(numbers, "num_quro_score_after_4digit") - shownNumber(numbers, "num_quro_score_old_4digit_1"), 20);
    frames.steps(20);
    shot("result_score_up");
    ASSERT_TRUE(tapPart("button_common_close2_"));
    // Waits for the result to be gone and for the garden to be active again, since the bed states
    // below are read from the garden after it has taken the result in.
    ASSERT_TRUE(runUntil([this, main] { return find<GardeningResultScoreUpDialog>() == nullptr && main->isActive(); }));
    EXPECT_TRUE(GardeningInfo::getInstance()->isGardened(quroId, 1, 1));
    EXPECT_NE(main->getScrollLayer()->findBed(1, 1)->getPlayAnimeName().find("clear_"), std::string::npos)
        << "the beds rebuilt";
    EXPECT_NE(main->getScrollLayer()->findBed(1, 2)->getPlayAnimeName().find("act_"), std::string::npos)
        << "the next bed opens";
    frames.steps(10);
    shot("garden_after_result");
}

// Takes the same road as the test before it but scripts no answer, so the request meets the server
// itself, which has no handler for it. The bed must stay as it was and the player must be led back
// to the title.
TEST_F(GardenRoadWalk, TheUnansweredGardeningRequestEndsAtTheErrorDialogAndTheTitle)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapWithAGarden();
    if (HasFatalFailure())
        return;
    GardenMainDialog* main = openGardenFromList();
    ASSERT_NE(main, nullptr);
    const int quroId = main->getQuroId();
    confirmFirstBed(main, "confirm_refused");
    if (HasFatalFailure())
        return;
    // Either button name counts as the error dialog. The tap further down accepts the same two
    // names, so the two lists have to be kept alike.
    ASSERT_TRUE(runUntil([this] { return findPart("button_common_ok") != nullptr || findPart("button_common_close") != nullptr; }, 900))
        << "the error dialog of the refused request";
    frames.steps(20);
    shot("garden_refused");
    // Checked while the error dialog is still up, before the way back to the title can touch the
    // client's state.
    EXPECT_FALSE(GardeningInfo::getInstance()->isGardened(quroId, 1, 1)) << "nothing gardened without an answer";
    ASSERT_TRUE(tapPart("button_common_ok") || tapPart("button_common_close")) << "the error dialog's button";
    // The running scene is asked for again on each poll, because the way to the title may replace
    // it. A scene kept from before the tap could be the wrong one.
    ASSERT_TRUE(runUntil([this] { return apptest::findTitleWindow(director->getRunningScene()) != nullptr; }, 1500))
        << "the title after the error";
    shot("garden_refused_title");
}

// Opens the garden's dialogs over a bare window, with no login and no walk through the map. The
// rows a login would bring are put straight into the client's shared tables by plantTree, and what
// is held or owned is set by each test. This has to happen before a dialog is created, because the
// dialogs are built from those tables.
class GardenWalk : public featureroad::FeatureWalkTest {
protected:
    GardenWalk()
        : FeatureWalkTest("garden")
    {
    }

    GardeningInfo& garden() { return *GardeningInfo::getInstance(); }

    // Tree 0 (that of the characters made here): lines 1-2 of five beds; line 1 a score up from
    // group 10 (materials 1 and 2), line 2 a gift from group 11 (material 3, five of them).
    void plantTree()
    {
        // Before the title is passed the characters' rows are not loaded yet.
        QuroInfo* quros = QuroInfo::getInstance();
        // Adds a row only where the id has none, so rows already loaded are left alone. Two
        // characters are needed: hostWithOwnedTree makes the first one owned, and the second
        // serves the test of a garden whose character is not owned.
        for (int id : { 1, 2 })
            if (quros->getQuroMast(id) == nullptr) {
                auto* quro = new QuroMast();
                quro->quroId = id;
                quro->quroName = "Quro " + std::to_string(id);
                quros->quroMastMap.add(quro);
            }
        // Only the first pair spells out its type. The list takes its element type from that one,
        // and the plain braces after it are converted to it.
        for (const auto& [id, colour] : { std::pair { 1, 1 }, { 2, 2 }, { 3, 3 } }) {
            auto* material = new GardeningMaterialMast();
            material->setData(id, 1, colour, "m");
            garden().gardeningMaterialMastMap.add(material);
        }
        auto* scoreUp = new GardeningMaterialGroupMast();
        // After the group's id come four pairs of material and amount: 2 of material 1, 1 of
        // material 2, and two pairs of zeros for slots not used. The confirm's slot count of 2
        // rests on those zeros.
        scoreUp->setData(10, 1, 2, 2, 1, 0, 0, 0, 0);
        garden().gardeningMaterialGroupMastMap.add(scoreUp);
        auto* gift = new GardeningMaterialGroupMast();
        gift->setData(11, 3, 5, 0, 0, 0, 0, 0, 0);
        garden().gardeningMaterialGroupMastMap.add(gift);
        for (int line = 1; line <= 2; ++line)
            for (int step = 1; step <= 5; ++step) {
                auto* row = new GardeningTreeMast();
                // The values stand in the order of the master table: tree, line, step, material
                // group, commodity, parameter, amount, resource. Two lines of five steps make ten
                // beds. A score up here is worth 10 and a gift 300, so these amounts differ from
                // the road's score up of 20.
                row->setData(0, line, step, line == 1 ? 10 : 11, line == 1 ? 1201 : 511, 0, line == 1 ? 10 : 300, 0);
                garden().gardeningTreeMastMap.add(row);
            }
    }

    // The bare window centred as a dialog's opener stands, the tree planted and character 1 owned.
    BaseWnd* hostWithOwnedTree()
    {
        BaseWnd* host = launchToHostWindow();
        if (host == nullptr)
            return nullptr;
        const engine::Size size = director->getVisibleSize();
        host->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        plantTree();
        // Ownership is set on the client alone, which is enough here because no login takes place.
        // Character 2 stays without such a row.
        ClientState::getInstance()->getPlayerData()->setPlayerQuro(1, 1, 1, -1, false, 0, 0);
        return host;
    }

    GardenMainDialog* openGarden(BaseWnd* host, int quroId)
    {
        engine::ValueMap args { { "quroId", engine::Value(quroId) }, { "direction", engine::Value(0) },
            { "lineNo", engine::Value(0) }, { "stepNo", engine::Value(0) } };
        // The dialog is made from its name, as the game's features are reached. The cast gives
        // null both when nothing was made and when the name led to another kind of dialog, and the
        // caller asserts on it.
        auto* dialog = dynamic_cast<GardenMainDialog*>(createFeatureDialog("GardenMainDialog", args));
        if (dialog == nullptr)
            return nullptr;
        host->openDialogOnTop(dialog, [this](EResultCode code) { closedWith = code; });
        runUntil([dialog] { return dialog->isActive(); });
        frames.steps(10);
        return dialog;
    }

    // Holds the code the last closed dialog reported. It starts at -1, so a test can wait for the
    // closing callback by waiting for a particular code.
    int closedWith = -1;
};

TEST_F(GardenWalk, TheTreeShowsItsBedsAndAnOpenBedLeadsThroughTheConfirmToTheUnansweredRequest)
{
    BaseWnd* host = hostWithOwnedTree();
    ASSERT_NE(host, nullptr);
    // Holds just the cost of one score-up bed, 2 of material 1 and 1 of material 2, so the
    // affordable badge is tested at its limit. The two literals are one string to the compiler:
    // the object opened in the first is closed in the second.
    const auto materials = R"({"quroGardeningList":[{"quroId":1,"lineNo":1,"stepNo":1}],)"
                           R"("gardeningMaterialList":[{"materialId":1,"materialCount":2},{"materialId":2,"materialCount":1}]})";
    rapidjson::Document answer;
    answer.Parse(materials);
    // Both calls read the same document, each for the list it knows. They come before the garden
    // is opened, so that the beds are built from them.
    ASSERT_TRUE(garden().addQuroGardeningData(answer));
    ASSERT_TRUE(garden().addGardeningMaterialData(answer));

    GardenMainDialog* main = openGarden(host, 1);
    ASSERT_NE(main, nullptr) << "the garden by name";
    GardenScrollLayer* tree = main->getScrollLayer();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->findBed(1, 1), nullptr);
    EXPECT_NE(tree->findBed(1, 1)->getPlayAnimeName().find("clear_"), std::string::npos) << "gardened";
    EXPECT_NE(tree->findBed(1, 2)->getPlayAnimeName().find("act_a"), std::string::npos) << "open, colour 1 first";
    // Gardening the bed (1, 1) opens two beds at once: the next step of its line and the first bed
    // of the line below. The bed (1, 3) stays shut because (1, 2) before it is not gardened yet.
    EXPECT_NE(tree->findBed(2, 1)->getPlayAnimeName().find("act_b"), std::string::npos) << "the trunk goes on";
    EXPECT_NE(tree->findBed(1, 3)->getPlayAnimeName().find("off_"), std::string::npos);
    EXPECT_EQ(tree->findBed(3, 1), nullptr) << "no row, no bed";
    EXPECT_TRUE(tree->findBed(1, 2)->getPart("ui_ga_badge_ok")->isVisible()) << "affordable";
    // A gift costs five of material 3 and none is held. The bed is open all the same: being open
    // and being affordable are judged apart.
    EXPECT_FALSE(tree->findBed(2, 1)->getPart("ui_ga_badge_ok")->isVisible()) << "material 3 is missing";
    EXPECT_FALSE(shot("garden_main").empty());

    // The bed (2, 1): open but short of material 3.
    const engine::Vec2 shortBed = screenPointOf(tree->findBed(2, 1)->getPart("button_ga-tree"));
    tapAt(shortBed.x, shortBed.y);
    // The confirm does not exist until the tap has been handled, so each poll looks for it again
    // and asks its state only once it is found.
    ASSERT_TRUE(runUntil([this] { return find<GardenConfirmDialog>() != nullptr && find<GardenConfirmDialog>()->isActive(); }));
    EXPECT_EQ(find<GardenConfirmDialog>()->getVerdict(), "ui_garden_txt_shortage");
    EXPECT_FALSE(shot("garden_confirm_short").empty());
    ASSERT_TRUE(tapPart("button_common_close2_2"));
    // The next tap must meet the garden and not the closing confirm, so the wait asks both that
    // the confirm is gone and that the garden is active.
    ASSERT_TRUE(runUntil([this, main] { return find<GardenConfirmDialog>() == nullptr && main->isActive(); }));

    const engine::Vec2 openBed = screenPointOf(tree->findBed(1, 2)->getPart("button_ga-tree"));
    tapAt(openBed.x, openBed.y);
    ASSERT_TRUE(runUntil([this] { return find<GardenConfirmDialog>() != nullptr && find<GardenConfirmDialog>()->isActive(); }));
    EXPECT_EQ(find<GardenConfirmDialog>()->getVerdict(), "ui_garden_txt_confirm_ch");
    // Group 10 fills two of its four slots; the two with material 0 are not counted.
    EXPECT_EQ(find<GardenConfirmDialog>()->getMaterialSlotCount(), 2);
    EXPECT_FALSE(shot("garden_confirm").empty());
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    // No result comes for the gardening request: the error dialog, and the beds stay.
    ASSERT_TRUE(runUntil([this] { return findPart("button_common_close") != nullptr || findPart("button_common_ok_1") != nullptr; }, 900));
    frames.steps(20);
    EXPECT_FALSE(shot("garden_unanswered").empty());
    // The bed (1, 2) is the one whose request failed. The bed (1, 1) was gardened before the
    // dialog opened and would prove nothing here.
    EXPECT_FALSE(garden().isGardened(1, 1, 2)) << "nothing gardened without an answer";
}

// Each road runs from the bed before its bed to its bed, as drawn: a road centred on one bed
// reaches half-way to the next and as far the other way, to nothing.
TEST_F(GardenWalk, EveryRoadJoinsItsBedToTheBedBefore)
{
    BaseWnd* host = hostWithOwnedTree();
    ASSERT_NE(host, nullptr);
    GardenMainDialog* main = openGarden(host, 1);
    ASSERT_NE(main, nullptr);
    GardenScrollLayer* tree = main->getScrollLayer();
    ASSERT_NE(tree, nullptr);
    std::vector<engine::Rect> roads;
    // The road node may have children of other kinds, so a child counts only if it is a player
    // with a part named "road". The box of that part is kept as drawn, with scale and turn already
    // in it.
    for (engine::Node* child : tree->getRoadNode()->getChildren())
        if (auto* road = dynamic_cast<anim::Player*>(child); road != nullptr && road->getPart("road") != nullptr)
            roads.push_back(walk::drawnBox(road->getPart("road")));
    // A bed's position is given in its parent's space, so the parent converts it. The bed's own
    // conversion would add its position a second time.
    auto centre = [tree](int line, int step) {
        anim::Player* bed = tree->findBed(line, step);
        return bed->getParent()->convertToWorldSpace(bed->getPosition());
    };
    // Along its length the road ends within a few points of the two beds' centres.
    auto joins = [](const engine::Rect& road, engine::Vec2 a, engine::Vec2 b) {
        constexpr float kSlack = 4.0f;
        // The box grown by the slack on each side: a road from 100 to 200 along x reaches from 96
        // to 204. The width therefore gains twice the slack.
        const engine::Rect reach(road.origin.x - kSlack, road.origin.y - kSlack, road.size.width + 2 * kSlack,
            road.size.height + 2 * kSlack);
        // Two beds at the same height, to within a point, are joined by a level road; any other
        // pair is taken as standing one above the other. The smaller and larger coordinate are
        // sorted out next, so it does not matter to which side the line grows.
        const bool across = std::fabs(a.y - b.y) < 1.0f;
        const float from = across ? std::min(a.x, b.x) : std::min(a.y, b.y);
        const float to = across ? std::max(a.x, b.x) : std::max(a.y, b.y);
        // Two checks are needed. Take beds at 100 and 200: a road centred on the second bed, from
        // 150 to 250, does not contain the first and fails. A road from 50 to 250 contains both,
        // but its start lies 50 from the first bed, so the end check turns it down.
        return reach.containsPoint(a) && reach.containsPoint(b)
            && std::fabs((across ? road.getMinX() : road.getMinY()) - from) <= kSlack
            && std::fabs((across ? road.getMaxX() : road.getMaxY()) - to) <= kSlack;
    };
    int joined = 0;
    for (int line = 1; line <= 2; ++line)
        for (int step = 1; step <= 5; ++step) {
            // The very first bed has no bed before it and so no road to look for.
            if (line == 1 && step == 1)
                continue;
            ASSERT_NE(tree->findBed(line, step), nullptr);
            // Within a line the bed before is the previous step. The first bed of a line hangs on
            // the first bed of the line above, so (2, 1) is measured from (1, 1) and not from (1,
            // 5).
            const engine::Vec2 before = step > 1 ? centre(line, step - 1) : centre(line - 1, 1);
            const engine::Vec2 here = centre(line, step);
            const bool found = std::any_of(roads.begin(), roads.end(),
                [&](const engine::Rect& road) { return joins(road, before, here); });
            EXPECT_TRUE(found) << "no road joins the bed (" << line << ", " << step << ") to the bed before it";
            joined += found ? 1 : 0;
        }
    // Ten beds less the first one leave nine roads.
    EXPECT_EQ(joined, 9);
}

// A bed's gift of a thousand coins reads whole, its digits clear of the coin's icon.
TEST_F(GardenWalk, ABedsGiftOfAThousandReadsWholeBesideItsIcon)
{
    BaseWnd* host = hostWithOwnedTree();
    ASSERT_NE(host, nullptr);
    GardenMainDialog* main = openGarden(host, 1);
    ASSERT_NE(main, nullptr);
    anim::Player* bed = main->getScrollLayer()->findBed(2, 1);
    ASSERT_NE(bed, nullptr);
    anim::Player* reward = bed->getPartPlayer("set_ga_reward_gift_item");
    ASSERT_NE(reward, nullptr);
    anim::Player* gift = reward->getPartPlayer("layout_set_gift_set_gift_3");
    ASSERT_NE(gift, nullptr);
    // The planted gift is 300. It is written over with 1000 to bring in a fourth digit, the case
    // in which the number grows towards its icon.
    CommonUtil::setGiftIconWithAmount(gift, 1, 1000, 0);
    // The new digits have to be drawn before their boxes are measured.
    frames.steps(2);
    // The counter's child is named "amount" here, not "NumberSprite", so shownNumber would not
    // find it.
    auto* counter = dynamic_cast<NumberSpriteCell*>(gift->getPart("num_gift_1")->getChildByName("amount"));
    ASSERT_NE(counter, nullptr);
    // Compares the digits as drawn and not the value the counter was given, so a digit left out of
    // the picture is noticed.
    EXPECT_EQ(walk::drawnDigits(counter), "1000");
    const engine::Rect digits = walk::digitsBox(counter);
    const engine::Rect icon = walk::drawnBox(gift->getPart("ui_gifticon_dummy"));
    EXPECT_FALSE(digits.intersectsRect(icon)) << "the amount drawn over the coin";
}

TEST_F(GardenWalk, AMissingEffectOrResultLeavesTheGardenTouchable)
{
    BaseWnd* host = launchToHostWindow();
    ASSERT_NE(host, nullptr);
    plantTree();
    // Character 2 has a row but is not owned, and its garden still opens.
    GardenMainDialog* main = openGarden(host, 2);
    ASSERT_NE(main, nullptr);
    // A bed without a row: the effect is skipped, the beds rebuilt and the dialog active.
    bool done = false;
    main->getScrollLayer()->gardeningEffect(2, 9, 9, [&done] { done = true; });
    EXPECT_TRUE(done) << "no effect to wait for";
    EXPECT_EQ(GardenConfirmDialog::create(2, 9, 9), nullptr) << "no row, no confirm";
    // The bed (1, 1) has a row, so it is the missing character alone that gives null here.
    EXPECT_EQ(GardenConfirmDialog::create(99999, 1, 1), nullptr) << "no character";
}

TEST_F(GardenWalk, TheResultDialogsShowTheStateBeforeAndAfterTheGain)
{
    BaseWnd* host = launchToHostWindow();
    ASSERT_NE(host, nullptr);
    // The expected numbers below rest on the state this helper sets: a base score of 120, a bonus
    // of 30, level 3 and a level cap of 55, with the gain already in them.
    gardentest::addGardenedCharacter(9001);

    // The dialog is given the gain and works back from the state after it: a bonus of 30 now, less
    // the 20 gained, gives the 10 shown as the bonus before.
    GardeningResultScoreUpDialog* scoreUp = GardeningResultScoreUpDialog::create(9001, 20);
    ASSERT_NE(scoreUp, nullptr);
    host->openDialogOnTop(scoreUp, nullptr);
    ASSERT_TRUE(runUntil([scoreUp] { return scoreUp->isActive(); }));
    anim::Player* r = scoreUp->getResultPlayer();
    ASSERT_NE(r, nullptr);
    struct Shown {
        const char* part;
        int value;
        bool visible;
    };
    // The layout carries several number parts for the same value and shows those that suit the
    // result. The hidden ones are filled too, which is why the value and the visibility are
    // checked apart. The old score is 120 + 10 = 130, the new one 120 + 30 = 150.
    const Shown scoreCases[] = { { "num_quro_score_plus_1", 10, true }, { "num_quro_score_plus_new", 30, true },
        { "num_quro_score_plus_2", 30, false }, { "num_quro_score_old_4digit_1", 120 + 10, true },
        { "num_quro_score_sum_1", 130, false }, { "num_quro_score_after_4digit", 150, true },
        { "num_quro_score_org_1", 120, true }, { "num_quro_level_1", 3, true }, { "num_quro_level_max_2", 55, true } };
    for (const Shown& c : scoreCases) {
        EXPECT_EQ(shownNumber(r, c.part), c.value) << c.part;
        EXPECT_EQ(r->getPart(c.part)->isVisible(), c.visible) << c.part;
    }
    frames.steps(20);
    shot("result_score_up_built");
    ASSERT_TRUE(tapPart("button_common_close2_"));
    ASSERT_TRUE(waitGone<GardeningResultScoreUpDialog>());

    // The gain is now in the level cap: 55 less 5 gives 50 before. The score has not changed, so
    // 150 is shown as one sum and the bonus of 30 moves to the part for a bonus that is not new.
    GardeningResultScoreLevelLimitBreakDialog* cap = GardeningResultScoreLevelLimitBreakDialog::create(9001, 5);
    ASSERT_NE(cap, nullptr);
    host->openDialogOnTop(cap, nullptr);
    ASSERT_TRUE(runUntil([cap] { return cap->isActive(); }));
    // The earlier player belongs to the dialog just closed, so the pointer is set anew before it
    // is read again.
    r = cap->getResultPlayer();
    // The -1 is what shownNumber gives for a part without a number: this part exists and is
    // hidden, and no value was put into it.
    const Shown capCases[] = { { "num_quro_level_max_1", 50, true }, { "num_quro_level_after", 55, true },
        { "num_quro_level_max_2", -1, false }, { "num_quro_score_sum_2_4digit", 150, true },
        { "num_quro_score_plus_new", 30, false }, { "num_quro_score_plus_2", 30, true } };
    for (const Shown& c : capCases) {
        EXPECT_EQ(shownNumber(r, c.part), c.value) << c.part;
        EXPECT_EQ(r->getPart(c.part)->isVisible(), c.visible) << c.part;
    }
    frames.steps(20);
    shot("result_limit_break_built");
    ASSERT_TRUE(tapPart("button_common_close2_"));
    ASSERT_TRUE(waitGone<GardeningResultScoreLevelLimitBreakDialog>());

    // A room without its picture keeps the authored one; the name is written all the same.
    GardeningResultGetRoomBgDialog* room = GardeningResultGetRoomBgDialog::create(9001, 9001);
    ASSERT_NE(room, nullptr);
    host->openDialogOnTop(room, nullptr);
    ASSERT_TRUE(runUntil([room] { return room->isActive(); }));
    anim::CustomSprite* name = room->player->getPartPlayer("dlg_bg-get")->getPart("systemfont_bg-name");
    auto* label = dynamic_cast<engine::Label*>(name->getChildByName("label"));
    ASSERT_NE(label, nullptr);
    // The name is read from the label placed under the text part, so this proves that the dialog
    // wrote it and did not leave the part empty.
    EXPECT_EQ(label->getString(), "Garden room");
    frames.steps(20);
    shot("result_room_built");

    EXPECT_EQ(GardeningResultScoreUpDialog::create(9002, 20), nullptr) << "no master row";
    auto* unowned = new QuroMast();
    unowned->quroId = 9003;
    // The row for 9003 exists, while 9002 above has none. That keeps the two reasons for a null
    // dialog apart: no master row, and a character that is known but not owned.
    QuroInfo::getInstance()->quroMastMap.add(unowned);
    EXPECT_EQ(GardeningResultGetRoomBgDialog::create(9003, 9003), nullptr) << "not owned";
    EXPECT_EQ(GardeningResultScoreLevelLimitBreakDialog::create(9003, 1), nullptr) << "not owned";
}

TEST_F(GardenRoadWalk, TheStorageListsTheBedsReadyNowAndACheckOpensTheCharactersGardenAtThatBed)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    walkToMapWithAGarden();
    if (HasFatalFailure())
        return;
    // The first bed gardened: (1, 2) and (2, 1) open, both affordable; material 11 in the panel.
    rapidjson::Document held;
    // The bed (1, 2) costs 2 and 1, and 4 and 2 are held; the bed (2, 1) costs five of material 3,
    // and exactly five are held. Adding material 3 to what the walk gave is what makes the gift
    // bed ready.
    held.Parse(R"({"quroGardeningList":[{"quroId":1,"lineNo":1,"stepNo":1}],)"
               R"("gardeningMaterialList":[{"materialId":1,"materialCount":4},{"materialId":2,"materialCount":2},)"
               R"({"materialId":3,"materialCount":5},{"materialId":11,"materialCount":7}]})");
    ASSERT_TRUE(GardeningInfo::getInstance()->addQuroGardeningData(held));
    ASSERT_TRUE(GardeningInfo::getInstance()->addGardeningMaterialData(held));
    QuroListWnd* list = openList();
    ASSERT_NE(list, nullptr);

    // Nothing in the game opens the storage: the list window takes it as it would.
    list->openDialogOnTop(GardenStrageDialog::create(), nullptr);
    ASSERT_TRUE(waitActive<GardenStrageDialog>());
    frames.steps(20);
    auto* storage = find<GardenStrageDialog>();
    const auto& beds = GardenStrageDialog::readyBeds();
    ASSERT_EQ(beds.size(), 2u);
    // Ready beds are sorted by line and then by step, so cell 0 is the score up and cell 1 the
    // gift. The cell checks below rely on this order.
    EXPECT_EQ(std::make_pair(beds[0].row->lineNo, beds[0].row->stepNo), std::make_pair(1, 2)) << "the branch first";
    EXPECT_EQ(std::make_pair(beds[1].row->lineNo, beds[1].row->stepNo), std::make_pair(2, 1));
    anim::Player* panel = storage->player->getPartPlayer("garden_strage");
    EXPECT_EQ(shownNumber(panel->getPartPlayer("set_item_a_1"), "num_4digit"), 7) << "material 11";
    // A material that is not held still has its place in the panel and reads 0, not -1, which
    // would mean that no number was written.
    EXPECT_EQ(shownNumber(panel->getPartPlayer("set_item_f_2"), "num_4digit"), 0);
    EXPECT_FALSE(storage->player->getPartPlayer("garden_list")->getPart("ui_garden_txt_list-empty")->isVisible());
    anim::Player* first = storage->getCellPlayer(0);
    anim::Player* second = storage->getCellPlayer(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first slot asks for 2 of material 1. Slot 2 is in use as well, while slot 3 has material
    // 0 in the group and is hidden.
    EXPECT_EQ(shownNumber(first->getPartPlayer("layout_set_ga_required_1"), "num_3digit"), 2);
    EXPECT_TRUE(first->getPart("layout_set_ga_required_2")->isVisible());
    EXPECT_FALSE(first->getPart("layout_set_ga_required_3")->isVisible()) << "an unused slot";
    EXPECT_TRUE(first->getPart("ui_ga_icon_scoreup")->isVisible());
    EXPECT_FALSE(first->getPart("ui_gifticon_ruby")->isVisible());
    EXPECT_TRUE(second->getPart("ui_gifticon_ruby")->isVisible()) << "a gift";
    // The rows stand in the list, the first at its top.
    const engine::Vec2 lowerLeft = storage->tableView->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Size view = storage->tableView->getViewSize();
    for (int i = 0; i < 2; ++i) {
        anim::Player* cell = storage->getCellPlayer(i);
        const anim::CustomSprite* base = cell->getPart("base");
        const engine::Vec2 at = base->getParent()->convertToWorldSpace(base->getPosition());
        EXPECT_NEAR(at.x, lowerLeft.x + view.width / 2, 2.0f) << i;
        // Heights grow upwards while rows count from the top, so a row's centre is taken down from
        // the upper edge: half a row for the first, one and a half for the second.
        EXPECT_NEAR(at.y, lowerLeft.y + view.height - GardeningQuroDataSource::kRowHeight * (i + 0.5f), 2.0f) << i;
    }
    EXPECT_FALSE(shot("storage").empty());

    // A tap beside the check button posts nothing.
    const engine::Vec2 beside = screenPointOf(second->getPart("base"));
    tapAt(beside.x - 200, beside.y);
    // An opening garden would need some frames to appear, so they are run before its absence is
    // checked.
    frames.steps(20);
    EXPECT_EQ(find<GardenMainDialog>(), nullptr);
    // The check of the gift bed: the list opens the garden at that bed, its confirm at once.
    const engine::Vec2 check = screenPointOf(second->getPart("buttongarden_l_check"));
    tapAt(check.x, check.y);
    // Waits for the confirm, which comes last. The garden below it is then looked up without a
    // wait of its own.
    ASSERT_TRUE(waitActive<GardenConfirmDialog>(900)) << "the bed's confirm over its garden";
    ASSERT_NE(find<GardenMainDialog>(), nullptr);
    EXPECT_EQ(find<GardenMainDialog>()->getQuroId(), 1);
    EXPECT_EQ(find<GardenConfirmDialog>()->getVerdict(), "ui_garden_txt_confirm_gift");
    frames.steps(10);
    EXPECT_FALSE(shot("storage_confirm").empty());
    ASSERT_TRUE(tapPart("button_common_cancel_1"));
    ASSERT_TRUE(waitGone<GardenConfirmDialog>());
}

TEST_F(GardenWalk, TheStorageCountsTheTutorialsGrantsAndEmptiesWhenTheTutorialEnds)
{
    BaseWnd* host = hostWithOwnedTree();
    ASSERT_NE(host, nullptr);
    // Nothing held; the garden tutorial (401, not cleared) grants the first bed's materials and 3 of 11.
    TutorialInfo* tutorials = TutorialInfo::getInstance();
    // The grants count only while this tutorial is open, so a tutorial cleared earlier would make
    // the numbers below meaningless.
    ASSERT_FALSE(tutorials->isCleared(401));
    // Pairs of material and amount: 2 of material 1 and 1 of material 2 are exactly the cost of
    // the bed (1, 1), and material 11 is there for the panel. They are added before the storage is
    // created, so that its first count includes them.
    for (const auto& [id, count] : { std::pair { 1, 2 }, { 2, 1 }, { 11, 3 } }) {
        auto* grant = new TutorialSendGardeningMaterialMast();
        grant->setData(id, 1, 1, count);
        tutorials->tutorialSendGardeningMaterialMastMap.add(grant);
    }

    auto* storage = GardenStrageDialog::create();
    ASSERT_NE(storage, nullptr);
    host->openDialogOnTop(storage, [this](EResultCode code) { closedWith = code; });
    // A score-up bed first and the tutorial not cleared, but it has no row: it is not due and the
    // storage stays touchable.
    ASSERT_TRUE(runUntil([storage] { return storage->isActive(); })) << "not locked by a tutorial that cannot run";
    frames.steps(10);
    // Nothing is gardened yet, so (1, 1) is the one open bed, and the grants pay for it.
    ASSERT_EQ(GardenStrageDialog::readyBeds().size(), 1u) << "the grants make the first bed affordable";
    EXPECT_EQ(GardenStrageDialog::readyBeds()[0].row->commodityId, GardeningInfo::kScoreUpCommodity);
    anim::Player* panel = storage->player->getPartPlayer("garden_strage");
    EXPECT_EQ(shownNumber(panel->getPartPlayer("set_item_a_1"), "num_4digit"), 3) << "held 0, granted 3";
    EXPECT_FALSE(shot("storage_tutorial").empty());

    // The tutorial ends: its grants go, nothing is affordable, the empty text shows.
    tutorials->addCleared(401);
    // The tutorial is marked as cleared first and the event sent after it, so the recount that the
    // event sets off no longer finds the grants.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_TutorialCompleted");
    frames.steps(5);
    EXPECT_TRUE(GardenStrageDialog::readyBeds().empty());
    EXPECT_EQ(storage->getCellPlayer(0), nullptr) << "no row";
    EXPECT_TRUE(storage->player->getPartPlayer("garden_list")->getPart("ui_garden_txt_list-empty")->isVisible());
    // The panel is counted again together with the list: the 3 granted are gone and 0 was held.
    EXPECT_EQ(shownNumber(panel->getPartPlayer("set_item_a_1"), "num_4digit"), 0);
    EXPECT_FALSE(shot("storage_empty").empty());
    ASSERT_TRUE(tapPart("button_common_close2_2"));
    // The close button reports a cancel. The recorded code started at -1, so the wait ends only
    // when the closing callback has run.
    ASSERT_TRUE(runUntil([this] { return closedWith == RESULT_CANCEL; }));
    EXPECT_TRUE(GardenStrageDialog::readyBeds().empty());
}

} // namespace
