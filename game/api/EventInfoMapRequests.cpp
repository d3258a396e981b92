// The two stage-information requests the map scene waits on before it builds the normal map.
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"

namespace {

// Returns the first period in ascending key order that contains the server time, with both ends
// inclusive: for a start of 100 and an end of 200, both 100 and 200 count as held. If periods
// overlap, the lowest key wins. The pointer refers to the map's own entry, so it must not be kept
// once that entry is erased. Null means nothing is held.
template <class Period> const Period* findHeld(const std::map<int64_t, Period>& periods)
{
    const int64_t now = ClientState::services()->getServerTime();
    for (const auto& [seq, period] : periods)
        if (period.startDate <= now && now <= period.endDate)
            return &period;
    return nullptr;
}

// Without a client the callback still runs, so the map is built all the same.
void send(void (HttpInfo::*request)(const HttpInfo::Callback&), const std::function<void()>& callback)
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr) {
        if (callback)
            callback();
        return;
    }
    (http->*request)([callback](HttpData*) {
        // The response is ignored, and the lambda holds its own copy of the callback, so the
        // caller's function object need not outlive the request.
        if (callback)
            callback();
    });
}

} // namespace

const RainbowFlagEvent* EventInfo::getHeldRainbowFlagData() const
{
    return findHeld(_rainbowFlagEvents);
}

const MapPouchEvent* EventInfo::getHeldMapPouchData() const
{
    return findHeld(_mapPouchEvents);
}

const RainbowFlagEvent* EventInfo::getNextRainbowFlagData(const RainbowFlagEvent* current) const
{
    if (current == nullptr)
        return nullptr;
    // Only a strictly later start matches, so the current period can never be returned as its own
    // successor. The walk goes by key and stops at the first match.
    for (const auto& [seq, period] : _rainbowFlagEvents)
        if (period.startDate > current->startDate)
            return &period;
    return nullptr;
}

const MapPouchEvent* EventInfo::findMapPouchData(int64_t mapPouchEventSeq) const
{
    const auto it = _mapPouchEvents.find(mapPouchEventSeq);
    return it == _mapPouchEvents.end() ? nullptr : &it->second;
}

// Takes one of three routes. If the held period was already requested, the stored stages are kept;
// if none is held, they are cleared; otherwise they are cleared and a request is sent. The first
// two run the callback before this method returns.
void EventInfo::reqRainbowChallengeStageInfo(const std::function<void()>& callback)
{
    const RainbowFlagEvent* flag = getHeldRainbowFlagData();
    // A stored -1 never counts as a match, so the first call for a held period goes on to send.
    if (_rainbowChallengeRequestSeq != -1 && flag != nullptr && flag->seq == _rainbowChallengeRequestSeq) {
        if (callback)
            callback();
        return;
    }
    _lotteryFlag = false;
    _rainbowStages.clear();
    if (flag == nullptr) {
        if (callback)
            callback();
        return;
    }
    // Stored before sending, so a failed request is not repeated in the same period.
    _rainbowChallengeRequestSeq = flag->seq;
    send(&HttpInfo::reqRainbowChallengeStageInfo, callback);
}

void EventInfo::reqMapPouchStageInfo(const std::function<void()>& callback)
{
    const MapPouchEvent* pouch = getHeldMapPouchData();
    if (_mapPouchRequestSeq != -1 && pouch != nullptr && pouch->seq == _mapPouchRequestSeq) {
        if (callback)
            callback();
        return;
    }
    _settingFlag = false;
    // The pouches of an earlier period are gone with it.
    clearMapPouchStageMap();
    if (pouch == nullptr) {
        if (callback)
            callback();
        return;
    }
    _mapPouchRequestSeq = pouch->seq;
    send(&HttpInfo::reqMapPouchStageInfo, callback);
}

const MapPouchEvent* DinnerInfo::getOpenMapPouchEvent() const
{
    return findHeld(getMapDinnerPouchEvents());
}

const MapPouchEvent* DinnerInfo::findMapPouchEvent(int64_t seq) const
{
    const auto it = _mapDinnerPouchEvents.find(seq);
    return it == _mapDinnerPouchEvents.end() ? nullptr : &it->second;
}

// Follows the same three routes as the EventInfo requests, but with DinnerInfo's own periods and
// last seq, so a request made there does not suppress one made here.
void DinnerInfo::reqMapPouchStageInfo(const std::function<void()>& callback)
{
    const MapPouchEvent* pouch = getOpenMapPouchEvent();
    if (_lastPouchEventSeq != -1 && pouch != nullptr && pouch->seq == _lastPouchEventSeq) {
        if (callback)
            callback();
        return;
    }
    setSettingFlag(false);
    // The pouches of another (or no) event are not this one's.
    clearMapPouchStageData();
    if (pouch == nullptr) {
        if (callback)
            callback();
        return;
    }
    _lastPouchEventSeq = pouch->seq;
    send(&HttpInfo::reqDinnerMapPouchStageInfo, callback);
}
