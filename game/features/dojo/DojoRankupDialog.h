// DojoRankupDialog: a fanfare and the old level turning into the new one at frame 35 of its
// opening, with the new level's reward. Closing marks the change as seen and tells the hall to
// redraw its level panel. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <string>
#include <vector>

class DojoRankupDialog : public BaseDialog {
public:
    // The frame of the opening at which the art switches to the new level.
    static constexpr int kSwapFrame = 35;

    static DojoRankupDialog* create(int from, int to);
    [[nodiscard]] bool initWithDojoLevel(int from, int to);

    std::string getProjectFile() const override { return "ui/ui_menu_dojo.abp"; }
    std::string getDataKey() const override { return "ui_menu_dojo"; }
    std::string getAnimePackName() const override { return "anm_dojo_rankup"; }
    std::string getAnimationName() const override { return "dojo_rankup"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void update(float delta) override;
    void open(const CloseCallback& callback) override;
    void close(EResultCode result) override;

    virtual int getFromLevel() const { return fromLevel; }
    virtual void setFromLevel(int level) { fromLevel = level; }
    virtual int getToLevel() const { return toLevel; }
    virtual void setToLevel(int level) { toLevel = level; }
    bool isSwapped() const { return swapped; }

protected:
    DojoRankupDialog() = default;
    ~DojoRankupDialog() override = default;

private:
    void swapArt();

    int fromLevel = -1;
    int toLevel = -1;
    bool swapped = false;
};
