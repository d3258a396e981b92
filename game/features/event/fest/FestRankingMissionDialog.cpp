/*
 * Shows two reward lists drawn straight from one shared Board and sends the requests that collect
 * their rewards. A touched button or the get-all button ends in reqGetReward, which turns the
 * dialog inactive until the server answers. onAnswer hands the result to the board, and only a
 * recorded one rebuilds both lists and runs the caller's callback, which opens the reward dialog.
 * Because the list sources read the board live, each rebuild has to be followed by a reload of its
 * list, and updateList does the two together.
 */
#include "game/features/event/fest/FestRankingMissionDialog.h"
#include "game/features/event/fest/FestRankingRows.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/EventGetRewardData.h"
#include "game/api/EventInfo.h"
#include "game/api/HttpData.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayModeServices.h"
#include "game/api/PlayerData.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ListTouch.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

namespace {

using festmission::Board;
using festmission::Row;
using festmission::Target;

constexpr char kLayout[] = "dlg_fes_menu_mission";
// This array and the two below are indexed by the board's list number, so each needs an entry for
// every list up to Board::kLists.
const char* const kAnchors[] = { "anc_list_item_1", "anc_list_item_2" };
const char* const kAreas[] = { "scroll_area_1", "scroll_area_2" };
const char* const kCounters[] = { "num_set_right_num_7digit_1", "num_set_right_num_7digit_2" };

// One list of the board; a complete list opens with its banner.
class MissionSource : public _ListDataSource {
public:
    MissionSource(const Board& board, int list)
        : _board(board)
        , _list(list)
    {
    }
    bool hasBanner() const { return _board.isComplete(_list); }
    // The row of a cell; null for the banner and outside the rows.
    const Row* rowAt(std::int64_t index) const
    {
        const auto& rows = _board.rows(_list);
        // The banner takes cell 0 and pushes the rows down by one: with it, cell 0 gives -1 and so
        // null, and cell 1 gives row 0; without it, cell 0 is row 0. The returned pointer leads
        // into the board's own rows, so it must not be kept across a rebuild.
        const std::int64_t at = index - (hasBanner() ? 1 : 0);
        return at >= 0 && at < static_cast<std::int64_t>(rows.size()) ? &rows[static_cast<std::size_t>(at)] : nullptr;
    }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t index) override
    {
        // Must agree with getAnimeKey and numberOfCellsInTableView on when cell 0 is the banner. A
        // complete list of three rows has four cells and is 120 + 3 * 84 = 372 high.
        return index == 0 && hasBanner() ? engine::Size(580, 120) : engine::Size(580, 84);
    }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(_board.rows(_list).size()) + (hasBanner() ? 1 : 0);
    }
    std::string getDataKey() const override { return "ui_menu_fes"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        return index == 0 && hasBanner() ? "set_fes_mission_complete/set_fes_mission_complete"
                                         : "set_fes_mission/set_fes_mission";
    }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back("button_all_get_1"); }
    void setupCell(anim::Player* cell, std::int64_t index) override
    {
        // The banner has no row, so it leaves here with its animation as it is.
        const Row* row = rowAt(index);
        if (row == nullptr || cell == nullptr)
            return;
        // The cell's animation holds two gift parts; commodity 801 uses one and everything else
        // the other, and the part not in use is hidden.
        const bool character = row->commodityId == 801;
        cell->setPartVisible(character ? "layout_set_gift_set_gift_3" : "layout_set_gift_set_gift_quro_1", false);
        if (anim::Player* gift
            = cell->getPartPlayer(character ? "layout_set_gift_set_gift_quro_1" : "layout_set_gift_set_gift_3")) {
            CommonUtil::setGiftIconWithAmount(gift, row->commodityId, row->amount, row->paramId);
            gift->resumeFromFrame(0);
        }
        // With 500 points needed and 350 reached the label names 150. At zero or less the goal is
        // met and no label is made.
        const int missing = row->needPoint - row->point;
        if (missing >= 1) {
            const std::string text
                = uitext::format(uirole::textSource().getText("LS_TEXT_FORMAT_FEST_RANKING_ACHIEVEMENT"), { missing });
            if (engine::Label* label
                = CommonUtil::createLabel(text, engine::Vec2(0.5f, 0.5f), engine::Color3B(124, 97, 74), 22))
                cell->addChildToPart("ui_systemfont_1", label, 0);
        }
        CommonUtil::addNumberSprite(cell->getPartPlayer("num_set_right_num_6digit_1"), row->needPoint, 4);
        drawState(cell, *row);
    }

private:
    void drawState(anim::Player* cell, const Row& row) const
    {
        // 1 shown, 0 hidden, -1 as the animation has it.
        struct Look {
            int get, clear, effect, cover, none, done, failed;
        };
        // The first matching case wins, so the order matters. A row received by the latest answer
        // is tested before the plain received state, because it also hides the dark cover that the
        // other leaves to the animation. An achieved row is tested before the end of the event, so
        // it keeps its button afterwards, and only an unachieved one turns to failed.
        Look look;
        if (_board.isJustReceived(row.target))
            look = { 0, 1, 0, 0, 0, 1, 0 };
        else if (row.received)
            look = { 0, 1, 0, -1, 0, 1, 0 };
        else if (row.achieved())
            look = { 1, 0, -1, 0, 0, 0, 0 };
        else if (_board.isEventEnded(_list))
            look = { 0, 0, 0, 0, 0, 0, 1 };
        else
            look = { 0, 0, 0, 0, -1, 0, 0 };
        const std::pair<const char*, int> parts[]
            = { { "button_all_get_1", look.get }, { "ui_badge_clear", look.clear }, { "clear_eff", look.effect },
                  { "ui_dialog_subbase_black", look.cover }, { "ui_mission_img_none", look.none },
                  { "ui_mission_img_done", look.done }, { "ui_mission_img_failed", look.failed } };
        for (const auto& [part, shown] : parts)
            if (shown >= 0)
                cell->setPartVisible(part, shown == 1);
    }

    // A reference, not a copy: what the dialog changes in its board reaches the cells at the next
    // reload without a new source.
    const Board& _board;
    int _list;
};

std::vector<EventGetRewardData> requestOf(const std::vector<Target>& targets)
{
    std::vector<EventGetRewardData> out;
    for (const Target& target : targets)
        out.emplace_back(target.eventSubId, target.rewardBoxId, target.index);
    return out;
}

} // namespace

FestRankingMissionDialog* FestRankingMissionDialog::create(const std::string& eventId)
{
    return makeDialogWith<FestRankingMissionDialog>(
        [&eventId](FestRankingMissionDialog* dialog) { return dialog->initWithEventId(eventId); });
}

bool FestRankingMissionDialog::initWithEventId(const std::string& eventId_)
{
    eventId = eventId_;
    // Made before the lists, since each MissionSource binds to this very object. Replacing the
    // board later would leave the sources with a dead reference.
    _board = std::make_unique<Board>(eventId);
    if (!UiListBaseDialog::init())
        return false;
    anim::Player* layout = player != nullptr ? player->getPartPlayer(kLayout) : nullptr;
    if (layout == nullptr) {
        engine::log("FestRankingMissionDialog: no layout part \"%s\"", kLayout);
        // Still a success: the dialog opens without lists, and updateList copes with the missing
        // layout and tables.
        return true;
    }
    layout->update(0);
    for (int list = 0; list < Board::kLists; ++list) {
        _lists[list] = createTableViewOnPart(this, new MissionSource(*_board, list), ListLayer::Direction::VERTICAL,
            kAnchors[list], kAreas[list], layout, 0);
        if (_lists[list] == nullptr)
            continue;
        _lists[list]->setBounceable(false);
        _bars[list] = ScrollBarView::create(_lists[list], 2);
    }
    const EventInfo* events = EventInfo::getInstance();
    const EventData* fest = events != nullptr ? events->getEventDataByType(eventId, 11) : nullptr;
    // The first rebuild and reload of each list. It comes after the loop above because updateList
    // works on the tables and scroll bars made there.
    updateList(0);
    updateList(1);
    if (ClientState* state = ClientState::getInstance()) {
        std::vector<int> titles;
        for (const int32_t id : state->getPlayerData()->getTitleIdList())
            titles.push_back(id);
        CommonUtil::setFestMedal(layout, eventId, titles);
    }
    if (fest != nullptr)
        CommonUtil::setEndDate(layout, fest->getEndDate(), nullptr, 28);
    makeButton(layout, "button_all_get_all_1", [this](anim::CustomSprite*) {
        // While a reward request is running the dialog is inactive, so a second press sends
        // nothing.
        if (isActive())
            reqGetAllReward();
    });
    makeButton(layout, "button_all_event_tuto_2", [this](anim::CustomSprite*) { festrows::openFestRules(this); });
    makeButton(player, "button_fes_cnt_rank", [this](anim::CustomSprite*) {
        engine::ValueMap args;
        args["eventId"] = engine::Value(eventId);
        openDialogIfActive(createFeatureDialog("FestPointRankingDialog", args), nullptr);
    });
    return true;
}

void FestRankingMissionDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

void FestRankingMissionDialog::refreshScrollBar()
{
    for (ScrollBarView* bar : _bars)
        if (bar != nullptr)
            bar->refresh();
}

void FestRankingMissionDialog::updateList(int list)
{
    if (list < 0 || list >= Board::kLists)
        return;
    // Has to come before the reload, which asks the source for its cell count and rows. The
    // server's time goes in as the moment to judge the event by.
    _board->rebuild(list, festrows::serverNow());
    anim::Player* layout = player != nullptr ? player->getPartPlayer(kLayout) : nullptr;
    if (layout != nullptr)
        CommonUtil::addNumberSprite(layout->getPartPlayer(kCounters[list]), _board->pointOf(list), 4);
    ListLayer* table = _lists[list];
    if (table == nullptr)
        return;
    // Offset and height are read before reloadData changes them. If the container shrinks from
    // 1000 to 916, an offset of -600 becomes -600 + 84 = -516; in a view 400 high both values mean
    // the very top.
    const engine::Vec2 offset = table->getContentOffset();
    const float height = table->getContainer()->getContentSize().height;
    table->reloadData();
    const float newHeight = table->getContainer()->getContentSize().height;
    // The view keeps its distance from the list's top.
    table->setContentOffset(engine::Vec2(offset.x, offset.y + (height - newHeight)), false);
    if (_bars[list] != nullptr)
        _bars[list]->refresh();
}

void FestRankingMissionDialog::tableCellTouched(
    engine::extension::TableView* table, engine::extension::TableViewCell* cell)
{
    if (!isActive())
        return;
    auto* source = table != nullptr ? dynamic_cast<MissionSource*>(table->getDataSource()) : nullptr;
    if (source == nullptr)
        return;
    std::int64_t index = 0;
    std::string part;
    // Only the row's own button counts; a touch elsewhere on the cell does nothing.
    if (!takeTouchedRow(cell, source->numberOfCellsInTableView(table), index, part) || part != "button_all_get_1")
        return;
    const Row* touched = source->rowAt(index);
    // The state is checked again on the board's row, so the request does not depend on which parts
    // the cell happens to show.
    if (touched == nullptr || touched->received || !touched->achieved())
        return;
    // A copy: the answer rebuilds the lists before the reward shows.
    const Row row = *touched;
    reqGetReward({ row.target }, [this, row] { openRewardOf(row); });
}

void FestRankingMissionDialog::openRewardOf(const Row& row)
{
    BaseDialog* shown = nullptr;
    // The dialogs take their arguments in different orders: the profile picture wants paramId
    // before amount, the others the amount first. The bag dialog expects a list, so the single
    // reward is wrapped in one.
    switch (row.commodityId) {
    case 920:
        shown = RewardGetDialog::create(920, row.amount, row.paramId);
        break;
    case 1502:
        shown = ProfilePictureRewardGetDialog::create(row.paramId, row.amount);
        break;
    case 1501:
        shown = RewardBagGetListDialog::create({ RewardValue { 1501, row.paramId, row.amount } });
        break;
    default:
        shown = RewardGetToGiftboxDialog::create(row.commodityId, row.amount, row.paramId);
        break;
    }
    openDialogOnTop(shown, nullptr);
}

void FestRankingMissionDialog::reqGetAllReward()
{
    const std::vector<Target> targets
        = _board->collectAll([](int commodityId) { return PlayerData::isCommodityCountable(commodityId); });
    // With nothing to collect the player is told so and no request goes out.
    if (targets.empty()) {
        openDialogOnTop(GiftFailGetAllDialog::create(), nullptr);
        return;
    }
    // The targets are captured by value when the button is pressed, so confirming requests exactly
    // the rows collected then, and any other result code drops them.
    openDialogOnTop(GiftAskGetAllDialog::create(), [this, targets](EResultCode code) {
        if (code != RESULT_OK)
            return;
        reqGetReward(targets, [this] {
            // Read only now, inside the callback: the board has taken in the answer by this point,
            // so the list shows what it recorded and not what was asked for.
            std::vector<RewardValue> rewards;
            for (const RewardData& got : _board->getAggregatedRewards())
                rewards.push_back({ got.commodityId, got.paramId, got.amount });
            openDialogOnTop(RewardGetListDialog::create(rewards), nullptr);
        });
    });
}

void FestRankingMissionDialog::reqGetReward(const std::vector<Target>& targets, const std::function<void()>& callback)
{
    HttpInfo* http = HttpInfo::getInstance();
    if (http == nullptr)
        return;
    // Comes after the check for http, because without a request no answer would arrive to turn the
    // dialog active again.
    setActive(false);
    // An answer that comes after the dialog went (the error road left the screen) finds nothing.
    std::weak_ptr<bool> alive = _alive;
    http->reqGetPointReward(
        [this, alive, targets, callback](HttpData* answer) {
            if (alive.expired())
                return;
            // A missing answer goes the same way as a failed one, as result code -1, so the board
            // decides about both in one place.
            onAnswer(answer != nullptr ? answer->getSystemResultCode() : -1, targets, callback);
        },
        eventId, requestOf(targets));
}

void FestRankingMissionDialog::onAnswer(
    int resultCode, const std::vector<Target>& targets, const std::function<void()>& callback)
{
    // The callback runs for Recorded alone. The dialog is turned active here only when no other
    // dialog follows, that is for Ignored and for Recorded without a callback.
    switch (_board->receive(resultCode, targets, festrows::serverNow())) {
    case festmission::Outcome::Banned: {
        const uirole::TextSource& texts = uirole::textSource();
        CommonDialog::showMessage(texts.getText("LS_MSG_FES_BAN"), texts.getText("LS_TEXT_FES_BAN"), 0,
            [](EResultCode) { stagerole::stagePlayRequests().goToMap(); });
        return;
    }
    case festmission::Outcome::EventEnded:
        openDialogOnTop(EventEndDialog::create(), nullptr);
        return;
    case festmission::Outcome::Ignored:
        // Nothing was received: the board stays as it was.
        setActive(true);
        return;
    case festmission::Outcome::Recorded:
        break;
    }
    // Both lists are redrawn, as one request may carry targets from each. This comes before the
    // callback, which may open a dialog over the board.
    updateList(0);
    updateList(1);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_UpdateAreaMission");
    if (callback)
        callback();
    else
        setActive(true);
}
