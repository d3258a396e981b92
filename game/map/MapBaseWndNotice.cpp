// MapBaseWnd: the notices (server notices, gacha lineup, login bonuses, the daily mission
// dialog), the daily missions achieved in the last play, power daily achievements and the pack
// sale notices. Each runs its continuation exactly once, at once when it has nothing to show.
#include "game/map/MapBaseWnd.h"

#include "engine/core/CCLog.h"
#include "engine/core/CCUserDefault.h"
#include "game/api/ConfigInfo.h"
#include "game/api/GameData.h"
#include "game/api/TutorialInfo.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapLookups.h"
#include "game/ui/LocalFlags.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

using maplookup::run;

// Seconds since the epoch stored under the key; 0 when unset or unreadable.
int64_t storedSeconds(const std::string& key)
{
    return localflag::readInt64(key.c_str());
}

int64_t serverSeconds()
{
    // The clock's value is divided by 1000 so that it can be compared with storedSeconds:
    // 1,700,000,000,123 becomes 1,700,000,000.
    return uirole::serverClock().getServerTime() / 1000;
}

} // namespace

// The continuation is dealt with here in both cases. True means the notice chain has taken it over
// and may run it later; false means it has already run before the return. A caller must therefore
// not run it again on either result.
bool MapBaseWnd::dispNoticeIfDue(const Continuation& continuation)
{
    if (maprole::mapSession().isNoticeDue()) {
        checkAndDispNotice(continuation);
        return true;
    }
    run(continuation);
    return false;
}

void MapBaseWnd::checkAndDispNotice(const Continuation& onDone)
{
    // Cleared before the request goes out, so a second dispNoticeIfDue while the answer is pending
    // does not start the chain again.
    maprole::mapSession().setNoticeDue(false);
    const GameData* game = GameData::getInstance();
    // The long form needs the first stage cleared plus any one of: event mode, a current stage
    // other than 1, or a create code other than 104. Without GameData only the create code
    // decides. It is worked out before the request and captured by value, so a change while the
    // answer is pending has no effect.
    const bool longForm = maprole::mapNotices().isFirstStageCleared()
        && ((game != nullptr && game->isEventMode()) || (game != nullptr && game->getCurrentStageId() != 1)
            || static_cast<int>(getCreateCode()) != 104);
    setActive(false);
    maprole::mapNotices().requestNoticeData(guarded([this, longForm, onDone] {
        const Continuation finish = [this, onDone] {
            setActive(true);
            run(onDone);
        };
        if (!longForm) {
            checkAndDispLoginBonus(guarded(finish));
            return;
        }
        // The long form nests its steps: the gacha lineup, then the login bonus, then the daily
        // mission dialog, then finish. Each step must pass its continuation on, or the caller's
        // onDone is never reached.
        maprole::mapDialogs().requestGachaLineup(false, guarded([this, finish] {
            checkAndDispLoginBonus(guarded([this, finish] { dispDailyMissionDialog(guarded(finish)); }));
        }));
    }));
}

void MapBaseWnd::checkAndDispLoginBonus(const Continuation& onDone)
{
    // checkAndDispNotice arrives here with the map inactive, so it is switched on before any bonus
    // dialog opens or the continuation runs.
    setActive(true);
    maprole::MapNotices& notices = maprole::mapNotices();
    // During a tutorial the bonus is passed over without touching its pending state here.
    if (notices.isLoginBonusPending() && !uirole::tutorials().isPlaying()) {
        notices.showLoginBonusDialogs(this, guarded(onDone));
        return;
    }
    run(onDone);
}

void MapBaseWnd::dispDailyMissionDialog(const Continuation& onDone)
{
    const ConfigInfo* config = ConfigInfo::getInstance();
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    // The server time test has to come first because serverSeconds reads that clock two conditions
    // later. The stored value is the time until which the dialog stays quiet: with 1000 stored it
    // is skipped at 999 and may open at 1000. An unset key reads as 0 and so holds nothing back.
    if (!uirole::serverClock().hasServerTime() || (config != nullptr && config->isOn("FREE_ITEM"))
        || serverSeconds() < storedSeconds("DailyMissionDialog")
        || maprole::mapNotices().isDailyMissionComplete(getMapType() == GameData::kDinnerMode) || tutorials == nullptr
        || !tutorials->isCleared(180101)) {
        run(onDone);
        return;
    }
    openOrSkip(maprole::mapDialogs().createDailyMissionDialog(getMapType()), onDone);
}

void MapBaseWnd::checkAndDailyMissionNotice(const Continuation& onDone)
{
    int64_t lotSeq = 0;
    if (!maprole::mapNotices().takeJustAchievedDailyMission(lotSeq)) {
        dispPowerDailyMissionAchievementDialog(onDone);
        return;
    }
    if (lotSeq == 0) {
        // Nothing to show for it; the power achievements still follow so the chain goes on.
        engine::log("MapBaseWnd: a just-achieved daily mission without a draw number; skipped");
        dispPowerDailyMissionAchievementDialog(onDone);
        return;
    }
    // The power achievement dialog is the continuation of this one, so onDone travels through it
    // and is not run here.
    openOrSkip(maprole::mapNotices().createAchievedDailyMissionDialog(getMapType(), lotSeq),
        guarded([this, onDone] { dispPowerDailyMissionAchievementDialog(onDone); }));
}

void MapBaseWnd::dispPowerDailyMissionAchievementDialog(const Continuation& onDone)
{
    maprole::MapNotices& notices = maprole::mapNotices();
    if (!uirole::serverClock().hasServerTime() || !notices.hasPowerDailyMissionAchievement()) {
        run(onDone);
        return;
    }
    BaseDialog* dialog = notices.createPowerDailyMissionAchievementDialog();
    if (dialog == nullptr) {
        engine::log("MapBaseWnd: the power daily achievement dialog cannot be made");
        run(onDone);
        return;
    }
    openDialogOnMap(dialog, [onDone](EResultCode) { run(onDone); });
}

void MapBaseWnd::dispPackNoticeDialogs(const Continuation& onDone)
{
    const std::vector<std::string> ids = maprole::mapNotices().getPackNoticeIds();
    if (ids.empty()) {
        run(onDone);
        return;
    }
    dispPackNoticeDialog(ids.front(), onDone);
}

// An id that is no longer in the list counts as the last one: it is shown by itself and then
// onDone runs. The list is read afresh on each call. With A, B, C and B suppressed, closing A
// calls this with B, the loop moves on to C, and closing C runs onDone.
void MapBaseWnd::dispPackNoticeDialog(const std::string& packSaleId, const Continuation& onDone)
{
    const std::vector<std::string> ids = maprole::mapNotices().getPackNoticeIds();
    auto at = std::find(ids.begin(), ids.end(), packSaleId);
    // Walks on from the id without recursion, so a long run of suppressed ids costs no stack.
    std::string id = packSaleId;
    while (true) {
        const bool last = at == ids.end() || std::next(at) == ids.end();
        const bool suppressed = serverSeconds() < storedSeconds(id);
        if (!suppressed) {
            BaseDialog* dialog = maprole::mapNotices().createPackNewsDialog(id);
            if (dialog == nullptr) {
                engine::log("MapBaseWnd: the pack notice %s cannot be made", id.c_str());
            } else if (last) {
                openDialogOnMap(dialog, [onDone](EResultCode) { run(onDone); });
                return;
            } else {
                // Copied by value because ids is a local vector that is gone by the time the
                // dialog closes.
                const std::string next = *std::next(at);
                openDialogOnMap(dialog, [this, next, onDone](EResultCode) { dispPackNoticeDialog(next, onDone); });
                return;
            }
        }
        // Reached when the id was suppressed or its dialog could not be made. Testing for the last
        // id before advancing keeps the iterator from stepping past the end.
        if (last) {
            run(onDone);
            return;
        }
        ++at;
        id = *at;
    }
}

void MapBaseWnd::closed()
{
    maprole::mapNotices().clearAnnounceNodes();
}
