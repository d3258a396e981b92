// Saving a picture to the photo album with its outcome shown: the picture-saved notice, or the
// permission and error questions that offer the app's settings. Main thread only.
#pragma once

#include <functional>
#include <string>

class BaseWnd;

// Under the loading overlay; onSaved runs when the saved notice closes (never on failure);
// finished runs once on every road, after the outcome is shown. Without an owner the notices
// open on the current window.
void saveToAlbumWithNotice(BaseWnd* owner, const std::string& path, const std::function<void()>& onSaved,
    const std::function<void()>& finished);
