// The spotlight page's jar: the characters still in a spotlight gacha lie in a jar on the page and
// tumble in the gacha scene's physics world, whose gravity the device's tilt drives. The jar is
// built anew after each draw of that gacha, from the characters not drawn yet.
#include "game/features/gacha/GachaWnd.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/physics/CCPhysicsBody.h"
#include "engine/physics/CCPhysicsShape.h"
#include "game/api/GachaInfo.h"
#include "game/puzzle/Quro.h"

#include <algorithm>

namespace {

constexpr int kJarColumns = 5;
constexpr float kJarWidth = 560.0f;
constexpr float kJarHeight = 360.0f;
// The jar's floor centre below the page's origin.
constexpr float kJarDrop = 120.0f;
constexpr float kPieceRadius = 40.0f;
constexpr int kPieceZOrder = 1;
constexpr int kJarQuroAnime = 54;

bool hasJar(int layout)
{
    return layout == 6 || layout == 7;
}

// A character as it lies in the jar: its waiting piece, as the result dialogs show it.
engine::Node* makePiece(int quroId)
{
    Quro* quro = Quro::create(quroId);
    if (quro != nullptr)
        quro->setupAnime(kJarQuroAnime, true, nullptr);
    return quro;
}

} // namespace

int GachaWnd::jarLayoutOf(int gachaId)
{
    const GachaInfo* info = GachaInfo::getInstance();
    const GachaLineupData* lineup = info != nullptr ? info->findLineupData(gachaId) : nullptr;
    if (lineup == nullptr || lineup->gachaType != 5)
        return 0;
    const int style = info->getSpotlightGachaStyle(gachaId);
    return hasJar(style) ? style : 0;
}

void GachaWnd::setupPhysicsLineup(anim::Player* page, const GachaPageInfo& info)
{
    if (page == nullptr || !hasJar(info.jarLayout))
        return;
    page->removeChildByName(kJarName);
    const GachaInfo* gachaInfo = GachaInfo::getInstance();
    if (gachaInfo == nullptr)
        return;
    engine::Node* jar = engine::Node::create();
    jar->setName(kJarName);
    jar->setPosition(engine::Vec2(0.0f, -kJarDrop));
    // An open jar: two walls and a floor; what is tipped out falls away.
    const float half = kJarWidth / 2.0f;
    const engine::Vec2 walls[] = { engine::Vec2(-half, kJarHeight), engine::Vec2(-half, 0.0f), engine::Vec2(half, 0.0f),
        engine::Vec2(half, kJarHeight) };
    jar->addComponent(engine::PhysicsBody::createEdgeChain(walls, 4, engine::PhysicsMaterial(0.1f, 0.5f, 0.5f), 1.0f));
    page->addChild(jar, kPieceZOrder);
    const std::vector<SpotlightGachaPlayerData> undrawn = gachaInfo->getSpotlightUndrawnList(info.gachaId);
    const float column = kJarWidth / kJarColumns;
    for (std::size_t i = 0; i < undrawn.size(); ++i) {
        engine::Node* piece = makePiece(undrawn[i].quroId);
        if (piece == nullptr) {
            engine::log("GachaWnd: no piece for character %d in the jar", undrawn[i].quroId);
            continue;
        }
        engine::PhysicsBody* body
            = engine::PhysicsBody::createCircle(kPieceRadius, engine::PhysicsMaterial(1.0f, 0.3f, 0.6f));
        if (body == nullptr)
            continue;
        body->setDynamic(true);
        body->setRotationEnable(true);
        const int row = static_cast<int>(i) / kJarColumns;
        const int place = static_cast<int>(i) % kJarColumns;
        // Dropped in at the jar's mouth, later rows stacked above it, every other row shifted so
        // that the pieces settle in between; none starts inside a wall.
        const float shift = row % 2 == 0 ? 0.5f : 0.75f;
        const float x = std::clamp(
            -half + column * (static_cast<float>(place) + shift), -half + kPieceRadius, half - kPieceRadius);
        const float y = kJarHeight - kPieceRadius + static_cast<float>(row) * 2.0f * kPieceRadius;
        piece->setPosition(engine::Vec2(x, y));
        piece->setName("quro_" + std::to_string(undrawn[i].quroId));
        piece->addComponent(body);
        jar->addChild(piece, kPieceZOrder);
    }
}

void GachaWnd::refreshSpotlightJar(int gachaId)
{
    if (jarLayoutOf(gachaId) == 0)
        return;
    anim::Player* page = getPagePlayer(gachaId);
    const auto found = std::find_if(pages.begin(), pages.end(),
        [gachaId](const std::unique_ptr<GachaPageInfo>& entry) { return entry->gachaId == gachaId; });
    if (page != nullptr && found != pages.end())
        setupPhysicsLineup(page, **found);
}
