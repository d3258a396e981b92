/*
 * Loads one language's key and value lines into a map and answers lookups from it. setLanguage
 * picks the file by the language's suffix and hands its text to parse, which replaces the whole
 * map; getText then reads from the shared instance. Languages are held as the engine's codes, with
 * separate conversions to and from the numeric lang ids.
 */
#include "game/app/LocalizedManager.h"

#include "engine/core/CCFileUtils.h"
#include "engine/platform/CCApplication.h"

namespace {

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::string_view trimLeading(std::string_view s, char c)
{
    while (!s.empty() && s.front() == c)
        s.remove_prefix(1);
    return s;
}

std::string_view trimTrailing(std::string_view s, char c)
{
    while (!s.empty() && s.back() == c)
        s.remove_suffix(1);
    return s;
}

} // namespace

LocalizedManager* LocalizedManager::getInstance()
{
    static LocalizedManager instance;
    return &instance;
}

// The pointer belongs to the map entry and lasts only until the next parse clears the map; an
// unknown key gives an empty string, not null.
const char* LocalizedManager::getText(const std::string& key)
{
    const auto& texts = getInstance()->_texts;
    auto it = texts.find(key);
    return it == texts.end() ? "" : it->second.c_str();
}

int LocalizedManager::getDeviceLanguage()
{
    engine::Application* app = engine::Application::getInstance();
    if (!app)
        return kEnglish;
    const int language = static_cast<int>(app->getCurrentLanguage());
    return (language == kEnglish || language == kTraditionalChinese || language == kJapanese) ? language : kEnglish;
}

int LocalizedManager::languageFromLangId(int langId)
{
    if (langId == 1)
        return kJapanese;
    if (langId == 3)
        return kTraditionalChinese;
    return kEnglish;
}

const char* LocalizedManager::suffixOf(int language)
{
    if (language == kJapanese)
        return "jp";
    if (language == kTraditionalChinese)
        return "zhtw";
    return "en";
}

int32_t LocalizedManager::getLangId() const
{
    switch (_language) {
    case kEnglish:
        return 2;
    case kTraditionalChinese:
        return 3;
    case kJapanese:
        return 1;
    default:
        return 0;
    }
}

std::string LocalizedManager::getLanguageDirectory() const
{
    return std::string("localized/") + suffixOf(_language);
}

bool LocalizedManager::setLanguage(int language)
{
    _language = language;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string name = std::string("localized/Localized_") + suffixOf(language);
    // Without a file for the language the Japanese one is read, while _language keeps the
    // requested value.
    if (!files->isFileExist(name))
        name = "localized/Localized_jp";
    const std::string text = files->getStringFromFile(name);
    if (text.empty())
        return false;
    parse(text);
    return true;
}

void LocalizedManager::parse(std::string_view text)
{
    _texts.clear();
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Only the first equals sign splits, so a value may contain more of them; lines without
        // one, such as blank lines, are skipped.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, equals);
        // The carriage return has to go first: it would stop the later trims from reaching the
        // blanks, semicolon and closing quote before it.
        std::string_view value = trimTrailing(line.substr(equals + 1), '\r');
        key = trimTrailing(trimLeading(trimBlanks(key), '"'), '"');
        value = trimBlanks(value);
        // Peels from the outside in: "Hi"; loses its opening quote, then the semicolon, and only
        // then is the closing quote at the end where it can be removed.
        value = trimTrailing(trimTrailing(trimLeading(value, '"'), ';'), '"');
        std::string unescaped;
        unescaped.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Only a backslash followed by n is turned into a newline; other backslashes,
            // including one at the very end, are kept as they are.
            if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
                unescaped += '\n';
                ++i;
            } else {
                unescaped += value[i];
            }
        }
        // emplace does not overwrite, so the first of several lines with the same key wins.
        _texts.emplace(std::string(key), std::move(unescaped));
    }
}
