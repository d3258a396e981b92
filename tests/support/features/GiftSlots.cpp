#include "tests/support/features/GiftSlots.h"

#include "tests/support/features/FillCheck.h"

#include <set>

namespace fillcheck {

namespace {

// Our plates draw their frame line a sixteenth of their side in from each edge (2 of 32 pixels).
constexpr float kFrameShare = 2.0f / 32.0f;

bool holds(const engine::Rect& outer, const engine::Rect& inner)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() && inner.getMinY() >= outer.getMinY()
        && inner.getMaxY() <= outer.getMaxY();
}

} // namespace

std::vector<std::string> faultsOfGiftSlots(const Reading& reading, const std::string& screen)
{
    const std::string plateName = "/base", slotName = "layout_set_gift";
    std::set<std::string> found;
    for (const Item& plate : reading.items) {
        if (plate.type != Item::Picture || plate.path.size() <= plateName.size()
            || plate.path.compare(plate.path.size() - plateName.size(), plateName.size(), plateName) != 0)
            continue;
        const std::string slot = plate.path.substr(0, plate.path.size() - plateName.size());
        if (slot.compare(slot.rfind('/') + 1, slotName.size(), slotName) != 0)
            continue;
        const float inX = plate.box.size.width * kFrameShare, inY = plate.box.size.height * kFrameShare;
        const engine::Rect inside(plate.box.getMinX() + inX, plate.box.getMinY() + inY, plate.box.size.width - 2 * inX,
            plate.box.size.height - 2 * inY);
        // Rows of a list share their names: an amount belongs to the plate it stands on.
        for (const Item& amount : reading.items)
            if (amount.type == Item::Number && amount.path.rfind(slot + "/", 0) == 0
                && plate.box.containsPoint(engine::Vec2(amount.box.getMidX(), amount.box.getMidY()))
                && !holds(inside, amount.box))
                found.insert(screen + " | " + slot + " | amount " + amount.text + " past its slot's frame");
    }
    return { found.begin(), found.end() };
}

} // namespace fillcheck
