#include "game/features/profile/SignedOutNote.h"

#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/features/profile/ProfileText.h"
#include "game/ui/CommonUtil.h"

#include <algorithm>

namespace profile {

namespace {

// The hint colour of the nickname entry's empty box: set apart from a name.
constexpr engine::Color3B kNoteColor(170, 155, 112);
// Where the name box draws its text inside itself.
constexpr float kTextInset = 5.0f;
// A note is read, not glanced at as a name is: its letters stay 9 px tall at the default window.
constexpr float kLeastFontSize = 28.0f;

} // namespace

void showSignedOutNote(anim::Player* player, const std::string& part, const std::string& name, float fontSize, float width)
{
    if (player == nullptr || player->getPart(part) == nullptr)
        return;
    player->removePartChildByName(part, "signedOutNote");
    if (!name.empty())
        return;
    engine::Label* note
        = CommonUtil::createLabel(
        text("LS_TEXT_GAME_SERVICE_SIGNED_OUT"), engine::Vec2(0, 0.5f), kNoteColor, std::max(fontSize, kLeastFontSize));
    if (note == nullptr)
        return;
    const float room = width - kTextInset;
    const float drawn = note->getContentSize().width;
    if (room > 0 && drawn > room)
        note->setScale(room / drawn);
    note->setPosition(kTextInset, 0);
    player->addChildToPart(part, note, 1, "signedOutNote");
}

} // namespace profile
