// A treasure track of an event: the row of boxes between the start and goal markers as a
// scrolling list, and the large box of the box due now with why it can or cannot be opened.
// Opening claims the reward, plays the opening, shows the reward and moves on to the next box.
// The box list, the day and the due box live in storage of the unit (one copy per process).
// Main thread only.
#pragma once

#include "game/api/EventGetRewardData.h"
#include "game/ui/UiListBaseDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NumberSpriteCell;

class EventTreasureBoxData {
public:
    EventTreasureBoxData() = default;
    virtual ~EventTreasureBoxData() = default;

    virtual int getEventSubId() const { return eventSubId; }
    virtual void setEventSubId(int value) { eventSubId = value; }
    virtual int getRewardBoxId() const { return rewardBoxId; }
    virtual void setRewardBoxId(int value) { rewardBoxId = value; }
    virtual int getIndex() const { return index; }
    virtual void setIndex(int value) { index = value; }
    virtual const std::string& getEventText() const { return eventText; }
    virtual void setEventText(const std::string& value) { eventText = value; }
    virtual int getNeedPoint() const { return needPoint; }
    virtual void setNeedPoint(int value) { needPoint = value; }
    virtual int getCommodityId() const { return commodityId; }
    virtual void setCommodityId(int value) { commodityId = value; }
    virtual int getParamId() const { return paramId; }
    virtual void setParamId(int value) { paramId = value; }
    virtual int getAmount() const { return amount; }
    virtual void setAmount(int value) { amount = value; }
    virtual int getAlreadyGot() const { return alreadyGot; }
    virtual void setAlreadyGot(int value) { alreadyGot = value; }

    int eventSubId = 0;
    int rewardBoxId = 0;
    int index = 0;
    std::string eventText;
    int needPoint = 0;
    int commodityId = 0;
    int paramId = 0;
    int amount = 0;
    int alreadyGot = 0;
};

namespace treasure {

constexpr int kStartIndex = 0;
constexpr int kGoalIndex = 999;

enum State : int {
    STATE_LOCKED = 0,
    STATE_TOMORROW = 1,
    STATE_OPENING = 2,
    STATE_END = 3,
    STATE_READY = 4,
    STATE_REPLACING = 5,
    STATE_SHORT = 6,
};

// The shared storage the dialog and its data source read.
const std::vector<std::unique_ptr<EventTreasureBoxData>>& boxes();
int today();
int current();
// The animation of a box cell.
std::string cellAnimation(const EventTreasureBoxData& box);

} // namespace treasure

class EventTreasureBoxDialog : public UiListBaseDialog {
public:
    static EventTreasureBoxDialog* create(const std::string& eventId, int treasureId);
    [[nodiscard]] bool initWithTreasureId(const std::string& eventId, int treasureId);

    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_dlg_treasure"; }
    std::string getAnimationName() const override { return "dlg_treasure"; }
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell*) override { }

    void setOffsetTreasureBox(const std::function<void()>& callback);
    void playTreasureBox(int state, const std::function<void()>& callback);
    void reqGetReward(const std::vector<EventGetRewardData>& targets, const std::function<void()>& callback);
    void updateTreasureBox(EResultCode result);

    // The state the large box shows now, -1 before it is made.
    int getShownState() const { return _shownState; }
    anim::Player* getLargeBox() const { return _largeBox; }

protected:
    EventTreasureBoxDialog() = default;
    ~EventTreasureBoxDialog() override = default;

private:
    void buildBoxList();
    int refreshState();
    int initialState() const;
    void sortAndReload();
    void showCountdown();
    void onLargeBoxTapped(int boundState);
    void openDueBox(const EventTreasureBoxData& box);
    void showReward(const EventTreasureBoxData& box, bool overLimit);
    bool hasClearedTrackStage() const;
    int eventPoints() const;

    std::string _eventId;
    int _eventSubId = 0;
    int _treasureId = 0;
    int _shownState = -1;
    anim::Player* _largeBox = nullptr;
    NumberSpriteCell* _countdown = nullptr;
    anim::CustomSprite* _boxButton = nullptr;
};
