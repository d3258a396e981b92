#pragma once
// Internal: what the HTTP client and the downloader share over libcurl (process set-up, the
// process-wide cookie store, header helpers). Includes curl, so only .cpp files include this.
#include <curl/curl.h>

#include <string>
#include <string_view>

namespace engine::network {

struct CookiesInfo;

namespace curlsupport {

// curl_global_init, once per process.
void ensureGlobalInit();
// The process-wide cookie store every HTTP client transfer joins (the platform's shared store).
CURLSH* sharedCookieStore();
// Standard reason phrase of a status code ("OK" for 200).
const char* reasonPhrase(long code);
// One line of libcurl's cookie list (Netscape format, maybe "#HttpOnly_"-marked) as a record;
// false for a line that is not one.
bool parseNetscapeLine(std::string_view line, CookiesInfo* out);
std::string toNetscapeLine(const CookiesInfo& cookie);
// A DER certificate as PEM text.
std::string derToPem(const std::string& der);
// Options every transfer gets: http and https only (redirects too), peers verified, no signals.
void setCommonOptions(CURL* handle);
// Header name of a raw header line ("Name: value\r\n"), lower-cased; empty for a status line.
std::string headerName(std::string_view line);
std::string headerValue(std::string_view line);

} // namespace curlsupport
} // namespace engine::network
