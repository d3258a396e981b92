/*
 * Turns the player's beginner mission progress into grouped rows, draws them, and carries a touch
 * through to a reward request or a jump elsewhere in the game. buildMissionList joins progress
 * with mission data and fills groups, which the data source reads by reference, so every rebuild
 * must be followed by a table reload. A get button runs getReward, then reqGetReward, whose answer
 * adds the commodities, fills rewardList, rebuilds the rows, checks for completion and last calls
 * the step that shows the reward. Tutorial buttons open a page first and jump when it ends with
 * RESULT_OK.
 */
#include "game/features/missions/BeginnerMissionDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/BeginnerMissionInfo.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/missions/MissionAskDialogs.h"
#include "game/features/missions/MissionCommon.h"
#include "game/features/missions/MissionRows.h"
#include "game/features/missions/MissionsServices.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListLayer.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace {

using missions::kFits;
using missions::kOverLimit;
constexpr int kGardenMaterial = 1101;
constexpr const char* kPagePart = "dlg_quro_challenge_dlg_qurocha_1";
using missions::kTextColor;

// The commodities get-all may take.
bool isTakenByGetAll(int commodityId)
{
    // A mission with even one reward outside this list is passed over by get-all and has to be
    // received from its own row, where the list is not consulted.
    static const int kTaken[]
        = { 101, 301, 302, 303, 304, 401, 402, 403, 502, 503, 511, 512, 621, 631, 632, 633, 920, 1101, 270001 };
    return std::find(std::begin(kTaken), std::end(kTaken), commodityId) != std::end(kTaken);
}

// Without player data the answer is kFits, so a missing PlayerData holds no reward back.
int limitOf(int commodityId, int amount)
{
    const PlayerData* me = MissionListDialog::playerData();
    return me != nullptr ? me->checkCommodityLimit(commodityId, amount) : kFits;
}

} // namespace

// --- entries and rows ----------------------------------------------------------------------------

bool BeginnerMissionEntry::isAchieved() const
{
    // Reaching the target exactly is enough: 5 of 5 is achieved, 4 of 5 is not. The null test must
    // stay first, as a default entry has no mission.
    return mission != nullptr && progress.currentCount >= mission->count;
}

// Each entry needs a non-null mission, since the sort reads it unchecked. Example for one type
// with a progress of 12 and nothing received: targets 5, 10, 20 and 30 give the rows {5}, {10} and
// {20, 30}. Once 5 and 10 are received, all four share one row, which shows 20.
std::vector<BeginnerMissionGroup> beginnermission::buildGroups(std::vector<BeginnerMissionEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const BeginnerMissionEntry& a, const BeginnerMissionEntry& b) {
        if (a.mission->missionType != b.mission->missionType)
            return a.mission->missionType < b.mission->missionType;
        if (a.isReceivable() != b.isReceivable())
            return a.isReceivable();
        return a.mission->count < b.mission->count;
    });
    std::vector<BeginnerMissionGroup> groups;
    for (size_t i = 0; i < entries.size(); ++i) {
        const BeginnerMissionEntry& entry = entries[i];
        // The empty test guards both back() and entries[i - 1] when i is 0. Receivable entries
        // sort first within a type, so looking at the previous entry too keeps the first other
        // entry from joining the row of the last receivable one.
        const bool joins = !groups.empty() && groups.back().front().mission->missionType == entry.mission->missionType
            && !entry.isReceivable() && !entries[i - 1].isReceivable();
        if (joins)
            groups.back().push_back(entry);
        else
            groups.push_back({ entry });
    }
    return groups;
}

// The group must not be empty, which buildGroups ensures by starting each group with an entry.
// Entries outside the receivable rows are ordered by count, so the first one not done is the
// lowest open step and the fallback is the highest step. The reference points into the group and
// ends with it.
const BeginnerMissionEntry& beginnermission::shownEntry(const BeginnerMissionGroup& group)
{
    for (const BeginnerMissionEntry& entry : group)
        if (!entry.isDone())
            return entry;
    return group.back();
}

int beginnermission::tutorialPage(const std::string& text)
{
    int page = 0;
    // The whole text has to be consumed: "12" gives 12, while "12a", an empty text and a number
    // too large for int give 0. "-3" does parse to -3, so callers test for a page above 0 rather
    // than for a page other than 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
    return error == std::errc() && end == text.data() + text.size() ? page : 0;
}

// closesWindow is written on every path, so the caller's earlier value never leaks through. For
// the book and gacha events it stays false and the caller leaves its window alone.
const char* beginnermission::jumpEvent(int missionType, bool& closesWindow)
{
    closesWindow = false;
    switch (missionType) {
    case 100:
    case 101:
    case 600:
    case 700:
    case 800:
    case 900:
    case 9402:
        closesWindow = true;
        return "event_OpenStageInfo";
    case 820:
    case 1000:
    case 9404:
    case 9405:
    case 9406:
    case 9408:
        return "event_CloseMapAndOpenBook";
    case 1201:
    case 1202:
        return "event_CloseMapAndOpenGacha";
    case 9407:
        closesWindow = true;
        return "event_OpenFriendSearch";
    default:
        return nullptr;
    }
}

void BeginnerMissionDataSource::getButtonNames(std::vector<const char*>& names) const
{
    names.push_back("button_quro_challenge_tuto_1");
    names.push_back("button_all_get_1");
}

void BeginnerMissionDataSource::setupCell(anim::Player* player, std::int64_t index)
{
    if (player == nullptr || index < 0 || index >= static_cast<std::int64_t>(_groups.size())) {
        engine::log("BeginnerMissionDataSource: row %lld of %zu", static_cast<long long>(index), _groups.size());
        return;
    }
    // touchRowButton picks its entry through the same shownEntry, so a button acts on the step
    // that is drawn here. Changing the choice in one place alone would make them disagree.
    const BeginnerMissionEntry& entry = beginnermission::shownEntry(_groups[static_cast<size_t>(index)]);
    const BeginnerMissionMast& mission = *entry.mission;
    player->setPartVisible("ui_dialog_subbase_black", false);
    player->setPartLabel("ui_systemfont_1", mission.missionText, kTextColor, 0, 1, 21);
    // The three parts follow the state: not achieved shows the "none" image, achieved but not
    // received shows just the get button, and received shows the "done" image.
    player->setPartVisible("ui_qurochallenge_img_none", !entry.isAchieved());
    player->setPartVisible("ui_qurochallenge_img_done", entry.isDone());
    player->setPartVisible("button_all_get_1", entry.isReceivable());
    player->setPartVisible(
        "button_quro_challenge_tuto_1", beginnermission::tutorialPage(mission.tutorialImageName) > 0);
    // A count past its target reads as the target reached, as the other mission lists draw it.
    const std::string achievement = uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_ACHIEVEMENT"),
        { std::min(entry.progress.currentCount, mission.count), mission.count });
    player->setPartLabel("ui_systemfont_2", achievement, kTextColor, 2, 1, 21);

    const BeginnerMissionInfo* info = BeginnerMissionInfo::getInstance();
    const MastList<BeginnerMissionRewardMast>* rewards
        = info != nullptr ? info->findBeginnerMissionRewardList(mission.beginnerMissionId) : nullptr;
    const size_t count = rewards != nullptr ? rewards->size() : 0;
    // All three slots are set for each row, including those without a reward: with one reward,
    // slot 1 is shown and filled while 2 and 3 are hidden. Slots count from 1 and rewards from 0,
    // hence i - 1.
    for (size_t i = 1; i <= 3; ++i) {
        const std::string part = "ui_gift_" + std::to_string(i);
        player->setPartVisible(part, i <= count);
        anim::Player* slot = player->getPart(part) != nullptr ? player->getPartPlayer(part) : nullptr;
        if (slot == nullptr)
            continue;
        // The badge marks the mission as achieved, so it already appears while the reward is still
        // waiting to be received.
        slot->setPartVisible("ui_badge_clear", entry.isAchieved());
        if (i <= count) {
            const BeginnerMissionRewardMast& reward = *(*rewards)[i - 1];
            missionrow::setReward(slot, reward.commodityId, reward.amount, reward.paramId);
        }
        slot->resumeFromFrame(0);
    }
}

// --- the dialog ----------------------------------------------------------------------------------

BeginnerMissionDialog* BeginnerMissionDialog::create(missions::MissionsServices* services_)
{
    return makeDialogWith<BeginnerMissionDialog>(
        [services_](BeginnerMissionDialog* dialog) { return dialog->initWithServices(services_); });
}

anim::Player* BeginnerMissionDialog::pagePlayer() const
{
    return player != nullptr && player->getPart(kPagePart) != nullptr ? player->getPartPlayer(kPagePart) : nullptr;
}

bool BeginnerMissionDialog::initWithServices(missions::MissionsServices* services_)
{
    services = services_;
    // The rows are filled before the base init, so a table made during it finds them. With false
    // nothing is reloaded.
    buildMissionList(false);
    if (!UiListBaseDialog::init())
        return false;
    // Mission id 0 selects get-all in getReward. The active test keeps a second touch from
    // starting another request while a dialog or request has the list inactive.
    if (anim::Player* page = pagePlayer())
        makeButton(page, "button_all_get_all", [this](anim::CustomSprite*) {
            if (isActive())
                getReward(0);
        });
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

ListLayer* BeginnerMissionDialog::createTableView()
{
    // The data source keeps a reference to groups, not a copy. buildMissionList assigns to that
    // same member, which is why a reload is enough and the source need not be replaced.
    return hangTable(pagePlayer(), new BeginnerMissionDataSource(groups));
}

void BeginnerMissionDialog::buildMissionList(bool reload)
{
    std::vector<BeginnerMissionEntry> entries;
    // Progress whose mission is unknown is dropped here. This is what gives buildGroups, setupCell
    // and touchRowButton their non-null mission pointers.
    if (const BeginnerMissionInfo* info = BeginnerMissionInfo::getInstance())
        for (const auto& [id, progress] : info->getProgress())
            if (const BeginnerMissionMast* mission = info->findBeginnerMissionMast(id))
                entries.push_back({ mission, progress });
    groups = beginnermission::buildGroups(std::move(entries));
    if (reload && tableView != nullptr) {
        tableView->reloadData();
        refreshScrollBar();
    }
}

void BeginnerMissionDialog::touchRowButton(std::int64_t index, const std::string& partName)
{
    if (!isActive() || partName.empty())
        return;
    if (index < 0 || index >= static_cast<std::int64_t>(groups.size())) {
        engine::log("BeginnerMissionDialog: a touch on row %lld of %zu", static_cast<long long>(index), groups.size());
        return;
    }
    // A copy, because receiving a reward later replaces groups and would leave a reference into it
    // dangling.
    const BeginnerMissionEntry entry = beginnermission::shownEntry(groups[static_cast<size_t>(index)]);
    if (partName == "button_all_get_1") {
        if (entry.isReceivable())
            getReward(entry.progress.missionId);
        return;
    }
    if (partName != "button_quro_challenge_tuto_1")
        return;
    const int page = beginnermission::tutorialPage(entry.mission->tutorialImageName);
    if (page <= 0)
        return;
    const int type = entry.mission->missionType;
    // Both dialogs take the same page number; the mission type alone decides which is opened. Type
    // 9401 with the text "3" opens OptionTutorialPageDialog at page 3.
    const char* name = type == 9401 || type == 9403 ? "OptionTutorialPageDialog" : "OptionBeginnerTutorialPageDialog";
    BaseDialog* tutorial = createFeatureDialog(name, { { "page", engine::Value(page) } });
    if (tutorial == nullptr) {
        // Without the page there is nothing to agree to: no jump.
        engine::log("BeginnerMissionDialog: no \"%s\" to open", name);
        return;
    }
    // The type is captured by value, as the callback runs long after this method has returned. Any
    // result other than RESULT_OK leaves the player on the list.
    openDialogIfActive(tutorial, whileAlive([this, type](EResultCode result) {
        if (result == RESULT_OK)
            jumpToMissionTarget(this, type);
    }));
}

void BeginnerMissionDialog::getReward(int missionId)
{
    const BeginnerMissionInfo* info = BeginnerMissionInfo::getInstance();
    if (info == nullptr)
        return;
    std::vector<int> ids;
    if (missionId != 0) {
        ids.push_back(missionId);
    } else {
        // Amounts by commodity of the missions accepted so far, so that each further mission is
        // tested on top of them. If there were room for 100 of a commodity, two missions giving 60
        // each would be tested with 60 and then 120, and the second would be left out.
        std::map<int, int> totals;
        for (const auto& [id, progress] : info->getProgress()) {
            const BeginnerMissionMast* mission = info->findBeginnerMissionMast(id);
            const MastList<BeginnerMissionRewardMast>* rewards = info->findBeginnerMissionRewardList(id);
            if (mission == nullptr || rewards == nullptr || !BeginnerMissionEntry { mission, progress }.isReceivable())
                continue;
            bool taken = true;
            for (const auto& reward : *rewards)
                taken = taken && isTakenByGetAll(reward->commodityId)
                    && limitOf(reward->commodityId, totals[reward->commodityId] + reward->amount) == kFits;
            if (!taken)
                continue;
            // Added once the whole mission is accepted, so a refused mission uses up no room for
            // those after it.
            for (const auto& reward : *rewards)
                totals[reward->commodityId] += reward->amount;
            ids.push_back(id);
        }
    }
    if (ids.empty()) {
        openDialogOnTop(GiftFailGetAllDialog::create(), nullptr);
        return;
    }
    if (missionId == 0) {
        openDialogOnTop(GiftAskGetAllDialog::create(), whileAlive([this, ids](EResultCode result) {
            if (result == RESULT_OK)
                reqGetReward(ids, [this] { openDialogOnTop(RewardGetListDialog::create(rewardList), nullptr); });
        }));
        return;
    }
    // Worked out before the request, because the answer adds the reward to the player's holdings
    // and would change the result.
    int limit = kFits;
    bool asks = false;
    if (const MastList<BeginnerMissionRewardMast>* rewards = info->findBeginnerMissionRewardList(missionId))
        for (const auto& reward : *rewards) {
            // Once a reward is over the limit the result sticks: over, then fitting, stays over.
            // Other results may be overwritten by the next reward, as showOne tests for kOverLimit
            // alone.
            if (limit != kOverLimit)
                limit = limitOf(reward->commodityId, reward->amount);
            asks = asks || missionrow::isUnlimitedClover(reward->commodityId);
        }
    if (!asks) {
        reqGetReward(ids, [this, limit] { showOne(limit); });
        return;
    }
    openDialogOnTop(GiftGetCloverEndlessAskDialog::create(), whileAlive([this, ids, limit](EResultCode result) {
        if (result == RESULT_OK)
            reqGetReward(ids, [this, limit] { showOne(limit); });
    }));
}

void BeginnerMissionDialog::showOne(int limit)
{
    const std::function<void()> reactivate = reactivator();
    if (limit == kOverLimit) {
        showHoldingLimitMessage();
        return;
    }
    if (rewardList.empty()) {
        // A mission without reward rows: nothing to show, the list takes touches again.
        engine::log("BeginnerMissionDialog: the received mission has no reward to show");
        setActive(true);
        return;
    }
    // The first entry alone decides which dialog opens and what it shows.
    const RewardValue& first = rewardList.front();
    if (first.commodityId == missionrow::kCharacterCommodity) {
        CommonUtil::onGetQuro(this, first.paramId, [reactivate](int) { reactivate(); });
        return;
    }
    if (first.commodityId == kGardenMaterial) {
        openDialogOnTop(GardenRewardDialog::create(first.commodityId, first.amount, first.paramId), nullptr);
        return;
    }
    openDialogOnTop(RewardGetDialog::create(first.commodityId, first.amount, first.paramId), nullptr);
}

// The rewards come from the mission data for the requested ids, not from the answer's contents.
// Missions without reward rows are skipped, so rewardList can be empty when done runs.
void BeginnerMissionDialog::reqGetReward(const std::vector<int>& ids, const std::function<void()>& done)
{
    const std::vector<int32_t> requested(ids.begin(), ids.end());
    sendRewardRequest(
        "BeginnerMissionDialog", {},
        [requested](HttpInfo& http, const HttpInfo::Callback& answered) {
            http.reqGetBeginnerMissionReward(answered, requested);
        },
        [this, ids, done](HttpData*) {
            rewardList.clear();
            const BeginnerMissionInfo* info = BeginnerMissionInfo::getInstance();
            PlayerData* me = playerData();
            for (int id : ids) {
                const MastList<BeginnerMissionRewardMast>* rewards
                    = info != nullptr ? info->findBeginnerMissionRewardList(id) : nullptr;
                if (rewards == nullptr)
                    continue;
                for (const auto& reward : *rewards) {
                    if (me != nullptr)
                        me->addCommodity(reward->commodityId, reward->amount);
                    mergeReward(rewardList, reward->commodityId, reward->paramId, reward->amount);
                }
            }
            buildMissionList(true);
            // Runs after the rebuild and before done, so the reward dialog that done opens comes
            // after the completion message and lies above it.
            checkCompleted();
            if (done)
                done();
        });
}

// Completion means that no progress entry is left at all; a received mission still listed in the
// progress keeps the dialog open. Missing mission info does not count as completed.
void BeginnerMissionDialog::checkCompleted()
{
    const BeginnerMissionInfo* info = BeginnerMissionInfo::getInstance();
    if (info == nullptr || !info->getProgress().empty())
        return;
    const uirole::TextSource& texts = uirole::textSource();
    CommonDialog* done
        = CommonDialog::createWithText(texts.getText("LS_MSG_COMPLETED"), texts.getText("LS_TEXT_LETS_QUROQURO"), 0);
    if (done == nullptr)
        return;
    openDialogOnTop(done, whileAlive([this](EResultCode) { close(RESULT_CANCEL); }));
}

void BeginnerMissionDialog::jumpToMissionTarget(BaseWnd* window, int missionType)
{
    // Stored before the event is dispatched, so that a listener can already find the mission type.
    // It is stored even for a type that has no event.
    if (services != nullptr)
        services->setBeginnerMissionJump(missionType);
    bool closesWindow = false;
    const char* event = beginnermission::jumpEvent(missionType, closesWindow);
    if (event == nullptr)
        return;
    // Listeners run inside this call, so the window is still open for them and closes afterwards.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    if (closesWindow && window != nullptr)
        window->close(RESULT_CANCEL);
}
