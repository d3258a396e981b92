/*
 * Draws fest ranking rows for any list that shows them and feeds the list of one term. A row goes
 * through two steps: lookOf gathers what to show from the ranking entry and the player's data, and
 * drawRow puts that look on a cell. TermRankingSource keeps no rows of its own but asks termRows
 * on each call, so a refill between two calls can change both the count and the contents.
 */
#include "game/features/event/fest/FestRankingRows.h"

#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <algorithm>

namespace festrows {

RowLook lookOf(const FestRankingData& row, const FriendData* player, const std::string& deletedName)
{
    RowLook look;
    if (player != nullptr) {
        look.withIcon = true;
        // A deleted account shows the replacement text only if the caller passed one; with an
        // empty deletedName the user name stays.
        look.name = player->getDeleteAccountFlag() != 0 && !deletedName.empty() ? deletedName : player->getUserName();
        look.titleId = player->getTitleId();
        for (const int32_t id : player->getMyQuroIdList())
            look.quroIds.push_back(id);
    }
    // With status 0 the look keeps its default rank and score. Otherwise the rank is capped for
    // the badge, so 1500 shows as 999.
    if (row.status != 0) {
        look.rank = std::min(row.rank, 999);
        look.score = row.score;
    }
    return look;
}

void drawRow(anim::Player* cell, const RowLook& look, const std::string& playerId, const char* scorePart)
{
    if (cell == nullptr)
        return;
    if (look.withIcon) {
        CommonUtil::PlayerPicture picture;
        picture.playerId = playerId;
        CommonUtil::setPlayerIcon(cell, picture, nullptr);
    }
    CommonUtil::setNameText(cell, look.name, engine::Vec2(0.0f, 0.5f), 22);
    CommonUtil::setTitleName(cell, look.titleId);
    CommonUtil::setQuroPictures(cell, look.quroIds);
    CommonUtil::setFestRankBadge(cell->getPartPlayer("set_rank"), look.rank);
    CommonUtil::addNumberSprite(cell->getPartPlayer(scorePart), look.score, 4);
}

bool isOwnPlayer(const std::string& playerId)
{
    ClientState* state = ClientState::getInstance();
    // The test for an empty id keeps a row without a player from matching a state whose own id is
    // still empty.
    return state != nullptr && !playerId.empty() && state->getPlayerData()->getPlayerId() == playerId;
}

std::int64_t serverNow()
{
    return ClientState::services()->getServerTime();
}

void openFestRules(BaseWnd* window)
{
    if (window == nullptr || !window->isActive())
        return;
    if (BaseDialog* help = uirole::windowServices().createEventDetailDialog("ui_menu_fes", "set_fes_tuto/set_fes_tuto"))
        window->openDialogOnTop(help, nullptr);
}

const std::vector<FestRankingData>& termRows(const EventInfo* events, int fesTermId)
{
    // Static because the function returns a reference: the empty list has to outlive the call.
    static const std::vector<FestRankingData> none;
    const FestData* data = events != nullptr ? events->getFestData(fesTermId) : nullptr;
    return data != nullptr ? data->rankingList : none;
}

std::int64_t TermRankingSource::numberOfCellsInTableView(TableView*)
{
    return static_cast<std::int64_t>(termRows(EventInfo::getInstance(), _fesTermId).size());
}

engine::Size TermRankingSource::cellSizeForTable(TableView*)
{
    return engine::Size(580, 120);
}

std::string TermRankingSource::getAnimeKey(std::int64_t index) const
{
    const auto& rows = termRows(EventInfo::getInstance(), _fesTermId);
    const bool own = index >= 0 && index < static_cast<std::int64_t>(rows.size())
        && isOwnPlayer(rows[static_cast<std::size_t>(index)].playerId);
    // The own row gets a different animation, so this test must match the one in setupCell.
    return own ? "set_user_fesrank/set_user_fesrank_own_scroll" : "set_user_fesrank/set_user_fesrank";
}

void TermRankingSource::setupCell(anim::Player* player, std::int64_t index)
{
    EventInfo* events = EventInfo::getInstance();
    const auto& rows = termRows(events, _fesTermId);
    // The rows may have been refilled since the list counted them.
    if (index < 0 || index >= static_cast<std::int64_t>(rows.size()))
        return;
    const FestRankingData row = rows[static_cast<std::size_t>(index)];
    // Noted while drawing, so ownIndex is set only once the own row's cell has been set up, not
    // when the list is loaded.
    if (isOwnPlayer(row.playerId))
        ownIndex = index;
    const std::string deleted
        = _deletedText ? uirole::textSource().getText("LS_TEXT_NO_RELEVANT_ACCOUNTS") : std::string();
    // events needs no null check here: without it termRows gives the empty list, and the range
    // test above has already returned.
    drawRow(
        player, lookOf(row, events->getFestPlayer(row.playerId), deleted), row.playerId, "num_set_right_num_9digit_1");
}

} // namespace festrows
