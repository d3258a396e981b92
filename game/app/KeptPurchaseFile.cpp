// The kept purchases' file: a version line, then one line per purchase with its five values
// separated by tabs, each value with '%', tab and line breaks written as %XX.
#include "game/app/KeptPurchaseFile.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UserKeyErrors.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace keptpurchases {
namespace {

// The value file and its check file work as a pair, so load and save must name the same two.
const char* const kFile = "purchases";
const char* const kCheck = "purchasesvrf";
// decode compares the first line with this text as a whole. Changing it makes decode refuse every
// list already saved, unless decode also learns the earlier text.
const char* const kVersion = "kept-purchases 1";
// The older form's value files and their check files.
const std::array<std::pair<const char*, const char*>, 4> kOldFiles { { { "pdtid", "pdtidvrf" }, { "trnid", "trnidvrf" },
    { "rct", "rctvrf" }, { "sign", "signvrf" } } };

// Tabs and line breaks divide the list, so none may stand raw inside a value. '%' is escaped too,
// or a value that really holds "%09" would come back as a tab. A tab becomes "%09" and '%' becomes
// "%25".
std::string escape(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
            // Room for '%', two hex digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Undoes escape: "%09" gives 0 * 16 + 9 = 9, the tab. Any well-formed %XX is accepted, in upper or
// lower case, not only the four that escape writes.
std::string unescape(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // The first digit is read only when both lie inside the value, and the second only when
        // the first is good. A value ending in "%4" leaves both at -1 and throws.
        const int high = i + 2 < value.size() ? hexDigit(value[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(value[i + 2]) : -1;
        if (low < 0)
            throw LoadUserKeyError("kept purchases: a broken escape");
        out += static_cast<char>(high * 16 + low);
        // Together with the loop's own step this passes all three characters of the escape.
        i += 2;
    }
    return out;
}

// Empty parts are kept, so n separators give n + 1 parts: "a", tab, tab, "b" gives three, and an
// empty text gives one empty part. decode counts on this, as a purchase may have empty values.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string folder()
{
    return engine::FileUtils::getInstance()->getWritablePath();
}

bool exists(const std::string& name)
{
    std::error_code error;
    return std::filesystem::exists(folder() + name, error);
}

// storeTransactionId stays empty in the result, as the older form has no file for it.
std::vector<uirole::PendingPurchase> loadOldForm()
{
    uirole::PendingPurchase old;
    old.productId = CommonUtil::loadXorString("pdtid", "pdtidvrf");
    old.transactionId = CommonUtil::loadXorString("trnid", "trnidvrf");
    old.receipt = CommonUtil::loadXorString("rct", "rctvrf");
    old.signature = CommonUtil::loadXorString("sign", "signvrf");
    // The older form deleted its values once settled; a transaction id is what made it a purchase.
    if (old.transactionId.empty())
        return {};
    return { old };
}

void removeOldForm()
{
    // Errors are ignored: load looks for the list first, so an older file left behind is not read
    // while the list exists.
    for (const auto& [value, check] : kOldFiles) {
        std::error_code error;
        std::filesystem::remove(folder() + value, error);
        std::filesystem::remove(folder() + check, error);
    }
}

} // namespace

// The line break comes before each purchase and not after it, because a closing one would split
// into an extra empty line that decode refuses. An empty list is the version line alone.
std::string encode(const std::vector<uirole::PendingPurchase>& kept)
{
    std::string text = kVersion;
    for (const uirole::PendingPurchase& purchase : kept) {
        text += '\n';
        // decode reads these values by position, so a change of order or number must be made in
        // both places.
        text += escape(purchase.storeTransactionId) + '\t' + escape(purchase.transactionId) + '\t'
            + escape(purchase.productId) + '\t' + escape(purchase.receipt) + '\t' + escape(purchase.signature);
    }
    return text;
}

// One bad line refuses the whole list, so a caller never gets part of the purchases as if they
// were all.
std::vector<uirole::PendingPurchase> decode(const std::string& text)
{
    const std::vector<std::string> lines = split(text, '\n');
    if (lines.empty() || lines.front() != kVersion)
        throw LoadUserKeyError("kept purchases: an unknown form");
    std::vector<uirole::PendingPurchase> kept;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = split(lines[i], '\t');
        if (fields.size() != 5)
            throw LoadUserKeyError("kept purchases: a line of " + std::to_string(fields.size()) + " values");
        uirole::PendingPurchase purchase;
        purchase.storeTransactionId = unescape(fields[0]);
        purchase.transactionId = unescape(fields[1]);
        purchase.productId = unescape(fields[2]);
        purchase.receipt = unescape(fields[3]);
        purchase.signature = unescape(fields[4]);
        kept.push_back(std::move(purchase));
    }
    return kept;
}

std::vector<uirole::PendingPurchase> load()
{
    // Once the list exists the older files are not consulted, even when decode throws.
    if (exists(kFile))
        return decode(CommonUtil::loadXorString(kFile, kCheck));
    return loadOldForm();
}

void save(const std::vector<uirole::PendingPurchase>& kept)
{
    // A throw here leaves the function before the older files are touched.
    CommonUtil::saveXorString(kFile, kCheck, encode(kept));
    // NOTE: only once the list (which holds the older form's purchase, read by load) is safely
    // saved do the older files go; a stop in between reads the new list, which wins.
    if (exists("trnid") || exists("pdtid"))
        removeOldForm();
}

} // namespace keptpurchases
