// The fill walk's fixture: the real app on its own server and our sample content, driven by
// touches, each screen read as drawn (tests/support/features/FillCheck.h) and its faults gathered
// against fill_faults_known.txt. The walks of this folder derive from it.
#pragma once

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/extension/CCScrollView.h"
#include "engine/platform/CCGLView.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/GameData.h"
#include "game/api/NoticeInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/app/ClearTextureCacheScene.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/api/HttpInfo.h"
#include "game/features/boardgame/SugorokuIndoorMapWnd.h"
#include "game/features/boardgame/SugorokuListDialogs.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/collection/ZqlistBook.h"
#include "game/features/eventmodes/activity/QurokatuDialogs.h"
#include "game/features/garden/GardenStrageDialog.h"
#include "game/features/eventmodes/events/EventListDialogs.h"
#include "game/features/friends/EventRankingDialog.h"
#include "game/features/friends/EventUnreachedDialog.h"
#include "game/features/friends/FriendDialog.h"
#include "game/features/friends/RankingDialog.h"
#include "game/features/dojo/DojoRankingDialog.h"
#include "game/features/craft/CraftCntRankingDialog.h"
#include "game/api/CraftInfo.h"
#include "game/api/DojoInfo.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/features/missions/PowerDailyMissionDialogs.h"
#include "game/map/EventButtonInfo.h"
#include "game/map/MapHeaderUI.h"
#include "game/map/MapWndEvent.h"
#include "game/master/AreaMissionMast.h"
#include "game/master/BeginnerMissionMast.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/master/CommodityMast.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/puzzle/screen/PuzzleItemDialogs.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/puzzle/QuroCell.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/boardgame/BoardGameFixture.h"
#include "tests/support/features/ActivityCounter.h"
#include "tests/support/features/BoardWalk.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/GiftSlots.h"
#include "tests/support/features/HeldEvent.h"
#include "tests/support/features/ScriptedAnswers.h"
#include "tests/support/StageTutorial.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fillwalk {

// The screens whose counters' digits are held to the least letter height; each takes the rule on
// as its layout is mended to pass it.
const std::set<std::string> kDigitsMeasured = {
    "login bonus",
    "collection",
    "collection with a team",
    "collection with a level-up to pay",
    "collection with a garden",
    "character",
    "character with a garden",
    "character with a doubled score",
    "power-up confirm",
    "power-up list",
    "score-up list",
    "garden storage",
    "stage dialog",
    "stage dialog, hard",
    "stage dialog with items held",
    "stage dialog with items held, counts",
    "stage dialog with an item chosen",
    "first stage: stage dialog",
    "boss stage: stage dialog",
    "item question: stage dialog",
    "boosted event stage: stage dialog",
    "play",
    "first stage: play",
    "hard stage: play",
    "boss stage: play",
    "item question: play",
    "boosted event stage: play",
    "passed score notice",
    "after the stage: ui_menu_stage_01_normal_anm_dlg_result",
    "first stage: after the stage: ui_menu_stage_01_normal_anm_dlg_result",
    "hard stage: after the stage: ui_menu_stage_01_normal_anm_dlg_result",
    "boss stage: after the stage: ui_menu_stage_01_normal_anm_dlg_result",
    "item question: after the stage: ui_menu_stage_01_normal_anm_dlg_result",
    "boosted event stage: result",
    "activity",
    "another character's garden from the card",
    "another character's garden from the card: a bed short of materials",
    "area missions",
    "area missions met",
    "area missions received",
    "beginner missions",
    "beginner missions met",
    "beginner missions received",
    "coin shop",
    "coin shop with rubies",
    "coin shop: bought",
    "coin shop: the question",
    "friend ranking",
    "garden from the card",
    "garden from the card: a bed short of materials",
    "garden from the character's page",
    "garden from the character's page: a bed short of materials",
    "garden from the seat",
    "garden from the seat: a bed short of materials",
    "event ranking",
    "event ranking at its end",
    "friends by rank",
    "friends by rank at its end",
    "dojo ranking",
    "dojo ranking at its end",
    "team ranking",
    "team ranking at its end",
    "friends at a stage",
    "friends at a stage at its end",
    "board game ranking",
    "board game ranking at its end",
    "board game at the board's foot",
    "board game scrolled 1",
    "board game scrolled 2",
    "board game scrolled 3",
    "board game at the board's head",
    "board game back at the board's foot",
    "stage dialog with friends",
    "daily missions: rewards",
    "daily missions met",
    "daily missions all met",
};

// Set, every screen's counters are measured: what a screen not yet on the list would find.
inline bool digitsMeasuredEverywhere() { return std::getenv("ZQ2_FILL_DIGITS_EVERYWHERE") != nullptr; }

class FillCheckWalk : public featureroad::SeededBoardWalkTest {
protected:
    // Its pictures go to feature-walk/<folder>/.
    explicit FillCheckWalk(const char* folder = "fillcheck")
        : SeededBoardWalkTest(folder)
    {
    }

    static PlayerData& player() { return *ClientState::getInstance()->getPlayerData(); }

    // Reads what root draws as the screen of that name, with its picture.
    void look(const std::string& screen, engine::Node* root)
    {
        std::string file = screen;
        for (char& c : file)
            if (c == '/' || c == ':')
                c = '_';
        shot(file);
        const fillcheck::Reading reading = fillcheck::read(root);
        const testsupport::Frame drawn = frame();
        for (const std::string& f : fillcheck::faultsOf(reading, screen, drawn))
            found.insert(f);
        for (const std::string& f : fillcheck::faultsOfInk(reading, screen, drawn))
            found.insert(f);
        for (const std::string& f : fillcheck::faultsOfGiftSlots(reading, screen))
            found.insert(f);
        for (const std::string& f : fillcheck::faultsOfRowPlates(reading, screen))
            found.insert(f);
        if (kDigitsMeasured.count(screen) || digitsMeasuredEverywhere())
            for (const std::string& f : fillcheck::faultsOfDigits(reading, screen))
                found.insert(f);
        readings[screen] = reading;
        if (dynamic_cast<BaseDialog*>(root) != nullptr)
            for (const std::string& f : fillcheck::faultsBeneath(root, screen))
                found.insert(f);
        looked.push_back(screen);
    }
    void lookAtScene(const std::string& screen) { look(screen, director->getRunningScene()); }

    // Waits for a dialog of that class on top to take touches; null when none does. In real time
    // when what opens waits on the server.
    template <class Dialog> Dialog* activeOnTop(int budget, bool realTime = false)
    {
        Dialog* shown = nullptr;
        const auto taking = [&] {
            shown = dynamic_cast<Dialog*>(top());
            return shown != nullptr && shown->isActive();
        };
        if (realTime)
            runUntilInRealTime(taking, budget);
        else
            runUntil(taking, budget);
        return shown != nullptr && shown->isActive() ? shown : nullptr;
    }

    // Waits for a dialog of that class to take touches and answers it by its OK; false when none
    // comes or it takes no touch. The dialog is held until it has gone, so that one opened after
    // it at the same address is not taken for it.
    // Read first as the screen of that name, when one is given.
    template <class Dialog> bool answerWithOk(const std::string& screen = "")
    {
        Dialog* shown = activeOnTop<Dialog>(900);
        if (shown == nullptr)
            return false;
        if (!screen.empty())
            look(screen, shown);
        shown->retain();
        const bool answered = tapPart("button_common_ok_1", 10) && runUntil([shown] { return top() != shown; }, 300);
        shown->release();
        return answered;
    }

    // Runs until a dialog other than those given takes taps, and lets its opening and filling end.
    // Those given are held meanwhile: one that closes keeps its memory, so a dialog opened after it
    // at the same address is never taken for it. In real time when what opens waits on the server.
    BaseDialog* waitNewDialog(std::initializer_list<BaseDialog*> under, int budget = 600, bool realTime = false)
    {
        const std::vector<BaseDialog*> held(under);
        for (BaseDialog* d : held)
            if (d != nullptr)
                d->retain();
        BaseDialog* opened = nullptr;
        const auto done = [&] {
            BaseDialog* now = top();
            opened = std::find(held.begin(), held.end(), now) == held.end() ? now : nullptr;
            return opened != nullptr;
        };
        if (realTime)
            runUntilInRealTime(done, budget);
        else
            runUntil(done, budget);
        for (BaseDialog* d : held)
            if (d != nullptr)
                d->release();
        if (opened != nullptr)
            frames.steps(40);
        return opened;
    }
    BaseDialog* waitNewDialog(BaseDialog* under, int budget = 600) { return waitNewDialog({ under }, budget); }

    // Closes by touch every dialog over `under`, the way a player leaves each: its cancel or
    // close, else its OK.
    bool closeDownTo(BaseDialog* under)
    {
        for (int tries = 0; tries < 12; ++tries) {
            BaseDialog* now = top();
            if (now == under || now == nullptr)
                return now == under;
            const auto closePoint = [now]() -> std::optional<engine::Vec2> {
                if (std::optional<engine::Vec2> at = walk::dismissPoint(now))
                    return at;
                for (const char* name : { "button_common_close2_1_1", "button_common_close2_", "button_common_close2_2",
                         "button_zqlist_close_s", "button_common_skip_all_1", "button_minimap_minimap_close_1" })
                    if (anim::CustomSprite* part = walk::findPart(now, name); part != nullptr && walk::isShown(part))
                        if (std::optional<engine::Vec2> at = walk::buttonPoint(part))
                            return at;
                return std::nullopt;
            };
            // Buttons of a dialog still loading on a busy machine show a little later.
            std::optional<engine::Vec2> at = closePoint();
            if (!at && runUntilInRealTime([&] { return top() != now || closePoint().has_value(); }, 600) && top() == now)
                at = closePoint();
            if (top() != now)
                continue;
            if (!at) {
                ADD_FAILURE() << "no button closes " << screenOf(now);
                return false;
            }
            tapAt(at->x, at->y);
            runUntil([now] { return top() != now; }, 300);
            frames.steps(40);
        }
        return top() == under;
    }

    // Touches the opener on the screen now shown, reads the dialog it opens (then what `inside`
    // opens from it) and closes it again.
    void visit(const std::string& screen, const std::string& opener, const std::function<void()>& inside = {})
    {
        BaseDialog* under = top();
        if (findPart(opener) == nullptr || !tapPart(opener, 10)) {
            unreached.push_back(screen + " (no " + opener + ")");
            return;
        }
        BaseDialog* opened = waitNewDialog(under);
        if (opened == nullptr) {
            unreached.push_back(screen + " (" + opener + " opened no dialog)");
            return;
        }
        look(screen, opened);
        if (inside)
            inside();
        EXPECT_TRUE(closeDownTo(under)) << "the " << screen << " closed by touch; on top: "
                                        << (top() != nullptr ? screenOf(top()) : std::string("nothing"));
    }

    bool mapStands() { return currentMap() != nullptr && currentMap()->isActive() && top() == nullptr; }

    // Launched onto the map with the sample board event held as its server would hold it, named
    // in the language the game speaks; false when the map did not come.
    bool arriveWithBoardGameHeld()
    {
        launch();
        featureroad::HeldEvent held;
        held.eventId = boardtest::kEventId;
        held.type = 25;
        held.tables = boardtest::boardTables();
        const int language = LocalizedManager::getInstance() != nullptr ? LocalizedManager::getInstance()->getLanguage()
                                                                        : LocalizedManager::kEnglish;
        held.eventName = language == LocalizedManager::kJapanese ? "春のすごろく"
            : language == LocalizedManager::kTraditionalChinese  ? "春季大富翁"
                                                                 : "Spring Board Game";
        std::string error;
        if (!featureroad::holdEvent(server(), held, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        if (walkToMap(12000) == nullptr) {
            ADD_FAILURE() << "the map after the title";
            return false;
        }
        frames.steps(60);
        boardtest::addDicePrices();
        return true;
    }

    // From the map onto the board, its answers already scripted; the board once it takes touches,
    // else null.
    SugorokuIndoorMapWnd* enterBoardGame()
    {
        boardtest::insertBoardEntries();
        GameData::getInstance()->setPlayMode(GameData::kSugorokuMode);
        GameData::getInstance()->setEventId(boardtest::kEventId);
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 7);
        SugorokuIndoorMapWnd* board = nullptr;
        runUntilInRealTime(
            [this, &board] {
                board = find<SugorokuIndoorMapWnd>();
                return board != nullptr && board->isActive() && !board->isRolling() && top() == nullptr;
            },
            3000);
        if (board == nullptr || !board->isActive())
            return nullptr;
        frames.steps(30);
        return board;
    }

    // On the map as a player past stage 9 (each cleared with its three flags) finds it; false when
    // the walk could not get there.
    bool arrivePastStage9()
    {
        arriveOnTheMap();
        if (HasFatalFailure())
            return false;
        EXPECT_TRUE(server().debugClearStages(9, 3));
        reenterMap();
        return !HasFatalFailure();
    }

    // Runs while what a player just received plays its effect on the header, as the screen of that
    // name: each frame its pictures stand clear of every open dialog's body and of the header's
    // words and counts, as the fill check's rule of nothing drawn over anything holds them. A
    // picture of the scene halfway through. False when no effect played within the budget.
    bool lookAtTheHeadersEffect(const std::string& screen, int budget = 300)
    {
        const auto effectNow = [this] {
            std::vector<engine::Node*> open { director->getRunningScene() };
            while (!open.empty()) {
                engine::Node* node = open.back();
                open.pop_back();
                if (auto* effect = dynamic_cast<anim::Player*>(node);
                    effect != nullptr && effect->getDataKey() == "ui_menu_giftlist"
                    && effect->getPlayAnimeKey().find("add_currency") != std::string::npos && effect->isPlaying())
                    return effect;
                for (engine::Node* child : node->getChildren())
                    open.push_back(child);
            }
            return static_cast<anim::Player*>(nullptr);
        };
        const auto openDialogs = [this] {
            std::vector<BaseDialog*> dialogs;
            std::vector<engine::Node*> open { director->getRunningScene() };
            while (!open.empty()) {
                engine::Node* node = open.back();
                open.pop_back();
                if (auto* dialog = dynamic_cast<BaseDialog*>(node); dialog != nullptr && dialog->isVisible())
                    dialogs.push_back(dialog);
                for (engine::Node* child : node->getChildren())
                    open.push_back(child);
            }
            return dialogs;
        };
        int seen = 0;
        for (int step = 0; step < budget; ++step) {
            anim::Player* effect = effectNow();
            if (effect == nullptr) {
                if (seen > 0)
                    break;
                frames.steps(1);
                continue;
            }
            ++seen;
            if (seen == 8) {
                std::string file = screen;
                for (char& c : file)
                    if (c == '/' || c == ':')
                        c = '_';
                shot(file);
            }
            const fillcheck::Reading drawn = fillcheck::read(effect);
            for (const fillcheck::Item& mark : drawn.items) {
                if (mark.type != fillcheck::Item::Picture || mark.box.size.width <= 0)
                    continue;
                for (BaseDialog* dialog : openDialogs()) {
                    const fillcheck::Reading under = fillcheck::read(dialog);
                    if (under.framed && under.body.intersectsRect(mark.box))
                        found.insert(screen + " | " + mark.path + " | picture drawn over the dialog "
                            + screenOf(dialog));
                }
                for (engine::Node* node = effect->getParent(); node != nullptr; node = node->getParent())
                    if (auto* header = dynamic_cast<MapHeaderMiniUI*>(node); header != nullptr && header->getPlayer())
                        for (const fillcheck::Item& e : fillcheck::read(header->getPlayer()).items)
                            if ((e.type == fillcheck::Item::Number || e.type == fillcheck::Item::Word)
                                && e.box.intersectsRect(mark.box))
                                found.insert(screen + " | " + mark.path + " | picture drawn over the header's "
                                    + e.path);
            }
            frames.steps(1);
        }
        return seen > 0;
    }

    // Every fault the walk read so far is a known one.
    void expectOnlyKnownFaults()
    {
        const std::string fresh = freshFaults();
        EXPECT_TRUE(fresh.empty()) << "faults not in " << ZQ2_KNOWN_FILL_FAULTS << ":" << fresh;
    }

    // After the server's records changed: the player's data read again and the map built anew
    // from it, as the game does when it comes back to the map.
    void reenterMap()
    {
        bool read = false;
        GameManager::getInstance()->getHttpInfo()->reqGetPlayerAllData([&read](HttpData*) { read = true; });
        ASSERT_TRUE(runUntil([&read] { return read; }));
        GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_NORMAL_MAP);
        ASSERT_TRUE(runUntilInRealTime([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 1500));
        closeDownTo(nullptr);
        frames.steps(60);
    }

    // Leaves a window for the map by its own close or back button.
    void leaveForMap(const std::string& screen)
    {
        closeDownTo(nullptr);
        for (const char* name : { "button_zqlist_close", "button_zqlist_close_s", "button_normalmap", "button_return",
                 "button_common_close2_1", "button_gacha_close", "button_common_back_1" }) {
            if (mapStands())
                break;
            if (findPart(name) != nullptr && tapPart(name, 10))
                runUntilInRealTime([this] { return mapStands(); }, 1500);
        }
        if (!mapStands()) {
            // The walk goes on from the map the game builds again.
            unreached.push_back("the way back to the map from the " + screen);
            GameManager::getInstance()->replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, CREATE_NORMAL_MAP);
            runUntilInRealTime([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 1500);
            closeDownTo(nullptr);
        }
        frames.steps(30);
    }

    // Opens a window from the map's footer and reads it; false when it does not open.
    template <class Window> Window* openWindow(const std::string& screen, const char* opener)
    {
        if (findPart(opener) == nullptr || !findPart(opener)->isButtonEnabled() || !tapPart(opener, 10)) {
            unreached.push_back(screen + " (" + opener + " not enabled)");
            return nullptr;
        }
        Window* window = nullptr;
        runUntilInRealTime(
            [&] {
                window = find<Window>();
                return window != nullptr && window->isActive();
            },
            1500);
        if (window == nullptr || !window->isActive()) {
            unreached.push_back(screen + " (did not open)");
            return nullptr;
        }
        frames.steps(40);
        lookAtScene(screen);
        return window;
    }

    // Touches the book's piece of the character on the collection's page; the dialog it opens, or
    // null.
    BaseDialog* openCharacter(QuroListWnd* list, int quroId)
    {
        Quro* piece = nullptr;
        for (const auto& half : list->getQuroBook()->getHalves())
            for (Quro* each : half->getPieces())
                if (piece == nullptr && each->getQuroId() == quroId)
                    piece = each;
        if (piece == nullptr)
            return nullptr;
        BaseDialog* under = top();
        const engine::Vec2 at = walk::toScreen(piece->convertToWorldSpace(engine::Vec2::ZERO));
        tapAt(at.x, at.y);
        return waitNewDialog(under);
    }

    // The walk for a new player on the map.
    void newPlayersScreens();
    // The numbers a ranking drew at its top and at its end by parts whose path holds part, each
    // one of those its sources hold, in either of the counters' forms (plain, or with a comma
    // between the thousands as the gift and ranking counters write them); how many were read.
    int expectRankingNumbersAmong(const std::string& screen, const std::string& part, const std::set<std::string>& values)
    {
        std::set<std::string> among = values;
        for (const std::string& value : values)
            among.insert(walk::grouped(std::stoll(value)));
        int read = 0;
        for (const std::string& at : { screen, screen + " at its end" })
            for (const fillcheck::Item& item : readings[at].items)
                if (item.type == fillcheck::Item::Number && item.path.find(part) != std::string::npos) {
                    ++read;
                    EXPECT_EQ(among.count(item.text), 1u) << at << " | " << item.path << " draws " << item.text;
                }
        return read;
    }
    // A ranking's list read at its top, where its scroll bar shows beside the rows, and dragged by
    // a row to its end; then closed by touch.
    void rankingFromTopToEnd(const std::string& screen, BaseDialog* ranking)
    {
        look(screen, ranking);
        EXPECT_FALSE(readings[screen].scrollBars.empty()) << "the list, longer than its view, shows its scroll bar";
        const engine::Vec2 at = screenPointOf(findPart("button_dummy_prof_icon"));
        dragAt(at.x, at.y, 0, -600, 20);
        frames.steps(60);
        look(screen + " at its end", ranking);
        EXPECT_TRUE(closeDownTo(nullptr)) << "the " << screen << " closed by touch";
    }
    // In the coin shop open on top: each row's bonus words stand inside their strip with room.
    void bonusWordsInTheirStrips();
    // The friend screen and each of its pages, reached from the clover shop's ask list.
    void friendScreens();
    // The walk for a player past the first stages with characters of their own.
    void laterScreens();
    // Plays the stage from its dialog (running inPlay once the board first takes taps), reads its
    // result and the notices after it until the map stands; the screens' names start with prefix,
    // the dialog's is `dialog` when given. Answers the play button the dialog showed and touched.
    std::string aStageAndWhatFollows(int stageId, const std::string& prefix = "",
        const std::function<void()>& inPlay = {}, const std::string& dialog = "");
    // In play with every item on offer: each item's name stands under its own button, no wider.
    void itemNamesUnderTheirButtons();
    // In a stage that forbids a deck character's skill: plays until the gauge fills and reads the
    // panel a touch on that character opens.
    void skillPanelWhereTheSkillCannotFire();
    void passedScoreNotice();
    // A hard-mode stage: its dialog, its play by its own button, its result.
    void hardStage();
    void coinPurchase();
    // The collection again once the player can pay a level-up, with the garden open to them and
    // a character whose score the roulette doubled: the buttons and badges a poorer player never sees.
    void collectionWithEverythingShown();
    // The collection once a character has a garden: "Garden" on its card, its team seat and its
    // own page, the tree each opens and a bed's confirm.
    void gardenTree();
    // A skill power-up exchanged at the activity counter and received from the gift box: the list
    // of characters it opens and a character's confirmation.
    void powerUpFromTheGiftBox();
    // A Score Up item received from the gift box: the list of characters it may raise, each row
    // with its levels and a score of five digits.
    void scoreUpFromTheGiftBox();
    // From the map, the gift box opened by its footer button and the gift of that commodity
    // received: the box and what the receive opened over it, or both null (said to missed) when
    // a step fails, the dialogs closed.
    std::pair<GiftListDialog*, BaseDialog*> receiveFromTheGiftBox(int commodity, const std::string& what,
        const std::function<void(const std::string&)>& missed);
    // The garden's storage over the map, its materials held by the thousand and its ready beds
    // listed with what each asks for.
    void gardenStorage();
    // Every number of a screen shares its line with a word beside it (a passing picture does not
    // say what a level is).
    void numbersNamedByWords(const std::string& screen, BaseDialog* dialog);
    // A character's skill rows, names and texts stand inside the panel they stand on, clear of its frame.
    void skillNamesInsideTheirPanel(BaseDialog* detail);

    // A new player on the map after the title, where each walk begins.
    void arriveOnTheMap()
    {
        launch();
        ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
        frames.steps(60);
    }

    static std::set<std::string> knownFaults()
    {
        std::set<std::string> known;
        for (const std::string& line : fillcheck::readKnown(ZQ2_KNOWN_FILL_FAULTS))
            known.insert(line);
        return known;
    }
    // The faults found that are not known, a line each; all of them into `all` when given.
    std::string freshFaults(std::string* all = nullptr) const
    {
        const std::set<std::string> known = knownFaults();
        std::string fresh;
        for (const std::string& f : found) {
            if (all != nullptr)
                *all += "\n" + f;
            if (!known.count(f))
                fresh += "\n" + f;
        }
        return fresh;
    }

    std::set<std::string> found;
    std::map<std::string, fillcheck::Reading> readings;
    std::vector<std::string> looked;
    std::vector<std::string> unreached;
};

} // namespace fillwalk
