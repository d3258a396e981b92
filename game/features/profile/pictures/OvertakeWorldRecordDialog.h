// The notice of a new world record or monthly best: the stage, the player's row and score, and the
// record picture "WorldRecord.png" drawn on opening for a post, Instagram, the share sheet or the
// album. Main thread only.
#pragma once

#include "game/features/profile/pictures/PictureDialog.h"
#include "game/ui/EventManager.h"

#include <functional>
#include <string>

class OvertakeWorldRecordDialog : public PictureDialog {
public:
    static constexpr int kSize = 750;
    static constexpr const char* kFileName = "WorldRecord.png";

    static OvertakeWorldRecordDialog* create(bool monthly);

    [[nodiscard]] bool initWithData(bool monthly);
    std::string getProjectFile() const override { return "ui/ui_rendition.abp"; }
    std::string getDataKey() const override { return "ui_rendition"; }
    std::string getAnimePackName() const override
    {
        return _monthly ? "anm_overtake_world_monthly" : "anm_overtake_world";
    }
    std::string getAnimationName() const override { return _monthly ? "overtake_world_montyly" : "overtake_world"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;

    bool isMonthly() const { return _monthly; }
    void makeImage();
    // Only a kept save goes on (the saved notice, then onSaved); any other outcome says so.
    void saveImage(const std::function<void()>& onSaved) override;

protected:
    OvertakeWorldRecordDialog() = default;
    ~OvertakeWorldRecordDialog() override = default;
    std::string pictureFileName() const override { return kFileName; }

private:
    // The record row of a notice or picture player: stage number, name, picture and score.
    void fillRecord(anim::Player* holder) const;

    bool _monthly = false;
    EventManager _events;
};
