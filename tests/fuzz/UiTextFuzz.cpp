// Fuzz target: the UTF-8, line, trim and address helpers and the checked formatter on arbitrary
// bytes. Cutting never reads past the end and never grows the text; a format either formats or
// comes back unchanged, and never reaches the C library with a conversion that does not fit.
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int length = CommonUtil::getUtf8Length(text);
    for (int n : { -1, 0, 1, length / 2, length, length + 1 }) {
        const std::string head = CommonUtil::substrUtf8(text, n);
        if (head.size() > text.size() || text.compare(0, head.size(), head) != 0)
            std::abort();
    }
    (void)CommonUtil::split(text, true);
    (void)CommonUtil::split(text, false);
    (void)CommonUtil::trim(text, " \t\r\n");
    (void)CommonUtil::hashString(text);
    const std::size_t cut = size / 3;
    (void)CommonUtil::extractValue(text.substr(cut), text.substr(0, cut / 2), text.substr(cut / 2, cut - cut / 2));
    (void)CommonUtil::splitByDelimiters(text, "&?=");
    const std::string encoded = CommonUtil::percentEncode(text);
    if (encoded.find(' ') != std::string::npos)
        std::abort();

    (void)uitext::format(text, {});
    (void)uitext::format(text, { 1, 2LL, 3.5, "x" });
    (void)uitext::format(text, { "a", "b", 7 });
    return 0;
}
