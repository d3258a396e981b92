// FontCharMap: char-map fonts from numbers or a property list, and their grid atlases.
#include "engine/text/CCFontCharMap.h"

#include "engine/director/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCValue.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/text/CCFontAtlas.h"

namespace engine {

namespace {

// Cuts a texture into equal cells and gives consecutive character codes to them, left to right and
// then top to bottom. The property-list and image-file forms of create both end in the texture
// form, which checks the cell size before a font exists. The font merely records the texture and
// the grid numbers; createFontAtlas later turns them into letter definitions on page 0 of a new
// atlas. Positions and sizes are stored in points, advances and line height in pixels.
Texture2D* loadTexture(const std::string& file)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    return cache ? cache->addImage(file) : nullptr;
}

} // namespace

FontCharMap* FontCharMap::create(const std::string& plistFile)
{
    // The image is looked up beside the property list: a list resolved to "res/digits.plist"
    // naming "digits.png" loads "res/digits.png".
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plistFile);
    const size_t slash = fullPath.rfind('/');
    const std::string directory = (slash == std::string::npos ? fullPath : fullPath.substr(0, slash)) + "/";

    ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    const std::string textureFilename = directory + dict["textureFilename"].asString();
    return create(textureFilename, dict["itemWidth"].asInt(), dict["itemHeight"].asInt(), dict["firstChar"].asInt());
}

FontCharMap* FontCharMap::create(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)
{
    Texture2D* texture = loadTexture(charMapFile);
    // Without an image there is nothing to cut; the cell sizes are checked by the overload called
    // next.
    if (!texture)
        return nullptr;
    return create(texture, itemWidth, itemHeight, startCharMap);
}

FontCharMap* FontCharMap::create(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)
{
    // A cell of no size would make the grid infinite.
    if (!texture || itemWidth <= 0 || itemHeight <= 0) {
        log("FontCharMap: a char map needs a texture and cells of positive size (got %d x %d)", itemWidth,
            itemHeight);
        return nullptr;
    }
    auto* font = new FontCharMap(texture, itemWidth, itemHeight, startCharMap);
    // The caller gets no reference of its own. An atlas built from the font retains it, which
    // keeps it alive after the pool is drained.
    font->autorelease();
    return font;
}

std::unique_ptr<int[]> FontCharMap::getHorizontalKernings(const std::u16string& /*text*/, int& /*outNumLetters*/) const
{
    // A grid font has no kerning pairs. The letter count is left untouched, so a caller must test
    // the result for null before using it.
    return nullptr;
}

FontAtlas* FontCharMap::createFontAtlas()
{
    auto* atlas = new FontAtlas(*this);

    const Size& size = _texture->getContentSizeInPixels();
    // The division is cut to whole cells, so a partial cell at the right or bottom edge yields no
    // letter: a texture 130 pixels wide with 16-pixel cells has 8 per row, and the last 2 pixels
    // are ignored.
    const int itemsPerColumn = static_cast<int>(size.height / static_cast<float>(_itemHeight));
    const int itemsPerRow = static_cast<int>(size.width / static_cast<float>(_itemWidth));
    const float scaleFactor = Director::getInstance()->getContentScaleFactor();

    atlas->setLineHeight(static_cast<float>(_itemHeight));

    // One definition serves for the whole grid, since U and V are the fields that differ between
    // cells.
    FontLetterDefinition def;
    def.textureID = 0;
    def.validDefinition = true;
    def.width = static_cast<float>(_itemWidth) / scaleFactor;
    def.height = static_cast<float>(_itemHeight) / scaleFactor;
    def.xAdvance = _itemWidth;

    // Codes run on across rows. With start 48 and 10 cells per row, the cell at row 1, column 2
    // gets 48 + 12 = 60.
    auto charId = static_cast<char16_t>(_mapStartChar);
    for (int row = 0; row < itemsPerColumn; ++row) {
        for (int col = 0; col < itemsPerRow; ++col) {
            // With 32-pixel cells and a content scale of 2, column 3 starts at 96 / 2 = 48 points.
            def.U = static_cast<float>(_itemWidth * col) / scaleFactor;
            def.V = static_cast<float>(_itemHeight * row) / scaleFactor;
            atlas->addLetterDefinition(charId, def);
            ++charId;
        }
    }
    // Slot 0 must match the textureID given to the letters above. The atlas takes its own
    // reference to the texture here.
    atlas->addTexture(_texture, 0);
    return atlas;
}

} // namespace engine
