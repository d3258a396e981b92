// The rows every fest ranking list draws (term rankings, the term result, the point ranking):
// one player's icon, name, title, characters, rank badge and score. Rows are looked up in the
// event state at each draw, so an answer that refills the state under an open list only changes
// what the next draw shows. Main thread only.
#pragma once

#include "game/ui/ListDataSource.h"

#include <cstdint>
#include <string>
#include <vector>

struct FestRankingData;
class EventInfo;
class FriendData;
class BaseWnd;

namespace festrows {

// What one ranking row shows.
struct RowLook {
    std::string name;
    int titleId = 0;
    std::vector<int> quroIds;
    bool withIcon = false; // only players with a record have a picture
    int rank = 0;
    int score = 0;
};

// A row whose status is 0 was not ranked: rank and score show 0. Ranks show at most 999.
// deletedName: the text shown for a deleted account, or empty to keep the stored name.
RowLook lookOf(const FestRankingData& row, const FriendData* player, const std::string& deletedName);
void drawRow(anim::Player* cell, const RowLook& look, const std::string& playerId, const char* scorePart);

bool isOwnPlayer(const std::string& playerId);
// The game clock's now (ms).
std::int64_t serverNow();
// The fest's rules over the window, when it is active.
void openFestRules(BaseWnd* window);
// The term's rows, empty when there is no such term's data.
const std::vector<FestRankingData>& termRows(const EventInfo* events, int fesTermId);

// The rows of one term's ranking, read from the event state at each draw.
class TermRankingSource : public _ListDataSource {
public:
    TermRankingSource(int fesTermId, bool deletedText)
        : _fesTermId(fesTermId)
        , _deletedText(deletedText)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView* table) override;
    engine::Size cellSizeForTable(TableView* table) override;
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimeKey(std::int64_t index) const override;
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_dummy_prof_icon"); }
    void setupCell(anim::Player* player, std::int64_t index) override;

    // The own row's index as last drawn; 0 before it was drawn.
    std::int64_t ownIndex = 0;

private:
    int _fesTermId;
    bool _deletedText;
};

} // namespace festrows
