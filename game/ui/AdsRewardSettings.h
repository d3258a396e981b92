// Settings of the ads-reward offerwall address: endpoints, site ids, media ids and site keys (the
// keys are secrets: they come from settings, never from the code). Empty until the app sets them.
#pragma once

#include <string>

struct AdsRewardSettings {
    struct Site {
        std::string siteId;
        std::string mediaId;
        std::string siteKey; // 32 lower-case hexadecimal digits
    };
    bool useTestEndpoint = false;
    std::string testBase; // "https://..."
    std::string liveBase;
    Site testSites[2];
    Site liveSites[2];
};

namespace adsreward {
void setSettings(const AdsRewardSettings& settings);
const AdsRewardSettings& settings();
} // namespace adsreward
