#include "game/features/profile/NicknameRule.h"

#include "game/ui/CommonUtil.h"

#include <algorithm>

namespace profile {
std::string normaliseNickname(const std::string& typed)
{
    // trimSpaces turns each ideographic space into an ASCII one before trimming, so both kinds go at the ends.
    return CommonUtil::trimSpaces(typed, " \t\v\r\n");
}

NicknameCheck checkNickname(const std::string& normalised)
{
    const int length = CommonUtil::getUtf8Length(normalised);
    if (length <= 0)
        return NicknameCheck::Empty;
    if (length > kNicknameMaxCharacters || normalised.size() > kNicknameMaxBytes)
        return NicknameCheck::TooLong;
    return NicknameCheck::Valid;
}

std::string fitNicknameBytes(const std::string& text)
{
    std::size_t kept = 0;
    while (kept < text.size()) {
        // The same first-byte rule the count uses; a cut sequence at the end is one character.
        const auto lead = static_cast<unsigned char>(text[kept]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : lead < 0xFC ? 5 : 6;
        const std::size_t next = std::min(text.size(), kept + length);
        if (next > kNicknameMaxBytes)
            break;
        kept = next;
    }
    return text.substr(0, kept);
}

} // namespace profile
