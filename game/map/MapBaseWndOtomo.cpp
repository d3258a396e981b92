// MapBaseWnd: the companion's gains after a stage. The count it added flies into the gauge, the
// gauge fills to the new count; a mission completed during play fills up, shows its reward and
// starts again on the next mission. The shown mission catches up with the current one at the end.
#include "game/map/MapBaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/MissionInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/QuroInfo.h"
#include "game/map/MapChainRoles.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/UiRoles.h"

namespace {

void run(const MapBaseWnd::Continuation& continuation)
{
    if (continuation)
        continuation();
}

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

} // namespace

void MapBaseWnd::syncOtomoMission()
{
    QuroInfo* quros = QuroInfo::getInstance();
    if (quros == nullptr)
        return;
    quros->prevOtomoQuroMissionId = quros->getOtomoQuroMissionId();
    quros->prevOtomoQuroMissionCount = quros->getOtomoQuroMissionCount();
    dispOtomoMission(false, true);
}

void MapBaseWnd::dispOtomoMission(bool hideOnly, bool showFinished)
{
    static const char* const kGaugeParts[]
        = { "menu_otomo_mission_gauge", "menu_otomo_mission_gauge_clear", "menu_otomo_mission_gauge_complet" };
    if (menuPlayer == nullptr)
        return;
    for (const char* part : kGaugeParts)
        menuPlayer->setPartVisible(part, false);
    menuPlayer->setPartVisible("button_common_info_1", false);
    otomoGaugePlayer = nullptr;
    const QuroInfo* quros = QuroInfo::getInstance();
    const GameData* game = GameData::getInstance();
    const uirole::ServerClock& clock = uirole::serverClock();
    if (hideOnly || quros == nullptr || !clock.hasServerTime()
        || quros->getOtomoQuroMissionEndDate() < clock.getServerTime()
        || (game != nullptr && game->isNormalMode() && !quros->otomoQuroMissionNormalMapValid))
        return;

    const OtomoQuroMissionMast* mission = findMission(quros->prevOtomoQuroMissionId);
    otomoStageId = maprole::mapFeatureState().getNextPlayableStageId();
    const int cleared = maprole::mapTutorials().getHighestClearedStageId();
    otomoGaugeState = 0;
    if (quros->prevOtomoQuroMissionId != 0 && otomoStageId == cleared && quros->otomoQuroDelCount <= 0) {
        otomoGaugeState = 1;
        maprole::StageRow row;
        if (game != nullptr && game->isNormalMode() && maprole::mapSession().findStageRow(otomoStageId, row)
            && !ClientState::services()->getStageListByMapId(row.areaNo + 1).empty()) {
            otomoGaugeState = 0;
            otomoStageId += 1;
        }
    } else if (mission == nullptr) {
        otomoGaugeState = 2;
    }
    if (!showFinished && otomoGaugeState != 0 && quros->otomoQuroDelCount < 1)
        return;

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
    if (mission == nullptr)
        return;
    if (otomoGauge != nullptr)
        otomoGauge->removeFromParent();
    otomoGauge = makeBar();
    if (otomoGauge == nullptr)
        return;
    const int shown = quros->prevOtomoQuroMissionCount;
    const int target = mission->targetCount;
    otomoGauge->setRate(shown >= 1 && target >= 1 ? static_cast<float>(shown) / static_cast<float>(target) : 0.0f);
    otomoGaugePlayer->hidePartImage("ui_map_otomo_mission_gauge");
    otomoGaugePlayer->addChildToPart("ui_map_otomo_mission_gauge", otomoGauge, 0);
}

void MapBaseWnd::effectAddOtomoQuro(const Continuation& onDone)
{
    QuroInfo* quros = QuroInfo::getInstance();
    const int count = quros != nullptr ? quros->otomoQuroDelCount : 0;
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
    addChild(effect);
    anim::Player* effectGauge = effect->getPartPlayer("menu_otomo_mission_gauge");
    GaugeSprite* bar = nullptr;
    if (effectGauge != nullptr) {
        effectGauge->setPartVisible("eff_otomo_mission_gauge_up", false);
        effectGauge->setPartVisible("eff_otomo_mission_gauge_full", false);
        const OtomoQuroMissionMast* mission = findMission(quros->prevOtomoQuroMissionId);
        const int target = mission != nullptr ? mission->targetCount : 0;
        bar = makeBar();
        if (bar != nullptr) {
            const int shown = quros->prevOtomoQuroMissionCount;
            bar->setRate(shown >= 1 && target >= 1 ? static_cast<float>(shown) / static_cast<float>(target) : 0.0f);
            effectGauge->hidePartImage("ui_map_otomo_mission_gauge");
            effectGauge->addChildToPart("ui_map_otomo_mission_gauge", bar, 0);
        }
        effectGauge->setPartVisible("num_time_mission", false);
    }
    otomoGaugePlayer->setVisible(false);
    if (menuPlayer != nullptr)
        menuPlayer->setPartVisible("button_common_info_1", false);
    effectAddOtomoQuroGauge(effectGauge, bar, [this, effect, onDone] {
        if (otomoGaugePlayer != nullptr)
            otomoGaugePlayer->setVisible(true);
        if (menuPlayer != nullptr)
            menuPlayer->setPartVisible("button_common_info_1", true);
        syncOtomoMission();
        effect->setVisible(false);
        run(onDone);
    });
}

void MapBaseWnd::effectAddOtomoQuroGauge(anim::Player* gaugePlayer, GaugeSprite* bar, const Continuation& done)
{
    CommonUtil::delayCallFrames(this, guarded([this, gaugePlayer, bar, done] {
        QuroInfo* quros = QuroInfo::getInstance();
        if (quros == nullptr) {
            run(done);
            return;
        }
        const int shownId = quros->prevOtomoQuroMissionId;
        const OtomoQuroMissionMast* mission = findMission(shownId);
        const int target = mission != nullptr ? mission->targetCount : 0;
        if (shownId == quros->getOtomoQuroMissionId()) {
            const int reached = quros->getOtomoQuroMissionCount();
            if (mission == nullptr || reached < 1 || target < 1 || bar == nullptr) {
                if (bar != nullptr)
                    bar->setRate(0);
                run(done);
                return;
            }
            bar->moveRate(
                [this, bar, done](float rate) {
                    playEffect(bar, "eff_otomo_mission_gauge/otomo_gauge_up", [this, done](anim::Player* effect) {
                        run(done);
                        effect->removeFromParent();
                        syncOtomoMission();
                    })->setPosition(rate * 200 - 100, 0);
                },
                nullptr, static_cast<float>(reached) / static_cast<float>(target), 1.0f / 30);
            return;
        }
        // The shown mission was completed during play: full, its reward, then the next one.
        const int reward = mission != nullptr ? mission->rewardCommodityId : 0;
        const auto rewarded = [this, gaugePlayer, bar, done, reward](anim::Player* full) {
            if (full != nullptr)
                full->retain();
            openOrSkip(maprole::mapDialogs().createFeatureDialog("OtomoMissionRewardGetDialog", std::to_string(reward)),
                guarded([this, gaugePlayer, bar, done, full] {
                    if (bar != nullptr)
                        bar->setRate(0);
                    if (QuroInfo* info = QuroInfo::getInstance()) {
                        info->prevOtomoQuroMissionId = info->getOtomoQuroMissionId();
                        info->prevOtomoQuroMissionCount = 0;
                    }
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
        bar->moveRate([bar, rewarded](float) { playEffect(bar, "eff_otomo_mission_gauge_full/gauge_full", rewarded); },
            nullptr, 1.0f, 1.0f / 30);
    }),
        62);
}
