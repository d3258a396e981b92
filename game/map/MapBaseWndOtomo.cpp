// MapBaseWnd: the companion's gains after a stage. The count it added flies into the gauge, the
// gauge fills to the new count; a mission completed during play fills up, shows its reward and
// starts again on the next mission. The shown mission catches up with the current one at the end.
#include "game/map/MapBaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/MissionInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/QuroInfo.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapLookups.h"
#include "game/map/OtomoRewardWords.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/UiRoles.h"

#include <vector>

namespace {

using maplookup::run;

// Callers must expect null and treat it as no mission, which they show as a target of 0 or an
// empty reward text.
const OtomoQuroMissionMast* findMission(int missionId)
{
    const MissionInfo* missions = MissionInfo::getInstance();
    return missions != nullptr ? missions->otomoQuroMissionMastMap.find(missionId) : nullptr;
}

GaugeSprite* makeBar()
{
    return GaugeSprite::create(
        "ui_menu_main", "ui_otomo_mission", "ui_map_otomo_mission_gauge", "ui_map_otomo_mission_gauge_mask");
}

// A one-shot effect on a new "ui_menu_main" player; `then` runs when it ends, at once when the
// animation is missing.
anim::Player* playEffect(engine::Node* parent, const std::string& name, const std::function<void(anim::Player*)>& then)
{
    anim::Player* effect = anim::Player::create();
    (void)effect->setData("ui_menu_main");
    if (parent != nullptr)
        parent->addChild(effect);
    if (!effect->hasAnime(name)) {
        engine::log("MapBaseWnd: no companion effect %s", name.c_str());
        then(effect);
        return effect;
    }
    effect->restartEffects();
    effect->setPlayEndCallback([then](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        then(ended);
    });
    effect->play(name, 1, 0);
    return effect;
}

const engine::Color3B kOtomoWhite(255, 255, 255);

engine::Texture2D* companionTexture()
{
    // The first selected character stands for the companion. On null the callers leave the
    // "ch_dummy" picture as it is.
    const std::vector<int> selected = maprole::mapRolling().getSelectedQuroIds();
    uirole::IconServices* icons = uirole::iconServices();
    if (selected.empty() || icons == nullptr)
        return nullptr;
    return icons->getQuroTexture(selected.front());
}

} // namespace

// Called without a player it refreshes the menu's own gauge; the fly-in effect passes its copy of
// the gauge instead.
void MapBaseWnd::updateOtomoMissionTime(anim::Player* gauge)
{
    if (gauge == nullptr)
        gauge = otomoGaugePlayer;
    const QuroInfo* quros = QuroInfo::getInstance();
    if (gauge == nullptr || quros == nullptr)
        return;
    gauge->setPartVisible("num_time_mission", false);
    const long long left = quros->getOtomoQuroMissionEndDate() - uirole::serverClock().getServerTime();
    gauge->setPartLabel("ui_systemfont_count_down", CommonUtil::getLeftTimeStr(left), kOtomoWhite, 1, 1, 17.0f);
}

void MapBaseWnd::showOtomoStageNumber(anim::Player* gauge)
{
    if (gauge == nullptr)
        return;
    maprole::StageRow row;
    // The printed number is the stage row's own number, which need not equal the id. The id itself
    // is printed only when no row is found.
    const int number = maprole::mapSession().findStageRow(otomoStageId, row) ? row.stageNumber : otomoStageId;
    if (anim::Player* digits = gauge->getPartPlayer("num_set_l_num_prepare_stage_1"))
        CommonUtil::addDigitNumberSprite(digits, number, 5);
}

void MapBaseWnd::showOtomoQuro(anim::Player* gauge)
{
    if (gauge == nullptr)
        return;
    if (engine::Texture2D* texture = companionTexture())
        gauge->replaceCellMapTextureAll("ch_dummy", texture);
    gauge->update(0);
}

// The reward is that of the mission on show (prevOtomoQuroMissionId), not of the current one.
// After a change of mission the prev fields must be updated before this is called, or the old
// reward is drawn again.
void MapBaseWnd::showOtomoReward(anim::Player* gauge, bool visible)
{
    anim::Player* reward = gauge != nullptr ? gauge->getPartPlayer("otomo_mission_map_reward") : nullptr;
    if (reward == nullptr)
        return;
    const QuroInfo* quros = QuroInfo::getInstance();
    const OtomoQuroMissionMast* mission = quros != nullptr ? findMission(quros->prevOtomoQuroMissionId) : nullptr;
    const int commodity = mission != nullptr ? mission->rewardCommodityId : 0;
    // The icon's picture carries no count: the words under it say what the reward is and how long.
    if (gauge->getPart("ui_systemfont_reward_name") != nullptr) {
        gauge->setPartLabel("ui_systemfont_reward_name", mission != nullptr ? otomoreward::words(commodity) : std::string(),
            kOtomoWhite, 1, 1, 20.0f);
        gauge->setPartVisible("ui_systemfont_reward_name", visible);
    }
    // The companion boost has its own icon set with the companion on it.
    if (commodity == otomoreward::kBoost) {
        if (anim::Player* boost = reward->getPartPlayer("set_gift_otomo_boost_icon")) {
            for (const char* other :
                { "ui_gifticon_otomo_boost_5m", "ui_gifticon_otomo_boost_15m", "ui_gifticon_otomo_boost_1h" })
                boost->setPartVisible(other, false);
            boost->setPartVisible("ui_gifticon_otomo_boost_30m", true);
            if (engine::Texture2D* texture = companionTexture())
                boost->replaceCellMapTextureAll("ch_dummy", texture);
        }
        // One of the two icons follows `visible` and the other is forced off, in this branch and
        // in the one below. The same gauge player passes from mission to mission, so an icon left
        // on from a boost reward would otherwise show beside the next one.
        reward->setPartVisible("set_gift_otomo_boost_icon", visible);
        reward->setPartVisible("ui_gifticon_dummy", false);
        return;
    }
    CommonUtil::setRewardIcon(reward, "ui_gifticon_dummy", commodity, 0, true, false, false);
    reward->setPartVisible("set_gift_otomo_boost_icon", false);
    reward->setPartVisible("ui_gifticon_dummy", visible);
}

void MapBaseWnd::showOtomoCount(anim::Player* gauge, int count, int target)
{
    if (gauge == nullptr)
        return;
    gauge->setPartLabel("ui_systemfont_count",
        CommonUtil::getCommaNumberStr(count) + "/" + CommonUtil::getCommaNumberStr(target), kOtomoWhite, 1, 1, 20.0f);
}

void MapBaseWnd::showOtomoCountOf(anim::Player* gauge)
{
    const QuroInfo* quros = QuroInfo::getInstance();
    if (quros == nullptr)
        return;
    const OtomoQuroMissionMast* mission = findMission(quros->prevOtomoQuroMissionId);
    showOtomoCount(gauge, quros->prevOtomoQuroMissionCount, mission != nullptr ? mission->targetCount : 0);
}

// Makes the shown mission equal to the current one and redraws. The prev fields are written first
// because dispOtomoMission draws from them alone. It passes showFinished as true, so the finished
// look may appear even with no gain waiting.
void MapBaseWnd::syncOtomoMission()
{
    QuroInfo* quros = QuroInfo::getInstance();
    if (quros == nullptr)
        return;
    quros->prevOtomoQuroMissionId = quros->getOtomoQuroMissionId();
    quros->prevOtomoQuroMissionCount = quros->getOtomoQuroMissionCount();
    dispOtomoMission(false, true);
}

void MapBaseWnd::catchUpOtomoMission()
{
    // Nothing is redrawn when both id and count already match, so calling this after an effect
    // that has synced costs no rebuild.
    QuroInfo* quros = QuroInfo::getInstance();
    if (quros == nullptr
        || (quros->prevOtomoQuroMissionId == quros->getOtomoQuroMissionId()
            && quros->prevOtomoQuroMissionCount == quros->getOtomoQuroMissionCount()))
        return;
    if (otomoGaugePlayer != nullptr) {
        syncOtomoMission();
        return;
    }
    // No gauge here (a map that hides it): the next map that draws one draws the reached count.
    quros->prevOtomoQuroMissionId = quros->getOtomoQuroMissionId();
    quros->prevOtomoQuroMissionCount = quros->getOtomoQuroMissionCount();
}

int MapBaseWnd::getModeNextPlayableStageId() const
{
    return maprole::mapFeatureState().getNextPlayableStageId();
}

int MapBaseWnd::getModeHighestClearedStageId() const
{
    return maprole::mapTutorials().getHighestClearedStageId();
}

// Rebuilds the gauge from nothing: the three looks and the button are hidden first, then one look
// is chosen and filled. It can be called repeatedly.
void MapBaseWnd::dispOtomoMission(bool hideOnly, bool showFinished)
{
    static const char* const kGaugeParts[]
        = { "menu_otomo_mission_gauge", "menu_otomo_mission_gauge_clear", "menu_otomo_mission_gauge_complet" };
    if (menuPlayer == nullptr)
        return;
    for (const char* part : kGaugeParts)
        menuPlayer->setPartVisible(part, false);
    menuPlayer->setPartVisible("button_common_info_1", false);
    // Reset before the early returns, so a null player tells effectAddOtomoQuro and
    // catchUpOtomoMission that no gauge is drawn.
    otomoGaugePlayer = nullptr;
    const QuroInfo* quros = QuroInfo::getInstance();
    const GameData* game = GameData::getInstance();
    const uirole::ServerClock& clock = uirole::serverClock();
    if (hideOnly || quros == nullptr || !clock.hasServerTime()
        || quros->getOtomoQuroMissionEndDate() < clock.getServerTime()
        || (game != nullptr && game->isNormalMode() && !quros->otomoQuroMissionNormalMapValid))
        return;

    const OtomoQuroMissionMast* mission = findMission(quros->prevOtomoQuroMissionId);
    otomoStageId = getModeNextPlayableStageId();
    const int cleared = getModeHighestClearedStageId();
    // The state is the index into kGaugeParts: 0 the running gauge, 1 the clear look, 2 the
    // finished look.
    otomoGaugeState = 0;
    // Having nothing left to play shows as the next playable stage being equal to the highest
    // cleared one. While a gain still waits in otomoQuroDelCount, state 1 is put off, so the gain
    // has the running gauge to fly into if the mission is known.
    if (quros->prevOtomoQuroMissionId != 0 && otomoStageId == cleared && quros->otomoQuroDelCount <= 0) {
        otomoGaugeState = 1;
        maprole::StageRow row;
        // In normal mode the next area may already have stages although the next playable stage
        // has not moved on. If the last stage is 60 in area 4 and map 5 has stages, the gauge
        // stays in state 0 and announces stage 61.
        if (game != nullptr && game->isNormalMode() && maprole::mapSession().findStageRow(otomoStageId, row)
            && !ClientState::services()->getStageListByMapId(row.areaNo + 1).empty()) {
            otomoGaugeState = 0;
            otomoStageId += 1;
        }
    } else if (mission == nullptr) {
        otomoGaugeState = 2;
    }
    // With every stage cleared the run is still open and its count stands: the cleared look
    // says so whenever the map is built, rather than the gauge vanishing with days left.
    if (!showFinished && otomoGaugeState == 2 && quros->otomoQuroDelCount < 1)
        return;

    // Activity is tested at the moment of the tap, because this button outlives the call and the
    // map may be inactive by then.
    makeButton(menuPlayer, "button_common_info_1", [this](anim::CustomSprite*) {
        if (isActive())
            openDialogOnTop(maprole::mapDialogs().createFeatureDialog("OtomoMissionListDialog", {}), nullptr);
    });
    menuPlayer->setPartVisible("button_common_info_1", true);
    const char* part = kGaugeParts[otomoGaugeState];
    menuPlayer->setPartVisible(part, true);
    otomoGaugePlayer = menuPlayer->getPartPlayer(part);
    if (otomoGaugePlayer == nullptr)
        return;
    for (const char* effect : { "eff_otomo_mission_gauge_up", "eff_otomo_mission_gauge_full", "eff_otomo_add" })
        otomoGaugePlayer->setPartVisible(effect, false);
    if (otomoGaugeState == 0)
        showOtomoStageNumber(otomoGaugePlayer);
    showOtomoQuro(otomoGaugePlayer);
    showOtomoReward(otomoGaugePlayer, true);
    updateOtomoMissionTime(otomoGaugePlayer);
    // A finished run has no target, so neither a count nor a bar can be drawn; the look, the
    // companion and the time set above remain.
    if (mission == nullptr)
        return;
    showOtomoCount(otomoGaugePlayer, quros->prevOtomoQuroMissionCount, mission->targetCount);
    // This method runs again on every sync, so the old bar comes off first; otherwise bars would
    // pile up.
    if (otomoGauge != nullptr)
        otomoGauge->removeFromParent();
    otomoGauge = makeBar();
    if (otomoGauge == nullptr)
        return;
    const int shown = quros->prevOtomoQuroMissionCount;
    const int target = mission->targetCount;
    // A count of 30 with a target of 120 gives a rate of 0.25. Requiring both to be at least 1
    // rules out a division by zero and draws an empty bar instead.
    otomoGauge->setRate(shown >= 1 && target >= 1 ? static_cast<float>(shown) / static_cast<float>(target) : 0.0f);
    // The part's own picture is hidden so that only the masked bar placed on the same part shows
    // the fill.
    otomoGaugePlayer->hidePartImage("ui_map_otomo_mission_gauge");
    otomoGaugePlayer->addChildToPart("ui_map_otomo_mission_gauge", otomoGauge, 0);
}

// Plays the gain on a separate effect player holding its own copy of the gauge, while the menu's
// gauge is hidden. The closing continuation brings the real gauge back, syncs it and runs onDone.
void MapBaseWnd::effectAddOtomoQuro(const Continuation& onDone)
{
    QuroInfo* quros = QuroInfo::getInstance();
    const int count = quros != nullptr ? quros->otomoQuroDelCount : 0;
    // The gain is taken and zeroed before the early return, so the same one cannot be played
    // twice, and it is also used up on a map without a gauge.
    if (quros != nullptr)
        quros->otomoQuroDelCount = 0;
    if (otomoGaugePlayer == nullptr || count < 1) {
        run(onDone);
        return;
    }
    anim::Player* effect = anim::Player::create();
    (void)effect->setData("ui_menu_main");
    effect->setPlayEndCallback(nullptr);
    if (effect->hasAnime("anm_map_otomo_mission_eff/otomo_add"))
        effect->play("anm_map_otomo_mission_eff/otomo_add", 1, 0);
    if (engine::Texture2D* texture = companionTexture())
        effect->replaceCellMapTextureAll("ch_dummy", texture);
    if (anim::Player* digits = effect->getPartPlayer("num_set_center_num_move_1"))
        CommonUtil::addDigitNumberSprite(digits, count, 5);
    addChild(effect);
    // The effect's copy of the button gets an empty handler, so a tap on it opens nothing.
    if (effect->getPart("button_common_info_1") != nullptr)
        makeButton(effect, "button_common_info_1", [](anim::CustomSprite*) {});
    // The companion flies from the last cleared stage into the gauge.
    anim::Player* flying = anim::Player::create();
    (void)flying->setData("ui_menu_main");
    flying->setPlayEndCallback(nullptr);
    if (effect->getPart("otomo_add_position") != nullptr)
        effect->addChildToPart("otomo_add_position", flying, 0);
    else
        effect->addChild(flying);
    // Start point used when the last cleared stage has no button on this map.
    engine::Vec2 from(0, -500);
    const auto button = stageButtonPlayers.find(getModeHighestClearedStageId());
    if (button != stageButtonPlayers.end() && button->second != nullptr) {
        // The stage button's place is turned into the flying player's coordinates while that
        // player still sits at its parent's origin. There its own space matches the parent's,
        // which is what setPosition expects, so the conversion must come before setPosition.
        from = flying->convertToNodeSpace(button->second->convertToWorldSpace(engine::Vec2::ZERO));
        from.y += 184;
    }
    flying->setPosition(from);
    auto* start = engine::CallFunc::create([flying] {
        if (flying->hasAnime("anm_otomo_gauge_quro_add/otomo_quro_add_2"))
            flying->play("anm_otomo_gauge_quro_add/otomo_quro_add_2", 1, 0);
        if (engine::Texture2D* texture = companionTexture())
            flying->replaceCellMapTextureAll("ch_dummy", texture);
    });
    // The flight takes 18 frames and the player then removes itself. Nothing waits for it
    // directly: effectAddOtomoQuroGauge starts after 62 frames, by which time the flight is over.
    flying->runAction(
        engine::Sequence::create(start, engine::MoveTo::create(CommonUtil::framesToSeconds(18), engine::Vec2(0, -184)),
            engine::RemoveSelf::create(), nullptr));
    anim::Player* effectGauge = effect->getPartPlayer("menu_otomo_mission_gauge");
    GaugeSprite* bar = nullptr;
    if (effectGauge != nullptr) {
        effectGauge->setPartVisible("eff_otomo_mission_gauge_up", false);
        effectGauge->setPartVisible("eff_otomo_mission_gauge_full", false);
        // quros cannot be null here, since count was read from it and is at least 1.
        const OtomoQuroMissionMast* mission = findMission(quros->prevOtomoQuroMissionId);
        const int target = mission != nullptr ? mission->targetCount : 0;
        bar = makeBar();
        if (bar != nullptr) {
            // The copied bar starts at the count last shown, not the new one, so the fill visibly
            // runs from the old value to the new.
            const int shown = quros->prevOtomoQuroMissionCount;
            bar->setRate(shown >= 1 && target >= 1 ? static_cast<float>(shown) / static_cast<float>(target) : 0.0f);
            effectGauge->hidePartImage("ui_map_otomo_mission_gauge");
            effectGauge->addChildToPart("ui_map_otomo_mission_gauge", bar, 0);
        }
        showOtomoStageNumber(effectGauge);
        showOtomoQuro(effectGauge);
        showOtomoReward(effectGauge, true);
        showOtomoCountOf(effectGauge);
        updateOtomoMissionTime(effectGauge);
    }
    otomoGaugePlayer->setVisible(false);
    if (menuPlayer != nullptr)
        menuPlayer->setPartVisible("button_common_info_1", false);
    effectAddOtomoQuroGauge(effectGauge, bar, [this, effect, onDone] {
        // Made visible before the sync, because syncOtomoMission may point otomoGaugePlayer at a
        // different look; the old player would then stay hidden the next time it is needed.
        if (otomoGaugePlayer != nullptr)
            otomoGaugePlayer->setVisible(true);
        if (menuPlayer != nullptr)
            menuPlayer->setPartVisible("button_common_info_1", true);
        syncOtomoMission();
        effect->setVisible(false);
        run(onDone);
    });
}

// One pass fills the bar for the mission on show. If that mission is still the current one, the
// pass ends the effect. Otherwise it fills to the target, opens the reward dialog, switches to the
// current mission and schedules another pass. Shown at 80/100 with the current mission at 30/50,
// the first pass runs to 100/100 and the second from 0 to 30/50. Both gaugePlayer and bar may be
// null.
void MapBaseWnd::effectAddOtomoQuroGauge(anim::Player* gaugePlayer, GaugeSprite* bar, const Continuation& done)
{
    CommonUtil::delayCallFrames(this, guarded([this, gaugePlayer, bar, done] {
        QuroInfo* quros = QuroInfo::getInstance();
        if (quros == nullptr) {
            run(done);
            return;
        }
        showOtomoReward(gaugePlayer, true);
        showOtomoReward(otomoGaugePlayer, true);
        const int shownId = quros->prevOtomoQuroMissionId;
        const OtomoQuroMissionMast* mission = findMission(shownId);
        const int target = mission != nullptr ? mission->targetCount : 0;
        // Turns the moving rate back into a count, cutting off the fraction: a rate of 0.52 with a
        // target of 40 shows 20.
        const auto stepCount = [this, gaugePlayer, target](float rate) {
            showOtomoCount(gaugePlayer, static_cast<int>(rate * static_cast<float>(target)), target);
        };
        if (shownId == quros->getOtomoQuroMissionId()) {
            const int reached = quros->getOtomoQuroMissionCount();
            // With no progress, no target or no bar there is nothing to fill, so the bar is
            // emptied and the chain goes on at once.
            if (mission == nullptr || reached < 1 || target < 1 || bar == nullptr) {
                if (bar != nullptr)
                    bar->setRate(0);
                run(done);
                return;
            }
            bar->moveRate(
                [this, gaugePlayer, bar, done, reached, target](float rate) {
                    // The exact count is written at the end, because the truncation in stepCount
                    // can leave the text one short of it.
                    showOtomoCount(gaugePlayer, reached, target);
                    // The effect's x follows the end rate over a width of 200 centred on the bar:
                    // a rate of 0.25 gives 0.25 * 200 - 100 = -50.
                    playEffect(bar, "eff_otomo_mission_gauge/otomo_gauge_up", [this, done](anim::Player* effect) {
                        run(done);
                        effect->removeFromParent();
                        syncOtomoMission();
                    })->setPosition(rate * 200 - 100, 0);
                },
                stepCount, static_cast<float>(reached) / static_cast<float>(target), 1.0f / 30);
            return;
        }
        // The shown mission was completed during play: full, its reward, then the next one.
        const int reward = mission != nullptr ? mission->rewardCommodityId : 0;
        // Continuation of the full bar. It is also called with null when there is no bar and so no
        // effect to wait for.
        const auto rewarded = [this, gaugePlayer, bar, done, reward](anim::Player* full) {
            showOtomoReward(gaugePlayer, false);
            // The effect player stays referenced until the dialog's continuation has removed it;
            // the release there balances this retain.
            if (full != nullptr)
                full->retain();
            openOrSkip(maprole::mapDialogs().createFeatureDialog("OtomoMissionRewardGetDialog", std::to_string(reward)),
                guarded([this, gaugePlayer, bar, done, full] {
                    if (bar != nullptr)
                        bar->setRate(0);
                    if (QuroInfo* info = QuroInfo::getInstance()) {
                        // The shown mission jumps straight to the current one, even if several
                        // were completed in between, so one reward dialog opens for the whole
                        // jump. The count restarts at 0 to match the emptied bar.
                        info->prevOtomoQuroMissionId = info->getOtomoQuroMissionId();
                        info->prevOtomoQuroMissionCount = 0;
                    }
                    // This only schedules the next pass 62 frames ahead, so the full effect below
                    // is gone before the bar starts to move again.
                    effectAddOtomoQuroGauge(gaugePlayer, bar, done);
                    if (full != nullptr) {
                        full->removeFromParent();
                        full->release();
                    }
                }));
        };
        if (bar == nullptr) {
            rewarded(nullptr);
            return;
        }
        bar->moveRate(
            [this, gaugePlayer, bar, rewarded, target](float) {
                // Shown as target of target, since the bar was driven to a rate of 1; the reward
                // follows once the full effect has ended.
                showOtomoCount(gaugePlayer, target, target);
                playEffect(bar, "eff_otomo_mission_gauge_full/gauge_full", rewarded);
            },
            stepCount, 1.0f, 1.0f / 30);
    }),
        62);
}
