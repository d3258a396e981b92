/*
 * Shows the ways past a locked map area and reports the player's choice as a result code; nothing
 * here changes the player's data. The unlock dialog opens a further dialog on top of itself for
 * each way and closes with a matching code only when that one is accepted, while the completion
 * dialog closes with a code that depends on the keys held. Progress concerns the area before, id -
 * 1, and travels as one int, held * 100 + total. The dinner variants follow the same steps with
 * counts from DinnerInfo.
 */
#include "game/map/AreaUnlockDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/StageInfo.h"
#include "game/map/MapRoles.h"
#include "game/master/CommodityMast.h"
#include "game/master/StageMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <new>

namespace {

// The usual ending of a create: the dialog autoreleased, or deleted when its init failed.
template <class Dialog> Dialog* finish(Dialog* dialog, bool initialised)
{
    // Null means that the nothrow allocation failed; each create tests for that before it runs the
    // init.
    if (dialog == nullptr)
        return nullptr;
    // The dialog is not autoreleased yet, so it has to be deleted directly.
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
    // Null while there is no player data; the key count and the flag count then fall to 0.
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData() : nullptr;
}

int keyCount(int mapId)
{
    const PlayerData* me = playerData();
    if (me == nullptr)
        return 0;
    // Not limited to the three slots: bridgeResult takes the full count, and the code that fills
    // slots or words caps it at 3.
    const auto& keys = me->getMapUnlockKeys();
    return static_cast<int>(
        std::count_if(keys.begin(), keys.end(), [mapId](const PlayerMapUnlockKeyData& k) { return k.mapId == mapId; }));
}

int materialCount(int mapId)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    return dinner != nullptr ? dinner->getUnlockMaterialCount(mapId) : 0;
}

// A key slot shown as a won key: no sender picture, the video mark.
void showWonKey(anim::Player* icon, const char* videoPart)
{
    if (icon == nullptr)
        return;
    icon->setPartVisible("set_usericon_usericon_2", false);
    icon->setPartVisible("medal", false);
    icon->setPartVisible(videoPart, true);
}

// A line of words the dialog writes on a part its layout holds for it (nothing when it holds none).
void writeLine(anim::Player* content, const char* part, const std::string& words)
{
    if (content == nullptr || content->getPart(part) == nullptr || words.empty())
        return;
    // Adds a label and replaces none, so a second call for the same part would lay one line over
    // the other.
    if (engine::Label* label
        = CommonUtil::createLabel(words, engine::Vec2(0.5f, 0.5f), engine::Color3B(124, 97, 74), 30))
        content->addChildToPart(part, label, 0);
}

// The area before's progress on its number part, and in words on the line under it: how many
// stages hold their three flags (dinner: how many stars are won), of how many.
void showProgress(anim::Player* content, int progress, const char* heldKey)
{
    // The number part gets the packed value whole, the words get it split: 1215 becomes 12 and 15.
    CommonUtil::setPartNumberPlayer(content, "num_flag_num_flag_1", FlagUnlockDialog::kProgressNumberStyle, progress);
    writeLine(content, "ui_txt_maplock_flags",
        uitext::format(uirole::textSource().getText(heldKey), { progress / 100, progress % 100 }));
}

} // namespace

// --- confirmations ----------------------------------------------------------------------------

FlagUnlockDialog* FlagUnlockDialog::create(int id)
{
    auto* dialog = new (std::nothrow) FlagUnlockDialog();
    return finish(dialog, dialog != nullptr && dialog->initWithMapId(id));
}

bool FlagUnlockDialog::initWithMapId(int id)
{
    mapId = id;
    if (!BaseDialog::init())
        return false;
    anim::Player* content = player != nullptr ? player->getPartPlayer(getAnimationName()) : nullptr;
    // The question says what its answer rests on: how much the area before holds of all it can;
    // and what OK does short of all: it shows the way to a stage that lacks its three.
    const Words words = wordsOfTheWay();
    showProgress(content, previousAreaProgress(), words.held);
    // With no such stage the line about the way is left out.
    if (const StageMast* lacking = stageOkGoesTo())
        writeLine(content, "ui_txt_maplock_way",
            uitext::format(uirole::textSource().getText(words.way), { lacking->stageNumber }));
    return true;
}

const StageMast* FlagUnlockDialog::firstStageShortOfFlags(int id)
{
    ClientState* state = ClientState::getInstance();
    const PlayerData* me = playerData();
    const StageInfo* stages = state != nullptr ? state->getStageInfo() : nullptr;
    if (stages == nullptr)
        return nullptr;
    // Follows the list's order and takes the first stage with fewer than three flags. A stage
    // without a cleared record counts as short, so without player data the first listed stage is
    // the answer. For 3, 3, 2 and an unplayed fourth it gives the third. Null means that no stage
    // is short or that there is no stage info.
    for (const StageMast* stage : stages->getStageListByMapId(id - 1)) {
        const PlayerStageData* record = stage != nullptr && me != nullptr ? me->findClearedStage(stage->stageId) : nullptr;
        if (stage != nullptr && (record == nullptr || record->star < 3))
            return stage;
    }
    return nullptr;
}

int FlagUnlockDialog::normalProgress(int id)
{
    ClientState* state = ClientState::getInstance();
    const PlayerData* me = playerData();
    const StageInfo* stages = state != nullptr ? state->getStageInfo() : nullptr;
    // With 12 of 15 stages at three flags the result is 1215; without player data it is 15. The
    // total has to stay below 100, or it would spill into the held part when the value is split.
    const int count = me != nullptr ? me->countMapStagesWithFlags(id - 1, 3) : 0;
    const int total = stages != nullptr ? static_cast<int>(stages->getStageListByMapId(id - 1).size()) : 0;
    return count * 100 + total;
}

int FlagUnlockDialog::dinnerProgress(int id)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    if (dinner == nullptr)
        return 0;
    int stars = 0;
    int stages = 0;
    // Counts stars, not stages: 5 stages with 11 stars won give 11 * 100 + 15 = 1115. At three
    // stars a stage the total keeps to its two digits for up to 33 stages.
    for (const auto& [stageId, row] : dinner->dinnerStageMastMap) {
        if (row->mapId != id - 1)
            continue;
        ++stages;
        stars += dinner->getClearedStarCount(stageId);
    }
    return stars * 100 + stages * 3;
}

DinnerFlagUnlockDialog* DinnerFlagUnlockDialog::create(int id)
{
    auto* dialog = new (std::nothrow) DinnerFlagUnlockDialog();
    return finish(dialog, dialog != nullptr && dialog->initWithMapId(id));
}

const StageMast* DinnerFlagUnlockDialog::firstStageShortOfStars(int id)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    if (dinner == nullptr)
        return nullptr;
    // The list's order decides here too. Null means that every listed stage has its three stars,
    // or that there is no dinner data.
    for (const StageMast* stage : dinner->getStageListByArea(id - 1))
        if (stage != nullptr && dinner->getClearedStarCount(stage->stageId) < 3)
            return stage;
    return nullptr;
}

void DinnerFlagUnlockDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // The same buttons and results as in the normal confirmation, but on the dinner layout's own
    // part.
    entries.push_back({ "dlg_maplock_dinner_stage", "button_common_ok_2", RESULT_OK });
    entries.push_back({ "dlg_maplock_dinner_stage", "button_common_cancel_2", RESULT_CANCEL });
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

bool RubyUnlockDialog::init()
{
    if (!BaseDialog::init())
        return false;
    anim::Player* holder = player != nullptr ? player->getPartPlayer("dlg_maplock_s_dlg_maplock_cost_1") : nullptr;
    // Shows the price of this moment; MapUnlockDialog looks it up again once OK is chosen.
    CommonUtil::setDigitPartNumber(holder != nullptr ? holder->getPartPlayer("num_set_ruby_num_set_2") : nullptr,
        MapUnlockDialog::getRubyPrice(), "num_set_right_num_%ddigit_1", 4);
    return true;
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
    // The video button answers RESULT_OK, so an opener can treat it like any accepted
    // confirmation.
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
    // The price is that of commodity 2000. Missing data gives 0, which callers cannot tell from a
    // real price of 0.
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
    // A layout without a part of the animation's name is used as a whole, so null comes back only
    // when there is no player.
    return part != nullptr ? part : player;
}

bool MapUnlockDialog::initWithMapId(int id)
{
    if (!BaseDialog::init())
        return false;
    mapId = id;
    anim::Player* root = content();
    // Without a player the dialog still counts as created, but gets no keys, buttons or progress
    // here.
    if (root == nullptr)
        return true;
    // All three slots start unlit, so showKeys only has to turn on the won ones. mapId must be set
    // by then, because the count depends on it.
    for (int i = 1; i <= 3; ++i) {
        root->setPartVisible("effect_" + std::to_string(i), false);
        root->setPartVisible("maplock_key_key_on_1_" + std::to_string(i), false);
    }
    showKeys();
    makeButton(root, "button_all_unlock_stage", [this](anim::CustomSprite*) {
        // Cancelling the confirmation leaves this dialog open, so another way can still be picked.
        openDialogOnTop(FlagUnlockDialog::create(mapId), [this](EResultCode result) {
            if (result == RESULT_OK)
                close(RESULT_SHOW_WAY_TO_AREA);
        });
    });
    const PlayerData* me = playerData();
    const int price = getRubyPrice();
    // When the balance is short, the button gets no handler here, but the price is still written
    // on it below.
    if (me != nullptr && me->getRuby() >= price) {
        makeButton(root, "button_num_ruby_change_2", [this](anim::CustomSprite*) {
            openDialogOnTop(RubyUnlockDialog::create(), [this](EResultCode result) {
                if (result != RESULT_OK)
                    return;
                // Balance and price are read afresh, because both may have changed while the
                // confirmation was open. Nothing is paid here: the result code only reports the
                // choice. A balance that is now too small opens the lack dialog and leaves this
                // one open.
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
                // Only result 201 of the friend dialog closes this one, and it is passed on
                // unchanged.
                if (static_cast<int>(result) == 201)
                    close(static_cast<EResultCode>(201));
            });
    });
    showProgress();
    CommonUtil::setRightNumber(root->getPartPlayer("button_num_ruby_change_2"), 2, price);
    return true;
}

void MapUnlockDialog::showKeys()
{
    anim::Player* root = content();
    if (root == nullptr)
        return;
    // The senders' pictures come with the friends' icons; the keys themselves show here.
    const int count = std::min(keyCount(mapId), 3);
    // Slots are numbered from 1. Five keys light the same three slots as three keys do, and no
    // keys light none.
    for (int i = 1; i <= count; ++i) {
        root->setPartVisible("effect_" + std::to_string(i), true);
        root->setPartVisible("maplock_key_key_on_1_" + std::to_string(i), true);
    }
}

// The leading :: reaches the free helper in the unnamed namespace. Without it the name would find
// this member, which takes no arguments, and the call would not compile.
void MapUnlockDialog::showProgress()
{
    // The number alone names nothing: the line under the three ways says what it counts.
    ::showProgress(content(), FlagUnlockDialog::normalProgress(mapId), "LS_MSG_FORMAT_MAPLOCK_FLAGS_HELD");
}

BeginnerMapUnlockDialog* BeginnerMapUnlockDialog::create(int id)
{
    auto* dialog = new (std::nothrow) BeginnerMapUnlockDialog();
    return finish(dialog, dialog != nullptr && dialog->initWithMapId(id));
}

bool BeginnerMapUnlockDialog::initWithMapId(int id)
{
    // The plain set-up runs first and wires the three ways; the video button is added to them.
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
    // The event goes out after the base has done its part, whatever result closed the dialog.
    MapUnlockDialog::closed();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_CloseDialogOption");
}

DinnerMapUnlockDialog* DinnerMapUnlockDialog::create(int id)
{
    auto* dialog = new (std::nothrow) DinnerMapUnlockDialog();
    return finish(dialog, dialog != nullptr && dialog->initWithMapId(id));
}

bool DinnerMapUnlockDialog::initWithMapId(int id)
{
    // Builds on the beginner set-up, which itself runs the plain one, so the other buttons are in
    // place before the dinner stage button is added.
    if (!BeginnerMapUnlockDialog::initWithMapId(id))
        return false;
    anim::Player* root = content();
    if (root == nullptr)
        return true;
    makeButton(root, "button_all_unlock_stage_dinner", [this](anim::CustomSprite*) {
        openDialogOnTop(DinnerFlagUnlockDialog::create(mapId), [this](EResultCode result) {
            if (result == RESULT_OK)
                close(RESULT_SHOW_WAY_TO_AREA);
        });
    });
    return true;
}

void DinnerMapUnlockDialog::showKeys()
{
    anim::Player* root = content();
    if (root == nullptr)
        return;
    // Counts the area's unlock materials instead of the friends' keys, capped at the three slots.
    // Each lit slot also swaps its sender picture for the video mark.
    const int count = std::min(materialCount(mapId), 3);
    for (int i = 1; i <= count; ++i) {
        const std::string keyPart = "maplock_key_key_on_1_" + std::to_string(i);
        root->setPartVisible("effect_" + std::to_string(i), true);
        root->setPartVisible(keyPart, true);
        anim::Player* key = root->getPartPlayer(keyPart);
        if (key == nullptr)
            continue;
        // Opacity has to pass through both the part and the player inside it; if either did not
        // cascade, a fade of the slot would not reach the images below that level.
        if (anim::CustomSprite* part = root->getPart(keyPart))
            part->setCascadeOpacityEnabled(true);
        key->setCascadeOpacityEnabled(true);
        key->hidePartImage("ui_medal_dummy");
        showWonKey(key, "ui_icon_video_1");
    }
}

// The :: is needed for the same reason as in MapUnlockDialog::showProgress.
void DinnerMapUnlockDialog::showProgress()
{
    // As the flags' line: the stars the dinner area before has won, of all it can.
    ::showProgress(content(), FlagUnlockDialog::dinnerProgress(mapId), "LS_MSG_FORMAT_MAPLOCK_STARS_HELD");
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
    // None, one or two keys give RESULT_UNLOCK_AREA_1; three or more give RESULT_UNLOCK_AREA_3, so
    // callers may pass an uncapped count.
    return keys >= 3 ? RESULT_UNLOCK_AREA_3 : RESULT_UNLOCK_AREA_1;
}

bool CompUnlockDialog::initWithMapId(int id)
{
    if (!BaseDialog::init())
        return false;
    mapId = id;
    anim::Player* root = player != nullptr ? player->getPartPlayer("dlg_maplock_2") : nullptr;
    // A layout without dlg_maplock_2 is used as a whole; only a dialog with no player at all skips
    // the rest.
    if (root == nullptr)
        root = player;
    if (root == nullptr)
        return true;
    // The thank-you gifts come with the friends' gifts; their buttons stay disabled until then.
    for (int i = 1; i <= 3; ++i) {
        prepareSlot(root, i);
        const std::string part = "button_all_clover_thank_" + std::to_string(i);
        if (anim::CustomSprite* thank = makeButton(root, part.c_str(), [](anim::CustomSprite*) {}))
            thank->setButtonEnabled(false);
    }
    // The keys are counted at the tap and not at set-up, so one that arrives while the dialog is
    // open still affects the result.
    makeButton(root, "button_all_bridge_1", [this](anim::CustomSprite*) { close(bridgeResult(keyCount(mapId))); });
    // The thanks wait for keys: the line over them says how many friends have sent one.
    const int keys = std::min(keyCount(mapId), 3);
    // Having no key gets a sentence of its own without a number; more than three keys read as
    // three.
    const std::string status = keys == 0
        ? uirole::textSource().getText("LS_MSG_MAPLOCK_NO_KEY_YET")
        : uitext::format(uirole::textSource().getText("LS_MSG_FORMAT_MAPLOCK_KEYS_SENT"), { keys });
    writeLine(root, "ui_txt_maplock_keys", status);
    // The other way past the barrier costs what the Unlock button charges: the master data's price.
    writeLine(root, "ui_txt_maplock_price",
        uitext::format(
            uirole::textSource().getText("LS_MSG_FORMAT_MAPLOCK_RUBY_PRICE"), { MapUnlockDialog::getRubyPrice() }));
    return true;
}

anim::Player* CompUnlockDialog::prepareSlot(anim::Player* root, int slot)
{
    // Key parts carry the slot's own number, while icon parts run seven ahead: slot 1 uses
    // set_user_8_set_user_8 and slot 3 uses set_user_8_set_user_10.
    const std::string keyPart = "maplock_key_key_on_2_" + std::to_string(slot);
    const std::string iconPart = "set_user_8_set_user_" + std::to_string(slot + 7);
    for (const std::string& name : { keyPart, iconPart }) {
        if (anim::CustomSprite* part = root->getPart(name))
            part->setCascadeOpacityEnabled(true);
        if (anim::Player* partPlayer = root->getPartPlayer(name))
            partPlayer->setCascadeOpacityEnabled(true);
    }
    anim::Player* icon = root->getPartPlayer(iconPart);
    if (icon != nullptr)
        icon->hidePartImage("ui_medal_dummy");
    // The icon goes back to the caller to be filled in, and is null when the layout has none for
    // this slot.
    return icon;
}

DinnerCompUnlockDialog* DinnerCompUnlockDialog::create(int id)
{
    auto* dialog = new (std::nothrow) DinnerCompUnlockDialog();
    return finish(dialog, dialog != nullptr && dialog->initWithMapId(id));
}

bool DinnerCompUnlockDialog::initWithMapId(int id)
{
    // Starts from the base set-up and not from CompUnlockDialog's, so the key and price lines are
    // not written here.
    if (!BaseDialog::init())
        return false;
    mapId = id;
    anim::Player* root = player != nullptr ? player->getPartPlayer("dlg_maplock_2") : nullptr;
    if (root == nullptr)
        root = player;
    if (root == nullptr)
        return true;
    const int count = materialCount(mapId);
    const std::string ownName = uirole::textSource().getText("LS_TEXT_QUROGAMI_NAME");
    for (int i = 1; i <= 3; ++i) {
        anim::Player* icon = prepareSlot(root, i);
        // With a count of 1, slot 1 shows a won key and slots 2 and 3 show the stock icon and
        // name. The count needs no cap, as the loop ends at 3. showWonKey tests the icon for null
        // itself; the other branch has to do it here.
        if (i <= count) {
            showWonKey(icon, "ui_icon_video");
        } else if (icon != nullptr) {
            CommonUtil::resetUserIcon(icon, "ui_usericon_qurogami");
            CommonUtil::setNameText(icon, ownName, engine::Vec2(0.5f, 0.5f), 18);
        }
        const std::string thank = "button_all_clover_thank_" + std::to_string(i);
        if (anim::CustomSprite* button = makeButton(root, thank.c_str(), [](anim::CustomSprite*) {}))
            button->setButtonEnabled(false);
    }
    // Counted again at the tap, as in the normal dialog, so the result may differ from what the
    // slots showed at set-up.
    makeButton(root, "button_all_bridge_1", [this](anim::CustomSprite*) { close(bridgeResult(materialCount(mapId))); });
    return true;
}
