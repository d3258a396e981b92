/*
 * Chooses a character's detail dialog by whether the player owns that character, creates it by
 * name with a map of arguments, and opens it on top of the host window.
 */
#include "game/features/gacha/GachaDetail.h"

#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/FeatureDirectory.h"

namespace gacha {

// Missing client state or player data counts as not owned, so openQuroDetail() then asks for the
// not-obtained form.
bool ownsQuro(int quroId)
{
    ClientState* state = ClientState::getInstance();
    const PlayerData* player = state != nullptr ? state->getPlayerData() : nullptr;
    return player != nullptr && player->getPlayerQuro(quroId) != nullptr;
}

bool openQuroDetail(BaseWnd* host, int quroId)
{
    if (host == nullptr)
        return false;
    engine::ValueMap args;
    args[kQuroIdKey] = engine::Value(quroId);
    BaseDialog* dialog = nullptr;
    if (ownsQuro(quroId)) {
        dialog = createFeatureDialog("ZqlistGachaAfterDetailDialog", args);
    } else {
        // Only the not-obtained form is given a mode; the owned form gets the id alone.
        args[kDetailModeKey] = engine::Value(0);
        dialog = createFeatureDialog("ZqlistGachaUnGainedDetailDialog", args);
    }
    if (dialog == nullptr)
        return false;
    host->openDialogOnTop(dialog, [](EResultCode) { });
    return true;
}

} // namespace gacha
