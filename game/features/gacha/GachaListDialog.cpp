/*
 * Lists the gacha banners that can be drawn from now and reports the one tapped. Opening the
 * dialog filters and sorts the banners from the notices into a row vector shared with the table's
 * data source. The source adds each banner's picture and, for some types, an end date. A tap
 * checks again that the gacha is open, hands its id to the callback and closes the list.
 */
#include "game/features/gacha/GachaListDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCSprite.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/GachaInfo.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"

#include <algorithm>
#include <array>

namespace {

// A type's position is its rank in the list, so reordering this array reorders the banners.
constexpr std::array<int, 7> kTypeOrder { 6, 4, 5, 3, 1, 11, 2 };

// For a type that is not in the array, find returns the end, which gives 7 and puts it after all
// listed types: type 5 has rank 2, type 9 has rank 7.
int placeOf(int type)
{
    const auto found = std::find(kTypeOrder.begin(), kTypeOrder.end(), type);
    return static_cast<int>(found - kTypeOrder.begin());
}

// Without a session host the time is 0, and buildRows then drops any banner with a start date
// above 0.
int64_t serverNow()
{
    const ApiSessionHost* host = ClientState::sessionHost();
    return host != nullptr ? host->getServerTime() : 0;
}

class GachaInfoDataSource final : public ListDataSource {
public:
    explicit GachaInfoDataSource(std::shared_ptr<const std::vector<GachaBannerData>> rows)
        : _rows(std::move(rows))
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(600, 150); }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows->size()); }
    std::string getDataKey() const override { return "ui_menu_main"; }
    std::string getAnimeKey() const override { return "set_banner/set_banner"; }
    void setupCell(anim::Player* player, std::int64_t index) override
    {
        if (index < 0 || index >= static_cast<std::int64_t>(_rows->size()))
            return;
        const GachaBannerData& banner = (*_rows)[static_cast<std::size_t>(index)];
        CommonUtil::putCachedPicture(player, "ui_news_s", banner.imagePath, true);
        // Stays 0 for types that show no end date, and the label is then left out.
        int64_t end = 0;
        if (banner.gachaType == 3 || banner.gachaType == 5 || banner.gachaType == 11) {
            end = banner.endDate;
        } else if (banner.gachaType == 4) {
            // A type 4 banner takes its date from the gacha's lineup, not from the banner. Without
            // a lineup the picture stays and no date is set.
            const GachaInfo* info = GachaInfo::getInstance();
            const GachaLineupData* lineup = info != nullptr ? info->findLineupData(banner.gachaId) : nullptr;
            if (lineup == nullptr)
                return;
            end = lineup->expirationDate;
        }
        if (end > 0)
            CommonUtil::setEndDateLabel(player, end, "ui_dummy_systemfont_1", 20);
    }

private:
    std::shared_ptr<const std::vector<GachaBannerData>> _rows;
};

} // namespace

std::vector<GachaBannerData> GachaListDialog::buildRows(const std::vector<GachaBannerData>& banners, int64_t now)
{
    const GachaInfo* info = GachaInfo::getInstance();
    std::vector<GachaBannerData> rows;
    for (const GachaBannerData& banner : banners) {
        // Both dates are inclusive: a banner still counts at exactly its start and its end.
        if (banner.startDate > now || now > banner.endDate)
            continue;
        // Types 4 and 5 depend on gacha data beyond the dates. When that data is missing they are
        // left out, since their condition cannot be confirmed.
        if (banner.gachaType == 4 && (info == nullptr || !info->hasBeginnerGacha()))
            continue;
        if (banner.gachaType == 5 && (info == nullptr || info->countSpotlightUndrawn(banner.gachaId) < 1))
            continue;
        rows.push_back(banner);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const GachaBannerData& a, const GachaBannerData& b) {
        // Types outside the array share one rank, so among themselves they are ordered by
        // descending id alone. Banners equal in rank and id keep the order they came in.
        const int pa = placeOf(a.gachaType), pb = placeOf(b.gachaType);
        if (pa != pb)
            return pa < pb;
        return a.gachaId > b.gachaId;
    });
    return rows;
}

GachaListDialog* GachaListDialog::create(const PickCallback& callback)
{
    return makeDialogWith<GachaListDialog>([&](GachaListDialog* dialog) { return dialog->initWithCallback(callback); });
}

bool GachaListDialog::initWithCallback(const PickCallback& callback)
{
    // The callback and the rows are set before the base init, so a data source made by
    // createTableView starts with the finished rows.
    _callback = callback;
    const NoticeInfo* notices = NoticeInfo::getInstance();
    *_rows = notices != nullptr ? buildRows(notices->getGachaBanners(), serverNow()) : std::vector<GachaBannerData>();
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        tableView->reloadData();
        scrollBar = ScrollBarView::create(tableView, 2);
    }
    // The server sends no banner in this edition: an empty list says that no other draw is held.
    if (anim::Player* host = player != nullptr ? player->getPartPlayer("dlg_gachalist") : nullptr)
        host->setPartVisible("ui_txt_gachalist_empty", _rows->empty());
    return true;
}

ListLayer* GachaListDialog::createTableView()
{
    if (player == nullptr)
        return nullptr;
    player->update(0);
    anim::Player* host = player->getPartPlayer("dlg_gachalist");
    // The list goes into the inner layout part when there is one, otherwise into the dialog's own
    // player.
    return UIBaseLayer::createTableView(
        this, new GachaInfoDataSource(_rows), ListLayer::Direction::VERTICAL, host != nullptr ? host : player);
}

void GachaListDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    if (!isActive() || cell == nullptr)
        return;
    const std::int64_t index = cell->getIdx();
    if (index < 0 || index >= static_cast<std::int64_t>(_rows->size()))
        return;
    // Copied out first, so the callback and the close do not depend on the row.
    const int gachaId = (*_rows)[static_cast<std::size_t>(index)].gachaId;
    const GachaInfo* info = GachaInfo::getInstance();
    // The gacha can have closed since the rows were built. The tap is then ignored and the list
    // stays open.
    if (info == nullptr || !info->isGachaOpen(gachaId))
        return;
    // The id is handed over before the close, so the caller already knows the choice when the
    // RESULT_OK arrives.
    if (_callback)
        _callback(gachaId);
    close(RESULT_OK);
}
