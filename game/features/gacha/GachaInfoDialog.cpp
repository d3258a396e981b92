/*
 * Builds the scrolling lineup of one gacha and the small chooser that reorders it. Opening the
 * dialog wires the sort button for the gacha's type and asks for the lineup; when the answer
 * arrives, makeRows filters, sorts and pairs the characters, and buildRows reloads the table. The
 * dialog and its row source share one row vector, which is overwritten in place, so a reload has
 * to follow each rewrite. A choice in the sort dialog goes through buildRows again with the lineup
 * already held. Both callbacks check a liveness flag before they touch the dialog.
 */
#include "game/features/gacha/GachaInfoDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/GachaInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/gacha/GachaColors.h"
#include "game/features/gacha/GachaDetail.h"
#include "game/features/gacha/GachaServices.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

using gacha::kTextColor;
const engine::Color3B kChosenColor(210, 120, 92);
// The orders' words in the chooser, large enough that dense Japanese and Chinese letters keep
// their strokes at the default window.
constexpr float kListFontSize = 30.0f;
const engine::Color3B kRateColor(174, 114, 8);
// Half of the 580 a row is wide: a touch left of it belongs to the first character, a touch from
// it on to the second.
constexpr float kHalfWidth = 290;
// Has to stay equal to the height lookOf gives kinds 4 and 5, because the touch areas are cut off
// at this value.
constexpr float kRowHeight = 84;

// Sort ids run from 0 to 2 and are part of the text key, so id 2 looks up the key ending in
// SORT_2. The longest int needs 11 characters after the 24 of the prefix, which fits the buffer.
std::string sortText(int sortId)
{
    char key[64];
    std::snprintf(key, sizeof key, "LS_TEXT_GACHA_QURO_SORT_%d", sortId);
    return uirole::textSource().getText(key);
}

// The order's word on a sort button's plate. Dense Japanese and Chinese glyphs lose strokes at 12
// window pixels (目 reads as H), so the word is drawn 15 and only a word too wide for the plate
// comes out smaller.
void showOrderOnPlate(anim::Player* button, int sortId)
{
    // showSortLabel passes null when the gacha type has no sort button or the layout lacks the
    // part.
    if (button == nullptr)
        return;
    const std::string text = sortText(sortId);
    const int size = CommonUtil::getFitFontSizeForPart(button, text, 30, "ui_dummy_systemfont_sort");
    button->setPartLabel("ui_systemfont_sort", text, kTextColor, 1, 1, static_cast<float>(size));
}

// A rate text's value; a text that is no number counts as the least.
double rateValue(const std::string& text)
{
    // from_chars ignores the locale, so the point is the decimal mark on every device, and it
    // stops at the first character that does not fit: "5.00" gives 5, an empty text gives -1. As
    // -1 is below any real rate, unreadable rates sort to the end.
    double value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end != text.data() ? value : -1;
}

// The holder of the lineup's sort button for a gacha type; null for a type without sorting.
const char* sortHolderOf(int gachaType)
{
    // The holders' numbers do not follow the types: type 1 uses holder 2, type 2 holder 3 and type
    // 3 holder 1. Both init and showSortLabel rely on this mapping, so they address the same
    // button.
    return gachaType == 1 ? "set_zqlist_info_set_info_1_sor_2"
        : gachaType == 2  ? "set_zqlist_info_set_info_1_sor_3"
        : gachaType == 3  ? "set_zqlist_info_set_info_1_sor_1"
                          : nullptr;
}

const PlayerData* playerDataOrNull()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

// Missing player data counts as not owned. True therefore also means that both the player data and
// the character's record existed at that moment, which showCharacter relies on.
bool owns(int quroId)
{
    const PlayerData* player = playerDataOrNull();
    return player != nullptr && player->getPlayerQuro(quroId) != nullptr;
}

// The character's score at its highest level, as the character holder counts it.
int maxScore(int quroId)
{
    // Without the character table each score is 0, so sort 1 falls back to its tie-break by badge
    // and id.
    const QuroInfo* quros = QuroInfo::getInstance();
    if (quros == nullptr)
        return 0;
    // Both locals are dropped after the call; the returned score is what counts.
    int32_t bonus = 0;
    int32_t level = 0;
    return quros->calcScore(bonus, level, quroId);
}

// Keeps a row's animation and its height together, since the table asks for them through separate
// calls and they must describe the same layout.
struct RowLook {
    const char* animation;
    float height;
};

// Maps a row's kind to its layout. A new kind needs a case here as well as in makeRows, otherwise
// it lands in the default branch and takes up no height.
RowLook lookOf(int kind)
{
    switch (kind) {
    case 4:
        return { "set_zqlist_info/set_info_list_1", 84 };
    case 5:
        return { "set_zqlist_info/set_info_list_2", 84 };
    case 6:
        return { "set_zqlist_info/set_info_2", 520 };
    case 7:
        return { "set_zqlist_info/set_info_1_beginner", 730 };
    case 8:
        return { "set_zqlist_info/set_info_list_choice", 130 };
    case 9:
        return { "set_zqlist_info/set_info_1_spotlight", 550 };
    case 10:
        return { "set_zqlist_info/set_info_1_beginner_2", 761 };
    // Also reached with kind 0, which the row source uses for an index without a row: the cell
    // gets a valid animation name but a height of 0.
    default:
        return { "set_zqlist_info/set_info_2", 0 };
    }
}

// Fills one character slot of a row. The owned argument must come from owns(), because the
// player's record is then read without another null check. A featured character shows 100 instead
// of its own rate and carries neither the new nor the event badge.
void showCharacter(anim::Player* slot, const GachaLineupMast& row, bool owned, bool featured)
{
    if (slot == nullptr)
        return;
    if (anim::Player* base = slot->getPartPlayer("button_qurolist_base_normal"))
        base->pause();
    CommonUtil::setQuroPicture(slot, row.quroId);
    const QuroInfo* quros = QuroInfo::getInstance();
    const QuroMast* quro = quros != nullptr ? quros->quroMastMap.find(row.quroId) : nullptr;
    bool atMax = false;
    // The current and the top skill level are both turned into growth rows and compared by those
    // rows' levels. If either row is missing, the character is not marked as being at its maximum.
    if (owned && quro != nullptr && quros != nullptr) {
        const PlayerQuroData* record = playerDataOrNull()->getPlayerQuro(row.quroId);
        const QuroSkillGrowthMast* now = quros->getSkillGrowthMast(quro->activeSkillGrowthId, record->skillLevel);
        const QuroSkillGrowthMast* top = quros->getSkillGrowthMast(quro->activeSkillGrowthId, quro->maxSkillLv);
        atMax = now != nullptr && top != nullptr && now->level >= top->level;
    }
    // The slot holds two picture parts, one ordinary and one for the maximum. Exactly one of them
    // is hidden here; at the maximum, the part that stays needs the character's texture put in
    // separately.
    if (atMax) {
        if (gacha::GachaServices* services = gacha::services())
            if (engine::Texture2D* picture = services->getQuroTexture(row.quroId))
                slot->replaceCellMapTexture("ch_dummy_max", picture);
        slot->setPartVisible("ch_dummy", false);
    } else {
        slot->setPartVisible("ch_dummy_max", false);
        slot->setPartVisible("ui_badge_max", false);
    }
    if (quro != nullptr) {
        const int size = CommonUtil::getFitFontSizeForPart(slot, quro->quroName, 20, "ui_dummy_systemfont");
        slot->setPartLabel("systemfont", quro->quroName, kTextColor, 1, 1, static_cast<float>(size));
    }
    // The rate arrives as text without its sign, so "5.00" becomes "5.00%".
    slot->setPartLabel("systemfont_par", (featured ? std::string("100") : row.rate) + "%", kRateColor, 1, 1, 16.0f);
    // A badgeFlg of 1 shows the new badge, 2 or 3 the event badge, and any other value neither.
    slot->setPartVisible("ui_badge_new_mini", !featured && row.badgeFlg == 1);
    slot->setPartVisible("ui_badge_event_mini", !featured && (row.badgeFlg == 2 || row.badgeFlg == 3));
    slot->setPartVisible("ui_badge_notget_mini", !owned);
    // The top level's mark stands where this one would.
    slot->setPartVisible("ui_badge_owned_mini", owned && !atMax);
}

// The list's rows, read from the dialog's own copies (the file's own source; the gacha list has
// one of the same name).
class GachaInfoRowSource final : public ListDataSource {
public:
    // The pointer is shared with the dialog and const on this side: the dialog rewrites the
    // vector, and the source sees the new rows at the next reload without being replaced.
    explicit GachaInfoRowSource(std::shared_ptr<const GachaInfoDialog::Rows> rows)
        : _rows(std::move(rows))
    {
    }
    engine::Size tableCellSizeForIndex(TableView*, std::int64_t index) override
    {
        // An index outside the rows becomes kind 0 and so a height of 0.
        return engine::Size(580, lookOf(row(index) ? row(index)->kind : 0).height);
    }
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, kRowHeight); }
    std::int64_t numberOfCellsInTableView(TableView*) override { return static_cast<std::int64_t>(_rows->size()); }
    std::string getDataKey() const override { return "ui_zqlist"; }
    std::string getAnimeKey(std::int64_t index) const override
    {
        return lookOf(row(index) ? row(index)->kind : 0).animation;
    }
    bool hasTouchAreas() const override { return true; }
    // Returns which half of the row was hit, or -1 outside. With a half width of 290, x = 100
    // gives 0, x = 290 gives 1 and x = 581 gives -1. tableCellTouched reads 0 as the row's first
    // character and 1 as its second.
    int getTouchAreaIndex(const engine::Vec2& point) const override
    {
        if (point.y < 0 || point.y > kRowHeight || point.x < 0 || point.x > 2 * kHalfWidth)
            return -1;
        return point.x < kHalfWidth ? 0 : 1;
    }
    // Fills the character slots by the row's kind. The explanation kinds 6, 7, 9 and 10 hold no
    // characters, so their layouts are shown as they come.
    void setupCell(anim::Player* player, std::int64_t index) override
    {
        const GachaInfoDialog::Row* r = row(index);
        if (r == nullptr)
            return;
        if (r->kind == 4 && r->first)
            showCharacter(player->getPartPlayer("set_zqlist_quro_set_quro_1"), *r->first, r->firstOwned, false);
        if (r->kind == 5 && r->first && r->second) {
            showCharacter(player->getPartPlayer("set_zqlist_quro_set_quro_2"), *r->second, r->secondOwned, false);
            showCharacter(player->getPartPlayer("set_zqlist_quro_set_quro_1"), *r->first, r->firstOwned, false);
        }
        if (r->kind == 8 && r->first)
            showCharacter(player->getPartPlayer("set_zqlist_quro_set_quro_1"), *r->first, r->firstOwned, true);
    }

private:
    // Bounds-checked access for the table's calls. The pointer goes straight into the shared
    // vector, so it must not be kept across a buildRows.
    const GachaInfoDialog::Row* row(std::int64_t index) const
    {
        return index >= 0 && index < static_cast<std::int64_t>(_rows->size())
            ? &(*_rows)[static_cast<std::size_t>(index)]
            : nullptr;
    }
    std::shared_ptr<const GachaInfoDialog::Rows> _rows;
};

} // namespace

// --- GachaInfoDialog -----------------------------------------------------------------------------

GachaInfoDialog* GachaInfoDialog::create(int gachaType, int gachaId, int featuredQuroId)
{
    return makeDialogWith<GachaInfoDialog>([&](GachaInfoDialog* dialog) {
        return dialog->initWithGachaData(gachaType, gachaId, featuredQuroId);
    });
}

// Callbacks hold the flag weakly: once the dialog is gone, the lock fails, and one that still has
// the flag locked reads false. Both outcomes stop them before they use the dialog pointer.
GachaInfoDialog::~GachaInfoDialog()
{
    *_alive = false;
}

// Picks the layout by type and, for types 3 and 5, by a style letter taken from the gacha's data.
// It is static, yet getAnimationName calls it with the dialog's fields, so those must hold the
// right gacha by the time the layout name is asked for.
std::string GachaInfoDialog::layoutName(int gachaType, int gachaId)
{
    const GachaInfo* info = GachaInfo::getInstance();
    switch (gachaType) {
    case 2:
        return "dlg_zqlist_info_tapi";
    case 3: {
        const int style = info != nullptr ? info->getEventGachaStyle(gachaId) : 0;
        // Styles 1 to 3 become a to c, so style 2 ends in "event_b"; any other style gives a
        // blank. The cast is needed because 'a' + style - 1 is an int, which cannot be appended to
        // a string this way.
        return std::string("dlg_zqlist_info_event_") + (style >= 1 && style <= 3 ? static_cast<char>('a' + style - 1) : ' ');
    }
    case 4:
    case 6:
        return "dlg_zqlist_info_beginner";
    case 5: {
        const int style = info != nullptr ? info->getSpotlightGachaStyle(gachaId) : 5;
        // Style 6 gives a and style 7 gives b. Without gacha data the style is taken as 5, which
        // ends in a blank.
        return std::string("dlg_zqlist_info_spotlight_") + (style == 6 ? 'a' : style == 7 ? 'b' : ' ');
    }
    default:
        return "dlg_zqlist_info_quro";
    }
}

bool GachaInfoDialog::initWithGachaData(int gachaType, int gachaId, int featuredQuroId)
{
    // Stored before the base init because getAnimationName builds the layout name from the type
    // and the id.
    _gachaType = gachaType;
    _gachaId = gachaId;
    _featuredQuroId = featuredQuroId;
    if (!UiListBaseDialog::init() || player == nullptr)
        return false;
    const char* sortHolder = sortHolderOf(gachaType);
    // Sets the visibility of all three holders, so at most one sort button stays and a type
    // without sorting hides them all. The null test comes first because a std::string must not be
    // compared with a null pointer; the comparison is by text, not by address.
    for (const char* holder :
        { "set_zqlist_info_set_info_1_sor_1", "set_zqlist_info_set_info_1_sor_2", "set_zqlist_info_set_info_1_sor_3" })
        player->setPartVisible(holder, sortHolder != nullptr && std::string(holder) == sortHolder);
    if (anim::Player* holder = sortHolder != nullptr ? player->getPartPlayer(sortHolder) : nullptr) {
        makeButton(holder, "button_sort_l", [this](anim::CustomSprite*) {
            if (isActive())
                openSortDialog();
        });
        showSortLabel();
    }
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        scrollBar = ScrollBarView::create(tableView, 2);
    }
    if (GachaInfo* info = GachaInfo::getInstance()) {
        // The answer can come after the dialog has closed. The lambda therefore carries a weak
        // copy of the flag and uses the dialog pointer only once the flag has been found true.
        // Until the answer arrives, the list has no rows.
        std::weak_ptr<bool> alive = _alive;
        info->reqGetGachaLineup([this, alive] {
            const std::shared_ptr<bool> flag = alive.lock();
            if (flag && *flag)
                buildRows(_gachaType);
        });
    }
    return true;
}

void GachaInfoDialog::showSortLabel()
{
    // By the gacha type, not by what is visible: the holders' visibility only reaches their
    // sprites at the next frame, so right after init every holder still reads as shown.
    const char* name = sortHolderOf(_gachaType);
    anim::Player* holder = name != nullptr ? player->getPartPlayer(name) : nullptr;
    anim::Player* button = holder != nullptr ? holder->getPartPlayer("button_sort_l") : nullptr;
    showOrderOnPlate(button, _sortId);
}

void GachaInfoDialog::openSortDialog()
{
    // The chooser gets the present order so that it can highlight it and disable its button.
    GachaQuroSortDialog* sort = GachaQuroSortDialog::create(_sortId);
    if (sort == nullptr)
        return;
    std::weak_ptr<bool> alive = _alive;
    // Runs when the chooser closes. Any result but RESULT_OK leaves the order and the rows as they
    // were. After a choice the lineup is sorted again from the data already loaded, with no new
    // request.
    openDialogOnTop(sort, [this, alive, sort](EResultCode result) {
        const std::shared_ptr<bool> flag = alive.lock();
        if (!flag || !*flag || result != RESULT_OK)
            return;
        // The choice is read from the chooser itself, so it must still exist when its result is
        // delivered.
        _sortId = sort->getSortId();
        showSortLabel();
        buildRows(_gachaType);
    });
}

// Orders the lineup in place: 0 by badge, 1 by score, 2 by rate. Any other id leaves the order as
// it came. Scores come in through scoreOf, so the sorting itself does not depend on the character
// table.
void GachaInfoDialog::sortLineup(std::vector<GachaLineupMast>& rows, int sortId, const ScoreOf& scoreOf)
{
    // Used alone for sort 0 and as the tie-break of the other two. A higher badgeFlg goes first,
    // then the lower id: characters 5 (badge 0), 9 (badge 2) and 7 (badge 2) come out as 7, 9, 5.
    const auto byBadgeThenId = [](const GachaLineupMast& a, const GachaLineupMast& b) {
        if (a.badgeFlg != b.badgeFlg)
            return a.badgeFlg > b.badgeFlg;
        return a.quroId < b.quroId;
    };
    if (sortId == 0) {
        std::stable_sort(rows.begin(), rows.end(), byBadgeThenId);
    } else if (sortId == 1) {
        std::stable_sort(rows.begin(), rows.end(), [&](const GachaLineupMast& a, const GachaLineupMast& b) {
            // Called for each comparison, so scoreOf has to return the same score for a character
            // throughout the sort.
            const int sa = scoreOf(a.quroId), sb = scoreOf(b.quroId);
            if (sa != sb)
                return sa > sb;
            return byBadgeThenId(a, b);
        });
    } else if (sortId == 2) {
        // Rates come as texts ("5.00", "30.00"): compared as numbers, the likeliest first.
        std::stable_sort(rows.begin(), rows.end(), [&](const GachaLineupMast& a, const GachaLineupMast& b) {
            // As texts "5.00" would rank above "30.00", because '5' is greater than '3'.
            const double ra = rateValue(a.rate), rb = rateValue(b.rate);
            if (ra != rb)
                return ra > rb;
            return byBadgeThenId(a, b);
        });
    }
}

// Turns the loaded lineups into list rows: an explanation block for types 4, 5 and 6, the featured
// character if there is one, the remaining characters in pairs, and a closing explanation unless
// the type brings its own. It changes no dialog state; buildRows stores the result.
GachaInfoDialog::Rows GachaInfoDialog::makeRows(
    int gachaType, int gachaId, int featuredQuroId, int sortId, const ScoreOf& scoreOf)
{
    Rows rows;
    // Set for types 5 and 6, whose block at the top replaces the closing row. It stays false when
    // no lineup matches, so the result still has one row, of kind 6.
    bool ownExplanation = false;
    const GachaInfo* info = GachaInfo::getInstance();
    if (info != nullptr)
        for (const auto& data : info->getLineupList()) {
            // The loaded list can hold other gachas as well; an entry counts when its master data
            // exists and both type and id match.
            const GachaMast* master = info->getGachaMast(data->gachaId);
            if (master == nullptr || master->gachaType != gachaType || data->gachaId != gachaId)
                continue;
            if (gachaType == 6 || gachaType == 5) {
                rows.push_back({ gachaType == 6 ? 10 : 9, {}, {}, false, false });
                ownExplanation = true;
            } else if (gachaType == 4) {
                rows.push_back({ 7, {}, {}, false, false });
            }
            // The featured character gets its own row ahead of the pairs. The search stops at the
            // first match, so a repeated entry does not give a second featured row.
            if (featuredQuroId > 0)
                for (const auto& entry : data->entries)
                    if (entry->quroId == featuredQuroId) {
                        rows.push_back({ 8, *entry, {}, owns(entry->quroId), false });
                        break;
                    }
            // Works on copies so that sorting leaves the order of the shared lineup data
            // untouched.
            std::vector<GachaLineupMast> lineup;
            for (const auto& entry : data->entries)
                lineup.push_back(*entry);
            sortLineup(lineup, sortId, scoreOf);
            // Holds a row that still has room for a second character. Five characters give a row
            // of kind 5 from the first two, another from the next two, and a last row of kind 4.
            Row pending;
            for (const GachaLineupMast& entry : lineup) {
                if (featuredQuroId > 0 && entry.quroId == featuredQuroId)
                    continue;
                if (!pending.first) {
                    pending = { 4, entry, {}, owns(entry.quroId), false };
                } else {
                    pending.kind = 5;
                    pending.second = entry;
                    pending.secondOwned = owns(entry.quroId);
                    rows.push_back(pending);
                    pending = {};
                }
            }
            // An odd number of characters leaves one waiting; its row keeps kind 4.
            if (pending.first)
                rows.push_back(pending);
        }
    if (!ownExplanation)
        rows.push_back({ 6, {}, {}, false, false });
    return rows;
}

// Assigns into the existing vector instead of making a new one, because the row source holds the
// same pointer. The rows must be in place before reloadData, which reads them back through that
// source.
void GachaInfoDialog::buildRows(int gachaType)
{
    *_rows = makeRows(gachaType, _gachaId, _featuredQuroId, _sortId, maxScore);
    if (tableView != nullptr)
        tableView->reloadData();
    refreshScrollBar();
}

// The source is given the dialog's own row vector, still empty at first; later fills reach the
// table through buildRows. The zero time step updates the layout without moving its animation on.
ListLayer* GachaInfoDialog::createTableView()
{
    if (player == nullptr)
        return nullptr;
    player->update(0);
    return UIBaseLayer::createTableView(this, new GachaInfoRowSource(_rows), ListLayer::Direction::VERTICAL, player);
}

// Opens the detail of the character in the touched half. Explanation rows and the empty half of a
// single-character row hold no value, so a tap there does nothing.
void GachaInfoDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    auto* listCell = dynamic_cast<ListViewCell*>(cell);
    if (listCell == nullptr)
        return;
    const std::int64_t index = cell->getIdx();
    if (index < 0 || index >= static_cast<std::int64_t>(_rows->size()))
        return;
    const Row& row = (*_rows)[static_cast<std::size_t>(index)];
    // The nullopt branch makes the whole expression a temporary copy, and binding it to a const
    // reference keeps that copy alive to the end of the function.
    const std::optional<GachaLineupMast>& half
        = listCell->touchedItemIndex == 0 ? row.first : listCell->touchedItemIndex == 1 ? row.second : std::nullopt;
    if (half && half->quroId >= 1)
        gacha::openQuroDetail(this, half->quroId);
}

// --- GachaQuroSortDialog -------------------------------------------------------------------------

GachaQuroSortDialog* GachaQuroSortDialog::create(int sortId)
{
    return makeDialogWith<GachaQuroSortDialog>(
        [sortId](GachaQuroSortDialog* dialog) { return dialog->initWithSortId(sortId); });
}

// Prepares the three choices. The button names count from 1 while sort ids count from 0, so
// button_sort_list_1 stands for order 0.
bool GachaQuroSortDialog::initWithSortId(int sortId)
{
    if (!NoTutorialBaseDialog::init() || player == nullptr)
        return false;
    _sortId = sortId;
    makeButtonWithResultCode(player, "button_sort_l", RESULT_CANCEL);
    showOrderOnPlate(player->getPartPlayer("button_sort_l"), sortId);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "button_sort_list_" + std::to_string(i + 1);
        // The index is captured by value, which gives each button its own order. _sortId is set
        // before close because the opening dialog reads it when the result arrives.
        makeButton(player, name.c_str(), [this, i](anim::CustomSprite*) {
            if (!isActive())
                return;
            _sortId = i;
            close(RESULT_OK);
        });
        if (anim::Player* face = player->getPartPlayer(name))
            face->setPartLabel("ui_systemfont_sort", sortText(i), i == sortId ? kChosenColor : kTextColor, 0, 1, kListFontSize);
        // The order in use is shown in the chosen colour and cannot be picked again, which avoids
        // a rebuild that would change nothing.
        if (i == sortId)
            player->setButtonEnabled(name, false);
    }
    return true;
}

// The base class handles the touch first, and isActive is tested afterwards, so a dialog that is
// no longer active by then is not closed with a cancel.
void GachaQuroSortDialog::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    NoTutorialBaseDialog::onTouchEnded(touch, event);
    if (isActive())
        close(RESULT_CANCEL);
}
