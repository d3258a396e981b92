/*
 * Packs numbered image files onto offscreen pages at run time and registers each image as a sprite
 * frame under its file name. For each page the images are drawn row by row into a render texture,
 * their rectangles are written to a plist in the writable folder, and the frame cache is given
 * that plist together with the live texture. The page count returned by buildSpriteSheets is what
 * removeSpriteSheets needs, with the same base name, to find the files again.
 */
#include "game/ui/SpriteSheetBuilder.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCRenderTexture.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteFrameCache.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Empty pixels before the first image and between neighbours. The textures are filtered smoothly,
// and without the gap the edge of one image would pick up colour from the next.
constexpr int kGap = 2;

std::string format(const char* fmt, int a, int b)
{
    char text[96];
    std::snprintf(text, sizeof(text), fmt, a, b);
    return text;
}

std::string rectText(int x, int y, int w, int h)
{
    char text[128];
    std::snprintf(text, sizeof(text), "{{%d, %d}, {%d, %d}}", x, y, w, h);
    return text;
}

// The format must take exactly one int: "card_%03d.png" with 7 gives "card_007.png". The result is
// both the file name inside the folder and the name of the frame.
std::string nameOf(const std::string& nameFormat, int index)
{
    char name[256];
    std::snprintf(name, sizeof(name), nameFormat.c_str(), index);
    return name;
}

// Images are placed whole and upright, so the offset is zero, the trimmed and source sizes are
// equal and nothing is rotated. The keys are those of plist format 3, which the metadata has to
// declare.
engine::ValueMap frameEntry(int x, int y, int w, int h)
{
    engine::ValueMap entry;
    entry["aliases"] = engine::Value(engine::ValueVector());
    entry["spriteOffset"] = engine::Value(format("{%d, %d}", 0, 0));
    entry["spriteSize"] = engine::Value(format("{%d, %d}", w, h));
    entry["spriteSourceSize"] = engine::Value(format("{%d, %d}", w, h));
    entry["textureRect"] = engine::Value(rectText(x, y, w, h));
    entry["textureRotated"] = engine::Value(false);
    return entry;
}

} // namespace

// Building and removing both take their paths from here, so they agree: base "cards" and page 0
// give "cards_0.plist".
std::string spriteSheetFileName(const std::string& baseName, int page)
{
    return baseName + "_" + std::to_string(page) + ".plist";
}

int buildSpriteSheets(
    const std::string& nameFormat, const std::string& folder, const std::string& baseName, int first, int last)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return buildSpriteSheets(
        nameFormat, folder, baseName, first, last, static_cast<int>(visible.width), static_cast<int>(visible.height));
}

int buildSpriteSheets(const std::string& nameFormat, const std::string& folder, const std::string& baseName, int first,
    int last, int pageW, int pageH)
{
    engine::Director* director = engine::Director::getInstance();
    // INT_MAX as last means that the end is unknown: the first number without an image ends the
    // run. With a real last number, gaps are skipped and the run goes on.
    const bool openRange = last == INT_MAX;
    engine::FileUtils* files = engine::FileUtils::getInstance();

    int index = first;
    int page = 0;
    bool ended = false;
    // The body runs before the range is tested, so even an empty range produces one page without
    // frames and returns 1.
    do {
        engine::RenderTexture* texture = engine::RenderTexture::create(pageW, pageH);
        if (!texture) {
            engine::log("buildSpriteSheets: no %dx%d page for %s", pageW, pageH, baseName.c_str());
            break;
        }
        // Holds the texture while the page is drawn and registered; the matching release is at the
        // end of the pass.
        texture->retain();
        texture->getSprite()->getTexture()->setAntiAliasTexParameters();
        texture->beginWithClear(0, 0, 0, 0);

        engine::ValueMap frames;
        std::vector<engine::Sprite*> drawn;
        float x = kGap, y = kGap, rowHeight = 0;
        while (index <= last) {
            const std::string name = nameOf(nameFormat, index);
            engine::Sprite* sprite
                = files->isFileExist(folder + name) ? engine::Sprite::create(folder + name) : nullptr;
            if (!sprite) {
                if (openRange) {
                    ended = true;
                    break;
                }
                ++index;
                continue;
            }
            sprite->getTexture()->setAntiAliasTexParameters();
            const engine::Size size = sprite->getContentSize();
            // With a gap on both sides the image must fit an empty page. This guarantees that an
            // image carried over to a new page is placed there, so the outer loop always advances.
            if (size.width + 2 * kGap > pageW || size.height + 2 * kGap > pageH) {
                // It would open page after page.
                engine::log("buildSpriteSheets: %s (%gx%g) is larger than a page; skipped", name.c_str(),
                    static_cast<double>(size.width), static_cast<double>(size.height));
                ++index;
                continue;
            }
            float nextRow = rowHeight;
            float nextX = x, nextY = y;
            // On a page 512 wide, images of 200 x 100 go to x = 2 and x = 204. The third would
            // start at 406 and end at 606, so it wraps to x = 2, y = 2 + 100 + 2 = 104.
            if (pageW < size.width + x) {
                nextX = kGap;
                nextY = y + rowHeight + kGap;
                nextRow = size.height;
            } else {
                // A taller image raises the whole row, so that the next row starts below it.
                nextRow = std::max(rowHeight, size.height);
            }
            if (pageH < nextRow + nextY)
                break; // the page is full: this image opens the next one
            x = nextX;
            y = nextY;
            rowHeight = nextRow;
            sprite->setAnchorPoint(engine::Vec2(0, 0));
            sprite->setPosition(x, y);
            // The texture's rows run from the bottom up, while a frame's rectangle is read from
            // the top. Drawn upside down at y, the image comes out upright in the rectangle with
            // that same y.
            sprite->setFlippedY(true);
            sprite->visit();
            // visit only queues the drawing, which is carried out by render after the page is
            // closed; the sprite has to live until then.
            sprite->retain();
            drawn.push_back(sprite);
            frames[name] = engine::Value(frameEntry(
                static_cast<int>(x), static_cast<int>(y), static_cast<int>(size.width), static_cast<int>(size.height)));
            x = x + size.width + kGap;
            ++index;
        }
        texture->end();
        director->getRenderer()->render();
        for (engine::Sprite* sprite : drawn)
            sprite->release();

        engine::ValueMap metadata;
        metadata["format"] = engine::Value(3);
        metadata["pixelFormat"] = engine::Value("RGBA8888");
        metadata["premultiplyAlpha"] = engine::Value(false);
        metadata["size"] = engine::Value(format("{%d, %d}", pageW, pageH));
        const std::string textureName = baseName + "_" + std::to_string(page) + ".png";
        // No image of this name is written. The pixels exist only in the render texture, so the
        // cache is handed the texture object along with the plist.
        metadata["realTextureFileName"] = engine::Value(textureName);
        metadata["TextureFileName"] = engine::Value(textureName);
        engine::ValueMap document;
        document["frames"] = engine::Value(std::move(frames));
        document["metadata"] = engine::Value(std::move(metadata));

        const std::string path = files->getWritablePath() + spriteSheetFileName(baseName, page);
        // A page whose plist cannot be written registers no frames but still counts in the result.
        if (files->writeValueMapToFile(document, path)) {
            engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
            // Clears frames left by an earlier build under the same path, so that reused names
            // lead to the new page.
            cache->removeSpriteFramesFromFile(path);
            cache->addSpriteFramesWithFile(path, texture->getSprite()->getTexture());
        }
        texture->release();
        ++page;
    } while (index <= last && !ended);
    return page;
}

bool removeSpriteSheets(const std::string& baseName, int pageCount)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    bool removed = false;
    for (int page = 0; page < pageCount; ++page) {
        const std::string path = files->getWritablePath() + spriteSheetFileName(baseName, page);
        if (!files->isFileExist(path)) {
            removed = false;
            continue;
        }
        // The frames go before the file, because the cache finds their names through the plist.
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(path);
        removed = files->removeFile(path);
    }
    return removed;
}
