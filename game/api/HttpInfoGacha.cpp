// Gacha protocols: the lineup with its banners and the single, spotlight, serial, start and box
// draws.
#include "game/api/HttpInfo.h"

#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/GachaInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfoPlayerLists.h"
#include "game/api/HttpInfoShared.h"
#include "game/api/HttpJsonBuild.h"
#include "game/api/HttpJsonRead.h"
#include "game/api/HttpPlayState.h"
#include "game/api/NoticeInfo.h"
#include "game/api/PlayerData.h"
#include "game/ui/CommonUtil.h"

#include <array>

using httpjson::addInt;
using httpjson::optional;
using httpjson::readList;
using httpjson::required;
using httpplay::post;
using playerlists::Reader;

namespace {

// Compared with the master row's gachaType to choose the buy protocol. It is also the last entry
// of kGroupOrder, so these gachas come at the end of the lineup.
constexpr int32_t kSpotlightGachaType = 5;
// The lineup's groups, by the gacha master's type.
constexpr std::array<int32_t, 7> kGroupOrder { 4, 6, 1, 2, 11, 3, 5 };

using httpinfo::state;

// A drawn character as the player now holds it.
struct QuroRecord {
    // Zero is also the value the optional members take when the answer leaves them out.
    int32_t quroId = 0, level = 0, skillLevel = 0, myQuroIndex = 0, boostTargetFlag = 0, addLimitLevel = 0,
            addScore = 0;
};

// Works on the answer itself for single and box draws and on one list row for serial draws. It
// writes straight into r, so after a false return r may be partly filled and must not be applied.
bool readQuro(const rapidjson::Value& object, QuroRecord& r)
{
    return required(object, "quroId", r.quroId) && required(object, "level", r.level)
        && required(object, "skillLevel", r.skillLevel) && required(object, "myQuroIndex", r.myQuroIndex)
        && optional(object, "boostTargetFlag", r.boostTargetFlag, 0)
        && optional(object, "addLimitLevel", r.addLimitLevel, 0) && optional(object, "addScore", r.addScore, 0);
}

// Hands the record over in one call; any nonzero boostTargetFlag counts as set.
void applyQuro(PlayerData& player, const QuroRecord& r)
{
    player.setPlayerQuro(
        r.quroId, r.level, r.skillLevel, r.myQuroIndex, r.boostTargetFlag != 0, r.addLimitLevel, r.addScore);
}

// Balances after the purchase, not differences: applyWallet sets them instead of adding.
struct Wallet {
    int32_t coin = 0, ruby = 0, freeRuby = 0;
};

// All three balances are required, so a draw answer lacking one of them is rejected before the
// player's balances change.
bool readWallet(const rapidjson::Value& answer, Wallet& w)
{
    return required(answer, "coin", w.coin) && required(answer, "ruby", w.ruby)
        && required(answer, "freeRuby", w.freeRuby);
}

void applyWallet(PlayerData& player, const Wallet& w)
{
    player.setCoin(w.coin);
    // Both ruby values go in together, so no reader sees a new total beside an old free amount
    // between two calls.
    player.setRuby(w.ruby, w.freeRuby);
}

// The request's own int member (the body the answer belongs to), 0 when absent.
int32_t requestInt(const HttpData& data, const char* key)
{
    // Takes the value from what was sent, so it is correct even when the answer does not repeat
    // it.
    return checkedjson::getInt(data.getRequest(), key, 0);
}

// One row of a serial draw: the character as now held plus the row's own index, which is passed on
// to GachaInfo.
struct SerialResult {
    QuroRecord quro;
    int32_t resultIndex = 0;
};

bool readSerialResults(const rapidjson::Value& answer, std::vector<SerialResult>& out)
{
    // The flag is not used: a missing "gachaResultList" gives an empty result and is not an error.
    bool present = false;
    return readList(answer, "gachaResultList", out, present, [](const rapidjson::Value& e, SerialResult& r) {
        return readQuro(e, r.quro) && required(e, "resultIndex", r.resultIndex);
    });
}

// Each row goes to two places: the player's collection and the serial data in GachaInfo. The clear
// comes first, so the serial data describes this draw alone. If one character is drawn twice,
// setPlayerQuro runs twice in row order and both rows are added as results.
void applySerialResults(PlayerData& player, GachaInfo& gacha, const std::vector<SerialResult>& results)
{
    gacha.clearSerialData();
    for (const SerialResult& r : results) {
        applyQuro(player, r.quro);
        gacha.addSerialData(r.resultIndex, r.quro.myQuroIndex, r.quro.level, r.quro.quroId, r.quro.skillLevel,
            r.quro.boostTargetFlag != 0);
    }
}

// Checks the two nested lists and returns the step that stores them. One bad lineup row makes the
// whole result empty, so no gacha of the answer is stored.
Reader readSpotlightGachaData(const rapidjson::Value& answer)
{
    struct Entry {
        int32_t quroId = 0, number = 0, status = 0;
    };
    struct Gacha {
        int32_t gachaId = 0;
        std::vector<Entry> entries;
    };
    std::vector<Gacha> gachas;
    bool present = false;
    if (!readList(answer, "spotlightGachaPlayerDataList", gachas, present, [](const rapidjson::Value& e, Gacha& r) {
            // Separate from the outer flag, since each gacha has its own "lineupList"; a gacha
            // without one is accepted with no entries.
            bool listed = false;
            return required(e, "gachaId", r.gachaId)
                && readList(e, "lineupList", r.entries, listed, [](const rapidjson::Value& x, Entry& d) {
                       return required(x, "quroId", d.quroId) && required(x, "number", d.number)
                           && required(x, "status", d.status);
                   });
        }))
        return {};
    // The rows are flattened: gacha 12 with two lineup rows becomes two calls, both with gachaId
    // 12. The clear runs even when the list was missing, which differs from the box reader below.
    return [gachas] {
        GachaInfo* info = state()->getGachaInfo();
        info->clearSpotlightGachaPlayerData();
        for (const Gacha& gacha : gachas)
            for (const Entry& entry : gacha.entries)
                info->setSpotlightGachaPlayerData(gacha.gachaId, entry.quroId, entry.number, entry.status);
    };
}

} // namespace

// Same nesting as the spotlight reader, but rows carry "order" in place of "number", and a missing
// list is treated as "no news".
Reader playerlists::readBoxGachaPlayerData(const rapidjson::Value& answer)
{
    struct Entry {
        int32_t quroId = 0, order = 0, status = 0;
    };
    struct Gacha {
        int32_t gachaId = 0;
        std::vector<Entry> entries;
    };
    std::vector<Gacha> gachas;
    bool present = false;
    if (!readList(answer, "boxGachaPlayerDataList", gachas, present, [](const rapidjson::Value& e, Gacha& r) {
            bool listed = false;
            return required(e, "gachaId", r.gachaId)
                && readList(e, "lineupList", r.entries, listed, [](const rapidjson::Value& x, Entry& d) {
                       return required(x, "quroId", d.quroId) && required(x, "order", d.order)
                           && required(x, "status", d.status);
                   });
        }))
        return {};
    // A missing list gives a valid step that does nothing, so the box data held survives. A list
    // that is present but empty goes on to the step below and clears it. Returning {} here would
    // instead mark the answer as malformed.
    if (!present)
        return [] {};
    return [gachas] {
        GachaInfo* info = state()->getGachaInfo();
        // The answer describes all box gachas the client should know, so entries it no longer
        // names must go before the new ones are set.
        info->clearBoxGachaPlayerData();
        for (const Gacha& gacha : gachas)
            for (const Entry& entry : gacha.entries)
                info->setBoxGachaPlayerData(gacha.gachaId, entry.quroId, entry.order, entry.status);
    };
}

// --- Builders ------------------------------------------------------------------------------------

void HttpInfo::reqGetGachaLineup(const Callback& callback)
{
    // The language is asked for inside the builder, so the request carries the setting at the time
    // the body is built, not at the time of this call.
    commonRequestProc(
        COMMODITY_GET_GACHA_LINEUP, callback,
        [](HttpData* data) { addInt(data->getRequest(), "langId", ClientState::sessionHost()->getLangId()); }, true);
}

// Picks between two protocols for one button. Without a state, a lineup entry or a master row the
// request goes out as an ordinary draw, since each lookup yields null and the next one is skipped.
void HttpInfo::reqBuyGacha(const Callback& callback, int32_t gachaId, int32_t commodityId, bool discount)
{
    const GachaInfo* gacha = state() ? state()->getGachaInfo() : nullptr;
    const GachaLineupData* lineup = gacha ? gacha->findLineupData(gachaId) : nullptr;
    // The lineup keeps only gachas the answer typed 1, so the spotlight kind is the master row's.
    const GachaMast* master = lineup ? gacha->gachaMastMap.find(gachaId) : nullptr;
    if (master && master->gachaType == kSpotlightGachaType) {
        // The spotlight body has no consecutiveCount and no discountFlg, so the discount argument
        // has no effect on this path. The protocol sent here is what receiveBuyGacha later tests
        // to know whether spotlight data must be read.
        commonRequestProc(
            COMMODITY_BUY_SPOTLIGHT_GACHA, callback,
            [gachaId, commodityId](HttpData* data) {
                addInt(data->getRequest(), "gachaId", gachaId);
                addInt(data->getRequest(), "commodityId", commodityId);
            },
            true);
        // Keeps the ordinary draw below from being sent as a second purchase.
        return;
    }
    commonRequestProc(
        COMMODITY_BUY_GACHA, callback,
        [gachaId, commodityId, discount](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addInt(body, "gachaId", gachaId);
            addInt(body, "commodityId", commodityId);
            // Read when the body is built, so it is the count at that moment; 0 when there is no
            // client state by then.
            addInt(body, "consecutiveCount", state() ? state()->getPlayerData()->gachaConsecutiveCount : 0);
            addInt(body, "discountFlg", discount ? 1 : 0);
        },
        true);
}

void HttpInfo::reqBuySerialGacha(const Callback& callback, int32_t gachaId, int32_t commodityId, bool discount,
    int32_t eventType, int32_t selectedQuroId)
{
    // gachaId and discountFlg matter beyond the server: receiveBuySerialGacha reads them back from
    // this body, so renaming either key would make it store 0.
    commonRequestProc(
        COMMODITY_BUY_SERIAL_GACHA, callback,
        [gachaId, commodityId, discount, eventType, selectedQuroId](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addInt(body, "gachaId", gachaId);
            addInt(body, "commodityId", commodityId);
            addInt(body, "discountFlg", discount ? 1 : 0);
            addInt(body, "eventType", eventType);
            addInt(body, "selectedQuroId", selectedQuroId);
        },
        true);
}

void HttpInfo::reqBuyStartGacha(const Callback& callback, int32_t gachaId, int32_t commodityId, int32_t selectedQuroId)
{
    // Sends no discountFlg. The answer handler skips the fields that depend on it for this
    // protocol.
    commonRequestProc(
        COMMODITY_BUY_START_GACHA, callback,
        [gachaId, commodityId, selectedQuroId](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addInt(body, "gachaId", gachaId);
            addInt(body, "commodityId", commodityId);
            addInt(body, "selectedQuroId", selectedQuroId);
        },
        true);
}

void HttpInfo::reqBuyBoxGacha(const Callback& callback, int32_t gachaId, int32_t commodityId, bool discount)
{
    // As with the serial draw, gachaId and discountFlg are read back from this body when the
    // answer arrives.
    commonRequestProc(
        COMMODITY_BUY_BOX_GACHA, callback,
        [gachaId, commodityId, discount](HttpData* data) {
            rapidjson::Document& body = data->getRequest();
            addInt(body, "gachaId", gachaId);
            addInt(body, "commodityId", commodityId);
            addInt(body, "discountFlg", discount ? 1 : 0);
        },
        true);
}

// --- Answers -------------------------------------------------------------------------------------

bool HttpInfo::getLineupList(std::vector<GachaLineupMast*>& entries, int32_t gachaId, const rapidjson::Value& gacha)
{
    struct Entry {
        int32_t quroId = -1, badgeFlg = 0;
        std::string rate;
        int64_t outOfLineupDate = 0;
    };
    // All rows are parsed before the first object is created, so a false return adds nothing to
    // entries.
    std::vector<Entry> rows;
    bool present = false;
    if (!readList(gacha, "lineup", rows, present, [](const rapidjson::Value& e, Entry& r) {
            return optional(e, "quroId", r.quroId, -1) && optional(e, "badgeFlg", r.badgeFlg, 0)
                && optional<std::string>(e, "rate", r.rate, "")
                && optional<int64_t>(e, "outOfLineupDate", r.outOfLineupDate, 0);
        }))
        return false;
    // The new objects are handed out as raw pointers and belong to the caller, which has to take
    // them over even when it then gives up. A missing rate stays an empty string and a missing
    // quroId becomes -1.
    for (const Entry& row : rows) {
        auto* entry = new GachaLineupMast();
        entry->setData(gachaId, row.quroId, row.outOfLineupDate, 0, row.badgeFlg, row.rate);
        entries.push_back(entry);
    }
    return true;
}

bool HttpInfo::receiveGetGachaLineup(const rapidjson::Value& answer)
{
    // Collects the whole lineup aside. Early returns free it through the unique_ptrs, and the
    // lineup on display is replaced once every gacha and banner has been checked.
    std::vector<std::unique_ptr<GachaLineupData>> read;
    if (const rapidjson::Value* list = checkedjson::findMember(answer, "lineupList")) {
        if (!list->IsArray())
            return false;
        // A single malformed gacha rejects the whole answer, unlike one without a master row,
        // which is skipped further down.
        for (const auto& element : list->GetArray()) {
            auto data = std::make_unique<GachaLineupData>();
            int64_t expiration = 0;
            std::vector<GachaLineupMast*> entries;
            if (!element.IsObject() || !optional(element, "gachaId", data->gachaId, -1)
                || !required(element, "gachaType", data->gachaType) || !required(element, "beginDate", data->beginDate)
                || !required(element, "endDate", data->endDate)
                || !optional<int64_t>(element, "expirationDate", expiration, 0))
                return false;
            // Folds negative dates into 0, the value a missing date gets as well: -1 becomes 0,
            // while 500 stays 500.
            data->expirationDate = expiration > 0 ? expiration : 0;
            // The result is kept and tested after the loop below, so that the raw entries are
            // owned by data before any return and cannot leak.
            const bool listed = getLineupList(entries, data->gachaId, element);
            for (GachaLineupMast* entry : entries)
                data->entries.emplace_back(entry);
            if (!listed)
                return false;
            read.push_back(std::move(data));
        }
    }
    std::vector<GachaBannerData> banners;
    bool present = false;
    // Checked before the state is touched, so a bad banner also keeps the old lineup in place.
    if (!readList(answer, "gachaBannerList", banners, present, [](const rapidjson::Value& e, GachaBannerData& r) {
            return required(e, "gachaBannerNo", r.gachaBannerNo) && optional(e, "gachaId", r.gachaId, -1)
                && optional(e, "gachaType", r.gachaType, 0) && optional(e, "langId", r.langId, 0)
                && required(e, "bannerUrl", r.bannerUrl) && required(e, "startDate", r.startDate)
                && required(e, "endDate", r.endDate);
        }))
        return false;
    if (!state())
        return true;
    GachaInfo* gacha = state()->getGachaInfo();
    gacha->clearLineup();
    // Marks rows that are dealt with. It must be tested before read[i] is used, because a row
    // already handed over has been moved from and its pointer is null.
    std::vector<bool> taken(read.size(), false);
    // One pass per group sorts the lineup and keeps the answer's order within a group. Gachas A, B
    // and C with master types 1, 4 and 1 are added as B, A, C, since 4 comes before 1 in
    // kGroupOrder. A type not listed there matches in no pass, so its gacha is left out.
    for (int32_t group : kGroupOrder)
        for (std::size_t i = 0; i < read.size(); ++i) {
            if (taken[i])
                continue;
            const GachaMast* master = gacha->gachaMastMap.find(read[i]->gachaId);
            if (!master) {
                engine::log("HttpInfo: gacha %d of the lineup has no master row; skipped", read[i]->gachaId);
                // Marked as taken so that the later passes skip it; otherwise the same message
                // would be logged again for each group.
                taken[i] = true;
                continue;
            }
            // The order follows the master row's type, not the gachaType from the answer.
            if (master->gachaType == group) {
                taken[i] = true;
                gacha->addLineupData(std::move(read[i]));
            }
        }
    NoticeInfo* notices = state()->getNoticeInfo();
    notices->clearGachaBanners();
    for (GachaBannerData& banner : banners) {
        // The path is worked out from the URL here, because the answer carries no local path.
        banner.imagePath = CommonUtil::getCachedImagePath(banner.bannerUrl);
        notices->addGachaBanner(banner);
    }
    // Sent after lineup and banners are both replaced, so a listener does not meet new gachas
    // beside old banners.
    post("event_UpdateGachaLineup");
    return true;
}

bool HttpInfo::receiveBuyGacha(const HttpData* data)
{
    // No response or a nonzero result code leaves nothing to apply, and that is not a malformed
    // answer, hence true.
    if (!data || !data->getResponse() || data->getSystemResultCode() != 0)
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    int32_t spotlightEmpty = 0;
    // Presence is tested apart from the value: no flag means an ordinary answer, while a flag that
    // is there but unreadable fails.
    const bool hasEmptyFlag = checkedjson::findMember(answer, "isSpotlightGachaEmpty") != nullptr;
    if (hasEmptyFlag && !required(answer, "isSpotlightGachaEmpty", spotlightEmpty))
        return false;
    // An empty spotlight gacha brought no draw, so the character and balances are neither expected
    // nor read. Just the boost flags are cleared and the empty state is recorded.
    if (hasEmptyFlag && spotlightEmpty != 0) {
        if (state()) {
            state()->getPlayerData()->clearBoostTargetFlags();
            state()->getGachaInfo()->spotlightGachaEmpty = true;
        }
        return true;
    }
    QuroRecord quro;
    Wallet wallet;
    int32_t gachaPoint = 0, addGachaPoint = 0;
    const bool spotlight = data->getProtocol() == COMMODITY_BUY_SPOTLIGHT_GACHA;
    // Ordinary draws get a step that does nothing, so the check and the call below need no second
    // test of the protocol.
    const Reader spotlightData = spotlight ? readSpotlightGachaData(answer) : Reader([] {});
    const Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    // Last gate before the player changes: character, balances, points, spotlight data and
    // missions must all be readable, or none of them is applied.
    if (!readQuro(answer, quro) || !readWallet(answer, wallet) || !optional(answer, "gachaPoint", gachaPoint, 0)
        || !optional(answer, "addGachaPoint", addGachaPoint, 0) || !spotlightData || !beginner)
        return false;
    if (!state())
        return true;
    PlayerData* player = state()->getPlayerData();
    // Must come before applyQuro, which passes on the drawn character's own boost flag; clearing
    // afterwards would wipe the flag just set.
    player->clearBoostTargetFlags();
    // Undoes the mark left by an earlier empty answer, now that a draw has succeeded.
    state()->getGachaInfo()->spotlightGachaEmpty = false;
    applyQuro(*player, quro);
    applyWallet(*player, wallet);
    player->setGachaPoint(gachaPoint);
    player->addGachaPoint = addGachaPoint;
    spotlightData();
    // Posted after the balances are set, so a display refreshed by these events can read the new
    // amounts.
    post("event_UpdateRuby");
    post("event_UpdateCoin");
    beginner();
    return true;
}

// Serves serial and start draws, which differ by the request's protocol. Both share balances,
// result list and missions; the rest applies to serial draws alone.
bool HttpInfo::receiveBuySerialGacha(const HttpData* data)
{
    if (!data || !data->getResponse() || data->getSystemResultCode() != 0)
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    // For a start draw the return ruby and gacha points are not read, so they cannot fail the
    // answer, and the player's earlier values stay as they are.
    const bool start = data->getProtocol() == COMMODITY_BUY_START_GACHA;
    Wallet wallet;
    int32_t returnRuby = 0, gachaPoint = 0, addGachaPoint = 0;
    std::vector<SerialResult> results;
    const Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    if (!readWallet(answer, wallet) || !readSerialResults(answer, results) || !beginner
        || (!start
            && (!optional(answer, "returnRuby", returnRuby, 0) || !optional(answer, "gachaPoint", gachaPoint, 0)
                || !optional(answer, "addGachaPoint", addGachaPoint, 0))))
        return false;
    if (!state())
        return true;
    PlayerData* player = state()->getPlayerData();
    // Done once, ahead of the results, so the boost flags carried by the drawn rows are the ones
    // that remain.
    player->clearBoostTargetFlags();
    applyWallet(*player, wallet);
    if (!start) {
        player->returnRuby = returnRuby;
        // The request's own values, whatever the answer holds.
        player->lastGachaId = requestInt(*data, "gachaId");
        player->lastDiscountFlg = requestInt(*data, "discountFlg");
        player->setGachaPoint(gachaPoint);
        player->addGachaPoint = addGachaPoint;
    }
    post("event_UpdateRuby");
    post("event_UpdateCoin");
    // Stores the characters and fills the serial data for this draw; an answer without results
    // still clears the serial data of the previous one.
    applySerialResults(*player, *state()->getGachaInfo(), results);
    beginner();
    return true;
}

bool HttpInfo::receiveBuyStartGacha(const HttpData* data)
{
    // The shared handler recognises the start draw by data's protocol, so it must be passed on
    // unchanged.
    return receiveBuySerialGacha(data);
}

bool HttpInfo::receiveBuyBoxGacha(const HttpData* data)
{
    if (!data || !data->getResponse() || data->getSystemResultCode() != 0)
        return true;
    const rapidjson::Value& answer = *data->getResponse();
    QuroRecord quro;
    Wallet wallet;
    int32_t returnRuby = 0;
    // The rows are checked one and all, though a single one is stored: with amounts 10 and then
    // 20, boxBonus gets the row with 20. With no rows boxBonus keeps its earlier value.
    std::vector<GachaBonusReward> bonuses;
    bool present = false;
    // Tested at the end of the chain below, before anything is applied; an empty step there
    // rejects the draw.
    const Reader beginner = playerlists::readBeginnerMissionProgress(answer);
    if (!readQuro(answer, quro) || !readWallet(answer, wallet) || !optional(answer, "returnRuby", returnRuby, 0)
        || !readList(answer, "bonusRewardList", bonuses, present,
            [](const rapidjson::Value& e, GachaBonusReward& r) {
                return required(e, "commodityId", r.commodityId) && required(e, "paramId", r.paramId)
                    && required(e, "amount", r.amount);
            })
        || !beginner)
        return false;
    if (!state())
        return true;
    PlayerData* player = state()->getPlayerData();
    applyQuro(*player, quro);
    applyWallet(*player, wallet);
    player->returnRuby = returnRuby;
    // Both values come from the request body, as for serial draws, because the answer is not
    // consulted for them.
    player->lastGachaId = requestInt(*data, "gachaId");
    player->lastDiscountFlg = requestInt(*data, "discountFlg");
    post("event_UpdateRuby");
    post("event_UpdateCoin");
    // The last bonus stays.
    if (!bonuses.empty())
        state()->getGachaInfo()->boxBonus = bonuses.back();
    beginner();
    return true;
}

bool HttpInfo::receiveSpotlightGachaData(const rapidjson::Value& answer)
{
    // Stores the spotlight data without a draw. As the step clears first, an answer lacking the
    // list empties what was held.
    return playerlists::applyAll({ readSpotlightGachaData(answer) });
}
