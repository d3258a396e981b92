/*
 * Builds the pages opened from the character list: character details in several variants, the room
 * page and the origin story. Creation runs up the chain of initWithQuroId calls, where the base
 * seats the piece, the next class writes the name, and the detail base adds buttons and draws
 * level, score and skills. The draw methods read the player data afresh and can be repeated after
 * a level-up, a garden result or a switch to the top level. They share quroId and showMax, which
 * must be set before they run. A missing content player is no failure, so later steps check for it
 * again.
 */
#include "game/features/collection/ZqlistDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCEvent.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCValue.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/GameInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/features/collection/CollectionLookups.h"
#include "game/features/collection/CollectionServices.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/UiRoles.h"
#include "game/ui/GaugeSprite.h"

#include <algorithm>

namespace {

using collection::findQuro;
using collection::kLevelUpSaleTarget;
using collection::kTextColor;
using collection::playerData;
using collection::showNumber;

constexpr int kZqlistGardenTutorial = 401;

// Null means either that the character is not owned or that there is no player data; the callers
// treat both alike.
const PlayerQuroData* ownedQuro(int quroId)
{
    const PlayerData* player = playerData();
    return player != nullptr ? player->getPlayerQuro(quroId) : nullptr;
}

void showPart(anim::Player* target, const std::string& part, bool visible)
{
    if (target != nullptr)
        target->setPartVisible(part, visible);
}

// Replaces the part's label (the child named "text") with a new one; nothing for empty text.
void setPartLabel(anim::Player* player, const std::string& part, const std::string& text, int fontSize,
    const engine::Color3B& color = kTextColor)
{
    anim::CustomSprite* node = player != nullptr ? player->getPart(part) : nullptr;
    if (node == nullptr)
        return;
    // The old label goes before the test for empty text, so passing an empty string clears the
    // part. drawSkill relies on this.
    node->removeChildByName("text");
    if (text.empty())
        return;
    if (engine::Label* label = CommonUtil::createLabel(text, engine::Vec2(0, 0.5f), color, fontSize)) {
        label->setName("text");
        node->addChild(label);
    }
}

// One boost of the three is enough. The result picks the doubled display and badge; no score is
// multiplied here.
bool isDoubled(const PlayerData* player, int quroId)
{
    return player != nullptr
        && (player->isScoreUpQuro(quroId) || player->isFestBoostQuro(quroId) || player->isBoardGameBoostQuro(quroId));
}

bool isGardenOn()
{
    // Without config the garden counts as off, which hides its buttons and the split of the score.
    const ConfigInfo* config = ConfigInfo::getInstance();
    return config != nullptr && config->isOn("GARDEN");
}

bool isLevelUpSaleActive()
{
    const GameInfo* game = GameInfo::getInstance();
    return game != nullptr && game->getActiveSaleEvent(kLevelUpSaleTarget) != nullptr;
}

} // namespace

namespace collection {

int scoreAtLevel(const QuroMast& quro, int level, int addScore)
{
    // Level 1 is the base, so growth counts from level 2 on: base 100, growth 10, level 5 and 20
    // added give 100 + 40 + 20 = 160. The sum is formed in 64 bits and clamped before it is
    // narrowed, since a plain int sum could overflow.
    const int64_t score = int64_t { quro.baseScore } + int64_t { quro.growthScore } * (level - 1) + addScore;
    return static_cast<int>(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX));
}

bool canLevelUp(int quroId)
{
    const PlayerData* player = playerData();
    return player != nullptr && player->canLevelUpQuro(quroId);
}

} // namespace collection

// --- the base chain ------------------------------------------------------------------------------

anim::Player* ZqlistBaseDialog::getContentPlayer()
{
    return player != nullptr ? player->getPartPlayer(getContentPartName()) : nullptr;
}

bool ZqlistBaseDialogWithQuro::initWithQuroId(int id)
{
    if (!BaseDialog::init())
        return false;
    // Stored after the base init, so code that runs inside BaseDialog::init still sees the earlier
    // value and must not depend on it.
    quroId = id;
    anim::Player* content = getContentPlayer();
    // The dialog still counts as made without its content part. Derived inits therefore go on
    // after this returns true and have to test the content themselves.
    if (content == nullptr)
        return true;
    if (anim::CustomSprite* seat = content->getPart("ch_anm_zqlist_wait_gacha_1")) {
        // Emptied first so that the seat holds a single piece, not one on top of what the layout
        // put there.
        seat->removeAllChildren();
        if (Quro* piece = Quro::create(quroId)) {
            piece->setupAnime(52, true, nullptr);
            seat->addChild(piece, 100);
        }
    }
    CommonUtil::setQuroPicture(content, quroId);
    return true;
}

bool ZqlistBaseDialogWithQuroName::initWithQuroId(int id)
{
    if (!ZqlistBaseDialogWithQuro::initWithQuroId(id))
        return false;
    anim::Player* content = getContentPlayer();
    const QuroMast* quro = findQuro(quroId);
    // An id without master data leaves the name as the layout drew it and the page still opens.
    if (content != nullptr && quro != nullptr)
        CommonUtil::setTwoLineName(content->getPartPlayer("gacha_name_gacha_name_1"), quro->quroName,
            quro->productionName, "ui_dummy_systemfont_name1");
    return true;
}

// --- the detail page -----------------------------------------------------------------------------

void ZqlistDetailDialogBase::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1_1", RESULT_OK });
}

namespace {

// Labels of the opening and closing animations by openMode: 0 plain, 1 back from the next
// character, 2 on from the previous one.
const char* const kModeLabels[3][4] = {
    { "open", "opened", "close", "closed" },
    { "return_in", "return_in_end", "return_out", "return_out_end" },
    { "forward_in", "forward_in_end", "forward_out", "forward_out_end" },
};

} // namespace

const char* zqlistPageLabel(int openMode, int which)
{
    // An index out of range falls back to 0 on its own axis: mode 1 with which 2 gives
    // "return_out", mode 7 with which 2 gives "close", and mode 1 with which 9 gives "return_in".
    return kModeLabels[openMode >= 0 && openMode <= 2 ? openMode : 0][which >= 0 && which <= 3 ? which : 0];
}

// --- the room page ----------------------------------------------------------------------------------

ZqlistBgDetailDialog* ZqlistBgDetailDialog::create(int bgId, int direction)
{
    return makeDialogWith<ZqlistBgDetailDialog>(
        [&](ZqlistBgDetailDialog* dialog) { return dialog->initWithQuroId(bgId, direction); });
}

void ZqlistBgDetailDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool ZqlistBgDetailDialog::initWithQuroId(int id, int enteredFrom)
{
    bgId = id;
    // Both members are set ahead of the init, because openMode selects the opening labels and
    // would otherwise still hold its earlier value when the init runs.
    openMode = enteredFrom;
    if (!ZqlistBaseDialog::init())
        return false;
    makePageButtons();
    makeButton(player, "button_common_info", [this](anim::CustomSprite*) {
        openDialogIfActive(createFeatureDialog("OptionTutorialIndexDialog", { { "page", engine::Value(10) } }), nullptr);
    });
    anim::Player* content = getContentPlayer();
    if (content == nullptr)
        return true;
    // Id 0 stands for the default room. It belongs to no character, so it has no picture and takes
    // its name from the text source instead of the master data.
    if (bgId != 0)
        if (uirole::IconServices* icons = uirole::iconServices())
            if (engine::Texture2D* picture = icons->getQuroTexture(bgId))
                content->replaceCellMapTexture("ch_dummy", picture);
    content->setPartVisible("ch_dummy", bgId != 0);
    std::string name;
    if (bgId == 0)
        name = uirole::textSource().getText("LS_TEXT_DEFAULT_BG_NAME");
    else if (const QuroMast* quro = findQuro(bgId))
        name = quro->backgroundName;
    // The size is measured against the dummy part, while the label itself goes on
    // "systemfont_bg-name". 26 is the upper bound and also the size when there is no dummy to
    // measure.
    fontSize = content->getPart("ui_dummy_systemfont_bg-name") != nullptr
        ? std::min(26, CommonUtil::getFitFontSizeForPart(content, name, 26, "ui_dummy_systemfont_bg-name"))
        : 26;
    setPartLabel(content, "systemfont_bg-name", name, fontSize, engine::Color3B(118, 90, 67));
    const GardeningInfo* garden = GardeningInfo::getInstance();
    // The badge marks the room set for the deck. Without garden info that room counts as 0, so the
    // default room carries the badge.
    content->setPartVisible("ui_badge_attendant-bg", bgId == (garden != nullptr ? garden->getDeckSetBackgroundId() : 0));
    if (engine::Texture2D* room = collection::roomTexture(bgId))
        content->replaceCellMapTexture("ui_dummy_ro", room);
    return true;
}

bool ZqlistDetailDialogBase::initWithQuroId(int id)
{
    if (!ZqlistBaseDialogWithQuroName::initWithQuroId(id))
        return false;
    anim::Player* content = getContentPlayer();
    PlayerData* playerState = playerData();
    // Event boost badge: entered from an event map whose boost list holds the character.
    if (playerState != nullptr)
        playerState->updateEventBoostQuroList();
    bool boosted = false;
    const QuroInfo* quros = QuroInfo::getInstance();
    const EventInfo* events = EventInfo::getInstance();
    const GameData* game = GameData::getInstance();
    // All three sources and the book jump flag are needed; a missing one, or an event without a
    // list, leaves the badge hidden. The badge is written either way, so the layout's own state
    // does not show through.
    if (quros != nullptr && quros->getBookJumpFlag() && events != nullptr && game != nullptr)
        if (const auto* rows = events->findListByEventId(game->getEventId()))
            for (const auto& row : *rows)
                boosted = boosted || row->quroId == quroId;
    showPart(content, "badge_event_boost_txt", boosted);

    makePageButtons();
    if (content != nullptr) {
        makeButton(content, "button_common_info_1",
            [this](anim::CustomSprite*) { openDialogIfActive(ZqlistOriginDetailDialog::create(quroId), nullptr); });
        // Both faces open the same garden event. drawGardenButtons shows one of them at most,
        // depending on whether a step is ready.
        for (const char* garden : { "button_garden_l", "button_garden_l_check" })
            makeButton(content, garden,
                [this](anim::CustomSprite*) { EventManager::dispatchOpenGardenMainEvent(quroId, 0, 0); });
    }
    drawGardenButtons();
    drawLevel();
    drawScore();
    drawSkills();
    return true;
}

void ZqlistDetailDialogBase::hideNavigation()
{
    // Call this after the detail init, which makes the page buttons and decides on the boost
    // badge; called earlier, the badge could be shown again.
    showPart(player, "button_common_forward", false);
    showPart(player, "button_common_return", false);
    showPart(getContentPlayer(), "badge_event_boost_txt", false);
}

void ZqlistDetailDialogBase::drawGardenButtons()
{
    anim::Player* content = getContentPlayer();
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    // Until the garden tutorial is cleared, or while the garden is switched off, neither face
    // appears. A missing tutorial state counts as not cleared.
    if (tutorials == nullptr || !tutorials->isCleared(kZqlistGardenTutorial) || !isGardenOn()) {
        showPart(content, "button_garden_l", false);
        showPart(content, "button_garden_l_check", false);
        return;
    }
    // Ownership is tested first, so the service is not asked about characters the player lacks;
    // those show the plain face.
    const bool ready = ownedQuro(quroId) != nullptr && collection::services().isGardenStepReady(quroId);
    showPart(content, "button_garden_l", !ready);
    showPart(content, "button_garden_l_check", ready);
}

void ZqlistDetailDialogBase::drawLevel()
{
    anim::Player* content = getContentPlayer();
    const QuroMast* quro = findQuro(quroId);
    const PlayerQuroData* owned = ownedQuro(quroId);
    const int maxLv = quro != nullptr ? quro->maxLv : 0;
    // The preview of the top level takes its number from calcScore, which fills level by
    // reference. The same value goes on both sides, as current level and as limit, and the bonus
    // is not needed here.
    if (showMax) {
        int bonus = 0;
        int level = 0;
        const QuroInfo* quros = QuroInfo::getInstance();
        if (quros != nullptr)
            quros->calcScore(bonus, level, quroId);
        showNumber(content, "num_quro_level_now", level, 6);
        showNumber(content, "num_quro_level_limit-break", level, 6);
        showPart(content, "num_quro_level_limit-break", true);
        showPart(content, "num_quro_level_max", false);
        return;
    }
    showNumber(content, "num_quro_level_now", owned != nullptr ? owned->level : 0, 6);
    // The two limit displays exclude each other: a top level of 10 with 2 added levels shows 12 on
    // the limit-break part, while 0 added levels shows 10 on the plain one. A character not owned
    // shows level 0 against the plain limit.
    const bool limitBroken = owned != nullptr && owned->addLimitLevel != 0;
    if (limitBroken)
        showNumber(content, "num_quro_level_limit-break", maxLv + owned->addLimitLevel, 6);
    else
        showNumber(content, "num_quro_level_max", maxLv, 6);
    showPart(content, "num_quro_level_limit-break", limitBroken);
    showPart(content, "num_quro_level_max", !limitBroken);
}

void ZqlistDetailDialogBase::drawScore()
{
    anim::Player* content = getContentPlayer();
    if (content == nullptr)
        return;
    // The score is redrawn in place, and the part that carries it depends on digits and boost.
    // Without hiding all of them first, a rise from 990 to 1010 would leave the old number
    // standing beside the new one.
    for (const char* part : { "num_quro_score_4digit", "num_score", "num_quro_score_double_4digit",
             "num_quro_score_double", "badge_score_double", "num_quro_score_150_4digit", "num_quro_score_150",
             "badge_score_150" })
        content->setPartVisible(part, false);
    const PlayerData* playerState = playerData();
    const PlayerQuroData* owned = ownedQuro(quroId);
    const QuroInfo* quros = QuroInfo::getInstance();
    int maxBonus = 0;
    int maxLevel = 0;
    const int maxScore = quros != nullptr ? quros->calcScore(maxBonus, maxLevel, quroId) : 0;
    // The large number is the score for the current stage, while the split in parentheses further
    // down starts from getQuroScore. The two may differ, so do not merge them. Without player data
    // both fall back to the base score.
    const int score = showMax ? maxScore
        : playerState != nullptr ? playerState->getQuroScoreInStage(quroId, true)
                                 : PlayerData::kBaseQuroScore;
    if (isDoubled(playerState, quroId)) {
        // 999 still fits the ordinary part; from 1000 on the four-digit one is used.
        const char* part = score > 999 ? "num_quro_score_double_4digit" : "num_quro_score_double";
        showNumber(content, part, score, 6);
        content->setPartVisible(part, true);
        content->setPartVisible("badge_score_double", true);
    } else {
        const char* part = score > 999 ? "num_quro_score_4digit" : "num_score";
        showNumber(content, part, score, 6);
        content->setPartVisible(part, true);
    }
    int bonus = 0;
    int plain = 0;
    if (showMax) {
        bonus = maxBonus;
        plain = maxScore;
    } else {
        bonus = owned != nullptr ? owned->addScore : 0;
        plain = playerState != nullptr ? playerState->getQuroScore(quroId) : PlayerData::kBaseQuroScore;
    }
    // Shown only when there is a bonus to name. A score of 1200 with a bonus of 150 reads 1050
    // plus 150, so both values must come from the same source: the preview's pair or the player's
    // pair.
    const bool showBonus = isGardenOn() && bonus > 0;
    if (showBonus) {
        showNumber(content, "num_quro_score_org_1", plain - bonus, 6);
        showNumber(content, "num_quro_score_plus_1", bonus, 6);
    }
    for (const char* part : { "num_quro_score_org_1", "num_quro_score_plus_1", "ui_zqlist_score_parentheses_1" })
        content->setPartVisible(part, showBonus);
}

void ZqlistDetailDialogBase::drawSkills()
{
    const QuroMast* quro = findQuro(quroId);
    if (quro == nullptr)
        return;
    // The suffix selects the block of parts: "_1" for the active skill, "_2" for the map skill.
    // Without master data both blocks keep the state of the layout.
    drawSkill(*quro, quro->activeSkillId, quro->activeSkillGrowthId, "_1");
    drawSkill(*quro, quro->mapSkillId, quro->mapSkillGrowthId, "_2");
}

void ZqlistDetailDialogBase::drawSkill(const QuroMast& quro, int skillId, int growthId, const char* suffix)
{
    anim::Player* content = getContentPlayer();
    const QuroInfo* quros = QuroInfo::getInstance();
    if (content == nullptr || quros == nullptr)
        return;
    const std::string s = suffix;
    const std::string first = "systemfont" + s + "_1";
    const std::string rest = "systemfont" + s + "_2";
    // The block may be drawn again by setShowMax, so the old texts and gauge are removed before
    // anything can return early.
    setPartLabel(content, first, {}, 22);
    setPartLabel(content, rest, {}, 22);
    if (anim::CustomSprite* gaugePart = content->getPart("ui_zqlist_guage" + s))
        gaugePart->removeChildByName("gauge");

    // Growth steps are looked up by skill points, and a step's level is what the page shows.
    // Points and level are different scales: requiredLevel belongs to the points.
    const QuroSkillGrowthMast* top = quros->getSkillGrowthMast(growthId, quro.maxSkillLv);
    const PlayerQuroData* owned = ownedQuro(quroId);
    const bool known = showMax || owned != nullptr;
    // Three cases: the preview uses the most points the character can have, an owned one its own
    // points, and one not owned counts as 0 with no current step.
    const int points = showMax ? quro.maxSkillLv : owned != nullptr ? owned->skillLevel : 0;
    const QuroSkillGrowthMast* current = known ? quros->getSkillGrowthMast(growthId, points) : nullptr;
    // A growth without a step for its top or for the current points (or the first point when not
    // owned) leaves the block empty rather than reading a step that is not there.
    const QuroSkillGrowthMast* next = nullptr;
    const bool empty = top == nullptr || (known && current == nullptr);
    // A character without this skill (no growth steps) shows no row at all: named levels without
    // their values and a bare gauge would read as a skill at an unknown level.
    for (const char* part : { "ui_txt_detail_skill", "num_quro_level_now", "ui_txt_detail_level_max",
             "num_quro_level_max", "ui_zqlist_guage", "ui_zqlist_guage_track", "ui_txt_guage_num_dummy" })
        content->setPartVisible(part + s, !empty);
    // "Next in" names the levels still missing; at the top level "MAX" stands alone.
    const std::string countWord = "ui_txt_guage_next" + s;
    content->setPartVisible(countWord, false);
    if (empty)
        return;
    const int shownLevel = current != nullptr ? current->level : 0;
    // Without a current step the first one is the goal; below the top it is the step after the
    // current one. At the top next stays null, which leads to the "MAX" face below.
    if (current == nullptr)
        next = quros->getSkillGrowthMast(growthId, 1);
    else if (shownLevel < top->level)
        next = quros->getNextSkillGrowthMast(current);

    showNumber(content, "num_quro_level_now" + s, shownLevel, 6);
    showNumber(content, "num_quro_level_max" + s, top->level, 6);
    const std::string dummy = "ui_txt_guage_num_dummy" + s;
    content->setPartVisible(dummy, true);
    if (shownLevel < top->level && next != nullptr) {
        // The missing points select the drawn cell. With 7 points, a current step at 5 and the
        // next at 10, the cell ends in 3 and the gauge stands at (7 - 5) / (10 - 5) = 0.4. Without
        // a current step the gauge stays at 0.
        content->setPartCell(dummy, "ui_zqlist_txt", "ui_txt_guage_num_" + std::to_string(next->requiredLevel - points));
        content->setPartVisible(countWord, true);
        float rate = 0.0f;
        if (current != nullptr) {
            const int span = next->requiredLevel - current->requiredLevel;
            // Two steps at one required level: the gauge stands full rather than dividing by 0.
            rate = span > 0 ? static_cast<float>(points - current->requiredLevel) / static_cast<float>(span) : 1.0f;
        }
        if (GaugeSprite* gauge = GaugeSprite::create("ui_zqlist", "ui_zqlist", "ui_zqlist_guage", "ui_zqlist_guage_mask")) {
            // The name is how the next drawing finds and removes this gauge.
            gauge->setName("gauge");
            gauge->setRate(rate);
            // The part's own image gives way to the gauge added as its child; the part itself must
            // stay visible to carry it.
            content->hidePartImage("ui_zqlist_guage" + s);
            if (anim::CustomSprite* gaugePart = content->getPart("ui_zqlist_guage" + s))
                gaugePart->addChild(gauge);
        }
    } else {
        content->setPartCell(dummy, "ui_zqlist_txt", "ui_txt_guage_max");
    }

    const QuroSkillMast* skill = quros->getSkillMast(skillId);
    setPartLabel(content, "systemfont_title" + s, skill != nullptr ? skill->name : std::string(), 24);
    // A character not owned has no current step, so its text is made with the values of the first
    // one.
    const std::string text = QuroInfo::makeSkillText(skill, current != nullptr ? current : next);
    const std::vector<std::string> lines = CommonUtil::split(text, false);
    std::string tail;
    // The layout has two text parts. The first line goes on one, and all others are joined without
    // a break on the second; each part gets its own fitted size.
    for (std::size_t i = 1; i < lines.size(); ++i)
        tail += lines[i];
    const std::string head = lines.empty() ? std::string() : lines.front();
    setPartLabel(content, first, head, CommonUtil::getFitFontSizeForPart(content, head, 22, "ui_dummy_" + first));
    setPartLabel(content, rest, tail, CommonUtil::getFitFontSizeForPart(content, tail, 22, "ui_dummy_" + rest));
}

// --- the variants --------------------------------------------------------------------------------

ZqlistDetailDialog* ZqlistDetailDialog::create(int quroId, int openMode)
{
    return makeDialogWith<ZqlistDetailDialog>(
        [&](ZqlistDetailDialog* dialog) { return dialog->initWithQuroId(quroId, openMode); });
}

bool ZqlistDetailDialog::initWithQuroId(int id, int mode)
{
    openMode = mode;
    // Read once and kept for the life of the page, so later redraws keep showing the price display
    // chosen here. A sale that ends meanwhile comes back as RESULT_SALE_ENDED from the
    // confirmation.
    saleActive = isLevelUpSaleActive();
    if (!ZqlistDetailDialogBase::initWithQuroId(id))
        return false;
    anim::Player* content = getContentPlayer();
    showPart(content, "num_set_right_num_6digit_1", !saleActive);
    showPart(content, "num_shop_sale", saleActive);
    showPart(content, "badge_icon_coin_half_3", saleActive);
    if (content != nullptr)
        makeButton(content, "button_zqlist_levelup_1", [this](anim::CustomSprite*) {
            if (active)
                openLevelUpConfirmDialog(quroId);
        });
    // Has to follow the visibility set above, since it hides both prices again when no level-up is
    // possible.
    drawPrice();
    eventManager.addListenerWithFlag(
        "event_TutorialStart",
        [this](engine::EventCustom* event) {
            // The event carries the tutorial's id as a Value. A null payload or another id leaves
            // the page open.
            const auto* started = static_cast<const engine::Value*>(event->getUserData());
            if (started != nullptr && started->asInt() == 501)
                close(RESULT_OK);
        },
        true);
    eventManager.addListenerWithFlag(
        "event_GardeningResult",
        [this](engine::EventCustom*) {
            // A garden result can alter what these four show, so they are drawn again from the
            // player data; the skill blocks stay as they are.
            drawLevel();
            drawPrice();
            drawScore();
            drawGardenButtons();
        },
        false);
    return true;
}

void ZqlistDetailDialog::drawPrice()
{
    anim::Player* content = getContentPlayer();
    if (content == nullptr)
        return;
    anim::CustomSprite* button = content->getPart("button_zqlist_levelup_1");
    // Both prices are written but just one is visible, by saleActive. When no level-up is
    // possible, both are hidden and the button is switched off.
    if (collection::canLevelUp(quroId)) {
        showNumber(content, "num_set_right_num_6digit_1", ZqlistLevelUpConfirmDialog::getPrice(quroId, false), 4);
        showNumber(content, "num_shop_sale", ZqlistLevelUpConfirmDialog::getPrice(quroId, true), 4);
        content->setPartVisible("num_set_right_num_6digit_1", !saleActive);
        content->setPartVisible("num_shop_sale", saleActive);
        if (button != nullptr)
            button->setButtonEnabled(true);
    } else {
        content->setPartVisible("num_set_right_num_6digit_1", false);
        content->setPartVisible("num_shop_sale", false);
        if (button != nullptr)
            button->setButtonEnabled(false);
    }
}

void ZqlistDetailDialog::closed()
{
    // The base finishes its own closing first; listeners to the event below run after that.
    ZqlistDetailDialogBase::closed();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_CloseDialogQuroDetail");
}

void ZqlistDetailDialog::setUpButtonTutorial(int id)
{
    // Other tutorials need no follow-up here. For this one, the close of the level-up dialog plays
    // the tutorial of the current step, provided there is one.
    if (id != 4101)
        return;
    eventManager.addListener("event_CloseDialogQuroLevelUp", [this](engine::EventCustom*) {
        uirole::TutorialStep step;
        if (uirole::tutorials().getCurrentStep(step))
            playTutorial(step.tutorialId);
    });
}

anim::CustomSprite* ZqlistDetailDialog::getTutorialFocusPart(int type, int& sizeIndex)
{
    (void)sizeIndex;
    anim::Player* content = getContentPlayer();
    // sizeIndex is left untouched for all types. An unknown type gives null, as does a player that
    // is not there.
    switch (type) {
    case 1001:
        return player != nullptr ? player->getPart("button_common_close2_1_1") : nullptr;
    case 4101:
        return content != nullptr ? content->getPart("button_zqlist_levelup_1") : nullptr;
    case 4401:
        return content != nullptr ? content->getPart("dlg_base_dlg_base_xl_1") : nullptr;
    default:
        return nullptr;
    }
}

void ZqlistDetailDialog::openLevelUpConfirmDialog(int id)
{
    openDialogOnTop(ZqlistLevelUpConfirmDialog::create(id), [this](EResultCode result) { onLevelUpConfirmClosed(result); });
}

void ZqlistDetailDialog::onLevelUpConfirmClosed(EResultCode result)
{
    // Three outcomes: an ended sale closes the page, any other result but OK changes nothing, and
    // OK shows the result and redraws.
    if (result == ZqlistLevelUpConfirmDialog::RESULT_SALE_ENDED) {
        // The sale ended during the request: the page closes with the confirmation.
        close(RESULT_OK);
        return;
    }
    if (result != RESULT_OK)
        return;
    // The result dialog goes on top first, and the page beneath it is then brought to the new
    // level and score.
    openLevelUpResult();
    const PlayerQuroData* owned = ownedQuro(quroId);
    anim::Player* content = getContentPlayer();
    showNumber(content, "num_quro_level_now", owned != nullptr ? owned->level : 0, 6);
    drawScore();
    if (collection::canLevelUp(quroId)) {
        drawPrice();
    } else {
        // At the last possible level the price goes away together with "num_coin", which drawPrice
        // does not touch.
        showPart(content, "num_set_right_num_6digit_1", false);
        showPart(content, "num_shop_sale", false);
        showPart(content, "num_coin", false);
        if (anim::CustomSprite* button = content != nullptr ? content->getPart("button_zqlist_levelup_1") : nullptr)
            button->setButtonEnabled(false);
    }
}

void ZqlistDetailDialog::openLevelUpResult()
{
    // Closing the result asks for the next level straight away, so confirmation and result
    // alternate until the player declines or no further level-up is possible. During a tutorial
    // the chain stops, which leaves the next move to the tutorial.
    openDialogOnTop(ZqlistLevelUpDialog::create(quroId), [this](EResultCode) {
        if (collection::canLevelUp(quroId) && !uirole::tutorials().isPlaying())
            openLevelUpConfirmDialog(quroId);
    });
}

ZqlistUnGainedDetailDialog* ZqlistUnGainedDetailDialog::create(int quroId, int openMode)
{
    return makeDialogWith<ZqlistUnGainedDetailDialog>(
        [&](ZqlistUnGainedDetailDialog* dialog) { return dialog->initWithQuroId(quroId, openMode); });
}

bool ZqlistUnGainedDetailDialog::initWithQuroId(int id, int mode)
{
    openMode = mode;
    return ZqlistDetailDialogBase::initWithQuroId(id);
}

ZqlistGachaUnGainedDetailDialog* ZqlistGachaUnGainedDetailDialog::create(int quroId, int openMode)
{
    return makeDialogWith<ZqlistGachaUnGainedDetailDialog>(
        [&](ZqlistGachaUnGainedDetailDialog* dialog) { return dialog->initWithQuroId(quroId, openMode); });
}

bool ZqlistGachaUnGainedDetailDialog::initWithQuroId(int id, int mode)
{
    if (!ZqlistUnGainedDetailDialog::initWithQuroId(id, mode))
        return false;
    // Comes after the detail init, for the reason given at hideNavigation: the init decides on the
    // badge.
    hideNavigation();
    return true;
}

ZqlistGachaAfterDetailDialog* ZqlistGachaAfterDetailDialog::create(int quroId)
{
    return makeDialogWith<ZqlistGachaAfterDetailDialog>(
        [&](ZqlistGachaAfterDetailDialog* dialog) { return dialog->initWithQuroId(quroId); });
}

bool ZqlistGachaAfterDetailDialog::initWithQuroId(int id)
{
    if (!ZqlistDetailDialogBase::initWithQuroId(id))
        return false;
    hideNavigation();
    if (anim::Player* content = getContentPlayer()) {
        // The face shown names the present state, so touching the own-level face switches to the
        // top level, and the other way round.
        makeButton(content, "button_zqlist_lv_lv1", [this](anim::CustomSprite*) { setShowMax(true); });
        makeButton(content, "button_zqlist_lv_max", [this](anim::CustomSprite*) { setShowMax(false); });
    }
    drawToggle();
    return true;
}

void ZqlistGachaAfterDetailDialog::drawToggle()
{
    // One two-state button whose face names the level the page shows: the character's own, or
    // its top one.
    anim::Player* content = getContentPlayer();
    // One face is visible at a time. The own-level word is rewritten at each switch, even while
    // its face is hidden.
    showPart(content, "button_zqlist_lv_lv1", !showMax);
    showPart(content, "button_zqlist_lv_max", showMax);
    drawOwnLevelWord();
}

void ZqlistGachaAfterDetailDialog::drawOwnLevelWord()
{
    // The face's drawn word is one fixed level; the character's own level is written in its place.
    anim::Player* content = getContentPlayer();
    anim::CustomSprite* button = content != nullptr ? content->getPart("button_zqlist_lv_lv1") : nullptr;
    anim::Player* face = button != nullptr ? button->getChildPlayer() : nullptr;
    anim::CustomSprite* word = face != nullptr ? face->getPart("word_label") : nullptr;
    // If a link of the chain is missing, the face keeps the word it was drawn with.
    if (word == nullptr)
        return;
    const PlayerQuroData* owned = ownedQuro(quroId);
    // Without an owned entry the word reads "Lv 1".
    const int level = owned != nullptr ? owned->level : 1;
    face->setPartVisible("word_label", false);
    // drawToggle runs this at each switch; without the removal the labels would pile up on the
    // face.
    face->removeChildByName("own_level");
    engine::Label* label = CommonUtil::createLabel(
        "Lv " + std::to_string(level), engine::Vec2(0.5f, 0.5f), engine::Color3B(255, 255, 255), kOwnLevelFontSize);
    if (label == nullptr)
        return;
    label->enableOutline(engine::Color4B(60, 40, 20, 255), 3);
    // The hidden word still supplies position and depth, so the label stands where the word stood,
    // one step in front of it.
    label->setPosition(word->getPosition());
    label->setName("own_level");
    face->addChild(label, word->getLocalZOrder() + 1);
}

void ZqlistGachaAfterDetailDialog::setShowMax(bool value)
{
    if (!active)
        return;
    // Set before the redraws, as all four read it. Skills are included because the top level also
    // changes their points, text and gauge.
    showMax = value;
    drawToggle();
    drawLevel();
    drawScore();
    drawSkills();
}

// --- the origin story ----------------------------------------------------------------------------

ZqlistOriginDetailDialog* ZqlistOriginDetailDialog::create(int quroId)
{
    return makeDialogWith<ZqlistOriginDetailDialog>(
        [&](ZqlistOriginDetailDialog* dialog) { return dialog->initWithQuroId(quroId); });
}

ZqlistOriginDetailDialog::~ZqlistOriginDetailDialog()
{
    // Released only if getOriginImage returned a picture, so one successful request is matched by
    // one release.
    if (holdsOriginImage)
        collection::services().releaseOriginImage();
}

void ZqlistOriginDetailDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_OK });
}

bool ZqlistOriginDetailDialog::initWithQuroId(int quroId)
{
    if (!BaseDialog::init())
        return false;
    anim::Player* content = getContentPlayer();
    const QuroMast* quro = findQuro(quroId);
    // The page opens without name, picture or story when there is nothing to fill or nothing to
    // fill it with.
    if (content == nullptr || quro == nullptr)
        return true;
    CommonUtil::setTwoLineName(content->getPartPlayer("gacha_name_gacha_name_1"), quro->quroName,
        quro->productionName, "ui_dummy_systemfont_name1");
    // A character that refers to an original shows that one's picture; 0 means it has its own. The
    // name and story still come from the character itself.
    const int pictureId = quro->originalQuroId != 0 ? quro->originalQuroId : quroId;
    if (engine::Texture2D* picture = collection::services().getOriginImage(pictureId)) {
        holdsOriginImage = true;
        content->replaceCellMapTexture("ui_org_img_dummy", picture);
    }
    int size = 23;
    std::vector<std::string> lines
        = CommonUtil::addLineFeedForPart(quro->originalProfile, size, content, "ui_dummy_systemfont_1", false);
    // Shrinks the text a point at a time until it takes at most six lines, and stops at size 16
    // even if more remain. With 8 lines at 23, 7 at 22 and 6 at 21, it settles on 21.
    while (lines.size() >= 7 && size > 16) {
        --size;
        lines = CommonUtil::addLineFeedForPart(quro->originalProfile, size, content, "ui_dummy_systemfont_1", false);
    }
    profileFontSize = size;
    // Line parts are numbered from 1. A line without a matching part is dropped, because
    // setPartLabel returns when it finds none.
    for (std::size_t i = 0; i < lines.size(); ++i)
        setPartLabel(content, "systemfont_" + std::to_string(i + 1), lines[i], size);
    return true;
}
