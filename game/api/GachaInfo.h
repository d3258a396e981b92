// GachaInfo: the client's holder of the gacha tables, the lineup on offer, the last series draw
// and the player's box and spotlight progress. Its master tables are filled by the client's
// master-data ingest (ClientMasterIngest.h); the answer parsers write the rest. Main thread only.
#pragma once

#include "game/api/masters/GachaInfoMasters.h"
#include "game/master/GachaLineupMast.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// One gacha of the lineup answer with its characters, kept by badgeFlg descending, then quroId
// ascending.
struct GachaLineupData {
    int32_t gachaId = -1;
    int32_t gachaType = 0;
    uint64_t beginDate = 0;
    uint64_t endDate = 0;
    int64_t expirationDate = 0;
    std::vector<std::unique_ptr<GachaLineupMast>> entries;

    // Copies the rows (the caller keeps its own); an expiration not above 0 is kept as 0.
    void setData(int32_t gachaId_, int32_t gachaType_, uint64_t beginDate_, uint64_t endDate_,
        int64_t expirationDate_, const std::vector<const GachaLineupMast*>& rows);
    void sortEntries();
};

// One character of a serial draw.
struct GachaSerialData {
    int32_t resultIndex = 0;
    int32_t myQuroIndex = 0;
    int32_t level = 0;
    int32_t quroId = 0;
    int32_t skillLevel = 0;
    int32_t boostTargetFlag = 0;
};

// One slot of a box gacha; status 0 is still in the box.
struct BoxGachaPlayerData {
    int32_t quroId = -1;
    int32_t order = 0;
    int32_t status = 0;
};

// One character of a spotlight gacha; status 0 is not drawn yet.
struct SpotlightGachaPlayerData {
    int32_t quroId = -1;
    int32_t number = 0;
    int32_t status = 0;
};

struct GachaBonusReward {
    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
};

class GachaInfo : public GachaInfoMasters {
public:
    GachaInfo() = default;
    ~GachaInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static GachaInfo* getInstance();

    // --- Lineup ---
    void clearLineup() { _lineup.clear(); }
    // Appends the gacha, its rows sorted, only when its type is 1 (the gachas the screen offers).
    void addLineupData(std::unique_ptr<GachaLineupData> data);
    // Appends whatever the type: the gachas of other types reach the screens only this way (test
    // documents), never from the lineup answer.
    void addAnyLineupData(std::unique_ptr<GachaLineupData> data);
    const std::vector<std::unique_ptr<GachaLineupData>>& getLineup() const { return _lineup; }
    const std::vector<std::unique_ptr<GachaLineupData>>& getLineupList() const { return _lineup; }
    const GachaLineupData* findLineupData(int32_t gachaId) const;
    const GachaLineupMast* findLineupMast(int32_t gachaId, int32_t quroId) const;
    std::vector<int32_t> getLineupGachaIds() const;
    int32_t getLineupCount(int32_t gachaId) const;
    // Rows of the gacha naming a character the player owns.
    int32_t getOwnedLineupCount(int32_t gachaId) const;
    const GachaMast* getGachaMast(int32_t gachaId) const { return gachaMastMap.find(gachaId); }

    // Open: in the lineup with beginDate < now < endDate, on the server clock.
    bool isGachaOpen(int32_t gachaId) const;
    bool isGachaOpenOrNone(int32_t gachaId) const { return gachaId == 0 || isGachaOpen(gachaId); }
    // The open lineup gacha of the type with the latest beginDate (the first of equals); for type
    // 3 the open event gacha with the greatest id; -1 when none.
    int32_t getGachaIdByType(int32_t gachaType) const;
    bool hasBeginnerGacha() const { return getGachaIdByType(4) != -1; }
    // The index-th open event gacha by descending id; -1 past the end.
    int32_t getOpenEventGachaId(int32_t index) const;
    // 1, 2 or 3 by the gacha's place among the open event gachas (descending id); 0 outside them.
    int32_t getEventGachaStyle(int32_t gachaId) const;
    // 6 for the open spotlight gacha with the greatest id, 7 for the next, 5 for later ones and
    // when none is open; a gacha outside them takes the last one's count.
    int32_t getSpotlightGachaStyle(int32_t gachaId) const;

    // The server time of the last lineup answer (ms); 0 asks for a fresh one.
    int64_t getLineupTime() const { return _lineupTime; }
    void setLineupTime(int64_t time) { _lineupTime = time; }
    // Sends the lineup request; once its answer is stored, notes the time and runs the callback.
    void reqGetGachaLineup(const std::function<void()>& callback);

    // --- Series draws ---
    std::vector<GachaSerialData> serialResults;
    void clearSerialData() { serialResults.clear(); }
    void addSerialData(int32_t resultIndex, int32_t myQuroIndex, int32_t level, int32_t quroId, int32_t skillLevel,
        bool boostTargetFlag)
    {
        serialResults.push_back({ resultIndex, myQuroIndex, level, quroId, skillLevel, boostTargetFlag ? 1 : 0 });
    }

    // --- Box gachas ---
    void clearBoxGachaPlayerData() { _boxData.clear(); }
    // Overwrites the last entry of that order, or appends one.
    void setBoxGachaPlayerData(int32_t gachaId, int32_t quroId, int32_t order, int32_t status);
    // Seeds every slot of the gacha's box lineup as undrawn.
    void initBoxGachaPlayerData(int32_t gachaId);
    void updateBoxGachaStatus(int32_t gachaId, int32_t quroId, int32_t order, int32_t status);
    int32_t getBoxGachaQuroId(int32_t gachaId, int32_t order) const;
    std::vector<BoxGachaPlayerData>& getBoxGachaPlayerDataList(int32_t gachaId) { return _boxData[gachaId]; }
    const BoxGachaPlayerData* findBoxGachaPlayerData(int32_t gachaId, int32_t order) const;
    // The current box gacha still holds an undrawn slot.
    bool hasBoxGachaRemaining() const;
    // Of the current box gacha; the outs stay untouched when it has no list.
    void getBoxGachaCounts(int32_t& remaining, int32_t& total) const;
    int32_t getCurrentBoxGachaId() const { return _currentBoxGachaId; }
    void setCurrentBoxGachaId(int32_t gachaId) { _currentBoxGachaId = gachaId; }

    // The bonus of the last box draw that named one; a commodity id other than 0 is pending.
    GachaBonusReward boxBonus;
    int32_t getBoxBonusCommodityId() const { return boxBonus.commodityId; }
    int32_t getBoxBonusParamId() const { return boxBonus.paramId; }
    int32_t getBoxBonusAmount() const { return boxBonus.amount; }
    void setBoxGachaBonusReward(int32_t commodityId, int32_t paramId, int32_t amount)
    {
        boxBonus = { commodityId, paramId, amount };
    }
    void clearBoxGachaBonusReward() { boxBonus = {}; }

    // --- Spotlight gachas ---
    bool spotlightGachaEmpty = false;
    void clearSpotlightGachaPlayerData() { _spotlightData.clear(); }
    // Overwrites the last entry of that number, or appends one.
    void setSpotlightGachaPlayerData(int32_t gachaId, int32_t quroId, int32_t number, int32_t status);
    void updateSpotlightStatus(int32_t gachaId, int32_t quroId, int32_t number, int32_t status);
    const SpotlightGachaLineupMast* getSpotlightLineupMast(int32_t gachaId, int32_t quroId) const;
    std::vector<SpotlightGachaPlayerData>& getSpotlightGachaPlayerDataList(int32_t gachaId)
    {
        return _spotlightData[gachaId];
    }
    const SpotlightGachaPlayerData* findSpotlightGachaPlayerData(int32_t gachaId, int32_t quroId) const;
    std::vector<SpotlightGachaPlayerData> getSpotlightUndrawnList(int32_t gachaId) const;
    int32_t countSpotlightUndrawn(int32_t gachaId) const;

private:
    // Open lineup gachas of a type, by descending id.
    std::vector<int32_t> openIdsDescending(int32_t gachaType) const;

    std::vector<std::unique_ptr<GachaLineupData>> _lineup;
    std::map<int32_t, std::vector<BoxGachaPlayerData>> _boxData;
    std::map<int32_t, std::vector<SpotlightGachaPlayerData>> _spotlightData;
    int32_t _currentBoxGachaId = -1;
    int64_t _lineupTime = 0;
};
