// Stage results of the fest, dojo and craft modes.
#include "game/api/HttpInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CraftInfo.h"
#include "game/api/DojoInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoFriendLists.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"

#include <algorithm>
#include <climits>

using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using playerlists::Reader;

namespace {

struct Reward {
    int32_t commodityId = 0;
    int32_t amount = 0;
};

struct Pack {
    std::string id;
};

// What the three results share: the high-score flag, the rewards, the pack notices, the pending
// coins and clovers and the two event mission lists.
struct CommonResult {
    // Mirrors one answer until apply() runs. After a read() that returned false the fields may be
    // partly filled, so the object has to be dropped.
    bool hiScore = false;
    std::vector<Reward> rewards;
    std::vector<Pack> packs;
    int32_t coin = 0;
    int32_t clover = 0;
    Reader area;
    Reader allArea;

    // Fills the object without touching ClientState. The two mission readers hand back a deferred
    // step, and an empty one means malformed data, so both are tested before the lists and the two
    // required amounts. The caller can therefore reject the whole answer while nothing has been
    // applied yet.
    bool read(const rapidjson::Value& answer)
    {
        bool present = false;
        const rapidjson::Value* flag = checkedjson::findMember(answer, "hiScoreUpdateFlg");
        // A missing or non-integer flag counts as no new high score instead of failing the answer;
        // 1 gives true, 0 gives false.
        hiScore = flag && flag->IsInt() && flag->GetInt() != 0;
        area = playerlists::readEventAreaMissionData(answer);
        allArea = playerlists::readEventAllAreaMissionData(answer);
        return area && allArea
            && readList(answer, "rewardList", rewards, present,
                [](const rapidjson::Value& e, Reward& r) {
                    return required(e, "commodityId", r.commodityId) && required(e, "amount", r.amount);
                })
            && readList(answer, "packNoticeList", packs, present,
                [](const rapidjson::Value& e, Pack& r) { return required(e, "packSaleId", r.id); })
            && required(answer, "coin", coin) && required(answer, "clover", clover);
    }

    // Call only after read() returned true: area and allArea are invoked here without a test, and
    // an empty step must not be called.
    void apply(ClientState& state) const
    {
        NoticeInfo* notices = state.getNoticeInfo();
        notices->hiScoreUpdated = hiScore;
        StageInfo* stages = state.getStageInfo();
        // Cleared first, so that the rewards of an earlier stage do not mix with these; an answer
        // without rewards leaves the list empty.
        stages->clearStageResultRewards();
        for (const Reward& reward : rewards)
            stages->addStageResultReward(reward.commodityId, reward.amount);
        notices->packNotices.clear();
        for (const Pack& pack : packs)
            notices->packNotices.push_back(pack.id);
        state.getPlayerData()->setPendingCoinClover(coin, clover);
        area();
        allArea();
    }
};

} // namespace

bool HttpInfo::receiveFestStageResult(const rapidjson::Value& answer)
{
    CommonResult result;
    // Both readers run before the check below, so a malformed mission or fest part stops the
    // shared results from being applied too.
    const Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    const Reader fest = playerlists::readFestResult(answer);
    if (!result.read(answer) || !beginner || !fest)
        return false;
    ClientState* state = ClientState::getInstance();
    // Without a client state a well-formed answer still counts as handled; false is kept for
    // malformed ones.
    if (!state)
        return true;
    result.apply(*state);
    fest();
    beginner();
    return true;
}

bool HttpInfo::receiveDojoStageResult(const rapidjson::Value& answer)
{
    CommonResult result;
    // -1 stands for a level the answer did not name, which keeps it distinct from a level 0 that
    // was sent.
    int32_t preLevel = -1, nowLevel = -1, stepCount = 0;
    std::vector<DojoInfo::RankingEntry> ranking;
    const Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    const Reader activity = playerlists::readQuroActivityTicket(answer);
    if (!result.read(answer) || !beginner || !activity || !optional(answer, "preDojoLevel", preLevel, -1)
        || !optional(answer, "nowDojoLevel", nowLevel, -1) || !optional(answer, "dojoLevelStepCount", stepCount, 0)
        || !playerlists::readDojoRankingList(answer, "dojoLevelRankingList", ranking))
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    // The shared part goes first, then the dojo fields, then the mission and ticket steps; each
    // step was checked above, so none of them is empty here.
    result.apply(*state);
    DojoInfo* dojo = state->getDojoInfo();
    dojo->preDojoLevel = preLevel;
    dojo->dojoLevel = nowLevel;
    dojo->dojoLevelStepCount = stepCount;
    dojo->setRankingList(ranking);
    // The rows already applied as stage rewards are copied here as well, so DojoInfo holds its own
    // list that a later clearStageResultRewards() does not touch.
    dojo->levelRewards.clear();
    for (const Reward& reward : result.rewards)
        dojo->levelRewards.emplace_back(reward.commodityId, reward.amount);
    beginner();
    activity();
    return true;
}

bool HttpInfo::receiveCraftStageResult(const rapidjson::Value& answer)
{
    CommonResult result;
    int32_t itemId = 0, itemCount = 0;
    const Reader shops = playerlists::readGreatDoduzudaShopList(answer);
    const Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    if (!result.read(answer) || !shops || !beginner || !optional(answer, "targetCraftItemId", itemId, 0)
        || !optional(answer, "targetCraftItemCount", itemCount, 0))
        return false;
    ClientState* state = ClientState::getInstance();
    if (!state)
        return true;
    // Nothing has been changed up to this point, so a bad shop list or item count leaves the
    // earlier state whole.
    result.apply(*state);
    shops();
    CraftInfo* craft = state->getCraftInfo();
    // With targetCraftItemId 7 and targetCraftItemCount 3, the two target fields become 7 and 3,
    // and the same pair is passed to addPlayerCraftItemAmount.
    craft->targetCraftItemId = itemId;
    craft->targetCraftItemCount = itemCount;
    craft->addPlayerCraftItemAmount(itemId, itemCount);
    beginner();
    return true;
}
