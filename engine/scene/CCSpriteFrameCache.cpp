// engine::SpriteFrameCache: sheet parsing, aliases, removal and reload.
#include "engine/scene/CCSpriteFrameCache.h"

#include <cstdlib>
#include <new>
#include <unordered_map>
#include <utility>

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCGeometryString.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCNinePatchImageParser.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteTextures.h"

namespace engine {

namespace {

// Keeps sprite frames in one table by name, filled from property-list sheets and reached through
// this shared pointer. A load reads the sheet into a dictionary, finds its texture, turns each
// frame entry into a SpriteFrame and files it with addSpriteFrame, which takes one reference per
// table entry. Aliases sit in a second map that leads from an alias to a frame name, and lookup
// tries it after the frame table. _loadedFileNames remembers sheets already read so that later
// loads return early; removing frames by name or as unused clears it so that those sheets can be
// read again.
SpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

using spritetextures::textureCache;

// Loads the texture with a named pixel format from the sheet's table when the name is known.
Texture2D* addImageWithFormat(const std::string& path, const std::string& pixelFormatName) {
    // Some formats have two spellings: RGBA5551 and RGB5A1 give the same format, as do ALPHA and
    // A8, and ALPHA_INTENSITY and AI88.
    static const std::unordered_map<std::string, PixelFormat> formats = {
        {"RGBA8888", PixelFormat::RGBA8888}, {"RGBA4444", PixelFormat::RGBA4444}, {"RGB5A1", PixelFormat::RGB5A1},
        {"RGBA5551", PixelFormat::RGB5A1},   {"RGB565", PixelFormat::RGB565},     {"A8", PixelFormat::A8},
        {"ALPHA", PixelFormat::A8},          {"I8", PixelFormat::I8},             {"AI88", PixelFormat::AI88},
        {"ALPHA_INTENSITY", PixelFormat::AI88}, {"RGB888", PixelFormat::RGB888},
    };
    TextureCache* cache = textureCache();
    if (cache == nullptr) return nullptr;
    auto it = formats.find(pixelFormatName);
    // A name missing from the table, as when the metadata gives no pixelFormat, loads with
    // whatever default format is current.
    if (it == formats.end()) return cache->addImage(path);
    // The sheet's format applies to loading this texture only.
    const PixelFormat previous = Texture2D::getDefaultAlphaPixelFormat();
    Texture2D::setDefaultAlphaPixelFormat(it->second);
    Texture2D* texture = cache->addImage(path);
    // The default is static state shared by later loads, so it is put back even when addImage
    // returned null.
    Texture2D::setDefaultAlphaPixelFormat(previous);
    return texture;
}

bool isNinePatchImage(const std::string& name) {
    static const std::string suffix = ".9.png";
    // The length test keeps size() - 6 from wrapping below zero and also rejects a bare ".9.png".
    // For "btn.9.png", 9 characters long, the comparison starts at position 3.
    return name.size() > 6 && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The returned pointer leads into the map and is good only while that entry exists. The typed
// readers below turn a missing key into an empty string, 0 or false, so a sheet may leave keys
// out.
const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() ? &it->second : nullptr;
}

std::string stringOf(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v != nullptr ? v->asString() : std::string();
}

float floatOf(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v != nullptr ? v->asFloat() : 0.0f;
}

int intOf(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v != nullptr ? v->asInt() : 0;
}

bool boolOf(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v != nullptr && v->asBool();
}

// The "frames" dictionary, or null when the sheet has none.
ValueMap* framesOf(ValueMap& dictionary) {
    auto it = dictionary.find("frames");
    // The type is tested before asValueMap because the sheet may hold some other kind of value
    // under this key.
    if (it == dictionary.end() || it->second.getType() != Value::Type::MAP) return nullptr;
    return &it->second.asValueMap();
}

// The defaults stand for a sheet without metadata: it is read as format 0 with a zero texture
// size.
struct SheetMeta {
    int format = 0;
    Size textureSize;
};

SheetMeta metaOf(ValueMap& dictionary) {
    SheetMeta meta;
    auto it = dictionary.find("metadata");
    if (it != dictionary.end() && it->second.getType() == Value::Type::MAP) {
        const ValueMap& metadata = it->second.asValueMap();
        meta.format = intOf(metadata, "format");
        if (find(metadata, "size") != nullptr) meta.textureSize = SizeFromString(stringOf(metadata, "size"));
    }
    return meta;
}

// Common form of a frame entry, whatever the sheet format; its four fields are what
// SpriteFrame::createWithTexture is given.
struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// False for a format outside 0..3.
bool geometryOf(const ValueMap& frame, int format, FrameGeometry* g) {
    switch (format) {
        case 0:
            // Format 0 stores plain numbers under separate keys and has no rotation.
            g->rect = Rect(floatOf(frame, "x"), floatOf(frame, "y"), floatOf(frame, "width"), floatOf(frame, "height"));
            g->rotated = false;
            g->offset = Vec2(floatOf(frame, "offsetX"), floatOf(frame, "offsetY"));
            // The sign of the original size is dropped, so -32 is read as 32.
            g->originalSize = Size(static_cast<float>(std::abs(intOf(frame, "originalWidth"))),
                                   static_cast<float>(std::abs(intOf(frame, "originalHeight"))));
            return true;
        case 1:
        case 2:
            g->rect = RectFromString(stringOf(frame, "frame"));
            // Formats 1 and 2 share their text keys, but a "rotated" key counts only in format 2.
            g->rotated = format == 2 && boolOf(frame, "rotated");
            g->offset = PointFromString(stringOf(frame, "offset"));
            g->originalSize = SizeFromString(stringOf(frame, "sourceSize"));
            return true;
        case 3: {
            const Size spriteSize = SizeFromString(stringOf(frame, "spriteSize"));
            const Rect textureRect = RectFromString(stringOf(frame, "textureRect"));
            // Only the origin comes from textureRect; the size is spriteSize. With textureRect
            // {{10,20},{50,30}} and spriteSize {30,50} the rect is x 10, y 20, width 30, height
            // 50.
            g->rect = Rect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
            g->rotated = boolOf(frame, "textureRotated");
            g->offset = PointFromString(stringOf(frame, "spriteOffset"));
            g->originalSize = SizeFromString(stringOf(frame, "spriteSourceSize"));
            return true;
        }
        default:
            // *g is left as it was, so the caller must not use it after a false result.
            return false;
    }
}

}  // namespace

// Creates the cache on first use. The nothrow new means the result can be null when memory runs
// out.
SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (s_sharedSpriteFrameCache == nullptr) {
        s_sharedSpriteFrameCache = new (std::nothrow) SpriteFrameCache();
        if (s_sharedSpriteFrameCache != nullptr) s_sharedSpriteFrameCache->init();
    }
    return s_sharedSpriteFrameCache;
}

void SpriteFrameCache::destroyInstance() {
    // Gives up the reference held since creation. Clearing the pointer afterwards lets the next
    // getInstance build a new, empty cache.
    if (s_sharedSpriteFrameCache != nullptr) s_sharedSpriteFrameCache->release();
    s_sharedSpriteFrameCache = nullptr;
}

bool SpriteFrameCache::init() {
    // The load factor is set before reserve because reserve works out its bucket count from it.
    // Each map then has room for 20 entries before it rehashes.
    _spriteFrames.max_load_factor(1.0f);
    _spriteFrames.reserve(20);
    _spriteFramesAliases.max_load_factor(1.0f);
    _spriteFramesAliases.reserve(20);
    _loadedFileNames.clear();
    return true;
}

SpriteFrameCache::~SpriteFrameCache() {
    // Each entry owns one reference, taken in addSpriteFrame. The alias map holds only names, so
    // it has nothing to release.
    for (auto& entry : _spriteFrames) entry.second->release();
}

// The result has one number more than the text has spaces, so it is never empty. "3 4  5" gives 3,
// 4, 0, 5 because the piece between the two adjacent spaces is empty, and an empty text gives a
// single 0.
std::vector<int> SpriteFrameCache::parseIntegerList(const std::string& text) {
    std::vector<int> result;
    std::size_t start = 0;
    while (true) {
        const std::size_t space = text.find(' ', start);
        const std::string piece = text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        result.push_back(std::atoi(piece.c_str()));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return result;
}

// Turns the flat number lists of a polygon frame into a triangle mesh. All checks come before the
// arrays are allocated, so a rejected mesh leaves info untouched and nothing to free; *reason is
// set for the caller to log.
bool SpriteFrameCache::initializePolygonInfo(const Size& textureSize, const Size& spriteSourceSize,
                                             const std::vector<int>& vertices, const std::vector<int>& verticesUV,
                                             const std::vector<int>& triangleIndices, PolygonInfo& info,
                                             std::string* reason) {
    // The sheet is outside input: every index must name a vertex, and every vertex needs its UV.
    if (vertices.size() % 2 != 0) {
        *reason = "odd number of vertex coordinates";
        return false;
    }
    // Coordinates come as x,y pairs, so 8 numbers describe 4 vertices.
    const std::size_t vertexCount = vertices.size() / 2;
    // 65536 vertices are still accepted because the highest index is then 65535, the largest
    // 16-bit value.
    if (vertexCount > 65536) {
        *reason = "more vertices than 16-bit indices can reach";
        return false;
    }
    // Equal lengths keep the verticesUV reads in the vertex loop within bounds.
    if (verticesUV.size() != vertices.size()) {
        *reason = "verticesUV and vertices differ in length";
        return false;
    }
    if (triangleIndices.size() % 3 != 0) {
        *reason = "triangle list is not a multiple of 3";
        return false;
    }
    for (int index : triangleIndices) {
        // With 4 vertices only the indices 0 to 3 pass. The sign is tested before the cast, which
        // would turn a negative index into a huge unsigned one.
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
            *reason = "triangle index " + std::to_string(index) + " outside " + std::to_string(vertexCount) +
                      " vertices";
            return false;
        }
    }

    const float csf = Director::getInstance()->getContentScaleFactor();
    // A sheet without a texture size would divide by zero: its texture coordinates stay 0.
    const float uScale = textureSize.width > 0.0f ? 1.0f / textureSize.width : 0.0f;
    const float vScale = textureSize.height > 0.0f ? 1.0f / textureSize.height : 0.0f;

    Triangles triangles;
    triangles.vertCount = static_cast<int>(vertexCount);
    triangles.indexCount = static_cast<int>(triangleIndices.size());
    triangles.verts = new V3F_C4B_T2F[vertexCount];
    triangles.indices = new unsigned short[triangleIndices.size()];
    for (std::size_t i = 0; i < vertexCount; ++i) {
        V3F_C4B_T2F& v = triangles.verts[i];
        // The y coordinate is flipped against the untrimmed sprite height, then both are divided
        // by the content scale factor. With height 100 and factor 2, the vertex (10, 30) lands at
        // (5, 35).
        v.vertices = Vec3(vertices[2 * i] / csf, (spriteSourceSize.height - vertices[2 * i + 1]) / csf, 0.0f);
        v.colors = Color4B(255, 255, 255, 255);
        // Pixel positions in the sheet become fractions of the texture: 256 in a texture 1024 wide
        // gives u = 0.25.
        v.texCoords = Tex2F{verticesUV[2 * i] * uScale, verticesUV[2 * i + 1] * vScale};
    }
    for (std::size_t i = 0; i < triangleIndices.size(); ++i) {
        // The range checks above make this narrowing lossless.
        triangles.indices[i] = static_cast<unsigned short>(triangleIndices[i]);
    }
    info.setOwnedTriangles(triangles);
    info.rect = Rect(0, 0, spriteSourceSize.width, spriteSourceSize.height);
    return true;
}

// Works in two passes: the first builds every new frame into local lists, the second registers
// them. Until the first pass has finished, a return of false leaves both the frame table and the
// alias map unchanged.
bool SpriteFrameCache::addSpriteFramesWithDictionary(ValueMap& dictionary, Texture2D* texture,
                                                     const std::string& sheetName) {
    ValueMap* frames = framesOf(dictionary);
    if (frames == nullptr) {
        log("SpriteFrameCache::addSpriteFramesWithDictionary error: sheet \"%s\" has no \"frames\" dictionary",
            sheetName.c_str());
        return false;
    }
    SheetMeta meta = metaOf(dictionary);
    // The texture's own pixel size stands in when the sheet gives no usable one. The size matters
    // only for polygon frames, whose texture coordinates are divided by it.
    if (texture != nullptr && (meta.textureSize.width <= 0.0f || meta.textureSize.height <= 0.0f)) {
        const Size pixels(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
        if (pixels.width > 0.0f && pixels.height > 0.0f) meta.textureSize = pixels;
    }

    // Built aside first, so that a sheet with one bad frame adds nothing at all.
    std::vector<std::pair<std::string, SpriteFrame*>> built;
    // Collected as alias and frame name, and held back for the same reason as the frames.
    std::vector<std::pair<std::string, std::string>> aliases;
    for (auto& entry : *frames) {
        const std::string& name = entry.first;
        // A frame already in the table wins over the sheet's version, and the aliases listed with
        // the skipped entry are not collected either. Replacing existing frames is left to
        // reloadSpriteFramesWithDictionary.
        if (_spriteFrames.find(name) != _spriteFrames.end()) continue;
        if (entry.second.getType() != Value::Type::MAP) continue;
        const ValueMap& frameDict = entry.second.asValueMap();

        FrameGeometry g;
        if (!geometryOf(frameDict, meta.format, &g)) continue;
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, g.rect, g.rotated, g.offset, g.originalSize);
        if (frame == nullptr) continue;

        // Aliases, polygon meshes and anchors are read for format 3 only.
        if (meta.format == 3) {
            if (const Value* list = find(frameDict, "aliases"); list != nullptr && list->getType() == Value::Type::VECTOR) {
                for (const Value& alias : list->asValueVector()) aliases.emplace_back(alias.asString(), name);
            }
            if (find(frameDict, "vertices") != nullptr) {
                PolygonInfo info;
                std::string reason;
                if (!initializePolygonInfo(meta.textureSize, g.originalSize,
                                           parseIntegerList(stringOf(frameDict, "vertices")),
                                           parseIntegerList(stringOf(frameDict, "verticesUV")),
                                           parseIntegerList(stringOf(frameDict, "triangles")), info, &reason)) {
                    log("SpriteFrameCache::addSpriteFramesWithDictionary error: sheet \"%s\", frame \"%s\": %s",
                        sheetName.c_str(), name.c_str(), reason.c_str());
                    // One malformed mesh rejects the whole sheet, so the callers that record file
                    // names do not mark it as loaded.
                    return false;
                }
                frame->setPolygonInfo(info);
            }
            if (find(frameDict, "anchor") != nullptr) {
                frame->setAnchorPoint(PointFromString(stringOf(frameDict, "anchor")));
            }
        }
        // Kept as a plain pointer without a retain; the table's reference is taken later by
        // addSpriteFrame.
        built.emplace_back(name, frame);
    }

    // An alias that already exists is redirected to the new frame name.
    for (auto& [alias, frameName] : aliases) _spriteFramesAliases[alias] = Value(frameName);
    // The sheet's image is decoded once, for the first nine-patch frame, and freed at the end.
    Image* image = nullptr;
    // Kept apart from the image pointer so that a failed decode is not tried and logged again for
    // every further nine-patch frame.
    bool imageTried = false;
    NinePatchImageParser parser;
    for (auto& [name, frame] : built) {
        if (isNinePatchImage(name)) {
            if (!imageTried) {
                imageTried = true;
                image = new (std::nothrow) Image();
                TextureCache* cache = textureCache();
                // The file is found by asking the cache for the path behind the texture. An empty
                // path counts as a failed read.
                const std::string path = cache != nullptr ? cache->getTextureFilePath(texture) : std::string();
                if (image != nullptr && (path.empty() || !image->initWithImageFile(path))) {
                    log("SpriteFrameCache: cannot read the image of sheet \"%s\" for its nine-patch insets",
                        sheetName.c_str());
                    image->release();
                    image = nullptr;
                }
            }
            if (image != nullptr) {
                // The parser gets the frame's pixel rectangle and rotation because it has to find
                // the insets inside one region of the whole sheet image. The result is stored with
                // the texture under the frame, where removeUnusedSpriteFrames later removes it.
                parser.setSpriteFrameInfo(image, frame->getRectInPixels(), frame->isRotated());
                if (texture != nullptr) texture->addSpriteFrameCapInset(frame, parser.parseCapInset());
            }
        }
        addSpriteFrame(frame, name);
    }
    if (image != nullptr) image->release();
    return true;
}

// Loads the texture first, in the pixel format the metadata names, then hands over to the overload
// that takes a texture.
bool SpriteFrameCache::addSpriteFramesWithDictionary(ValueMap& dictionary, const std::string& texturePath,
                                                     const std::string& sheetName) {
    std::string pixelFormatName;
    auto it = dictionary.find("metadata");
    if (it != dictionary.end() && it->second.getType() == Value::Type::MAP) {
        pixelFormatName = stringOf(it->second.asValueMap(), "pixelFormat");
    }
    Texture2D* texture = addImageWithFormat(texturePath, pixelFormatName);
    if (texture == nullptr) {
        log("SpriteFrameCache::addSpriteFramesWithDictionary error: texture \"%s\" of sheet \"%s\" cannot be loaded",
            texturePath.c_str(), sheetName.c_str());
        return true;  // the sheet itself was fine; it counts as loaded without frames
    }
    return addSpriteFramesWithDictionary(dictionary, texture, sheetName);
}

// A textureFileName in the metadata is resolved relative to the sheet. Without one, the sheet's
// own name gets a new extension: "ui/menu.plist" leads to "ui/menu.png".
std::string SpriteFrameCache::texturePathForSheet(const std::string& plist, ValueMap& dictionary) const {
    std::string texturePath;
    auto it = dictionary.find("metadata");
    if (it != dictionary.end() && it->second.getType() == Value::Type::MAP) {
        texturePath = stringOf(it->second.asValueMap(), "textureFileName");
    }
    if (!texturePath.empty()) return FileUtils::getInstance()->fullPathFromRelativeFile(texturePath, plist);
    texturePath = plist;
    const std::size_t dot = texturePath.find_last_of('.');
    if (dot != std::string::npos) texturePath.erase(dot);
    return texturePath + ".png";
}

// The file is looked up before the loaded set is consulted, so a sheet that can no longer be found
// gives false even if it was read earlier.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (fullPath.empty()) {
        log("SpriteFrameCache::addSpriteFramesWithFile error: sheet \"%s\" not found", plist.c_str());
        return false;
    }
    if (_loadedFileNames.count(plist) != 0) return true;

    ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(fullPath);
    const std::string texturePath = texturePathForSheet(plist, dictionary);
    if (!addSpriteFramesWithDictionary(dictionary, texturePath, plist)) return false;
    // The name is recorded exactly as the caller wrote it, not as the full path, so later checks
    // and removals need the same spelling.
    _loadedFileNames.insert(plist);
    return true;
}

// The caller's texture path replaces the one the sheet names, while the sheet's pixelFormat still
// applies. For a sheet already loaded the call does nothing, even if another texture is given.
void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName) {
    if (_loadedFileNames.count(plist) != 0) return;
    ValueMap dictionary =
        FileUtils::getInstance()->getValueMapFromFile(FileUtils::getInstance()->fullPathForFilename(plist));
    if (addSpriteFramesWithDictionary(dictionary, textureFileName, plist)) _loadedFileNames.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (_loadedFileNames.count(plist) != 0) return;
    ValueMap dictionary =
        FileUtils::getInstance()->getValueMapFromFile(FileUtils::getInstance()->fullPathForFilename(plist));
    if (addSpriteFramesWithDictionary(dictionary, texture, plist)) _loadedFileNames.insert(plist);
}

void SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture) {
    ValueMap dictionary =
        FileUtils::getInstance()->getValueMapFromData(plistContent.c_str(), static_cast<int>(plistContent.size()));
    // There is no file name to record, so each call parses the content again and frames already
    // present are skipped. The label is used only in log messages.
    addSpriteFramesWithDictionary(dictionary, texture, "(content)");
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _loadedFileNames.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& frameName) {
    // Retained before the old frame is released, so that adding the same object again under its
    // name cannot destroy it in between. The frame must not be null.
    frame->retain();
    auto it = _spriteFrames.find(frameName);
    if (it != _spriteFrames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        _spriteFrames.emplace(frameName, frame);
    }
}

void SpriteFrameCache::eraseFrame(const std::string& name) {
    auto it = _spriteFrames.find(name);
    if (it == _spriteFrames.end()) return;
    SpriteFrame* frame = it->second;
    // The entry goes before the reference does, so the table never holds a pointer to a destroyed
    // frame.
    _spriteFrames.erase(it);
    frame->release();
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : _spriteFrames) entry.second->release();
    _spriteFrames.clear();
    _spriteFramesAliases.clear();
    _loadedFileNames.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> unused;
    for (auto& entry : _spriteFrames) {
        // A count of 1 means that the table's own reference is the only one left. Names are copied
        // first because erasing inside this loop would invalidate its iterator.
        if (entry.second->getReferenceCount() == 1) unused.push_back(entry.first);
    }
    for (const std::string& name : unused) {
        SpriteFrame* frame = _spriteFrames[name];
        Texture2D* texture = frame->getTexture();
        // Must come before eraseFrame, which drops the last reference to the frame.
        if (texture != nullptr) texture->removeSpriteFrameCapInset(frame);
        eraseFrame(name);
    }
    // Which sheet a frame came from is not kept, so every sheet counts as not loaded again.
    if (!unused.empty()) _loadedFileNames.clear();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (name.empty()) return;
    auto alias = _spriteFramesAliases.find(name);
    // For an alias, the frame it leads to is removed along with the alias entry. The name is
    // copied because the entry holding it is erased below.
    const std::string key = alias != _spriteFramesAliases.end() ? alias->second.asString() : std::string();
    if (!key.empty()) {
        eraseFrame(key);
        _spriteFramesAliases.erase(name);
    } else {
        eraseFrame(name);
    }
    // Lets the sheet that supplied the frame be read again; frames still in the table are skipped
    // then.
    _loadedFileNames.clear();
}

// The names to remove come from reading the sheet again, so the file must still be available. If
// it yields nothing, the frames and the loaded mark both stay.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    ValueMap dictionary =
        FileUtils::getInstance()->getValueMapFromFile(FileUtils::getInstance()->fullPathForFilename(plist));
    if (dictionary.empty()) return;
    removeSpriteFramesFromDictionary(dictionary);
    _loadedFileNames.erase(plist);
}

void SpriteFrameCache::removeSpriteFramesFromFileContent(const std::string& plistContent) {
    ValueMap dictionary =
        FileUtils::getInstance()->getValueMapFromData(plistContent.c_str(), static_cast<int>(plistContent.size()));
    if (dictionary.empty()) return;
    removeSpriteFramesFromDictionary(dictionary);
}

void SpriteFrameCache::removeSpriteFramesFromDictionary(ValueMap& dictionary) {
    ValueMap* frames = framesOf(dictionary);
    if (frames == nullptr) return;
    // Frames are matched by name alone. Aliases stay in their map, and a lookup through one
    // returns null once its frame is gone.
    for (auto& entry : *frames) eraseFrame(entry.first);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    std::vector<std::string> names;
    for (auto& entry : _spriteFrames) {
        if (entry.second->getTexture() == texture) names.push_back(entry.first);
    }
    // Erasing waits until the search is over, because it would invalidate the iterator of the loop
    // above.
    for (const std::string& name : names) eraseFrame(name);
}

// A frame name takes precedence over an equal alias. An alias is followed for one step only, as
// its target is looked up among the frames and not among other aliases. No reference is added, so
// a caller that keeps the frame must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = _spriteFrames.find(name);
    if (it != _spriteFrames.end()) return it->second;
    auto alias = _spriteFramesAliases.find(name);
    if (alias == _spriteFramesAliases.end()) return nullptr;
    const std::string key = alias->second.asString();
    if (key.empty()) return nullptr;
    it = _spriteFrames.find(key);
    return it != _spriteFrames.end() ? it->second : nullptr;
}

bool SpriteFrameCache::reloadTexture(const std::string& plist) {
    if (_loadedFileNames.count(plist) == 0) return false;
    // The mark is taken off first and put back only after the texture has been reloaded and the
    // frames rebuilt.
    _loadedFileNames.erase(plist);
    ValueMap dictionary =
        FileUtils::getInstance()->getValueMapFromFile(FileUtils::getInstance()->fullPathForFilename(plist));
    const std::string texturePath = texturePathForSheet(plist, dictionary);
    if (textureCache() != nullptr && textureCache()->reloadTexture(texturePath)) {
        Texture2D* texture = textureCache()->getTextureForKey(texturePath);
        if (texture != nullptr) {
            reloadSpriteFramesWithDictionary(dictionary, texture);
            _loadedFileNames.insert(plist);
        }
    }
    return true;
}

// Replaces frames instead of skipping known names: each usable entry gets a new SpriteFrame on the
// given texture. Code that retained an old frame keeps that old object and has to look the name up
// again to get the new one.
void SpriteFrameCache::reloadSpriteFramesWithDictionary(ValueMap& dictionary, Texture2D* texture) {
    ValueMap* frames = framesOf(dictionary);
    if (frames == nullptr) return;
    const int format = metaOf(dictionary).format;
    for (auto& entry : *frames) {
        if (entry.second.getType() != Value::Type::MAP) continue;
        const ValueMap& frameDict = entry.second.asValueMap();
        eraseFrame(entry.first);
        FrameGeometry g;
        if (!geometryOf(frameDict, format, &g)) continue;
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, g.rect, g.rotated, g.offset, g.originalSize);
        if (frame == nullptr) continue;
        if (format == 3) {
            if (const Value* list = find(frameDict, "aliases"); list != nullptr && list->getType() == Value::Type::VECTOR) {
                for (const Value& alias : list->asValueVector()) _spriteFramesAliases[alias.asString()] = Value(entry.first);
            }
        }
        addSpriteFrame(frame, entry.first);
    }
}

}  // namespace engine
