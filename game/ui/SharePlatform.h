// The platform's picture sharing: posts, the share sheet and the photo album. The app registers
// the real one; the stand-in posts nothing and cancels every post a frame later. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace uirole {

class SharePlatform {
public:
    virtual ~SharePlatform() = default;
    // Each post ends later with exactly one "event_ShareToSNS" (succeeded or not) or
    // "event_ShareCancel".
    virtual void postInviteToTwitter(const std::string& text, const std::string& imagePath) = 0;
    virtual void postToTwitter(const std::string& text, const std::string& imagePath) = 0;
    // Ends with "event_SNS_Result".
    virtual void postToInstagram(const std::string& text, const std::string& imagePath) = 0;
    virtual void shareImage(const std::string& imagePath) = 0;
    // done gets 0 (kept) or an error code, once, on the main thread on a later frame.
    virtual void saveImageToAlbum(const std::string& imagePath, std::function<void(int)> done) = 0;
    virtual void openAppSettings() = 0;
};

// Null puts the stand-in back. The caller keeps ownership.
void setSharePlatform(SharePlatform* platform);
// Never null.
SharePlatform& sharePlatform();

} // namespace uirole
