// FontCharMap: a font cut from an image in a regular grid, one character per cell in code order.
#pragma once

#include <memory>
#include <string>

#include "engine/text/CCFont.h"

namespace engine {

class Texture2D;

class FontCharMap : public Font {
public:
    // Each autoreleased; null when the image cannot be loaded.
    static FontCharMap* create(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    static FontCharMap* create(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    // A property list with "textureFilename", "itemWidth", "itemHeight" and "firstChar".
    static FontCharMap* create(const std::string& plistFile);

    std::unique_ptr<int[]> getHorizontalKernings(const std::u16string& text, int& outNumLetters) const override;
    // A new atlas on every call (the caller owns it).
    FontAtlas* createFontAtlas() override;

protected:
    FontCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
        : _texture(texture), _mapStartChar(startCharMap), _itemWidth(itemWidth), _itemHeight(itemHeight)
    {
    }

private:
    // Kept alive by the texture cache, not by the font.
    Texture2D* _texture = nullptr;
    int _mapStartChar = 0;
    int _itemWidth = 0;
    int _itemHeight = 0;
};

} // namespace engine
