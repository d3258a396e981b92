// GameManager: the client's process-wide hub. It owns the client state (every holder, the API
// client and the login-state record), runs the game clock, keeps the user key, switches the
// scenes (always posted to the next frame), runs the login and master sequences, picks tables
// and records by play mode and keeps the local resource version list.
//
// It is the app shell's implementation of what the lower layers ask of it: the client state's
// play-mode services and the API client's session host; it registers both on creation.
// Main thread only.
#pragma once

#include "engine/math/CCGeometry.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/PlayModeServices.h"
#include "game/master/ResourceMast.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/UserKeyErrors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AppRoles;
class AppFeatures;
class ClientState;
class StageAddGimmickMast;
class StageRuleChangeMast;
class StageSetMast;
class StageSetWallMast;
class EventTutorialInfo;
class GameData;
class GameInfo;
class HttpData;
class HttpInfo;
class PlayerData;
class PlayScreenBridge;
struct LoginState;
class TouchEffectLayer;
class TutorialMast;
class TutorialTextMast;

namespace engine {
class Label;
class Layer;
} // namespace engine

class GameManager : public PlayModeServices, public ApiSessionHost, public stagerole::StagePlayRequests {
public:
    static constexpr const char* kAppVersion = "1.1.1";
    static constexpr int32_t kBuildNumber = 1205;
    static constexpr const char* kUserKeyFile = "usr";
    static constexpr const char* kUserKeyVerifyFile = "vrf";
    static constexpr const char* kResourceVersionFile = "vv";
    // The one-byte constant the resource archives and "vv" are scrambled with.
    static constexpr unsigned char kScrambleKey = 0xB9;
    // Codes of the forced login.
    static constexpr int32_t kForcedLoginCodes[] = { 80001, 80002, 80003, 80004, 80011, 80020 };

    using Callback = std::function<void(HttpData*)>;

    static GameManager* getInstance();
    static bool hasInstance();
    // Deletes the manager with its holders; the next getInstance builds a fresh one.
    static void destroyInstance();

    ~GameManager() override;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The board's turn direction (0 facing right).
    int turnDirection = 0;

    ClientState* getClientState() const { return _state.get(); }
    HttpInfo* getHttpInfo() const { return _http.get(); }
    GameData* getGameData() const;
    GameInfo* getGameInfo() const;
    LoginState* getLoginState() const;

    // --- Session values ------------------------------------------------------------------------
    const std::string& getToken() const;
    void setToken(const std::string& token);
    bool hasToken() const;
    const std::string& getMasterVersion() const;
    bool hasMasterVersion() const;
    void clearMasterVersion();
    int32_t getClientUpdate() const;
    void setClientUpdate(int32_t value);
    bool isInviteEnabled() const;
    void setInviteEnabled(bool enabled);
    const std::string& getEventCode() const;
    void setEventCode(const std::string& code);
    const std::string& getFriendCode() const;
    void setFriendCode(const std::string& code);
    const std::string& getBannerUrl() const;
    void setBannerUrl(const std::string& url);
    const std::string& getAppleToken() const;
    void setAppleToken(const std::string& token);
    void setLastResultCode(int32_t code);
    int32_t getLastResultCode() const;
    // The login-force relink under way: set by the login-force prompt, cleared by the link answer
    // (it lives in the login-state record, which the answer writes).
    bool isRelinkInProgress() const;
    void setRelinkInProgress(bool value);
    int getDayChanged() const { return _dayChanged; }
    void setDayChanged(int value) { _dayChanged = value; }
    int getCharaListSort() const { return _charaListSort; }
    void setCharaListSort(int value) { _charaListSort = value; }
    int getCharaListPage() const { return _charaListPage; }
    void setCharaListPage(int value) { _charaListPage = value; }
    // The character list's status boxes: 0 shown, 1 hidden ("event_ChangeZqlstStsMode").
    int getQuroListStatusMode() const { return _quroListStatusMode; }
    void setQuroListStatusMode(int value) { _quroListStatusMode = value; }
    const engine::Vec2& getMapScrollPosition() const { return _mapScroll; }
    void setMapScrollPosition(const engine::Vec2& p) { _mapScroll = p; }
    const engine::Vec2& getEventMapScrollPosition() const { return _eventMapScroll; }
    void setEventMapScrollPosition(const engine::Vec2& p) { _eventMapScroll = p; }
    const engine::Vec2& getDinnerMapScrollPosition() const { return _dinnerMapScroll; }
    void setDinnerMapScrollPosition(const engine::Vec2& p) { _dinnerMapScroll = p; }
    void saveMapScrollPosition(const engine::Vec2& p);
    int beginnerMissionJump = 0;
    bool deferredMapAction = false;

    // --- Player identity -----------------------------------------------------------------------
    void setPlayerId(const std::string& playerId);
    bool isMyPlayerId(const std::string& playerId) const;
    void clearPlayerId();
    PlayerData* getPlayerData();
    bool hasPlayerData() const;
    void releasePlayerData();

    // --- Touch effect --------------------------------------------------------------------------
    void setTouchEffectLayer(TouchEffectLayer* layer) { _touchEffectLayer = layer; }
    TouchEffectLayer* getTouchEffectLayer() const { return _touchEffectLayer; }
    void setTouchEffectEnabled(bool enabled);
    void setTouchEffectPassThrough(bool through);

    int32_t getBuildNumber() const { return kBuildNumber; }
    // "Ver.1.1.1.1205".
    static std::string versionText();
    engine::Label* createVersionLabel() const;

    // --- Game clock ----------------------------------------------------------------------------
    // Device milliseconds since the epoch (through the clock seam).
    static int64_t getLocalTimeMillis();
    int64_t getServerTime() const override;
    bool hasServerTime() const override;
    void syncServerTimeFromNTP(const std::function<void(bool)>& callback);
    void setLastRequestTime();
    int64_t getBackgroundTime() const { return _backgroundTime; }
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // --- User key ------------------------------------------------------------------------------
    // Throws LoadUserKeyError when the key file exists and its verification fails; "" without one.
    std::string loadVerifiedUserKey();
    // The key file read without verification; "" when there is none.
    std::string loadUserKeySafe();
    void storeUserKey(const std::string& key);
    bool removeUserKeyFile();

    // --- Pending purchase (values kept by the purchase sequence) --------------------------------
    // The readers throw LoadUserKeyError when a value cannot be read or fails its check; a value
    // never written reads "". The writers rewrite a file only when its value differs and throw
    // SaveXorStringError when a file cannot be written.
    std::string loadPendingProductId() const;
    std::string loadPendingTransactionId() const;
    std::string loadPendingReceipt() const;
    std::string loadPendingSignature() const;
    void savePendingPurchase(const std::string& productId, const std::string& receipt, const std::string& signature) const;
    void savePendingTransactionId(const std::string& transactionId) const;
    // Deletes the four value files (their check files stay).
    void clearPendingPurchase() const;

    // --- Screen --------------------------------------------------------------------------------
    // The GL view's frame size scaled to the design width, and that size centred in the design.
    engine::Size getFitWidthSize() const;
    engine::Rect getFitWidthRect() const;

    // --- Scene switches (posted; the running scene is replaced on a later frame) ---------------
    void goToSplash();
    void goToTitleMovie();
    void goToTitle() override;
    void goToMap() override;
    void replaceSceneAfterClearCache(int sceneCode, int createCode);
    // Empties the app's temporary folder (downloaded banner images and other temporary files).
    void clearTemporaryFolder();
    // The optional update's prompt, at most once a day of the game's clock; whether it opened.
    bool showUpdateAskDialog();
    void goToGameStartLoading();
    void goToResourceDownload();
    void reloadPlayerDataWithLogin() override;

    // --- Login and master ----------------------------------------------------------------------
    void reqCheckMasterVersion(const Callback& callback);
    void reqGetMasterVersion(const Callback& callback) { reqCheckMasterVersion(callback); }
    void reqGetAllMasterData(const Callback& callback);
    void reqGetPlayerAllData(const Callback& callback);
    void reqLogin(const Callback& callback);
    void reqLoginForce(const Callback& callback);
    void dispLoginForceDialog();
    void reqRefreshToken(const Callback& callback);
    void reqCheckMasterAndLogin(const std::function<void()>& callback);
    bool isLoginForceResult() const;
    bool isLoginForce() const { return isLoginForceResult(); }
    bool isResourceDownloadRequired() const { return false; }
    // Makes sure the player data exist and asks for the purchase history.
    bool reqPlayerPurchaseData(const Callback& callback);

    // --- Local resource version list ("vv") -----------------------------------------------------
    // Appends the file's records to list (sorted by version); returns whether the file existed.
    bool loadResourceVersionList(std::vector<std::unique_ptr<ResourceMast>>& list) const;
    // Writes the records that the game info still lists; false when the write failed.
    bool saveResourceVersionList(const std::vector<std::unique_ptr<ResourceMast>>& list) const;
    bool addResourceVersion(const ResourceMast& record) const;
    static void clearResourceVersionList(std::vector<std::unique_ptr<ResourceMast>>& list) { list.clear(); }
    static std::string encodeResourceVersionList(const std::vector<const ResourceMast*>& records);
    static bool decodeResourceVersionList(
        const std::string& scrambled, std::vector<std::unique_ptr<ResourceMast>>& out);

    // --- Play mode, stage clear, reset -----------------------------------------------------------
    const StageMast* findStageMast(int32_t stageId) override;
    const StageMast* getNextStageMast(int32_t stageId) override;
    std::vector<const StageMast*> getStageListByMapId(int32_t mapId) override;
    const StageAdjustMast* getStageAdjustMast(int32_t stageId) override;
    const MastList<StageMissionMast>* getStageMissionMast(int32_t stageId) override;
    bool isLastStageOfMap(int32_t stageId);
    bool hasStageRuleChange(int32_t stageId);
    const StageRuleChangeMast* findRuleChange(int32_t stageId, int32_t leftIndex, int32_t rightIndex);
    const MastList<StageSetMast>* getStageSetMastList(int32_t stageId) override;
    const MastList<StageAddGimmickMast>* getStageAddGimmickMast(int32_t stageId) override;
    const MastList<StageRuleChangeMast>* getStageRuleChangeMast(int32_t stageId);
    std::vector<const StageSetMast*> getStageInitMast(int32_t stageId) override;
    std::vector<const StageSetMast*> getStageQuroMast(int32_t stageId, int32_t phase) override;
    std::vector<const StageSetMast*> getStageSetMastForStart(int32_t stageId) override;
    std::vector<const StageSetMast*> getStageSetMast(int32_t stageId, int32_t phase) override;
    std::vector<const StageSetMast*> getStageSetEmptyMast(int32_t stageId) override;
    std::vector<const StageSetWallMast*> getStageSetWallMastForStart(int32_t stageId) override;
    bool hasBossMission(int32_t stageId);
    // Item kinds 1 handbell, 2 snow tambourine, 3 xylophone.
    bool isStageItemEnabled(int32_t stageId, int32_t kind) override;
    std::set<int32_t> getStageGimmickIdSet(int32_t stageId);
    std::optional<int32_t> findPlayerStageStar(int32_t stageId) override;
    void setPlayerStage(int32_t stageId, int32_t score, int32_t star, int32_t continueCount) override;
    int32_t getCurrentStageId() override;
    void updateCurrentStage();
    bool isMapAllFlaggedForMode(int32_t stageId) override;
    // A tutorial step plays (the tutorial engine, through the tutorials role).
    bool isTutorialPlaying() override;
    void resetTurnDirection() override { turnDirection = 0; }
    bool isStage7Cleared() { return isStageCleared(7); }
    bool isStage20Cleared() { return isStageCleared(20); }
    bool isDinnerMapOpen();
    // The code the map reopens with after a won stage.
    int updateStageClearRecord();

    // --- Requests by play mode ---------------------------------------------------------------------
    // Each sends the current mode's request with the same arguments (dojo plays take no stage id;
    // craft plays take it as the craft item). A mode whose request the client cannot build yet
    // logs a line and calls back with null, as a builder does when its mode is not on.
    using IntList = std::vector<int32_t>;
    void reqStagePlay(int32_t stageId, const IntList& useCommodityIds, const IntList& movieCommodityIds,
        const IntList& freeUseCommodityIds, bool discount, bool forcePlay, const Callback& callback) override;
    void reqStageResult(const Callback& callback, int32_t resultType) override;
    // The shops' flows over a play window, answered by the shops' feature.
    void doCoinLack(
        BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel) override;
    void doRubyLack(
        BaseWnd* window, const std::function<void()>& onBuy, const std::function<void()>& onCancel) override;
    void openCloverPlus(BaseWnd* window) override;
    void buyDinnerTicket(
        BaseWnd* window, const std::function<void()>& onBought, const std::function<void()>& onNotBought) override;
    void reqUseSkill(int32_t quroId);
    void reqGetDropGardeningMaterial(const Callback& callback);
    void reqBuyCommodity(const Callback& callback, int32_t commodityId, bool discount);
    void reqUseCommodity(const Callback& callback, int32_t commodityId, bool freeItem);
    // The tutorial log: the event tutorials' in event and board-game mode, the normal ones otherwise.
    void reqSetTutorialLog(const Callback& callback, int32_t tutorialId, int32_t recordType);

    // --- Tutorials of the play mode (event tutorials in event and board-game mode) ----------------
    // The occasions (triggers) a step can start on by itself.
    static constexpr int32_t kTutorialStageDialog = 1;
    static constexpr int32_t kTutorialPuzzle = 2;
    static constexpr int32_t kTutorialMap = 3;
    static constexpr int32_t kTutorialMapUnlock = 11;
    static constexpr int32_t kTutorialAfterMapUnlock = 12;
    bool usesEventTutorials() const;
    // The holder's own log request (the event tutorials' or the normal ones').
    void reqSetTutorialLogOnHolder(const Callback& callback, int32_t tutorialId, int32_t recordType);
    const TutorialMast* getTutorialMast(int32_t tutorialId);
    // The text rows of a tutorial, in table order; null without any.
    const MastList<TutorialTextMast>* getTutorialList(int32_t tutorialId);
    // The step that starts on occasion group for the stage (lowest id first); null when none.
    const TutorialMast* findTutorial(int32_t group, int32_t stageId);
    // The same for the five occasions above only; fromNormalHolder tells whether the normal
    // tutorials answered.
    const TutorialMast* findTutorialOfGroup(int32_t group, int32_t stageId, bool* fromNormalHolder = nullptr);
    // The head of a step's tutorial, the step its nextId names, and the first tap-guide step from
    // it (the step itself counts); null when there is none.
    const TutorialMast* headOfTutorial(int32_t tutorialId);
    const TutorialMast* nextTutorialStep(int32_t tutorialId);
    const TutorialMast* findTapGuideStep(int32_t tutorialId);
    // The text row of a tutorial with the given sequence number; null when there is none.
    const TutorialTextMast* findTutorialText(int32_t tutorialId, int32_t seq);
    bool isTutorialCleared(int32_t tutorialId);

    // Removes the downloaded resources, the temporary folder and the key-value store.
    void clearAllData();
    // Removes the game's temporary folder (only when it is ours: a folder, no link).
    static void clearTemporaryDirectory();
    // $TMPDIR/zq2/ (made with mode 0700 when absent), ending in "/"; empty when it is not usable.
    static std::string getTemporaryDirectory();

    // --- ApiSessionHost --------------------------------------------------------------------------
    // The verified key; nothing when its verification fails.
    std::optional<std::string> loadUserKey() override;
    bool saveUserKey(const std::string& userKey) override;
    void deleteUserKey() override { removeUserKeyFile(); }
    void setUpStoreProducts(const std::vector<std::string>& productIds) override;
    int32_t getLangId() const override;
    std::string getLocalPlayerName() const override;
    // The event-ended dialog on the current window; closing it goes back to the title.
    void showEventEndedMessage() override;
    // The update prompt's once-a-day check.
    void offerOptionalUpdate() override { (void)showUpdateAskDialog(); }
    // The reward of the last movie-bonus answer, kept until the screen that shows it takes it.
    struct MovieReward {
        int32_t commodityId = 0;
        int32_t amount = 0;
    };
    void setPendingMovieReward(int32_t commodityId, int32_t amount) override;
    bool hasPendingMovieReward() const { return _pendingMovieReward.has_value(); }
    // The pending reward, which is then no longer pending; nothing when none is.
    std::optional<MovieReward> takePendingMovieReward();

    // Test seam: the network-time source (default: the platform bridge).
    using NetworkTimeSource
        = std::function<void(std::function<void(int64_t)> onSuccess, std::function<void(int64_t)> onFailure)>;
    void setNetworkTimeSource(NetworkTimeSource source) { _networkTime = std::move(source); }

private:
    class UiRoles;

    GameManager();
    bool isStageCleared(int32_t stageId);
    bool useEventTables() const;
    bool useDinnerTables() const;
    int playMode() const;
    void postScene(const std::function<void()>& makeAndReplace);
    void clearApiQueue();
    void afterLoginAnswer(const Callback& callback, HttpData* data);

    std::unique_ptr<ClientState> _state;
    std::unique_ptr<HttpInfo> _http;
    // The features' registry, the process's feature host while the manager lives.
    std::unique_ptr<AppFeatures> _features;
    int _dayChanged = 0;
    int _charaListSort = 0;
    int _charaListPage = 0;
    int _quroListStatusMode = 0;
    engine::Vec2 _mapScroll;
    engine::Vec2 _eventMapScroll;
    engine::Vec2 _dinnerMapScroll;
    TouchEffectLayer* _touchEffectLayer = nullptr;
    int64_t _ntpTime = 0;
    int64_t _ntpLocalTime = 0;
    int64_t _backgroundTime = 0;
    std::optional<MovieReward> _pendingMovieReward;
    NetworkTimeSource _networkTime;
    // What the UI helpers ask of the app shell: clock, texts, error reports, the player, the
    // current window, the loading overlay, the app flow; it owns the API dialog presenter too.
    std::unique_ptr<UiRoles> _uiRoles;
    std::unique_ptr<PlayScreenBridge> _playScreen;
    // The implementations of the UI helpers' and the map's other roles.
    std::unique_ptr<AppRoles> _appRoles;
};
