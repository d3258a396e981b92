// The play window's skill gauge charge from deleted pieces, and the selectable guide that darkens
// what a skill (or item) cannot take.
//
//   piece deleted -> "event_ChargeSkill" -> playSkillCharge: sparkle at the piece
//     -> sparkle flies to the gauge's tip -> sound 91, chargeSkillPoint(false) -> sparkle removed
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/ui/CommonUtil.h"

#include <memory>

namespace {

constexpr const char* kChargeProject = "ch_puzzle";
constexpr const char* kChargeAnime = "ef_del_kon/ef_del_kon";
constexpr int kChargeSound = 91;

// Whether a charge of the character still counts: the play goes on, the character is in the deck
// and the gauge is not full.
bool chargeCounts(int quroId, bool playEnded)
{
    const PlayerData* data = PlayerInfo::getPlayerData();
    if (playEnded || data == nullptr || data->getActiveSkillPoint() > 99)
        return false;
    const PlayerQuroData* quro = data->getPlayerQuro(quroId);
    return quro != nullptr && quro->myQuroIndex >= 0;
}

} // namespace

void MainWnd::initSkillCharge()
{
    eventManager.addChargeSkillEventListener([this](int quroId, engine::Vec2 at) { playSkillCharge(quroId, at); });
}

engine::Vec2 MainWnd::getSkillGaugeTip()
{
    const PlayerData* data = PlayerInfo::getPlayerData();
    const int points = data != nullptr ? data->getActiveSkillPoint() : 0;
    return engine::Vec2(126.0f + 252.0f * static_cast<float>(points) / 100.0f, -580.0f);
}

void MainWnd::playSkillCharge(int quroId, const engine::Vec2& at)
{
    if (!chargeCounts(quroId, _gameEnded))
        return;
    std::weak_ptr<BaseWnd*> alive = _alive;
    // The charge itself, when the sparkle reaches the gauge; the state is read again there, since
    // the play may have ended or the gauge filled during the flight.
    auto arrive = [this, alive, quroId] {
        if (alive.expired() || *alive.lock() == nullptr || !chargeCounts(quroId, _gameEnded))
            return;
        if (PlayScreenServices* services = PlayScreenServices::getInstance())
            services->playSeOnChannel(kChargeSound, true);
        chargeSkillPoint(false);
    };
    anim::Player* sparkle = anim::Player::create();
    if (sparkle == nullptr || !anim::ResourceManager::getInstance()->isDataKeyExists(kChargeProject)
        || !sparkle->setData(kChargeProject) || !sparkle->hasAnime(kChargeAnime)) {
        // Without the art the gauge still charges.
        engine::log("MainWnd: no charge sparkle \"%s\"; the gauge charges without it", kChargeAnime);
        arrive();
        return;
    }
    sparkle->setName("skill_charge");
    sparkle->setPosition(at);
    addChild(sparkle, 4);
    sparkle->setPlayEndCallback([alive, arrive](anim::Player* ended) {
        if (alive.expired() || *alive.lock() == nullptr)
            return;
        ended->setPlayEndCallback(nullptr);
        ended->runAction(
            engine::Sequence::create(engine::MoveTo::create(CommonUtil::framesToSeconds(30), getSkillGaugeTip()),
                engine::CallFunc::create(arrive), engine::RemoveSelf::create(), nullptr));
    });
    sparkle->play(kChargeAnime, 1, 0);
}

void MainWnd::startSelectableGuide(const std::function<bool(QuroBase*)>& selectable)
{
    if (_board != nullptr) {
        _board->stopIdleHint();
        _board->playSelectableGuide(selectable);
    }
    setEventPointActive(false);
}

void MainWnd::stopSelectableGuide()
{
    if (_board != nullptr)
        _board->stopSelectableGuide();
    setEventPointActive(true);
}
