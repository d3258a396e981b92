/*
 * Plays the celebration of a level change. initWithDojoLevel silences the map, starts the fanfare
 * and draws the old level beside the new level's reward; open starts the per-frame update, which
 * calls swapArt once the animation reaches the swap frame. close records the level as seen,
 * restarts the music and sends the event on which DojoWnd redraws its panel.
 */
#include "game/features/dojo/DojoRankupDialog.h"

#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/DojoInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/dojo/DojoArt.h"
#include "game/map/MapChainRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"

namespace {

constexpr int kFanfareSe = 155;
constexpr int kDojoBgm = 6;
constexpr float kMusicDelaySeconds = 3.0f;
constexpr int kGiftBoxCommodity = 920;

} // namespace

DojoRankupDialog* DojoRankupDialog::create(int from, int to)
{
    return makeDialogWith<DojoRankupDialog>(
        [from, to](DojoRankupDialog* dialog) { return dialog->initWithDojoLevel(from, to); });
}

void DojoRankupDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool DojoRankupDialog::initWithDojoLevel(int from, int to)
{
    if (!BaseDialog::init())
        return false;
    fromLevel = from;
    toLevel = to;
    maprole::MapReturn& sound = maprole::mapReturn();
    // Effects are stopped before the fanfare starts; the other way round, stopAllEffects would cut
    // the fanfare off as well.
    sound.stopAllEffects();
    sound.stopBgm();
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(kFanfareSe);
    // Runs on the dialog's own actions: nothing plays once the dialog has gone.
    CommonUtil::delayCall(this, [] { maprole::mapReturn().playBgm(kDojoBgm, true); }, kMusicDelaySeconds);
    // Without a player the dialog still counts as built: there is nothing to draw, update returns
    // early, and close still does its bookkeeping.
    if (player == nullptr)
        return true;
    CommonUtil::setDojoBelt(player, fromLevel);
    ClientState* state = ClientState::getInstance();
    if (state != nullptr && state->hasPlayerData()) {
        const PlayerData* me = state->getPlayerData();
        dojoart::showIcon(player, me->getPictureId(), me->getPictureIdFlg(), me->getTitleId());
    }
    makeButton(player, "button_dummy_prof_icon", [this](anim::CustomSprite*) {
        if (isActive())
            openDialogFromFactory([] { return createFeatureDialog("ProfileDialog"); }, nullptr);
    });
    // The entry level is drawn as the entry art, not as "level 0".
    dojoart::showLevelArt(player, fromLevel);
    // The reward belongs to the level reached, not the one left: going from 4 to 5 shows belt and
    // level 4 with the reward of level 5. If there is no reward row, the amount is drawn as 0.
    const DojoInfo* dojo = DojoInfo::getInstance();
    const EventDojoLevelRewardMast* row = dojo != nullptr ? dojo->getLevelReward(toLevel, false) : nullptr;
    if (anim::Player* reward = player->getPartPlayer("num_set_dojo-reward")) {
        if (row != nullptr)
            CommonUtil::setRewardIcon(reward, "icon", row->commodityId, row->paramId, false, false, false);
        CommonUtil::addNumberSprite(reward->getPartPlayer("num_set_right_num_5digit_1"), row != nullptr ? row->amount : 0, 4);
    }
    if (row != nullptr && row->commodityId == kGiftBoxCommodity)
        player->setPartVisible("ui_txt_togiftbox", false);
    return true;
}

void DojoRankupDialog::open(const CloseCallback& callback)
{
    BaseDialog::open(callback);
    // Without this the engine would not call update, and the old level would stay on screen.
    scheduleUpdate();
}

void DojoRankupDialog::update(float delta)
{
    BaseDialog::update(delta);
    // Compares with "less than" because an animation can skip frames: a jump from 34 to 37 still
    // swaps the art.
    if (swapped || player == nullptr || player->getFrameNo() < kSwapFrame)
        return;
    swapArt();
}

void DojoRankupDialog::swapArt()
{
    CommonUtil::setDojoBelt(player, toLevel);
    // The steps 0 to 1 and 1 to 2 redraw the whole level art. From level 2 upwards only the digits
    // change, so 5 to 6 just writes 6 into the number part. Equal levels leave the art alone.
    if (fromLevel == 1 && toLevel == 2) {
        dojoart::showLevelArt(player, toLevel);
    } else if (fromLevel == 0 && toLevel == 1) {
        dojoart::showLevelArt(player, toLevel);
    } else if (fromLevel > 1 && fromLevel != toLevel) {
        CommonUtil::addDigitNumberSprite(player->getPartPlayer("num_set_dojo_rank"), toLevel, 7);
    }
    swapped = true;
}

void DojoRankupDialog::close(EResultCode result)
{
    // Stored before the event goes out, so that listeners already find the previous and displayed
    // levels equal.
    if (DojoInfo* dojo = DojoInfo::getInstance())
        dojo->setPreDojoLevel(dojo->getDisplayLevel());
    // Needed when the dialog is closed before the delayed music start, which goes away with the
    // dialog.
    maprole::mapReturn().playBgm(kDojoBgm, true);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_dojoRankUpUpdate");
    BaseDialog::close(result);
}
