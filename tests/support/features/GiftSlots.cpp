#include "tests/support/features/GiftSlots.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceSet.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/app/PlayerFinger.h"

#include <set>

namespace fillcheck {

namespace {

// Our plates draw their frame line a sixteenth of their side in from each edge (2 of 32 pixels).
constexpr float kFrameShare = 2.0f / 32.0f;

std::string partName(anim::Player* player, int index)
{
    anim::ResourceSet* set = player->getResourceSet();
    const anim::AnimationEntry* anime = set != nullptr ? set->findAnimation(player->getPlayAnimeKey()) : nullptr;
    if (anime == nullptr || anime->pack == nullptr || index < 0 || index >= static_cast<int>(anime->pack->parts.size()))
        return "part" + std::to_string(index);
    return set->view().string(anime->pack->parts[static_cast<std::size_t>(index)].name);
}

bool holds(const engine::Rect& outer, const engine::Rect& inner)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() && inner.getMinY() >= outer.getMinY()
        && inner.getMaxY() <= outer.getMaxY();
}

class SlotReader {
public:
    SlotReader(const std::string& screen, std::set<std::string>& out)
        : _screen(screen)
        , _out(out)
    {
    }

    void node(engine::Node* n, const std::string& path)
    {
        if (n == nullptr || !n->isVisible())
            return;
        auto* player = dynamic_cast<anim::Player*>(n);
        if (player == nullptr) {
            for (engine::Node* child : n->getChildren())
                node(child, path);
            return;
        }
        anim::CustomSprite* plate = player->getPart("base");
        if (plate != nullptr && player->getPart("ui_gifticon_dummy") != nullptr && walk::isShown(plate))
            slot(player, walk::drawnBox(plate), path);
        std::set<engine::Node*> parts;
        for (int i = 0; i < player->getPartCount(); ++i)
            if (anim::CustomSprite* part = player->getPartByIndex(i)) {
                parts.insert(part);
                const std::string name = partName(player, i);
                for (engine::Node* child : part->getChildren())
                    node(child, path.empty() ? name : path + "/" + name);
            }
        for (engine::Node* child : player->getChildren())
            if (!parts.count(child))
                node(child, path);
    }

private:
    void slot(anim::Player* player, const engine::Rect& plate, const std::string& path)
    {
        const float inX = plate.size.width * kFrameShare, inY = plate.size.height * kFrameShare;
        const engine::Rect inside(plate.getMinX() + inX, plate.getMinY() + inY, plate.size.width - 2 * inX,
            plate.size.height - 2 * inY);
        std::vector<NumberSpriteCell*> counters;
        walk::findNodes<NumberSpriteCell>(player, counters);
        for (NumberSpriteCell* counter : counters) {
            const std::string digits = walk::drawnDigits(counter);
            if (digits.empty())
                continue;
            if (!holds(inside, walk::digitsBox(counter)))
                _out.insert(_screen + " | " + path + " | amount " + digits + " past its slot's frame");
        }
    }

    const std::string& _screen;
    std::set<std::string>& _out;
};

} // namespace

std::vector<std::string> faultsOfGiftSlots(engine::Node* root, const std::string& screen)
{
    std::set<std::string> found;
    SlotReader(screen, found).node(root, "");
    return { found.begin(), found.end() };
}

} // namespace fillcheck
