// The nickname rule: how a typed name is normalised and whether it may be sent.
#pragma once

#include <string>

namespace profile {

enum class NicknameCheck { Empty, Valid, TooLong };

// The most characters a nickname may have, as the name entry's caution tells the player.
inline constexpr int kNicknameMaxCharacters = 8;

// Ideographic spaces become ASCII spaces; blanks at both ends go.
std::string normaliseNickname(const std::string& typed);
// Of a normalised name: 1 to 8 characters (by the first-byte rule) that also fit the server's 16
// bytes are valid.
NicknameCheck checkNickname(const std::string& normalised);

} // namespace profile
