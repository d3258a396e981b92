// EventMast's builder: a row without "extraId" takes its eventId as image key.
#include "game/master/EventMast.h"

#include "game/master/MastReader.h"

void EventMast::makeCustom(const rapidjson::Value& masterData, const std::function<void(EventMast*)>& callback)
{
    const MastTable<EventMast>& keys = table();
    if (!callback) {
        logMastEmptyCallback(keys.name);
        return;
    }
    forEachMastRow(masterData, keys.name, [&](const MastRow& row) {
        auto record = std::make_unique<EventMast>();
        readMastRow(row, keys, *record);
        // Presence decides, not value: an extraId that is there but ill-typed still blocks the
        // fallback. The copy has to follow readMastRow, because eventId holds only its default
        // until then.
        if (!row.has("extraId"))
            record->extraId = record->eventId;
        callback(record.release());
    });
}
