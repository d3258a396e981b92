/*
 * Keeps a copy of one player's record and, when a subclass supplies a contents player, puts the
 * player's icon and name on it; without one, init still succeeds with the record stored.
 */
#include "game/ui/FriendBaseDialog.h"

#include "anim/Player.h"
#include "engine/ui/UIEditBox.h"
#include "game/ui/CommonUtil.h"

anim::Player* FriendBaseDialog::getContentsPlayer()
{
    return nullptr;
}

bool FriendBaseDialog::initWithPlayerData(const PlayerRecord& record)
{
    if (!BaseDialog::init())
        return false;
    _player = record;
    anim::Player* contents = getContentsPlayer();
    if (contents == nullptr)
        return true;
    CommonUtil::PlayerPicture picture;
    picture.playerId = record.playerId;
    picture.pictureId = record.pictureId;
    picture.pictureType = record.pictureIdFlg;
    picture.medalId = record.titleId;
    CommonUtil::setPlayerIcon(contents, picture, nullptr);
    // A layout without this part shows no name, and the dialog still opens.
    if (contents->getPart("systemfont") != nullptr) {
        engine::ui::EditBox* name
            = CommonUtil::createEditBox(record.userName, engine::Vec2(0.5f, 0.5f), CommonUtil::nameColor(), 22.0f);
        if (name != nullptr)
            contents->addChildToPart("systemfont", name, 0);
    }
    return true;
}
