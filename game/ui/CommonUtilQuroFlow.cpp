// Character get and power-up follow-ups: update the player's record, then show the new-character,
// skill or conversion dialogs; each flow ends with the last dialog's result.
//
//   onGetQuro: maxed? convert + message : addQuro -> onGetQuroSucceed
//   onGetQuroSucceed: level 1? new-character dialog : level-up presentation ->
//       step rose? active-skill dialog -> rolling-skill dialog : rolling-skill dialog
// The window is held by every completion until the flow ends. A dialog that cannot be made counts
// as closed with 0 (logged), so no flow waits for ever.
#include "game/ui/CommonUtil.h"

#include "engine/core/CCLog.h"
#include "engine/scene/CCNode.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <memory>

namespace {

using Dialog = uirole::QuroFlowServices::ResultDialog;
using Closed = std::function<void(int)>;

constexpr int kSeNewQuro = 97;
constexpr int kSeSkill = 100;

std::shared_ptr<engine::Node> hold(engine::Node* window)
{
    if (window)
        window->retain();
    return std::shared_ptr<engine::Node>(window, [](engine::Node* node) {
        if (node)
            node->release();
    });
}

uirole::QuroFlowServices* services(const char* flow)
{
    uirole::QuroFlowServices* s = uirole::quroFlowServices();
    if (!s)
        engine::log("%s: no character services registered", flow);
    return s;
}

void open(uirole::QuroFlowServices& s, const std::shared_ptr<engine::Node>& window, Dialog dialog, int quroId,
    bool onTop, const Closed& onClosed)
{
    Closed done = [window, onClosed](int result) {
        if (onClosed)
            onClosed(result);
    };
    if (!s.openResultDialog(window.get(), dialog, quroId, onTop, done)) {
        engine::log(
            "character flow: result dialog %d for %d could not be made; going on", static_cast<int>(dialog), quroId);
        done(0);
    }
}

// After a presentation: the skill dialogs, sound 100 before each.
void showSkillDialogs(uirole::QuroFlowServices& s, const std::shared_ptr<engine::Node>& window, int quroId,
    int skillLevel, bool onTop, const Closed& onClosed)
{
    const bool stepRose = s.getSkillGrowthLevel(quroId, skillLevel - 1) < s.getSkillGrowthLevel(quroId, skillLevel);
    s.playSe(kSeSkill);
    if (!stepRose) {
        open(s, window, Dialog::RollingSkill, quroId, onTop, onClosed);
        return;
    }
    open(s, window, Dialog::ActiveSkill, quroId, onTop, [&s, window, quroId, onTop, onClosed](int) {
        s.playSe(kSeSkill);
        open(s, window, Dialog::RollingSkill, quroId, onTop, onClosed);
    });
}

} // namespace

void CommonUtil::onGetQuro(engine::Node* window, int quroId, const std::function<void(int)>& onClosed)
{
    uirole::QuroFlowServices* s = services("onGetQuro");
    if (!s) {
        if (onClosed)
            onClosed(0);
        return;
    }
    if (s->getQuroSkillLevel(quroId) > 0 && s->isQuroSkillLevelMax(quroId)) {
        s->convertMaxedQuro(quroId);
        showSkillLevelMaxDialog(window, quroId, onClosed);
        return;
    }
    s->addQuro(quroId);
    onGetQuroSucceed(window, quroId, onClosed);
}

void CommonUtil::showSkillLevelMaxDialog(engine::Node* window, int quroId, const std::function<void(int)>& onClosed)
{
    uirole::QuroFlowServices* s = services("showSkillLevelMaxDialog");
    if (!s) {
        if (onClosed)
            onClosed(0);
        return;
    }
    uirole::TextSource& texts = uirole::textSource();
    const bool ruby = s->getDeliverFlag(quroId) == 2;
    const std::string currency = texts.getText(ruby ? "LS_TEXT_RUBY" : "LS_TEXT_COIN");
    const int amount = s->getCommodityPrice(ruby ? 10 : 20);
    const std::string message
        = uitext::format(texts.getText("LS_MSG_FORMAT_SKILL_LEVEL_MAX"), { s->getQuroName(quroId), currency, amount });
    auto held = hold(window);
    Closed done = [held, onClosed](int result) {
        if (onClosed)
            onClosed(result);
    };
    if (!s->openMessageDialog(window, texts.getText("LS_TEXT_SKILL_LEVEL_MAX"), message, done)) {
        engine::log("showSkillLevelMaxDialog: the message for %d could not be made; going on", quroId);
        done(0);
    }
}

void CommonUtil::onGetQuroSucceed(engine::Node* window, int quroId, const std::function<void(int)>& onClosed)
{
    uirole::QuroFlowServices* s = services("onGetQuroSucceed");
    if (!s) {
        if (onClosed)
            onClosed(0);
        return;
    }
    auto held = hold(window);
    const int skillLevel = s->getQuroSkillLevel(quroId);
    if (skillLevel == 1) {
        s->playSe(kSeNewQuro);
        open(*s, held, Dialog::New, quroId, true, onClosed);
        return;
    }
    const int gachaType = s->getDeliverFlag(quroId) == 2 ? 1 : 2;
    s->playSkillLevelUp(window, gachaType, quroId, skillLevel,
        [s, held, quroId, skillLevel, onClosed] { showSkillDialogs(*s, held, quroId, skillLevel, true, onClosed); });
}

void CommonUtil::onPowerupQuroSucceed(engine::Node* window, int quroId, const std::function<void(int)>& onClosed)
{
    uirole::QuroFlowServices* s = services("onPowerupQuroSucceed");
    if (!s) {
        if (onClosed)
            onClosed(0);
        return;
    }
    s->addQuro(quroId);
    const int skillLevel = s->getQuroSkillLevel(quroId);
    auto held = hold(window);
    // The dialogs open at z-order 0 on the window shown then, not on this one.
    s->playPowerUp(quroId, skillLevel,
        [s, held, quroId, skillLevel, onClosed] { showSkillDialogs(*s, held, quroId, skillLevel, false, onClosed); });
}
