/*
 * Passes a row tap on to the concrete list and carries a reward request from sending to its end.
 * The request goes through missionrequest::guarded, which makes the list inactive, and its answer
 * then takes one of three ways: event over, failure or success. Continuations that may outlast the
 * list hold its weak liveness token and test it before touching the list. The ticking list at the
 * end is separate and shares none of this.
 */
#include "game/features/missions/MissionListDialog.h"

#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "anim/CustomSprite.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/PlayerData.h"
#include "game/features/missions/MissionRequest.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

void MissionListDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

void MissionListDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    // A cell of another type gives null here and the tap is dropped, as it is while the list is
    // inactive, for instance with a reward request out.
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (row == nullptr || !isActive())
        return;
    // Copied before the clear, as the clear would empty the name passed on. Clearing before the
    // handler means one tap's name is handed on once, whatever the handler does to the rows.
    const std::string name = row->touchedPartName;
    row->touchedPartName.clear();
    touchRowButton(row->getIdx(), name);
}

void MissionListDialog::mergeReward(std::vector<RewardValue>& rewards, int commodityId, int paramId, int amount)
{
    // Both ids must match: with an entry {5, 0, 3}, adding 2 of (5, 0) makes its amount 5, while 2
    // of (5, 1) becomes a new entry.
    const auto same = std::find_if(rewards.begin(), rewards.end(),
        [&](const RewardValue& entry) { return entry.commodityId == commodityId && entry.paramId == paramId; });
    if (same != rewards.end())
        same->amount += amount;
    else
        rewards.push_back({ commodityId, paramId, amount });
}

PlayerData* MissionListDialog::playerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

void MissionListDialog::post(const char* eventName)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

ListLayer* MissionListDialog::hangTable(anim::Player* holder, _ListDataSource* source)
{
    // The source belongs to this method from the call on, so without a holder it is deleted here;
    // a caller must not use it after a null result.
    if (holder == nullptr) {
        delete source;
        return nullptr;
    }
    holder->update(0);
    return UIBaseLayer::createTableView(this, source, ListLayer::Direction::VERTICAL, holder);
}

std::function<void()> MissionListDialog::reactivator() const
{
    // Two tests are needed below: the token itself may be gone, or another holder may keep it
    // while the pointer inside is already null.
    std::weak_ptr<BaseWnd*> alive = _alive;
    return [alive] {
        const std::shared_ptr<BaseWnd*> self = alive.lock();
        if (self != nullptr && *self != nullptr)
            (*self)->setActive(true);
    };
}

std::function<void(EResultCode)> MissionListDialog::whileAlive(std::function<void(EResultCode)> step) const
{
    std::weak_ptr<BaseWnd*> alive = _alive;
    return [alive, step = std::move(step)](EResultCode result) {
        const std::shared_ptr<BaseWnd*> self = alive.lock();
        if (self != nullptr && *self != nullptr)
            step(result);
    };
}

void MissionListDialog::sendRewardRequest(const char* who, std::vector<int> endedCodes, const RewardSender& send,
    std::function<void(HttpData*)> received)
{
    HttpInfo* http = HttpInfo::getInstance();
    // Leaves before the list is made inactive, so it still takes touches.
    if (http == nullptr) {
        engine::log("%s: no API client; no reward requested", who);
        return;
    }
    // Copied because the callback can run after the caller's character pointer has gone.
    const std::string name = who;
    // Built before the send: guarded makes the list inactive at once, so even an answer arriving
    // inside send comes after that and its setActive(true) stands. The raw `this` is usable in the
    // callback because guarded tests the token first.
    const HttpInfo::Callback answered = missionrequest::guarded(
        this, _alive, who, [this, name, endedCodes, received = std::move(received)](HttpData* answer) {
            // A null answer counts as -1, so it takes the failure path unless the caller lists -1
            // as an ended code.
            const int code = answer != nullptr ? answer->getSystemResultCode() : -1;
            if (std::find(endedCodes.begin(), endedCodes.end(), code) != endedCodes.end()) {
                openDialogOnTop(EventEndDialog::create(), nullptr);
                return;
            }
            if (code != 0) {
                // A failure is never taken for a success: nothing changes, the list takes touches again.
                engine::log("%s: the reward answer reported %d; nothing received", name.c_str(), code);
                setActive(true);
                return;
            }
            // Nothing here makes the list active again after a success; that is left to
            // `received`.
            received(answer);
        });
    send(*http, answered);
}

void MissionListDialog::showHoldingLimitMessage()
{
    const std::function<void()> reactivate = reactivator();
    const uirole::TextSource& texts = uirole::textSource();
    CommonDialog::showMessage(texts.getText("LS_MSG_OVERFLOW_ITEM"), texts.getText("LS_TEXT_ACCEPT_ITEM"), 0,
        [reactivate](EResultCode) { reactivate(); });
}

void MissionListDialog::setEventBaseArt(anim::Player* page, const std::string& artId)
{
    anim::CustomSprite* base = page != nullptr ? page->getPart("dlg_base") : nullptr;
    if (base == nullptr)
        return;
    base->setCascadeOpacityEnabled(true);
    const std::string frameName = "ui_" + artId + "_dlg_base.png";
    // The laid-out picture is hidden after the frame is found, so an event without its own art
    // keeps it. An artId of "ev002" looks for "ui_ev002_dlg_base.png".
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
        page->hidePartImage("ui_ev001_dlg_base");
        page->addChildToPart("dlg_base", engine::Sprite::createWithSpriteFrame(frame), 0);
    }
}

void TickingListDialog::onEnter()
{
    UiListBaseDialog::onEnter();
    scheduleUpdate();
}

void TickingListDialog::onExit()
{
    unscheduleUpdate();
    UiListBaseDialog::onExit();
}

void TickingListDialog::update(float delta)
{
    UiListBaseDialog::update(delta);
    elapsed += delta;
    // Frames of 0.4 s add up to 0.4, 0.8 and 1.2, so the third one writes the time. The surplus
    // 0.2 is dropped, and one long frame of 3 s still gives a single call.
    if (elapsed < 1.0f)
        return;
    elapsed = 0;
    updateRemainTime();
}
