#include "game/api/GardeningInfo.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ClientState.h"
#include "game/api/HttpJsonRead.h"

#include <rapidjson/document.h>

#include <vector>

GardeningInfo* GardeningInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getGardeningInfo() : nullptr;
}

bool GardeningInfo::addQuroBackgroundData(const rapidjson::Value& answer)
{
    const rapidjson::Value* list = checkedjson::findMember(answer, "quroBackgroundList");
    if (list == nullptr)
        return true;
    if (!list->IsArray())
        return false;
    std::vector<QuroBackgroundData> read;
    for (const auto& element : list->GetArray()) {
        int32_t quroId = 0;
        int32_t deckSetFlag = 0;
        int64_t getDate = 0;
        if (!httpjson::required(element, "quroId", quroId) || !httpjson::required(element, "deckSetFlag", deckSetFlag)
            || !httpjson::required(element, "getDate", getDate))
            return false;
        read.emplace_back(quroId, deckSetFlag != 0, getDate);
    }
    _backgrounds.clear();
    bool anySet = false;
    for (const QuroBackgroundData& record : read) {
        anySet = anySet || record.getDeckSetFlag();
        _backgrounds.try_emplace(record.getQuroId(), std::make_unique<QuroBackgroundData>(record));
    }
    _backgrounds.try_emplace(0, std::make_unique<QuroBackgroundData>(0, !anySet, 0));
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateBackgroundData");
    return true;
}

void GardeningInfo::setQuroBackgroundData(int32_t quroId, bool deckSetFlag, int64_t getDate)
{
    auto& record = _backgrounds[quroId];
    if (record)
        record->setDeckSetFlag(deckSetFlag);
    else
        record = std::make_unique<QuroBackgroundData>(quroId, deckSetFlag, getDate);
}

void GardeningInfo::setDeckSetBackgroundId(int32_t quroId)
{
    for (auto& [id, record] : _backgrounds)
        record->setDeckSetFlag(id == quroId);
}

int32_t GardeningInfo::getDeckSetBackgroundId() const
{
    for (const auto& [id, record] : _backgrounds)
        if (record->getDeckSetFlag())
            return id;
    return 0;
}

const QuroBackgroundData* GardeningInfo::findQuroBackgroundData(int32_t quroId) const
{
    const auto found = _backgrounds.find(quroId);
    return found == _backgrounds.end() ? nullptr : found->second.get();
}
