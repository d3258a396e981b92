// The nickname rule: how a typed name is normalised and whether it may be sent.
#pragma once

#include <cstddef>
#include <string>

namespace profile {

enum class NicknameCheck { Empty, Valid, TooLong };

// The most characters a nickname may have, and the most bytes the server stores of it (a kana or
// kanji takes three, so five of them fit), as the name entry's caution tells the player.
inline constexpr int kNicknameMaxCharacters = 8;
inline constexpr std::size_t kNicknameMaxBytes = 16;

// Ideographic spaces become ASCII spaces; blanks at both ends go.
std::string normaliseNickname(const std::string& typed);
// Of a normalised name: 1 to 8 characters (by the first-byte rule) that also fit the server's 16
// bytes are valid.
NicknameCheck checkNickname(const std::string& normalised);
// The longest start of a text, in whole characters, that fits the server's bytes: what the name
// field keeps of what is typed or pasted into it.
std::string fitNicknameBytes(const std::string& text);

} // namespace profile
