// Fuzz target: the special event's banner address and cache file from any event code and banner
// base. The first byte is the language; the rest is the base, a newline, then the code. An
// address that comes out is an http or https address with a host, made from a code of letters,
// digits, "-" and "_" only, and its cache file is the code's picture directly inside the
// temporary folder.
#include "game/features/eventmodes/events/SpecialEventDialogs.h"
#include "game/ui/CommonUtil.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool startsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int language = data[0];
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut = input.find('\n');
    const std::string base = input.substr(0, cut);
    const std::string code = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    const std::string url = specialEventBannerUrl(base, language, code);
    if (url.empty())
        return 0;
    const std::string scheme = startsWith(url, "https://") ? "https://" : startsWith(url, "http://") ? "http://" : "";
    check(!scheme.empty());
    check(url.size() > scheme.size() && url[scheme.size()] != '/');
    check(!code.empty());
    for (const char c : code)
        check((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_');

    const std::string folder = CommonUtil::getTemporaryPath();
    const std::string cache = CommonUtil::getCachedImagePath(url);
    check(startsWith(cache, folder));
    const std::string name = cache.substr(folder.size());
    check(name == code + ".png");
    check(name.find('/') == std::string::npos);
    return 0;
}
