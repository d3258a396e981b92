// The serial-clear campaign on the stage dialog: the count and bonus tier, the time left, the
// one-time explanation and the offer to continue a broken chain.
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/master/CommodityMast.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/puzzle/screen/StageInfoDialog.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/AnimFontData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventNames.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

namespace {

// The price lookup, the purchase and the refusal all use this one id, so the price checked is that
// of the commodity the request names.
constexpr int32_t kContinueBonusId = 4000;

using playscreen::gameData;

// Turns a frame count into seconds at the director's current interval: at 1/60 s per frame, 30
// frames give 0.5 s. The interval is read when the action is built, so a later change of frame
// rate does not alter delays already made.
float frames(int count)
{
    return static_cast<float>(engine::Director::getInstance()->getAnimationInterval()) * static_cast<float>(count);
}

} // namespace

StageInfoDialog::~StageInfoDialog() = default;

// Null means no campaign for this dialog, and the set-up, refresh, countdown and explanation
// methods below then return without touching the layout. Missing game data does not exclude the
// campaign by itself; the lookup by stage id still decides.
const EventData* StageInfoDialog::getClearCampaignEvent() const
{
    const GameData* game = gameData();
    if (game != nullptr && (game->isEventMode() || game->isFestMode()))
        return nullptr;
    // The check above covers the mode the game is in, this one the kind of the dialog itself,
    // which derived dialogs answer by overriding these methods.
    if (isTrial() || isFest() || isDojo() || isCraft() || isDinner() || isSugoroku())
        return nullptr;
    const EventInfo* events = EventInfo::getInstance();
    return events != nullptr ? events->getHeldClearCampaignEvent(stageId) : nullptr;
}

// Picks the layout by the reward boost flags, so these must be set before the first call. The
// choice has to match the visibility set in refreshCampaignLayout, or the updates would go to the
// hidden layout.
anim::Player* StageInfoDialog::campaignLayout() const
{
    if (contentPlayer == nullptr)
        return nullptr;
    return contentPlayer->getPartPlayer(rewardBoost2 || rewardBoost3 ? "layout_clearcp" : "layout_clearcp_only");
}

void StageInfoDialog::initCampaign()
{
    const EventData* campaign = getClearCampaignEvent();
    if (campaign == nullptr)
        return;
    // A negative point asks for the one-time explanation. A retry dialog counts as 0 here, so it
    // never plays the explanation, whatever the event holds.
    const int32_t start = isRetry() ? 0 : campaign->getPoint();
    const bool withoutBoost = !(rewardBoost2 || rewardBoost3);
    refreshCampaignLayout(start < 0);
    if (anim::Player* layout = campaignLayout())
        makeButton(layout, "button_common_info", [this](anim::CustomSprite*) {
            // The button does nothing while the dialog is inactive, as during the explanation, so
            // no page opens over it.
            if (!isActive())
                return;
            if (BaseDialog* page
                = stagerole::stagePlayRequests().createFeatureDialog("ClearCPTutorialPageDialog", stageId))
                openDialogOnTop(page, nullptr);
        });
    if (start < 0)
        playClearCpTutorial(withoutBoost);
    // Only the first entry is looked at, and its first value must be 2 for the offer to open. The
    // one-frame delay keeps the offer from opening in the middle of the dialog's construction.
    const auto& extInfo = campaign->getDetails().extInfos;
    if (!extInfo.empty() && extInfo.front().first == 2)
        CommonUtil::delayCallFrames(
            this, [this] { openClearCpEventContinueDialog(); }, 1);
}

// Brings the whole campaign panel in line with the event's point: layout, digits, badges and time
// left. It can be called again at any time after construction, as it sets each part's visibility
// both ways rather than only showing parts.
void StageInfoDialog::refreshCampaignLayout(bool explanation)
{
    const EventData* campaign = getClearCampaignEvent();
    if (campaign == nullptr)
        return;
    shownCampaignCount = stageflow::campaignCount(campaign->getPoint(), explanation, isRetry());
    const int tier = shownCampaignCount.tier;
    const bool boost = rewardBoost2 || rewardBoost3;
    if (contentPlayer != nullptr) {
        contentPlayer->setPartVisible("layout_clearcp", boost);
        contentPlayer->setPartVisible("layout_clearcp_only", !boost);
    }
    anim::Player* layout = campaignLayout();
    if (layout == nullptr)
        return;
    // Tier 0 has no bonus to show, so the layout rests on its first frame; any other tier lets it
    // run.
    if (tier != 0)
        layout->resume();
    else
        layout->pauseAtFrame(0);
    layout->setPartVisible("ui_reward_coin_boost", rewardBoost2);
    layout->setPartVisible("ui_reward_coin_boost_1", rewardBoost3);
    if (anim::Player* digits = layout->getPartPlayer("num_set_center_clearcp"))
        CommonUtil::addDigitNumberSprite(digits, shownCampaignCount.count, 5);
    // At most one badge and its bonus layout show. Tier 2 shows only number 2 and tier 0 none; the
    // fifth pair stands apart because it serves tier 5 and everything above, so tier 7 shows it
    // too.
    for (int n = 1; n <= 4; ++n) {
        layout->setPartVisible("ui_clear_bonus_badge_" + std::to_string(n), tier == n);
        layout->setPartVisible("layout_clearcp_bonus_" + std::to_string(n), tier == n);
    }
    layout->setPartVisible("ui_clear_bonus_badge_5", tier > 4);
    layout->setPartVisible("layout_clearcp_bonus_5", tier > 4);
    // The time parts are made anew first and filled after. In the other order the new label would
    // stay empty and the new cell hidden until the next update.
    initCampaignTimeDisplay(layout);
    updateClearCpEventEndDate();
}

// The old references are dropped before anything is looked up, so when a holder is missing in this
// layout the update finds null and skips that part instead of writing to one from an earlier
// layout.
void StageInfoDialog::initCampaignTimeDisplay(anim::Player* layout)
{
    campaignCountdownCell = nullptr;
    campaignLabelStyle.reset();
    campaignLabelPlayer = nullptr;
    if (layout == nullptr)
        return;
    if (anim::Player* holder = layout->getPartPlayer("num_time_num_time_mission_1")) {
        campaignCountdownCell = CommonUtil::addNumberSpriteOfType(holder, 5, 0);
        // The digit count is the holder's (six digits in the art).
        if (campaignCountdownCell != nullptr)
            campaignCountdownCell->setVisible(false);
    }
    if (anim::Player* holder = layout->getPartPlayer("num_time_num_time_event_1")) {
        auto style = std::make_unique<AnimFontData>();
        // The style and its player are stored together and only after the style was set up, since
        // the update needs both to write the label.
        if (style->initWithPart(holder, "ui_dummy_systemfont")) {
            style->fontSize = uirole::textSource().getLanguage() == 0 ? 16 : 21;
            style->fontColor = engine::Color3B(255, 255, 255);
            (void)style->makeLabelOnPart(holder, "ui_systemfont_data", "");
            campaignLabelStyle = std::move(style);
            campaignLabelPlayer = holder;
        }
    }
}

// Shows the time left as a day label, a number cell or both, as campaignTime decides. With now at
// 400 and the end at 1000, 600 remain; an end at or before now gives 0.
void StageInfoDialog::updateClearCpEventEndDate()
{
    const EventData* campaign = getClearCampaignEvent();
    if (campaign == nullptr)
        return;
    const int64_t now = ClientState::services()->getServerTime();
    const int64_t end = campaign->getEndDate();
    // Both come from answers and the clock: a later end is subtracted unsigned.
    const int64_t remaining
        = end > now ? static_cast<int64_t>(static_cast<uint64_t>(end) - static_cast<uint64_t>(now)) : 0;
    const stageflow::CampaignTime time = stageflow::campaignTime(remaining);
    std::string label;
    if (time.days >= 1)
        label = uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_REMAINING_DAY"), { time.days });
    // The label is written even when it is empty, which clears the day text once less than one day
    // remains.
    if (campaignLabelStyle != nullptr && campaignLabelPlayer != nullptr)
        (void)campaignLabelStyle->makeLabelOnPart(campaignLabelPlayer, "ui_systemfont_data", label);
    if (campaignCountdownCell != nullptr) {
        if (time.cellShown)
            campaignCountdownCell->setNumber(time.cellValue);
        campaignCountdownCell->setVisible(time.cellShown);
    }
}

// Runs as one timed sequence: wait 30 frames, open, wait 180, start closing and set the digits,
// wait 30, then release the dialog. That is 240 frames, or 4 seconds at 60 frames per second.
void StageInfoDialog::playClearCpTutorial(bool layoutWithoutBoost)
{
    if (getClearCampaignEvent() == nullptr)
        return;
    // Held, not only made inactive: the dialog's opening ends within the explanation and would
    // make it active again.
    ++activationHold;
    // The hold taken here is given back in the sequence's last step, so each path through the
    // steps must reach that step, or the dialog stays inactive.
    setActive(false);
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    if (!registry->isDataKeyExists("ui_info"))
        registry->addData("ui/ui_info.abp");
    anim::Player* tutorial = anim::Player::create();
    const bool loaded = tutorial != nullptr && tutorial->setData("ui_info");
    // The steps below capture the bare pointer. Being a child of the dialog keeps the player alive
    // until the closing step removes it, so it is added even when its data did not load.
    if (tutorial != nullptr)
        addChild(tutorial, 0, "ClearCpTutorial");
    const std::string animation
        = layoutWithoutBoost ? "anm_clearcp_tuto/clearcp_qurogami_bonus_1" : "anm_clearcp_tuto/clearcp_qurogami_bonus";
    // Without the art the explanation still ends: its steps only wait.
    const bool playable = loaded && tutorial->hasAnime(animation);
    runAction(engine::Sequence::create(engine::DelayTime::create(frames(30)),
        engine::CallFunc::create([tutorial, playable, animation] {
            if (playable)
                tutorial->playSectionByLabel(animation, "open", "opened", 1);
        }),
        engine::DelayTime::create(frames(180)), engine::CallFunc::create([tutorial, playable, animation] {
            if (tutorial == nullptr)
                return;
            // With no animation to play, no end callback would come to remove the player, so it is
            // removed here directly.
            if (!playable) {
                tutorial->removeFromParent();
                return;
            }
            // Set only now, before the closing section starts: the opening section must end
            // without removing the player, which stays on screen through the 180 frames.
            tutorial->setPlayEndCallback([](anim::Player* ended) {
                ended->setPlayEndCallback(nullptr);
                ended->removeFromParent();
            });
            tutorial->playSectionByLabel(animation, "close", "closed", 1);
        }),
        engine::CallFunc::create([this, layoutWithoutBoost] {
            // The layout comes from the captured flag, the same boost state the animation was
            // chosen by. Only the digits change to 5; shownCampaignCount keeps its value.
            if (contentPlayer == nullptr)
                return;
            if (anim::Player* layout
                = contentPlayer->getPartPlayer(layoutWithoutBoost ? "layout_clearcp_only" : "layout_clearcp"))
                if (anim::Player* digits = layout->getPartPlayer("num_set_center_clearcp"))
                    CommonUtil::addDigitNumberSprite(digits, 5, 5);
        }),
        engine::DelayTime::create(frames(30)), engine::CallFunc::create([this] {
            // The hold is released before the event goes out, so listeners find the dialog no
            // longer held by the explanation.
            releaseActivationHold();
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                eventname::continueClearCpEventData);
        }),
        nullptr));
}

// Cancel sends the request with 0 and an affordable OK sends it with 1; any other result sends
// nothing.
void StageInfoDialog::openClearCpEventContinueDialog()
{
    ClearCpEventContinueDialog* offer = ClearCpEventContinueDialog::create(stageId);
    if (offer == nullptr)
        return;
    openDialogOnTop(offer, [this](EResultCode result) {
        HttpInfo* api = HttpInfo::getInstance();
        if (result == RESULT_CANCEL) {
            if (api != nullptr)
                api->reqBuyEventContinueBonus(nullptr, kContinueBonusId, 0);
            return;
        }
        if (result != RESULT_OK)
            return;
        const CommodityInfo* info = CommodityInfo::getInstance();
        const CommodityMast* row = info != nullptr ? info->getCommodityMast(kContinueBonusId) : nullptr;
        ClientState* state = ClientState::getInstance();
        const PlayerData* data = state != nullptr ? state->getPlayerData() : nullptr;
        // Rubies equal to the price are enough: at a price of 100, 100 buys and 99 does not. A
        // missing commodity row or missing player data takes the same way as too few rubies.
        if (row != nullptr && data != nullptr && data->getRuby() >= row->price) {
            if (api != nullptr)
                api->reqBuyEventContinueBonus(nullptr, kContinueBonusId, 1);
            return;
        }
        BaseDialog* lack = stagerole::stagePlayRequests().createFeatureDialog("RubyLackDialog", stageId);
        if (lack == nullptr)
            return;
        // The offer returns however the ruby dialog was closed, so the player can still accept it
        // after getting rubies, or cancel it.
        openDialogOnTop(lack, [this](EResultCode) { openClearCpEventContinueDialog(); });
    });
}
