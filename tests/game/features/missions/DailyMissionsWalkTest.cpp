// The day's missions on the sample road, by touch on the real app and server: a player back on
// the map after clearing stage 11 is told in words that this edition draws no daily mission and
// guided to the daily mission button, whose touch shows the
// day's first look saying in words that the player has no daily mission (our server draws none
// for a new player and tells none), and, once an answer tells one, that one; the
// power-daily button shows the day's missions and their reward totals. Then, with the first map
// cleared, the second map is opened from its sign, and the week's companion missions start there:
// the gauge's info button shows them with the first one running.
// Pictures go with the other daily screens, in the gift box's walk folder.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/platform/CCGLView.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/MissionInfo.h"
#include "game/master/DailyMissionMast.h"
#include "game/master/TutorialTextMast.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/api/TutorialTables.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/features/missions/DailyMissionDialog.h"
#include "game/features/missions/OtomoMissionDialogs.h"
#include "game/features/missions/PowerDailyMissionDialogs.h"
#include "game/map/EventButtonInfo.h"
#include "game/map/AreaUnlockDialogs.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/ServerRequest.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/StageTutorial.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/LabelWords.h"
#include "tests/support/features/NumberCells.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// The sample world's daily missions' guide follows the first clear of this stage; the next one
// is the first map's last.
constexpr int kGuideStage = 11;
constexpr int kFirstMapLastStage = 12;
constexpr int kDailyTutorial = 180101;

class DailyMissionsWalk : public featureroad::FeatureWalkTest {
protected:
    DailyMissionsWalk()
        : FeatureWalkTest("giftbox")
    {
    }
    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }
    template <class T> T* active()
    {
        T* dialog = find<T>();
        return dialog != nullptr && dialog->isActive() ? dialog : nullptr;
    }
    template <class T> bool waitFor(int budget = 900)
    {
        return runUntil([this] { return active<T>() != nullptr; }, budget);
    }
    bool tapIn(anim::Player* holder, const std::string& part)
    {
        anim::CustomSprite* sprite = holder != nullptr ? holder->getPart(part) : nullptr;
        if (sprite == nullptr)
            return false;
        const engine::Vec2 point = screenPointOf(sprite);
        tapAt(point.x, point.y);
        frames.steps(30);
        return true;
    }
    // The player's clears up to a stage, every stage flagged, as the plays would have left them
    // on the server; the client comes back to the map as after a stage and reads them there.
    void comeBackAfterClears(int lastStage)
    {
        ASSERT_TRUE(server().debugClearStages(lastStage, 3));
        ServerPlayerDatabase& database = server().getPlayerDatabase();
        // The debug clear counts the guides of the cleared stages as seen; the daily missions'
        // guide comes after the last play, when the player is back on the map.
        if (!TutorialInfo::getInstance()->isCleared(kDailyTutorial))
            std::erase_if(database.playerTutorialProgressList,
                [](const auto& row) { return row->tutorialId == kDailyTutorial; });
        readPlayerData();
        markMapLeft();
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_EXISTING_PLAYER);
        ASSERT_TRUE(runUntilInRealTime(
            [this] { return rebuiltMapStands(false); },
            // A map of many cleared stages rebuilds for longer than 25 seconds on two busy cores,
            // and past 50 on a machine loaded several times over: only a map that never stands fails.
            18000));
    }
    // The map standing and taking touches, nothing over it.
    bool mapTakesTouches()
    {
        MapWndNormal* map = currentMap();
        return map != nullptr && !map->isBuilding() && map->isActive() && walk::topDialog() == nullptr;
    }
    void readPlayerData()
    {
        bool read = false;
        HttpInfo::getInstance()->reqGetPlayerAllData([&read](HttpData*) { read = true; });
        ASSERT_TRUE(runUntil([&read] { return read; }));
    }
    // What a person meets reading the dialog as drawn now, with its picture.
    std::vector<std::string> readDialog(const std::string& screen, engine::Node* dialog)
    {
        shot(screen);
        return fillcheck::faultsOf(fillcheck::read(dialog), screen, frame());
    }
    // The daily dialog as drawn: the row's text with the count put in, "done/target", the gift's
    // amount, and the time left until the day changes as hh:mm:ss.
    testing::AssertionResult readsTheMission(DailyMissionDialog* daily, int missionId, int count, int done)
    {
        const DailyMissionMast* row = MissionInfo::getInstance()->findDailyMissionMast(missionId);
        anim::Player* sheet = daily->sheetPlayer();
        if (row == nullptr || sheet == nullptr)
            return testing::AssertionFailure() << "no row " << missionId << " or no sheet";
        std::string want = featureroad::wordsOf(MissionInfo::makeMissionText(row->missionText, "", count));
        want += featureroad::wordsOf(
            uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_ACHIEVEMENT"), { done, count }));
        const std::string words = featureroad::drawnWords(sheet->getPart("ui_systemfont_1"))
            + featureroad::drawnWords(sheet->getPart("ui_systemfont_2"))
            + featureroad::drawnWords(sheet->getPart("ui_systemfont_3"));
        if (words != want)
            return testing::AssertionFailure() << "words \"" << words << "\", not \"" << want << "\"";
        std::vector<NumberSpriteCell*> counters;
        walk::findNodes<NumberSpriteCell>(sheet->getPartPlayer("layout_set_gift_set_gift_2"), counters);
        std::vector<std::string> amounts;
        for (NumberSpriteCell* counter : counters)
            if (std::string shown = walk::drawnDigits(counter); !shown.empty())
                amounts.push_back(shown);
        if (amounts != std::vector<std::string> { std::to_string(row->rewardAmount) })
            return testing::AssertionFailure() << "gift amounts drawn " << testing::PrintToString(amounts) << ", not "
                                               << row->rewardAmount;
        // Refreshed now, so the clock and the time left are of the same second.
        daily->updateRemainTime();
        const std::string clock
            = walk::drawnDigits(featureroad::numberCellOn(sheet->getPartPlayer("num_time_num_time_daily_1")));
        const int left = CommonUtil::getHhmmssUntilDayChange();
        char wantClock[16];
        std::snprintf(wantClock, sizeof(wantClock), "%02d:%02d:%02d", left / 10000, left / 100 % 100, left % 100);
        if (clock != wantClock || daily->getShownRemain() != left)
            return testing::AssertionFailure() << "the clock reads \"" << clock << "\", not " << wantClock;
        return testing::AssertionSuccess();
    }
    // The daily dialog without a mission: its words for that drawn, and none of a mission's
    // text, gift, progress or clock.
    testing::AssertionResult readsNoMission(DailyMissionDialog* daily)
    {
        anim::Player* sheet = daily->sheetPlayer();
        if (sheet == nullptr)
            return testing::AssertionFailure() << "no sheet";
        anim::CustomSprite* words = sheet->getPart("ui_txt_daily_none");
        if (words == nullptr || !walk::isShown(words))
            return testing::AssertionFailure() << "no words saying there is no mission";
        for (const char* part : { "ui_systemfont_1", "ui_systemfont_2", "ui_systemfont_3" })
            if (const std::string drawn = featureroad::drawnWords(sheet->getPart(part)); !drawn.empty())
                return testing::AssertionFailure() << part << " reads \"" << drawn << "\"";
        for (const char* part : { "layout_set_gift_set_gift_2", "ui_txt_progress", "ui_txt_time_left", "num_time_num_time_daily_1" })
            if (anim::CustomSprite* shown = sheet->getPart(part); shown != nullptr && walk::isShown(shown))
                return testing::AssertionFailure() << part << " is drawn without a mission";
        return testing::AssertionSuccess();
    }
    // The rows' reward slots that show the mission-met badge, by mission, as "id:slots".
    static std::vector<std::string> badgedSlots(EventPowerDailyMissionDialog* list)
    {
        std::vector<std::string> shown;
        for (std::size_t row = 0; row < list->getRows().size(); ++row) {
            anim::Player* cell = list->getCellPlayer(static_cast<std::int64_t>(row));
            if (cell == nullptr)
                continue;
            std::string slots;
            for (int i = 1; i <= 3; ++i) {
                const std::string name = "ui_gift_" + std::to_string(i);
                anim::CustomSprite* part = cell->getPart(name);
                anim::Player* slot = part != nullptr && part->isVisible() ? cell->getPartPlayer(name) : nullptr;
                anim::CustomSprite* badge = slot != nullptr ? slot->getPart("ui_badge_clear") : nullptr;
                if (badge != nullptr && badge->isVisible())
                    slots += std::to_string(i);
            }
            shown.push_back(std::to_string(list->getRows()[row].missionId) + ":" + slots);
        }
        return shown;
    }
    EventButtonInfo* powerDailyButton()
    {
        MapWndNormal* map = currentMap();
        if (map == nullptr)
            return nullptr;
        for (EventButtonInfo* entry : map->eventButtons)
            if (entry->kind == EventButtonInfo::KIND_POWER_DAILY)
                return entry;
        return nullptr;
    }
};

TEST_F(DailyMissionsWalk, TheGuidedDailyButtonThePowerDailyButtonAndTheCompanionMissionsOfTheSecondMap)
{
    launch();
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    ASSERT_NE(walkToMap(), nullptr) << "the normal map after boot";
    ASSERT_FALSE(TutorialInfo::getInstance()->isCleared(kDailyTutorial));
    comeBackAfterClears(kGuideStage);

    // The lesson speaks first, balloon by balloon as the talk is touched, and says what holds in
    // this edition: no daily mission is drawn.
    ASSERT_TRUE(runUntil(
        [] {
            BaseDialog* talk = stagetutorial::talk();
            return talk != nullptr && talk->isActive();
        },
        1500))
        << "the daily missions' lesson speaks before it points at the button";
    const engine::Size view = director->getOpenGLView()->getFrameSize();
    std::string said;
    for (int i = 0; i < 8 && stagetutorial::talk() != nullptr; ++i) {
        if (BaseDialog* talk = stagetutorial::talk(); talk->isActive()) {
            frames.steps(20);
            said += featureroad::drawnWords(talk);
            if (i == 0) {
                // Once its first balloon is written out.
                frames.steps(400);
                EXPECT_FALSE(shot("daily_lesson_talk").empty());
            }
            tapAt(view.width / 2, view.height / 2);
        }
        frames.steps(20);
    }
    EXPECT_EQ(stagetutorial::talk(), nullptr) << "the talk ends after its balloons";
    for (const int seq : { 0, 1 }) {
        const TutorialTextMast* text = tutorialtables::getText(kDailyTutorial, seq);
        ASSERT_NE(text, nullptr) << "balloon " << seq;
        EXPECT_NE(said.find(featureroad::wordsOf(text->text)), std::string::npos)
            << "balloon " << seq << " \"" << text->text << "\" not in what the talk drew: " << said;
    }
    EXPECT_NE(said.find(featureroad::wordsOf("This edition draws none")), std::string::npos) << said;

    // The guide shows the daily button (hidden on the map until then) and waits for its touch.
    ASSERT_TRUE(runUntil([this] { return findPart("button_mission_mission_daily_1") != nullptr; }, 1500))
        << "the daily missions' guide shows its button";
    frames.steps(30);
    EXPECT_FALSE(shot("daily_guide").empty());
    ASSERT_TRUE(tapPart("button_mission_mission_daily_1"));
    ASSERT_TRUE(waitFor<DailyMissionDialog>()) << "the day's look after the draw request";
    DailyMissionDialog* daily = find<DailyMissionDialog>();
    // The request drew nothing and told nothing: the day's first look says in words that there
    // is no mission, with no gift, progress or clock for one.
    EXPECT_EQ(daily->getState(), DailyMissionDialog::kFirst);
    EXPECT_TRUE(server().getPlayerDatabase().playerDailyMissionProgressList.empty());
    EXPECT_EQ(daily->getRecord().count, 0);
    frames.steps(30);
    EXPECT_TRUE(readsNoMission(daily));
    for (const std::string& fault : readDialog("daily_mission_none", daily))
        ADD_FAILURE() << fault;
    ASSERT_TRUE(tapIn(daily->player, "button_common_ok"));
    ASSERT_TRUE(waitGone<DailyMissionDialog>());
    EXPECT_TRUE(runUntil([] { return TutorialInfo::getInstance()->isCleared(kDailyTutorial); }))
        << "the guide ends with the button's touch";

    // A server that tells the day's mission (one of the sample rows, one play of three done):
    // the same button shows it in the normal look for the rest of the day.
    const std::int64_t now = GameManager::getInstance()->getServerTime();
    HttpInfo::getInstance()->setAnswerHook([now](const std::string&, std::string&, ServerResponse& response) {
        rapidjson::Document answer;
        answer.Parse(response.data.c_str());
        if (!answer.IsObject())
            return;
        auto& allocator = answer.GetAllocator();
        rapidjson::Value mission(rapidjson::kObjectType);
        mission.AddMember("isJustAchieved", 0, allocator);
        mission.AddMember("dailyMissionLotSeq", static_cast<std::int64_t>(20231115), allocator);
        mission.AddMember("dailyMissionId", 2, allocator);
        mission.AddMember("targetId", -1, allocator);
        mission.AddMember("count", 3, allocator);
        mission.AddMember("currentCount", 1, allocator);
        mission.AddMember("regDt", now, allocator);
        answer.RemoveMember("dailyMissionProgress");
        answer.AddMember("dailyMissionProgress", mission, allocator);
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        answer.Accept(writer);
        response.data = text.GetString();
    });
    bool told = false;
    HttpInfo::getInstance()->reqGetPlayerAllData([&told](HttpData*) { told = true; });
    ASSERT_TRUE(runUntil([&told] { return told; }));
    HttpInfo::getInstance()->setAnswerHook(nullptr);
    ASSERT_TRUE(tapPart("button_mission_mission_daily_1")) << "the daily button stays after its guide";
    ASSERT_TRUE(waitFor<DailyMissionDialog>());
    daily = find<DailyMissionDialog>();
    EXPECT_EQ(daily->getState(), DailyMissionDialog::kNormal);
    EXPECT_EQ(daily->getRecord().dailyMissionId, 2);
    ASSERT_NE(MissionInfo::getInstance()->findDailyMissionMast(2), nullptr) << "the sample row";
    frames.steps(30);
    EXPECT_TRUE(readsTheMission(daily, 2, 3, 1));
    EXPECT_FALSE(shot("daily_mission_told").empty());
    ASSERT_TRUE(tapIn(daily->player, "button_common_close2"));
    ASSERT_TRUE(waitGone<DailyMissionDialog>());

    // The power-daily missions: once the daily missions' guide is done the requests count them
    // and the event column offers their button.
    bool read = false;
    HttpInfo::getInstance()->reqGetPlayerEventInfo([&read](HttpData*) { read = true; });
    ASSERT_TRUE(runUntil([&read] { return read; }));
    currentMap()->refreshEventButtons(true);
    frames.steps(60);
    EventButtonInfo* button = powerDailyButton();
    ASSERT_NE(button, nullptr) << "the power-daily button";
    // One of the day's missions met, as a play would have left it: its row shows the badge on
    // each of its rewards, the others none.
    MissionInfo* missions = MissionInfo::getInstance();
    ASSERT_EQ(missions->getPowerDailyProgress().size(), 3u);
    MissionProgress met = missions->getPowerDailyProgress().begin()->second;
    met.currentCount = powerdaily::targetOf(*missions, met.missionId);
    ASSERT_GT(met.currentCount, 0);
    missions->setPowerDailyProgress(met);
    ASSERT_TRUE(tapIn(button->player, "button_mission_daily"));
    ASSERT_TRUE(waitFor<EventPowerDailyMissionDialog>());
    EventPowerDailyMissionDialog* list = find<EventPowerDailyMissionDialog>();
    ASSERT_EQ(list->getRows().size(), 3u) << "the day's three sample missions";
    frames.steps(30);
    // Unmet missions first, the met one last with a badge on every reward it has.
    std::vector<std::string> badges;
    for (const MissionProgress& row : list->getRows()) {
        const auto* rewards = missions->powerDailyMissionRewardMastMap.find(row.missionId);
        const int count = rewards != nullptr ? static_cast<int>(rewards->size()) : 0;
        std::string slots;
        for (int i = 1; row.missionId == met.missionId && i <= std::min(count, 3); ++i)
            slots += std::to_string(i);
        badges.push_back(std::to_string(row.missionId) + ":" + slots);
    }
    EXPECT_EQ(list->getRows().back().missionId, met.missionId);
    EXPECT_EQ(badgedSlots(list), badges);
    for (const std::string& fault : readDialog("power_daily_rows", list))
        ADD_FAILURE() << fault;
    ASSERT_TRUE(tapIn(list->player->getPartPlayer("dlg_mission_daily_new"), "button_all_reward_detail_1"));
    ASSERT_TRUE(runUntil([this] {
        auto* totals = active<EventPowerDailyMissionDetailRewardDialog>();
        return totals != nullptr && !totals->getRowKinds().empty();
    })) << "the totals after the id-list answer";
    auto* totals = find<EventPowerDailyMissionDetailRewardDialog>();
    EXPECT_EQ(totals->getRowKinds(), (std::vector<int> { 0, 1 })) << "today's and the next day's totals";
    frames.steps(30);
    // Each day's row says whose totals it holds, and only that.
    const std::pair<const char*, const char*> headings[] = {
        { "ui_txt_daily_rewards_today", "ui_txt_daily_rewards_tomorrow" },
        { "ui_txt_daily_rewards_tomorrow", "ui_txt_daily_rewards_today" },
    };
    for (std::int64_t row = 0; row < 2; ++row) {
        anim::Player* cell = totals->getCellPlayer(row);
        ASSERT_NE(cell, nullptr) << "row " << row;
        anim::CustomSprite* heading = cell->getPart(headings[row].first);
        anim::CustomSprite* other = cell->getPart(headings[row].second);
        EXPECT_TRUE(heading != nullptr && walk::isShown(heading) && heading->getState().visible) << "row " << row;
        EXPECT_FALSE(other != nullptr && walk::isShown(other) && other->getState().visible) << "row " << row;
    }
    for (const std::string& fault : readDialog("power_daily_totals_rows", totals))
        ADD_FAILURE() << fault;
    ASSERT_TRUE(tapIn(totals->player, "button_common_close2_1"));
    ASSERT_TRUE(runUntil([this] {
        return find<EventPowerDailyMissionDetailRewardDialog>() == nullptr
            && active<EventPowerDailyMissionDialog>() != nullptr;
    }));
    ASSERT_TRUE(tapIn(list->player, "button_common_close2_1"));
    ASSERT_TRUE(waitGone<EventPowerDailyMissionDialog>());
    EXPECT_FALSE(shot("daily_back_on_map").empty());

    // The first map cleared, the second map's sign: no companion mission runs on the first map.
    ASSERT_NO_FATAL_FAILURE(comeBackAfterClears(kFirstMapLastStage));
    ServerPlayerDatabase& database = server().getPlayerDatabase();
    EXPECT_TRUE(database.playerOtomoQuroMissionProgressList.empty());
    MapWndNormal* map = currentMap();
    ASSERT_TRUE(map->getAreaNodes().count(2) != 0 && map->getAreaNodes().at(2).sign != nullptr)
        << "the second map's sign";
    anim::CustomSprite* sign = map->getAreaNodes().at(2).sign->getPart("button_hitarea");
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(runUntil([this, sign] { return mapTakesTouches() && sign->getTapCallback(); }, 1500))
        << "the sign takes touches";
    frames.steps(30);
    EXPECT_FALSE(shot("first_map_cleared").empty());
    const engine::Vec2 signPoint = screenPointOf(sign);
    tapAt(signPoint.x, signPoint.y);
    frames.steps(30);
    // Every stage of the first map flagged: the bridge is built at once.
    ASSERT_TRUE(waitFor<CompUnlockDialog>()) << "the unlock dialog from the sign";
    EXPECT_FALSE(shot("map_unlock").empty());
    ASSERT_TRUE(tapPart("button_all_bridge_1"));
    ASSERT_TRUE(runUntil(
        [this] {
            const PlayerData* me = ClientState::getInstance()->getPlayerData();
            return me->getLastUnlockedNormalMapId() == 2 && mapTakesTouches();
        },
        3000))
        << "the second map opened";
    EXPECT_EQ(database.player->lastUnlockedNormalMapId, 2);
    // The week's run starts with the opening of the map: the first mission, nothing done yet.
    ASSERT_EQ(database.playerOtomoQuroMissionProgressList.size(), 1u);
    EXPECT_EQ(database.playerOtomoQuroMissionProgressList.front()->otomoQuroMissionId, 1);
    EXPECT_EQ(QuroInfo::getInstance()->getOtomoQuroMissionId(), 1);
    EXPECT_FALSE(shot("second_map_open").empty());

    // The companion missions of the map range from the gauge's info button: the first one runs.
    ASSERT_TRUE(runUntil([this] { return findPart("button_common_info_1") != nullptr; }))
        << "the companion gauge's info button";
    ASSERT_TRUE(tapPart("button_common_info_1"));
    ASSERT_TRUE(waitFor<OtomoMissionListDialog>());
    OtomoMissionListDialog* otomo = find<OtomoMissionListDialog>();
    EXPECT_EQ(otomo->getDisplayState(), 0);
    EXPECT_EQ(otomo->getCurrentId(), 1);
    EXPECT_EQ(otomo->getCurrentCount(), 0);
    EXPECT_EQ(otomo->getCurrentTarget(), 30);
    EXPECT_EQ(otomo->getNextStage(), kFirstMapLastStage + 1) << "the second map's first stage";
    ASSERT_EQ(otomo->getRows().size(), 3u);
    EXPECT_NE(otomo->getCellPlayer(2), nullptr) << "the current mission's row is drawn";
    anim::Player* sheet = otomo->player->getPartPlayer(otomo->getSheetPartName());
    ASSERT_NE(sheet, nullptr);
    anim::CustomSprite* gauge = sheet->getPart("ui_dlg_otomo_mission_gauge");
    ASSERT_NE(gauge, nullptr);
    EXPECT_FALSE(gauge->getChildren().empty()) << "the gauge is made from its cells";
    frames.steps(30);
    EXPECT_FALSE(shot("otomo_missions").empty());
    ASSERT_TRUE(tapIn(otomo->player, "button_common_close"));
    ASSERT_TRUE(waitGone<OtomoMissionListDialog>());
}

} // namespace
