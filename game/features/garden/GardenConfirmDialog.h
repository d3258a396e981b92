// GardenConfirmDialog: a flowerbed's reward, the materials it uses up beside those held, and one
// text saying whether and why it can be gardened; OK (0) and cancel (1), or only a close button
// (1) when it cannot. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

class GardenConfirmDialog : public BaseDialog {
public:
    // Null without the character's master row or the bed's row.
    static GardenConfirmDialog* create(int quroId, int lineNo, int stepNo);
    [[nodiscard]] bool initWithQuroData(int quroId, int lineNo, int stepNo);

    std::string getProjectFile() const override { return "ui/ui_garden.abp"; }
    std::string getDataKey() const override { return "ui_garden"; }
    std::string getAnimePackName() const override { return "anm_dlg_ga_confirm"; }
    std::string getAnimationName() const override { return layoutFor(materialSlotCount); }

    anim::CustomSprite* getTutorialFocusPart(int type, int& sizeIndex) override;

    static std::string layoutFor(int slotCount);
    anim::Player* getLayoutPlayer();
    int getMaterialSlotCount() const { return materialSlotCount; }
    // The verdict part shown.
    const std::string& getVerdict() const { return verdict; }
    bool canGarden() const { return gardenable; }

protected:
    GardenConfirmDialog() = default;

private:
    int quroId = 0;
    int lineNo = 0;
    int stepNo = 0;
    int materialSlotCount = 0;
    std::string verdict;
    bool gardenable = false;
};
