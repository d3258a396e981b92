// The area-mission button of the world maps' menus: one step of its in, out or act animation on
// a menu part, the area's mission art on its icon. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace anim {
class CustomSprite;
class Player;
} // namespace anim

namespace mapmission {

// Plays the step on the menu part's player and calls onEnd after it (at once when the animation
// is missing, so that the button still turns active); the icon shows the art of artNumber for
// the map type.
void playButtonAnime(anim::Player* menuPlayer, const std::string& part, int artNumber, int mapType,
    const std::string& anime, bool loop, const std::function<void()>& onEnd);

// The tutorial step that brings the button out (shows its act part) before pointing at it.
constexpr int kShowButtonTutorialStep = 2007;
void showForTutorialStep(anim::Player* menuPlayer, int tutorialStepId);
// The part a tutorial step points at and taps: the act player's icon; null while it is missing.
anim::CustomSprite* tutorialFocusPart(anim::Player* menuPlayer);

} // namespace mapmission
