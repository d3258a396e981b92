#include "game/map/AreaUnlockDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/PlayerData.h"
#include "game/map/MapRoles.h"
#include "game/master/CommodityMast.h"

#include <algorithm>
#include <new>

namespace {

// The usual ending of a create: the dialog autoreleased, or deleted when its init failed.
template <class Dialog> Dialog* finish(Dialog* dialog, bool initialised)
{
    if (dialog == nullptr)
        return nullptr;
    if (!initialised) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

const PlayerData* playerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
}

int keyCount(int mapId)
{
    const PlayerData* me = playerData();
    if (me == nullptr)
        return 0;
    const auto& keys = me->getMapUnlockKeys();
    return static_cast<int>(
        std::count_if(keys.begin(), keys.end(), [mapId](const PlayerMapUnlockKeyData& k) { return k.mapId == mapId; }));
}

} // namespace

// --- confirmations ----------------------------------------------------------------------------

FlagUnlockDialog* FlagUnlockDialog::create(int id)
{
    auto* dialog = new (std::nothrow) FlagUnlockDialog();
    if (dialog == nullptr)
        return nullptr;
    dialog->mapId = id;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void FlagUnlockDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_maplock_stage", "button_common_ok_2", RESULT_OK });
    entries.push_back({ "dlg_maplock_stage", "button_common_cancel_2", RESULT_CANCEL });
}

RubyUnlockDialog* RubyUnlockDialog::create()
{
    auto* dialog = new (std::nothrow) RubyUnlockDialog();
    return finish(dialog, dialog != nullptr && dialog->init());
}

void RubyUnlockDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_maplock_s_dlg_maplock_cost_1", "button_common_ok_2", RESULT_OK });
    entries.push_back({ "dlg_maplock_s_dlg_maplock_cost_1", "button_common_cancel_2", RESULT_CANCEL });
}

MovieUnlockDialog* MovieUnlockDialog::create()
{
    auto* dialog = new (std::nothrow) MovieUnlockDialog();
    return finish(dialog, dialog != nullptr && dialog->init());
}

void MovieUnlockDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_maplock_s_dlg_maplock_vide_1", "button_video", RESULT_OK });
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

// --- the unlock dialog ------------------------------------------------------------------------

MapUnlockDialog* MapUnlockDialog::create(int id)
{
    auto* dialog = new (std::nothrow) MapUnlockDialog();
    return finish(dialog, dialog != nullptr && dialog->initWithMapId(id));
}

int MapUnlockDialog::getRubyPrice()
{
    ClientState* state = ClientState::getInstance();
    const CommodityInfo* commodities = state != nullptr ? state->getCommodityInfo() : nullptr;
    const CommodityMast* row = commodities != nullptr ? commodities->getCommodityMast(2000) : nullptr;
    return row != nullptr ? row->price : 0;
}

void MapUnlockDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

anim::Player* MapUnlockDialog::content()
{
    if (player == nullptr)
        return nullptr;
    anim::Player* part = player->getPartPlayer(getAnimationName());
    return part != nullptr ? part : player;
}

bool MapUnlockDialog::initWithMapId(int id)
{
    if (!BaseDialog::init())
        return false;
    mapId = id;
    anim::Player* root = content();
    if (root == nullptr)
        return true;
    for (int i = 1; i <= 3; ++i) {
        root->setPartVisible("effect_" + std::to_string(i), false);
        root->setPartVisible("maplock_key_key_on_1_" + std::to_string(i), false);
    }
    showKeys();
    makeButton(root, "button_all_unlock_stage", [this](anim::CustomSprite*) {
        openDialogOnTop(FlagUnlockDialog::create(mapId), [this](EResultCode result) {
            if (result == RESULT_OK)
                close(RESULT_SHOW_WAY_TO_AREA);
        });
    });
    const PlayerData* me = playerData();
    const int price = getRubyPrice();
    if (me != nullptr && me->getRuby() >= price) {
        makeButton(root, "button_num_ruby_change_2", [this](anim::CustomSprite*) {
            openDialogOnTop(RubyUnlockDialog::create(), [this](EResultCode result) {
                if (result != RESULT_OK)
                    return;
                const PlayerData* owner = playerData();
                if (owner != nullptr && owner->getRuby() >= getRubyPrice())
                    close(RESULT_UNLOCK_AREA_2);
                else
                    openDialogOnTop(maprole::mapDialogs().createFeatureDialog("RubyLackDialog", ""), nullptr);
            });
        });
    }
    makeButton(root, "button_all_unlock_friend_1", [this](anim::CustomSprite*) {
        openDialogOnTop(maprole::mapDialogs().createFeatureDialog("FriendAskDialog", std::to_string(mapId)),
            [this](EResultCode result) {
                if (static_cast<int>(result) == 201)
                    close(static_cast<EResultCode>(201));
            });
    });
    showProgress();
    return true;
}

void MapUnlockDialog::showKeys()
{
    anim::Player* root = content();
    if (root == nullptr)
        return;
    // The senders' pictures come with the friends' icons; the keys themselves show here.
    const int count = std::min(keyCount(mapId), 3);
    for (int i = 1; i <= count; ++i) {
        root->setPartVisible("effect_" + std::to_string(i), true);
        root->setPartVisible("maplock_key_key_on_1_" + std::to_string(i), true);
    }
}

BeginnerMapUnlockDialog* BeginnerMapUnlockDialog::create(int id)
{
    auto* dialog = new (std::nothrow) BeginnerMapUnlockDialog();
    return finish(dialog, dialog != nullptr && dialog->initWithMapId(id));
}

bool BeginnerMapUnlockDialog::initWithMapId(int id)
{
    if (!MapUnlockDialog::initWithMapId(id))
        return false;
    anim::Player* root = content();
    if (root == nullptr)
        return true;
    // The rewarded video answers "not played" in this edition, so its button stays disabled.
    anim::CustomSprite* video = makeButton(root, "button_unlock_video", [](anim::CustomSprite*) {});
    root->setPartVisible("ui_txt_unlock_11", false);
    root->setPartVisible("video_disable", false);
    if (video != nullptr)
        video->setButtonEnabled(false);
    return true;
}

void BeginnerMapUnlockDialog::closed()
{
    MapUnlockDialog::closed();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_CloseDialogOption");
}

// --- the completion dialog --------------------------------------------------------------------

CompUnlockDialog* CompUnlockDialog::create(int id)
{
    auto* dialog = new (std::nothrow) CompUnlockDialog();
    return finish(dialog, dialog != nullptr && dialog->initWithMapId(id));
}

void CompUnlockDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

EResultCode CompUnlockDialog::bridgeResult(int keys)
{
    return keys >= 3 ? RESULT_UNLOCK_AREA_3 : RESULT_UNLOCK_AREA_1;
}

bool CompUnlockDialog::initWithMapId(int id)
{
    if (!BaseDialog::init())
        return false;
    mapId = id;
    anim::Player* root = player != nullptr ? player->getPartPlayer("dlg_maplock_2") : nullptr;
    if (root == nullptr)
        root = player;
    if (root == nullptr)
        return true;
    // The thank-you gifts come with the friends' gifts; their buttons stay disabled until then.
    for (int i = 1; i <= 3; ++i) {
        const std::string part = "button_all_clover_thank_" + std::to_string(i);
        if (anim::CustomSprite* thank = makeButton(root, part.c_str(), [](anim::CustomSprite*) {}))
            thank->setButtonEnabled(false);
    }
    makeButton(root, "button_all_bridge_1", [this](anim::CustomSprite*) { close(bridgeResult(keyCount(mapId))); });
    return true;
}
