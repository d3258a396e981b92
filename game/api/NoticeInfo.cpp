#include "game/api/NoticeInfo.h"

#include "game/api/ClientState.h"

NoticeInfo* NoticeInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getNoticeInfo() : nullptr;
}
