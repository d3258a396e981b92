// Private to the API client: the shared list readers of the player answers. A reader checks its
// whole list and gives back the step that applies it, or an empty function when the list is
// malformed, so an answer made of several lists is checked in full before any holder changes.
#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <initializer_list>

namespace playerlists {

using Reader = std::function<void()>;

Reader readTrialStageInfoList(const rapidjson::Value& answer);
Reader readStageOvertake(const rapidjson::Value& answer);
Reader readEventStageList(const rapidjson::Value& answer);
Reader readEventAreaMissionData(const rapidjson::Value& answer);
Reader readEventAllAreaMissionData(const rapidjson::Value& answer);
Reader readBeginnerMissionProgress(const rapidjson::Value& answer);
Reader readQuroActivityTicket(const rapidjson::Value& answer);
Reader readDinnerInfo(const rapidjson::Value& answer);
Reader readOtomoQuroMission(const rapidjson::Value& answer, bool keepPrevious);
Reader readGogoQuroMission(const rapidjson::Value& answer);
// The player's box slots; an answer without the list leaves them as they are.
Reader readBoxGachaPlayerData(const rapidjson::Value& answer);
// The four mission-progress readers every successful answer goes through, in their order.
Reader readDailyMissionProgress(const rapidjson::Value& answer);
Reader readPowerDailyMissionData(const rapidjson::Value& answer);
Reader readDinnerDailyMissionProgress(const rapidjson::Value& answer);
Reader readAreaMissionData(const rapidjson::Value& answer);

// False when a reader found its list malformed; else runs them all in order (none without a
// registered client state).
bool applyAll(std::initializer_list<Reader> readers);

} // namespace playerlists
