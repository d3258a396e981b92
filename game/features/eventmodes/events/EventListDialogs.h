// The map's ways to events that do not fit on the map: the list of every area event, the revived
// past events, and the "more" list of the event-button column. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"
#include "game/ui/UiListBaseDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class EventButtonInfo;
class EventData;

namespace eventlist {

// A reward icon of an event row: commodity kind, id, and whether it is already had.
struct RewardEntry {
    int kind = 0;
    int id = 0;
    bool cleared = false;
};

// The character and item rewards of an event's first area missions and reward rows, one entry
// per kind and id, characters first.
std::vector<RewardEntry> collectRewards(const std::string& eventId);
// done × 100 / total, 0 without anything to do.
int completionPercent(const std::string& eventId);
// The area events of the player, by display order, largest first.
std::vector<const EventData*> areaEvents();
// The revived events open now (a day of grace after their end), by end date then id.
std::vector<std::string> openRevivedEvents();

} // namespace eventlist

class ArcadeEventListDialog : public UiListBaseDialog {
public:
    static ArcadeEventListDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_arcade_out.abp"; }
    std::string getDataKey() const override { return "ui_arcade_out"; }
    std::string getAnimePackName() const override { return "anm_dlg_ev_list"; }
    std::string getAnimationName() const override { return "dlg_ev_list"; }
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The events the rows show, in row order.
    const std::vector<const EventData*>& getRows() const;

protected:
    ArcadeEventListDialog() = default;
    ~ArcadeEventListDialog() override = default;

private:
    class ContentData;
    ContentData* _content = nullptr; // owned by the layer once the table is made
};

class EventRevivalDialog : public BaseDialog {
public:
    static EventRevivalDialog* create();
    [[nodiscard]] bool init() override;

    std::string getProjectFile() const override { return "ui/ui_event_revival.abp"; }
    std::string getDataKey() const override { return "ui_event_revival"; }
    std::string getAnimePackName() const override { return "anm_dlg_event_revival"; }
    std::string getAnimationName() const override { return "dlg_event_revival"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    const std::vector<std::string>& getShownEventIds() const { return _eventIds; }
    // The ids the last revival dialog of the process showed.
    static const std::vector<std::string>& lastShownEventIds();

protected:
    EventRevivalDialog() = default;
    ~EventRevivalDialog() override = default;

private:
    void fillRows();
    void chooseRow(const std::string& eventId);

    std::vector<std::string> _eventIds;
};

class EventListButtonDialog : public UiListBaseDialog {
public:
    using ChosenCallback = std::function<void(EventButtonInfo*)>;

    // onChosen runs after the dialog has closed, with the copy the player tapped.
    static EventListButtonDialog* create(const std::vector<EventButtonInfo*>& source, const ChosenCallback& onChosen);
    [[nodiscard]] virtual bool initWithButtonList(const std::vector<EventButtonInfo*>& source);

    std::string getProjectFile() const override { return "ui/ui_menu_main.abp"; }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimePackName() const override { return "anm_more"; }
    std::string getAnimationName() const override { return "more"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    virtual const char* getTablePartName() const { return "more_1"; }
    ListLayer* createTableView() override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    void closed() override;

    virtual EventButtonInfo* getSelectedButton() const { return _selected.get(); }
    virtual void setSelectedButton(const std::shared_ptr<EventButtonInfo>& button) { _selected = button; }

    // The copies the rows show.
    static const std::vector<std::shared_ptr<EventButtonInfo>>& rows();

protected:
    EventListButtonDialog() = default;
    ~EventListButtonDialog() override;

private:
    std::shared_ptr<EventButtonInfo> _selected;
    ChosenCallback _onChosen;
};
