// Addresses: identity and language parameters, values taken out of addresses and lists, file copy.
#include "game/ui/CommonUtil.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCData.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "game/ui/UiRoles.h"

// The first occurrence of the key wins, and the key must include its separator: "uid=" with
// delimiter "&" takes "12" from "?uid=12&os=x". A missing key and an empty value both return an
// empty string.
std::string CommonUtil::extractValue(const std::string& text, const std::string& key, const std::string& delimiters)
{
    const size_t at = text.find(key);
    if (at == std::string::npos)
        return {};
    const size_t start = at + key.size();
    const size_t end = text.find_first_of(delimiters, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Each character of delimiters splits on its own. Empty pieces are kept, so "a,,b" gives three
// pieces and an empty text gives one empty piece.
std::vector<std::string> CommonUtil::splitByDelimiters(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> pieces;
    std::string current;
    for (char c : text) {
        if (delimiters.find(c) != std::string::npos) {
            pieces.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    pieces.push_back(current);
    return pieces;
}

std::string CommonUtil::percentEncode(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7F. Multi-byte characters
    // are encoded byte by byte, and a space becomes %20.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string CommonUtil::getLangParameter()
{
    switch (uirole::textSource().getLanguage()) {
    case 0:
        return "en";
    case 1:
        return "ch";
    // Every language number other than 0 and 1 falls back to Japanese.
    default:
        return "jp";
    }
}

std::string CommonUtil::makeUserInfoParameters()
{
    // The page identifies the player by the public id: the login key never leaves the app.
    uirole::PlatformBridge& platform = uirole::platformBridge();
    return "?uid=" + percentEncode(uirole::playerState().getPlayerId()) + "&os=iOS" + "&os_ver="
        + percentEncode(platform.getSystemVersion()) + "&device=" + percentEncode(platform.getDeviceModelName())
        + "&app_ver=" + percentEncode(platform.getAppVersion()) + "&lang=" + getLangParameter();
}

// The parameters start with "?", so the address passed in must not have a query of its own.
bool CommonUtil::openUrlWithUserInfo(const std::string& url)
{
    return uirole::platformBridge().openUrl(url + makeUserInfoParameters());
}

void CommonUtil::openUrlWithLang(const std::string& url)
{
    uirole::platformBridge().openInAppBrowser(url + "?lang=" + getLangParameter());
}

// Holds the whole file in memory. An unreadable source leaves the destination untouched without a
// log line, a failed write is only logged, and the caller learns of neither.
void CommonUtil::copyFile(const std::string& sourcePath, const std::string& destinationPath)
{
    const engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(sourcePath);
    if (data.isNull())
        return;
    if (!engine::AtomicFile::write(destinationPath, data.getBytes(), static_cast<size_t>(data.getSize())))
        engine::log("copyFile: cannot write %s", destinationPath.c_str());
}
