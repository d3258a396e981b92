// The placeholder scene: a generated hexagon texture shown as one sprite, and a title label.
#include "game/app/PlaceholderScene.h"

#include <cmath>
#include <new>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/core/CCLog.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSprite.h"
#include "engine/text/CCLabel.h"

namespace {

// 256 / 2 - 2 = 126 pixels from the centre to a corner, which leaves a clear margin of two pixels
// at the left and right edges.
constexpr float kRadius = PlaceholderScene::PIECE_SIZE / 2.0f - 2.0f;

} // namespace

// Returns null when allocation or init() fails; the delete also covers a null scene.
PlaceholderScene* PlaceholderScene::create()
{
    auto* scene = new (std::nothrow) PlaceholderScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

// With the radius 126 the half height is about 109.1. The half width shrinks from 126 at y = 0 to
// 126 - 63 = 63 at the flat edge, half the radius, as in a regular hexagon.
bool PlaceholderScene::insidePiece(float x, float y)
{
    // Flat top and bottom at radius * sqrt(3) / 2; slanted sides through the corners at +-radius.
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float halfHeight = kRadius * std::sqrt(3.0f) / 2.0f;
    return ay <= halfHeight && ax <= kRadius - ay / std::sqrt(3.0f);
}

// Looks in the texture cache first, so the pixels are computed only when the key is absent there.
engine::Texture2D* PlaceholderScene::pieceTexture()
{
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    if (!cache)
        return nullptr;
    if (engine::Texture2D* cached = cache->getTextureForKey(PIECE_TEXTURE_KEY))
        return cached;

    // Zero-filled, so the pixels skipped below stay fully transparent.
    std::vector<unsigned char> rgba(static_cast<size_t>(PIECE_SIZE * PIECE_SIZE * 4), 0);
    for (int row = 0; row < PIECE_SIZE; ++row) {
        for (int col = 0; col < PIECE_SIZE; ++col) {
            // The half pixel takes the sample at the pixel's centre: columns 0 and 255 give -127.5
            // and 127.5, which keeps the shape symmetric.
            const float x = static_cast<float>(col) + 0.5f - PIECE_SIZE / 2.0f;
            const float y = static_cast<float>(row) + 0.5f - PIECE_SIZE / 2.0f;
            if (!insidePiece(x, y))
                continue;
            unsigned char* p = &rgba[static_cast<size_t>((row * PIECE_SIZE + col) * 4)];
            p[0] = PIECE_RGB[0];
            p[1] = PIECE_RGB[1];
            p[2] = PIECE_RGB[2];
            p[3] = 255;
        }
    }
    auto* image = new (std::nothrow) engine::Image();
    if (!image)
        return nullptr;
    engine::Texture2D* texture = nullptr;
    if (image->initWithRawData(rgba.data(), static_cast<int64_t>(rgba.size()), PIECE_SIZE, PIECE_SIZE, 8))
        texture = cache->addImage(image, PIECE_TEXTURE_KEY);
    // Drops this function's own reference on success and failure alike; only the texture is used
    // from here on.
    image->release();
    if (!texture)
        engine::log("PlaceholderScene: cannot make the piece texture");
    return texture;
}

// Fails without a texture or sprite, and create() then deletes the scene.
bool PlaceholderScene::init()
{
    if (!Scene::init())
        return false;
    engine::Texture2D* texture = pieceTexture();
    if (!texture)
        return false;
    engine::Sprite* piece = engine::Sprite::createWithTexture(texture);
    if (!piece)
        return false;
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    piece->setPosition(size.width / 2, size.height / 2);
    addChild(piece);

    // The title is optional: without its font the scene still shows the piece.
    if (engine::Label* title = engine::Label::create(TITLE, TITLE_FONT, TITLE_SIZE)) {
        title->setTextColor(engine::Color4B::WHITE);
        title->setPosition(size.width / 2, size.height / 2 + TITLE_RISE);
        addChild(title);
    }
    return true;
}
