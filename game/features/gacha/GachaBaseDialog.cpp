/*
 * Shows the gacha points in two stages: the layout step places a counter holding the total before
 * the last draw's gain, and opened() later sets that same counter to the current total. The two
 * stages share only _gachaPointCounter. It stays null when the layout was hidden or one of its
 * parts was absent, and opened() then changes no number.
 */
#include "game/features/gacha/GachaBaseDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/PlayerData.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/NumberSpriteCell.h"

#include <algorithm>

PlayerData* GachaBaseDialog::playerData()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

void GachaBaseDialog::opened()
{
    BaseDialog::opened();
    const PlayerData* data = playerData();
    if (_gachaPointCounter != nullptr && data != nullptr)
        _gachaPointCounter->setNumber(std::min(data->getGachaPoint(), kMaxShownGachaPoint));
}

void GachaBaseDialog::setupGachaPointLayout()
{
    if (player == nullptr)
        return;
    const PlayerData* data = playerData();
    if (data == nullptr || data->addGachaPoint == 0) {
        player->setPartVisible("layout_gachapoint", false);
        player->setPartVisible("eff_txt_gachapo-get", false);
        return;
    }
    anim::Player* layout = player->getPartPlayer("layout_gachapoint");
    if (layout == nullptr)
        return;
    // With 120 points of which 20 were just added, the counter starts at 100 and opened() sets
    // 120. With 1005 and 10 it starts at 995 and ends at the cap, 999.
    const int before = std::min(data->getGachaPoint() - data->addGachaPoint, kMaxShownGachaPoint);
    if (NumberSpriteCell* counter = CommonUtil::makeNumberPlayer(3, before)) {
        if (engine::Node* part = layout->hidePartImageAndGetPart("num_gachapo")) {
            part->addChild(counter);
            _gachaPointCounter = counter;
        }
    }
    layout->setPartVisible("num_set_right_num_3digit_1", false);
    const CommodityInfo* commodities = CommodityInfo::getInstance();
    const CommodityMast* point = commodities != nullptr ? commodities->getCommodityMast(kGachaPointCommodity) : nullptr;
    // An unknown commodity shows a price of 0.
    CommonUtil::addNumberSprite(layout->getPartPlayer("num_set_right_num_2digit_1"), point ? point->price : 0, 4);
}
