// Value: construction, assignment, conversions, equality and the description dump.
#include "engine/core/CCValue.h"

#include "engine/core/CCUtils.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace engine {

// Implements a tagged value: _type tells which member of _field is in use, and strings, vectors
// and maps are held through heap pointers that the value owns. Constructors start from the empty
// state and hand over to an assignment operator, which calls reset to switch the type and then
// fills the field. reset and clear are where old contents are freed, so the tag and the pointer
// change together there. The as... methods read by tag and convert without changing the value; a
// type they don't handle gives zero, false or something empty. Allocation doesn't throw, so a
// container type can carry a null pointer, and readers test for that before they dereference.
// Equality and the text dump recurse through nested containers.
const Value Value::Null;
const ValueVector ValueVectorNull;
const ValueMap ValueMapNull;
const ValueMapIntKey ValueMapIntKeyNull;

namespace {

// Numbers in strings are read with at most seven digits after the point, so that a value
// written with more digits reads the same as its float form everywhere.
double readDecimal(const char* text)
{
    // Digits past the seventh are dropped, not rounded: "0.123456789" is read as 0.1234567.
    return utils::atof(text);
}

// Truncation toward zero without the undefined behaviour of an out-of-range cast.
std::int64_t truncateToInt64(double v)
{
    // NaN must be caught first: it compares false with both limits below and would reach the cast.
    if (std::isnan(v))
        return 0;
    // A double can't hold 2^63 - 1, so this literal becomes 2^63, the first value that doesn't
    // fit. With >= that value is clamped too instead of being cast.
    if (v >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    // Here v lies strictly between -2^63 and 2^63, so the cast only drops the fraction: 2.9 gives
    // 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(v);
}

// Goes through the 64-bit form, which has already dealt with NaN and huge values, then clamps to
// the int range. With a 32-bit int, 3e9 becomes 2147483647 rather than wrapping to a negative
// number.
int truncateToInt(double v)
{
    const std::int64_t t = truncateToInt64(v);
    if (t > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (t < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

// Gives the non-const accessors something to return when the value holds another type. There is
// one container per type and thread, emptied on each call, so whatever a caller writes into it
// never reaches a Value and is gone at the next such call. References from two calls with the same
// T on one thread name the same object.
template <typename T>
T& scratch()
{
    thread_local T container;
    container.clear();
    return container;
}

// The cast needs a depth that isn't negative; describe starts at 0 and only counts up.
void appendTabs(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth), '\t'); }

} // namespace

// --- construction ---------------------------------------------------------------------------

Value::Value()
    : _type(Type::NONE)
{
    // Zeroing the whole field makes the pointer members null, which the later null tests depend
    // on.
    std::memset(&_field, 0, sizeof(_field));
}

// Like the constructors that follow, this delegates to Value() first. The assignment operator
// reads _type and may free what _field points to, so both must be set before it runs.
Value::Value(unsigned char v)
    : Value()
{
    *this = v;
}
Value::Value(int v)
    : Value()
{
    *this = v;
}
Value::Value(unsigned int v)
    : Value()
{
    *this = v;
}
Value::Value(float v)
    : Value()
{
    *this = v;
}
Value::Value(double v)
    : Value()
{
    *this = v;
}
Value::Value(bool v)
    : Value()
{
    *this = v;
}
Value::Value(std::int64_t v)
    : Value()
{
    *this = v;
}
Value::Value(const char* v)
    : Value()
{
    *this = v;
}
Value::Value(const std::string& v)
    : Value()
{
    *this = v;
}
Value::Value(const ValueVector& v)
    : Value()
{
    *this = v;
}
Value::Value(ValueVector&& v)
    : Value()
{
    *this = std::move(v);
}
Value::Value(const ValueMap& v)
    : Value()
{
    *this = v;
}
Value::Value(ValueMap&& v)
    : Value()
{
    *this = std::move(v);
}
Value::Value(const ValueMapIntKey& v)
    : Value()
{
    *this = v;
}
Value::Value(ValueMapIntKey&& v)
    : Value()
{
    *this = std::move(v);
}

// A deep copy: nested strings and containers are duplicated, so the two values share no storage.
Value::Value(const Value& other)
    : Value()
{
    *this = other;
}

// Takes over the pointer instead of copying, and leaves other as NONE. Being noexcept lets
// std::vector move its elements when it grows instead of copying them.
Value::Value(Value&& other) noexcept
    : Value()
{
    *this = std::move(other);
}

Value::~Value() { clear(); }

// --- assignment -----------------------------------------------------------------------------

Value& Value::operator=(const Value& other)
{
    if (this == &other)
        return *this;
    // After this the tags match. An existing string or container of the same type is kept and
    // overwritten below, while any other content is freed.
    reset(other._type);
    switch (other._type) {
    case Type::BYTE:
        _field.byteVal = other._field.byteVal;
        break;
    case Type::BOOLEAN:
        _field.boolVal = other._field.boolVal;
        break;
    case Type::INTEGER:
        _field.intVal = other._field.intVal;
        break;
    case Type::UNSIGNED:
        _field.unsignedVal = other._field.unsignedVal;
        break;
    case Type::FLOAT:
        _field.floatVal = other._field.floatVal;
        break;
    case Type::DOUBLE:
        _field.doubleVal = other._field.doubleVal;
        break;
    case Type::INT64:
        _field.int64Val = other._field.int64Val;
        break;
    case Type::STRING:
        // Calls the std::string overload, whose own reset returns at once because the type is
        // already STRING. The container cases below hand over to their overloads in the same way.
        if (other._field.strVal != nullptr)
            *this = *other._field.strVal;
        break;
    case Type::VECTOR:
        if (other._field.vectorVal != nullptr && _field.vectorVal != other._field.vectorVal)
            *this = *other._field.vectorVal;
        break;
    case Type::MAP:
        if (other._field.mapVal != nullptr && _field.mapVal != other._field.mapVal)
            *this = *other._field.mapVal;
        break;
    case Type::INT_KEY_MAP:
        if (other._field.intKeyMapVal != nullptr && _field.intKeyMapVal != other._field.intKeyMapVal)
            *this = *other._field.intKeyMapVal;
        break;
    case Type::NONE:
        break;
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    // Without this test, a self-move would free the contents in clear and then copy the zeroed
    // field back.
    if (this == &other)
        return *this;
    // The old contents must go before _field is overwritten, or their pointer would be lost and
    // leak.
    clear();
    _field = other._field;
    _type = other._type;
    // other must forget the pointer now held here; otherwise both destructors would delete the
    // same object.
    std::memset(&other._field, 0, sizeof(other._field));
    other._type = Type::NONE;
    return *this;
}

// The scalar assignments share this order: reset first, then write. A change of type zeroes
// _field, so a value written before reset would be wiped.
Value& Value::operator=(unsigned char v)
{
    reset(Type::BYTE);
    _field.byteVal = v;
    return *this;
}

Value& Value::operator=(int v)
{
    reset(Type::INTEGER);
    _field.intVal = v;
    return *this;
}

Value& Value::operator=(unsigned int v)
{
    reset(Type::UNSIGNED);
    _field.unsignedVal = v;
    return *this;
}

Value& Value::operator=(float v)
{
    reset(Type::FLOAT);
    _field.floatVal = v;
    return *this;
}

Value& Value::operator=(double v)
{
    reset(Type::DOUBLE);
    _field.doubleVal = v;
    return *this;
}

Value& Value::operator=(bool v)
{
    reset(Type::BOOLEAN);
    _field.boolVal = v;
    return *this;
}

Value& Value::operator=(std::int64_t v)
{
    reset(Type::INT64);
    _field.int64Val = v;
    return *this;
}

// Null is stored as an empty string. The temporary is built before the old contents are touched,
// so v may point into this value's own string.
Value& Value::operator=(const char* v) { return *this = std::string(v != nullptr ? v : ""); }

Value& Value::operator=(const std::string& v)
{
    reset(Type::STRING);
    // reset leaves an existing STRING alone even if its earlier allocation failed, so allocation
    // is tried again here. If it fails once more, the value stays a STRING with a null pointer,
    // which reads as empty.
    if (_field.strVal == nullptr)
        _field.strVal = new (std::nothrow) std::string();
    if (_field.strVal != nullptr)
        *_field.strVal = v;
    return *this;
}

// The container assignments share one shape: reuse an owned container of the same kind.
#define ENGINE_VALUE_ASSIGN_CONTAINER(ContainerType, kind, member)                                                     \
    Value& Value::operator=(const ContainerType& v)                                                                    \
    {                                                                                                                  \
        reset(kind);                                                                                                   \
        if (_field.member == nullptr)                                                                                  \
            _field.member = new (std::nothrow) ContainerType();                                                        \
        if (_field.member != nullptr && _field.member != &v)                                                           \
            *_field.member = v;                                                                                        \
        return *this;                                                                                                  \
    }                                                                                                                  \
    Value& Value::operator=(ContainerType&& v)                                                                         \
    {                                                                                                                  \
        reset(kind);                                                                                                   \
        if (_field.member == nullptr)                                                                                  \
            _field.member = new (std::nothrow) ContainerType();                                                        \
        if (_field.member != nullptr && _field.member != &v) {                                                         \
            *_field.member = std::move(v);                                                                             \
            v.clear();                                                                                                 \
        }                                                                                                              \
        return *this;                                                                                                  \
    }

// Each of these lines defines a copying and a moving assignment. The moving one also clears its
// source, because a moved-from standard container is only promised to be valid, not empty. The
// address test skips both steps when v is the container already owned here, which would otherwise
// be emptied.
ENGINE_VALUE_ASSIGN_CONTAINER(ValueVector, Type::VECTOR, vectorVal)
ENGINE_VALUE_ASSIGN_CONTAINER(ValueMap, Type::MAP, mapVal)
ENGINE_VALUE_ASSIGN_CONTAINER(ValueMapIntKey, Type::INT_KEY_MAP, intKeyMapVal)

#undef ENGINE_VALUE_ASSIGN_CONTAINER

// --- kind changes ---------------------------------------------------------------------------

void Value::clear()
{
    // The tag picks the pointer to delete, so it must still describe _field at this point.
    // Deleting a null pointer left by a failed allocation does nothing.
    switch (_type) {
    case Type::STRING:
        delete _field.strVal;
        break;
    case Type::VECTOR:
        delete _field.vectorVal;
        break;
    case Type::MAP:
        delete _field.mapVal;
        break;
    case Type::INT_KEY_MAP:
        delete _field.intKeyMapVal;
        break;
    default:
        break;
    }
    // Field and tag go back to the empty state together, so a second clear, or the destructor
    // after it, finds nothing to free.
    std::memset(&_field, 0, sizeof(_field));
    _type = Type::NONE;
}

// Switches the type and prepares empty storage for it. Scalars need no allocation and start at
// zero, because clear has zeroed the field.
void Value::reset(Type type)
{
    // With the same type the old contents stay, so callers must overwrite them and can't count on
    // an empty container.
    if (_type == type)
        return;
    clear();
    switch (type) {
    case Type::STRING:
        _field.strVal = new (std::nothrow) std::string();
        break;
    case Type::VECTOR:
        _field.vectorVal = new (std::nothrow) ValueVector();
        break;
    case Type::MAP:
        _field.mapVal = new (std::nothrow) ValueMap();
        if (_field.mapVal != nullptr)
            _field.mapVal->max_load_factor(1.0f);
        break;
    case Type::INT_KEY_MAP:
        _field.intKeyMapVal = new (std::nothrow) ValueMapIntKey();
        if (_field.intKeyMapVal != nullptr)
            _field.intKeyMapVal->max_load_factor(1.0f);
        break;
    default:
        break;
    }
    // Set last, because clear puts NONE here. It is set even when the allocation failed, so a
    // STRING, VECTOR or map tag doesn't prove that the pointer is non-null.
    _type = type;
}

// --- container access -----------------------------------------------------------------------

ValueVector& Value::asValueVector()
{
    // Asking for a vector doesn't turn the value into one. Only when it is already a VECTOR do
    // changes made through the reference stay; otherwise they land in the scratch container.
    return _type == Type::VECTOR && _field.vectorVal != nullptr ? *_field.vectorVal : scratch<ValueVector>();
}

const ValueVector& Value::asValueVector() const
{
    // The const form falls back to the shared empty constant, so unlike the scratch container the
    // result isn't reset by later calls.
    return _type == Type::VECTOR && _field.vectorVal != nullptr ? *_field.vectorVal : ValueVectorNull;
}

ValueMap& Value::asValueMap()
{
    return _type == Type::MAP && _field.mapVal != nullptr ? *_field.mapVal : scratch<ValueMap>();
}

const ValueMap& Value::asValueMap() const
{
    return _type == Type::MAP && _field.mapVal != nullptr ? *_field.mapVal : ValueMapNull;
}

ValueMapIntKey& Value::asIntKeyMap()
{
    return _type == Type::INT_KEY_MAP && _field.intKeyMapVal != nullptr ? *_field.intKeyMapVal
                                                                        : scratch<ValueMapIntKey>();
}

const ValueMapIntKey& Value::asIntKeyMap() const
{
    return _type == Type::INT_KEY_MAP && _field.intKeyMapVal != nullptr ? *_field.intKeyMapVal
                                                                        : ValueMapIntKeyNull;
}

// --- conversions ----------------------------------------------------------------------------

unsigned char Value::asByte() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal;
    case Type::BOOLEAN:
        return _field.boolVal ? 1 : 0;
    case Type::INTEGER:
        return static_cast<unsigned char>(_field.intVal);
    case Type::UNSIGNED:
        return static_cast<unsigned char>(_field.unsignedVal);
    case Type::INT64:
        return static_cast<unsigned char>(_field.int64Val);
    case Type::FLOAT:
        return static_cast<unsigned char>(truncateToInt64(_field.floatVal));
    case Type::DOUBLE:
        return static_cast<unsigned char>(truncateToInt64(_field.doubleVal));
    case Type::STRING:
        return _field.strVal != nullptr ? static_cast<unsigned char>(std::atoi(_field.strVal->c_str())) : 0;
    default:
        return 0;
    }
}

int Value::asInt() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal;
    case Type::BOOLEAN:
        return _field.boolVal ? 1 : 0;
    case Type::INTEGER:
        return _field.intVal;
    case Type::UNSIGNED:
        return static_cast<int>(_field.unsignedVal);
    case Type::INT64:
        // Integers wrap while floating values clamp: an INT64 of 4294967297 keeps its low 32 bits
        // and gives 1, but a DOUBLE of the same size gives the largest int.
        return static_cast<int>(static_cast<std::uint32_t>(_field.int64Val));
    case Type::FLOAT:
        return truncateToInt(_field.floatVal);
    case Type::DOUBLE:
        return truncateToInt(_field.doubleVal);
    case Type::STRING:
        // Reads a leading decimal number and ignores the rest: "12abc" gives 12, and text without
        // leading digits gives 0.
        return _field.strVal != nullptr ? std::atoi(_field.strVal->c_str()) : 0;
    default:
        return 0;
    }
}

unsigned int Value::asUnsignedInt() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal;
    case Type::BOOLEAN:
        return _field.boolVal ? 1u : 0u;
    case Type::INTEGER:
        return static_cast<unsigned int>(_field.intVal);
    case Type::UNSIGNED:
        return _field.unsignedVal;
    case Type::INT64:
        return static_cast<unsigned int>(_field.int64Val);
    case Type::FLOAT:
        // The signed 64-bit step gives negative input a defined result: -1.5 becomes -1 and then
        // wraps to 4294967295 for a 32-bit unsigned int.
        return static_cast<unsigned int>(truncateToInt64(_field.floatVal));
    case Type::DOUBLE:
        return static_cast<unsigned int>(truncateToInt64(_field.doubleVal));
    case Type::STRING:
        return _field.strVal != nullptr ? static_cast<unsigned int>(std::strtoul(_field.strVal->c_str(), nullptr, 10))
                                        : 0u;
    default:
        return 0;
    }
}

std::int64_t Value::asInt64() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal;
    case Type::BOOLEAN:
        return _field.boolVal ? 1 : 0;
    case Type::INTEGER:
        return _field.intVal;
    case Type::UNSIGNED:
        // The unsigned value is widened as it is, so 4294967295 stays positive here, while asInt
        // turns it into -1.
        return _field.unsignedVal;
    case Type::INT64:
        return _field.int64Val;
    case Type::FLOAT:
        return truncateToInt64(_field.floatVal);
    case Type::DOUBLE:
        return truncateToInt64(_field.doubleVal);
    case Type::STRING:
        return _field.strVal != nullptr ? std::atoll(_field.strVal->c_str()) : 0;
    default:
        return 0;
    }
}

float Value::asFloat() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal;
    case Type::BOOLEAN:
        return _field.boolVal ? 1.0f : 0.0f;
    case Type::INTEGER:
        // A float holds whole numbers exactly only up to 2^24, so 16777217 comes back as 16777216.
        // asDouble keeps every 32-bit integer exact.
        return static_cast<float>(_field.intVal);
    case Type::UNSIGNED:
        return static_cast<float>(_field.unsignedVal);
    case Type::INT64:
        return static_cast<float>(_field.int64Val);
    case Type::FLOAT:
        return _field.floatVal;
    case Type::DOUBLE:
        return static_cast<float>(_field.doubleVal);
    case Type::STRING:
        return _field.strVal != nullptr ? static_cast<float>(readDecimal(_field.strVal->c_str())) : 0.0f;
    default:
        return 0.0f;
    }
}

double Value::asDouble() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal;
    case Type::BOOLEAN:
        return _field.boolVal ? 1.0 : 0.0;
    case Type::INTEGER:
        return _field.intVal;
    case Type::UNSIGNED:
        return _field.unsignedVal;
    case Type::INT64:
        return static_cast<double>(_field.int64Val);
    case Type::FLOAT:
        return _field.floatVal;
    case Type::DOUBLE:
        return _field.doubleVal;
    case Type::STRING:
        // Uses the same seven-digit limit as asFloat, so a string can give fewer digits than a
        // stored DOUBLE: "0.123456789" yields 0.1234567.
        return _field.strVal != nullptr ? readDecimal(_field.strVal->c_str()) : 0.0;
    default:
        return 0.0;
    }
}

bool Value::asBool() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal != 0;
    case Type::BOOLEAN:
        return _field.boolVal;
    case Type::INTEGER:
        return _field.intVal != 0;
    case Type::UNSIGNED:
        return _field.unsignedVal != 0;
    case Type::INT64:
        return _field.int64Val != 0;
    case Type::FLOAT:
        return _field.floatVal != 0.0f;
    case Type::DOUBLE:
        return _field.doubleVal != 0.0;
    case Type::STRING:
        // The comparison is exact and case-sensitive. Text other than "0" and "false" counts as
        // true, including "0.0", "False" and the empty string.
        return _field.strVal != nullptr && *_field.strVal != "0" && *_field.strVal != "false";
    // Containers end up here too, so a vector or map gives false even when it has elements.
    default:
        return false;
    }
}

std::string Value::asString() const
{
    // Large enough for the longest fixed notation: the biggest double has 309 digits before the
    // point, and sign, point and 16 decimals bring it to 327 characters.
    char buffer[512];
    switch (_type) {
    case Type::STRING:
        return _field.strVal != nullptr ? *_field.strVal : std::string();
    case Type::BYTE:
        // A byte becomes a single character, not a number: 65 gives "A", whereas an INTEGER of 65
        // gives "65".
        return std::string(1, static_cast<char>(_field.byteVal));
    case Type::INTEGER:
        return std::to_string(_field.intVal);
    case Type::UNSIGNED:
        return std::to_string(_field.unsignedVal);
    case Type::INT64:
        return std::to_string(_field.int64Val);
    case Type::FLOAT:
        // The number of decimals is fixed, so trailing zeros stay: 0.5f gives "0.5000000".
        std::snprintf(buffer, sizeof(buffer), "%.7f", static_cast<double>(_field.floatVal));
        return buffer;
    case Type::DOUBLE:
        std::snprintf(buffer, sizeof(buffer), "%.16f", _field.doubleVal);
        return buffer;
    case Type::BOOLEAN:
        return _field.boolVal ? "true" : "false";
    default:
        return std::string();
    }
}

// --- equality -------------------------------------------------------------------------------

bool Value::operator==(const Value& other) const
{
    // Besides saving work, this makes a value equal to itself even when it holds NaN, which the
    // tolerance tests below would reject.
    if (this == &other)
        return true;
    // No conversion takes place: an INTEGER 1 and an INT64 1 are different.
    if (_type != other._type)
        return false;
    switch (_type) {
    case Type::NONE:
        return true;
    case Type::BYTE:
        return _field.byteVal == other._field.byteVal;
    case Type::BOOLEAN:
        return _field.boolVal == other._field.boolVal;
    case Type::INTEGER:
        return _field.intVal == other._field.intVal;
    case Type::UNSIGNED:
        return _field.unsignedVal == other._field.unsignedVal;
    case Type::INT64:
        return _field.int64Val == other._field.int64Val;
    case Type::FLOAT:
        // The tolerance is absolute, about 1.2e-7. Tiny values such as 1e-8f and 3e-8f therefore
        // count as equal, while from 2.0f upward neighbouring floats are further apart than that
        // and must match exactly.
        return std::fabs(_field.floatVal - other._field.floatVal) <= FLT_EPSILON;
    case Type::DOUBLE:
        return std::fabs(_field.doubleVal - other._field.doubleVal) <= DBL_EPSILON;
    case Type::STRING:
        return asString() == other.asString();
    case Type::VECTOR: {
        const ValueVector& left = asValueVector();
        const ValueVector& right = other.asValueVector();
        // Comparing sizes first keeps right[i] within bounds in the loop. Elements must then match
        // position by position.
        if (left.size() != right.size())
            return false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (left[i] != right[i])
                return false;
        }
        return true;
    }
    case Type::MAP: {
        // NOTE: one-sided on purpose: every left entry must be found on the right; extra right
        // entries do not matter. Callers compare settings trees this way.
        const ValueMap& right = other.asValueMap();
        // With left {a:1} and right {a:1, b:2} the result is true; with the sides swapped, b isn't
        // found and it is false. Swapping the operands can thus change the answer, and an empty
        // left map matches any map.
        for (const auto& [key, value] : asValueMap()) {
            auto it = right.find(key);
            if (it == right.end() || it->second != value)
                return false;
        }
        return true;
    }
    case Type::INT_KEY_MAP: {
        const ValueMapIntKey& right = other.asIntKeyMap();
        // One-sided like the string-keyed case: extra keys on the right are ignored.
        for (const auto& [key, value] : asIntKeyMap()) {
            auto it = right.find(key);
            if (it == right.end() || it->second != value)
                return false;
        }
        return true;
    }
    }
    // Reached only when the type has no case above; such values count as unequal.
    return false;
}

// --- description ----------------------------------------------------------------------------

namespace {

// Appends to one shared string while recursing, with depth setting the indentation. Every branch
// ends its output with a newline, so the caller can start the next entry straight away.
void describe(const Value& value, int depth, std::string& out)
{
    switch (value.getType()) {
    case Value::Type::VECTOR: {
        // A nested container follows its "key: " label on the same line, so it first breaks the
        // line to put its bracket on its own. At depth 0 there is no label to break from.
        if (depth >= 1)
            out += '\n';
        appendTabs(out, depth);
        out += "[\n";
        int index = 0;
        for (const Value& element : value.asValueVector()) {
            appendTabs(out, depth + 1);
            out += std::to_string(index++);
            out += ": ";
            describe(element, depth + 1, out);
        }
        appendTabs(out, depth);
        out += "]\n";
        break;
    }
    case Value::Type::MAP: {
        if (depth >= 1)
            out += '\n';
        appendTabs(out, depth);
        out += "{\n";
        // Entries come out in the map's own iteration order; nothing is sorted here.
        for (const auto& [key, element] : value.asValueMap()) {
            appendTabs(out, depth + 1);
            out += key;
            out += ": ";
            describe(element, depth + 1, out);
        }
        appendTabs(out, depth);
        out += "}\n";
        break;
    }
    case Value::Type::INT_KEY_MAP: {
        if (depth >= 1)
            out += '\n';
        appendTabs(out, depth);
        out += "{\n";
        for (const auto& [key, element] : value.asIntKeyMap()) {
            appendTabs(out, depth + 1);
            out += std::to_string(key);
            out += ": ";
            describe(element, depth + 1, out);
        }
        appendTabs(out, depth);
        out += "}\n";
        break;
    }
    default:
        // An empty value adds no text, so after a label only the line end follows.
        out += value.asString();
        out += '\n';
        break;
    }
}

} // namespace

// The dump starts with a line break so that it begins on a fresh line after any text before it. A
// vector of the integers 5 and 6 gives a blank start, "[", the tabbed lines "0: 5" and "1: 6",
// then "]" and a final line end.
std::string Value::getDescription() const
{
    std::string out = "\n";
    describe(*this, 0, out);
    return out;
}

} // namespace engine
