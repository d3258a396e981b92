// LocalizedManager: the interface texts of the current language by key, the language codes with
// their file suffixes and API language ids, and the language folder of the search paths.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class LocalizedManager {
public:
    static constexpr int kEnglish = 0;
    static constexpr int kTraditionalChinese = 1;
    static constexpr int kJapanese = 11;

    virtual ~LocalizedManager() = default;

    static LocalizedManager* getInstance();
    // The text of the key; "" when absent.
    static const char* getText(const std::string& key);
    static int getDeviceLanguage();
    static int languageFromLangId(int langId);
    static const char* suffixOf(int language);

    // Stores the code and loads its texts (the Japanese file when the language has none); true
    // when a non-empty file was read. A failed load keeps the table.
    bool setLanguage(int language);
    int getLanguage() const { return _language; }
    int32_t getLangId() const;
    std::string getLanguageDirectory() const;

    // Replaces the table with the entries of the text; the first line of a key wins.
    void parse(std::string_view text);
    std::size_t size() const { return _texts.size(); }

private:
    int _language = 0;
    std::map<std::string, std::string, std::less<>> _texts;
};
