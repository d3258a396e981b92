/*
 * Forwards the dojo feature's requests for the photo album, sharing and the player's name to
 * CommonPlatform, through an adapter that holds no state. Callers get it only behind the
 * interface, from the factory at the end.
 */
#include "game/app/AppDojoServices.h"

#include "game/app/CommonPlatform.h"
#include "game/features/dojo/DojoServices.h"

namespace {

class AppDojoServices final : public dojo::DojoServices {
public:
    void saveImageToAlbum(const std::string& path, std::function<void(int)> done) override
    {
        // done is moved on, so it must not be used here afterwards.
        CommonPlatform::saveImageToAlbum(path, std::move(done));
    }
    void shareImage(const std::string& path) override { CommonPlatform::shareImage(path); }
    void postToInstagram(const std::string& text, const std::string& path) override
    {
        CommonPlatform::postToInstagram(text, path);
    }
    void postToTwitter(const std::string& text, const std::string& path) override
    {
        CommonPlatform::postToTwitter(text, path);
    }
    std::string getLocalPlayerName() const override { return CommonPlatform::getLocalPlayerName(); }
};

} // namespace

std::unique_ptr<dojo::DojoServices> makeDojoServices()
{
    return std::make_unique<AppDojoServices>();
}
