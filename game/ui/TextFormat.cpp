/*
 * Walks a format once, copying plain characters and rebuilding each conversion from its checked
 * flags, width and precision before snprintf sees it with the next argument. Kinds are compared
 * first, so the C library does not read an argument as a type it is not. A refusal drops the
 * output built so far and returns the whole format as it came.
 */
#include "game/ui/TextFormat.h"

#include "engine/core/CCLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace uitext {
namespace {

// Widths and precisions above this are refused: a localized text has no use for them.
constexpr int kMaxField = 256;

// Leaves i behind the digits; no digits at all count as 0 and succeed. Stopping as soon as the
// value passes 256 also keeps a long run of digits from overflowing, as at most 256 * 10 + 9 is
// ever computed.
bool readNumber(const std::string& text, size_t& i, int& value)
{
    value = 0;
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        if (value > kMaxField)
            return false;
        ++i;
        any = true;
    }
    (void)any;
    return true;
}

std::string formatOne(const std::string& directive, char conversion, const FormatArg& arg)
{
    // directive holds "%", flags, width and precision; the length is ours.
    std::string full = directive;
    std::vector<char> buffer(512);
    int written = 0;
    switch (arg.kind()) {
    case FormatArg::Kind::Integer:
        // In printf c takes a plain int, so it gets neither the ll nor the 64-bit value of the
        // other integer conversions.
        if (conversion == 'c') {
            full += 'c';
            written = std::snprintf(buffer.data(), buffer.size(), full.c_str(), static_cast<int>(arg.integer()));
        } else if (conversion == 'd' || conversion == 'i') {
            full += "ll";
            full += conversion;
            written = std::snprintf(buffer.data(), buffer.size(), full.c_str(), arg.integer());
        } else {
            // u, x, X and o read an unsigned value, and the cast supplies the type that ll asks
            // for: -1 under %x prints sixteen f's.
            full += "ll";
            full += conversion;
            written = std::snprintf(
                buffer.data(), buffer.size(), full.c_str(), static_cast<unsigned long long>(arg.integer()));
        }
        break;
    case FormatArg::Kind::Real:
        full += conversion;
        written = std::snprintf(buffer.data(), buffer.size(), full.c_str(), arg.real());
        break;
    case FormatArg::Kind::Text:
        full += 's';
        // A bare %s needs no formatting, so the text goes back whole, whatever its length.
        if (full.find('.') == std::string::npos && directive.size() == 1)
            return arg.text();
        written = std::snprintf(buffer.data(), buffer.size(), full.c_str(), arg.text().c_str());
        // snprintf returns the length the full text needs, so the second call has exactly enough
        // room, with one more byte for the terminator.
        if (written >= static_cast<int>(buffer.size())) {
            buffer.resize(static_cast<size_t>(written) + 1);
            written = std::snprintf(buffer.data(), buffer.size(), full.c_str(), arg.text().c_str());
        }
        break;
    }
    if (written < 0)
        return {};
    // The returned length may exceed the buffer for a number; the min cuts it to 511 characters
    // instead of reading past the end.
    return std::string(buffer.data(), std::min(static_cast<size_t>(written), buffer.size() - 1));
}

FormatArg::Kind kindOf(char conversion)
{
    if (std::strchr("eEfFgGaA", conversion))
        return FormatArg::Kind::Real;
    if (conversion == 's')
        return FormatArg::Kind::Text;
    return FormatArg::Kind::Integer;
}

} // namespace

std::string format(const std::string& fmt, std::initializer_list<FormatArg> args)
{
    std::string out;
    const FormatArg* next = args.begin();
    auto refuse = [&](const char* why) {
        engine::log("format: \"%s\" shown unformatted: %s", fmt.c_str(), why);
        return fmt;
    };
    for (size_t i = 0; i < fmt.size();) {
        if (fmt[i] != '%') {
            out += fmt[i++];
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        std::string directive = "%";
        ++i;
        while (i < fmt.size() && std::strchr("-+ #0", fmt[i]))
            directive += fmt[i++];
        int number = 0;
        size_t start = i;
        if (!readNumber(fmt, i, number))
            return refuse("field too wide");
        // The digits are copied as written, not from number. In "%05d" the 0 has already gone over
        // as a flag and the 5 follows here as the width.
        directive.append(fmt, start, i - start);
        if (i < fmt.size() && fmt[i] == '.') {
            directive += fmt[i++];
            start = i;
            if (!readNumber(fmt, i, number))
                return refuse("precision too large");
            directive.append(fmt, start, i - start);
        }
        // Length modifiers are the caller's business, not the text's: read and dropped.
        while (i < fmt.size() && std::strchr("hlLqjzt", fmt[i]))
            ++i;
        if (i >= fmt.size())
            return refuse("a conversion is cut off");
        const char conversion = fmt[i++];
        if (!std::strchr("diuxXocs"
                         "eEfFgGaA",
                conversion))
            return refuse("unknown conversion");
        // Has to precede the kind check, which reads the argument that next points to.
        if (next == args.end())
            return refuse("more conversions than values");
        if (kindOf(conversion) != next->kind())
            return refuse("a conversion does not fit its value");
        out += formatOne(directive, conversion, *next++);
    }
    // A language may leave values out (as printf allows); only missing values are refused.
    return out;
}

} // namespace uitext
