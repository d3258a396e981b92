// Roles that the windows, dialogs and trackers of the UI framework need from the layers above
// them, besides those of UiRoles.h (server clock, texts, platform). Each is a narrow interface named for what it does;
// the app shell implements them and registers them at start-up, tests register doubles. Until one is registered a
// stand-in answers with nothing (no rows, no changes). Main thread only.
#pragma once

#include "engine/math/CCVec2.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class BaseDialog;
class BaseWnd;
namespace anim {
class Player;
}
class TouchEffectLayer;
namespace engine {
class Node;
}

namespace uirole {

// One rule-change row of a stage, as the master tables of the current play mode hold it.
struct StageRuleChangeRow {
    int stageId = 0;
    int leftIndex = 0;
    int rightIndex = 0;
    // 0 or 1: one deletion at the position; 2: every type-2 row of the level, in list order;
    // 3: a phase of the board.
    int ruleChangeType = 0;
    // The amount handed to the appearing-character list.
    int ruleChangeId = 0;
    // The level that groups rows; for type 3 the phase.
    int ruleChangeLevel = 0;
};

// The rule changes of the stage being played.
class StageRuleChanges {
public:
    virtual ~StageRuleChanges() = default;
    // The stage's rows in list order (from the event tables in the event and board-game modes);
    // empty when the stage has none.
    virtual std::vector<StageRuleChangeRow> getStageRuleChangeList(int stageId) const = 0;
    // Adds the amount to the kinds of characters that appear and rebuilds their list.
    virtual void updateAppearQuroList(int amount) = 0;
};

// What the shared builders read of the character records.
class CharacterBook {
public:
    virtual ~CharacterBook() = default;
    // The character's companion-set number; 0 when the character has no record.
    virtual int getCompanionSetNumber(int quroId) const = 0;
};

// The player's sound settings.
class SoundSettings {
public:
    virtual ~SoundSettings() = default;
    // 0 to 1.
    virtual float getMusicVolume() const = 0;
};

// The window the running scene shows, where overlays go.
class CurrentWindow {
public:
    virtual ~CurrentWindow() = default;
    // Null when no window is current.
    virtual BaseWnd* getCurrentWnd() const = 0;
};

// Projects kept loaded, with their textures, across texture-cache clears.
class KeptProjects {
public:
    virtual ~KeptProjects() = default;
    // True when newly kept; false when it was kept already.
    virtual bool addKeepAbp(const std::string& path, bool permanent) = 0;
};

// What every scene's root layer asks of the app shell: the newest scene's tap-effect layer, the
// margin of the screen overlay and the diagnostics note of a scene change.
class SceneFrame {
public:
    virtual ~SceneFrame() = default;
    virtual void setTouchEffectLayer(TouchEffectLayer* layer) = 0;
    virtual TouchEffectLayer* getTouchEffectLayer() const = 0;
    virtual engine::Vec2 getScreenMargin() const = 0;
    virtual void recordDiagnosticNote(const std::string& key, const std::string& text) = 0;
};

// The player's map progress and the friend limit of each map.
class FriendLimits {
public:
    virtual ~FriendLimits() = default;
    // The highest map the player reached.
    virtual int getCurrentMapId() const = 0;
    // The map's friend limit; -1 when the map has no record.
    virtual int getFriendLimit(int mapId) const = 0;
};

// The app's flow and the settings the fixed dialogs read.
class AppFlow {
public:
    virtual ~AppFlow() = default;
    // Resets the request state and replaces the running scene with the title scene.
    virtual void goToTitle() = 0;
    // The play mode is the event mode.
    virtual bool isEventMode() const = 0;
    // The app's page in the store (a setting).
    virtual std::string getStorePageUrl() const = 0;
    // The game's news page on a social network (a setting), shown in the in-app browser.
    virtual std::string getNewsPageUrl() const = 0;
    // The play mode is the dojo or the craft mode.
    virtual bool isDojoMode() const { return false; }
    virtual bool isCraftMode() const { return false; }
    // The number an event stage shows; the id itself when it has no event stage row.
    virtual int getEventStageNumber(int stageId) const { return stageId; }
};

// One announcement of the ticker.
struct Announcement {
    // 0 mission, 1 sale, 2 news.
    int type = 0;
    std::string text;
};

// A sale running now, as the game state holds it.
struct ActiveSale {
    int saleTarget = 0;
    int campaignType = 0;
    long long endDate = 0; // ms
};

// One character of a gacha's lineup.
struct GachaLineupEntry {
    int gachaId = 0;
    int quroId = 0;
    // When the character leaves the lineup (ms); 0: never.
    long long outOfLineupDate = 0;
    int weight = 0;
    int badgeFlg = 0;
};

// The maintenance announcement as the notice holder keeps it, and the ticker's queue.
class NoticeBoard {
public:
    virtual ~NoticeBoard() = default;
    // Announced maintenance start in ms since the epoch; below 1: none.
    virtual long long getMaintenanceTime() const = 0;
    virtual void setMaintenanceTime(long long ms) = 0;
    // The minute count shown last, -1 when none.
    virtual int getMaintenanceLastMinutes() const = 0;
    virtual void setMaintenanceLastMinutes(int minutes) = 0;
    // The queue of announcements waiting for the ticker (the holder keeps at most 10, cuts long
    // texts and never queues one sale text twice). Types: 0 mission, 1 sale, 2 news.
    virtual void pushAnnounce(int, const std::string&) { }
    // The front of the queue; false when it is empty.
    virtual bool frontAnnounce(Announcement&) const { return false; }
    virtual void popAnnounce() { }
    // The texts of things that end within `hours`; empty when there is none to tell.
    virtual std::string makeSaleEndText(int, int, int) const { return {}; }
    // The pack's store product id names its kind ("EventPack", "StagePack", ...).
    virtual std::string makePackEndText(const std::string&, int) const { return {}; }
    virtual std::string makeGachaLimitText(int) const { return {}; }
};

// Screens and state of higher layers that windows open or ask about.
class WindowServices {
public:
    virtual ~WindowServices() = default;
    // The coin shop, opened when the header's plus button is tapped.
    virtual BaseDialog* createCoinShopDialog() = 0;
    // The option screen's tutorial pages, opened at a page.
    virtual BaseDialog* createOptionTutorialPageDialog(int page) = 0;
    // The event detail dialog showing one animation of a project.
    virtual BaseDialog* createEventDetailDialog(const std::string& dataKey, const std::string& animeKey) = 0;
};

// The currency headers of the map modes: the full header on a window's player (no player: on a
// player of its own), and the small ruby header the puzzle shows over its offers.
class MapHeaders {
public:
    virtual ~MapHeaders() = default;
    virtual engine::Node* createMapHeader(anim::Player* player) = 0;
    virtual engine::Node* createMiniHeader() = 0;
};

// Sales and the gacha state the selling dialogs check.
class SaleEvents {
public:
    virtual ~SaleEvents() = default;
    // An id of the sale running now for the target (shop type 2 excluded); 0 when none.
    virtual long long getActiveSaleEventId(int saleTarget) const = 0;
    // A sale of the target with that "paramId" runs now.
    virtual bool hasActiveSaleEventForParam(int saleTarget, int paramId) const = 0;
    virtual bool isTutorialCleared(int tutorialId) const = 0;
    // The player's count kept for a gacha id.
    virtual int getGachaCount(int gachaId) const = 0;
    virtual bool isOfferWallEventHeld() const = 0;
    // A commodity's price and sale price; false when the commodity is not known.
    virtual bool getCommodityPrices(int, int&, int&) const { return false; }
    // The rubies the player can spend now.
    virtual long long getUsableRuby() const { return 0; }
    // The sale running now for a target; false when none.
    virtual bool getActiveSale(int, ActiveSale&) const { return false; }
    // The store product ids of the packs on sale with their end dates (ms).
    virtual std::vector<std::pair<std::string, long long>> getPackProductEnds() const { return {}; }
    // Every lineup entry of every gacha, gacha by gacha and in lineup order; the holder keeps
    // them while the gacha state lasts.
    virtual const std::vector<GachaLineupEntry>& getGachaLineupEntries() const;
};

// One tutorial step as the tutorial tables hold it.
struct TutorialStep {
    int tutorialId = 0;
    int type = 0;
    int nextId = 0;
};

// One balloon of a tutorial talk: its text and where and how the guide character stands.
struct TutorialText {
    int tutorialId = 0;
    int seq = 0;
    std::string text;
    int animeType = 0;
    // 11 the large pose; other values the small poses.
    int qurogamiType = 0;
    // 0 bottom of the screen, 1 the board, 2-10000 a part of the window, above: a board point.
    int type = 0;
    float focusScaleX = 0;
    float focusScaleY = 0;
    int qurogamiPositionX = 0;
    int qurogamiPositionY = 0;
};

// The running tutorial and what its steps open.
class Tutorials {
public:
    virtual ~Tutorials() = default;
    // The step row of an id (event tables in the event and board-game modes); false when none.
    virtual bool findTutorial(int tutorialId, TutorialStep& out) const = 0;
    virtual void startTutorial(int tutorialId) = 0;
    // The skip-all flag is on and the id can be skipped.
    virtual bool isSkippedTutorial(int tutorialId) const = 0;
    // Ends the tutorial; with postEvent "event_TutorialEnd" is posted.
    virtual void endTutorial(bool postEvent) = 0;
    virtual void nextStep() = 0;
    virtual bool isPlaying() const = 0;
    // The current step; false when none.
    virtual bool getCurrentStep(TutorialStep& out) const = 0;
    virtual void sendTutorialLog(int tutorialId) = 0;
    virtual void setSkipAll(bool on) = 0;
    // The talk dialog of a tutorial; null when it cannot be made.
    virtual BaseDialog* createTalkDialog(int tutorialId, const std::function<void()>& onStop) = 0;
    // The store's review prompt; then once done.
    virtual void openReviewGuide(const std::function<void()>& done) = 0;
    // A balloon of a talk; false when the talk has no such balloon.
    virtual bool findTutorialText(int, int, TutorialText&) const { return false; }
    // The name-entry step's dialogs; null when they cannot be made.
    virtual BaseDialog* createNameEntryDialog() { return nullptr; }
    virtual BaseDialog* createIconInitialDialog() { return nullptr; }
    // Questions about the running tutorial; false (0) while none runs.
    // Its head id is the argument.
    virtual bool isPlayingTutorial(int) const { return false; }
    virtual bool isCurrentStep(int) const { return false; }
    // The current step asks the board to select a character.
    virtual bool isSelectQuroStep() const { return false; }
    // The item list's entry at the index is a pre-game item whose tutorial plays now.
    virtual bool isItemTutorialFor(int) const { return false; }
    virtual bool isSpecialStageTutorial() const { return false; }
    virtual bool isCharacterTutorial() const { return false; }
    // The talk dialog may offer its skip buttons for the tutorial.
    virtual bool canSkipTutorial(int) const { return false; }
    virtual int getRunningTutorialId() const { return 0; }
    // The friend who invited the player, shown over the window; then once done.
    virtual void showFriendInvitedMe(BaseWnd*, const std::function<void()>& done)
    {
        if (done)
            done();
    }
};

// Answers every call of the tutorials role with nothing running; a feature answering a few calls
// derives from it and overrides only those.
class NeutralTutorials : public Tutorials {
public:
    bool findTutorial(int, TutorialStep&) const override { return false; }
    void startTutorial(int) override { }
    bool isSkippedTutorial(int) const override { return false; }
    void endTutorial(bool) override { }
    void nextStep() override { }
    bool isPlaying() const override { return false; }
    bool getCurrentStep(TutorialStep&) const override { return false; }
    void sendTutorialLog(int) override { }
    void setSkipAll(bool) override { }
    BaseDialog* createTalkDialog(int, const std::function<void()>&) override { return nullptr; }
    void openReviewGuide(const std::function<void()>& done) override
    {
        if (done)
            done();
    }
};

// Registration: null puts the stand-in back. The caller keeps ownership.
void setStageRuleChanges(StageRuleChanges* changes);
void setCharacterBook(CharacterBook* book);
void setSoundSettings(SoundSettings* settings);
void setCurrentWindow(CurrentWindow* window);
void setKeptProjects(KeptProjects* kept);
void setFriendLimits(FriendLimits* limits);
void setAppFlow(AppFlow* flow);
void setNoticeBoard(NoticeBoard* board);
void setWindowServices(WindowServices* services);
void setMapHeaders(MapHeaders* headers);
void setSaleEvents(SaleEvents* sales);
void setTutorials(Tutorials* tutorials);
void setSceneFrame(SceneFrame* frame);

// Never null.
StageRuleChanges& stageRuleChanges();
CharacterBook& characterBook();
SoundSettings& soundSettings();
CurrentWindow& currentWindow();
KeptProjects& keptProjects();
FriendLimits& friendLimits();
AppFlow& appFlow();
NoticeBoard& noticeBoard();
WindowServices& windowServices();
MapHeaders& mapHeaders();
SaleEvents& saleEvents();
Tutorials& tutorials();
// Null until the app shell registers it: scenes then keep no shared tap-effect layer.
SceneFrame* sceneFrame();

} // namespace uirole
