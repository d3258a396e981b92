// Private to the API client: the MD5 digest (RFC 1321) of a text as 32 lower-case hex digits,
// for the stage result's integrity string. Not for security.
#pragma once

#include <string>

namespace md5digest {

std::string hexDigest(const std::string& text);

} // namespace md5digest
