/*
 * Starts one animation step of the mission button and then dresses its icon. playButtonAnime finds
 * the part's own player, sets or clears its end callback, plays the step, and puts the area's art
 * from the registered map textures on the nested icon. The two tutorial helpers work on the act
 * part alone. A missing part is skipped, yet onEnd still runs when the step cannot be played.
 */
#include "game/map/MapMissionButton.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/map/MapRoles.h"

void mapmission::playButtonAnime(anim::Player* menuPlayer, const std::string& part, int artNumber, int mapType,
    const std::string& anime, bool loop, const std::function<void()>& onEnd)
{
    anim::Player* target = menuPlayer != nullptr ? menuPlayer->getPartPlayer(part) : nullptr;
    if (target == nullptr || !target->hasAnime(anime)) {
        // Its end would never come, and the button would never turn active.
        engine::log("MapMissionButton: no mission button animation %s", anime.c_str());
        if (onEnd)
            onEnd();
        return;
    }
    // Either branch replaces the callback an earlier step may have left on this player, so that
    // one cannot run at the end of the new animation.
    if (onEnd)
        target->setPlayEndCallback([onEnd](anim::Player* ended) {
            ended->setPlayEndCallback(nullptr);
            onEnd();
        });
    else
        target->setPlayEndCallback(nullptr);
    target->play(anime, loop ? 0 : 1, 0);
    if (anim::Player* icon = target->getPartPlayer("button_mission_dummy")) {
        if (icon->hasAnime("button_mission_area/mission_001"))
            icon->playSection("button_mission_area/mission_001", 0, 0, 1, false, false);
        // Without a texture the icon keeps the picture it has.
        if (engine::Texture2D* picture = maprole::mapTextures().getAreaMissionTexture(artNumber, mapType))
            icon->replaceCellMapTexture("ui_mission", picture);
        icon->resumeFromFrame(0);
    }
}

void mapmission::showForTutorialStep(anim::Player* menuPlayer, int tutorialStepId)
{
    if (tutorialStepId == kShowButtonTutorialStep && menuPlayer != nullptr)
        menuPlayer->setPartVisible("anm_missionbutton_button_act_1", true);
}

anim::CustomSprite* mapmission::tutorialFocusPart(anim::Player* menuPlayer)
{
    anim::Player* act = menuPlayer != nullptr ? menuPlayer->getPartPlayer("anm_missionbutton_button_act_1") : nullptr;
    return act != nullptr ? act->getPart("button_mission_dummy") : nullptr;
}
