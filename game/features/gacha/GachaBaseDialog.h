// GachaBaseDialog: the base of the gacha's dialogs, played from ui_zqlist. It owns the
// gacha-point counter some of them show and moves it to the player's total once it has opened.
// Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

class NumberSpriteCell;
class PlayerData;

class GachaBaseDialog : public BaseDialog {
public:
    static constexpr int kMaxShownGachaPoint = 999;
    // The commodity of a gacha-point draw.
    static constexpr int kGachaPointCommodity = 11;

    std::string getDataKey() const override { return "ui_zqlist"; }
    void opened() override;
    // Shows the points before the last draw added its points (they rise on opening), or hides the
    // gacha-point layout when the draw added none.
    void setupGachaPointLayout();

    NumberSpriteCell* getGachaPointCounter() const { return _gachaPointCounter; }

protected:
    GachaBaseDialog() = default;
    ~GachaBaseDialog() override = default;

    static PlayerData* playerData();

    NumberSpriteCell* _gachaPointCounter = nullptr;
};
