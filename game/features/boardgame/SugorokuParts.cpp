/*
 * Draws numbers on named parts and posts custom events through the director's dispatcher.
 */
#include "game/features/boardgame/SugorokuParts.h"

#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

namespace sugorokuparts {

void showNumber(anim::Player* owner, const char* part, int value)
{
    // A null owner ends the same way as a missing part: nothing is drawn.
    anim::Player* number = owner != nullptr ? owner->getPartPlayer(part) : nullptr;
    if (number != nullptr)
        CommonUtil::addNumberSprite(number, value, 4);
}

void post(const char* name)
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}


} // namespace sugorokuparts
