// Titles: granted by counts (owned characters, flagged stages, dinner), by id, or paid as a gift
// of free ruby when the player owns the title already.
#pragma once

#include <cstdint>

class InsideServer;

class TitleLogic {
public:
    explicit TitleLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~TitleLogic() = default;
    TitleLogic(const TitleLogic&) = delete;
    TitleLogic& operator=(const TitleLogic&) = delete;

    // Grants every title of the type whose target the count reaches.
    void addTitle(std::int32_t type, std::int64_t count);
    void addTitleSilently(std::int32_t titleId);
    // True when newly granted; an owned title sends 35 free ruby with the gift type instead.
    bool grantTitle(std::int32_t titleId, std::int32_t giftType);

protected:
    InsideServer* _server;
};
