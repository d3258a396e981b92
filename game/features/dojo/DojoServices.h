// What the dojo feature needs of the app: the photo album, the share sheet, Instagram and the
// platform game service's player name. The app implements it (game/app/AppDojoServices.cpp).
#pragma once

#include <functional>
#include <string>

namespace dojo {

class DojoServices {
public:
    virtual ~DojoServices() = default;
    // done receives 0 when the picture was kept, another value when it was not; it runs later, on
    // the main thread.
    virtual void saveImageToAlbum(const std::string& path, std::function<void(int)> done) = 0;
    virtual void shareImage(const std::string& path) = 0;
    virtual void postToInstagram(const std::string& text, const std::string& path) = 0;
    virtual void postToTwitter(const std::string& text, const std::string& path) = 0;
    virtual std::string getLocalPlayerName() const = 0;
};

// The services the feature was registered with; a stand-in that keeps nothing (the album
// answers 1) until then.
DojoServices& services();
void setServices(DojoServices* services);

} // namespace dojo
