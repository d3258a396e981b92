// Internal libcurl helpers shared by the HTTP client and the downloader.
#include "engine/network/CurlSupport.h"

#include <array>
#include <cctype>
#include <mutex>

#include "engine/core/CCBase64.h"
#include "engine/network/HttpCookie.h"

namespace engine::network::curlsupport {

// call_once makes concurrent first callers wait until the single initialization has finished, so a
// second thread cannot go on to use libcurl while it is half set up.
void ensureGlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

// One mutex per kind of shared data, indexed by curl_lock_data. Sizing the array with
// CURL_LOCK_DATA_LAST keeps the index that libcurl passes in range.
std::array<std::mutex, CURL_LOCK_DATA_LAST> g_shareLocks;

// The access kind (shared or single) is ignored, so readers exclude one another as well as
// writers. The mutex stays held until libcurl calls unlockShare with the same data value.
void lockShare(CURL*, curl_lock_data data, curl_lock_access, void*)
{
    g_shareLocks[data].lock();
}
void unlockShare(CURL*, curl_lock_data data, void*)
{
    g_shareLocks[data].unlock();
}

} // namespace

// Built on first use by a static initializer, which C++ runs once even when several threads arrive
// together. The lock callbacks are installed before the share is handed out, because transfers on
// different threads use its cookies at the same time. Callers borrow the handle and must not clean
// it up.
CURLSH* sharedCookieStore()
{
    static CURLSH* share = [] {
        ensureGlobalInit();
        CURLSH* s = curl_share_init();
        curl_share_setopt(s, CURLSHOPT_LOCKFUNC, lockShare);
        curl_share_setopt(s, CURLSHOPT_UNLOCKFUNC, unlockShare);
        curl_share_setopt(s, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        return s;
    }();
    return share;
}

const char* reasonPhrase(long code)
{
    switch (code) {
    case 100:
        return "Continue";
    case 101:
        return "Switching Protocols";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 203:
        return "Non-Authoritative Information";
    case 204:
        return "No Content";
    case 205:
        return "Reset Content";
    case 206:
        return "Partial Content";
    case 300:
        return "Multiple Choices";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 402:
        return "Payment Required";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 406:
        return "Not Acceptable";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 410:
        return "Gone";
    case 411:
        return "Length Required";
    case 412:
        return "Precondition Failed";
    case 413:
        return "Content Too Large";
    case 414:
        return "URI Too Long";
    case 415:
        return "Unsupported Media Type";
    case 416:
        return "Range Not Satisfiable";
    case 417:
        return "Expectation Failed";
    case 422:
        return "Unprocessable Content";
    case 426:
        return "Upgrade Required";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    case 505:
        return "HTTP Version Not Supported";
    default:
        break;
    }
    // Codes without an entry above fall back to the name of their class: 418 gives "Client Error"
    // and 299 gives "Success". Whatever lies outside 100 to 499 ends as "Server Error", so the
    // result is never null.
    if (code >= 100 && code < 200)
        return "Informational";
    if (code >= 200 && code < 300)
        return "Success";
    if (code >= 300 && code < 400)
        return "Redirection";
    if (code >= 400 && code < 500)
        return "Client Error";
    return "Server Error";
}

// Splits the line at tabs into seven fields: domain, subdomain flag, path, secure flag, expiry,
// name, value. The record is written after the field count has been checked, so a false return
// leaves *out untouched.
bool parseNetscapeLine(std::string_view line, CookiesInfo* out)
{
    constexpr std::string_view httpOnly = "#HttpOnly_";
    // The marker must go before the '#' test below, which would otherwise discard an HttpOnly
    // cookie as a comment line.
    if (line.substr(0, httpOnly.size()) == httpOnly)
        line.remove_prefix(httpOnly.size());
    if (line.empty() || line.front() == '#')
        return false;
    std::array<std::string_view, 7> fields;
    std::size_t count = 0;
    while (count < fields.size()) {
        const std::size_t tab = line.find('\t');
        fields[count++] = line.substr(0, tab);
        // The last field has no tab after it. "a\tb" stops here with count 2 and is rejected,
        // while a line ending in a tab after the name yields an empty seventh field and is
        // accepted.
        if (tab == std::string_view::npos) {
            line = {};
            break;
        }
        line.remove_prefix(tab + 1);
    }
    if (count < fields.size())
        return false;
    // A leading dot is dropped, so ".example.com" is stored as "example.com"; the subdomain flag
    // carries the matching rule instead.
    std::string_view domain = fields[0];
    if (!domain.empty() && domain.front() == '.')
        domain.remove_prefix(1);
    out->domain = domain;
    out->tailmatch = fields[1] == "TRUE";
    out->path = fields[2];
    out->secure = fields[3] == "TRUE";
    out->expires = fields[4];
    out->name = fields[5];
    out->value = fields[6];
    return true;
}

// Writes the fields in the order parseNetscapeLine reads them. An empty path becomes "/" and an
// empty expiry becomes "0", which the format uses for a session cookie.
std::string toNetscapeLine(const CookiesInfo& c)
{
    std::string line;
    line += c.domain;
    line += '\t';
    line += c.tailmatch ? "TRUE" : "FALSE";
    line += '\t';
    line += c.path.empty() ? "/" : c.path;
    line += '\t';
    line += c.secure ? "TRUE" : "FALSE";
    line += '\t';
    line += c.expires.empty() ? "0" : c.expires;
    line += '\t';
    line += c.name;
    line += '\t';
    line += c.value;
    return line;
}

std::string derToPem(const std::string& der)
{
    char* encoded = nullptr;
    const int length
        = base64Encode(reinterpret_cast<const unsigned char*>(der.data()), static_cast<unsigned>(der.size()), &encoded);
    std::string pem = "-----BEGIN CERTIFICATE-----\n";
    // PEM wraps its base64 text at 64 characters. A length of 130 gives lines of 64, 64 and 2
    // characters.
    for (int i = 0; i < length; i += 64) {
        pem.append(encoded + i, static_cast<std::size_t>(std::min(64, length - i)));
        pem += '\n';
    }
    pem += "-----END CERTIFICATE-----\n";
    // The encoded buffer belongs to this function once base64Encode returns, so it is freed after
    // the text has been copied out.
    free(encoded);
    return pem;
}

void setCommonOptions(CURL* handle)
{
    // Transfers run on worker threads, where libcurl's signal-based timeouts would disturb the
    // whole process.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 20L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name, in addition to the chain check
    // above.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
}

std::string headerName(std::string_view line)
{
    const std::size_t colon = line.find(':');
    // A status line is tested for explicitly because its reason text could contain a colon.
    if (colon == std::string_view::npos || line.substr(0, 5) == "HTTP/")
        return {};
    std::string name(line.substr(0, colon));
    for (char& ch : name)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
}

std::string headerValue(std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return {};
    line.remove_prefix(colon + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
        line.remove_suffix(1);
    return std::string(line);
}

} // namespace engine::network::curlsupport
