// The pages of the fest's ranking and ranking-reward tab dialogs, one per term: the term's
// ranking list (or a notice while the term has not begun or is being aggregated), and the term's
// rank and lucky rewards. Main thread only.
#pragma once

#include "engine/extension/CCTableView.h"
#include "game/ui/BaseTabDialog.h"

#include <string>

class ListLayer;
class ScrollBarView;

namespace festrows {
class TermRankingSource;
}

class FestRankingTab : public TabSubLayer, public engine::extension::TableViewDelegate {
public:
    // What a term's page shows.
    enum class Shows { List, NotBegun, Aggregating };
    // current: the running term (4 when none runs); state: the fest's term state (3 aggregating).
    static Shows showsFor(int fesTermId, int current, int state);

    static FestRankingTab* create(anim::Player* tabPlayer, int fesTermId);
    // The one-argument form stays callable beside this one.
    using TabSubLayer::initWithPlayer;
    [[nodiscard]] bool initWithPlayer(anim::Player* tabPlayer, int fesTermId);

    void refreshTab() override;
    void refreshScrollBar();
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;
    // Places the own row 260 points below the list's top; without an own row the list stays put.
    void scrollToOwnRow();

    int fesTermId = 0;
    Shows shows = Shows::List;
    ListLayer* list = nullptr;
    ScrollBarView* scrollBar = nullptr;

protected:
    FestRankingTab() = default;
    ~FestRankingTab() override = default;

private:
    festrows::TermRankingSource* _source = nullptr;
};

class FestRankRewardTab : public TabSubLayer {
public:
    static FestRankRewardTab* create(anim::Player* tabPlayer, int fesTermId);
    // The one-argument form stays callable beside this one.
    using TabSubLayer::initWithPlayer;
    [[nodiscard]] bool initWithPlayer(anim::Player* tabPlayer, int fesTermId);

    int fesTermId = 0;
    // The reward table made on the page.
    anim::Player* table = nullptr;

protected:
    FestRankRewardTab() = default;
    ~FestRankRewardTab() override = default;
};
