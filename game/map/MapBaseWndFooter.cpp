// MapBaseWnd: the player's selected characters standing in the footer. Touching one is touching
// the footer's character button: the tap opens the character list, a press makes them glow.
#include "game/map/MapBaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/map/MapChainRoles.h"
#include "game/puzzle/Quro.h"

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
        if (anim::CustomSprite* button = quro->getButton()) {
            buttons.push_back(button);
            if (footerButton != nullptr) {
                button->setTapCallback([footerButton](anim::CustomSprite*) { footerButton->tapButton(); });
                button->pressCallback = [footerButton](anim::CustomSprite*) { footerButton->pressButton(); };
                button->releaseCallback
                    = [footerButton](anim::CustomSprite* other) { footerButton->releaseButton(other); };
            }
        }
        stand->addChild(quro);
    }
}

void MapBaseWnd::playFooterQuros(int animeKind, bool loop)
{
    for (Quro* quro : footerQuros)
        quro->setupAnime(animeKind, loop, nullptr);
}
