// Map pouch events: pouches placed on normal and dinner map stages.
// The rules of this module come with the handlers that use them; until then it holds only the
// server it belongs to.
#pragma once

class InsideServer;

class MapPouchEventLogic {
public:
    explicit MapPouchEventLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~MapPouchEventLogic() = default;
    MapPouchEventLogic(const MapPouchEventLogic&) = delete;
    MapPouchEventLogic& operator=(const MapPouchEventLogic&) = delete;

protected:
    InsideServer* _server;
};
