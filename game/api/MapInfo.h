// MapInfo: the client's holder of the map table. Its master tables are filled by the
// client's master-data ingest (ClientMasterIngest.h); the screens' state comes with their features.
#pragma once

#include "game/api/masters/MapInfoMasters.h"

#include <vector>

class MapInfo : public MapInfoMasters {
public:
    // The kinds of map; the same numbers as the play modes.
    enum EMapType : int {
        MAP_TYPE_NORMAL = 0,
        MAP_TYPE_EVENT = 1,
        MAP_TYPE_FEST = 2,
        MAP_TYPE_DINNER = 3,
        MAP_TYPE_SUGOROKU = 4,
        MAP_TYPE_DOJO = 5,
        MAP_TYPE_CRAFT = 6,
    };

    MapInfo() = default;
    ~MapInfo() override = default;

    // The holder of the registered client state; null when none is registered.
    static MapInfo* getInstance();

    // The records of one map type, in id order.
    std::vector<const MapMast*> getMapListByType(int mapType) const;
    // The unlocked records of one type: dinner by the dinner holder's last unlocked map id, the
    // others by the player's record; in id order.
    std::vector<const MapMast*> getOpenMapListByType(int mapType) const;
    std::vector<const MapMast*> getOpenAreaList(int mapType) const { return getOpenMapListByType(mapType); }
    const MapMast* getMapMast(int mapId) const { return mapMastMap.find(mapId); }
    // A record of the normal map (type 0 or 999).
    bool isNormalMapType(int mapId) const;
    void clear() { clearMasterData(); }

    virtual int getSelectedMapId() const { return _selectedMapId; }
    virtual void setSelectedMapId(int mapId) { _selectedMapId = mapId; }

private:
    int _selectedMapId = 0;
};
