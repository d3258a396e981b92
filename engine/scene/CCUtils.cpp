// Scene utilities: screen and node capture, child searches, bounding boxes, Base64 sprites.
#include "engine/scene/CCUtils.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/CCBase64.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/math/CCAffineTransform.h"
#include "engine/platform/CCGLView.h"
#include "engine/renderer/CCGL.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCRenderCommand.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCRenderTexture.h"
#include "engine/scene/CCSprite.h"

namespace engine::utils {

namespace {

// One capture at a time per process (see captureScreen).
CustomCommand& captureScreenCommand()
{
    // The renderer is handed the address of this command, so it must outlive the call that fills
    // it; a function-local static does, and is built on first use.
    static CustomCommand command;
    return command;
}
// Non-null while a capture waits for the end of the frame; the listener also needs it to remove
// itself.
EventListenerCustom* s_captureScreenListener = nullptr;
// Set while onCaptureScreen has a capture whose result is not yet reported, which can last beyond
// the frame that was read.
bool s_captureStarted = false;
bool s_captureSucceeded = false;

} // namespace

void captureScreen(const std::function<void(bool, const std::string&)>& afterCaptured, const std::string& filename)
{
    if (s_captureScreenListener)
        return; // one capture is already armed for this frame
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    if (!dispatcher) {
        if (afterCaptured)
            afterCaptured(false, filename);
        return;
    }
    CustomCommand& command = captureScreenCommand();
    // The largest float as global order sorts the read-back after the other commands, so the
    // pixels are taken from finished drawing.
    command.init(std::numeric_limits<float>::max());
    command.func = [afterCaptured, filename] { onCaptureScreen(afterCaptured, filename); };
    s_captureScreenListener = dispatcher->addCustomEventListener(Director::EVENT_AFTER_DRAW, [](EventCustom*) {
        Director* d = Director::getInstance();
        // Removing the listener makes this a one-shot; clearing the pointer lets captureScreen
        // accept requests again.
        d->getEventDispatcher()->removeEventListener(s_captureScreenListener);
        s_captureScreenListener = nullptr;
        if (Renderer* renderer = d->getRenderer()) {
            // The frame has already been rendered when this event fires, so the command needs a
            // render pass of its own.
            renderer->addCommand(&captureScreenCommand());
            renderer->render();
        }
    });
}

void onCaptureScreen(const std::function<void(bool, const std::string&)>& afterCaptured, const std::string& filename)
{
    // An earlier capture has not reported yet; its flag and result must stay as they are, so this
    // one fails at once.
    if (s_captureStarted) {
        if (afterCaptured)
            afterCaptured(false, filename);
        return;
    }
    s_captureStarted = true;
    Director* director = Director::getInstance();
    GLView* view = director ? director->getOpenGLView() : nullptr;
    const Size frameSize = view ? view->getFrameSize() : Size();
    const int width = static_cast<int>(frameSize.width);
    const int height = static_cast<int>(frameSize.height);
    auto* image = new (std::nothrow) Image();
    if (!image || width <= 0 || height <= 0) {
        if (image)
            image->release();
        if (afterCaptured)
            afterCaptured(false, "");
        s_captureStarted = false;
        return;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<size_t>(height));
    std::vector<unsigned char> flipped(pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL returns the bottom row first, while the image wants the top one first. With height 3, row
    // 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int row = 0; row < height; ++row)
        std::memcpy(&flipped[static_cast<size_t>(height - 1 - row) * rowBytes],
            &pixels[static_cast<size_t>(row) * rowBytes], rowBytes);
    (void)image->initWithRawData(flipped.data(), static_cast<int64_t>(flipped.size()), width, height, 8, false);

    FileUtils* files = FileUtils::getInstance();
    std::string outputFile = filename;
    if (files && !files->isAbsolutePath(filename))
        outputFile = files->getWritablePath() + filename;

    // NOTE: saved here and reported through the main-thread queue, so the callback comes after
    // the frame as it would from the worker pool.
    s_captureSucceeded = image->saveToFile(outputFile, true);
    image->release();
    // Captures by value because it may run after this function has returned. s_captureStarted is
    // cleared after the callback, so an onCaptureScreen call made from inside the callback is
    // refused.
    auto report = [afterCaptured, outputFile] {
        if (afterCaptured)
            afterCaptured(s_captureSucceeded, outputFile);
        s_captureStarted = false;
    };
    if (director && director->getScheduler())
        director->getScheduler()->performFunctionInMainThread(report);
    else
        report();
}

Image* captureNode(Node* startNode, float scale)
{
    Director* director = Director::getInstance();
    if (!startNode || !director || !director->getRenderer())
        return nullptr;
    const Size size = startNode->getContentSize();
    // Capturing can take long, and a zero delta keeps that time from showing up as a jump in
    // running animations.
    director->setNextDeltaTimeZero(true);

    RenderTexture* rendered = RenderTexture::create(
        static_cast<int>(size.width), static_cast<int>(size.height), PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    if (!rendered)
        return nullptr;
    const Vec2 savedPosition = startNode->getPosition();
    // Moves the node so that its lower-left corner lies at the texture's origin: an unscaled 100 x
    // 40 node with anchor (0.5, 0.5) goes to (50, 20), while one that ignores its anchor for
    // positioning goes to (0, 0).
    const Vec2 anchor = startNode->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : startNode->getAnchorPoint();
    startNode->setPosition(anchor.x * size.width, anchor.y * size.height);
    rendered->begin();
    startNode->visit();
    rendered->end();
    startNode->setPosition(savedPosition);

    RenderTexture* result = rendered;
    // A scale of 1 reads the first texture directly. Otherwise that texture is drawn as a sprite
    // into a second one: 200 x 100 at 0.5 gives a 100 x 50 target.
    if (std::fabs(scale - 1.0f) >= 1e-6f) {
        Sprite* sprite
            = Sprite::createWithTexture(rendered->getSprite()->getTexture(), Rect(0, 0, size.width, size.height));
        result = RenderTexture::create(static_cast<int>(size.width * scale), static_cast<int>(size.height * scale),
            PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
        if (!sprite || !result) {
            // The first texture's commands are queued; draw them before it goes away.
            director->getRenderer()->render();
            return nullptr;
        }
        sprite->setAnchorPoint(Vec2::ZERO);
        // A render texture's content is stored upside down, so drawing it as a sprite needs a
        // flip.
        sprite->setFlippedY(true);
        sprite->setScale(scale);
        result->begin();
        sprite->visit();
        result->end();
    }
    // newImage reads pixels back, so the queued drawing must have been carried out first.
    director->getRenderer()->render();
    return result->newImage(true);
}

namespace {

// The decoded image of Base64 text, or null (with the buffer freed either way).
Image* imageFromBase64(const char* base64String)
{
    if (!base64String)
        return nullptr;
    unsigned char* decoded = nullptr;
    const int length = base64Decode(reinterpret_cast<const unsigned char*>(base64String),
        static_cast<unsigned int>(std::strlen(base64String)), &decoded);
    auto* image = new (std::nothrow) Image();
    const bool ok = image && decoded && length > 0 && image->initWithImageData(decoded, length);
    std::free(decoded);
    if (!ok) {
        if (image)
            image->release();
        return nullptr;
    }
    return image;
}

} // namespace

// A texture already stored under the key wins: the text is not decoded or even looked at then, so
// one key must not stand for two pictures.
Sprite* createSpriteFromBase64Cached(const char* base64String, const char* key)
{
    Director* director = Director::getInstance();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    if (!cache || !key)
        return nullptr;
    Texture2D* texture = cache->getTextureForKey(key);
    if (!texture) {
        Image* image = imageFromBase64(base64String);
        if (!image)
            return nullptr;
        texture = cache->addImage(image, key);
        image->release();
        if (!texture)
            return nullptr;
    }
    return Sprite::createWithTexture(texture);
}

Sprite* createSpriteFromBase64(const char* base64String)
{
    Image* image = imageFromBase64(base64String);
    if (!image)
        return nullptr;
    auto* texture = new (std::nothrow) Texture2D();
    const bool ok = texture && texture->initWithImage(image);
    image->release();
    if (!ok) {
        if (texture)
            texture->release();
        return nullptr;
    }
    texture->setAliasTexParameters();
    Sprite* sprite = Sprite::createWithTexture(texture);
    texture->release();
    return sprite;
}

std::vector<Node*> findChildren(const Node& node, const std::string& name)
{
    std::vector<Node*> found;
    node.enumerateChildren(name, [&found](Node* child) {
        found.push_back(child);
        // Returning false lets the enumeration go on to further matches; true would stop it.
        return false;
    });
    return found;
}

// Tests the direct children first, then searches each child's subtree in turn, so a direct child
// wins over a deeper one. levelRoot itself is never the result. Among deeper matches an earlier
// child's subtree wins, even over a shallower match under a later child.
Node* findChild(Node* levelRoot, const std::string& name)
{
    if (!levelRoot || name.empty())
        return nullptr;
    if (Node* direct = levelRoot->getChildByName(name))
        return direct;
    for (Node* child : levelRoot->getChildren()) {
        if (Node* found = findChild(child, name))
            return found;
    }
    return nullptr;
}

Node* findChild(Node* levelRoot, int tag)
{
    // Tag -1 is refused, as it is the value of nodes that were given no tag and would match an
    // arbitrary one.
    if (!levelRoot || tag == -1)
        return nullptr;
    if (Node* direct = levelRoot->getChildByTag(tag))
        return direct;
    for (Node* child : levelRoot->getChildren()) {
        if (Node* found = findChild(child, tag))
            return found;
    }
    return nullptr;
}

// Gives the axis-aligned box in world coordinates that covers the node and its visible
// descendants. The node must not be null, its own visibility is not checked, and a tree without
// any area gives the default Rect.
Rect getCascadeBoundingBox(Node* node)
{
    Rect box;
    bool merged = false;
    for (Node* child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        const Rect b = getCascadeBoundingBox(child);
        if (b.size.width <= 0 || b.size.height <= 0)
            continue;
        // The first box is copied, not merged: merging a box from (100, 100) to (150, 150) into
        // the default Rect would stretch it to the origin.
        if (!merged)
            box = b;
        else
            box.merge(b);
        merged = true;
    }
    const Size& size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        const Rect b
            = RectApplyAffineTransform(Rect(0, 0, size.width, size.height), node->getNodeToWorldAffineTransform());
        if (!merged)
            box = b;
        else
            box.merge(b);
    }
    return box;
}

} // namespace engine::utils
