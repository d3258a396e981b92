#include "game/features/profile/NicknameRule.h"

#include "game/ui/CommonUtil.h"

namespace profile {
namespace {
// The server refuses a longer name; eight characters outside ASCII can exceed it.
constexpr std::size_t kMaxBytes = 16;
} // namespace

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
    if (length > kNicknameMaxCharacters || normalised.size() > kMaxBytes)
        return NicknameCheck::TooLong;
    return NicknameCheck::Valid;
}

} // namespace profile
