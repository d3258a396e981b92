// UserDefault: typed store file, saved atomically, with key-by-key migration of the old XML file.
#include "engine/core/CCUserDefault.h"

#include "engine/core/CCAtomicFile.h"
#include "engine/core/CCBase64.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <new>

namespace engine {

// Keeps typed settings in a map that is loaded from an XML store on construction and written back
// whole by flush. Setters go through store, which changes only the map and marks it dirty, apart
// from removing the key from the older XML file. Getters first call migrate, which moves a value
// still held by that older file into the store, then look the key up and convert between kinds
// where they can. The destructor saves whatever is still dirty.
UserDefault* UserDefault::s_userDefault = nullptr;

namespace {

// Both paths are appended to the writable path with no separator, so that path has to end with its
// own slash.
constexpr const char* kStoreFile = "Library/Preferences/defaults.xml";
constexpr const char* kOldXmlFile = "Library/Caches/UserDefault.xml";

// flush indexes this table by Entry::Kind, so the order must match the enum. load compares element
// names with the same words, so renaming one makes existing entries unreadable.
const char* const kKindNames[] = { "bool", "int", "float", "double", "string", "data" };

std::string writablePath()
{
    FileUtils* utils = FileUtils::getInstance();
    return utils ? utils->getWritablePath() : std::string();
}

bool fileExists(const std::string& path)
{
    FileUtils* utils = FileUtils::getInstance();
    return utils && !path.empty() && utils->isFileExist(path);
}

std::string readText(const std::string& path)
{
    FileUtils* utils = FileUtils::getInstance();
    return utils ? utils->getStringFromFile(path) : std::string();
}

// The document is printed in memory first, so the file is written in one call from complete text.
bool saveDocument(const tinyxml2::XMLDocument& doc, const std::string& path)
{
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // CStrSize counts the terminating NUL.
    return AtomicFile::write(path, printer.CStr(), static_cast<std::size_t>(std::max(printer.CStrSize() - 1, 0)));
}

// The old file's element for the key, with the document that holds it; null when there is none.
tinyxml2::XMLElement* getXmlNodeForKey(
    const std::string& xmlPath, const char* key, std::unique_ptr<tinyxml2::XMLDocument>* docOut)
{
    // The document owns its nodes, so the returned element lives only as long as *docOut.
    // Resetting first means a null result never comes with an old document.
    docOut->reset();
    if (!key || !fileExists(xmlPath))
        return nullptr;
    // Whitespace is preserved so that a string value keeps its leading and trailing blanks.
    auto doc = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    std::string text = readText(xmlPath);
    if (text.empty()) {
        log("can not read xml file");
        return nullptr;
    }
    doc->Parse(text.data(), text.size());
    tinyxml2::XMLElement* root = doc->RootElement();
    if (!root) {
        log("read root node error");
        return nullptr;
    }
    tinyxml2::XMLElement* node = root->FirstChildElement();
    if (!node) {
        // A root without children means every old value has been moved or dropped, so the file is
        // removed and later lookups end at the existence test.
        std::remove(xmlPath.c_str());
        return nullptr;
    }
    for (; node; node = node->NextSiblingElement()) {
        // The first element with a matching name wins; element names are the keys in the old file.
        if (std::strcmp(node->Name(), key) == 0) {
            *docOut = std::move(doc);
            return node;
        }
    }
    return nullptr;
}

void deleteXmlNode(tinyxml2::XMLElement* node, tinyxml2::XMLDocument* doc, const std::string& xmlPath)
{
    if (!node || !doc)
        return;
    // DeleteChild frees the node, so callers must not touch it, or text taken from it, afterwards.
    node->Parent()->DeleteChild(node);
    saveDocument(*doc, xmlPath);
}

// Text conversions as the platform's string objects make them.
bool textBoolValue(const std::string& s)
{
    // Skips blanks, one sign and leading zeros, then lets the next character decide. " 007" is
    // true because of the 7; "-0" and "no" are false.
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    while (i < s.size() && s[i] == '0')
        ++i;
    if (i >= s.size())
        return false;
    char c = s[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::int64_t clampToInt(double v)
{
    // NaN has to be caught first, because clamp cannot order it and converting it to an integer is
    // undefined.
    if (std::isnan(v))
        return 0;
    // Clamping comes before the cast, since converting an out-of-range double is undefined too.
    // 3e9 becomes 2147483647, and -2.9 is cut to -2.
    return static_cast<std::int64_t>(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

int textIntValue(const std::string& s)
{
    // Parsing stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0. The wider type
    // allows values beyond int to be clamped rather than wrapped.
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

template <typename T>
std::string shortest(T v)
{
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back to the same value. It
    // adds no terminator, so r.ptr marks the end of the text.
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, r.ptr);
}

std::string timestamp()
{
    std::time_t seconds = static_cast<std::time_t>(Clock::getInstance()->systemMilliseconds() / 1000);
    std::tm tm {};
    // The time is in UTC, so the suffix does not depend on the device's time zone. Its form is
    // YYYYMMDD-HHMMSS.
    gmtime_r(&seconds, &tm);
    char buf[32];
    std::strftime(buf, sizeof(buf), "%Y%m%d-%H%M%S", &tm);
    return buf;
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    // The first call creates the object, and its constructor reads the store. The result is null
    // if the allocation fails.
    if (!s_userDefault)
        s_userDefault = new (std::nothrow) UserDefault();
    return s_userDefault;
}

void UserDefault::destroyInstance()
{
    // Deleting runs the destructor, which saves unsaved changes. Clearing the pointer makes the
    // next getInstance build a fresh object from the file.
    delete s_userDefault;
    s_userDefault = nullptr;
}

UserDefault::UserDefault()
{
    // The paths must be set before load, which reads _storePath.
    initXMLFilePath();
    load();
}

UserDefault::~UserDefault()
{
    // Stands in for the platform's own synchronisation at exit.
    if (_dirty)
        flush();
}

void UserDefault::initXMLFilePath()
{
    const std::string base = writablePath();
    _xmlFilePath = base + kOldXmlFile;
    _storePath = base + kStoreFile;
}

void UserDefault::load()
{
    if (!fileExists(_storePath))
        return;
    const std::string fileText = readText(_storePath);
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = nullptr;
    if (!fileText.empty() && doc.Parse(fileText.data(), fileText.size()) == tinyxml2::XML_SUCCESS)
        root = doc.RootElement();
    // A well-formed file with a different root name is treated like an unreadable one. The map
    // then stays empty, and the next flush creates a new store at the old path.
    if (!root || std::strcmp(root->Name(), "defaults") != 0) {
        // Never overwrite settings we could not read: keep them aside for a person to look at.
        std::string aside = _storePath + "." + timestamp();
        std::rename(_storePath.c_str(), aside.c_str());
        log("UserDefault: cannot read %s; moved it to %s", _storePath.c_str(), aside.c_str());
        return;
    }
    for (auto* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* key = e->Attribute("key");
        if (!key)
            continue;
        // GetText returns null for an element without text, such as an empty string value, so that
        // case becomes "".
        const char* raw = e->GetText();
        std::string text = raw ? raw : "";
        Entry entry;
        const char* name = e->Name();
        if (std::strcmp(name, "bool") == 0) {
            entry.kind = Entry::Kind::Bool;
            // Only the exact word "true" counts, which is what flush writes.
            entry.integer = text == "true" ? 1 : 0;
        } else if (std::strcmp(name, "int") == 0) {
            entry.kind = Entry::Kind::Int;
            entry.integer = textIntValue(text);
        } else if (std::strcmp(name, "float") == 0) {
            entry.kind = Entry::Kind::Float;
            entry.real = static_cast<float>(std::strtod(text.c_str(), nullptr));
        } else if (std::strcmp(name, "double") == 0) {
            entry.kind = Entry::Kind::Double;
            entry.real = std::strtod(text.c_str(), nullptr);
        } else if (std::strcmp(name, "string") == 0) {
            entry.kind = Entry::Kind::String;
            entry.text = text;
        } else if (std::strcmp(name, "data") == 0) {
            entry.kind = Entry::Kind::Data;
            unsigned char* bytes = nullptr;
            int n = base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                static_cast<unsigned>(text.size()), &bytes);
            // If decoding yields no bytes, the entry is still kept, as empty data.
            if (n > 0 && bytes)
                entry.text.assign(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(n));
            // The decoder allocates the buffer, so it is released here whether or not it was used.
            std::free(bytes);
        } else {
            continue;
        }
        // If a key appears twice in the file, the later element replaces the earlier one.
        _entries[key] = std::move(entry);
    }
}

// Rebuilds the whole document from the map on each call, so a key erased from the map disappears
// from the file as well.
bool UserDefault::flush()
{
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement("defaults");
    doc.InsertEndChild(root);
    for (const auto& [key, entry] : _entries) {
        tinyxml2::XMLElement* e = doc.NewElement(kKindNames[static_cast<int>(entry.kind)]);
        e->SetAttribute("key", key.c_str());
        std::string text;
        switch (entry.kind) {
        case Entry::Kind::Bool:
            text = entry.integer ? "true" : "false";
            break;
        case Entry::Kind::Int:
            text = std::to_string(entry.integer);
            break;
        case Entry::Kind::Float:
            // Narrowing back to float picks the short float form: 0.1f held as a double would
            // print as 0.10000000149011612, but as a float it prints 0.1.
            text = shortest(static_cast<float>(entry.real));
            break;
        case Entry::Kind::Double:
            text = shortest(entry.real);
            break;
        case Entry::Kind::String:
            text = entry.text;
            break;
        case Entry::Kind::Data: {
            char* encoded = nullptr;
            int n = base64Encode(reinterpret_cast<const unsigned char*>(entry.text.data()),
                static_cast<unsigned>(entry.text.size()), &encoded);
            if (n > 0 && encoded)
                text.assign(encoded, static_cast<std::size_t>(n));
            std::free(encoded);
            break;
        }
        }
        e->SetText(text.c_str());
        root->InsertEndChild(e);
    }
    FileUtils* utils = FileUtils::getInstance();
    // Keeps everything up to the last slash. Without a slash, npos + 1 wraps to 0, the folder is
    // empty and no directory is created.
    const std::string folder = _storePath.substr(0, _storePath.rfind('/') + 1);
    if (utils && !folder.empty())
        utils->createDirectory(folder);
    // On failure _dirty keeps its value, so changes that were pending are tried again by a later
    // flush or the destructor.
    if (!saveDocument(doc, _storePath))
        return false;
    _dirty = false;
    return true;
}

// The pointer refers into _entries, so it must not be kept once the entry may have been erased.
const UserDefault::Entry* UserDefault::find(const char* key) const
{
    if (!key)
        return nullptr;
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

void UserDefault::store(const char* key, Entry entry)
{
    if (!key)
        return;
    std::unique_ptr<tinyxml2::XMLDocument> doc;
    // The old file's copy has to go, or the next getter would migrate it and overwrite the value
    // set here.
    if (tinyxml2::XMLElement* node = getXmlNodeForKey(_xmlFilePath, key, &doc))
        deleteXmlNode(node, doc.get(), _xmlFilePath);
    _entries[key] = std::move(entry);
    // Nothing reaches the store file yet; that happens in flush or in the destructor.
    _dirty = true;
}

// storeText turns the old text into a typed value and passes it to a setter. The getters ignore
// the result, because they look in the map afterwards either way. A null key finds no node and
// returns false.
bool UserDefault::migrate(const char* key, const std::function<bool(const char* text)>& storeText)
{
    std::unique_ptr<tinyxml2::XMLDocument> doc;
    tinyxml2::XMLElement* node = getXmlNodeForKey(_xmlFilePath, key, &doc);
    if (!node)
        return false;
    const tinyxml2::XMLNode* first = node->FirstChild();
    // An empty element holds no value to move, so it is dropped and the getter falls back to the
    // map or its default.
    if (!first) {
        deleteXmlNode(node, doc.get(), _xmlFilePath);
        return false;
    }
    // A refusal leaves the element in the old file, so the next getter call for this key tries
    // again.
    if (!storeText(first->Value()))
        return false;
    flush();
    // storeText's setter looked the key up in its own parsed document, so node and doc here are
    // still intact and can be used.
    deleteXmlNode(node, doc.get(), _xmlFilePath);
    return true;
}

// --- getters -----------------------------------------------------------------------------------

bool UserDefault::getBoolForKey(const char* key)
{
    return getBoolForKey(key, false);
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue)
{
    // This runs before the lookup, so a value still in the old file wins over one in the store.
    // Once moved, later calls find nothing to migrate.
    migrate(key, [&](const char* text) {
        setBoolForKey(key, std::strcmp(text, "true") == 0);
        return true;
    });
    const Entry* e = find(key);
    if (!e)
        return defaultValue;
    switch (e->kind) {
    case Entry::Kind::Bool:
    case Entry::Kind::Int:
        return e->integer != 0;
    case Entry::Kind::Float:
    case Entry::Kind::Double:
        return e->real != 0.0;
    case Entry::Kind::String:
        return textBoolValue(e->text);
    // Data has no meaning as a bool, so it gives the caller's default, as in the other scalar and
    // string getters.
    case Entry::Kind::Data:
        break;
    }
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key)
{
    return getIntegerForKey(key, 0);
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue)
{
    migrate(key, [&](const char* text) {
        setIntegerForKey(key, std::atoi(text));
        return true;
    });
    const Entry* e = find(key);
    if (!e)
        return defaultValue;
    switch (e->kind) {
    case Entry::Kind::Bool:
    case Entry::Kind::Int:
        return static_cast<int>(e->integer);
    case Entry::Kind::Float:
    case Entry::Kind::Double:
        // Real values are cut toward zero and limited to int: 2.9 gives 2 and 1e12 gives
        // 2147483647.
        return static_cast<int>(clampToInt(e->real));
    case Entry::Kind::String:
        // Text that is no number gives 0, not defaultValue; the default is for missing keys and
        // data entries.
        return textIntValue(e->text);
    case Entry::Kind::Data:
        break;
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const char* key)
{
    return getFloatForKey(key, 0.0f);
}

float UserDefault::getFloatForKey(const char* key, float defaultValue)
{
    migrate(key, [&](const char* text) {
        setFloatForKey(key, static_cast<float>(std::atof(text)));
        return true;
    });
    const Entry* e = find(key);
    if (!e)
        return defaultValue;
    double d = 0.0;
    switch (e->kind) {
    case Entry::Kind::Bool:
    case Entry::Kind::Int:
        return static_cast<float>(e->integer);
    case Entry::Kind::Float:
    case Entry::Kind::Double:
        return static_cast<float>(e->real);
    case Entry::Kind::String:
        // strtod reads the longest numeric start, so "1.5x" gives 1.5 and text without a number
        // gives 0.
        d = std::strtod(e->text.c_str(), nullptr);
        return static_cast<float>(d);
    case Entry::Kind::Data:
        break;
    }
    return defaultValue;
}

double UserDefault::getDoubleForKey(const char* key)
{
    return getDoubleForKey(key, 0.0);
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue)
{
    migrate(key, [&](const char* text) {
        setDoubleForKey(key, std::atof(text));
        return true;
    });
    const Entry* e = find(key);
    if (!e)
        return defaultValue;
    switch (e->kind) {
    case Entry::Kind::Bool:
    case Entry::Kind::Int:
        return static_cast<double>(e->integer);
    case Entry::Kind::Float:
    case Entry::Kind::Double:
        return e->real;
    case Entry::Kind::String:
        return std::strtod(e->text.c_str(), nullptr);
    case Entry::Kind::Data:
        break;
    }
    return defaultValue;
}

std::string UserDefault::getStringForKey(const char* key)
{
    return getStringForKey(key, "");
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue)
{
    migrate(key, [&](const char* text) {
        setStringForKey(key, text);
        return true;
    });
    const Entry* e = find(key);
    if (!e)
        return defaultValue;
    switch (e->kind) {
    case Entry::Kind::Bool:
    case Entry::Kind::Int:
        // A bool is held as 0 or 1, so true comes back as "1" although the store file spells it
        // "true".
        return std::to_string(e->integer);
    case Entry::Kind::Float:
        return shortest(static_cast<float>(e->real));
    case Entry::Kind::Double:
        return shortest(e->real);
    case Entry::Kind::String:
        return e->text;
    case Entry::Kind::Data:
        break;
    }
    return defaultValue;
}

Data UserDefault::getDataForKey(const char* key)
{
    return getDataForKey(key, Data::Null);
}

Data UserDefault::getDataForKey(const char* key, const Data& defaultValue)
{
    migrate(key, [&](const char* text) {
        unsigned char* bytes = nullptr;
        int n = base64Decode(reinterpret_cast<const unsigned char*>(text), static_cast<unsigned>(std::strlen(text)), &bytes);
        // No buffer means the text could not be decoded. Returning false keeps the element in the
        // old file.
        if (!bytes)
            return false;
        Data d;
        // A negative count is turned into size 0. The buffer is handed to d, so unlike in load it
        // is not freed here.
        d.fastSet(bytes, n > 0 ? n : 0);
        setDataForKey(key, d);
        return true;
    });
    const Entry* e = find(key);
    // There is no conversion from other kinds: a string entry read as data gives the default.
    if (!e || e->kind != Entry::Kind::Data)
        return defaultValue;
    Data d;
    d.copy(reinterpret_cast<const unsigned char*>(e->text.data()), static_cast<std::int64_t>(e->text.size()));
    return d;
}

// --- setters -----------------------------------------------------------------------------------

void UserDefault::setBoolForKey(const char* key, bool value)
{
    Entry e;
    e.kind = Entry::Kind::Bool;
    e.integer = value ? 1 : 0;
    store(key, std::move(e));
}

void UserDefault::setIntegerForKey(const char* key, int value)
{
    Entry e;
    e.kind = Entry::Kind::Int;
    e.integer = value;
    store(key, std::move(e));
}

void UserDefault::setFloatForKey(const char* key, float value)
{
    Entry e;
    e.kind = Entry::Kind::Float;
    // The float widens to double without loss, so casting back when reading or saving returns the
    // same value.
    e.real = value;
    store(key, std::move(e));
}

void UserDefault::setDoubleForKey(const char* key, double value)
{
    Entry e;
    e.kind = Entry::Kind::Double;
    e.real = value;
    store(key, std::move(e));
}

void UserDefault::setStringForKey(const char* key, const std::string& value)
{
    Entry e;
    e.kind = Entry::Kind::String;
    e.text = value;
    store(key, std::move(e));
}

void UserDefault::setDataForKey(const char* key, const Data& value)
{
    Entry e;
    e.kind = Entry::Kind::Data;
    // Null data still creates an entry, with empty text. A later getDataForKey therefore finds the
    // key and does not return its default.
    if (!value.isNull())
        e.text.assign(reinterpret_cast<const char*>(value.getBytes()), static_cast<std::size_t>(value.getSize()));
    store(key, std::move(e));
}

void UserDefault::deleteValueForKey(const char* key)
{
    if (key && _entries.erase(key) > 0)
        _dirty = true;
    // The flush happens even if the key was not in the map, so earlier unsaved setter calls are
    // written as well.
    flush();
}

void UserDefault::removeAllValues()
{
    // The old file has to be removed too, or later getters would migrate its values back into the
    // cleared map.
    if (isXMLFileExist()) {
        if (FileUtils* utils = FileUtils::getInstance())
            utils->removeFile(_xmlFilePath);
    }
    _entries.clear();
    // Set before the flush so that, if saving fails, the destructor still tries to write the
    // emptied store.
    _dirty = true;
    flush();
}

bool UserDefault::isXMLFileExist()
{
    return fileExists(_xmlFilePath);
}

} // namespace engine
