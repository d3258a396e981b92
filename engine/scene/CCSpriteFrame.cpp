// engine::SpriteFrame and PolygonInfo.
#include "engine/scene/CCSpriteFrame.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"

namespace engine {

namespace {

const unsigned short kQuadIndices[] = {0, 1, 2, 3, 2, 1};

Rect scaled(const Rect& r, float factor) {
    return Rect(r.origin.x * factor, r.origin.y * factor, r.size.width * factor, r.size.height * factor);
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// PolygonInfo

PolygonInfo::PolygonInfo(const PolygonInfo& other) : rect(other.rect), filename(other.filename) {
    if (other.triangles.vertCount > 0 || other.triangles.indexCount > 0) {
        triangles.vertCount = other.triangles.vertCount;
        triangles.indexCount = other.triangles.indexCount;
        triangles.verts = new V3F_C4B_T2F[static_cast<std::size_t>(triangles.vertCount)];
        triangles.indices = new unsigned short[static_cast<std::size_t>(triangles.indexCount)];
        std::memcpy(triangles.verts, other.triangles.verts, sizeof(V3F_C4B_T2F) * triangles.vertCount);
        std::memcpy(triangles.indices, other.triangles.indices, sizeof(unsigned short) * triangles.indexCount);
    }
    isVertsOwner = true;
}

PolygonInfo& PolygonInfo::operator=(const PolygonInfo& other) {
    if (this == &other) return *this;
    releaseVertsAndIndices();
    rect = other.rect;
    filename = other.filename;
    triangles = Triangles{};
    if (other.triangles.vertCount > 0 || other.triangles.indexCount > 0) {
        triangles.vertCount = other.triangles.vertCount;
        triangles.indexCount = other.triangles.indexCount;
        triangles.verts = new V3F_C4B_T2F[static_cast<std::size_t>(triangles.vertCount)];
        triangles.indices = new unsigned short[static_cast<std::size_t>(triangles.indexCount)];
        std::memcpy(triangles.verts, other.triangles.verts, sizeof(V3F_C4B_T2F) * triangles.vertCount);
        std::memcpy(triangles.indices, other.triangles.indices, sizeof(unsigned short) * triangles.indexCount);
    }
    isVertsOwner = true;
    return *this;
}

PolygonInfo::~PolygonInfo() { releaseVertsAndIndices(); }

void PolygonInfo::releaseVertsAndIndices() {
    if (isVertsOwner) {
        delete[] triangles.verts;
        delete[] triangles.indices;
    }
    triangles.verts = nullptr;
    triangles.indices = nullptr;
}

void PolygonInfo::setQuad(V3F_C4B_T2F_Quad* quad) {
    releaseVertsAndIndices();
    isVertsOwner = false;
    triangles.verts = &quad->tl;
    triangles.indices = const_cast<unsigned short*>(kQuadIndices);
    triangles.vertCount = 4;
    triangles.indexCount = 6;
}

void PolygonInfo::setTriangles(const Triangles& other) {
    releaseVertsAndIndices();
    isVertsOwner = false;
    triangles = other;
}

void PolygonInfo::setOwnedTriangles(const Triangles& other) {
    releaseVertsAndIndices();
    isVertsOwner = true;
    triangles = other;
}

float PolygonInfo::getArea() const {
    float area = 0.0f;
    for (int i = 0; i + 2 < triangles.indexCount; i += 3) {
        const Vec3& p = triangles.verts[triangles.indices[i]].vertices;
        const Vec3& q = triangles.verts[triangles.indices[i + 1]].vertices;
        const Vec3& r = triangles.verts[triangles.indices[i + 2]].vertices;
        area += (p.x * (q.y - r.y) + q.x * (r.y - p.y) + r.x * (p.y - q.y)) / 2.0f;
    }
    return area;
}

// ----------------------------------------------------------------------------------------------
// SpriteFrame

SpriteFrame::SpriteFrame()
    : _anchorPoint(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()) {}

SpriteFrame::~SpriteFrame() {
    if (_texture != nullptr) _texture->release();
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    SpriteFrame* frame = new (std::nothrow) SpriteFrame();
    if (frame == nullptr) return nullptr;
    frame->initWithTextureFilename(filename, rect);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    SpriteFrame* frame = new (std::nothrow) SpriteFrame();
    if (frame == nullptr) return nullptr;
    frame->initWithTextureFilename(filename, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    SpriteFrame* frame = new (std::nothrow) SpriteFrame();
    if (frame == nullptr) return nullptr;
    frame->initWithTexture(texture, rect);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    SpriteFrame* frame = new (std::nothrow) SpriteFrame();
    if (frame == nullptr) return nullptr;
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect) {
    const Rect rectInPixels = scaled(rect, Director::getInstance()->getContentScaleFactor());
    return initWithTexture(texture, rectInPixels, false, Vec2(), rectInPixels.size);
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect) {
    const Rect rectInPixels = scaled(rect, Director::getInstance()->getContentScaleFactor());
    return initWithTextureFilename(filename, rectInPixels, false, Vec2(), rectInPixels.size);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    setTexture(texture);
    const float csf = Director::getInstance()->getContentScaleFactor();
    _rectInPixels = rect;
    _rect = scaled(rect, 1.0f / csf);
    _offsetInPixels = offset;
    _offset = Vec2(offset.x / csf, offset.y / csf);
    _originalSizeInPixels = originalSize;
    _originalSize = Size(originalSize.width / csf, originalSize.height / csf);
    _rotated = rotated;
    _anchorPoint = Vec2(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN());
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
    setTexture(nullptr);
    _textureFilename = filename;
    const float csf = Director::getInstance()->getContentScaleFactor();
    _rectInPixels = rect;
    _rect = scaled(rect, 1.0f / csf);
    _offsetInPixels = offset;
    _offset = Vec2(offset.x / csf, offset.y / csf);
    _originalSizeInPixels = originalSize;
    _originalSize = Size(originalSize.width / csf, originalSize.height / csf);
    _rotated = rotated;
    _anchorPoint = Vec2(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN());
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* copy = new (std::nothrow) SpriteFrame();
    if (copy == nullptr) return nullptr;
    copy->initWithTextureFilename(_textureFilename, _rectInPixels, _rotated, _offsetInPixels, _originalSizeInPixels);
    copy->setTexture(_texture);
    copy->setPolygonInfo(_polygonInfo);
    copy->autorelease();
    return copy;
}

void SpriteFrame::setRect(const Rect& rect) {
    _rect = rect;
    _rectInPixels = scaled(rect, Director::getInstance()->getContentScaleFactor());
}

void SpriteFrame::setRectInPixels(const Rect& rectInPixels) {
    _rectInPixels = rectInPixels;
    _rect = scaled(rectInPixels, 1.0f / Director::getInstance()->getContentScaleFactor());
}

void SpriteFrame::setOffset(const Vec2& offset) {
    _offset = offset;
    const float csf = Director::getInstance()->getContentScaleFactor();
    _offsetInPixels = Vec2(offset.x * csf, offset.y * csf);
}

void SpriteFrame::setOffsetInPixels(const Vec2& offsetInPixels) {
    _offsetInPixels = offsetInPixels;
    const float csf = Director::getInstance()->getContentScaleFactor();
    _offset = Vec2(offsetInPixels.x / csf, offsetInPixels.y / csf);
}

bool SpriteFrame::hasAnchorPoint() const { return !std::isnan(_anchorPoint.x); }

void SpriteFrame::setTexture(Texture2D* texture) {
    if (_texture == texture) return;
    if (texture != nullptr) texture->retain();
    if (_texture != nullptr) _texture->release();
    _texture = texture;
}

Texture2D* SpriteFrame::getTexture() {
    if (_texture != nullptr) return _texture;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    return cache != nullptr && !_textureFilename.empty() ? cache->addImage(_textureFilename) : nullptr;
}

}  // namespace engine
