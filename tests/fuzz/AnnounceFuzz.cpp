// Fuzz target: ticker texts of any bytes and any type. The queue stays capped, a text never grows
// past its cut and the mark, and a cut of well-formed UTF-8 stays well-formed.
#include "game/api/NoticeInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool wellFormed(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 6                 ? 2
            : (lead >> 4) == 14                ? 3
            : (lead >> 3) == 30                ? 4
                                               : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    NoticeInfo notices;
    const int type = static_cast<int>(static_cast<signed char>(data[0])) % 4;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (int round = 0; round < 3; ++round)
        notices.pushAnnounce(type + round, text);
    notices.pushAnnounce(text);
    int count = 0;
    while (std::optional<AnnounceData> front = notices.popAnnounce()) {
        ++count;
        if (front->text.size() > text.size() + 3)
            std::abort();
        if (wellFormed(text) && !wellFormed(front->text))
            std::abort();
    }
    if (count > 4)
        std::abort();
    return 0;
}
