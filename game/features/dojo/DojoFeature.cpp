#include "game/features/dojo/DojoFeature.h"

#include "engine/core/CCLog.h"
#include "game/api/DojoInfo.h"
#include "game/features/dojo/DojoDialogs.h"
#include "game/features/dojo/DojoRankupDialog.h"
#include "game/features/dojo/DojoWnd.h"
#include "game/map/MapNeutralRoles.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FeatureScenes.h"

namespace dojo {

namespace {

// Until the app registers its services nothing leaves the game: the album keeps nothing.
class DetachedServices final : public DojoServices {
public:
    void saveImageToAlbum(const std::string&, std::function<void(int)> done) override
    {
        engine::log("dojo: no photo album");
        // Calling an empty std::function throws, so a caller that passes no callback is let
        // through; the others get 1, the "not kept" answer.
        if (done)
            done(1);
    }
    void shareImage(const std::string&) override { engine::log("dojo: no share sheet"); }
    void postToInstagram(const std::string&, const std::string&) override { engine::log("dojo: no Instagram"); }
    void postToTwitter(const std::string&, const std::string&) override { engine::log("dojo: no Twitter"); }
    std::string getLocalPlayerName() const override { return {}; }
};

DojoServices* registered = nullptr;

} // namespace

DojoServices& services()
{
    static DetachedServices detached;
    return registered != nullptr ? *registered : detached;
}

void setServices(DojoServices* value)
{
    registered = value;
}

} // namespace dojo

namespace {

int intArg(const engine::ValueMap& args, const char* key, int fallback)
{
    const auto it = args.find(key);
    // The fallback covers a missing key only; a key that is present goes through asInt whatever it
    // holds.
    return it != args.end() ? it->second.asInt() : fallback;
}

class DojoWindowMaker final : public feature::MapWindowMaker {
public:
    BaseWnd* createWindow(int createCode) override { return DojoWnd::create(static_cast<ECreateCode>(createCode)); }
};

// The map's music waits while a level change is still to be celebrated.
class DojoMapReturn final : public maprole::NeutralMapReturn {
public:
    bool isDojoRankChanged() const override
    {
        const DojoInfo* dojo = DojoInfo::getInstance();
        return dojo != nullptr && dojo->isRankChanged();
    }
};

// Lets go of the services when the host goes.
struct ServicesKeeper {
    explicit ServicesKeeper(std::unique_ptr<dojo::DojoServices> owned)
        : services(std::move(owned))
    {
        dojo::setServices(services.get());
    }
    ~ServicesKeeper()
    {
        if (&dojo::services() == services.get())
            dojo::setServices(nullptr);
    }
    std::unique_ptr<dojo::DojoServices> services;
};

} // namespace

void registerDojoFeature(feature::FeatureHost& host, std::unique_ptr<dojo::DojoServices> services)
{
    if (services != nullptr)
        host.keep(std::make_unique<ServicesKeeper>(std::move(services)));
    auto& maker = host.keep(std::make_unique<DojoWindowMaker>());
    host.answer<feature::MapWindowMaker>(&maker, { "DojoWnd" });
    auto& mapReturn = host.keep(std::make_unique<DojoMapReturn>());
    host.answer<maprole::MapReturn>(&mapReturn, { "isDojoRankChanged" });
    host.registerDialog("DojoRankupDialog", [](const engine::ValueMap& args) -> BaseDialog* {
        // A call without "from" or "to" passes -1, the same value the dialog's level fields start
        // with.
        return DojoRankupDialog::create(intArg(args, "from", -1), intArg(args, "to", -1));
    });
    host.registerDialog(
        "DojoRankRewardDialog", [](const engine::ValueMap&) -> BaseDialog* { return DojoRankRewardDialog::create(); });
    host.registerDialog(
        "DojoGetRewardDialog", [](const engine::ValueMap&) -> BaseDialog* { return DojoGetRewardDialog::create(); });
    host.registerDialog(
        "DojoRecordlistDialog", [](const engine::ValueMap&) -> BaseDialog* { return DojoRecordlistDialog::create(); });
}
