// Records the addresses opened outside the app and the texts copied to the pasteboard, in place
// of the app's bridge while it lives.
#pragma once

#include "game/ui/UiRoles.h"

#include <string>
#include <vector>

namespace featureroad {

class OpenedLinks final : public uirole::PlatformBridge {
public:
    OpenedLinks()
        : _previous(&uirole::platformBridge())
    {
        uirole::setPlatformBridge(this);
    }
    ~OpenedLinks() override { uirole::setPlatformBridge(_previous); }
    std::string getSystemVersion() const override { return _previous->getSystemVersion(); }
    std::string getDeviceModelName() const override { return _previous->getDeviceModelName(); }
    std::string getAppVersion() const override { return _previous->getAppVersion(); }
    bool openUrl(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    void openInAppBrowser(const std::string& url) override { opened.push_back(url); }
    void copyToPasteboard(const std::string& text) override { copied.push_back(text); }

    std::vector<std::string> opened;
    std::vector<std::string> copied;

private:
    uirole::PlatformBridge* _previous;
};

} // namespace featureroad
