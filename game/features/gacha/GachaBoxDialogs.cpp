/*
 * Builds two box gacha dialogs: one shows a whole page as the single cell of a scrolling list, the
 * other fills a gift layout from GachaInfo. The list works from a data source the dialog owns, so
 * the source is made before the list and detached from it before being destroyed.
 */
#include "game/features/gacha/GachaBoxDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/GachaInfo.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"

namespace {

constexpr int kCharacterCommodity = 801;

// The one row of the information list: the whole page.
class BoxPageSource final : public ListDataSource {
public:
    explicit BoxPageSource(engine::Size page)
        : _page(page)
    {
    }
    engine::Size cellSizeForTable(TableView*) override { return _page; }
    std::int64_t numberOfCellsInTableView(TableView*) override { return 1; }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimeKey() const override { return "set_zqlist_info_box/set_info_box"; }

private:
    engine::Size _page;
};

} // namespace

BoxGachaInfoDialog* BoxGachaInfoDialog::create()
{
    return makeDialog<BoxGachaInfoDialog>();
}

// Members are destroyed after this body has run, so the list drops its raw pointer to _source
// while the source still exists.
BoxGachaInfoDialog::~BoxGachaInfoDialog()
{
    if (tableView != nullptr)
        tableView->setDataSource(nullptr);
}

ListLayer* BoxGachaInfoDialog::createTableView()
{
    anim::Player* inner = player != nullptr ? player->getPartPlayer("dlg_zqlist_info_box") : nullptr;
    anim::PartStateInfo area;
    // Without its area the dialog stays without a page.
    if (inner == nullptr || !inner->getPartState(area, "scroll_area"))
        return nullptr;
    // This player only measures the page and is attached to no node; the cell names the same
    // animation through getAnimeKey().
    anim::Player* page = anim::Player::create();
    if (page == nullptr || !page->setData("ui_zqlist"))
        return nullptr;
    page->play("set_zqlist_info_box/set_info_box", 1, 0);
    const engine::Size canvas = page->getCanvasSize();
    // The view is never wider than the page: an area 600 wide with a canvas of 560 gives 560. The
    // height stays that of the area, and the list scrolls over the rest.
    engine::Size view(area.sizeX, area.sizeY);
    if (canvas.width < view.width)
        view.width = canvas.width;
    _source = std::make_unique<BoxPageSource>(canvas);
    engine::Node* anchor = inner->getPart("anc_list_item");
    ListLayer* list = anchor != nullptr ? ListLayer::create(_source.get(), view, ListLayer::Direction::VERTICAL) : nullptr;
    if (list == nullptr)
        return nullptr;
    list->setBounceable(false);
    list->setDelegate(this);
    list->setAnchorPoint(engine::Vec2(0, 0));
    // With the anchor point at (0, 0), moving the list by its own height puts its upper edge on
    // the anchor: a view 400 high spans y from -400 to 0.
    list->setPosition(0, -view.height);
    anchor->addChild(list);
    list->reloadData();
    if (view.height < canvas.height)
        scrollBar = ScrollBarView::create(list, 2);
    return list;
}

BoxGachaGetRewardDialog* BoxGachaGetRewardDialog::create()
{
    return makeDialog<BoxGachaGetRewardDialog>();
}

bool BoxGachaGetRewardDialog::init()
{
    if (!BaseDialog::init())
        return false;
    anim::Player* inner = player != nullptr ? player->getPartPlayer("dlg_gacha_box_bonus") : nullptr;
    const GachaInfo* info = GachaInfo::getInstance();
    // Without the inner part or the gacha data the dialog still opens, with its gift left
    // unfilled.
    if (inner == nullptr || info == nullptr)
        return true;
    // The bonus kind picks one of two gift layouts. The other one is hidden, or both would be seen
    // together.
    const bool character = info->getBoxBonusCommodityId() == kCharacterCommodity;
    const char* used = character ? "layout_set_gift_box_quro" : "layout_set_gift_box";
    inner->setPartVisible(character ? "layout_set_gift_box" : "layout_set_gift_box_quro", false);
    if (anim::Player* gift = inner->getPartPlayer(used)) {
        CommonUtil::setGiftIconWithAmount(
            gift, info->getBoxBonusCommodityId(), info->getBoxBonusAmount(), info->getBoxBonusParamId());
        gift->resumeFromFrame(0);
    }
    return true;
}
