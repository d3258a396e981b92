// The client's state holders, owned together for the life of the app.
//
// The app shell creates one ClientState, registers it with setInstance and registers its
// implementation of PlayModeServices; every holder's static getInstance reaches the holder
// through the registered state. Tests build their own state and register it for their run.
// Main thread only.
#pragma once

#include <memory>
#include <string>

class ApiDialogPresenter;
class ApiSessionHost;
class BeginnerMissionInfo;
class BossInfo;
class CommodityInfo;
class CraftInfo;
class DinnerInfo;
class DinnerMissionInfo;
class DojoInfo;
class EventInfo;
class EventStageInfo;
class EventTutorialInfo;
class FreeItemInfo;
class FriendInviteInfo;
class GachaInfo;
class GameData;
class GameInfo;
class GardeningInfo;
class GimmickInfo;
class FriendInfo;
class GogoQuroInfo;
class QurokatuInfo;
class MapInfo;
class MissionInfo;
class NoticeInfo;
class PlayModeServices;
class PlayerData;
class PlayerInfo;
class TurnResultLog;
class PurchaseProductInfo;
class QuroInfo;
class StageInfo;
class SugorokuInfo;
class TutorialInfo;
struct LoginState;

class ClientState {
public:
    // Creates every holder, in the app's construction order.
    ClientState();
    ~ClientState();
    ClientState(const ClientState&) = delete;
    ClientState& operator=(const ClientState&) = delete;

    // The registered state, or null. setInstance returns the one registered before.
    static ClientState* getInstance();
    static ClientState* setInstance(ClientState* state);

    // The app shell's play-mode lookups and clock. Never null: without a registered
    // implementation, a stand-in answers nothing and reads the device clock.
    PlayModeServices* getServices() const;
    // The services of the registered state, or the stand-in when no state is registered.
    static PlayModeServices* services();
    void setServices(PlayModeServices* services) { _services = services; }

    // The app shell's session up-calls. Never null: without a registered host, a stand-in
    // reads the device clock, keeps no user key and switches no screen.
    ApiSessionHost* getSessionHost() const;
    static ApiSessionHost* sessionHost();
    void setSessionHost(ApiSessionHost* host) { _sessionHost = host; }
    // The dialog presenter, or null when none is registered (then no dialog can be shown).
    ApiDialogPresenter* getDialogPresenter() const { return _dialogPresenter; }
    static ApiDialogPresenter* dialogPresenter();
    void setDialogPresenter(ApiDialogPresenter* presenter) { _dialogPresenter = presenter; }

    LoginState* getLoginState() const { return _loginState.get(); }
    PlayerInfo* getPlayerInfo() const { return _playerInfo.get(); }
    FreeItemInfo* getFreeItemInfo() const { return _freeItemInfo.get(); }
    // The player record, created empty (with the stored player id) on first ask.
    PlayerData* getPlayerData();
    bool hasPlayerData() const { return _playerData != nullptr; }
    void releasePlayerData();
    // Replaces the player record with one read in full; the session's player id follows it.
    void adoptPlayerData(std::unique_ptr<PlayerData> player);
    // Stores the session's player id; creates the player record when there is none and gives
    // it the id.
    void setPlayerId(const std::string& playerId);

    GameInfo* getGameInfo() const { return _gameInfo.get(); }
    GameData* getGameData() const { return _gameData.get(); }
    TurnResultLog* getTurnResultLog() const { return _turnResultLog.get(); }
    QuroInfo* getQuroInfo() const { return _quroInfo.get(); }
    StageInfo* getStageInfo() const { return _stageInfo.get(); }
    MapInfo* getMapInfo() const { return _mapInfo.get(); }
    GimmickInfo* getGimmickInfo() const { return _gimmickInfo.get(); }
    BossInfo* getBossInfo() const { return _bossInfo.get(); }
    NoticeInfo* getNoticeInfo() const { return _noticeInfo.get(); }
    CommodityInfo* getCommodityInfo() const { return _commodityInfo.get(); }
    PurchaseProductInfo* getPurchaseProductInfo() const { return _purchaseProductInfo.get(); }
    GachaInfo* getGachaInfo() const { return _gachaInfo.get(); }
    TutorialInfo* getTutorialInfo() const { return _tutorialInfo.get(); }
    MissionInfo* getMissionInfo() const { return _missionInfo.get(); }
    EventInfo* getEventInfo() const { return _eventInfo.get(); }
    EventStageInfo* getEventStageInfo() const { return _eventStageInfo.get(); }
    EventTutorialInfo* getEventTutorialInfo() const { return _eventTutorialInfo.get(); }
    FriendInviteInfo* getFriendInviteInfo() const { return _friendInviteInfo.get(); }
    GardeningInfo* getGardeningInfo() const { return _gardeningInfo.get(); }
    DojoInfo* getDojoInfo() const { return _dojoInfo.get(); }
    CraftInfo* getCraftInfo() const { return _craftInfo.get(); }
    DinnerInfo* getDinnerInfo() const { return _dinnerInfo.get(); }
    DinnerMissionInfo* getDinnerMissionInfo() const { return _dinnerMissionInfo.get(); }
    BeginnerMissionInfo* getBeginnerMissionInfo() const { return _beginnerMissionInfo.get(); }
    SugorokuInfo* getSugorokuInfo() const { return _sugorokuInfo.get(); }
    GogoQuroInfo* getGogoQuroInfo() const { return _gogoQuroInfo.get(); }
    FriendInfo* getFriendInfo() const { return _friendInfo.get(); }
    QurokatuInfo* getQurokatuInfo() const { return _qurokatuInfo.get(); }

private:
    PlayModeServices* _services = nullptr;
    ApiSessionHost* _sessionHost = nullptr;
    ApiDialogPresenter* _dialogPresenter = nullptr;
    std::unique_ptr<LoginState> _loginState;
    std::unique_ptr<PlayerInfo> _playerInfo;
    std::unique_ptr<FreeItemInfo> _freeItemInfo;
    std::unique_ptr<PlayerData> _playerData;
    std::unique_ptr<GameInfo> _gameInfo;
    std::unique_ptr<GameData> _gameData;
    std::unique_ptr<TurnResultLog> _turnResultLog;
    std::unique_ptr<QuroInfo> _quroInfo;
    std::unique_ptr<StageInfo> _stageInfo;
    std::unique_ptr<MapInfo> _mapInfo;
    std::unique_ptr<GimmickInfo> _gimmickInfo;
    std::unique_ptr<BossInfo> _bossInfo;
    std::unique_ptr<NoticeInfo> _noticeInfo;
    std::unique_ptr<CommodityInfo> _commodityInfo;
    std::unique_ptr<PurchaseProductInfo> _purchaseProductInfo;
    std::unique_ptr<GachaInfo> _gachaInfo;
    std::unique_ptr<TutorialInfo> _tutorialInfo;
    std::unique_ptr<MissionInfo> _missionInfo;
    std::unique_ptr<EventInfo> _eventInfo;
    std::unique_ptr<EventStageInfo> _eventStageInfo;
    std::unique_ptr<EventTutorialInfo> _eventTutorialInfo;
    std::unique_ptr<FriendInviteInfo> _friendInviteInfo;
    std::unique_ptr<GardeningInfo> _gardeningInfo;
    std::unique_ptr<DojoInfo> _dojoInfo;
    std::unique_ptr<CraftInfo> _craftInfo;
    std::unique_ptr<DinnerInfo> _dinnerInfo;
    std::unique_ptr<DinnerMissionInfo> _dinnerMissionInfo;
    std::unique_ptr<BeginnerMissionInfo> _beginnerMissionInfo;
    std::unique_ptr<SugorokuInfo> _sugorokuInfo;
    std::unique_ptr<GogoQuroInfo> _gogoQuroInfo;
    std::unique_ptr<FriendInfo> _friendInfo;
    std::unique_ptr<QurokatuInfo> _qurokatuInfo;
};

// Registers a state for the lifetime of the object and restores the previous one afterwards.
class ScopedClientState {
public:
    explicit ScopedClientState(ClientState* state)
        : _previous(ClientState::setInstance(state))
    {
    }
    ~ScopedClientState() { ClientState::setInstance(_previous); }
    ScopedClientState(const ScopedClientState&) = delete;
    ScopedClientState& operator=(const ScopedClientState&) = delete;

private:
    ClientState* _previous;
};
