// The small character rules.
#include "game/server/logic/QuroLogic.h"

#include "game/master/QuroMast.h"

// Tells whether a character is out at timeMs, the delivery instant included; a null row counts as
// not delivered.
bool QuroLogic::isDelivered(const QuroMast* quro, std::int64_t timeMs)
{
    return quro && quro->deliverDate <= timeMs;
}
