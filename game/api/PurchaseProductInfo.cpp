#include "game/api/PurchaseProductInfo.h"

#include "game/api/ClientState.h"

PurchaseProductInfo* PurchaseProductInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getPurchaseProductInfo() : nullptr;
}
