#pragma once
// HttpCookie: the HTTP client's cookie jar, a list of cookie records tied to one Netscape-format
// cookie file.
// Thread note: the jar has no lock of its own; the HTTP client serialises every access.
#include <string>
#include <string_view>
#include <vector>

namespace engine::network {

struct CookiesInfo {
    std::string domain;
    bool tailmatch = false;
    std::string path;
    bool secure = false;
    std::string name;
    std::string value;
    // Whole seconds since the epoch; "0" for a session cookie.
    std::string expires;
};

class HttpCookie {
public:
    void setCookieFileName(const std::string& fullPath) { _cookieFileName = fullPath; }
    const std::string& getCookieFileName() const { return _cookieFileName; }

    // A missing or empty file keeps the records in memory.
    void readFile();
    // Replaces the file (atomically) with the header and every record.
    void writeFile();
    // Replaces the records with those of the file text; does nothing for empty text.
    void parseText(std::string_view text);

    // The first record that applies to the URL: its host equals the domain (or, with tail-match,
    // ends in "." + domain), its path lies under the record's path, a secure record only over
    // https, and never an expired record or one without a domain. Null when none does.
    const CookiesInfo* getMatchCookie(const std::string& url) const;
    // Replaces the record with the same domain, path and name, or appends a copy. A record with a
    // tab, CR or LF in a field is refused (it would break the file's lines).
    void updateOrAddCookie(CookiesInfo* cookie);

    const std::vector<CookiesInfo>* getCookies() const { return &_cookies; }

private:
    std::string _cookieFileName;
    std::vector<CookiesInfo> _cookies;
};

} // namespace engine::network
