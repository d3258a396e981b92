/*
 * Fills, orders and draws the season ranking and opens profiles from it.
 * DojoRankingListDialog::init copies raw pointers from the rows DojoInfo owns into one static list
 * and sorts them; the row source reads that same list by reference, and a tap is looked up in it
 * by index. Cell index and list index must therefore stay the same while the table is shown.
 * DojoRankingDialog supplies the current season's list, profiles and text through the virtual
 * hooks, and empties the list when it is destroyed.
 */
#include "game/features/dojo/DojoRankingDialog.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/DojoInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerPictureOf.h"
#include "game/features/dojo/DojoArt.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace {

using dojoart::kBrown;
constexpr int kRankDigitStyle = 4;
constexpr int kShownRankLimit = 999;
// Only the number that decorate draws; the rows listed are not cut to this count.
constexpr int kListedCount = 10;
constexpr int kListedNumberStyle = 4;
// How the profile dialog finds a ranked player's profile: in the current, resp. previous season.
constexpr int kCurrentSeasonProfile = 3;

// Empty while there is no player data; callers then treat the rows as other players' rows.
std::string ownPlayerId()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData()->getPlayerId() : std::string();
}

// Holds borrowed pointers: the rows belong to DojoInfo and may be used only as long as it keeps
// them. Being static, the vector outlives every data source that refers to it.
std::vector<DojoRankingData*>& currentRows()
{
    static std::vector<DojoRankingData*> rows;
    return rows;
}

FriendData* currentProfile(const std::string& playerId)
{
    const DojoInfo* dojo = DojoInfo::getInstance();
    return dojo != nullptr ? dojo->findRankingProfile(playerId) : nullptr;
}

// Binds the shared list by reference, not by copy, so the source sees whatever rows the dialog's
// init has put there.
class DojoRankingDataSource final : public DojoRankingRowSource {
public:
    DojoRankingDataSource()
        : DojoRankingRowSource(currentRows(), &currentProfile)
    {
    }
};

} // namespace

// --- the rows -----------------------------------------------------------------------------------

engine::Size DojoRankingRowSource::tableCellSizeForIndex(TableView*, std::int64_t)
{
    return { DojoRankingListDialog::kRowWidth, DojoRankingListDialog::kRowHeight };
}

engine::Size DojoRankingRowSource::cellSizeForTable(TableView*)
{
    return { DojoRankingListDialog::kRowWidth, DojoRankingListDialog::kRowHeight };
}

const DojoRankingData* DojoRankingRowSource::rowAt(std::int64_t index) const
{
    // The signed index is checked at both ends before it is cast; a negative one would otherwise
    // turn into a huge size_t.
    return index >= 0 && index < static_cast<std::int64_t>(_rows.size()) ? _rows[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

std::string DojoRankingRowSource::getAnimeKey(std::int64_t index) const
{
    const DojoRankingData* row = rowAt(index);
    // An index outside the list still gets a valid animation name, that of a plain row.
    return row != nullptr ? DojoRankingListDialog::rowAnimeFor(*row, ownPlayerId())
                          : std::string("set_user_dojo-rank/set_user_dojo-rank");
}

void DojoRankingRowSource::setupCell(anim::Player* cell, std::int64_t index)
{
    if (const DojoRankingData* row = rowAt(index))
        DojoRankingListDialog::fillRow(cell, *row, _profiles(row->getPlayerId()));
}

// Two rows with the own id compare as equal, which keeps the ordering strict as the sort demands,
// and the stable sort leaves other ties in the order DojoInfo gave. For example, A at rank 3, the
// own row at rank 3 and B at rank 1 become B, own, A.
void DojoRankingListDialog::sortRows(std::vector<DojoRankingData*>& rows, const std::string& ownPlayerId)
{
    std::stable_sort(rows.begin(), rows.end(), [&ownPlayerId](const DojoRankingData* a, const DojoRankingData* b) {
        if (a->getRank() != b->getRank())
            return a->getRank() < b->getRank();
        return a->getPlayerId() == ownPlayerId && b->getPlayerId() != ownPlayerId;
    });
}

std::string DojoRankingListDialog::rowAnimeFor(const DojoRankingData& row, const std::string& ownPlayerId)
{
    // The empty check matters before login data is there: a row with an empty id would otherwise
    // match and be drawn as the player's own.
    return !ownPlayerId.empty() && row.getPlayerId() == ownPlayerId ? "set_user_dojo-rank/set_user_dojo-rank_own"
                                                                    : "set_user_dojo-rank/set_user_dojo-rank";
}

void DojoRankingListDialog::fillRow(anim::Player* cell, const DojoRankingData& row, const FriendData* profile)
{
    if (cell == nullptr)
        return;
    const int rank = row.getRank();
    const bool badge = rank >= 1 && rank <= 3;
    // Each badge is set either way, so a cell filled a second time does not keep an earlier badge.
    // Rank 2 shows badge 2 and hides 1 and 3; rank 4 hides all three and shows the number parts
    // instead.
    for (int n = 1; n <= 3; ++n)
        cell->setPartVisible("ui_badge_rank_" + std::to_string(n), rank == n);
    cell->setPartVisible("num_rank", !badge);
    cell->setPartVisible("ui_badge_rank_none", !badge);
    cell->setPartVisible("num_set_center_num_rank_1", !badge);
    // Ranks above the limit are drawn as the limit: 1500 appears as 999, while 57 stays 57. Only
    // the drawn number is capped; sorting uses the full rank.
    if (!badge)
        CommonUtil::addDigitNumberSprite(
            cell->getPartPlayer("num_set_center_num_rank_1"), std::min(rank, kShownRankLimit), kRankDigitStyle);
    if (profile != nullptr) {
        // A deleted account keeps its place in the ranking, with a fixed text in place of the user
        // name.
        const std::string name = profile->getDeleteAccountFlag() != 0
            ? uirole::textSource().getText("LS_TEXT_NO_RELEVANT_ACCOUNTS")
            : profile->getUserName();
        CommonUtil::setPlayerIcon(cell, playerPictureOf(*profile), nullptr);
        CommonUtil::setNameText(cell, name, engine::Vec2(0.0f, 0.5f), 22);
        CommonUtil::setTitleName(cell, profile->getTitleId());
        std::vector<int> quros;
        for (int32_t id : profile->getMyQuroIdList())
            quros.push_back(id);
        CommonUtil::setQuroPictures(cell, quros);
    }
    dojoart::putLabel(
        cell, "systemfont_dojo-rank", dojoart::levelText(row.getDojoLevel()), kBrown, dojoart::isEnglish() ? 24 : 26);
    CommonUtil::setDojoBelt(cell, row.getDojoLevel());
}

// --- the dialog ---------------------------------------------------------------------------------

void DojoRankingListDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

anim::Player* DojoRankingListDialog::getListPlayer() const
{
    return player != nullptr ? player->getPartPlayer(getAnimationName()) : nullptr;
}

bool DojoRankingListDialog::init()
{
    // The list is filled and sorted before the base init, so a table built there already finds the
    // final rows. Clearing first drops what an earlier dialog left in the static list.
    std::vector<DojoRankingData*>& listed = rows();
    listed.clear();
    if (const HeldRows* held = heldRows())
        for (const auto& row : *held)
            listed.push_back(row.get());
    sortRows(listed, ownPlayerId());
    if (!UiListBaseDialog::init())
        return false;
    // createTableView gives null when the layout has no list part; the dialog then opens without
    // rows instead of failing.
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        scrollBar = ScrollBarView::create(tableView, 2);
        tableView->reloadData();
        refreshScrollBar();
    }
    anim::Player* list = getListPlayer();
    if (list != nullptr)
        list->setPartVisible("ui_txt_dojo_ranking_empty", listed.empty() ? 1 : 0);
    dojoart::putLabel(
        list, "systemfont_season", dojoart::seasonText(seasonText()), kBrown, dojoart::isEnglish() ? 24 : 32);
    decorate(list);
    return true;
}

ListLayer* DojoRankingListDialog::createTableView()
{
    anim::Player* list = getListPlayer();
    if (list == nullptr) {
        engine::log("dojo: no ranking list part \"%s\"", getAnimationName().c_str());
        return nullptr;
    }
    // The list part's anchor and area stand once it has drawn its frame.
    list->update(0);
    return UIBaseLayer::createTableView(this, makeSource(), ListLayer::Direction::VERTICAL, list);
}

void DojoRankingListDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    std::int64_t index = 0;
    std::string part;
    // takeTouchedRow turns the cell into a row index and the name of the touched part, checked
    // against the list size. Only the profile icon reacts; a tap elsewhere on the row ends here.
    const std::vector<DojoRankingData*>& listed = rows();
    if (!takeTouchedRow(cell, static_cast<std::int64_t>(listed.size()), index, part)
        || part != "button_dummy_prof_icon")
        return;
    const DojoRankingData* row = listed[static_cast<std::size_t>(index)];
    // The own row opens the player's own profile dialog, which needs no arguments and no ranking
    // profile.
    if (row->getPlayerId() == ownPlayerId()) {
        openDialogIfActive(createFeatureDialog("ProfileDialog"), nullptr);
        return;
    }
    const FriendData* profile = profileOf(row->getPlayerId());
    // Without a profile, or with a deleted account, there is nothing to open and the tap is
    // ignored.
    if (profile == nullptr || profile->getDeleteAccountFlag() != 0)
        return;
    engine::ValueMap args;
    args["playerId"] = engine::Value(row->getPlayerId());
    // Tells the profile dialog which season's profiles to search; the value comes from the
    // season's own dialog class.
    args["kind"] = engine::Value(profileKind());
    openDialogIfActive(createFeatureDialog("ProfileFriendDialog", args), nullptr);
}

// --- the current season -------------------------------------------------------------------------

const std::vector<DojoRankingData*>& DojoRankingDialog::listedRows()
{
    return currentRows();
}

DojoRankingDialog::~DojoRankingDialog()
{
    // Forgets the pointers only; the row objects stay with DojoInfo.
    currentRows().clear();
}

std::vector<DojoRankingData*>& DojoRankingDialog::rows() const
{
    return currentRows();
}

const DojoRankingListDialog::HeldRows* DojoRankingDialog::heldRows() const
{
    // Points at DojoInfo's own vector, so nothing is copied and the result must not be kept. Null
    // leaves the list empty, and init then shows the "empty" text part.
    const DojoInfo* dojo = DojoInfo::getInstance();
    return dojo != nullptr ? &dojo->getRankingList() : nullptr;
}

FriendData* DojoRankingDialog::profileOf(const std::string& playerId) const
{
    return currentProfile(playerId);
}

int DojoRankingDialog::profileKind() const
{
    return kCurrentSeasonProfile;
}

std::string DojoRankingDialog::seasonText() const
{
    return dojoart::eventSeasonText(DojoInfo::getHeldDojoEventId());
}

_ListDataSource* DojoRankingDialog::makeSource() const
{
    return new DojoRankingDataSource();
}

void DojoRankingDialog::decorate(anim::Player* list)
{
    if (list != nullptr)
        CommonUtil::addNumberSprite(
            list->getPartPlayer("num_set_right_num_3digit_1"), kListedCount, kListedNumberStyle);
}
