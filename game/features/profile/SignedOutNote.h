// The own name lines show the game service's name of the signed-in player; where nobody is
// signed in they say so, so that the line is not a blank box that reads as a lost name.
#pragma once

#include <string>

namespace anim {
class Player;
} // namespace anim

namespace profile {

// The note on the part beside its (empty) name box, shrunk to the width when wider; nothing when
// the name is not empty. A note from an earlier call goes first. Above the line, the note stands
// on the part's line rather than across it, clear of what the layout puts below the line.
void showSignedOutNote(anim::Player* player, const std::string& part, const std::string& name, float fontSize, float width,
    bool aboveLine = false);

} // namespace profile
