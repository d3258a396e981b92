// GardeningInfo: the client's holder of the garden: the material and tree tables (filled by the
// client's master-data ingest, ClientMasterIngest.h), the beds each character has gardened, the
// materials and room backgrounds the player holds, and the rules the garden screens share: which
// bed is open, whether the player can afford it and which colour it shows. Main thread only.
#pragma once

#include "game/api/masters/GardeningInfoMasters.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One gardened bed of a character's tree.
class QuroGardeningData {
public:
    QuroGardeningData() = default;
    QuroGardeningData(int32_t quroId, int32_t lineNo, int32_t stepNo)
        : _quroId(quroId)
        , _lineNo(lineNo)
        , _stepNo(stepNo)
    {
    }
    virtual ~QuroGardeningData() = default;

    virtual int32_t getQuroId() const { return _quroId; }
    virtual void setQuroId(int32_t quroId) { _quroId = quroId; }
    virtual int32_t getLineNo() const { return _lineNo; }
    virtual void setLineNo(int32_t lineNo) { _lineNo = lineNo; }
    virtual int32_t getStepNo() const { return _stepNo; }
    virtual void setStepNo(int32_t stepNo) { _stepNo = stepNo; }

private:
    int32_t _quroId = 0;
    int32_t _lineNo = 0;
    int32_t _stepNo = 0;
};

// One held material.
class GardeningMaterialData {
public:
    GardeningMaterialData() = default;
    GardeningMaterialData(int32_t materialId, int32_t materialCount)
        : _materialId(materialId)
        , _materialCount(materialCount)
    {
    }
    virtual ~GardeningMaterialData() = default;

    virtual int32_t getMaterialId() const { return _materialId; }
    virtual void setMaterialId(int32_t id) { _materialId = id; }
    virtual int32_t getMaterialCount() const { return _materialCount; }
    virtual void setMaterialCount(int32_t count) { _materialCount = count; }

private:
    int32_t _materialId = 0;
    int32_t _materialCount = 0;
};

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

    static constexpr int GARDEN_LINE_COUNT = 10;
    static constexpr int GARDEN_STEP_COUNT = 5;
    static constexpr int32_t kScoreUpCommodity = 1201;
    static constexpr int32_t kLimitBreakCommodity = 1202;
    static constexpr int32_t kBackgroundCommodity = 811;

    // The player's held gardening materials, by material id (0 when not held).
    int32_t getMaterialCount(int32_t materialId) const;
    void setMaterialCount(int32_t materialId, int32_t count);
    const std::map<int32_t, std::unique_ptr<GardeningMaterialData>>& getMaterialDataMap() const { return _materials; }

    // Each replaces its list with the answer's ("quroGardeningList": "quroId", "lineNo",
    // "stepNo"; "gardeningMaterialList": "materialId", "materialCount"); a bed listed twice is
    // kept once and a material listed twice keeps its first count. An answer without the list
    // leaves it empty; one with a malformed element changes nothing and reports false.
    bool addQuroGardeningData(const rapidjson::Value& answer);
    bool addGardeningMaterialData(const rapidjson::Value& answer);

    // --- Lookups (null when absent) -------------------------------------------------------------
    const GardeningMaterialGroupMast* getMaterialGroupMast(int32_t groupId) const;
    const GardeningMaterialMast* getMaterialMast(int32_t materialId) const;
    const MastList<GardeningTreeMast>* getTreeRows(int32_t treeId) const;
    const GardeningTreeMast* getTreeRow(int32_t treeId, int32_t lineNo, int32_t stepNo) const;
    // The row of a character's bed (through its tree); null without character or row.
    const GardeningTreeMast* getQuroTreeRow(int32_t quroId, int32_t lineNo, int32_t stepNo) const;
    // Exists exactly when the bed is gardened.
    const QuroGardeningData* findQuroGardeningData(int32_t quroId, int32_t lineNo, int32_t stepNo) const;
    const std::vector<std::unique_ptr<QuroGardeningData>>* getQuroGardeningList(int32_t quroId) const;

    // --- Bed rules ------------------------------------------------------------------------------
    bool isGardened(int32_t quroId, int32_t lineNo, int32_t stepNo) const
    {
        return findQuroGardeningData(quroId, lineNo, stepNo) != nullptr;
    }
    // The bed before: (line, step - 1) on a branch, (line - 1, 1) on the trunk; false for (1, 1).
    static bool getPrerequisite(int32_t lineNo, int32_t stepNo, int32_t& preLine, int32_t& preStep);
    // Not gardened and its prerequisite gardened; the first bed when the character is owned.
    bool isBedOpen(int32_t quroId, int32_t lineNo, int32_t stepNo, bool owned) const;
    // Every slot of the row's group with a material id above 0 is held in its amount; extra is
    // added to each held count (the garden tutorial's grant).
    bool canAfford(const GardeningTreeMast* treeRow) const;
    bool canAffordWith(const GardeningTreeMast* treeRow, const std::map<int32_t, int32_t>& extra) const;
    bool canAffordBed(int32_t quroId, int32_t lineNo, int32_t stepNo) const;
    // Some bed of the character's tree is open (the first bed counts whether owned or not) and
    // affordable.
    bool hasGardenableBed(int32_t quroId) const;
    // 1, 2 or 3 by the first material of the group with that colour; 0 for none.
    int getColorIndex(const GardeningMaterialGroupMast* group) const;
    static std::string getColorSuffix(int colorIndex);
    std::string getColorSuffix(const GardeningMaterialGroupMast* group) const
    {
        return getColorSuffix(getColorIndex(group));
    }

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
    std::map<int32_t, std::vector<std::unique_ptr<QuroGardeningData>>> _gardened;
    std::map<int32_t, std::unique_ptr<GardeningMaterialData>> _materials;
    std::map<int32_t, std::unique_ptr<QuroBackgroundData>> _backgrounds;
};
