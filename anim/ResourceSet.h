// One registered animation project: its bytes (read in place), cells with their textures,
// animations by "pack/anime" key and effect models by name.
//
// Players keep a counted reference to the set they show, so removing a project from the
// registry never leaves a player on freed records.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "anim/AbpFormat.h"
#include "anim/AnimEffectModel.h"
#include "engine/core/CCRef.h"
#include "engine/math/CCGeometry.h"

namespace engine {
class Texture2D;
}

namespace anim {

struct CellEntry {
    abp::CellRecord record;
    const char* name = "";
    const char* cellMapName = "";
    engine::Texture2D* texture = nullptr;
    engine::Rect rect;
    std::string texturePath;
};

struct PackEntry {
    abp::AnimePackRecord record;
    const char* name = "";
    std::vector<abp::PartRecord> parts;
};

struct AnimationEntry {
    std::string packName;
    std::string animeName;
    abp::AnimationRecord anime;
    const PackEntry* pack = nullptr;
};

class ResourceSet : public engine::Ref {
public:
    // Builds a set from a checked project. Textures come from the engine texture cache (loaded
    // there when absent), resolved against imageFolder; without loadTextures no texture is
    // touched (no GL needed). Null when the bytes are refused.
    static ResourceSet* create(
        std::vector<std::uint8_t> bytes, const std::string& imageFolder, std::string& error, bool loadTextures = true);

    ~ResourceSet() override;

    const abp::ProjectView& view() const { return _view; }
    // Null when the index is negative or past the cells.
    const CellEntry* getReference(int cellIndex) const;
    int getCellCount() const { return static_cast<int>(_cells.size()); }
    const AnimationEntry* findAnimation(const std::string& animeKey) const;
    const AnimEffectModel* findEffectModel(const std::string& effectName) const;
    const std::vector<engine::Texture2D*>& getTextures() const { return _textures; }
    const std::vector<std::string>& getTexturePaths() const { return _texturePaths; }
    const std::map<std::string, AnimationEntry>& animations() const { return _animations; }
    const std::map<std::string, std::unique_ptr<AnimEffectModel>>& effectModels() const { return _effects; }

    // Removes every texture of the set from the engine texture cache (the set keeps its own
    // references until it is destroyed).
    void uncacheTextures();

private:
    ResourceSet() = default;
    void build(const std::string& imageFolder, bool loadTextures);

    std::vector<std::uint8_t> _bytes;
    abp::ProjectView _view;
    std::vector<engine::Texture2D*> _textures; // one per cell map whose image loaded, retained
    std::vector<std::string> _texturePaths;
    std::vector<CellEntry> _cells;
    std::vector<std::unique_ptr<PackEntry>> _packs;
    std::map<std::string, AnimationEntry> _animations;
    std::map<std::string, std::unique_ptr<AnimEffectModel>> _effects;
};

// "folder/" + path unless the path is absolute; no separator added after an empty folder or one
// that already ends in "/" or "\".
std::string resolveImagePath(const std::string& folder, const std::string& imagePath);
// The folder part of a path with its trailing separator ("" without one).
std::string folderOfPath(const std::string& path);

} // namespace anim
