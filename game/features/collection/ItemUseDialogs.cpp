/*
 * Builds the two character lists for item use, skill power-up and score-up, and the confirmation
 * each one opens. Each list dialog puts its rows into a static vector that its data source also
 * reads, so row indexes in drawing and in touches refer to the same order, and the vector is
 * emptied when the dialog is destroyed. A touch on a row's use button opens the confirmation; its
 * OK stores the chosen character as PlayerInfo's gift parameter and then closes the list with
 * RESULT_OK. Nothing here spends the item or raises a level: the caller gets a result and a
 * character id.
 */
#include "game/features/collection/ItemUseDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/QuroInfo.h"
#include "game/features/collection/CollectionLookups.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"

#include <algorithm>
#include <deque>

namespace {

constexpr float kCellWidth = 580.0f;
constexpr float kCellHeight = 120.0f;

using collection::findQuro;
using collection::playerData;
using collection::showNumber;

// Puts the name on the cell as a child label called "text". Without a cell, or without the name
// part in it, nothing is drawn.
void setNameLabel(anim::Player* cell, const std::string& name, const engine::Color3B& color, int size)
{
    anim::CustomSprite* part = cell != nullptr ? cell->getPart("systemfont_name_1") : nullptr;
    if (part == nullptr)
        return;
    // List cells are used again, so the label of the last character goes first; otherwise two
    // names would lie on top of each other.
    part->removeChildByName("text");
    if (engine::Label* label = CommonUtil::createLabel(name, engine::Vec2(0, 0.5f), color, size)) {
        label->setName("text");
        part->addChild(label);
    }
}

} // namespace

// --- skill panels ----------------------------------------------------------------------------------

void setSkillPanel(anim::Player* panel, const QuroMast& quro, const PlayerQuroData& owned, bool active, bool after)
{
    const QuroInfo* quros = QuroInfo::getInstance();
    if (panel == nullptr || quros == nullptr)
        return;
    const int growthId = active ? quro.activeSkillGrowthId : quro.mapSkillGrowthId;
    const std::string s = after ? (active ? "_3" : "_4") : (active ? "_1" : "_2");
    // Both skills read the same skillLevel, so one added point moves the active and the map panel
    // together. It counts points; the level shown comes from the growth step found for those
    // points.
    int points = owned.skillLevel;
    const QuroSkillGrowthMast* top = quros->getSkillGrowthMast(growthId, quro.maxSkillLv);
    const QuroSkillGrowthMast* current = quros->getSkillGrowthMast(growthId, points);
    const std::string dummy = "ui_txt_guage_num_dummy" + s;
    // The words before the missing levels ("Next in"): shown only with a count after them.
    const std::string countWord = "ui_txt_guage_next" + s;
    panel->setPartVisible(countWord, false);
    // The old gauge is removed before the check for an empty skill, so a reused row whose new
    // character has no growth steps doesn't keep the gauge of the last one.
    if (anim::CustomSprite* gaugePart = panel->getPart("ui_zqlist_guage" + s))
        gaugePart->removeChildByName("gauge");
    if (top == nullptr || current == nullptr) {
        // No growth steps: the panel stays empty, its words too (a kind and "Max" with no levels
        // after them would read as a skill at an unknown level), and takes no part in the use
        // button.
        for (const char* part :
            { "num_quro_level_now", "num_quro_level_after", "num_quro_level_max", "ui_txt_guage_num_dummy",
                "ui_zqlist_guage", "ui_zqlist_guage_track", "ui_txt_detail_level_max", "ui_zqlist_powerup_arrow" })
            panel->setPartVisible(part + s, false);
        panel->setPartVisible((active ? "ui_txt_skill_puzzle" : "ui_txt_skill_map") + s, false);
        return;
    }
    // A list row is used again for another character: what an empty skill hid shows again.
    for (const char* part : { "num_quro_level_max", "ui_txt_guage_num_dummy", "ui_zqlist_guage",
             "ui_zqlist_guage_track", "ui_txt_detail_level_max", "ui_zqlist_powerup_arrow" })
        panel->setPartVisible(part + s, true);
    panel->setPartVisible((active ? "ui_txt_skill_puzzle" : "ui_txt_skill_map") + s, true);
    // Stays null at the top level, which later selects the "max" picture instead of a count and a
    // gauge.
    const QuroSkillGrowthMast* next = nullptr;
    if (current->level < top->level)
        next = quros->getNextSkillGrowthMast(current);
    else
        panel->setPartVisible("button_powerup_use_1", false);
    bool drewAfter = false;
    if (after) {
        points += 1;
        const QuroSkillGrowthMast* later = quros->getSkillGrowthMast(growthId, points);
        // The "after" number replaces the "now" number only if the extra point reaches a higher
        // step. With level 2 needing 3 points and level 3 needing 6, going from 4 to 5 still shows
        // 2 as the present level, while going from 5 to 6 shows 3 as the new one.
        if (later != nullptr && later->level != 0 && later->level > current->level) {
            showNumber(panel, "num_quro_level_after" + s, later->level, 4);
            panel->setPartVisible("num_quro_level_after" + s, true);
            panel->setPartVisible("num_quro_level_now" + s, false);
            drewAfter = true;
        }
    }
    // Exactly one of the two numbers is visible on leaving; both are set each time because the
    // cell may come from a row that showed the other one.
    if (!drewAfter) {
        showNumber(panel, "num_quro_level_now" + s, current->level, 6);
        panel->setPartVisible("num_quro_level_now" + s, true);
        panel->setPartVisible("num_quro_level_after" + s, false);
    }
    showNumber(panel, "num_quro_level_max" + s, top->level, 6);
    if (next != nullptr) {
        // The missing points are shown by a picture chosen by its number. With the next step at 6
        // and 4 points held, this picks "ui_txt_guage_num_2"; in the after panel points is already
        // 5, so it picks "ui_txt_guage_num_1".
        panel->setPartCell(dummy, "ui_zqlist_txt", "ui_txt_guage_num_" + std::to_string(next->requiredLevel - points));
        // The gauge runs from the current step to the next one, not from zero. With steps at 3 and
        // 6, 4 points fill one third and 5 fill two thirds. In the after panel the steps are still
        // those of the present level, so a point that completes the step gives a full gauge.
        const int span = next->requiredLevel - current->requiredLevel;
        // Two steps at one required level read as a full gauge, not a division by zero.
        const float rate
            = span > 0 ? static_cast<float>(points - current->requiredLevel) / static_cast<float>(span) : 1.0f;
        if (GaugeSprite* gauge
            = GaugeSprite::create("ui_zqlist", "ui_zqlist", "ui_zqlist_guage", "ui_zqlist_guage_mask")) {
            // This name is what the start of the function looks for when it removes the gauge of
            // an earlier draw; the two must stay the same.
            gauge->setName("gauge");
            gauge->setRate(rate);
            // A full gauge has nothing missing, so the count and the words before it are both
            // hidden rather than showing zero.
            panel->setPartVisible(dummy, rate < 1.0f);
            panel->setPartVisible(countWord, rate < 1.0f);
            panel->hidePartImage("ui_zqlist_guage" + s);
            if (anim::CustomSprite* gaugePart = panel->getPart("ui_zqlist_guage" + s))
                gaugePart->addChild(gauge);
        }
    } else if (current->level >= top->level) {
        panel->setPartCell(dummy, "ui_zqlist_txt", "ui_txt_guage_max");
    }
}

// --- the power-up list -------------------------------------------------------------------------------

std::vector<int>& PowerUpListSource::rows()
{
    static std::vector<int> list;
    return list;
}

std::int64_t PowerUpListSource::numberOfCellsInTableView(TableView*)
{
    return static_cast<std::int64_t>(rows().size());
}

engine::Size PowerUpListSource::tableCellSizeForIndex(TableView*, std::int64_t)
{
    return engine::Size(kCellWidth, kCellHeight);
}

engine::Size PowerUpListSource::cellSizeForTable(TableView*)
{
    return engine::Size(kCellWidth, kCellHeight);
}

void PowerUpListSource::getButtonNames(std::vector<const char*>& names) const
{
    // The same name is compared with touchedPartName in PowerUpDialog::tableCellTouched; a change
    // here alone would make the row's button do nothing.
    names.push_back("button_powerup_use_1");
}

// Fills one row with picture, name and the present state of both skills. The character is looked
// up again by id on each call, so a reload shows the current player data.
void PowerUpListSource::setupCell(anim::Player* cell, std::int64_t index)
{
    // The shared list can be emptied or replaced separately from the table, so the index is
    // checked here and not taken on trust from the table.
    if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(rows().size()))
        return;
    const int quroId = rows()[static_cast<std::size_t>(index)];
    const QuroMast* quro = findQuro(quroId);
    const PlayerData* owner = playerData();
    const PlayerQuroData* owned = owner != nullptr ? owner->getPlayerQuro(quroId) : nullptr;
    if (quro == nullptr || owned == nullptr)
        return;
    CommonUtil::setQuroPicture(cell, quroId);
    // The size is computed from the name and the dummy part of the cell, so long names can be
    // fitted; the score-up list uses a fixed 20 instead.
    const int size = CommonUtil::getFitFontSizeForPart(cell, quro->quroName, 20, "ui_dummy_systemfont_name1");
    setNameLabel(cell, quro->quroName, engine::Color3B(124, 97, 74), size);
    setSkillPanel(cell, *quro, *owned, true, false);
    setSkillPanel(cell, *quro, *owned, false, false);
}

std::vector<int> PowerUpDialog::makeRows()
{
    std::vector<const QuroMast*> all;
    if (const QuroInfo* quros = QuroInfo::getInstance())
        for (const auto& [id, row] : quros->quroMastMap)
            all.push_back(row.get());
    // Stable, so characters with equal dispOrder keep the order in which the master map gave them.
    std::stable_sort(
        all.begin(), all.end(), [](const QuroMast* a, const QuroMast* b) { return a->dispOrder < b->dispOrder; });
    const PlayerData* owner = playerData();
    // A deque, because deck characters are added at the front and the others at the back in a
    // single pass. Pushing to the front reverses the deck part: with A and B in the deck and C and
    // D outside it, all in display order, the rows are B, A, C, D.
    std::deque<int> rows;
    for (const QuroMast* quro : all) {
        const PlayerQuroData* owned = owner != nullptr ? owner->getPlayerQuro(quro->quroId) : nullptr;
        if (owned == nullptr)
            continue;
        // An index of -1 means that the character is not in the deck.
        if (owned->myQuroIndex != -1)
            rows.push_front(quro->quroId);
        else
            rows.push_back(quro->quroId);
    }
    return { rows.begin(), rows.end() };
}

PowerUpDialog* PowerUpDialog::create()
{
    return makeDialogWith<PowerUpDialog>([](PowerUpDialog* dialog) { return dialog->init(); });
}

// Leaves no rows behind for the next dialog, since the list itself is static.
PowerUpDialog::~PowerUpDialog()
{
    PowerUpListSource::rows().clear();
}

void PowerUpDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

ListLayer* PowerUpDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer("dlg_powerup_list") : nullptr;
    return UIBaseLayer::createTableView(this, new PowerUpListSource(), ListLayer::Direction::VERTICAL, host);
}

bool PowerUpDialog::init()
{
    // Cleared before the base init, so a table built during it can't show rows left from an
    // earlier dialog. The real rows are set only after the base has succeeded.
    PowerUpListSource::rows().clear();
    if (!UiListBaseDialog::init())
        return false;
    PowerUpListSource::rows() = makeRows();
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        // The rows were filled after the base init, so a table that already exists must read its
        // source again. The scroll bar is made after this, when the table has its final content.
        tableView->reloadData();
        scrollBar = ScrollBarView::create(tableView, 2);
    }
    return true;
}

// Opens the confirmation for the touched row. Touches on anything but the use button, and row
// indexes outside the list, are ignored.
void PowerUpDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    auto* row = dynamic_cast<ListViewCell*>(cell);
    const std::vector<int>& rows = PowerUpListSource::rows();
    if (row == nullptr || row->touchedPartName != "button_powerup_use_1" || row->getIdx() < 0
        || row->getIdx() >= static_cast<std::int64_t>(rows.size()))
        return;
    // The id is copied out and captured by value, so the callback doesn't depend on the shared
    // list still holding this row when the answer comes.
    const int quroId = rows[static_cast<std::size_t>(row->getIdx())];
    // Resets the choice before asking, so that after a cancel the gift parameter is 0 and not the
    // character of an earlier use.
    if (PlayerInfo* info = PlayerInfo::getInstance())
        info->setGiftParamId(0);
    openDialogOnTop(PowerUpConfirmDialog::create(quroId), [this, quroId](EResultCode result) {
        if (result != RESULT_OK)
            return;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_PlusBtnDisable");
        // Set before close, so whoever acts on the RESULT_OK of the list already finds the chosen
        // character.
        if (PlayerInfo* info = PlayerInfo::getInstance())
            info->setGiftParamId(quroId);
        close(RESULT_OK);
    });
}

PowerUpConfirmDialog* PowerUpConfirmDialog::create(int quroId)
{
    return makeDialogWith<PowerUpConfirmDialog>(
        [&](PowerUpConfirmDialog* dialog) { return dialog->initWithQuroId(quroId); });
}

void PowerUpConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_powerup_confirm", "button_common_ok_1", RESULT_OK });
    entries.push_back({ "dlg_powerup_confirm", "button_common_cancel_1", RESULT_CANCEL });
}

// Shows the character with four skill panels, two for the present state and two for the state
// after one more point. When the character is unknown or not owned it still returns true, and the
// dialog comes up without picture or panels; the score-up confirmation fails in that case.
bool PowerUpConfirmDialog::initWithQuroId(int quroId)
{
    if (!BaseDialog::init())
        return false;
    anim::Player* content = getContentPlayer();
    const QuroMast* quro = findQuro(quroId);
    const PlayerData* owner = playerData();
    const PlayerQuroData* owned = owner != nullptr ? owner->getPlayerQuro(quroId) : nullptr;
    if (content == nullptr || quro == nullptr || owned == nullptr)
        return true;
    CommonUtil::setQuroPicture(content, quroId);
    CommonUtil::setQuroPicture(content->getPartPlayer("ch_anm_zqlist_wait_gacha_1"), quroId);
    setSkillPanel(content, *quro, *owned, true, false);
    setSkillPanel(content, *quro, *owned, false, false);
    setSkillPanel(content, *quro, *owned, true, true);
    setSkillPanel(content, *quro, *owned, false, true);
    return true;
}

// --- the score-up list -------------------------------------------------------------------------------

std::vector<const PlayerQuroData*>& ScoreUpListDataSource::rows()
{
    static std::vector<const PlayerQuroData*> list;
    return list;
}

std::int64_t ScoreUpListDataSource::numberOfCellsInTableView(TableView*)
{
    return static_cast<std::int64_t>(rows().size());
}

engine::Size ScoreUpListDataSource::tableCellSizeForIndex(TableView*, std::int64_t)
{
    return engine::Size(kCellWidth, kCellHeight);
}

engine::Size ScoreUpListDataSource::cellSizeForTable(TableView*)
{
    return engine::Size(kCellWidth, kCellHeight);
}

void ScoreUpListDataSource::getButtonNames(std::vector<const char*>& names) const
{
    names.push_back("button_powerup_use_1");
}

// Fills one row with picture, name, level, level limit and score. The values are read through the
// borrowed pointer at draw time, so a reload shows a changed level without rebuilding the rows.
void ScoreUpListDataSource::setupCell(anim::Player* cell, std::int64_t index)
{
    if (cell == nullptr || index < 0 || index >= static_cast<std::int64_t>(rows().size()))
        return;
    const PlayerQuroData* owned = rows()[static_cast<std::size_t>(index)];
    const QuroMast* quro = findQuro(owned->quroId);
    const PlayerData* owner = playerData();
    if (quro == nullptr || owner == nullptr)
        return;
    CommonUtil::setQuroPicture(cell, owned->quroId);
    setNameLabel(cell, quro->quroName, engine::Color3B(118, 90, 67), 20);
    showNumber(cell, "num_quro_level_now", owned->level, 6);
    // The limit is the base maximum plus the added levels, with a negative addition counted as
    // none: 15 and 3 give 18, 15 and -1 give 15. makeRows uses the same sum to decide who still
    // has room.
    showNumber(cell, "num_quro_level_max", quro->maxLv + std::max(owned->addLimitLevel, 0), 6);
    showNumber(cell, "num_score", owner->getQuroScoreInStage(owned->quroId, true), 6);
}

// Both bounds are inclusive. With the switch on, 632 covers levels 9 to 14; with it off, or
// without a ConfigInfo, it covers 1 to 14. An unknown item gets 0 to 0, so no character of level 1
// or more fits it.
void ScoreUpListDialog::getLevelRange(int commodityId, int& lower, int& upper)
{
    const ConfigInfo* config = ConfigInfo::getInstance();
    const bool minLimit = config != nullptr && config->isOn("SCORE_UP_ITEM_MIN_LIMIT");
    switch (commodityId) {
    case 631:
        upper = 8;
        lower = 1;
        break;
    case 632:
        upper = 14;
        lower = minLimit ? 9 : 1;
        break;
    case 633:
        upper = 18;
        lower = minLimit ? 15 : 1;
        break;
    default:
        upper = 0;
        lower = 0;
        return;
    }
}

// Picks the characters the item can still raise. Without player data the list is empty, which the
// dialog shows with its "notarget" part.
std::vector<const PlayerQuroData*> ScoreUpListDialog::makeRows(int commodityId)
{
    int lower = 0;
    int upper = 0;
    getLevelRange(commodityId, lower, upper);
    std::vector<const PlayerQuroData*> rows;
    const PlayerData* owner = playerData();
    if (owner == nullptr)
        return rows;
    for (const auto& [id, owned] : owner->getPlayerQuroMap()) {
        const QuroMast* quro = findQuro(id);
        if (quro == nullptr)
            continue;
        const int level = owned->level;
        // Being in the item's range is not enough, there must also be a level left. For 632, a
        // character at level 14 with a maximum of 14 is left out, but one added limit level brings
        // it in.
        if (lower <= level && level <= upper && level < quro->maxLv + std::max(owned->addLimitLevel, 0))
            rows.push_back(owned.get());
    }
    return rows;
}

ScoreUpListDialog* ScoreUpListDialog::create(int commodityId)
{
    return makeDialogWith<ScoreUpListDialog>(
        [&](ScoreUpListDialog* dialog) { return dialog->initWithType(commodityId); });
}

// Drops the borrowed pointers, so none stay in the static list once the dialog is gone.
ScoreUpListDialog::~ScoreUpListDialog()
{
    ScoreUpListDataSource::rows().clear();
}

void ScoreUpListDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

ListLayer* ScoreUpListDialog::createTableView()
{
    anim::Player* host = player != nullptr ? player->getPartPlayer("dlg_powerup_list") : nullptr;
    return UIBaseLayer::createTableView(this, new ScoreUpListDataSource(), ListLayer::Direction::VERTICAL, host);
}

// The rows are made before the base init, the reverse of the power-up list, so a table built
// during that init already finds them. The scroll bar again comes after the reload.
bool ScoreUpListDialog::initWithType(int commodity)
{
    commodityId = commodity;
    ScoreUpListDataSource::rows() = makeRows(commodity);
    if (!UiListBaseDialog::init())
        return false;
    if (tableView != nullptr) {
        tableView->setBounceable(false);
        tableView->reloadData();
    }
    if (anim::Player* list = player != nullptr ? player->getPartPlayer("dlg_powerup_list") : nullptr) {
        for (int i = 1; i <= 3; ++i) {
            // Items 631 to 633 map to the numbered parts 1 to 3, so 632 shows only the second
            // heading and text.
            const bool mine = commodity == 630 + i;
            list->setPartVisible("ui_scorepowerup_txt_base_" + std::to_string(i), mine);
            list->setPartVisible("ui_txt_powerup_" + std::to_string(i), mine);
        }
        list->setPartVisible("ui_scoreup_txt_notarget", ScoreUpListDataSource::rows().empty());
    }
    if (tableView != nullptr)
        scrollBar = ScrollBarView::create(tableView, 2);
    return true;
}

void ScoreUpListDialog::opened()
{
    setActive(true);
}

void ScoreUpListDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    auto* row = dynamic_cast<ListViewCell*>(cell);
    const auto& rows = ScoreUpListDataSource::rows();
    if (row == nullptr || row->touchedPartName != "button_powerup_use_1" || row->getIdx() < 0
        || row->getIdx() >= static_cast<std::int64_t>(rows.size()))
        return;
    // Kept as a member because openLevelUpConfirmDialog and its callback read it, and
    // getSelectedQuroId hands it to others.
    selectedQuroId = rows[static_cast<std::size_t>(row->getIdx())]->quroId;
    openLevelUpConfirmDialog();
}

// Asks about the character in selectedQuroId, so that must be set first. Any result but RESULT_OK
// leaves the list open for another choice.
void ScoreUpListDialog::openLevelUpConfirmDialog()
{
    openDialogOnTop(ScoreUpConfirmDialog::create(selectedQuroId, commodityId), [this](EResultCode result) {
        if (result != RESULT_OK)
            return;
        // The opener may be another feature: the chosen character also waits as the gift parameter.
        if (PlayerInfo* info = PlayerInfo::getInstance())
            info->setGiftParamId(selectedQuroId);
        close(RESULT_OK);
    });
}

// Takes back a value from getScrollOffsetY. The 1 which that returns without a table is positive,
// so it is ignored here and leaves the position alone.
void ScoreUpListDialog::setScrollOffsetY(float y)
{
    if (y <= 0.0f && tableView != nullptr)
        tableView->setContentOffset(engine::Vec2(tableView->getContentOffset().x, y));
}

float ScoreUpListDialog::getScrollOffsetY()
{
    return tableView != nullptr ? tableView->getContentOffset().y : 1.0f;
}

ScoreUpConfirmDialog* ScoreUpConfirmDialog::create(int quroId, int commodityId)
{
    return makeDialogWith<ScoreUpConfirmDialog>(
        [&](ScoreUpConfirmDialog* dialog) { return dialog->initWithQuroId(quroId, commodityId); });
}

void ScoreUpConfirmDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ "dlg_scoreup_item_confirm", "button_common_cancel_1", RESULT_CANCEL });
    entries.push_back({ "dlg_scoreup_item_confirm", "button_common_ok_1", RESULT_OK });
}

// Compares score and level now with those one level higher. Fails if the base init fails, or if
// the character is unknown or not owned.
bool ScoreUpConfirmDialog::initWithQuroId(int id, int commodityId)
{
    if (!ZqlistBaseDialogWithQuro::initWithQuroId(id))
        return false;
    anim::Player* content = getContentPlayer();
    const PlayerData* owner = playerData();
    const PlayerQuroData* owned = owner != nullptr ? owner->getPlayerQuro(id) : nullptr;
    const QuroMast* quro = findQuro(id);
    if (owned == nullptr || quro == nullptr)
        return false;
    const int level = owned->level;
    const int limit = quro->maxLv + owned->addLimitLevel;
    showNumber(content, "num_score", collection::scoreAtLevel(*quro, level, owned->addScore), 6);
    showNumber(content, "num_quro_level_now", level, 6);
    // Only the level differs from the call for the present score; addScore is the same in both, so
    // the gap between the two numbers is what the level alone brings.
    showNumber(content, "num_quro_score_after", collection::scoreAtLevel(*quro, level + 1, owned->addScore), 6);
    showNumber(content, "num_quro_level_after", level + 1, 4);
    showNumber(content, "num_quro_level_max", limit, 6);
    showNumber(content, "num_quro_level_max_1", limit, 6);
    if (content != nullptr) {
        content->setPartVisible("num_quro_level_new", false);
        // Shows the text of the item in use and hides the other two: 633 leaves only
        // "ui_txt_scoreup_3_2" visible.
        for (int i = 1; i <= 3; ++i)
            content->setPartVisible("ui_txt_scoreup_" + std::to_string(i) + "_2", commodityId == 630 + i);
    }
    return true;
}
