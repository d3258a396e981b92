// The gift box's rows: who sent each gift, why (a title by type or the gift's own message), what
// it holds, and its get button (a send button for a friend's request). Main thread only.
#pragma once

#include "game/api/PlayerInfo.h"
#include "game/ui/ListDataSource.h"

#include <string>
#include <vector>

// The three text lines of a gift's row.
struct GiftRowTexts {
    std::string title;
    std::string line2;
    std::string line3;
};

// The row texts of a gift for the server language id (1 Japanese); quroName names a character.
GiftRowTexts makeGiftRowTexts(
    const GiftboxData& gift, int langId, const std::function<std::string(int quroId)>& quroName);

class GiftListDataSource : public _ListDataSource {
public:
    explicit GiftListDataSource(const std::vector<GiftboxData>& gifts)
        : _gifts(gifts)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView* table) override;
    engine::Size cellSizeForTable(TableView* table) override;
    std::string getDataKey() const override { return "ui_menu_giftlist"; }
    std::string getAnimeKey(std::int64_t index) const override;
    void getButtonNames(std::vector<const char*>& names) const override;
    void setupCell(anim::Player* player, std::int64_t index) override;

    // The art of the held real-goods campaign's icon, "event/<name>_icon.png"; empty when the name
    // could leave the event folder.
    static std::string realGoodsIconPath(const std::string& name);

private:
    const std::vector<GiftboxData>& _gifts;
};
