// Fuzz target: bytes as an animation project from memory, through the same check the loader
// makes; a project that passes is built into a set (textures left alone, so no GL is needed) and
// walked as the player walks it: every frame's part records, every user-data record, every label,
// and every effect model's node tree and elements; every effect model is then loaded into a
// renderer and drawn at a few frames, far and negative ones included (no cell is loaded, so the
// particle maths runs without sprites).
#include "anim/AbpFormat.h"
#include "anim/AnimEffectRender.h"
#include "anim/ResourceSet.h"
#include "engine/core/CCAutoreleasePool.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace abp = anim::abp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    if (!abp::checkProject(bytes.data(), bytes.size(), error))
        return 0;

    anim::ResourceSet* set = anim::ResourceSet::create(bytes, "", error, false);
    if (set == nullptr)
        __builtin_trap(); // checked bytes must build
    const abp::ProjectView& pv = set->view();
    unsigned sum = 0;
    for (const auto& [key, entry] : set->animations()) {
        const abp::AnimationRecord& an = entry.anime;
        const int partCount = static_cast<int>(entry.pack->parts.size());
        for (int f = -1; f <= an.frameCount; ++f) {
            const std::uint8_t* p = pv.frameData(an, f);
            if (p == nullptr)
                continue;
            for (int k = 0; k < partCount; ++k) {
                abp::FramePart fp;
                p = abp::decodeFramePart(p, pv.at(an.initialValues), fp);
                if (fp.partIndex < 0 || fp.partIndex >= partCount)
                    __builtin_trap();
                const anim::CellEntry* cell = set->getReference(fp.values.cellIndex);
                sum += cell != nullptr ? static_cast<unsigned>(cell->rect.size.width) : 0u;
                const abp::PartRecord& part = entry.pack->parts[static_cast<std::size_t>(fp.partIndex)];
                if (part.parentIndex >= fp.partIndex && fp.partIndex > 0)
                    __builtin_trap();
                sum += static_cast<unsigned>(std::string(pv.string(part.instanceAnime)).size());
                sum += fp.blend.color[0] + fp.vertex.mask;
            }
            if (const std::uint8_t* u = pv.userData(an, f)) {
                const int count = abp::u16(u);
                u += 2;
                for (int i = 0; i < count; ++i) {
                    abp::UserDataRecord r;
                    u = abp::decodeUserData(u, r);
                    if (r.partIndex >= partCount)
                        __builtin_trap();
                    sum += static_cast<unsigned>(std::string(pv.string(entry.pack->parts[r.partIndex].name)).size());
                    if (r.flags & abp::kUdString)
                        sum += static_cast<unsigned>(pv.string(r.string)[r.stringLength]);
                }
            }
        }
        for (int l = 0; l < pv.labelCount(an); ++l)
            sum += pv.label(an, l).frame;
        sum += static_cast<unsigned>(pv.labelFrame(an, "open") + 1);
    }
    for (const auto& [name, model] : set->effectModels()) {
        for (const auto& node : model->nodes) {
            for (const anim::AnimEffectNode* child : node->children)
                sum += static_cast<unsigned>(child->arrayIndex);
            sum += static_cast<unsigned>(node->behavior.elements.size());
        }
        anim::AnimEffectRenderV2 render;
        render.setSeed(sum);
        render.setEffectData(model.get());
        for (const bool loop : { false, true }) {
            render.setLoop(loop);
            for (const float frame : { 0.0f, 1.5f, 17.0f, 1000.0f, -3.0f, 3.0e9f, 1.0e30f, -1.0e30f }) {
                render.setFrame(frame);
                render.play();
                render.update();
                render.draw();
            }
        }
    }
    (void)sum;
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
