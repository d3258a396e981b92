/*
 * Builds the fireworks dialog and three one-button notices. The fireworks dialog sets up its
 * animation during init and closes itself through one finish step, reached from the animation's
 * end or, if there is nothing to play, from a one-frame delay started in open. The notices supply
 * a button row and leave layout and result handling to their base dialog.
 */
#include "game/map/MapChainDialogs.h"

#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/ui/CommonUtil.h"

#include <new>

namespace {

// FIREWORKS_PLAIN and values outside the enum both end at the plain name, so the result is never
// null.
const char* fireworksAnime(FireworksDialog::EFireworksType type)
{
    switch (type) {
    case FireworksDialog::FIREWORKS_FLAG_RAINBOW:
        return "hanabi_flag_rainbow";
    case FireworksDialog::FIREWORKS_FLAG_HIGH:
        return "hanabi_flag_high";
    case FireworksDialog::FIREWORKS_FLAG:
        return "hanabi_flag";
    case FireworksDialog::FIREWORKS_DINNER:
        return "hanabi_dinner";
    case FireworksDialog::FIREWORKS_FLAG_CHANGE:
        return "hanabi_flag_chg";
    case FireworksDialog::FIREWORKS_PLAIN:
        break;
    }
    return "hanabi";
}

} // namespace

FireworksDialog* FireworksDialog::create(EFireworksType type)
{
    return makeDialogWith<FireworksDialog>([type](FireworksDialog* dialog) { return dialog->initWithType(type); });
}

bool FireworksDialog::initWithType(EFireworksType type)
{
    (void)BaseWnd::initWithCode(CREATE_DEFAULT);
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(55);
    const std::string key = getDataKey();
    const std::string pack = type == FIREWORKS_FLAG_CHANGE ? "hanabi_flag_chg" : getAnimePackName();
    if (key.empty())
        return true;
    // FIREWORKS_FLAG_CHANGE lives in its own pack and gives "hanabi_flag_chg/hanabi_flag_chg";
    // FIREWORKS_DINNER gives "hanabi_all/hanabi_dinner".
    _played = pack + "/" + fireworksAnime(type);
    player = anim::Player::create();
    if (!player->setData(key))
        engine::log("FireworksDialog: no project %s", key.c_str());
    player->setPlayEndCallback([this](anim::Player*) { finish(); });
    player->play(_played, 1, 0);
    addChild(player);
    return true;
}

void FireworksDialog::open(const CloseCallback& callback)
{
    BaseWnd::open(callback);
    if (player == nullptr || !player->hasAnime(_played)) {
        // Nothing would ever end the dialog; it reports on the next frame instead.
        engine::log("FireworksDialog: no animation %s; closing", _played.c_str());
        CommonUtil::delayCallFrames(
            this, [this] { finish(); }, 1);
    }
}

void FireworksDialog::finish()
{
    if (_finished)
        return;
    // Set before the callback runs, so a callback that leads back here returns at once and the
    // close is reported a single time.
    _finished = true;
    // The callback or the removal may drop the last outside reference, so the dialog holds one on
    // itself until both are done.
    retain();
    callCloseCallback();
    removeFromParentAndCleanup(true);
    release();
}

GetUnlockDialog* GetUnlockDialog::create()
{
    return makeDialog<GetUnlockDialog>();
}

void GetUnlockDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_maplock_get", "button_common_ok_2", RESULT_OK });
}

DinnerGetUnlockDialog* DinnerGetUnlockDialog::create()
{
    return makeDialog<DinnerGetUnlockDialog>();
}

void DinnerGetUnlockDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_maplock_dinner_get", "button_common_ok_2", RESULT_OK });
}

SkipGetDialog* SkipGetDialog::create()
{
    return makeDialog<SkipGetDialog>();
}

void SkipGetDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_skip_get", "button_common_ok_1", RESULT_OK });
}
