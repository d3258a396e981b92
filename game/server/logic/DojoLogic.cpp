// The dojo's level rules: stage draw, level rise and level rewards.
#include "game/server/logic/DojoLogic.h"

#include "game/master/ServerMasterDataManager.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/LogicSupport.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/logic/ProfilePictureLogic.h"
#include "game/server/logic/TitleLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <rapidjson/document.h>

#include <charconv>
#include <set>
#include <string_view>

using namespace serverlogic;

namespace {

// A whole decimal number in 32 bits (an optional minus sign, nothing else), or none.
bool parseStageId(std::string_view text, std::int32_t& out)
{
    // An empty piece, as between two commas, is refused before the parser sees it.
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign, and it reports an error for a number
    // beyond 32 bits. The test on stop then refuses trailing text: "12a" parses as 12 but stops
    // before the end.
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

// Ids sent to the gift box with an amount alone. Ids that also need the row's paramId have their
// own branches in giveDojoReward.
bool isGiftReward(std::int32_t commodityId)
{
    switch (commodityId) {
    case 301:
    case 302:
    case 303:
    case 304:
    case 401:
    case 402:
    case 403:
    case 503:
    case 511:
    case 512:
    case 621:
    case 631:
    case 632:
    case 633:
        return true;
    default:
        return false;
    }
}

} // namespace

std::int32_t DojoLogic::lotDojoStage(std::int32_t level)
{
    if (level <= 0)
        return 0;
    const EventDojoLevelStageMast* row = _server->getMasterData().getEventDojoLevelStageMast(level);
    if (!row)
        return 0;
    const std::string_view text = row->stageId;
    // A list that starts with a comma counts as no list, even when ids follow it.
    if (text.empty() || text.front() == ',')
        return 0;
    std::set<std::int32_t> stages;
    std::size_t start = 0;
    // With "101,102,,101" the pieces are 101, 102, an empty one and 101, which leaves the set
    // {101, 102}. After the last piece start is size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::int32_t stageId = 0;
        if (parseStageId(text.substr(start, comma - start), stageId))
            stages.insert(stageId);
        start = comma + 1;
    }
    if (stages.empty())
        return 0;
    // The remainder picks a position in rising id order: with {101, 102, 105} and a draw of 7, 7 %
    // 3 is 1 and the result is 102. The empty set must have returned before this, since it would
    // divide by zero.
    const auto r = static_cast<std::size_t>(InsideServer::drawRandom());
    return *std::next(stages.begin(), static_cast<std::ptrdiff_t>(r % stages.size()));
}

// Rises at most one level per call. The needed count comes from the row of the next level, and a
// missing row stops the rise.
bool DojoLogic::advanceDojoLevel(ServerPlayerEventDojoInfoEntity* record)
{
    if (!record || record->dojoLevel >= kHighestLevel)
        return false;
    const std::int32_t next = record->dojoLevel + 1;
    const EventDojoLevelMast* row = _server->getMasterData().getEventDojoLevelMast(next);
    if (!row || record->dojoLevelStepCount < row->clearCount)
        return false;
    record->dojoLevel = next;
    // Steps beyond the needed count are dropped: 12 steps against a count of 10 still start the
    // new level at 0.
    record->dojoLevelStepCount = 0;
    return true;
}

// Returns an array in both cases, so a caller can add it to the answer without a null test. The
// entry's memory belongs to doc's allocator, so the value must not outlive doc.
rapidjson::Value DojoLogic::giveDojoReward(std::int32_t level, rapidjson::Document& doc)
{
    rapidjson::Value list(rapidjson::kArrayType);
    const EventDojoLevelRewardMast* row = _server->getMasterData().getEventDojoLevelRewardMast(level);
    if (!row)
        return list;
    PlayerLogic& playerLogic = _server->getPlayerLogic();
    if (isGiftReward(row->commodityId))
        playerLogic.addGiftbox(row->commodityId, row->amount, kRewardGiftType, 0, 0);
    else if (row->commodityId == 801)
        playerLogic.addGiftbox(801, row->amount, kRewardGiftType, row->paramId, -1);
    else if (row->commodityId == 920)
        _server->getActivityLogic().addActivityTickets(row->amount);
    else if (row->commodityId == 1501)
        _server->getTitleLogic().grantTitle(row->paramId, kRewardGiftType);
    else if (row->commodityId == 1502)
        _server->getProfilePictureLogic().grantProfilePicture(row->paramId, kRewardGiftType);
    auto& allocator = doc.GetAllocator();
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("commodityId", row->commodityId, allocator);
    entry.AddMember("paramId", row->paramId, allocator);
    entry.AddMember("amount", row->amount, allocator);
    list.PushBack(entry, allocator);
    return list;
}

ServerPlayerEventDojoInfoEntity* DojoLogic::findDojoRecord(const std::string& eventId)
{
    return findFirst(
        _server->getPlayerDatabase().playerEventDojoInfoList, [&](const auto& row) { return row.eventId == eventId; });
}
