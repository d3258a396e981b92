// Fuzz target: sprite sheets (property lists of formats 0 to 3) read into the frame cache without
// a texture, so no GL context is needed; every frame read is looked up and the sheet removed again.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCFileUtils.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string sheet(reinterpret_cast<const char*>(data), size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFileContent(sheet, nullptr);

    // The names come from the sheet itself, aliases included.
    engine::ValueMap dictionary = engine::FileUtils::getInstance()->getValueMapFromData(
        sheet.data(), static_cast<int>(sheet.size()));
    auto frames = dictionary.find("frames");
    if (frames != dictionary.end() && frames->second.getType() == engine::Value::Type::MAP) {
        for (const auto& [name, frame] : frames->second.asValueMap()) {
            if (engine::SpriteFrame* found = cache->getSpriteFrameByName(name)) {
                (void)found->getRectInPixels();
                (void)found->getOriginalSizeInPixels();
                (void)found->getAnchorPoint();
                // A mesh the renderer will draw: every index must name one of its vertices.
                const engine::PolygonInfo& mesh = found->getPolygonInfo();
                unsigned sum = 0;
                for (int i = 0; i < mesh.triangles.indexCount; ++i) {
                    const unsigned short index = mesh.triangles.indices[i];
                    if (static_cast<int>(index) >= mesh.triangles.vertCount) __builtin_trap();
                    sum += static_cast<unsigned>(mesh.triangles.verts[index].colors.a);
                }
                (void)sum;
            }
            if (frame.getType() != engine::Value::Type::MAP) continue;
            auto aliases = frame.asValueMap().find("aliases");
            if (aliases == frame.asValueMap().end() || aliases->second.getType() != engine::Value::Type::VECTOR)
                continue;
            for (const engine::Value& alias : aliases->second.asValueVector())
                (void)cache->getSpriteFrameByName(alias.asString());
        }
    }
    cache->removeSpriteFramesFromFileContent(sheet);
    cache->removeSpriteFrames();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
