// MapBaseWnd: the player's selected characters standing in the footer. Touching one is touching
// the footer's character button: the tap opens the character list, a press makes them glow.
// The footer's buttons also keep every touch on them from the map behind.
#include "game/map/MapBaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCEventListener.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCCamera.h"
#include "game/map/MapChainRoles.h"
#include "game/puzzle/Quro.h"

#include <string>

void MapBaseWnd::makeFooterQuros()
{
    if (footerPlayer == nullptr)
        return;
    anim::Player* stand = footerPlayer->getPartPlayer("ch_footer_ch_footer_wait_1");
    anim::CustomSprite* footerButton = footerPlayer->getPart("button_all_foot_quro_1");
    if (stand == nullptr)
        return;
    for (int quroId : maprole::mapRolling().getSelectedQuroIds()) {
        Quro* quro = Quro::create(quroId);
        if (quro == nullptr) {
            engine::log("MapBaseWnd: footer character %d cannot be made", quroId);
            continue;
        }
        quro->setupAnime(46, true, nullptr);
        footerQuros.push_back(quro);
        if (anim::CustomSprite* button = quro->getButton())
            buttons.push_back(button);
        // On the piece, not on its button part: every animation the piece starts (the glow a press
        // starts among them) makes the part's callbacks afresh from these.
        if (footerButton != nullptr) {
            quro->onTap = [footerButton](QuroBase*) { footerButton->tapButton(); };
            quro->onPress = [footerButton](QuroBase*) { footerButton->pressButton(); };
            quro->onRelease = [footerButton](QuroBase*) { footerButton->releaseButton(nullptr); };
        }
        // Each stands on the mark of its place in the team. Its footer animation draws it as high
        // above its body as its touch button stands, so the body goes that far below the mark and
        // both land on it.
        const std::string mark = "CH_dummy_l_" + std::to_string(quro->getMyQuroIndex() + 1);
        if (stand->getPart(mark) != nullptr) {
            quro->setPosition(engine::Vec2(0.0f, -quro->getButtonOffsetY(46)));
            stand->addChildToPart(mark, quro, 0);
        } else {
            stand->addChild(quro);
        }
    }
}

void MapBaseWnd::playFooterQuros(int animeKind, bool loop)
{
    for (Quro* quro : footerQuros)
        quro->setupAnime(animeKind, loop, nullptr);
}

void MapBaseWnd::guardFooterTouches()
{
    if (footerPlayer == nullptr)
        return;
    // Bound to the footer itself: its buttons' menu, a child, still takes the touches they answer.
    auto* guard = engine::EventListenerTouchOneByOne::create();
    guard->setSwallowTouches(true);
    guard->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return touch != nullptr && isFooterButtonAt(touch->getLocation());
    };
    guard->claimsTouchAt = [this](const engine::Vec2& location) { return isFooterButtonAt(location); };
    footerPlayer->getEventDispatcher()->addListenerForNode(guard, footerPlayer);
}

bool MapBaseWnd::isFooterButtonAt(const engine::Vec2& location) const
{
    const engine::Camera* camera = engine::Camera::getVisitingCamera();
    if (footerPlayer == nullptr || camera == nullptr)
        return false;
    for (const engine::Node* node = footerPlayer; node != nullptr; node = node->getParent())
        if (!node->isVisible())
            return false;
    for (int i = 0, count = footerPlayer->getPartCount(); i < count; ++i) {
        anim::CustomSprite* part = footerPlayer->getPartByIndex(i);
        anim::Player* look = part != nullptr && part->isVisible() ? part->getChildPlayer() : nullptr;
        anim::CustomSprite* area = look != nullptr ? look->getPart("_hit_area") : nullptr;
        if (area == nullptr)
            continue;
        const anim::PartState& st = area->getState();
        if (st.boundingRadius > 0) {
            if (location.distance(area->convertToWorldSpace(engine::Vec2::ZERO)) <= st.boundingRadius)
                return true;
        } else if (engine::isScreenPointInRect(location, camera, area->getWorldToNodeTransform(),
                       engine::Rect(0, 0, st.sizeX, st.sizeY), nullptr)) {
            return true;
        }
    }
    return false;
}
