// Fuzz target: the day's missions and the gift box from answers. The client holds the sample
// world's tables; the first byte picks the answer (the daily draw's, whose common readers take
// the daily, power-daily and companion records; the power-daily id lists; the gift list; a gift receipt; the
// login bonuses), the rest up to a newline is its text, and what follows the newline is a stored
// daily flag. Then every list the screens build from what was read: the power-daily rows keep
// each mission once with the unachieved first, the totals hold each (commodity, param) once in
// order, the companion rows number the range down to 1; the box lists special gifts first and
// then the newest, receives all by ascending number from what it holds, gives every gift its
// row texts and verdict and no icon path out of the event folder; the login sheets' days find
// their own rows; and the flag reads as a number only when it is one.
#include "game/api/ClientMasterIngest.h"
#include "game/api/ClientState.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/MissionInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerInfo.h"
#include "game/features/giftbox/GiftListDataSource.h"
#include "game/features/giftbox/LoginBonusDialog.h"
#include "game/features/missions/OtomoMissionDialogs.h"
#include "game/features/missions/PowerDailyMissionDialogs.h"
#include "game/server/ServerRequest.h"
#include "game/ui/LocalFlags.h"
#include "tests/fuzz/FuzzApiClient.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

struct Client : SilentFuzzApiClient {
    Client()
        : SilentFuzzApiClient("zq2-fuzz-gift-and-daily-answers")
    {
        std::ifstream in(ZQ2_SAMPLE_MASTER, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        rapidjson::Document master;
        master.Parse(text.c_str());
        std::string version;
        if (master.IsObject())
            (void)ingestClientMasterData(state, master, version);
    }
};

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

void checkMissionRows(const MissionInfo& missions)
{
    const std::vector<MissionProgress> rows = powerdaily::makeMissionRows(missions);
    const bool allDone = missions.isPowerDailyMissionAllAchieved();
    check(rows.size() == missions.getPowerDailyProgress().size() + (allDone ? 1 : 0));
    std::set<int32_t> seen;
    bool achievedSeen = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (allDone && i == 0) {
            check(rows[i].missionId == -1 && rows[i].currentCount == -1);
            continue;
        }
        check(seen.insert(rows[i].missionId).second);
        const bool achieved = powerdaily::isAchieved(missions, rows[i]);
        check(!achievedSeen || achieved);
        achievedSeen = achievedSeen || achieved;
    }
}

void checkTotals(const MissionInfo& missions, const std::vector<int32_t>& ids)
{
    const std::vector<RewardValue> totals = powerdaily::rewardTotals(missions, ids);
    for (std::size_t i = 1; i < totals.size(); ++i)
        check(std::make_pair(totals[i - 1].commodityId, totals[i - 1].paramId)
            < std::make_pair(totals[i].commodityId, totals[i].paramId));
    (void)powerdaily::totalsCell(totals);
}

void checkCompanionRows(const MissionInfo& missions, const QuroInfo& quros, const PlayerData& me)
{
    const auto range = missions.getCurrentOtomoMissionList();
    const std::vector<otomomission::Row> rows = otomomission::makeRows(range);
    check(rows.size() == range.size());
    const auto count = static_cast<std::int64_t>(rows.size());
    for (std::int64_t i = 0; i < count; ++i) {
        const otomomission::Row& row = rows[static_cast<std::size_t>(i)];
        check(row.number == static_cast<int>(count - i));
        check(!otomomission::cellAnime(row, i, count, quros.getOtomoQuroMissionId(), quros.getOtomoQuroMissionCount(), 1)
                    .empty());
    }
    const int cleared = me.getHighestClearedStageId();
    const int state = otomomission::displayState(
        missions.otomoQuroMissionMastMap.find(quros.getOtomoQuroMissionId()) != nullptr,
        me.getNextPlayableStageId(cleared), cleared, false);
    check(state >= 0 && state <= 2);
}

void checkGiftBox(const PlayerInfo& box)
{
    const std::vector<const GiftboxData*> sorted = box.getSortedGiftList();
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const bool special = sorted[i - 1]->type == 10, nextSpecial = sorted[i]->type == 10;
        check(special || !nextSpecial);
        check(special != nextSpecial || sorted[i - 1]->receiveDate >= sorted[i]->receiveDate);
    }
    const std::vector<uint64_t> receivable = box.getReceivableGiftSeqs();
    for (std::size_t i = 0; i < receivable.size(); ++i) {
        check(box.getGiftData(receivable[i]) != nullptr);
        check(i == 0 || receivable[i - 1] < receivable[i]);
    }
    const auto name = [](int quroId) { return "Character " + std::to_string(quroId); };
    for (const GiftboxData* gift : sorted) {
        (void)box.getGiftReceiveStatus(gift->giftboxSeq);
        for (const int language : { 1, 2 })
            (void)makeGiftRowTexts(*gift, language, name);
        const std::string icon = GiftListDataSource::realGoodsIconPath(gift->displayName);
        check(icon.empty()
            || (gift->displayName.find('/') == std::string::npos && gift->displayName.find("..") == std::string::npos));
    }
}

void checkLoginBonuses(const NoticeInfo& notices)
{
    (void)LoginBonusDialog::hasLoginBonus();
    for (const LoginBonusData& bonus : notices.loginBonuses) {
        const int day = getLoginCount(bonus.loginBonusId);
        if (const LoginBonusRewardMast* row = findLoginBonusReward(bonus.loginBonusId, day))
            check(row->loginBonusId == bonus.loginBonusId && row->day == day);
        if (const LoginBonusRewardMast* next = findNextLoginBonusReward(bonus.loginBonusId, day))
            check(next->loginBonusId == bonus.loginBonusId);
    }
}

void checkFlag(std::string_view text)
{
    std::int64_t expected = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const bool number = !text.empty() && error == std::errc() && end == text.data() + text.size();
    const std::optional<std::int64_t> read = localflag::parseInt64(text);
    check(read.has_value() == number);
    check(!number || *read == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Client client;
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = input.find('\n');
    const std::string_view answer = input.substr(0, cut);
    const std::string_view flag = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    client.beginInput();
    HttpInfo& http = *client.http;
    switch (data[0] % 5) {
    case 0:
        http.reqDailyMissionLot(nullptr);
        break;
    case 1:
        http.reqGetPowerDailyMissionIdList(nullptr);
        break;
    case 2:
        http.commonRequestProc(HttpInfo::GIFTBOX_GET_GIFT_BOX_LIST, nullptr, nullptr, false);
        break;
    case 3:
        http.commonRequestProc(HttpInfo::GIFTBOX_GET_GIFT, nullptr, nullptr, false);
        break;
    default: {
        rapidjson::Document bonuses;
        bonuses.Parse(answer.data(), answer.size());
        if (bonuses.IsObject())
            (void)HttpInfo::receiveLoginBonus(bonuses);
        break;
    }
    }
    if (const HttpData* front = http.getFrontRequest()) {
        ServerResponse response;
        response.data.assign(answer.data(), answer.size());
        response.succeeded = true;
        http.httpReqCallBack(std::to_string(front->getSeqNo()), HttpInfo::getBaseUrl() + "/fuzz", response);
    }

    MissionInfo& missions = *client.state.getMissionInfo();
    checkMissionRows(missions);
    checkTotals(missions, missions.powerDailyMissionIds);
    checkTotals(missions, missions.nextDayPowerDailyMissionIds);
    checkCompanionRows(missions, *client.state.getQuroInfo(), *client.state.getPlayerData());
    checkGiftBox(*client.state.getPlayerInfo());
    checkLoginBonuses(*client.state.getNoticeInfo());
    checkFlag(flag);
    return 0;
}
