// The boost characters of an area event: three main and up to seven limited slots, some only
// revealed in the event's latter half; a tapped character sends the player to the character
// list or the gacha. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

class EventAreaBoostQuroMast;

class EventBoostDialog : public BaseDialog {
public:
    static EventBoostDialog* create(const std::string& eventId);
    [[nodiscard]] bool initWithEventId(const std::string& eventId);

    std::string getProjectFile() const override { return "ui/ui_area_event_renewal.abp"; }
    std::string getDataKey() const override { return "ui_area_event_renewal"; }
    std::string getAnimePackName() const override { return "anm_dlg_e_boost"; }
    std::string getAnimationName() const override;
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    // Fills one slot: its button, the character, the rate badge and the boosted score.
    void setQuro(anim::Player* slot, const EventAreaBoostQuroMast* row, const char* buttonPart);

    // The score part that draws the score at the rate; null when none applies.
    static const char* scorePartName(int score, int boostRate);
    // Positions 2, 7, 8 and 9 only show in the latter half.
    static bool isPositionShown(int position, bool latterHalf);

    bool isNineSlotLayout() const { return _nineSlotLayout; }
    bool isLatterHalf() const { return _latterHalf; }
    const std::vector<int>& getTutorialQuroIds() const { return _tutorialQuroIds; }
    int getSecondQuroId() const { return _secondQuroId; }
    // The part player that holds the slots of the chosen layout.
    const char* getSlotHolderName() const;

protected:
    EventBoostDialog() = default;
    ~EventBoostDialog() override = default;

private:
    void openTutorial();

    bool _nineSlotLayout = true;
    bool _latterHalf = false;
    std::vector<int> _tutorialQuroIds;
    int _secondQuroId = 0;
};
