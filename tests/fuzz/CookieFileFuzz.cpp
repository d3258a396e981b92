// Fuzz target: the HTTP cookie file. Whatever the text, reading never fails hard, every record
// fits on one line of the file again, and matching a URL made from the input never crashes.
#include "engine/network/HttpCookie.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::network::HttpCookie jar;
    jar.parseText(text);
    for (const engine::network::CookiesInfo& cookie : *jar.getCookies()) {
        for (const std::string* field :
            { &cookie.domain, &cookie.path, &cookie.name, &cookie.value, &cookie.expires }) {
            if (field->find_first_of("\t\n") != std::string::npos) {
                std::fprintf(stderr, "a cookie field holds a tab or a line break\n");
                std::abort();
            }
        }
        engine::network::CookiesInfo copy = cookie;
        jar.updateOrAddCookie(&copy);
    }
    const std::size_t cut = text.find('\n');
    (void)jar.getMatchCookie("https://" + std::string(text.substr(0, cut == std::string_view::npos ? 64 : cut)) + "/");
    return 0;
}
