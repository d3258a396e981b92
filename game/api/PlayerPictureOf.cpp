/*
 * Copies a player record's id and picture fields into the value the icon helpers take; the title
 * id fills medalId.
 */
#include "game/api/PlayerPictureOf.h"

#include "game/api/SimplePlayerData.h"

CommonUtil::PlayerPicture playerPictureOf(const SimplePlayerData& record)
{
    CommonUtil::PlayerPicture picture;
    picture.playerId = record.getPlayerId();
    picture.pictureId = record.getPictureId();
    picture.pictureType = record.getPictureIdFlg();
    picture.medalId = record.getTitleId();
    return picture;
}
