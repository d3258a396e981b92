/*
 * Plays the friends who passed the player on the map: each walks up to the player's icon,
 * overtakes it and goes on to the friend's own stage. Creation collects the friends named in the
 * overtake notices, open starts the background effect, and opened sets them all walking at once.
 * Each walk is a chain of timed actions, walk to arrive to getCoinEffect, with start distances
 * that make the friends pass in turn. Up to three coin effects pay the rewards, and the last one
 * closes the dialog. The notices are read until then, so close is what clears them.
 */
#include "game/features/profile/pictures/OvertakeDialog.h"

#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerPictureOf.h"
#include "game/api/SimplePlayerData.h"
#include "game/api/StageInfo.h"
#include "game/features/profile/pictures/OvertakeDialogs.h"
#include "game/map/MapBaseWnd.h"
#include "game/master/StageMast.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>
#include <limits>

namespace {

// Drawing order in the dialog: the player's icon, the friends above it at 203 less their lane,
// then the effect, then the coins on top.
constexpr int kMyIconZ = 110;
constexpr int kEffectZ = 300;
constexpr int kCoinZ = 400;
// Where the coins fly to, in the dialog's own coordinates.
const engine::Vec2 kCoinCounter(-130, 649);

// Brings a 64-bit sum into int range instead of letting it wrap: 3000000000 becomes 2147483647.
int clampedInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float frames(int count)
{
    return CommonUtil::framesToSeconds(count);
}

// A missing project is only logged and the player still returned, so callers need to test for null
// alone.
anim::Player* mapUserPlayer()
{
    anim::Player* player = anim::Player::create();
    if (player != nullptr && !player->setData("ui_map_user"))
        engine::log("OvertakeDialog: no project ui_map_user");
    return player;
}

PlayerData* playerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

} // namespace

OvertakeDialog* OvertakeDialog::create(MapBaseWnd* map)
{
    return makeDialogWith<OvertakeDialog>([map](OvertakeDialog* dialog) { return dialog->initWithMapWnd(map); });
}

bool OvertakeDialog::initWithMapWnd(MapBaseWnd* mapWnd)
{
    if (mapWnd == nullptr || !NoTutorialBaseDialog::init())
        return false;
    map = mapWnd;
    const NoticeInfo* notices = NoticeInfo::getInstance();
    FriendInfo* friends = FriendInfo::getInstance();
    if (notices != nullptr && friends != nullptr) {
        const auto& rows = notices->getStageOvertakes();
        // Runs over the friends and not over the notices, so a friend with several notices walks
        // once, and a notice from somebody who is no friend is left out. The walking order is that
        // of the friend list.
        for (const auto& [playerId, record] : friends->friends()) {
            if (record == nullptr || record->getStageId() <= 0)
                continue;
            const bool passed = std::any_of(rows.begin(), rows.end(),
                [&id = playerId](const StageOvertakeNotice& row) { return row.playerId == id; });
            // The record stays owned by FriendInfo and is only borrowed here, so it has to live as
            // long as the dialog uses it. The icon is made later, in walk.
            if (passed)
                passedFriends.push_back({ nullptr, record.get() });
        }
    }
    // One effect per friend up to three; five friends still give three, the third paying for the
    // rest.
    coinEffectCount = std::clamp(static_cast<int>(passedFriends.size()), 1, 3);
    myIcon = mapUserPlayer();
    if (myIcon == nullptr)
        return false;
    myIcon->play("ma_user_icon_myself/wait_myself", 0);
    setMyIcon();
    addChild(myIcon, kMyIconZ);
    myIcon->setPosition(toDialogPosition(map->getMyIconPosition()));
    return true;
}

void OvertakeDialog::setMyIcon()
{
    const FriendInfo* friends = FriendInfo::getInstance();
    const SimplePlayerData* me = friends != nullptr ? friends->getMyPlayerData() : nullptr;
    if (me != nullptr)
        CommonUtil::setPlayerPicture(myIcon, playerPictureOf(*me), "set_icon_myself", nullptr, -1);
}

engine::Vec2 OvertakeDialog::toDialogPosition(const engine::Vec2& mapPosition) const
{
    // Through the scene, so the map's scroll and the dialog's own placement both count.
    engine::Node* layer = map != nullptr ? map->mapLayer : nullptr;
    if (layer == nullptr)
        return mapPosition;
    return convertToNodeSpace(layer->convertToWorldSpace(mapPosition));
}

engine::Vec2 OvertakeDialog::getStagePosition(int stageId) const
{
    if (map == nullptr || map->stageButtonPlayers.empty())
        return engine::Vec2::ZERO;
    const auto found = map->stageButtonPlayers.find(stageId);
    // A stage without a button uses the last button in the map's order: with buttons 1 to 40,
    // stage 41 is shown at 40.
    const int shown = found != map->stageButtonPlayers.end() ? stageId : map->stageButtonPlayers.rbegin()->first;
    return toDialogPosition(map->getIconPosition(0, shown));
}

// A friend on a bridge stands at the area icon of the next stage's map, if the map shows that
// area; in every other case at the friend's own stage.
engine::Vec2 OvertakeDialog::getFriendIconPosition(const SimplePlayerData& record) const
{
    if (record.getOnBridgeFlag() != 0 && map != nullptr) {
        const ClientState* state = ClientState::getInstance();
        const StageInfo* stages = state != nullptr ? state->getStageInfo() : nullptr;
        const StageMast* next = stages != nullptr ? stages->getNextStageMast(record.getStageId()) : nullptr;
        if (next != nullptr && map->areaRecords.count(next->mapId) != 0)
            return toDialogPosition(map->getAreaIconPosition(next->mapId));
    }
    return getStagePosition(record.getStageId());
}

void OvertakeDialog::open(const CloseCallback& callback)
{
    NoTutorialBaseDialog::open(callback);
    effect = mapUserPlayer();
    if (effect == nullptr)
        return;
    addChild(effect, kEffectZ);
    // The opening section plays once, then this callback removes itself and starts the section
    // that stays until close; without the removal it could run again for that section.
    effect->setPlayEndCallback([](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        ended->playSectionByLabel("anm_overtake_eff/overtake_eff", "opened", "close", 0);
    });
    effect->playSectionByLabel("anm_overtake_eff/overtake_eff", "open", "opened", 1);
}

void OvertakeDialog::opened()
{
    NoTutorialBaseDialog::opened();
    setActive(true);
    if (passedFriends.empty()) {
        // Nobody to walk past: nothing else would ever close it or give back the held coins.
        if (PlayerData* data = playerData())
            data->releaseHeldCoin();
        close(RESULT_OK);
        return;
    }
    // The walks start together; the order of passing comes from the distance each one covers.
    for (int i = 1; i <= static_cast<int>(passedFriends.size()); ++i)
        walk(i);
}

// Starts friend number index, counted from 1. The first already stands on the player's highest
// cleared stage, the second comes from one stage back and the rest from two, so they arrive after
// 0, 1 and 2 steps.
void OvertakeDialog::walk(int index)
{
    PassedFriend& entry = passedFriends[index - 1];
    const PlayerData* data = playerData();
    const int cleared = data != nullptr ? data->getHighestClearedStageId() : 0;
    // The first three share lane 3 and walk at height 0; from the fourth on each walks 60 higher:
    // index 4 gives 4 * 60 - 180 = 60, index 5 gives 120. A higher lane is drawn further back, 199
    // for the fourth against 200.
    const int lane = index <= 3 ? 3 : index;
    const float raise = static_cast<float>(lane * 60 - 180);
    const engine::Vec2 up(0, raise);
    entry.icon = mapUserPlayer();
    if (entry.icon == nullptr)
        return;
    addChild(entry.icon, 203 - lane);
    if (index == 1) {
        entry.icon->setPosition(getStagePosition(cleared));
        arrive(index, raise);
        return;
    }
    // The walking animation plays once for each stage covered.
    entry.icon->play("ma_user_icon_friends/move_friend-1", index == 2 ? 1 : 2);
    CommonUtil::setPlayerPicture(entry.icon, playerPictureOf(*entry.record), "set_usericon_ma_2", nullptr, -1);
    // The callbacks take the index and look the entry up again, so passedFriends must keep its
    // order and size while the walks run.
    auto* arrived = engine::CallFunc::create([this, index, raise] { arrive(index, raise); });
    if (index == 2) {
        entry.icon->setPosition(getStagePosition(cleared - 1));
        entry.icon->runAction(
            engine::Sequence::create(engine::MoveTo::create(frames(kStepFrames), getStagePosition(cleared)), arrived, nullptr));
        return;
    }
    entry.icon->setPosition(getStagePosition(cleared - 2) + up);
    entry.icon->runAction(engine::Sequence::create(engine::MoveTo::create(frames(kStepFrames), getStagePosition(cleared - 1) + up),
        engine::MoveTo::create(frames(kStepFrames), getStagePosition(cleared) + up), arrived, nullptr));
}

// Waits a step, moves onto the player's icon while the overtaking animation plays, then leaves for
// the friend's own stage. With the walk before it, the first friend passes after 2 steps, the
// second after 3 and the others after 4.
void OvertakeDialog::arrive(int index, float raise)
{
    PassedFriend& entry = passedFriends[index - 1];
    anim::Player* icon = entry.icon;
    icon->play("ma_user_icon_friends/wait_friend-1", 1);
    CommonUtil::setPlayerPicture(icon, playerPictureOf(*entry.record), "set_usericon_ma_2", nullptr, -1);
    const std::string playerId = entry.record->getPlayerId();
    auto* overtake = engine::CallFunc::create([this, index] {
        PassedFriend& passing = passedFriends[index - 1];
        passing.icon->play("ma_user_icon_friends/overtake_friend-1", 1);
        CommonUtil::setPlayerPicture(passing.icon, playerPictureOf(*passing.record), "set_usericon_ma_2", nullptr, -1);
    });
    auto* passed = engine::CallFunc::create([this, index, playerId] {
        // The player's icon reacts once and then falls back to its waiting animation; the callback
        // clears itself first so that it runs only for this reaction.
        myIcon->setPlayEndCallback([](anim::Player* me) {
            me->setPlayEndCallback(nullptr);
            me->play("ma_user_icon_myself/wait_myself", 0);
        });
        myIcon->play("ma_user_icon_myself/overtaken_myself", 1);
        setMyIcon();
        // From the fourth friend on the passing has no sound and no coins; those rewards are in
        // the third effect.
        if (coinEffectCount >= index) {
            if (anim::HostServices* host = anim::hostServices())
                host->playSe(kCoinSe);
            getCoinEffect(playerId, index);
        }
    });
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(frames(kStepFrames)), overtake,
        engine::MoveTo::create(frames(kStepFrames), myIcon->getPosition() + engine::Vec2(0, raise)), passed,
        engine::MoveTo::create(frames(kStepFrames), getFriendIconPosition(*entry.record)), nullptr));
}

// The first notice of the player counts; no notice gives 0.
int OvertakeDialog::rewardOf(const std::string& playerId) const
{
    const NoticeInfo* notices = NoticeInfo::getInstance();
    if (notices == nullptr)
        return 0;
    for (const StageOvertakeNotice& row : notices->getStageOvertakes())
        if (row.playerId == playerId)
            return row.rewardCoin;
    return 0;
}

// The amount effect number index shows. Each but the last pays its own friend, and the last pays
// its friend and all after it: rewards of 10, 20, 30, 40 and 50 show as 10, 20 and 30 + 40 + 50 =
// 120. An index outside the list gives 0.
int OvertakeDialog::coinEffectAmount(int index) const
{
    if (index < 1 || index > static_cast<int>(passedFriends.size()))
        return 0;
    if (index < coinEffectCount)
        return rewardOf(passedFriends[index - 1].record->getPlayerId());
    int64_t rest = 0;
    for (size_t i = static_cast<size_t>(index - 1); i < passedFriends.size(); ++i)
        rest += rewardOf(passedFriends[i].record->getPlayerId());
    return clampedInt(rest);
}

void OvertakeDialog::getCoinEffect(const std::string& playerId, int index)
{
    (void)playerId;
    const int amount = coinEffectAmount(index);
    anim::Player* coins = mapUserPlayer();
    if (coins == nullptr)
        return;
    addChild(coins, kCoinZ);
    coins->setPosition(myIcon->getPosition() + engine::Vec2(0, 140));
    // 99 still uses the two-digit layout, 100 the three-digit one.
    const bool wide = amount >= 100;
    coins->play(wide ? "eff_overtake_coinget/overtake_coinget_3digit" : "eff_overtake_coinget/overtake_coinget_2digit", 1);
    const char* digits = wide ? "num_set_right_num_3digit_1" : "num_set_right_num_2digit_1";
    if (coins->getPart(digits) != nullptr)
        CommonUtil::addNumberSprite(coins->getPartPlayer(digits), amount, 4);
    // Effects start in index order, a step apart, so the one with the highest number also lands
    // last and may end the dialog.
    const bool last = index >= coinEffectCount;
    auto* paid = engine::CallFunc::create([this, coins, amount, last] {
        coins->removeFromParent();
        PlayerData* data = playerData();
        if (!last) {
            if (data != nullptr) {
                // Added in 64 bits and then clamped, so a nearly full purse does not overflow.
                data->setCoin(clampedInt(static_cast<int64_t>(data->getCoin()) + amount));
                engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateCoin");
            }
            return;
        }
        // The last effect adds no amount of its own: it releases the held coins, then closes the
        // dialog.
        if (data != nullptr)
            data->releaseHeldCoin();
        close(RESULT_OK);
    });
    coins->runAction(engine::Sequence::create(engine::DelayTime::create(frames(kStepFrames)),
        engine::MoveTo::create(frames(kStepFrames), kCoinCounter), paid, nullptr));
}

void OvertakeDialog::close(EResultCode result)
{
    // A second close must not clear the notices or restart the closing effect.
    if (isClosing())
        return;
    NoTutorialBaseDialog::close(result);
    if (NoticeInfo* notices = NoticeInfo::getInstance())
        notices->clearStageOvertakeList();
    if (effect != nullptr)
        effect->playSectionByLabel("anm_overtake_eff/overtake_eff", "close", "closed", 1);
}

// The ids in walking order, also before any icon exists, as they come from the records.
std::vector<std::string> OvertakeDialog::passedFriendIds() const
{
    std::vector<std::string> ids;
    for (const PassedFriend& entry : passedFriends)
        ids.push_back(entry.record->getPlayerId());
    return ids;
}
