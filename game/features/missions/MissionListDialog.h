// The base of the mission lists: a list hung on its page by its view, row touches handed on by
// the part name tapped, and the small continuations the lists share. Main thread only.
#pragma once

#include "game/api/HttpInfo.h"
#include "game/ui/RewardValue.h"
#include "game/ui/UiListBaseDialog.h"

#include <functional>
#include <string>
#include <vector>

class _ListDataSource;
class PlayerData;

class MissionListDialog : public UiListBaseDialog {
public:
    // The system result of a reward answer once the event has ended.
    static constexpr int kEventEndedResult = 10902;

    // Every mission list closes by its close button with 1.
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    // A row's button part was tapped (its name; empty for the row itself).
    virtual void touchRowButton(std::int64_t index, const std::string& partName) = 0;

    // Adds the amount to the entry of the same commodity and param, or appends one.
    static void mergeReward(std::vector<RewardValue>& rewards, int commodityId, int paramId, int amount);
    static PlayerData* playerData();
    static void post(const char* eventName);

protected:
    MissionListDialog() = default;
    ~MissionListDialog() override = default;

    // The list over the holder's anchor; built before its rows, it hangs by its view so the rows
    // stay on the page.
    ListLayer* hangTable(anim::Player* holder, _ListDataSource* source);
    // Makes this list active again if it still lives (a dialog over it closed without the
    // framework doing so).
    std::function<void()> reactivator() const;
    // Runs the step only while this list lives.
    std::function<void(EResultCode)> whileAlive(std::function<void(EResultCode)> step) const;

    // The holding-limit message in place of a reward's presentation; the list takes touches again
    // when it closes.
    void showHoldingLimitMessage();
    // The event's own base picture "ui_<artId>_dlg_base.png" on the part "dlg_base" of the page,
    // in place of the laid-out one, when the sprite frames hold it.
    static void setEventBaseArt(anim::Player* page, const std::string& artId);

    // A reward request: the list is inactive while it is out. Its answer reaches the list only
    // while the list lives: a code of `endedCodes` (the event has ended) opens the event-ended
    // dialog over it; any other failure makes it active again with nothing changed (logged); a
    // success runs `received`.
    using RewardSender = std::function<void(HttpInfo&, const HttpInfo::Callback&)>;
    void sendRewardRequest(const char* who, std::vector<int> endedCodes, const RewardSender& send,
        std::function<void(HttpData*)> received);
};

// A list whose remaining time is written again once a second while it is on the scene.
class TickingListDialog : public UiListBaseDialog {
public:
    void onEnter() override;
    void onExit() override;
    void update(float delta) override;
    virtual void updateRemainTime() { }

protected:
    float elapsed = 0;
};
