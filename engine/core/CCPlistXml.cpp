// XML property lists on tinyxml2.
#include "engine/core/CCPlistXml.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Nesting deeper than this is refused rather than walked, so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 512;

// Declared ahead because parseDict() and parseElement() call each other. Each level of nesting
// passes depth + 1, and the limit is tested here, in parseElement().
Value parseElement(const tinyxml2::XMLElement* e, int depth);

ValueMap parseDict(const tinyxml2::XMLElement* dict, int depth)
{
    ValueMap map;
    const tinyxml2::XMLElement* child = dict->FirstChildElement();
    while (child) {
        // An element that is not a key in this position has no name to be stored under, so it is
        // skipped.
        if (std::strcmp(child->Name(), "key") != 0) {
            child = child->NextSiblingElement();
            continue;
        }
        const char* key = child->GetText();
        const tinyxml2::XMLElement* value = child->NextSiblingElement();
        // A last key with nothing after it ends the dict; the pairs read so far are kept.
        if (!value)
            break;
        // Whatever element follows a key is its value. An empty key element has null text and is
        // stored under the empty string; a repeated key overwrites the earlier value.
        map[key ? key : ""] = parseElement(value, depth + 1);
        child = value->NextSiblingElement();
    }
    return map;
}

Value parseElement(const tinyxml2::XMLElement* e, int depth)
{
    // The root has depth 0, so depth 512 is still read and depth 513 becomes NONE, while the rest
    // of the tree is read as usual.
    if (depth > kMaxDepth)
        return Value();
    const char* name = e->Name();
    const char* text = e->GetText();
    if (std::strcmp(name, "dict") == 0)
        return Value(parseDict(e, depth));
    if (std::strcmp(name, "array") == 0) {
        ValueVector vector;
        // An unknown element is added as NONE rather than skipped, so the later elements keep
        // their positions.
        for (auto* child = e->FirstChildElement(); child; child = child->NextSiblingElement())
            vector.push_back(parseElement(child, depth + 1));
        return Value(std::move(vector));
    }
    if (std::strcmp(name, "string") == 0)
        return Value(std::string(text ? text : ""));
    if (std::strcmp(name, "integer") == 0) {
        // strtoll stops at the first character that is no digit: "12abc" gives 12 and "abc" gives
        // 0. Numbers beyond the range end at the nearest limit of long long.
        long long v = text ? std::strtoll(text, nullptr, 10) : 0;
        return Value(static_cast<std::int64_t>(v));
    }
    if (std::strcmp(name, "real") == 0)
        return Value(text ? std::strtod(text, nullptr) : 0.0);
    if (std::strcmp(name, "true") == 0)
        return Value(true);
    if (std::strcmp(name, "false") == 0)
        return Value(false);
    return Value();
}

// The XML reader drops text that is nothing but whitespace; such text goes out as CDATA,
// which it keeps.
void pushText(tinyxml2::XMLPrinter& printer, const std::string& text)
{
    // Empty text is not counted as blank: it needs no CDATA, since parseElement() turns missing
    // text into an empty string anyway.
    const bool blank = !text.empty() && text.find_first_not_of(" \t\r\n") == std::string::npos;
    printer.PushText(text.c_str(), blank);
}

void appendReal(std::string& out, double v)
{
    char buf[64];
    // Gives the shortest digits that read back as the same double, whatever the locale: 0.1
    // becomes "0.1" and 1.0 becomes "1". No terminating null is written, so the end comes from
    // result.ptr.
    auto result = std::to_chars(buf, buf + sizeof(buf), v);
    out.append(buf, result.ptr);
}

bool writeValue(tinyxml2::XMLPrinter& printer, const Value& value, int depth)
{
    if (depth > kMaxDepth)
        return false;
    std::string text;
    // The integer kinds only fill text and break to the shared integer element at the end. The
    // other cases write their own element and return.
    switch (value.getType()) {
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
        text = std::to_string(value.asInt());
        break;
    case Value::Type::UNSIGNED:
        text = std::to_string(value.asUnsignedInt());
        break;
    case Value::Type::INT64:
        text = std::to_string(value.asInt64());
        break;
    case Value::Type::FLOAT:
        // Widened as a float number is when written: 0.1f gives 0.10000000149011612.
        appendReal(text, static_cast<double>(value.asFloat()));
        printer.OpenElement("real");
        printer.PushText(text.c_str());
        printer.CloseElement();
        return true;
    case Value::Type::DOUBLE:
        appendReal(text, value.asDouble());
        printer.OpenElement("real");
        printer.PushText(text.c_str());
        printer.CloseElement();
        return true;
    case Value::Type::BOOLEAN:
        printer.OpenElement(value.asBool() ? "true" : "false");
        printer.CloseElement();
        return true;
    case Value::Type::STRING:
        printer.OpenElement("string");
        pushText(printer, value.asString());
        printer.CloseElement();
        return true;
    case Value::Type::VECTOR:
        printer.OpenElement("array");
        for (const auto& element : value.asValueVector()) {
            // A failure is passed up at once and leaves elements open in the printer, which does
            // no harm because write() then drops the printer's text.
            if (!writeValue(printer, element, depth + 1))
                return false;
        }
        printer.CloseElement();
        return true;
    case Value::Type::MAP: {
        const ValueMap& map = value.asValueMap();
        // Sorted keys make the output independent of the map's own order. Pointers save copying
        // the strings and stay valid because the map is not changed here. The order is by
        // character code, so "10" comes before "9".
        std::vector<const std::string*> keys;
        keys.reserve(map.size());
        for (const auto& entry : map)
            keys.push_back(&entry.first);
        std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
        printer.OpenElement("dict");
        for (const std::string* key : keys) {
            printer.OpenElement("key");
            pushText(printer, *key);
            printer.CloseElement();
            if (!writeValue(printer, map.at(*key), depth + 1))
                return false;
        }
        printer.CloseElement();
        return true;
    }
    // parse() yields NONE for elements it does not know, so a tree read from such a document
    // cannot be written back.
    case Value::Type::NONE:
    case Value::Type::INT_KEY_MAP:
        return false;
    }
    printer.OpenElement("integer");
    printer.PushText(text.c_str());
    printer.CloseElement();
    return true;
}

} // namespace

Value PlistXml::parse(const char* text, std::size_t size)
{
    if (!text || size == 0)
        return Value();
    // Entities are decoded, and whitespace is preserved so that leading and trailing blanks in
    // strings survive.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(text, size) != tinyxml2::XML_SUCCESS)
        return Value();
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The plist wrapper is optional: a document whose root is directly a dict or array is read
    // too. An empty wrapper leaves root null, which gives NONE.
    if (root && std::strcmp(root->Name(), "plist") == 0)
        root = root->FirstChildElement();
    if (!root)
        return Value();
    return parseElement(root, 0);
}

bool PlistXml::write(const Value& root, std::string* out)
{
    tinyxml2::XMLPrinter printer;
    // The printer adds the enclosing brackets of the declaration and the document type itself, so
    // both are passed without them.
    printer.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    printer.PushUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    if (!writeValue(printer, root, 0))
        return false;
    printer.CloseElement();
    *out = printer.CStr();
    return true;
}

} // namespace engine
