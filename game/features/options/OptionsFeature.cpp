/*
 * Registers the option and help dialogs with the feature host under their names, so they can be
 * created from a name and a value map. The services object is handed to the host inside a holder,
 * which publishes it to the options code for as long as the host keeps the holder.
 */
#include "game/features/options/OptionsFeature.h"

#include "game/features/options/BannerIndexDialog.h"
#include "game/features/options/OptionDialog.h"
#include "game/features/options/OptionServices.h"
#include "game/features/options/OptionTutorialDialogs.h"
#include "game/ui/FeatureDirectory.h"

namespace {

// Hands the services back when the host lets go of the feature.
class ServicesHold {
public:
    explicit ServicesHold(std::unique_ptr<options::OptionServices> services)
        : _services(std::move(services))
    {
        // Reads the member, because the parameter is already empty after the move.
        options::setServices(_services.get());
    }
    ~ServicesHold()
    {
        // Withdraws the services only while they are still the published ones, so a newer set
        // stays in place. The object itself dies after this body, when the pointer is already
        // cleared.
        if (&options::services() == _services.get())
            options::setServices(nullptr);
    }
    ServicesHold(const ServicesHold&) = delete;
    ServicesHold& operator=(const ServicesHold&) = delete;

private:
    std::unique_ptr<options::OptionServices> _services;
};

int pageArg(const engine::ValueMap& args)
{
    const auto found = args.find("page");
    return found != args.end() ? found->second.asInt() : 0;
}

} // namespace

void registerOptionsFeature(feature::FeatureHost& host, std::unique_ptr<options::OptionServices> services)
{
    // Without services the dialogs are registered all the same, and the published services stay as
    // they were.
    if (services != nullptr)
        host.keep(std::make_unique<ServicesHold>(std::move(services)));
    host.registerDialog("OptionDialog", [](const engine::ValueMap&) { return OptionDialog::create(); });
    host.registerDialog("BannerIndexDialog", [](const engine::ValueMap&) { return BannerIndexDialog::create(); });
    // Argument "page": the help page; the index opens it over itself (0: none).
    host.registerDialog("OptionTutorialIndexDialog",
        [](const engine::ValueMap& args) { return OptionTutorialIndexDialog::create(pageArg(args)); });
    host.registerDialog("OptionTutorialPageDialog",
        [](const engine::ValueMap& args) { return OptionTutorialPageDialog::create(pageArg(args)); });
    host.registerDialog("OptionBeginnerTutorialPageDialog",
        [](const engine::ValueMap& args) { return OptionBeginnerTutorialPageDialog::create(pageArg(args)); });
}
