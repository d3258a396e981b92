// Building a registered project from its checked bytes.
#include "anim/ResourceSet.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/renderer/CCTextureCache.h"

#include <unordered_map>

namespace anim {

namespace {

// GL enumerations of the texture parameters.
constexpr unsigned kNearest = 9728, kLinear = 9729;
constexpr unsigned kClamp = 33071, kRepeat = 10497, kMirrored = 33648;

} // namespace

std::string resolveImagePath(const std::string& folder, const std::string& imagePath)
{
    if (engine::FileUtils::getInstance()->isAbsolutePath(imagePath))
        return imagePath;
    // An empty folder adds nothing, since a leading "/" would turn a relative path into an
    // absolute one. "ui" and "ui/" both turn "a.png" into "ui/a.png".
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\')
        return folder + imagePath;
    return folder + "/" + imagePath;
}

std::string folderOfPath(const std::string& path)
{
    // A backslash is looked for only when the path has no "/". Cutting at cut + 1 keeps the
    // separator, so "ui/ui_title.abp" gives "ui/" and resolveImagePath adds no second one.
    auto cut = path.find_last_of('/');
    if (cut == std::string::npos)
        cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The check runs before anything is built, because build follows the offsets and counts in the
// records without testing them again. On refusal no set exists and error is left as checkProject
// set it. The returned set is autoreleased, so a caller that wants to keep it must retain it.
ResourceSet* ResourceSet::create(
    std::vector<std::uint8_t> bytes, const std::string& imageFolder, std::string& error, bool loadTextures)
{
    if (!abp::checkProject(bytes.data(), bytes.size(), error))
        return nullptr;
    auto* set = new ResourceSet();
    // The bytes move in before the view is made over them, as the view reads this buffer in place.
    // _bytes must not be resized or replaced afterwards, or the view would point at freed memory.
    set->_bytes = std::move(bytes);
    set->_view = abp::ProjectView(set->_bytes.data(), set->_bytes.size());
    set->build(imageFolder, loadTextures);
    set->autorelease();
    return set;
}

// Gives back the one reference that build took for each entry of _textures.
ResourceSet::~ResourceSet()
{
    for (engine::Texture2D* t : _textures)
        if (t != nullptr)
            t->release();
}

// The order of the three passes matters: effect nodes look up their cells through getReference, so
// _cells has to be complete before the effects are read.
void ResourceSet::build(const std::string& imageFolder, bool loadTextures)
{
    const abp::ProjectView& pv = _view;
    // Without loadTextures the director is not asked for anything and the null cache makes each
    // slot stay without a texture. Cells, animations and effects are still built in full.
    engine::TextureCache* cache = loadTextures ? engine::Director::getInstance()->getTextureCache() : nullptr;

    // Cells, loading each cell map's image once. Slots are kept by map index, so a map whose image
    // fails leaves only its own cells without a texture instead of shifting every later map's.
    struct Slot {
        engine::Texture2D* texture = nullptr;
        std::string path;
    };
    std::unordered_map<int, Slot> slots;
    const int cellCount = pv.cellCount();
    _cells.reserve(static_cast<std::size_t>(cellCount));
    for (int i = 0; i < cellCount; ++i) {
        const abp::CellRecord rec = pv.cell(i);
        const abp::CellMapRecord map = abp::readCellMap(pv.at(rec.cellMap));
        // added is true only for the first cell of a map. A failed image leaves its empty slot in
        // place, so later cells of that map neither try the load again nor repeat the log line.
        auto [slot, added] = slots.try_emplace(map.index);
        if (added) {
            const std::string path = resolveImagePath(imageFolder, pv.string(map.imagePath));
            engine::Texture2D* texture = cache != nullptr ? cache->addImage(path) : nullptr;
            if (texture == nullptr) {
                if (loadTextures)
                    engine::log("[AnimPlayer] Can't load image > %s", path.c_str());
            } else {
                // Unknown values fall back to clamp-to-edge and linear.
                const unsigned filter = map.filterMode == 0 ? kNearest : kLinear;
                const unsigned wrap = map.wrapMode == 1 ? kRepeat : map.wrapMode == 2 ? kMirrored : kClamp;
                texture->setTexParameters({ filter, filter, wrap, wrap });
                // The set's own reference keeps the texture alive after uncacheTextures has taken
                // it out of the cache.
                texture->retain();
                // Both lists grow together, so the same index names a texture and its path.
                _textures.push_back(texture);
                _texturePaths.push_back(path);
                slot->second = { texture, path };
            }
        }
        CellEntry entry;
        entry.record = rec;
        entry.name = pv.string(rec.name);
        entry.cellMapName = pv.string(map.name);
        entry.rect = engine::Rect(rec.x, rec.y, rec.width, rec.height);
        // A cell whose image failed, or was not asked for, has a null texture and an empty
        // texturePath. It still takes its place in _cells, because cell indices in the file count
        // every cell.
        entry.texture = slot->second.texture;
        if (entry.texture != nullptr)
            entry.texturePath = slot->second.path;
        _cells.push_back(entry);
    }

    // Animations under "pack/anime"; the first of a repeated key stays.
    for (int i = 0; i < pv.packCount(); ++i) {
        // Each pack lives in its own heap block, so the pointer stored in its animations stays
        // valid while _packs grows.
        auto pack = std::make_unique<PackEntry>();
        pack->record = pv.pack(i);
        pack->name = pv.string(pack->record.name);
        for (int p = 0; p < pack->record.partCount; ++p)
            pack->parts.push_back(pv.part(pack->record, p));
        for (int a = 0; a < pack->record.animationCount; ++a) {
            AnimationEntry entry;
            entry.anime = pv.animation(pack->record, a);
            entry.packName = pack->name;
            entry.animeName = pv.string(entry.anime.name);
            entry.pack = pack.get();
            // emplace leaves an existing key alone. Animation "walk" of pack "hero" is found as
            // "hero/walk".
            _animations.emplace(entry.packName + "/" + entry.animeName, entry);
        }
        _packs.push_back(std::move(pack));
    }

    // Effect models; the first of a repeated name stays.
    for (int i = 0; i < pv.effectCount(); ++i) {
        const abp::EffectFileRecord file = pv.effectFile(i);
        auto model = std::make_unique<AnimEffectModel>();
        model->name = pv.string(file.name);
        // The test comes before the nodes are read, so a repeated effect costs only its name and
        // is dropped with the unique_ptr.
        if (_effects.count(model->name) != 0)
            continue;
        model->fps = file.fps;
        model->seedLocked = file.seedLocked != 0;
        model->lockedSeed = file.lockedSeed;
        model->layoutScaleX = file.layoutScaleX;
        model->layoutScaleY = file.layoutScaleY;
        for (int n = 0; n < file.nodeCount; ++n) {
            const abp::EffectNodeRecord rec = pv.effectNode(file, n);
            auto node = std::make_unique<AnimEffectNode>();
            node->arrayIndex = rec.arrayIndex;
            node->parentIndex = rec.parentIndex;
            node->nodeType = rec.nodeType;
            node->cellIndex = rec.cellIndex;
            node->blendType = rec.blendType;
            if (const CellEntry* cell = getReference(rec.cellIndex)) {
                // The texture is borrowed, with no retain here: the reference held in _textures
                // covers it, so a model must not be used after its set is gone.
                node->texture = cell->texture;
                node->rect = cell->rect;
                node->pivotX = cell->record.pivotX;
                node->pivotY = cell->record.pivotY;
                node->texturePath = cell->texturePath;
                node->cellName = cell->name;
            }
            for (int e = 0; e < rec.elementCount; ++e) {
                // An element starts with a 32-bit type, and its values follow 4 bytes later. A
                // type for which makeEffectElement returns null is left out of the behavior.
                const std::uint8_t* p = pv.at(pv.effectElement(rec, e));
                if (auto element = makeEffectElement(abp::s32(p), p + 4))
                    node->behavior.elements.push_back(std::move(element));
            }
            model->nodes.push_back(std::move(node));
        }
        // Children are linked once all nodes exist. parentIndex is a position in nodes, so a node
        // with parent 2 joins the children of nodes[2]; a negative parent links to nothing, and
        // node 0 is never linked as a child. The child pointers do not own their nodes.
        for (std::size_t n = 1; n < model->nodes.size(); ++n) {
            const int parent = model->nodes[n]->parentIndex;
            if (parent >= 0)
                model->nodes[parent]->children.push_back(model->nodes[n].get());
        }
        _effects.emplace(model->name, std::move(model));
    }
}

// The pointer stays valid for the life of the set, because _cells is not changed after build.
const CellEntry* ResourceSet::getReference(int cellIndex) const
{
    if (cellIndex < 0 || cellIndex >= static_cast<int>(_cells.size()))
        return nullptr;
    return &_cells[static_cast<std::size_t>(cellIndex)];
}

const AnimationEntry* ResourceSet::findAnimation(const std::string& animeKey) const
{
    auto it = _animations.find(animeKey);
    return it == _animations.end() ? nullptr : &it->second;
}

const AnimEffectModel* ResourceSet::findEffectModel(const std::string& effectName) const
{
    auto it = _effects.find(effectName);
    return it == _effects.end() ? nullptr : it->second.get();
}

void ResourceSet::uncacheTextures()
{
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    if (cache == nullptr)
        return;
    for (engine::Texture2D* t : _textures)
        cache->removeTexture(t);
}

} // namespace anim
