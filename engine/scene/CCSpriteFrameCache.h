#pragma once
// engine::SpriteFrameCache: the process-wide table of sprite frames by name, filled from sheet
// property lists (formats 0 to 3: plain, rotated, trimmed, aliased and polygon frames).
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/CCRef.h"
#include "engine/core/CCValue.h"
#include "engine/math/CCGeometry.h"

namespace engine {

class PolygonInfo;
class SpriteFrame;
class Texture2D;

class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    ~SpriteFrameCache() override;
    bool init();

    // False when the sheet cannot be found or is malformed (logged); true once loaded.
    bool addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& frameName);

    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromFileContent(const std::string& plistContent);
    void removeSpriteFramesFromTexture(Texture2D* texture);

    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool reloadTexture(const std::string& plist);

    ssize_t getSpriteFrameCount() const { return static_cast<ssize_t>(_spriteFrames.size()); }

    // Splits at every single space; each piece converted like atoi.
    static std::vector<int> parseIntegerList(const std::string& text);

protected:
    SpriteFrameCache() = default;

    bool addSpriteFramesWithDictionary(ValueMap& dictionary, Texture2D* texture, const std::string& sheetName);
    bool addSpriteFramesWithDictionary(ValueMap& dictionary, const std::string& texturePath,
                                       const std::string& sheetName);
    void removeSpriteFramesFromDictionary(ValueMap& dictionary);
    void reloadSpriteFramesWithDictionary(ValueMap& dictionary, Texture2D* texture);
    // False (and the reason logged) when the lists do not describe a mesh.
    bool initializePolygonInfo(const Size& textureSize, const Size& spriteSourceSize, const std::vector<int>& vertices,
                               const std::vector<int>& verticesUV, const std::vector<int>& triangles,
                               PolygonInfo& info, std::string* reason);
    std::string texturePathForSheet(const std::string& plist, ValueMap& dictionary) const;
    void eraseFrame(const std::string& name);

    std::unordered_map<std::string, SpriteFrame*> _spriteFrames;
    ValueMap _spriteFramesAliases;
    std::set<std::string> _loadedFileNames;
};

}  // namespace engine
