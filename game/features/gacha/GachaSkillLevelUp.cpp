/*
 * Plays the presentation shown when a drawn or strengthened character gains a skill level, with
 * two gauges that fill towards the next growth record. The public entry points pick an animation
 * and hand over to present, which builds the player on a window, dresses it with the character and
 * starts both gauges. Each gauge takes its numbers and rates from gaugeMove. Play-out, skip button
 * and missing animation meet in one finish closure, which stops the loop sound, removes the player
 * and reports a single result.
 */
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/QuroInfo.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/features/gacha/GachaWnd.h"
#include "game/master/QuroMast.h"
#include "game/master/QuroSkillGrowthMast.h"
#include "game/puzzle/Quro.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/UiFrameRoles.h"

#include <algorithm>
#include <memory>

namespace {

// Also serves as the channel number: the default sounds loop a sound on the channel of its own id,
// so stopChannel takes this same value.
constexpr int kSeGaugeLoop = 145;
constexpr int kSeGaugeMax = 146;
// Shared by the gauge movement and the looping sound, so that both start after the same wait.
constexpr int kGaugeDelayFrames = 60;
constexpr int kWaitAnime = 54;
constexpr int kZOrder = 3;

float clamped(float rate)
{
    return std::clamp(rate, 0.0f, 1.0f);
}

void levelUpEffect(anim::Player* presentation, const char* part)
{
    anim::Player* effect = anim::Player::create();
    effect->setData("ui_zqlist");
    effect->play("eff_txt_levelup/eff_txt_levelup", 1);
    presentation->addChildToPart(part, effect, 1);
}

// Runs the presentation on a window; power-up has its own animation and never offers skip all.
void present(engine::Node* host, const std::string& animation, int quroId, int skillLevel, bool skipAll,
    const GachaResultDialog::Presented& callback)
{
    // Without a window the caller's flow still has to go on, so the callback gets OK before
    // present returns. Callers must not count on it coming later.
    if (host == nullptr) {
        if (callback)
            callback(RESULT_OK);
        return;
    }
    anim::Player* presentation = anim::Player::create();
    presentation->setData("ui_zqlist");
    host->addChild(presentation, kZOrder);
    // Shared by every copy of finish, since each std::function holds its own copy of the closure;
    // a plain captured bool would let the play end and the skip button both report.
    auto reported = std::make_shared<bool>(false);
    const auto finish = [presentation, callback, reported](EResultCode code) {
        if (*reported)
            return;
        *reported = true;
        // A skip can come while the gauges are still moving, before the rolling gauge has stopped
        // the loop.
        GachaWnd::sounds().stopChannel(kSeGaugeLoop);
        presentation->setPlayEndCallback(nullptr);
        // Removal may drop the last reference while the callback still has to run, so the player
        // is held until after it.
        presentation->retain();
        presentation->removeFromParent();
        if (callback)
            callback(code);
        presentation->release();
    };
    if (!presentation->hasAnime(animation)) {
        // Nothing would end it: it ends a frame later, as played out.
        CommonUtil::delayCallFrames(
            presentation, [finish] { finish(RESULT_OK); }, 1);
        return;
    }
    presentation->setPlayEndCallback([finish](anim::Player*) { finish(RESULT_OK); });
    presentation->play(animation, 1);

    if (Quro* quro = Quro::create(quroId)) {
        quro->setupAnime(kWaitAnime, true, nullptr);
        // The part's own picture is hidden, because the live character is hung on the same part
        // and both would show.
        if (anim::Player* wait = presentation->getPartPlayer("ch_gacha_2_ch_gacha_wait_1"))
            wait->setVisible(false);
        presentation->addChildToPart("ch_gacha_2_ch_gacha_wait_1", quro, 1);
    }
    const QuroMast* row = QuroInfo::getInstance()->getQuroMast(quroId);
    if (row != nullptr)
        CommonUtil::setTwoLineName(
            presentation->getPartPlayer("gacha_name"), row->quroName, row->productionName, "ui_dummy_systemfont_name1");

    presentation->setPartVisible("eff_txt_levelup_1", false);
    presentation->pausePartAtFrame("eff_txt_levelup_1", 0);
    GachaResultDialog::playSkillLevelUpGauge(presentation->getPartPlayer("gacha_guage_skill"), quroId, skillLevel,
        row != nullptr ? row->activeSkillGrowthId : 0, [presentation] {
            levelUpEffect(presentation, "eff_txt_levelup_skill");
            GachaWnd::sounds().play(kSeGaugeMax);
        });
    presentation->setPartVisible("eff_txt_levelup_2", false);
    presentation->pausePartAtFrame("eff_txt_levelup_2", 0);
    GachaResultDialog::playSkillLevelUpGauge(presentation->getPartPlayer("gacha_guage_rolling"), quroId, skillLevel,
        row != nullptr ? row->mapSkillGrowthId : 0, [presentation] {
            // The skill gauge's handler leaves the loop running; this one stops it. When the
            // rolling gauge gains no level, the loop goes on until finish.
            levelUpEffect(presentation, "eff_txt_levelup_rolling");
            GachaWnd::sounds().stopChannel(kSeGaugeLoop);
            GachaWnd::sounds().play(kSeGaugeMax);
        });
    // On the presentation's own clock: a skip or the end takes the delayed start with it.
    CommonUtil::delayCallFrames(
        presentation, [] { GachaWnd::sounds().loopOnChannel(kSeGaugeLoop); }, kGaugeDelayFrames);
    // Without skip all the button part is hidden and gets no handler, so such a presentation ends
    // only by playing out.
    if (!skipAll) {
        presentation->setPartVisible("button_skip_all_skip_all_1", false);
        return;
    }
    // A code of its own, so that a caller walking several results can tell leaving them all from
    // finishing one.
    presentation->makeButton(
        "button_skip_all_skip_all_1", [finish](anim::CustomSprite*) { finish(GachaResultDialog::kSkipAll); });
}

} // namespace

// Works out where a gauge starts and ends for the step from skillLevel - 1 to skillLevel. Take a
// before record that requires 1 and a next one that requires 5, a span of 4. Reaching skill level
// 3 moves the gauge from (2 - 1) / 4 = 0.25 to (3 - 1) / 4 = 0.5. Reaching 5 moves it from 0.75 to
// 1, and levelUp is set if the record found for 5 has a higher level.
GachaResultDialog::GaugeMove GachaResultDialog::gaugeMove(int quroId, int skillLevel, int growthId)
{
    GaugeMove move;
    const QuroInfo* quros = QuroInfo::getInstance();
    const QuroMast* row = quros->getQuroMast(quroId);
    const QuroSkillGrowthMast* before = quros->getSkillGrowthMast(growthId, skillLevel - 1);
    const QuroSkillGrowthMast* after = quros->getSkillGrowthMast(growthId, skillLevel);
    const QuroSkillGrowthMast* top = row != nullptr ? quros->getSkillGrowthMast(growthId, row->maxSkillLv) : nullptr;
    move.levelBefore = before != nullptr ? before->level : 0;
    // Falls back to the old level, so a missing record does not look like a drop to 0.
    move.levelAfter = after != nullptr ? after->level : move.levelBefore;
    move.levelTop = top != nullptr ? top->level : 0;
    const QuroSkillGrowthMast* next = before != nullptr ? quros->getNextSkillGrowthMast(before) : nullptr;
    // Equal required levels would make the span 0 and the divisions below invalid.
    if (before == nullptr || after == nullptr || next == nullptr || next->requiredLevel == before->requiredLevel) {
        // At the top (or without records) there is no span to fill: the gauge stands full.
        move.from = move.to = before != nullptr && next == nullptr ? 1.0f : 0.0f;
        return move;
    }
    const float span = static_cast<float>(next->requiredLevel - before->requiredLevel);
    move.from = clamped(static_cast<float>(skillLevel - 1 - before->requiredLevel) / span);
    move.to = clamped(static_cast<float>(skillLevel - before->requiredLevel) / span);
    move.moves = true;
    move.levelUp = after->level > before->level;
    return move;
}

// Sets the numbers at once, then places the bar at its starting rate and moves it after the delay.
// The new level's number stays hidden until the movement's callback swaps it with the old one.
void GachaResultDialog::playSkillLevelUpGauge(
    anim::Player* gauge, int quroId, int skillLevel, int growthId, const std::function<void()>& onLevelUp)
{
    if (gauge == nullptr)
        return;
    const GaugeMove move = gaugeMove(quroId, skillLevel, growthId);
    CommonUtil::addNumberSpriteTo(gauge->getPartPlayer("num_quro_level_now"), move.levelBefore, 6);
    CommonUtil::addNumberSpriteTo(gauge->getPartPlayer("num_quro_level_max"), move.levelTop, 6);
    gauge->setPartVisible("num_quro_level_after", false);
    // Stays empty when the growth level does not rise; the bar then moves without swapping numbers
    // or calling onLevelUp.
    std::function<void()> arrival;
    if (move.levelUp) {
        CommonUtil::addNumberSpriteTo(gauge->getPartPlayer("num_quro_level_after"), move.levelAfter, 4);
        arrival = [gauge, onLevelUp] {
            gauge->setPartVisible("num_quro_level_after", true);
            gauge->setPartVisible("num_quro_level_now", false);
            if (onLevelUp)
                onLevelUp();
        };
    }
    GaugeSprite* bar = GaugeSprite::create("ui_zqlist", "ui_gacha_guage", "ui_gacha_guage", "ui_gacha_guage_mask");
    if (bar == nullptr) {
        engine::log("GachaResultDialog: no gauge art; the gauge of character %d stays away", quroId);
        return;
    }
    bar->setRate(move.from);
    // The part's own image would otherwise show beside the bar that takes its place.
    gauge->hidePartImage("ui_gacha_guage");
    gauge->addChildToPart("ui_gacha_guage", bar, 1);
    if (!move.moves)
        return;
    const float target = move.to;
    // The delay is tied to the bar, because the closure uses the bar's raw pointer.
    CommonUtil::delayCallFrames(
        bar,
        [bar, target, arrival] {
            bar->moveRate(
                [arrival](float) {
                    if (arrival)
                        arrival();
                },
                nullptr, target, 1.0f / 30.0f);
        },
        kGaugeDelayFrames);
}

void GachaResultDialog::playSkillLevelUp(
    BaseWnd* wnd, int gachaType, int quroId, int skillLevel, bool skipAll, const Presented& callback)
{
    present(wnd, gachaType == 2 ? "anm_gacha_after/gacha_get_tapi" : "anm_gacha_after/gacha_get_quro", quroId,
        skillLevel, skipAll, callback);
}

void GachaResultDialog::playSkillLevelUp(
    BaseWnd* wnd, int quroId, int skillLevel, bool skipAll, const Presented& callback)
{
    const QuroMast* row = QuroInfo::getInstance()->getQuroMast(quroId);
    // Turns the character's record into a gacha type: deliverFlag 2 gives 1, and anything else, a
    // missing record included, gives 2.
    playSkillLevelUp(wnd, row != nullptr && row->deliverFlag == 2 ? 1 : 2, quroId, skillLevel, skipAll, callback);
}

void GachaResultDialog::playPowerUp(int quroId, int skillLevel, const Presented& callback)
{
    const QuroMast* row = QuroInfo::getInstance()->getQuroMast(quroId);
    // Played on whatever window is current; if there is none, present reports OK straight away.
    BaseWnd* wnd = uirole::currentWindow().getCurrentWnd();
    present(wnd,
        row != nullptr && row->deliverFlag == 2 ? "anm_gacha_after/gacha_powerup_quro"
                                                : "anm_gacha_after/gacha_powerup_tapi",
        quroId, skillLevel, false, callback);
}
