// Fuzz target: a banner link and a page address from arbitrary bytes, expanded and opened against
// a bridge that records instead of opening. At most one address goes out per link, the login
// key's marker never survives as a key, and the web view's host test never throws.
#include "game/ui/BannerDialogs.h"
#include "game/ui/UiRoles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class RecordingBridge final : public uirole::PlatformBridge {
public:
    std::string getSystemVersion() const override { return {}; }
    std::string getDeviceModelName() const override { return {}; }
    std::string getAppVersion() const override { return {}; }
    bool openUrl(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    void openInAppBrowser(const std::string& url) override { opened.push_back(url); }
    // Apps answer the addresses whose length is even: both branches get taken.
    bool canOpenUrl(const std::string& url) const override { return url.size() % 2 == 0; }

    std::vector<std::string> opened;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static RecordingBridge bridge;
    uirole::setPlatformBridge(&bridge);
    bridge.opened.clear();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    std::string link = input.substr(0, cut);
    const std::string page = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    const bool hadKey = link.find("{USERKEY}") != std::string::npos;
    // The key may be as long as its placeholder: only an untouched link means it was not put in.
    const std::string before = link;
    BannerBaseDialog::expandLink(link);
    if (hadKey && link == before)
        std::abort();
    BannerBaseDialog::openLink(link);
    if (bridge.opened.size() > 1)
        std::abort();

    const std::string host = BannerBaseDialog::hostOf(page);
    if (host.find('/') != std::string::npos)
        std::abort();
    (void)BannerBaseDialog::staysInView(link, host);
    (void)BannerBaseDialog::modeOf(page);
    uirole::setPlatformBridge(nullptr);
    return 0;
}
