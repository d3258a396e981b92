// Bitmap fonts: BMFontConfiguration parses a BMFont description (text or binary .fnt) once per
// file into a process-wide cache; FontFNT turns one into a font atlas over its single image.
// Thread note: main thread only; the configuration cache is a plain global.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/CCRef.h"
#include "engine/math/CCGeometry.h"
#include "engine/math/CCVec2.h"
#include "engine/text/CCFont.h"

namespace engine {

struct BMFontDef {
    std::uint32_t charID = 0;
    Rect rect; // image pixels
    short xOffset = 0;
    short yOffset = 0;
    short xAdvance = 0;
};

struct BMFontPadding {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class BMFontConfiguration : public Ref {
public:
    // Text lines longer than this are refused (the file's description is outside input).
    static const int MaxLineLength;

    // Autoreleased; null when the file cannot be read or parsed.
    static BMFontConfiguration* create(const std::string& FNTfile);

    BMFontConfiguration();
    ~BMFontConfiguration() override;

    [[nodiscard]] bool initWithFNTfile(const std::string& FNTfile);
    std::string description() const;

    const std::string& getAtlasName() const { return _atlasName; }
    void setAtlasName(const std::string& atlasName) { _atlasName = atlasName; }
    // The ids read, in order; null before a successful parse.
    std::set<unsigned int>* getCharacterSet() const { return _characterSet.get(); }

    const std::unordered_map<unsigned int, BMFontDef>& getFontDefDictionary() const { return _fontDefDictionary; }
    const std::unordered_map<int, int>& getKerningDictionary() const { return _kerningDictionary; }
    int getCommonHeight() const { return _commonHeight; }
    const BMFontPadding& getPadding() const { return _padding; }
    int getFontSize() const { return _fontSize; }

protected:
    std::set<unsigned int>* parseConfigFile(const std::string& controlFile);
    std::set<unsigned int>* parseBinaryConfigFile(const unsigned char* pData, std::size_t size,
                                                  const std::string& controlFile);
    std::set<unsigned int>* parseTextConfigFile(const char* pData, std::size_t size, const std::string& controlFile);

private:
    bool parseCharacterDefinition(const char* line, BMFontDef& characterDefinition);
    bool parseInfoArguments(const char* line);
    bool parseCommonArguments(const char* line);
    bool parseImageFileName(const char* line, const std::string& fntFile);
    bool parseKerningEntry(const char* line);
    void purgeKerningDictionary();
    void purgeFontDefDictionary();

    std::unordered_map<unsigned int, BMFontDef> _fontDefDictionary;
    std::unordered_map<int, int> _kerningDictionary;
    int _commonHeight = 0;
    BMFontPadding _padding;
    std::string _atlasName;
    int _fontSize = 0;
    // Pages the file declares; -1 until it says.
    int _pageCount = -1;
    std::unique_ptr<std::set<unsigned int>> _characterSet;
};

// The cached configuration of the file, parsed and cached on first use; null when parsing fails.
BMFontConfiguration* FNTConfigLoadFile(const std::string& file);

class FontFNT : public Font {
public:
    // Autoreleased; null when the description or its image cannot be loaded.
    static FontFNT* create(const std::string& fntFilePath, const Vec2& imageOffset = Vec2::ZERO);
    // Releases every cached configuration.
    static void purgeCachedData();
    static void reloadBMFontResource(const std::string& fntFilePath);

    std::unique_ptr<int[]> getHorizontalKernings(const std::u16string& text, int& outNumLetters) const override;
    // A new atlas on every call (the caller owns it); null without characters or line height.
    FontAtlas* createFontAtlas() override;

    void setFontSize(float fontSize) { _fontSize = fontSize; }
    int getFileFontSize() const;
    const BMFontConfiguration* getConfiguration() const { return _configuration; }

protected:
    FontFNT(BMFontConfiguration* theContfig, const Vec2& imageOffset = Vec2::ZERO);
    ~FontFNT() override;

private:
    int getHorizontalKerningForChars(char16_t firstChar, char16_t secondChar) const;

    BMFontConfiguration* _configuration = nullptr;
    Vec2 _imageOffset;
    float _fontSize = 0.0f;
};

} // namespace engine
