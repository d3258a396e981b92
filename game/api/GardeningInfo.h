// GardeningInfo: the client's holder of the garden material and tree tables. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/GardeningInfoMasters.h"

#include <cstdint>
#include <map>
#include <memory>

// One owned room background. Its id is the character's the room belongs to; 0 is the default room.
class QuroBackgroundData {
public:
    QuroBackgroundData() = default;
    QuroBackgroundData(int32_t quroId, bool deckSetFlag, int64_t getDate)
        : _quroId(quroId)
        , _deckSetFlag(deckSetFlag)
        , _getDate(getDate)
    {
    }
    QuroBackgroundData(const QuroBackgroundData&) = default;
    QuroBackgroundData& operator=(const QuroBackgroundData&) = default;
    virtual ~QuroBackgroundData() = default;

    virtual int32_t getQuroId() const { return _quroId; }
    virtual void setQuroId(int32_t quroId) { _quroId = quroId; }
    virtual bool getDeckSetFlag() const { return _deckSetFlag; }
    virtual void setDeckSetFlag(bool flag) { _deckSetFlag = flag; }
    // When the player obtained it, in ms (0 for the default room).
    virtual int64_t getGetDate() const { return _getDate; }
    virtual void setGetDate(int64_t date) { _getDate = date; }

private:
    int32_t _quroId = 0;
    bool _deckSetFlag = false;
    int64_t _getDate = 0;
};

class GardeningInfo : public GardeningInfoMasters {
public:
    GardeningInfo() = default;
    ~GardeningInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static GardeningInfo* getInstance();

    // The player's held gardening materials, by material id.
    int32_t getMaterialCount(int32_t materialId) const
    {
        const auto found = _materialCounts.find(materialId);
        return found == _materialCounts.end() ? 0 : found->second;
    }
    void setMaterialCount(int32_t materialId, int32_t count) { _materialCounts[materialId] = count; }

    // Replaces the owned backgrounds with the answer's "quroBackgroundList" (the first element of
    // an id wins) and the default room, set for the deck when no element is; then posts
    // "event_UpdateBackgroundData". An answer without the list changes nothing; one with a
    // malformed element changes nothing and reports false.
    bool addQuroBackgroundData(const rapidjson::Value& answer);
    // Sets the deck flag of an owned background, or adds it.
    void setQuroBackgroundData(int32_t quroId, bool deckSetFlag, int64_t getDate);
    // Every background's deck flag becomes whether it is this one.
    void setDeckSetBackgroundId(int32_t quroId);
    // The first background (by id) set for the deck; 0 when none.
    int32_t getDeckSetBackgroundId() const;
    const QuroBackgroundData* findQuroBackgroundData(int32_t quroId) const;
    const std::map<int32_t, std::unique_ptr<QuroBackgroundData>>& getQuroBackgroundMap() const { return _backgrounds; }

private:
    std::map<int32_t, int32_t> _materialCounts;
    std::map<int32_t, std::unique_ptr<QuroBackgroundData>> _backgrounds;
};
