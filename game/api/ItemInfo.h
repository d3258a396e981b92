// ItemInfo: the puzzle item helpers. It keeps no state; its operations are used without an
// instance and come with the API client.
#pragma once

class ItemInfo {
public:
    ItemInfo() = delete;
};
