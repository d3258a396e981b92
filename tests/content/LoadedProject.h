// One animation project of the built content, loaded without textures (no GL) and held until it
// goes, with the lookups the content checks share.
#pragma once

#include "anim/ResourceSet.h"
#include "tests/content/ContentSupport.h"

#include <string>
#include <vector>

namespace contenttest {

class LoadedProject {
public:
    // A path below the resources folder.
    explicit LoadedProject(const std::string& file)
    {
        std::vector<std::uint8_t> bytes;
        if (!readBytes(resources() / file, bytes)) {
            error = "cannot read " + file;
            return;
        }
        set = anim::ResourceSet::create(
            std::move(bytes), (resources() / file).parent_path().string() + "/", error, false);
        // The set comes autoreleased; hold it past the next pool clear.
        if (set)
            set->retain();
    }
    ~LoadedProject()
    {
        if (set)
            set->release();
    }
    LoadedProject(const LoadedProject&) = delete;
    LoadedProject& operator=(const LoadedProject&) = delete;

    // Null when the project has no such animation or did not load.
    const anim::AnimationEntry* animation(const std::string& key) const
    {
        return set ? set->findAnimation(key) : nullptr;
    }
    bool hasLabel(const anim::AnimationEntry& a, const char* label) const
    {
        return set->view().labelFrame(a.anime, label) >= 0;
    }
    // A cell of that name in that cell map.
    bool hasCell(const std::string& map, const std::string& cell) const
    {
        for (int i = 0; set && i < set->getCellCount(); ++i) {
            const anim::CellEntry* c = set->getReference(i);
            if (cell == c->name && map == c->cellMapName)
                return true;
        }
        return false;
    }

    // Null when the project did not load; error says why.
    anim::ResourceSet* set = nullptr;
    std::string error;
};

} // namespace contenttest
