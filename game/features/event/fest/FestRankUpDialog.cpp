/*
 * Plays the change of the player's fest rank as a motion over the term's ranking list and can be
 * closed when it is over. initWithRank finds the event and term, runs the base init, fills the own
 * row and hands over to updateList. That copies the ranking, asks festrankup::plan for the motion,
 * leaves a gap where the plan wants one, and starts one of three timed sequences. Each ends in
 * finishMotion, which enables the close button and activates the dialog.
 */
#include "game/features/event/fest/FestRankUpDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "game/api/ClientState.h"
#include "game/api/EventInfo.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/features/event/fest/FestRankingRows.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"

#include <cmath>

namespace {

constexpr char kRankUpLayout[] = "dlg_fes_rankup";
constexpr char kRankUpListPart[] = "dlg_fes_rankup_fes_rankup_1";
constexpr char kOwnRow[] = "set_user_fesrank_set_user_fesr_1";
constexpr char kClose[] = "button_common_close2_1";
// Used for the cell size and for centreOffsetOf; rows of another height would no longer stop in
// the middle of the view.
constexpr float kCellHeight = 120;
constexpr float kWait = 0.5f;
// In frames, whereas kWait is in seconds; updateList converts it before the two are added.
constexpr int kMotionFrames = 60;
constexpr float kEaseRate = 5;

// Rows are optional: an empty one is the gap the list leaves, drawn with the blank cell. The
// source reads the dialog's vector by reference, so updateList can refill it without making a new
// source.
class RankUpSource : public _ListDataSource {
public:
    explicit RankUpSource(const std::vector<std::optional<FestRankingData>>& rows)
        : _rows(rows)
    {
    }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows.size()); }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, kCellHeight); }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        return row(index) != nullptr ? "set_user_fesrank/set_user_fesrank" : "set_user_fesrank/set_user_fesrank_blank";
    }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        const FestRankingData* shown = row(index);
        if (shown == nullptr)
            return;
        EventInfo* events = EventInfo::getInstance();
        // The stored name stands even for a deleted account here.
        festrows::drawRow(cell,
            festrows::lookOf(*shown, events != nullptr ? events->getFestPlayer(shown->playerId) : nullptr, ""),
            shown->playerId, "num_set_right_num_9digit_1");
    }

private:
    const FestRankingData* row(std::int64_t index) const
    {
        if (index < 0 || index >= static_cast<std::int64_t>(_rows.size()))
            return nullptr;
        const auto& entry = _rows[static_cast<std::size_t>(index)];
        return entry ? &*entry : nullptr;
    }
    const std::vector<std::optional<FestRankingData>>& _rows;
};

} // namespace

FestRankUpDialog* FestRankUpDialog::create(int preRank, int nowRank)
{
    return makeDialogWith<FestRankUpDialog>(
        [=](FestRankUpDialog* dialog) { return dialog->initWithRank(preRank, nowRank); });
}

bool FestRankUpDialog::initWithRank(int preRank_, int nowRank_)
{
    preRank = preRank_;
    nowRank = nowRank_;
    // The event id comes first because the term lookup needs it, and updateList later finds the
    // ranking by that term.
    if (ClientState* state = ClientState::getInstance())
        eventId = state->getGameData()->getEventId();
    if (const EventInfo* events = EventInfo::getInstance())
        fesTermId = events->getCurrentFestTermId(eventId);
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        // The list only moves by itself.
        tableView->setTouchEnabled(false);
        scrollBar = ScrollBarView::create(tableView, 2);
    }
    fillOwnRow();
    // Shut until finishMotion, so the button can't close the dialog in mid-motion.
    if (player != nullptr)
        player->setButtonEnabled(kClose, false);
    updateList(true);
    refreshScrollBar();
    return true;
}

void FestRankUpDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, kClose, RESULT_OK });
}

ListLayer* FestRankUpDialog::createTableView()
{
    anim::Player* layout = player != nullptr ? player->getPartPlayer(kRankUpLayout) : nullptr;
    anim::Player* host = layout != nullptr ? layout->getPartPlayer(kRankUpListPart) : nullptr;
    if (host == nullptr)
        host = player != nullptr ? player->getPartPlayer(kRankUpListPart) : nullptr;
    if (host == nullptr) {
        engine::log("FestRankUpDialog: no list part \"%s\"", kRankUpListPart);
        return nullptr;
    }
    host->update(0);
    return UIBaseLayer::createTableView(this, new RankUpSource(rows), ListLayer::Direction::VERTICAL, host);
}

void FestRankUpDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<ListViewCell*>(cell))
        row->touchedPartName.clear();
}

void FestRankUpDialog::opened()
{
    UiListBaseDialog::opened();
    // Comes after the base's opened(), so whatever that did to the active state, the dialog stays
    // inactive during the motion. If the motion is already over, finishMotion has run and the
    // state is left alone.
    if (!motionDone)
        setActive(false);
}

void FestRankUpDialog::fillOwnRow()
{
    anim::Player* layout = player != nullptr ? player->getPartPlayer(kRankUpLayout) : nullptr;
    anim::Player* own = layout != nullptr ? layout->getPartPlayer(kOwnRow) : nullptr;
    EventInfo* events = EventInfo::getInstance();
    if (own == nullptr || events == nullptr)
        return;
    const FestRankingData* mine = events->getMyFestRankingData(eventId);
    const std::string playerId = ClientState::getInstance()->getPlayerData()->getPlayerId();
    const FriendData* record = events->getFestPlayer(playerId);
    if (record != nullptr) {
        CommonUtil::PlayerPicture picture;
        picture.playerId = playerId;
        CommonUtil::setPlayerIcon(own, picture, nullptr);
        CommonUtil::setNameText(own, record->getUserName(), engine::Vec2(0.0f, 0.5f), 22);
        CommonUtil::setMedal(own, record->getTitleId());
        CommonUtil::setTitleName(own, record->getTitleId());
        const std::vector<int32_t> ids = record->getMyQuroIdList();
        CommonUtil::setQuroPictures(own, std::vector<int>(ids.begin(), ids.end()));
    }
    // The badge stops at 999: rank 1500 shows as 999, and so does a player with no ranking data,
    // whose score is drawn as 0.
    CommonUtil::setFestRankBadge(own->getPartPlayer("set_rank"), mine != nullptr ? std::min(mine->rank, 999) : 999);
    CommonUtil::addNumberSprite(own->getPartPlayer("num_set_right_num_9digit_1"), mine != nullptr ? mine->score : 0, 4);
}

// Offset that puts the middle of a row at the middle of the view. With a view 600 high and a cell
// at y 360, 300 - 360 - 60 gives -120, which moves the cell's middle from 420 to 300. tableView
// must not be null; the callers test it.
engine::Vec2 FestRankUpDialog::centreOffsetOf(std::size_t index)
{
    const float cellY = tableView->cellAtIndexOffset(static_cast<std::int64_t>(index)).y;
    return engine::Vec2(0, tableView->getViewSize().height / 2 - cellY - kCellHeight / 2);
}

void FestRankUpDialog::updateList(bool reload)
{
    rows.clear();
    std::vector<FestRankingData> copies;
    if (const EventInfo* events = EventInfo::getInstance())
        if (const FestData* data = events->getFestData(fesTermId))
            copies = data->rankingList;
    plan = festrankup::plan(preRank, nowRank, copies);
    // The gap replaces a row and adds none: with blank 2 in a list of five, row 2 is empty, the
    // others are copied and the size stays five, so the plan's indexes fit both lists.
    for (std::size_t i = 0; i < copies.size(); ++i)
        rows.push_back(plan.blank && *plan.blank == i ? std::nullopt : std::optional<FestRankingData>(copies[i]));
    if (tableView != nullptr) {
        if (reload)
            tableView->reloadData();
        else
            tableView->refreshCells();
    }
    setActive(false);
    motionDone = false;
    const float duration = CommonUtil::framesToSeconds(kMotionFrames);
    const auto then = [this] { finishMotion(); };
    anim::Player* layout = player != nullptr ? player->getPartPlayer(kRankUpLayout) : nullptr;
    engine::Node* own = layout != nullptr ? layout->getPart(kOwnRow) : nullptr;
    const bool slides = plan.motion == festrankup::Motion::SlideTop || plan.motion == festrankup::Motion::SlideBottom;
    if (tableView != nullptr && slides && !rows.empty()) {
        // A slide at the top rests on the first row, one at the bottom on the last; the list is
        // set there at once and the own row does the moving.
        const std::size_t anchor = plan.motion == festrankup::Motion::SlideTop ? 0 : rows.size() - 1;
        const engine::Vec2 centre = centreOffsetOf(anchor);
        tableView->setContentOffset(engine::Vec2(0, std::trunc(centre.y)));
    }
    // Runs even without a table, since it moves the own row alone. If that part is missing, the
    // plain wait at the end takes over.
    if (slides && own != nullptr) {
        own->setPosition(engine::Vec2(own->getPosition().x, plan.fromY));
        own->runAction(engine::Sequence::create(
            engine::EaseInOut::create(
                engine::MoveTo::create(duration, engine::Vec2(own->getPosition().x, plan.toY)), kEaseRate),
            engine::DelayTime::create(kWait), engine::CallFunc::create(then), nullptr));
        return;
    }
    if (plan.motion == festrankup::Motion::Scroll && tableView != nullptr) {
        // A Scroll plan must come with a blank index, as the gap is what ends up in the middle.
        // Without scrollFrom the scroll starts where the list stands.
        const engine::Vec2 target = centreOffsetOf(*plan.blank);
        if (plan.scrollFrom)
            tableView->setContentOffset(centreOffsetOf(*plan.scrollFrom));
        // An earlier move still running would pull the container to another place and call
        // finishMotion too soon.
        tableView->getContainer()->stopAllActions();
        tableView->getContainer()->runAction(
            engine::Sequence::create(engine::EaseInOut::create(engine::MoveTo::create(duration, target), kEaseRate),
                engine::DelayTime::create(kWait), engine::CallFunc::create(then), nullptr));
        return;
    }
    // No row of the new rank (or no list): nothing moves, the list stays at its start, and the
    // dialog still becomes closable after the wait.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(duration + kWait), engine::CallFunc::create(then), nullptr));
}

void FestRankUpDialog::finishMotion()
{
    // Set before the dialog is activated and read by opened(), in case the motion ends before the
    // opening does.
    motionDone = true;
    if (player != nullptr)
        player->setButtonEnabled(kClose, true);
    setActive(true);
}
