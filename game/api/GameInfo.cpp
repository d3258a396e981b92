#include "game/api/GameInfo.h"

#include "game/api/ClientState.h"

#include <algorithm>
#include <memory>

GameInfo* GameInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGameInfo() : nullptr;
}

void GameInfo::clearMasterData()
{
    _resourceList.clear();
    GameInfoMasters::clearMasterData();
}

void GameInfo::addResourceMastFromJson(const rapidjson::Value& masterData)
{
    ResourceMast::make(masterData, [this](ResourceMast* record) {
        std::unique_ptr<ResourceMast> owned(record);
        // osCode is read as unsigned, so a negative code is no platform of ours.
        if (static_cast<uint32_t>(owned->osCode) <= 1 && owned->clientRev <= kBuildNumber)
            _resourceList.push_back(std::move(owned));
    });
    std::stable_sort(_resourceList.begin(), _resourceList.end(), [](const auto& a, const auto& b) {
        return a->version != b->version ? a->version < b->version : a->langId < b->langId;
    });
}
