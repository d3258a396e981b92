#include "game/api/ClientState.h"

#include "engine/core/CCClock.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/BeginnerMissionInfo.h"
#include "game/api/BossInfo.h"
#include "game/api/CommodityInfo.h"
#include "game/api/CraftInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/DinnerMissionInfo.h"
#include "game/api/DojoInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/EventTutorialInfo.h"
#include "game/api/FreeItemInfo.h"
#include "game/api/FriendInviteInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/GimmickInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/QurokatuInfo.h"
#include "game/api/LoginState.h"
#include "game/api/MapInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/TurnResultLog.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/PurchaseProductInfo.h"
#include "game/api/QuroInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/api/TutorialInfo.h"

namespace {

// Not owned: whoever created the state destroys it, and the destructor below clears this pointer
// if it still names that state.
ClientState* s_instance = nullptr;

// Stands in until the app shell registers its services: no mode tables, no player records,
// the device clock.
class DetachedServices final : public PlayModeServices {
public:
    int64_t getServerTime() const override { return engine::Clock::getInstance()->systemMilliseconds(); }
    const StageMast* findStageMast(int32_t) override { return nullptr; }
    const StageMast* getNextStageMast(int32_t) override { return nullptr; }
    std::vector<const StageMast*> getStageListByMapId(int32_t) override { return {}; }
    const StageAdjustMast* getStageAdjustMast(int32_t) override { return nullptr; }
    const MastList<StageMissionMast>* getStageMissionMast(int32_t) override { return nullptr; }
    std::optional<int32_t> findPlayerStageStar(int32_t) override { return std::nullopt; }
    void setPlayerStage(int32_t, int32_t, int32_t, int32_t) override { }
    int32_t getCurrentStageId() override { return 0; }
    bool isMapAllFlaggedForMode(int32_t) override { return false; }
    bool isTutorialPlaying() override { return false; }
    void resetTurnDirection() override { }
};

// Shared by every state without registered services; it has no fields, so nothing carries over
// from one user to the next.
DetachedServices s_detached;

// Stands in until the app shell registers its host: the device clock, no user key, no switches.
class DetachedSessionHost final : public ApiSessionHost {
public:
    void goToTitle() override { }
    void reloadPlayerDataWithLogin() override { }
    int64_t getServerTime() const override { return engine::Clock::getInstance()->systemMilliseconds(); }
    bool hasServerTime() const override { return false; }
    std::optional<std::string> loadUserKey() override { return std::nullopt; }
    bool saveUserKey(const std::string&) override { return false; }
    void deleteUserKey() override { }
    void setUpStoreProducts(const std::vector<std::string>&) override { }
    int32_t getLangId() const override { return 1; }
};

DetachedSessionHost s_detachedHost;

} // namespace

// Members are built in the order the class declares them, whatever the order of this list. The
// player record is left out on purpose and stays null until getPlayerData or adoptPlayerData fills
// it. Construction does not register the state; until setInstance is called, lookups still reach
// the previous one or none.
ClientState::ClientState()
    : _loginState(std::make_unique<LoginState>())
    , _playerInfo(std::make_unique<PlayerInfo>())
    , _freeItemInfo(std::make_unique<FreeItemInfo>())
    , _gameInfo(std::make_unique<GameInfo>())
    , _gameData(std::make_unique<GameData>())
    , _turnResultLog(std::make_unique<TurnResultLog>())
    , _quroInfo(std::make_unique<QuroInfo>())
    , _stageInfo(std::make_unique<StageInfo>())
    , _mapInfo(std::make_unique<MapInfo>())
    , _gimmickInfo(std::make_unique<GimmickInfo>())
    , _bossInfo(std::make_unique<BossInfo>())
    , _noticeInfo(std::make_unique<NoticeInfo>())
    , _commodityInfo(std::make_unique<CommodityInfo>())
    , _purchaseProductInfo(std::make_unique<PurchaseProductInfo>())
    , _gachaInfo(std::make_unique<GachaInfo>())
    , _tutorialInfo(std::make_unique<TutorialInfo>())
    , _missionInfo(std::make_unique<MissionInfo>())
    , _eventInfo(std::make_unique<EventInfo>())
    , _eventStageInfo(std::make_unique<EventStageInfo>())
    , _eventTutorialInfo(std::make_unique<EventTutorialInfo>())
    , _friendInviteInfo(std::make_unique<FriendInviteInfo>())
    , _gardeningInfo(std::make_unique<GardeningInfo>())
    , _dojoInfo(std::make_unique<DojoInfo>())
    , _craftInfo(std::make_unique<CraftInfo>())
    , _dinnerInfo(std::make_unique<DinnerInfo>())
    , _dinnerMissionInfo(std::make_unique<DinnerMissionInfo>())
    , _beginnerMissionInfo(std::make_unique<BeginnerMissionInfo>())
    , _sugorokuInfo(std::make_unique<SugorokuInfo>())
    , _gogoQuroInfo(std::make_unique<GogoQuroInfo>())
    , _friendInfo(std::make_unique<FriendInfo>())
    , _qurokatuInfo(std::make_unique<QurokatuInfo>())
{
}

// Defined here because destroying the unique_ptr members needs the complete holder types, which
// the header only forward-declares.
ClientState::~ClientState()
{
    // Only the registered state unregisters itself, so destroying a test's state leaves another
    // registered one in place. This runs before the members are destroyed, so a lookup made during
    // their destruction gets null and not a half-destroyed state.
    if (s_instance == this)
        s_instance = nullptr;
}

ClientState* ClientState::getInstance()
{
    return s_instance;
}

// Takes no ownership, and null unregisters. The returned pointer is what ScopedClientState puts
// back when it ends, so nested scopes must end in reverse order.
ClientState* ClientState::setInstance(ClientState* state)
{
    ClientState* previous = s_instance;
    s_instance = state;
    return previous;
}

PlayModeServices* ClientState::getServices() const
{
    return _services ? _services : &s_detached;
}

PlayModeServices* ClientState::services()
{
    return s_instance ? s_instance->getServices() : &s_detached;
}

ApiSessionHost* ClientState::getSessionHost() const
{
    return _sessionHost ? _sessionHost : &s_detachedHost;
}

ApiSessionHost* ClientState::sessionHost()
{
    return s_instance ? s_instance->getSessionHost() : &s_detachedHost;
}

ApiDialogPresenter* ClientState::dialogPresenter()
{
    // Null has two causes here: no state is registered, or the registered one has no presenter.
    return s_instance ? s_instance->getDialogPresenter() : nullptr;
}

// Asking creates the record, so code that only wants to look should test hasPlayerData first.
PlayerData* ClientState::getPlayerData()
{
    if (!_playerData) {
        _playerData = std::make_unique<PlayerData>();
        // A record made after releasePlayerData is blank but carries the same player id, because
        // the login state outlives it.
        _playerData->setPlayerId(_loginState->playerId);
    }
    return _playerData.get();
}

// Pointers taken earlier from getPlayerData dangle after this. The login state's id is kept.
void ClientState::releasePlayerData()
{
    _playerData.reset();
}

void ClientState::adoptPlayerData(std::unique_ptr<PlayerData> player)
{
    // A null record is ignored, so the current record and the session's id both stay.
    if (!player)
        return;
    // The old record is destroyed here, so pointers to it must not be kept across this call.
    _playerData = std::move(player);
    // The id is read through the member because the parameter is empty after the move.
    _loginState->playerId = _playerData->getPlayerId();
}

void ClientState::setPlayerId(const std::string& playerId)
{
    // The login state is set first so that a record created by the next line starts with the new
    // id; the explicit call there is what updates a record that already exists.
    _loginState->playerId = playerId;
    getPlayerData()->setPlayerId(playerId);
}
