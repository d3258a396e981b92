/*
 * Builds the dialogs that interrupt a stage: the paid continue offers, the pause menu and the
 * give-up question. Play mode and campaigns decide most art, animation and part names, so that
 * state is stored before the lookups that read it. ContinueDialog works out price, moves and
 * campaigns once; its variants change part names, add numbers or take over the cancel button.
 * Choices leave through close with a result code, while a lack of rubies is handled over the
 * offer, which stays open. Volume changes in the pause menu apply as the slider moves and are
 * saved on closing.
 */
#include "game/puzzle/screen/PlayDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/core/CCLog.h"
#include "engine/text/CCLabel.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/GogoQuroInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/master/CommodityMast.h"
#include "game/master/StageMast.h"
#include "game/puzzle/screen/PlayEndRules.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/GaugeSprite.h"

#include <algorithm>
#include <new>

namespace {

// Holds the dialog until init succeeds. A failed one is deleted directly, which is correct only
// because it hasn't been given to the autorelease pool yet. After autorelease the caller has to
// retain the dialog or add it to a parent to keep it. A null from a nothrow new passes straight
// through.
template <class T> T* finish(T* dialog)
{
    if (dialog == nullptr)
        return nullptr;
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

int currentMode()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr ? game->getPlayMode() : GameData::kNormalMode;
}

bool currentTrial()
{
    const GameData* game = GameData::getInstance();
    return game != nullptr && game->isTrialStage();
}

const char* pauseProject(int mode)
{
    switch (mode) {
    case GameData::kFestMode:
        return "ui/ui_pause_02_fes.abp";
    case GameData::kDojoMode:
        return "ui/ui_pause_03_dojo.abp";
    case GameData::kCraftMode:
        return "ui/ui_pause_04_craft.abp";
    case GameData::kSugorokuMode:
        return "ui/ui_pause_05_sugoroku.abp";
    default:
        return "ui/ui_pause_01_normal.abp";
    }
}

// Has to pair with pauseProject case by case: each key is the project's file name without folder
// and extension. Modes not listed, dinner and event among them, take the normal pair in both.
const char* pauseDataKey(int mode)
{
    switch (mode) {
    case GameData::kFestMode:
        return "ui_pause_02_fes";
    case GameData::kDojoMode:
        return "ui_pause_03_dojo";
    case GameData::kCraftMode:
        return "ui_pause_04_craft";
    case GameData::kSugorokuMode:
        return "ui_pause_05_sugoroku";
    default:
        return "ui_pause_01_normal";
    }
}

} // namespace

// --- continue offer -------------------------------------------------------------------------------

namespace {

bool isStopStagePlay()
{
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    return currentMode() == GameData::kSugorokuMode && board != nullptr && board->isStopStage();
}

// The serial-clear count of the campaign held for the stage, in normal and board-game play; 0
// when the campaign does not apply.
int clearCampaignCount(int mode, bool trial, int32_t stageId)
{
    if (trial || (mode != GameData::kNormalMode && mode != GameData::kSugorokuMode))
        return 0;
    const EventInfo* events = EventInfo::getInstance();
    const EventData* campaign = events != nullptr ? events->getHeldClearCampaignEvent(stageId) : nullptr;
    return campaign != nullptr ? std::max(0, campaign->getPoint()) : 0;
}

// The highest stage of the mode the player has cleared: the counter's bonus moves are for the
// stages beyond it, the ones the player is still trying.
int32_t progressStageId(int mode)
{
    // Event and dinner stages have cleared ids of their own, and comparing their stages with the
    // normal id would grant or refuse the bonus wrongly. A missing source gives 0, so a positive
    // stage id then counts as beyond it.
    if (mode == GameData::kEventMode) {
        const EventStageInfo* events = EventStageInfo::getInstance();
        return events != nullptr ? events->getClearedStageId() : 0;
    }
    if (mode == GameData::kDinnerMode) {
        const DinnerInfo* dinner = DinnerInfo::getInstance();
        return dinner != nullptr ? dinner->getClearedStageId() : 0;
    }
    const PlayerData* data = PlayerInfo::getPlayerData();
    return data != nullptr ? data->getLastClearedStageId() : 0;
}

using playscreen::commodityRow;

} // namespace

ContinueDialog* ContinueDialog::create(bool discount)
{
    return makeDialogWith<ContinueDialog>([discount](ContinueDialog* d) { return d->initWithDiscountFlg(discount); });
}

// The order matters: the campaign fields and commodity id come first because the pack, animation
// and panel names are chosen from them, then the base init, then price and moves, and last the
// panel's numbers and buttons. The variants call this before they add their own parts.
bool ContinueDialog::initWithDiscountFlg(bool discount)
{
    _discount = discount;
    const GameData* game = GameData::getInstance();
    const int mode = currentMode();
    const bool trial = currentTrial();
    const int32_t stageId = game != nullptr ? game->getStageId() : 0;
    const int used = game != nullptr ? game->getContinueCount() : 0;
    const PlayScreenServices* services = PlayScreenServices::getInstance();
    _clearCount = clearCampaignCount(mode, trial, stageId);
    _clearCampaign = _clearCount > 0;
    _campaign = services != nullptr && services->isContinueCampaignActive();
    _commodityId = playend::getContinueCommodityId(mode, _campaign, used);
    if (!BaseDialog::init())
        return false;
    storeCurrentSaleEvent();

    const CommodityMast* row = commodityRow(_commodityId);
    _price = row != nullptr ? row->price : 0;
    // A trial stage doesn't use the commodity's number: with a next move of 5 and 2 continues
    // used, it offers 5 + 2 = 7 moves.
    if (trial) {
        _moves = (game != nullptr ? game->getNextContinueMove() : 0) + used;
    } else {
        // The bonus is for stages past the player's progress, outside dojo play and the continue
        // campaign. With a row number of 5, a record count of 4 and 1 continue used, the offer is
        // 5 + min(4 - 1, 5) = 8 moves. A difference of 9 would still add only 5.
        const bool bonus = !_campaign && mode != GameData::kDojoMode && stageId > progressStageId(mode);
        const int counter = services != nullptr ? services->getStageRecordCount() : 0;
        _moves = (row != nullptr ? row->number : 0) + (bonus ? std::min(counter - used, 5) : 0);
    }
    const PlayerData* owner = PlayerInfo::getPlayerData();
    _buyable = owner != nullptr && owner->getUsableRuby() >= _price;

    if (player == nullptr)
        return true;
    anim::Player* panel = buttonParent();
    if (panel != nullptr) {
        for (const char* name :
            { "num_set_center_num_move_1", "num_set_center_num_move_2", "num_set_center_num_move_3" })
            if (anim::Player* digits = panel->getPartPlayer(name))
                CommonUtil::addDigitNumberSprite(digits, _moves, 5);
        // getDialogButtons ties RESULT_OK to the sale part, which is hidden here. The buy part
        // that stays gets its own handler instead, so a tap passes the ruby check in onBuyTapped
        // before the dialog can close.
        const auto [buyPart, standIn] = getBuyButtonParts();
        if (anim::Player* buy = panel->getPartPlayer(buyPart))
            CommonUtil::setDigitPartNumber(buy, _price, "num_set_right_num_%ddigit_1", 4);
        panel->setPartVisible(standIn, false);
        makeButton(panel, buyPart, [this](anim::CustomSprite*) { onBuyTapped(); });
        if (_clearCampaign)
            for (int n = 1; n <= 5; ++n) {
                // Badges 1 to 4 stand for exactly that count and badge 5 for more than 4, so a
                // count of 7 shows only number 5.
                const bool shown = n < 5 ? _clearCount == n : _clearCount > 4;
                panel->setPartVisible("ui_clear_bonus_badge_" + std::to_string(n), shown);
                panel->setPartVisible("layout_clearcp_bonus_" + std::to_string(n), shown);
            }
        // The first offer has used at 0 and shows part 1; from the fifth on, with used at 4 or
        // more, none of the four shows.
        if (_campaign)
            for (int n = 1; n <= 4; ++n)
                panel->setPartVisible("ui_dialog_continue_cp_continue_" + std::to_string(n), used == n - 1);
    }
    CommonUtil::setSaleShopBanner(player, getSaleTarget(), getStoredSaleEvent() == 0, nullptr);
    player->setPartVisible("menu_header_menu_header_ruby_1", false);
    return true;
}

anim::Player* ContinueDialog::buttonParent()
{
    return player != nullptr ? player->getPartPlayer(getButtonParentPart()) : nullptr;
}

// Before the flag is set, setActive(true) reaches the base as false, so an early activation has no
// effect. Deactivating goes through at any time.
void ContinueDialog::setActive(bool value)
{
    // Taps wait for the delayed opened step.
    BaseDialog::setActive(value && _acceptingTaps);
}

void ContinueDialog::opened()
{
    // The flag has to be set before setActive(true), which would otherwise be turned into false.
    // Until the 0.3 seconds are over, onBuyTapped finds the dialog inactive and ignores the tap.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([this] {
        _acceptingTaps = true;
        setActive(true);
    }),
        nullptr));
}

void ContinueDialog::onBuyTapped()
{
    if (!isActive())
        return;
    if (!_buyable) {
        // Short of rubies the buy says why; the offer stays open for the other choice.
        stagerole::stagePlayRequests().doRubyLack(this, nullptr, nullptr);
        return;
    }
    checkAndDoProc(
        this, [this] { close(RESULT_OK); }, false);
}

// Pack, animation and parent part test the clear campaign first and the continue campaign second.
// Keep the three in step when a case is added, or the buttons are looked for in a panel that
// doesn't belong to the running animation.
std::string ContinueDialog::getAnimePackName() const
{
    if (_clearCampaign)
        return _campaign ? "anm_dlg_clearcp_move_continue_cp" : "anm_dlg_clearcp_move";
    return _campaign ? "anm_dlg_move_continue_cp" : "anm_dlg_move";
}

// Commodity 202 has its own animation only when no campaign applies. With a clear campaign the
// pack changes but the animation name is dlg_move_ask in either case.
std::string ContinueDialog::getAnimationName() const
{
    if (_clearCampaign)
        return "dlg_move_ask";
    if (_campaign)
        return "dlg_move_continue_cp_ask";
    return _commodityId == 202 ? "dlg_move_ask_2nd" : "dlg_move_ask";
}

const char* ContinueDialog::getButtonParentPart() const
{
    if (_clearCampaign)
        return _campaign ? "dlg_clearcp_continue_cp_move_d_1" : "dlg_clearcp_move_ask_1";
    if (_campaign)
        return "dlg_move_continue_cp_dlg_ask";
    return _commodityId == 202 ? "dlg_move_dlg_move_ask_2nd_1" : "dlg_move_dlg_move_ask_1";
}

// The first name is the part made into the buy button, the second the sale part that init hides.
// The last digit follows the panel: 1 with a clear campaign, 2 without.
std::pair<const char*, const char*> ContinueDialog::getBuyButtonParts() const
{
    if (_clearCampaign)
        return { "button_num_ruby_change_2_1", "button_num_ruby_change_sale_1" };
    return { "button_num_ruby_change_2_2", "button_num_ruby_change_sale_2" };
}

// Buy stays first and cancel second, because SugorokuStopStageContinueDialog cuts the list after
// one entry to drop the cancel.
void ContinueDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    const char* parent = getButtonParentPart();
    if (_clearCampaign) {
        entries.push_back({ parent, "button_num_ruby_change_sale_1", RESULT_OK });
        entries.push_back({ parent, "button_common_cancel_1", RESULT_CANCEL });
    } else {
        entries.push_back({ parent, "button_num_ruby_change_sale_2", RESULT_OK });
        entries.push_back({ parent, "button_common_cancel_2", RESULT_CANCEL });
    }
}

SugorokuContinueDialog* SugorokuContinueDialog::create(bool discount)
{
    return makeDialogWith<SugorokuContinueDialog>(
        [discount](SugorokuContinueDialog* d) { return d->initWithDiscountFlg(discount); });
}

// Clears still missing out of 5, held within 0 to 5: a streak of 2 gives 3, a streak of 7 gives 0,
// and a negative one gives 5.
int SugorokuContinueDialog::clearsLeft(int counter)
{
    return std::max(0, std::min(5, 5 - counter));
}

bool SugorokuContinueDialog::initWithDiscountFlg(bool discount)
{
    if (!ContinueDialog::initWithDiscountFlg(discount))
        return false;
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    anim::Player* panel = buttonParent();
    if (anim::Player* digits = panel != nullptr ? panel->getPartPlayer("num_set_right_sugoroku_clear") : nullptr)
        CommonUtil::addNumberSprite(digits, clearsLeft(board != nullptr ? board->getData().stageClearStreak : 0), 5);
    return true;
}

// Unlike in the base, the names don't change with a clear campaign. The sale part here has to be
// the one getDialogButtons lists, since init hides it by this name.
std::pair<const char*, const char*> SugorokuContinueDialog::getBuyButtonParts() const
{
    return { "button_num_ruby_change_2_1", "button_num_ruby_change_sale_1" };
}

void SugorokuContinueDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ getButtonParentPart(), "button_num_ruby_change_sale_1", RESULT_OK });
    entries.push_back({ getButtonParentPart(), "button_common_cancel_1", RESULT_CANCEL });
}

SugorokuStopStageContinueDialog* SugorokuStopStageContinueDialog::create(bool discount)
{
    return makeDialogWith<SugorokuStopStageContinueDialog>(
        [discount](SugorokuStopStageContinueDialog* d) { return d->initWithDiscountFlg(discount); });
}

bool SugorokuStopStageContinueDialog::initWithDiscountFlg(bool discount)
{
    if (!ContinueDialog::initWithDiscountFlg(discount))
        return false;
    // The cancel was cut from the button list, so it is made here with its own handler. Its name
    // follows the same campaign test as the base list.
    if (anim::Player* panel = buttonParent())
        makeButton(panel, _clearCampaign ? "button_common_cancel_1" : "button_common_cancel_2",
            [this](anim::CustomSprite*) { onCancelTapped(); });
    return true;
}

void SugorokuStopStageContinueDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    // Only the buy button closes by itself; the cancel asks about the skip first.
    ContinueDialog::getDialogButtons(entries);
    // Relies on the base list putting the buy button first; with the order swapped, the cancel
    // would close at once without the question about the skip.
    entries.resize(1);
}

// Asks about the stage skip while the offer stays open underneath. OK goes on to the ruby check,
// other results close the offer as a cancel, and when no skip dialog can be made the cancel goes
// through directly.
void SugorokuStopStageContinueDialog::onCancelTapped()
{
    if (!isActive())
        return;
    const GameData* game = GameData::getInstance();
    engine::ValueMap args;
    args["stageId"] = engine::Value(game != nullptr ? game->getStageId() : 0);
    BaseDialog* skip = createFeatureDialog("SugorokuSkipDialog", args);
    if (skip == nullptr) {
        engine::log("SugorokuStopStageContinueDialog: no skip dialog; a plain cancel");
        close(RESULT_CANCEL);
        return;
    }
    openDialogOnTop(skip, [this](EResultCode result) {
        if (result == RESULT_OK)
            setUseSugorokuStageSkip();
        else
            close(RESULT_CANCEL);
    });
}

// Closes with the same RESULT_CANCEL as a plain refusal, so useStageSkip in SugorokuInfo is what
// tells the two apart and has to be set before close. The rubies are only compared with the price
// here, not taken.
void SugorokuStopStageContinueDialog::setUseSugorokuStageSkip()
{
    const CommodityMast* row = commodityRow(7101);
    const PlayerData* owner = PlayerInfo::getPlayerData();
    const int price = row != nullptr ? row->price : 0;
    if (owner == nullptr || owner->getRuby() < price) {
        // The ruby shop over the offer; the offer stays open for another choice whatever it ends in.
        stagerole::stagePlayRequests().doRubyLack(this, nullptr, nullptr);
        return;
    }
    if (SugorokuInfo* board = SugorokuInfo::getInstance())
        board->useStageSkip = true;
    close(RESULT_CANCEL);
}

GogoQuroContinueDialog* GogoQuroContinueDialog::create(bool discount)
{
    return makeDialogWith<GogoQuroContinueDialog>(
        [discount](GogoQuroContinueDialog* d) { return d->initWithDiscountFlg(discount); });
}

bool GogoQuroContinueDialog::initWithDiscountFlg(bool discount)
{
    const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
    // Read before the base init, because the panel and animation names depend on it. Without
    // GogoQuroInfo the type is 0, which takes the c layout just as type 3 does.
    _gogoType = gogo != nullptr ? gogo->gogoType : 0;
    if (!ContinueDialog::initWithDiscountFlg(discount))
        return false;
    anim::Player* panel = buttonParent();
    if (panel == nullptr || gogo == nullptr)
        return true;
    // Hangs a named, outlined label on a placeholder part. A part missing from the layout costs
    // only its own text; the others are still added.
    auto text = [panel](const char* part, const char* name, const std::string& value) {
        anim::CustomSprite* sprite = panel->getPart(part);
        if (sprite == nullptr)
            return;
        if (engine::Label* label
            = CommonUtil::createLabel(value, engine::Vec2(0.5f, 0.5f), engine::Color3B::WHITE, 34)) {
            label->enableOutline(engine::Color4B(163, 93, 47, 255), 3);
            label->setName(name);
            sprite->addChild(label);
        }
    };
    text("ui_dummy_systemfont_3", "ui_systemfont_participant", std::to_string(gogo->playerNum));
    text("ui_dummy_systemfont_4", "ui_systemfont_failure", std::to_string(gogo->failedPlayerNum));
    const MastList<GogoQuroRewardMast>* rewards = gogo->gogoQuroRewardMastMap.find(_gogoType);
    if (_gogoType == 1 || _gogoType == 2) {
        // Types 1 and 2 show a single sum, the first reward's amount, or 0 when the type has no
        // rewards.
        const int amount = rewards != nullptr && !rewards->empty() ? rewards->front()->amount : 0;
        text("ui_dummy_systemfont_2", "ui_systemfont_reward", CommonUtil::getCommaNumberStr(amount));
        return true;
    }
    if (_gogoType != 3)
        return true;
    int shown = 0;
    if (rewards != nullptr)
        for (const auto& gift : *rewards) {
            if (shown == kGiftSlots)
                break;
            // Counted before the slot is looked up, so a missing slot still uses up its number and
            // later gifts keep their places. Rewards beyond kGiftSlots aren't shown.
            ++shown;
            anim::Player* slot = panel->getPartPlayer("layout_set_gogo_quroquro_gift_" + std::to_string(shown));
            if (slot == nullptr)
                continue;
            CommonUtil::setRewardIcon(slot, "ui_gifticon_dummy", gift->commodityId, gift->paramId, false, false, false);
            if (anim::Player* count = slot->getPartPlayer("num_gift"))
                CommonUtil::addNumberSprite(count, gift->amount, 4);
        }
    // Hides the slots left without a gift: after 2 rewards the hiding starts at slot 3, and with
    // no rewards at slot 1.
    for (int n = shown + 1; n <= kGiftSlots; ++n)
        panel->setPartVisible("layout_set_gogo_quroquro_gift_" + std::to_string(n), false);
    return true;
}

// Types other than 1 and 2 share the c panel. getAnimationName splits the types the same way, and
// the two have to stay in step.
const char* GogoQuroContinueDialog::getButtonParentPart() const
{
    return _gogoType == 1 ? "dlg_gogo_quroquro_continue_a"
        : _gogoType == 2  ? "dlg_gogo_quroquro_continue_b"
                          : "dlg_gogo_quroquro_continue_c";
}

std::pair<const char*, const char*> GogoQuroContinueDialog::getBuyButtonParts() const
{
    return { "button_num_ruby_change_2_1", "button_num_ruby_change_sale_1" };
}

std::string GogoQuroContinueDialog::getAnimationName() const
{
    return _gogoType == 1 ? "continue_a" : _gogoType == 2 ? "continue_b" : "continue_c";
}

void GogoQuroContinueDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ getButtonParentPart(), "button_num_ruby_change_sale_1", RESULT_OK });
    entries.push_back({ getButtonParentPart(), "button_common_cancel_1", RESULT_CANCEL });
}

bool isGogoStagePlay()
{
    const GogoQuroInfo* gogo = GogoQuroInfo::getInstance();
    const GameData* game = GameData::getInstance();
    const ApiSessionHost* clock = ClientState::sessionHost();
    if (gogo == nullptr || game == nullptr || !clock->hasServerTime() || gogo->endTime <= clock->getServerTime())
        return false;
    bool target = false;
    for (int32_t id : gogo->targetStageIds)
        target = target || id == game->getStageId();
    // Being a target stage isn't enough: with a serial clear count of 0 the answer is still false,
    // and the pause menu doesn't switch off its restart button on this account.
    return target && gogo->serialClearCount >= 1;
}

// --- pause menu -----------------------------------------------------------------------------------

PauseDialog* PauseDialog::create()
{
    // Mode, trial and stop stage are fixed before init, because init looks up its panel by a name
    // chosen from all three. They are not read again while the menu is open.
    return makeDialogWith<PauseDialog>([](PauseDialog* d) {
        d->_mode = currentMode();
        d->_trial = currentTrial();
        d->_stopStage = isStopStagePlay();
        return d->init();
    });
}

bool PauseDialog::init()
{
    if (!BaseDialog::init())
        return false;
    anim::Player* panel = player != nullptr ? player->getPartPlayer(getButtonParentPart()) : nullptr;
    if (panel == nullptr)
        return true;
    setUpHeader(panel);
    setUpSliders(panel);
    showOwnButtonSet(panel);
    return true;
}

void PauseDialog::showOwnButtonSet(anim::Player* panel)
{
    // The fest menu holds both the fest's buttons and a trial stage's on one place; only the set
    // the dialog makes may show, or a player sees two buttons drawn over each other.
    if (_mode != GameData::kFestMode)
        return;
    for (const char* set : { "1", "2" }) {
        // Set 2 is the trial stage's and set 1 the usual fest one, matching the names in
        // getDialogButtons. With _trial true, set 1 compares false with true and is hidden, while
        // set 2 is shown.
        const bool own = (std::string(set) == "2") == _trial;
        for (const char* button : { "button_dlg_pose_giveup_", "button_dlg_pose_start_", "button_dlg_pose_restart_" })
            panel->setPartVisible(std::string(button) + set, own);
    }
}

void PauseDialog::setUpHeader(anim::Player* panel)
{
    const GameData* game = GameData::getInstance();
    if (game == nullptr)
        return;
    // Fest play gets a frame for the current term instead of a stage number. Without event data or
    // server time the term is 0.
    if (_mode == GameData::kFestMode) {
        const EventInfo* events = EventInfo::getInstance();
        const ApiSessionHost* clock = ClientState::sessionHost();
        const int term = events != nullptr && clock != nullptr && clock->hasServerTime()
            ? events->getCurrentFestTermId(game->getEventId(), clock->getServerTime())
            : 0;
        CommonUtil::setFestStageFrame(panel, term);
        return;
    }
    if (_mode == GameData::kDojoMode || _mode == GameData::kCraftMode || _mode == GameData::kSugorokuMode)
        return;
    const int32_t stageId = game->getStageId();
    // A trial stage is numbered by the player's trial id, other stages by their StageMast row, and
    // a number that can't be found shows as 0. The digit part differs too, ending in 2 for a
    // trial.
    if (_trial) {
        const PlayerData* data = PlayerInfo::getPlayerData();
        _headerNumber = data != nullptr ? data->findTrialStageId(stageId) : 0;
    } else {
        PlayModeServices* stages = ClientState::services();
        const StageMast* row = stages != nullptr ? stages->findStageMast(stageId) : nullptr;
        _headerNumber = row != nullptr ? row->stageNumber : 0;
    }
    if (anim::Player* digits
        = panel->getPartPlayer(_trial ? "num_set_l_num_prepare_stage_2" : "num_set_l_num_prepare_stage_1"))
        CommonUtil::addDigitNumberSprite(digits, _headerNumber, 5);
}

void PauseDialog::setUpSliders(anim::Player* panel)
{
    const PlayScreenServices* services = PlayScreenServices::getInstance();
    // Missing services count as full volume. The clamp keeps a value outside 0 to 1 from the
    // slider and gauge: 1.2 becomes 1.
    const float bgm = std::clamp(services != nullptr ? services->getBgmVolume() : 1.0f, 0.0f, 1.0f);
    const float se = std::clamp(services != nullptr ? services->getSeVolume() : 1.0f, 0.0f, 1.0f);
    panel->makeSliderWithButton(
        "slider_slider_1", [this](float value, bool) { onBgmSliderMoved(value); }, bgm);
    panel->makeSliderWithButton(
        "slider_slider_2", [this](float value, bool) { onSeSliderMoved(value); }, se);
    const std::string key = getDataKey();
    // Puts a GaugeSprite in place of the track's own gauge image. Null comes back when the track,
    // the sprite or the gauge part is missing, which is why the slider handlers test the gauge
    // before they use it.
    auto hangGauge = [panel, &key](const char* slider, float rate) -> GaugeSprite* {
        anim::Player* track = panel->getPartPlayer(slider);
        GaugeSprite* gauge = GaugeSprite::create(key, "ui_common", "ui_soundguage", "ui_soundguage_mask");
        if (track == nullptr || gauge == nullptr)
            return nullptr;
        if (track->hidePartImageAndGetPart("guage") == nullptr)
            return nullptr;
        track->addChildToPart("guage", gauge, 0);
        gauge->setRate(rate);
        return gauge;
    };
    _bgmGauge = hangGauge("slider_slider_1", bgm);
    _seGauge = hangGauge("slider_slider_2", se);
    // While other audio plays, the music slider gives way to a text; the effects slider stays.
    const bool other = services != nullptr && services->isOtherAudioPlaying();
    panel->setPartVisible("slider_slider_1", !other);
    panel->setPartVisible("ui_txt_bgm_other", other);
}

// The volume goes to the services on each move but is saved only in closed. A missing gauge
// doesn't stop the volume from being set.
void PauseDialog::onBgmSliderMoved(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        services->setBgmVolume(value);
    if (_bgmGauge != nullptr)
        _bgmGauge->setRate(value);
}

void PauseDialog::onSeSliderMoved(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        services->setSeVolume(value);
    if (_seGauge != nullptr)
        _seGauge->setRate(value);
}

void PauseDialog::closed()
{
    // Saving waits until closing, so a long drag doesn't save at each move. A failed save is
    // logged and doesn't keep the dialog from closing.
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        if (!services->saveSoundSettings())
            engine::log("PauseDialog: the sound settings could not be saved");
    BaseDialog::closed();
}

// Switches the restart button off as it is made, in normal play outside trial stages, while a
// clear campaign is held for the stage or isGogoStagePlay is true. Other buttons, and a null one,
// come back as the base made them.
anim::CustomSprite* PauseDialog::makeButtonWithResultCode(anim::Player* target, const char* part, EResultCode result)
{
    anim::CustomSprite* button = BaseDialog::makeButtonWithResultCode(target, part, result);
    if (button == nullptr || result != RESULT_RESTART || _mode != GameData::kNormalMode || _trial)
        return button;
    const GameData* game = GameData::getInstance();
    const EventInfo* events = EventInfo::getInstance();
    const bool campaign
        = game != nullptr && events != nullptr && events->getHeldClearCampaignEvent(game->getStageId()) != nullptr;
    if (campaign || isGogoStagePlay())
        button->setButtonEnabled(false);
    return button;
}

// Fest is tested before trial, so a fest trial uses the fest panel; that is why showOwnButtonSet
// has to sort out the buttons there. A stop stage has its own panel only in board-game play.
const char* PauseDialog::getButtonParentPart() const
{
    if (_mode == GameData::kFestMode)
        return "dlg_pause_fes_dlg_pause_1";
    if (_trial)
        return "dlg_pause_trial";
    switch (_mode) {
    case GameData::kDojoMode:
        return "dlg_pause_dojo";
    case GameData::kCraftMode:
        return "dlg_pause_craft_dlg_pause_1";
    case GameData::kSugorokuMode:
        return _stopStage ? "dlg_pause_sugoroku_bonus" : "dlg_pause_sugoroku";
    default:
        return "dlg_pose_dialog_pause";
    }
}

std::string PauseDialog::getProjectFile() const
{
    return pauseProject(_mode);
}

std::string PauseDialog::getDataKey() const
{
    return pauseDataKey(_mode);
}

// Fest and trial come first here too, in the order getButtonParentPart uses, so that pack and
// panel belong together. A stop stage shares the board game's pack and differs by animation name.
std::string PauseDialog::getAnimePackName() const
{
    if (_mode == GameData::kFestMode)
        return "anm_dlg_pause_fes";
    if (_trial)
        return "anm_dlg_pause_trial";
    switch (_mode) {
    case GameData::kDojoMode:
        return "anm_dlg_pause_dojo";
    case GameData::kCraftMode:
        return "anm_dlg_pause_craft";
    case GameData::kSugorokuMode:
        return "anm_dlg_pause_sugoroku";
    default:
        return "anm_dlg_pause";
    }
}

std::string PauseDialog::getAnimationName() const
{
    return _mode == GameData::kSugorokuMode && _stopStage ? "dlg_pause_bonus" : "dlg_pause";
}

// Dojo and craft offer no restart and give up with result codes of their own. A trial uses the
// parts ending in 2, and the board game leaves out restart, so RESULT_RESTART can't come from a
// button there.
void PauseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    const char* parent = getButtonParentPart();
    if (_mode == GameData::kCraftMode || _mode == GameData::kDojoMode) {
        entries.push_back(
            { parent, "button_dlg_pose_giveup_1", _mode == GameData::kCraftMode ? RESULT_GIVEUP_3 : RESULT_GIVEUP_2 });
        entries.push_back({ parent, "button_dlg_pose_start_1", RESULT_RESUME });
        return;
    }
    if (_trial) {
        entries.push_back({ parent, "button_dlg_pose_giveup_2", RESULT_GIVEUP_1 });
        entries.push_back({ parent, "button_dlg_pose_start_2", RESULT_RESUME });
        entries.push_back({ parent, "button_dlg_pose_restart_2", RESULT_RESTART });
        return;
    }
    entries.push_back({ parent, "button_dlg_pose_giveup_1", RESULT_GIVEUP_1 });
    entries.push_back({ parent, "button_dlg_pose_start_1", RESULT_RESUME });
    if (_mode != GameData::kSugorokuMode)
        entries.push_back({ parent, "button_dlg_pose_restart_1", RESULT_RESTART });
}

void PauseDialog::onAndroidBackKeyReleased()
{
    closeIfActive(RESULT_RESUME);
}

// --- give-up question -----------------------------------------------------------------------------

PauseGiveUpAskDialog* PauseGiveUpAskDialog::create()
{
    // The mode has to be in place before finish runs init, since the project, pack and button
    // names depend on it. With nothrow a failed allocation comes back as null, which finish passes
    // on.
    auto* dialog = new (std::nothrow) PauseGiveUpAskDialog();
    if (dialog != nullptr)
        dialog->_mode = currentMode();
    return finish(dialog);
}

std::string PauseGiveUpAskDialog::getProjectFile() const
{
    return pauseProject(_mode);
}

std::string PauseGiveUpAskDialog::getDataKey() const
{
    return pauseDataKey(_mode);
}

std::string PauseGiveUpAskDialog::getAnimePackName() const
{
    if (_mode == GameData::kDojoMode)
        return "anm_dlg_pause_dojo";
    if (_mode == GameData::kSugorokuMode)
        return "anm_dlg_pause_sugoroku";
    return "anm_dlg_pause";
}

std::string PauseGiveUpAskDialog::getAnimationName() const
{
    if (_mode == GameData::kDinnerMode)
        return "dlg_pause_giveup_dinner";
    if (_mode == GameData::kSugorokuMode)
        return "dlg_pause_giveup_sugoroku";
    return "dlg_pause_giveup";
}

// The panel has to fit the animation chosen in getAnimationName: dinner has its own of both. Dojo
// has its own panel and pack, though its animation name is the shared dlg_pause_giveup.
void PauseGiveUpAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    const char* parent = _mode == GameData::kDojoMode ? "dlg_pause_dojo_giveup"
        : _mode == GameData::kDinnerMode              ? "dlg_pause_dlg_pause_giveup_2"
        : _mode == GameData::kSugorokuMode            ? "dlg_pause_sugoroku_giveup"
                                                      : "dlg_pause_dlg_pause_giveup_1";
    entries.push_back({ parent, "button_common_cancel_1", RESULT_CANCEL });
    entries.push_back({ parent, "button_common_ok_1", RESULT_OK });
}

void PauseGiveUpAskDialog::onAndroidBackKeyReleased()
{
    // The back key counts as a refusal, so it can't give the stage up.
    closeIfActive(RESULT_CANCEL);
}

GogoQuroPauseGiveUpAskDialog* GogoQuroPauseGiveUpAskDialog::create()
{
    return finish(new (std::nothrow) GogoQuroPauseGiveUpAskDialog());
}

// The panel is the same whatever the play mode, so no mode is tested here.
void GogoQuroPauseGiveUpAskDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "gogo_quroquro_giveup", "button_common_cancel_1", RESULT_CANCEL });
    entries.push_back({ "gogo_quroquro_giveup", "button_common_ok_1", RESULT_OK });
}
