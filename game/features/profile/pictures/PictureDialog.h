// The base of the dialogs that draw a picture file when they open: inactive under the loading
// overlay until the file is written, then their buttons work on it; the album save shows its
// outcome. Main thread only.
#pragma once

#include "game/ui/BaseDialog.h"

#include <functional>
#include <string>

class PictureDialog : public NoTutorialBaseDialog {
public:
    void opened() override;
    bool isPictureWritten() const { return _written; }
    // Saves the picture file to the album; onSaved after the saved notice closes.
    virtual void saveImage(const std::function<void()>& onSaved);

protected:
    PictureDialog() = default;
    ~PictureDialog() override = default;

    virtual std::string pictureFileName() const = 0;
    // Draws the filled, paused player into the picture file; the dialog waits for it.
    void writeImage(anim::Player* content, int width, int height);
    // The post, share-sheet and save buttons on the picture file, each idle while the dialog is;
    // the share sheet frees the dialog a second later. beforeShare runs first (may be empty).
    void makePictureButtons(const std::string& postText, const std::function<void()>& beforeShare,
        const char* shareButton = "button_share_share_other");

private:
    bool _written = false;
};
