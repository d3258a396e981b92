// Profile pictures.
#include "game/server/logic/ProfilePictureLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerBadgeLogic.h"
#include "game/server/logic/PlayerLogic.h"

using namespace serverlogic;

namespace {

// Gives pictures to the player, each id at most once. givePicture is the shared step: it refuses
// an id already in the list, and otherwise adds the record and notes the id as newly acquired.
// addProfilePicture ignores a refusal, while grantProfilePicture answers it with 35 of commodity
// 512 as a gift and then refreshes the gift badge. sendType10PictureGifts goes through the gift
// box instead and does not use givePicture.
bool givePicture(InsideServer& server, std::int32_t pictureId)
{
    ServerPlayerDatabase& database = server.getPlayerDatabase();
    if (findFirst(database.playerProfilePictureList, [&](const auto& row) { return row.pictureId == pictureId; }))
        return false;
    auto picture = std::make_unique<ServerPlayerProfilePictureEntity>();
    picture->playerId = accountPlayerId(database);
    picture->pictureId = pictureId;
    database.playerProfilePictureList.push_back(std::move(picture));
    database.newlyAcquiredProfilePictureIds.insert(pictureId);
    return true;
}

} // namespace

void ProfilePictureLogic::addProfilePicture(std::int32_t pictureId)
{
    givePicture(*_server, pictureId);
}

// True means the picture itself was added, false that the gift was sent in its place.
bool ProfilePictureLogic::grantProfilePicture(std::int32_t pictureId, std::int32_t giftType)
{
    if (givePicture(*_server, pictureId))
        return true;
    _server->getPlayerLogic().sendGift(512, 35, giftType);
    _server->getPlayerBadgeLogic().updateGiftBadge();
    return false;
}

void ProfilePictureLogic::sendType10PictureGifts()
{
    for (const auto& [pictureId, picture] : _server->getMasterData().getTables().profilePictureMasts) {
        if (picture->type == 10)
            _server->getPlayerLogic().addGiftbox(1502, 1, 10, pictureId, 0);
    }
}
