// The one checked printf-style formatter for localized formats: each conversion of the format must
// match the kind of its argument, or the text is shown unformatted (and logged). Localized files are
// data, so a format never reaches the C library unchecked.
#pragma once

#include <initializer_list>
#include <string>

namespace uitext {

class FormatArg {
public:
    enum class Kind { Integer, Real, Text };

    FormatArg(int value)
        : _kind(Kind::Integer)
        , _integer(value)
    {
    }
    FormatArg(long value)
        : _kind(Kind::Integer)
        , _integer(value)
    {
    }
    FormatArg(long long value)
        : _kind(Kind::Integer)
        , _integer(value)
    {
    }
    FormatArg(unsigned value)
        : _kind(Kind::Integer)
        , _integer(value)
    {
    }
    FormatArg(double value)
        : _kind(Kind::Real)
        , _real(value)
    {
    }
    FormatArg(const char* value)
        : _kind(Kind::Text)
        , _text(value ? value : "")
    {
    }
    FormatArg(const std::string& value)
        : _kind(Kind::Text)
        , _text(value)
    {
    }

    Kind kind() const { return _kind; }
    long long integer() const { return _integer; }
    double real() const { return _real; }
    const std::string& text() const { return _text; }

private:
    Kind _kind;
    long long _integer = 0;
    double _real = 0.0;
    std::string _text;
};

// printf(format, args...) for the conversions d i u x X o c (integers), e E f F g G a A (reals),
// s (texts) and %%, with flags, width and precision written out (no "*", no positions, no %n).
// When a conversion is not one of these, does not match its argument's kind, or has no value left,
// the format itself is returned. Values beyond the conversions are left out, as printf does.
std::string format(const std::string& format, std::initializer_list<FormatArg> args);

} // namespace uitext
