// GimmickInfo: the gimmick property table (compiled in, never master data) and the client's holder
// of the super-piece boss factor table and the per-stage number counters. Every board object is
// identified by a gimmick id; the pieces, cells, board, stage tables and gimmicks ask it how an id
// behaves. Queries never throw and never allocate: an unlisted id gets the table's defaults.
#pragma once

#include "game/api/masters/GimmickInfoMasters.h"

#include <cstdint>
#include <set>

using GimmickId = int32_t;

struct GimmickProperty {
    int32_t category = 2;
    bool lock = true;
    bool skillTarget = true;
    bool fixed = false;
    bool floorLayer = false;
    bool movable = false;
};

class GimmickInfo : public GimmickInfoMasters {
public:
    GimmickInfo() = default;
    ~GimmickInfo() override = default;

    static GimmickInfo* getInstance();

    // The whole property table in ascending id order (334 entries).
    static const std::map<GimmickId, GimmickProperty>& propertyTable();
    // The record of an id; an unlisted id gives the defaults (logged once per id).
    static GimmickProperty findProperty(GimmickId id);

    static bool isCategory0(GimmickId id);
    static bool isCategory1(GimmickId id);
    // Also true for an id the table does not list.
    static bool isCategory2(GimmickId id);
    static bool isLock(GimmickId id);
    static bool isSkillTarget(GimmickId id);
    static bool isFixed(GimmickId id);
    static bool isFloorLayer(GimmickId id);
    static bool isMovable(GimmickId id);
    // The board's names for the flag bytes 4-8: lock, skillTarget, fixed, floorLayer, movable.
    static bool isPropertyFlag4(GimmickId id) { return isLock(id); }
    static bool isPropertyFlag5(GimmickId id) { return isSkillTarget(id); }
    static bool isPropertyFlag6(GimmickId id) { return isFixed(id); }
    static bool isPropertyFlag8(GimmickId id) { return isMovable(id); }

    static bool isNeriame(GimmickId id) { return id == 4401 || id == 5270; }
    // Objects that span four cells.
    static bool isLargeGimmick(GimmickId id);
    static bool isChocolate(GimmickId id) { return id >= 401 && id <= 407; }
    static bool isGimmick401To407(GimmickId id) { return isChocolate(id); }
    static bool isChocolateKind(GimmickId id) { return isChocolate(id) || isSweetsBox(id) || id == 5120; }
    static bool isCreamEclair(GimmickId id) { return (id >= 2102 && id <= 2109) || (id >= 2112 && id <= 2119); }
    static bool getCreamEclairLevels(GimmickId id, int& upper, int& lower);
    static bool isKaminariOkoshi(GimmickId id) { return (id >= 5211 && id <= 5218) || (id >= 5221 && id <= 5228); }
    static bool getKaminariOkoshiLevels(GimmickId id, int& a, int& b);
    static bool isDango4802To4805(GimmickId id) { return id >= 4802 && id <= 4805; }
    static bool isSweetsBox(GimmickId id) { return id >= 5101 && id <= 5105; }
    static bool isItemId(GimmickId id);
    // 1511 -> 1513, 4602 -> 4601, otherwise -1.
    static int getJuicerPartnerId(GimmickId id);
    static int getMissionId(GimmickId id) { return getJuicerPartnerId(id); }
    static int getHitMax(GimmickId id);
    static GimmickId getBaseGimmickId(GimmickId id);
    static GimmickId getGroupGimmickId(GimmickId id);
    static GimmickId getFamilyId(GimmickId id) { return getGroupGimmickId(id); }
    static int getScoreLevel(GimmickId id);
    // The ids whose animation data must be loaded with id.
    static std::set<GimmickId> getRelatedGimmickIds(GimmickId id);
    // -1 for ids that preload nothing.
    static GimmickId getPreloadGroupId(GimmickId id);
    // The gimmicks a stage can show, from the gimmick ids the stage uses (ascending).
    static std::set<GimmickId> getRelatedGimmickSet(const std::set<GimmickId>& stageGimmickIds);

    void resetNumberCounters();
    void resetCounters() { resetNumberCounters(); }
    void advanceNumberMacaron(int n);
    void advanceNumberJelly(int n);
    // The board's per-turn reset.
    void clearNumberJellyAdvanced() { _numberJellyAdvanced = false; }
    int getNextNumberMacaron() const { return _nextNumberMacaron; }
    int getNextNumberJelly() const { return _nextNumberJelly; }
    bool isNumberJellyAdvanced() const { return _numberJellyAdvanced; }

    const SuperquroBossFactorMast* getSuperQuroBossFactorMast(GimmickId id) const;
    const SuperquroBossFactorMast* getGimmickValue(GimmickId id) const { return getSuperQuroBossFactorMast(id); }

private:
    int _nextNumberMacaron = 0;
    int _nextNumberJelly = 0;
    bool _numberJellyAdvanced = false;
};
