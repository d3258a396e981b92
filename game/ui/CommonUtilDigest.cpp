// Digest texts.
#include "game/ui/CommonUtil.h"

#include "game/ui/AdsRewardSettings.h"
#include "game/ui/MD5.h"
#include "game/ui/UiRoles.h"

#include <nettle/sha2.h>

#include <cstdio>

// Turns text into lowercase hex digests and builds the ads reward address, which carries a SHA-256
// digest made from the settings last stored with setSettings.
std::string CommonUtil::md5Hex(const std::string& text)
{
    return MD5(text).toHexString();
}

std::string CommonUtil::sha256Hex(const std::string& text)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    unsigned char digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof(digest), digest);
    // Two digits a byte, so 10 becomes "0a". Each snprintf also writes a terminator that the next
    // pair overwrites; the extra byte is for the last one.
    char buffer[SHA256_DIGEST_SIZE * 2 + 1];
    for (size_t i = 0; i < sizeof(digest); ++i)
        std::snprintf(buffer + i * 2, 3, "%02x", digest[i]);
    return std::string(buffer, SHA256_DIGEST_SIZE * 2);
}

namespace adsreward {
namespace {
AdsRewardSettings current;
}
void setSettings(const AdsRewardSettings& settings)
{
    current = settings;
}
const AdsRewardSettings& settings()
{
    return current;
}
} // namespace adsreward

std::string CommonUtil::makeAdsRewardUrl(bool secondSet)
{
    // An empty result means the chosen base or site id is not set. The digest covers the raw
    // player and media ids, while the query carries them percent-encoded; the site key goes only
    // into the digest.
    const AdsRewardSettings& settings = adsreward::settings();
    const std::string& base = settings.useTestEndpoint ? settings.testBase : settings.liveBase;
    const AdsRewardSettings::Site& site
        = (settings.useTestEndpoint ? settings.testSites : settings.liveSites)[secondSet ? 1 : 0];
    if (base.empty() || site.siteId.empty())
        return {};
    const std::string playerId = uirole::playerState().getPlayerId();
    const std::string digest = sha256Hex(playerId + ";" + site.mediaId + ";" + site.siteKey);
    return base + "/3.0." + site.siteId + "i?identifier=" + percentEncode(playerId)
        + "&media_id=" + percentEncode(site.mediaId) + "&digest=" + digest;
}
