// Fuzz target: any bytes typed as a nickname. The rule reads only the name's own bytes (the input
// is copied into a buffer of exactly its size), trims it to a name without blanks at either end,
// is idempotent, and calls a name valid only when it is 1 to 16 bytes.
#include "game/features/profile/NicknameRule.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\r' || c == '\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A heap copy of the exact size lets the address checker catch a read past the end.
    std::unique_ptr<char[]> exact(new char[size == 0 ? 1 : size]);
    for (size_t i = 0; i < size; ++i)
        exact[i] = static_cast<char>(data[i]);
    const std::string typed(exact.get(), size);

    const std::string name = profile::normaliseNickname(typed);
    check(name.size() <= typed.size());
    check(name.empty() || (!blank(name.front()) && !blank(name.back())));
    check(profile::normaliseNickname(name) == name);

    const profile::NicknameCheck verdict = profile::checkNickname(name);
    if (verdict == profile::NicknameCheck::Valid)
        check(!name.empty() && name.size() <= 16);
    if (name.empty())
        check(verdict == profile::NicknameCheck::Empty);
    return 0;
}
