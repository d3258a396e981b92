/*
 * Answers the role interfaces of the map, the banners, the sale checks and the character flow by
 * reading the game's shared info and player objects at the time of each call. Lookups pass through
 * null checks and fall back to a neutral value (0, false, an empty string or an empty list), so a
 * caller cannot tell a missing record from a real zero. In the character flow, result and message
 * dialogs go through one helper that picks the host window and reports whether the dialog opened,
 * while the level-up and power-up presentations go straight to GachaResultDialog.
 */
#include "game/features/gacha/GachaRoleAnswers.h"

#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/TutorialTables.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/features/gacha/GachaWnd.h"
#include "game/master/CommodityMast.h"
#include "game/master/QuroMast.h"
#include "game/master/QuroSkillGrowthMast.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/UiFrameRoles.h"

namespace gacha {

// Flattens the lineups into one row per entry, with the type taken from the enclosing lineup. Two
// lineups of 3 and 2 entries give 5 rows, and a character in both appears twice, once under each
// type.
std::vector<maprole::GachaLineup> GachaMapState::getGachaLineups() const
{
    std::vector<maprole::GachaLineup> rows;
    if (const GachaInfo* info = GachaInfo::getInstance())
        for (const auto& data : info->getLineupList())
            for (const auto& entry : data->entries)
                rows.push_back({ data->gachaType, entry->quroId });
    return rows;
}

void GachaMapDialogs::requestGachaLineup(bool refresh, const std::function<void()>& done)
{
    GachaInfo* info = GachaInfo::getInstance();
    // Without the info object no request goes out and done is not called.
    if (info == nullptr)
        return;
    if (refresh)
        info->setLineupTime(0);
    info->reqGetGachaLineup(done);
}

// On false, path and endTime keep whatever the caller put there, so the result must be checked
// before they are used.
bool GachaBannerSource::findGachaBanner(int gachaId, std::string& path, long long& endTime) const
{
    const NoticeInfo* notices = NoticeInfo::getInstance();
    if (notices == nullptr)
        return false;
    for (const GachaBannerData& banner : notices->getGachaBanners())
        if (banner.gachaId == gachaId) {
            path = banner.imagePath;
            endTime = banner.endDate;
            return true;
        }
    return false;
}

bool GachaSaleEvents::isTutorialCleared(int tutorialId) const
{
    return tutorialtables::isCleared(tutorialId);
}

int GachaSaleEvents::getGachaCount(int gachaId) const
{
    ClientState* state = ClientState::getInstance();
    const PlayerData* player = state != nullptr ? state->getPlayerData() : nullptr;
    return player != nullptr ? player->getGachaCount(gachaId) : 0;
}

// The returned reference points at the member list, which the next call clears and refills. A
// caller that needs the rows for longer must copy them.
const std::vector<uirole::GachaLineupEntry>& GachaSaleEvents::getGachaLineupEntries() const
{
    _entries.clear();
    if (const GachaInfo* info = GachaInfo::getInstance())
        for (const auto& data : info->getLineup())
            for (const auto& entry : data->entries)
                _entries.push_back(
                    { entry->gachaId, entry->quroId, entry->outOfLineupDate, entry->weight, entry->badgeFlg });
    return _entries;
}

namespace {

PlayerData* flowPlayer()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

const QuroMast* flowQuro(int quroId)
{
    return QuroInfo::getInstance()->getQuroMast(quroId);
}

// Opens on top of the window, or at z-order 0 on the window shown now; false without a dialog
// or a window, and the callback never comes then.
bool openOn(engine::Node* window, BaseDialog* dialog, bool onTop, uirole::QuroFlowServices::Closed onClosed)
{
    // With onTop the dialog needs the given window to be a BaseWnd, and a failed cast ends in the
    // false below. Without onTop the window argument is ignored.
    BaseWnd* host = onTop ? dynamic_cast<BaseWnd*>(window) : uirole::currentWindow().getCurrentWnd();
    if (dialog == nullptr || host == nullptr) {
        engine::log("GachaQuroFlow: a dialog with nowhere to open");
        return false;
    }
    // The callback is captured by copy because the dialog closes after this function has returned.
    // It may be empty, and calling an empty std::function throws, hence the test. The code passes
    // on as its plain number, so 1 arrives as 1.
    const auto closed = [onClosed](EResultCode code) {
        if (onClosed)
            onClosed(static_cast<int>(code));
    };
    if (onTop)
        host->openDialogOnTop(dialog, closed);
    else
        host->openDialog(dialog, closed, 0, nullptr);
    return true;
}

} // namespace

int GachaQuroFlow::getQuroSkillLevel(int quroId) const
{
    const PlayerData* data = flowPlayer();
    const PlayerQuroData* owned = data != nullptr ? data->getPlayerQuro(quroId) : nullptr;
    return owned != nullptr ? owned->skillLevel : 0;
}

bool GachaQuroFlow::isQuroSkillLevelMax(int quroId) const
{
    const PlayerData* data = flowPlayer();
    return data != nullptr && data->isQuroSkillLevelMax(quroId);
}

int GachaQuroFlow::getDeliverFlag(int quroId) const
{
    const QuroMast* row = flowQuro(quroId);
    return row != nullptr ? row->deliverFlag : 0;
}

std::string GachaQuroFlow::getQuroName(int quroId) const
{
    const QuroMast* row = flowQuro(quroId);
    return row != nullptr ? row->quroName : std::string();
}

// The skillLevel passed in selects a growth record, and the result is that record's own level, so
// the two numbers can differ. Only the active skill's growth is looked up; 0 means an unknown
// character or no matching record.
int GachaQuroFlow::getSkillGrowthLevel(int quroId, int skillLevel) const
{
    const QuroMast* row = flowQuro(quroId);
    const QuroSkillGrowthMast* step
        = row != nullptr ? QuroInfo::getInstance()->getSkillGrowthMast(row->activeSkillGrowthId, skillLevel) : nullptr;
    return step != nullptr ? step->level : 0;
}

int GachaQuroFlow::getCommodityPrice(int commodityId) const
{
    const CommodityMast* row = CommodityInfo::getInstance()->getCommodityMast(commodityId);
    return row != nullptr ? row->price : 0;
}

void GachaQuroFlow::convertMaxedQuro(int quroId)
{
    PlayerData* data = flowPlayer();
    if (data == nullptr)
        return;
    // The conversion comes before both events, so a listener that reads the player data on either
    // one finds it already done.
    data->convertMaxedQuro(quroId);
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent("event_UpdateRuby");
    events->dispatchCustomEvent("event_UpdateCoin");
}

void GachaQuroFlow::addQuro(int quroId)
{
    if (PlayerData* data = flowPlayer())
        data->addQuro(quroId);
}

void GachaQuroFlow::playSe(int id)
{
    // The sound hook can be unset; the call is then silent.
    if (GachaWnd::sounds().play)
        GachaWnd::sounds().play(id);
}

// The character must already be owned, because the create calls give null otherwise. openOn then
// returns false and onClosed never runs, so the caller has to continue its flow from the return
// value.
bool GachaQuroFlow::openResultDialog(engine::Node* window, ResultDialog dialog, int quroId, bool onTop, Closed onClosed)
{
    // Outside the gacha: the single-button forms, without the last draw's points.
    BaseDialog* made = nullptr;
    switch (dialog) {
    case ResultDialog::New:
        made = GachaResultNewDialog::create(quroId);
        break;
    case ResultDialog::ActiveSkill:
        made = GachaResultActiveSkillDialog::create(quroId);
        break;
    case ResultDialog::RollingSkill:
        made = GachaResultRollingSkillDialog::create(quroId);
        break;
    }
    return openOn(window, made, onTop, std::move(onClosed));
}

bool GachaQuroFlow::openMessageDialog(
    engine::Node* window, const std::string& title, const std::string& message, Closed onClosed)
{
    // createWithText takes the message before the title, the reverse of this method's parameters.
    return openOn(window, CommonDialog::createWithText(message, title, 0), true, std::move(onClosed));
}

void GachaQuroFlow::playSkillLevelUp(
    engine::Node* window, int gachaType, int quroId, int skillLevel, std::function<void()> onEnd)
{
    BaseWnd* host = dynamic_cast<BaseWnd*>(window);
    if (host == nullptr) {
        // With no usable window the presentation is skipped but the flow still goes on: onEnd runs
        // here, before this method returns. Callers must have their state ready before calling.
        if (onEnd)
            onEnd();
        return;
    }
    GachaResultDialog::playSkillLevelUp(host, gachaType, quroId, skillLevel, false, [onEnd](EResultCode) {
        if (onEnd)
            onEnd();
    });
}

void GachaQuroFlow::playPowerUp(int quroId, int skillLevel, std::function<void()> onEnd)
{
    // The result code is dropped, so onEnd only tells that the presentation is over.
    GachaResultDialog::playPowerUp(quroId, skillLevel, [onEnd](EResultCode) {
        if (onEnd)
            onEnd();
    });
}

} // namespace gacha
