// HttpCookie: the Netscape cookie file and the matching of cookies to URLs.
#include "engine/network/HttpCookie.h"

#include <cstdlib>

#include <curl/curl.h>

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/network/CurlSupport.h"

namespace engine::network {

namespace {

struct UrlParts {
    std::string scheme;
    std::string host;
    std::string path;
};

// Leaves the splitting to libcurl's URL parser, so a port, user name or query does not end up in
// host or path. Returns false when the text does not parse, which includes a URL without a scheme.
bool splitUrl(const std::string& url, UrlParts* out)
{
    CURLU* handle = curl_url();
    bool ok = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    auto part = [&](CURLUPart which, std::string* to) {
        char* text = nullptr;
        if (curl_url_get(handle, which, &text, 0) != CURLUE_OK)
            return false;
        *to = text;
        // libcurl allocates each part it hands out, so the text is copied first and then released
        // with curl_free.
        curl_free(text);
        return true;
    };
    ok = ok && part(CURLUPART_SCHEME, &out->scheme) && part(CURLUPART_HOST, &out->host);
    if (ok && !part(CURLUPART_PATH, &out->path))
        out->path = "/";
    curl_url_cleanup(handle);
    for (char& ch : out->host)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ok;
}

bool iequals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool domainMatches(const CookiesInfo& cookie, const std::string& host)
{
    if (cookie.domain.empty())
        return false;
    if (iequals(host, cookie.domain))
        return true;
    if (!cookie.tailmatch || host.size() <= cookie.domain.size())
        return false;
    const std::size_t start = host.size() - cookie.domain.size();
    return host[start - 1] == '.' && iequals(std::string_view(host).substr(start), cookie.domain);
}

bool pathMatches(const std::string& cookiePath, const std::string& requestPath)
{
    if (cookiePath.empty() || cookiePath == "/")
        return true;
    if (requestPath.compare(0, cookiePath.size(), cookiePath) != 0)
        return false;
    // The prefix has to end at a path boundary: "/shop" covers "/shop" and "/shop/cart" but not
    // "/shopping". A record path that ends in a slash brings the boundary with it.
    return requestPath.size() == cookiePath.size() || cookiePath.back() == '/' || requestPath[cookiePath.size()] == '/';
}

bool expired(const CookiesInfo& cookie)
{
    // strtoll yields 0 for text that does not start with a number, so an empty or garbled expiry
    // is treated like a session cookie.
    const long long expires = std::strtoll(cookie.expires.c_str(), nullptr, 10);
    // Compared in seconds: a stored count near the type's limit would overflow in milliseconds.
    return expires != 0 && expires <= Clock::getInstance()->systemMilliseconds() / 1000;
}

bool fitsOnOneLine(const CookiesInfo& c)
{
    for (const std::string* field : { &c.domain, &c.path, &c.name, &c.value, &c.expires })
        if (field->find_first_of("\t\r\n") != std::string::npos)
            return false;
    return true;
}

} // namespace

void HttpCookie::readFile()
{
    parseText(FileUtils::getInstance()->getStringFromFile(_cookieFileName));
}

void HttpCookie::parseText(std::string_view text)
{
    if (text.empty())
        return;
    _cookies.clear();
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' makes find return npos; the line is then the whole rest, and
        // emptying the text ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // In a file with CRLF line ends the '\r' would otherwise stick to the value, the last
        // field.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        CookiesInfo cookie;
        // A line the parser turns down does not stop the rest, but it is gone from the file after
        // the next writeFile.
        if (line.empty() || !curlsupport::parseNetscapeLine(line, &cookie))
            continue;
        _cookies.push_back(std::move(cookie));
    }
}

void HttpCookie::writeFile()
{
    std::string text = "# Netscape HTTP Cookie File\n"
                       "# Written by the game's HTTP client.\n"
                       "# One cookie per line: domain, tail-match, path, secure, expiry, name, value.\n"
                       "# Edit at your own risk.\n"
                       "\n";
    // Expired records are written as well; getMatchCookie is what passes over them.
    for (const CookiesInfo& c : _cookies) {
        text += c.domain;
        text += '\t';
        text += c.tailmatch ? "TRUE" : "FALSE";
        text += '\t';
        text += c.path;
        text += '\t';
        text += c.secure ? "TRUE" : "FALSE";
        text += '\t';
        text += c.expires;
        text += '\t';
        text += c.name;
        text += '\t';
        text += c.value;
        text += '\n';
    }
    if (!AtomicFile::write(_cookieFileName, text))
        log("HttpCookie::writeFile error: cannot write %s", _cookieFileName.c_str());
}

// The result points into _cookies, so it is valid only until parseText or updateOrAddCookie
// changes the list.
const CookiesInfo* HttpCookie::getMatchCookie(const std::string& url) const
{
    UrlParts parts;
    if (!splitUrl(url, &parts))
        return nullptr;
    const bool https = iequals(parts.scheme, "https");
    for (const CookiesInfo& cookie : _cookies) {
        if (!domainMatches(cookie, parts.host) || !pathMatches(cookie.path, parts.path))
            continue;
        if ((cookie.secure && !https) || expired(cookie))
            continue;
        return &cookie;
    }
    return nullptr;
}

void HttpCookie::updateOrAddCookie(CookiesInfo* cookie)
{
    if (cookie == nullptr)
        return;
    if (!fitsOnOneLine(*cookie)) {
        log("HttpCookie::updateOrAddCookie error: cookie \"%s\" holds a tab or line break, not stored",
            cookie->name.c_str());
        return;
    }
    for (CookiesInfo& c : _cookies) {
        if (c.domain == cookie->domain && c.path == cookie->path && c.name == cookie->name) {
            // Overwriting in place keeps the record's position, and with it its precedence in
            // getMatchCookie. A record that arrives with a past expiry replaces the old one this
            // way and then stops matching.
            c = *cookie;
            return;
        }
    }
    _cookies.push_back(*cookie);
}

} // namespace engine::network
