// The gift box's records as the shared dialogs take them: plain copies.
#pragma once

#include "game/api/PlayerInfo.h"
#include "game/ui/GiftDialogs.h"

#include <vector>

// Copies gift records field by field into the values the dialogs show, singly or as a list. A
// field added to GiftValue has to be assigned here as well, or the dialogs see only its initial
// value.
inline GiftValue toGiftValue(const GiftboxData& gift)
{
    GiftValue value;
    value.giftboxSeq = gift.giftboxSeq;
    value.type = gift.type;
    value.sendPlayerId = gift.sendPlayerId;
    value.paramId = gift.paramId;
    value.quroId = gift.quroId;
    value.mapId = gift.mapId;
    value.displayName = gift.displayName;
    value.pictureId = gift.pictureId;
    value.pictureIdFlg = gift.pictureIdFlg;
    value.titleId = gift.titleId;
    value.commodityId = gift.commodityId;
    value.number = gift.number;
    value.receiveDate = gift.receiveDate;
    value.limitDate = gift.limitDate;
    value.giftboxMessage = gift.giftboxMessage;
    value.isReceivable = gift.isReceivable;
    return value;
}

inline std::vector<GiftValue> toGiftValues(const std::vector<const GiftboxData*>& gifts)
{
    std::vector<GiftValue> values;
    // Null entries are dropped and the order is kept, so {a, null, b} gives two values with b at
    // index 1.
    for (const GiftboxData* gift : gifts)
        if (gift != nullptr)
            values.push_back(toGiftValue(*gift));
    return values;
}
