/*
 * Shows what a draw gave: a new character, a raised active or rolling skill, or the results of a
 * serial draw. The three single-result dialogs share a base that places the character, its name
 * and a detail button; each then adds its own content and hides the buttons that do not apply.
 * They can also be opened for an owned character by id alone, which rebuilds the arguments from
 * the player's record. The serial dialog fills numbered places from the stored results and, once
 * open, reports returned rubies in a second dialog.
 */
#include "game/features/gacha/GachaResultDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GachaInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/features/gacha/GachaColors.h"
#include "game/features/gacha/GachaServices.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

#include <algorithm>
#include <cstdio>

namespace {

using gacha::kTextColor;
// Marks the values in a skill text that differ from those of the previous growth row.
const engine::Color3B kChangedColor(255, 94, 161);
constexpr int kResultQuroAnime = 54;
// The deliverFlag value that typeOfQuro maps to gacha type 1.
constexpr int kOrdinaryCharacter = 2;

const QuroMast* quroMast(int quroId)
{
    const QuroInfo* quros = QuroInfo::getInstance();
    return quros != nullptr ? quros->quroMastMap.find(quroId) : nullptr;
}

std::string text(const char* key)
{
    return uirole::textSource().getText(key);
}

// The owned character's detail, opened only while the dialog takes taps.
void makeDetailButton(BaseWnd* dialog, anim::Player* host, const char* part, int quroId)
{
    dialog->makeButton(host, part, [dialog, quroId](anim::CustomSprite*) {
        // The id is captured by value and passed on in a map, because the detail dialog is created
        // by its name. If none can be created, the tap does nothing.
        engine::ValueMap args;
        args["quroId"] = engine::Value(quroId);
        if (BaseDialog* detail = createFeatureDialog("ZqlistGachaAfterDetailDialog", args))
            dialog->openDialogIfActive(detail, [](EResultCode) { });
    });
}

// Called from closed() of the new-character and the rolling-skill dialogs. The active-skill dialog
// does not send this event, so a listener cannot count on it after every result.
void postResultClosed()
{
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_CloseDialogGachaResult");
}

PlayerData* playerRecord()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr ? state->getPlayerData() : nullptr;
}

} // namespace

// --- GachaResultDialog ---------------------------------------------------------------------------

int GachaResultDialog::typeOfQuro(int quroId)
{
    // Supplies a gacha type for the dialogs opened by character id, where no draw is at hand. A
    // character without master data counts as type 2.
    const QuroMast* quro = quroMast(quroId);
    return quro != nullptr && quro->deliverFlag == kOrdinaryCharacter ? 1 : 2;
}

void GachaResultDialog::showSpecialLevel(anim::Player* holder, int level)
{
    if (holder == nullptr)
        return;
    // Levels below 2 show no number. From 2 on the digit cell is chosen by name, so level 3 uses
    // "num_lv_3".
    if (level < 2) {
        holder->setPartVisible("num_lv", false);
        return;
    }
    holder->setPartVisible("num_lv", true);
    holder->setPartCell("num_lv", "ui_num_lv", "num_lv_" + std::to_string(level));
}

void GachaResultDialog::hideParts(std::initializer_list<const char*> parts)
{
    // Does nothing without a player, so callers need no check of their own.
    if (player != nullptr)
        for (const char* part : parts)
            player->setPartVisible(part, false);
}

const PlayerQuroData* GachaResultDialog::ownedRecord(int quroId)
{
    const PlayerData* data = playerRecord();
    return data != nullptr ? data->getPlayerQuro(quroId) : nullptr;
}

// Leaves one way out of a dialog opened by character id. It has to run after the normal init,
// which decides on the same buttons and would otherwise undo part of this.
void GachaResultDialog::keepOnlyOuterClose()
{
    hideParts({ "button_common_ok_1", "button_zqlist_gacha_again_1", "button_common_close2_1",
        "button_skip_all_skip_all_1", "layout_gachapoint", "eff_txt_gachapo-get" });
    if (player != nullptr)
        player->setPartVisible("button_common_close2_2", true);
}

anim::CustomSprite* GachaResultDialog::closeButtonFocus(int& sizeIndex)
{
    // The size index is set even when no part is found.
    sizeIndex = 1;
    return player != nullptr ? player->getPart("button_common_close2_1") : nullptr;
}

// Common start of the single-result dialogs. The unnamed third argument is not used here; the
// subclasses that need a skill level handle it themselves.
bool GachaResultDialog::initWithVariables(int gachaType, int quroId, int, bool skipAll)
{
    // Stored before the base init, since a subclass's getAnimationName can depend on the type.
    _gachaType = gachaType;
    _quroId = quroId;
    _skipAll = skipAll;
    if (!BaseDialog::init() || player == nullptr)
        return false;
    // The character is added as a child of the stage part, and the part's own placeholder
    // animation is hidden so that the two do not overlap.
    if (anim::CustomSprite* stage = player->getPart("ch_gacha_2_ch_gacha_wait_1")) {
        if (Quro* piece = Quro::create(quroId)) {
            piece->setupAnime(kResultQuroAnime, true, nullptr);
            stage->addChild(piece);
        }
        if (anim::Player* own = player->getPartPlayer("ch_gacha_2_ch_gacha_wait_1"))
            own->setVisible(false);
    }
    if (const QuroMast* quro = quroMast(quroId))
        CommonUtil::setTwoLineName(
            player->getPartPlayer("gacha_name"), quro->quroName, quro->productionName, "ui_dummy_systemfont_name1");
    makeDetailButton(this, player, "button_zqlist_detail_1", quroId);
    return true;
}

// Fills a skill panel with the name, the present and the highest level, and up to two lines of
// description, colouring the values that the last raise changed. The levels shown come from the
// growth rows, not from the raw arguments, and read 0 when a row is missing.
void GachaResultDialog::showSkillInfo(const char* holderName, int skillId, int growthId, int skillLevel, int maxSkillLv)
{
    anim::Player* holder = player != nullptr ? player->getPartPlayer(holderName) : nullptr;
    const QuroInfo* quros = QuroInfo::getInstance();
    if (holder == nullptr || quros == nullptr)
        return;
    const QuroSkillMast* skill = quros->quroSkillMastMap.find(skillId);
    const QuroSkillGrowthMast* now = quros->getSkillGrowthMast(growthId, skillLevel);
    const QuroSkillGrowthMast* top = quros->getSkillGrowthMast(growthId, maxSkillLv);
    if (skill != nullptr)
        if (engine::Node* title = holder->getPart("systemfont_title"))
            if (engine::Label* label = CommonUtil::createLabel(skill->name, engine::Vec2(0.5f, 0.5f), kTextColor, 24))
                title->addChild(label);
    CommonUtil::addNumberSprite(holder->getPartPlayer("num_quro_level_after"), now != nullptr ? now->level : 0, 4);
    CommonUtil::addNumberSprite(holder->getPartPlayer("num_quro_level_max"), top != nullptr ? top->level : 0, 6);
    SkillTextPositions positions;
    // Besides the text, this yields where each inserted value stands; skillLines treats those
    // positions as byte offsets into the whole text.
    const std::string description = QuroInfo::makeSkillText(skill, now, &positions);
    const std::vector<SkillLine> lines = skillLines(description, positions, now, quros->getPrevSkillGrowthMast(now));
    const char* targets[] = { "systemfont_1_1", "systemfont_1_2" };
    // The layout has two text parts, so further lines are dropped. Both lines are measured against
    // the first part's dummy.
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
        const int size = CommonUtil::getFitFontSizeForPart(holder, lines[i].text, 22, "ui_dummy_systemfont_1_1");
        engine::Node* part = holder->getPart(targets[i]);
        engine::Label* label = part != nullptr
            ? CommonUtil::createLabel(lines[i].text, engine::Vec2(0, 0.5f), kTextColor, static_cast<float>(size))
            : nullptr;
        if (label == nullptr)
            continue;
        part->addChild(label);
        // The marks count letters, not bytes, as getLetter expects. A letter without a sprite of
        // its own is skipped.
        for (const auto& [first, count] : lines[i].marked)
            for (int letter = first; letter < first + count; ++letter)
                if (engine::Sprite* sprite = label->getLetter(letter))
                    sprite->setColor(kChangedColor);
    }
}

// Splits the description into lines and works out which letters to colour. In "Clears 10\nLasts 3"
// the second line starts at byte 10; a changed value at byte 16 with length 1 becomes the mark (6,
// 1) in that line.
std::vector<GachaResultDialog::SkillLine> GachaResultDialog::skillLines(const std::string& text,
    const SkillTextPositions& positions, const QuroSkillGrowthMast* now, const QuroSkillGrowthMast* lower)
{
    std::vector<SkillLine> lines;
    std::vector<std::size_t> starts;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Empty lines are dropped, and starts is filled in step with lines, so the same index
        // gives a line and its byte offset in the full text.
        if (end > start) {
            lines.push_back({ text.substr(start, end - start), {} });
            starts.push_back(start);
        }
        start = end + 1;
    }
    // Without a lower growth row there is nothing to compare with, so the lines are returned
    // unmarked.
    if (now == nullptr || lower == nullptr)
        return lines;
    // Knows the three values a text can highlight. Any other name counts as unchanged.
    const auto changed = [&](const std::string& name) {
        if (name == "effect_val")
            return now->effectVal != lower->effectVal;
        if (name == "effect_val2")
            return now->effectVal2 != lower->effectVal2;
        return name == "probability" && now->probability != lower->probability;
    };
    for (const auto& [name, span] : positions) {
        if (!changed(name))
            continue;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i].text;
            if (span.start < starts[i] || span.start >= starts[i] + line.size())
                continue;
            const std::size_t at = span.start - starts[i];
            if (at == 0)
                break;
            // Cut at the line's end so a mark cannot run past it. Offsets are then turned from
            // bytes into letters: in "効果 10" the number starts at byte 7 but at letter 3, which
            // gives the mark (3, 2).
            const std::size_t length = std::min(span.length, line.size() - at);
            lines[i].marked.emplace_back(
                CommonUtil::getUtf8Length(line.substr(0, at)), CommonUtil::getUtf8Length(line.substr(at, length)));
            break;
        }
    }
    return lines;
}

// --- GachaResultNewDialog ------------------------------------------------------------------------

GachaResultNewDialog* GachaResultNewDialog::create(int gachaType, const PlayerQuroData* record, bool skipAll)
{
    return makeDialogWith<GachaResultNewDialog>(
        [&](GachaResultNewDialog* dialog) { return dialog->initWithPlayerQuro(gachaType, record, skipAll); });
}

std::string GachaResultNewDialog::getAnimationName() const
{
    // The tapioca layout takes precedence, so the boost flag matters for the other types alone.
    if (isTapiocaType(_gachaType))
        return "gacha_new_tapi";
    return _boostTarget ? "gacha_new_quro_special" : "gacha_new_quro";
}

// Registers all buttons the layout may show; init then hides those that do not apply. OK and draw
// again both close with RESULT_OK, while skip-all has a code of its own.
void GachaResultNewDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok_1", RESULT_OK });
    entries.push_back({ nullptr, "button_zqlist_gacha_again_1", RESULT_OK });
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
    entries.push_back({ nullptr, "button_common_close2_2", RESULT_CANCEL });
    entries.push_back({ nullptr, "button_skip_all_skip_all_1", kSkipAll });
}

bool GachaResultNewDialog::initWithPlayerQuro(int gachaType, const PlayerQuroData* record, bool skipAll)
{
    if (record == nullptr)
        return false;
    // Must be set before the init below, because getAnimationName chooses the layout from it.
    _boostTarget = record->boostTargetFlag;
    _gachaType = gachaType;
    if (!initWithVariables(gachaType, record->quroId, 0, skipAll))
        return false;
    // While a skip is offered, OK and skip-all remain. Otherwise draw again and the inner close
    // button remain, together with the gacha points.
    if (skipAll) {
        hideParts({ "button_zqlist_gacha_again_1", "button_common_close2_1", "button_common_close2_2",
            "layout_gachapoint", "eff_txt_gachapo-get" });
    } else {
        hideParts({ "button_common_ok_1", "button_common_close2_2", "button_skip_all_skip_all_1" });
        setupGachaPointLayout();
    }
    if (record->boostTargetFlag)
        showSpecialLevel(player->getPartPlayer("set_lv_special"), record->level);
    return true;
}

GachaResultNewDialog* GachaResultNewDialog::create(int quroId)
{
    return makeDialogWith<GachaResultNewDialog>(
        [quroId](GachaResultNewDialog* dialog) { return dialog->initWithQuroId(quroId); });
}

// Fails for a character the player does not own, as there is no record to show. The normal init
// runs with skipAll false, and its buttons are then reduced to the outer close.
bool GachaResultNewDialog::initWithQuroId(int quroId)
{
    const PlayerQuroData* record = ownedRecord(quroId);
    if (record == nullptr || !initWithPlayerQuro(typeOfQuro(quroId), record, false))
        return false;
    keepOnlyOuterClose();
    return true;
}

anim::CustomSprite* GachaResultNewDialog::getTutorialFocusPart(int, int& sizeIndex)
{
    return closeButtonFocus(sizeIndex);
}

void GachaResultNewDialog::closed()
{
    // The base class finishes closing before the event goes out.
    GachaResultDialog::closed();
    postResultClosed();
}

// --- GachaResultActiveSkillDialog ----------------------------------------------------------------

GachaResultActiveSkillDialog* GachaResultActiveSkillDialog::create(
    int gachaType, int quroId, int skillLevel, bool skipAll)
{
    return makeDialogWith<GachaResultActiveSkillDialog>([&](GachaResultActiveSkillDialog* dialog) {
        return dialog->initWithVariables(gachaType, quroId, skillLevel, skipAll);
    });
}

GachaResultActiveSkillDialog* GachaResultActiveSkillDialog::create(int quroId)
{
    return makeDialogWith<GachaResultActiveSkillDialog>(
        [quroId](GachaResultActiveSkillDialog* dialog) { return dialog->initWithQuroId(quroId); });
}

// Unlike the other two dialogs opened by id, this one keeps its OK button as the way out and hides
// just the gacha points.
bool GachaResultActiveSkillDialog::initWithQuroId(int quroId)
{
    const PlayerQuroData* record = ownedRecord(quroId);
    if (record == nullptr || !initWithVariables(typeOfQuro(quroId), quroId, record->skillLevel, false))
        return false;
    hideParts({ "layout_gachapoint", "eff_txt_gachapo-get" });
    return true;
}

void GachaResultActiveSkillDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok_1", RESULT_OK });
    entries.push_back({ nullptr, "button_skip_all_skip_all_1", kSkipAll });
}

bool GachaResultActiveSkillDialog::initWithVariables(int gachaType, int quroId, int skillLevel, bool skipAll)
{
    _gachaType = gachaType;
    // The base ignores its third argument, so 0 is passed and the level goes to showSkillInfo
    // below.
    if (!GachaResultDialog::initWithVariables(gachaType, quroId, 0, skipAll))
        return false;
    if (const QuroMast* quro = quroMast(quroId))
        showSkillInfo("gacha_after_skillup", quro->activeSkillId, quro->activeSkillGrowthId, skillLevel,
            quro->maxSkillLv);
    if (!skipAll)
        hideParts({ "button_skip_all_skip_all_1" });
    return true;
}

// --- GachaResultRollingSkillDialog ---------------------------------------------------------------

GachaResultRollingSkillDialog* GachaResultRollingSkillDialog::create(
    int gachaType, int quroId, int skillLevel, bool skipAll)
{
    return makeDialogWith<GachaResultRollingSkillDialog>([&](GachaResultRollingSkillDialog* dialog) {
        return dialog->initWithVariables(gachaType, quroId, skillLevel, skipAll);
    });
}

GachaResultRollingSkillDialog* GachaResultRollingSkillDialog::create(int quroId)
{
    return makeDialogWith<GachaResultRollingSkillDialog>(
        [quroId](GachaResultRollingSkillDialog* dialog) { return dialog->initWithQuroId(quroId); });
}

// Takes the skill level from the player's record, so it shows the present state rather than that
// of a particular draw.
bool GachaResultRollingSkillDialog::initWithQuroId(int quroId)
{
    const PlayerQuroData* record = ownedRecord(quroId);
    if (record == nullptr || !initWithVariables(typeOfQuro(quroId), quroId, record->skillLevel, false))
        return false;
    keepOnlyOuterClose();
    return true;
}

anim::CustomSprite* GachaResultRollingSkillDialog::getTutorialFocusPart(int, int& sizeIndex)
{
    return closeButtonFocus(sizeIndex);
}

void GachaResultRollingSkillDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_ok_1", RESULT_OK });
    entries.push_back({ nullptr, "button_zqlist_gacha_again_1", RESULT_OK });
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
    entries.push_back({ nullptr, "button_common_close2_2", RESULT_CANCEL });
    entries.push_back({ nullptr, "button_skip_all_skip_all_1", kSkipAll });
}

bool GachaResultRollingSkillDialog::initWithVariables(int gachaType, int quroId, int skillLevel, bool skipAll)
{
    _gachaType = gachaType;
    if (!GachaResultDialog::initWithVariables(gachaType, quroId, 0, skipAll))
        return false;
    // Type 11 is decided before skipAll, which has no effect on its buttons. Draw again and the
    // inner close stay while the box still has something left; otherwise, or without gacha data,
    // the outer close is shown instead.
    if (gachaType == 11) {
        const GachaInfo* info = GachaInfo::getInstance();
        if (info != nullptr && info->hasBoxGachaRemaining()) {
            hideParts({ "button_common_close2_2" });
        } else {
            hideParts({ "button_zqlist_gacha_again_1", "button_common_close2_1" });
            player->setPartVisible("button_common_close2_2", true);
        }
        hideParts({ "button_skip_all_skip_all_1", "layout_gachapoint", "eff_txt_gachapo-get" });
    } else if (skipAll) {
        hideParts({ "button_zqlist_gacha_again_1", "button_common_close2_1", "button_common_close2_2",
            "layout_gachapoint", "eff_txt_gachapo-get" });
        player->setPartVisible("button_common_ok_1", true);
    } else {
        hideParts({ "button_common_close2_2", "button_common_ok_1", "button_skip_all_skip_all_1" });
        setupGachaPointLayout();
    }
    // Uses the map skill's ids where the active-skill dialog uses the active ones, with the same
    // maxSkillLv as the upper end.
    if (const QuroMast* quro = quroMast(quroId))
        showSkillInfo(
            "gacha_after_rollingup", quro->mapSkillId, quro->mapSkillGrowthId, skillLevel, quro->maxSkillLv);
    return true;
}

void GachaResultRollingSkillDialog::closed()
{
    GachaResultDialog::closed();
    postResultClosed();
}

// --- GachaSerialResultDialog ---------------------------------------------------------------------

GachaSerialResultDialog* GachaSerialResultDialog::create(int gachaType)
{
    return makeDialogWith<GachaSerialResultDialog>(
        [gachaType](GachaSerialResultDialog* dialog) { return dialog->initWithGachaType(gachaType); });
}

void GachaSerialResultDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_zqlist_gacha_again_1", RESULT_OK });
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
    entries.push_back({ nullptr, "button_common_close2_2", RESULT_CANCEL });
}

// Fills the places in the order of the stored results, hides the unused ones, and then sets the
// buttons by type. It builds on the plain dialog init, so the single-result setup does not run
// here.
bool GachaSerialResultDialog::initWithGachaType(int gachaType)
{
    _gachaType = gachaType;
    if (!BaseDialog::init() || player == nullptr)
        return false;
    const GachaInfo* info = GachaInfo::getInstance();
    gacha::GachaServices* services = gacha::services();
    int position = 0;
    if (info != nullptr)
        for (const GachaSerialData& entry : info->serialResults) {
            // The layouts hold ten places; further results are not shown.
            if (position == kPositions)
                break;
            // Raised before use because the layout's parts count from 1. After the loop it equals
            // the number of places filled.
            ++position;
            const std::string n = std::to_string(position);
            engine::Texture2D* picture = services != nullptr ? services->getQuroTexture(entry.quroId) : nullptr;
            // Puts one result into a slot. Without a texture the slot keeps its placeholder, and a
            // skill level of 1 marks the character as new.
            const auto showOn = [&](const std::string& part) {
                anim::Player* slot = player->getPartPlayer(part);
                if (slot == nullptr)
                    return;
                if (picture != nullptr)
                    slot->replaceCellMapTexture("ch_dummy", picture);
                slot->setPartVisible("badge_icon_new_2", entry.skillLevel == 1);
            };
            showOn("ch_gacha_10_" + n);
            // The type 6 layout shows the second place through a further part that fades in, so
            // both need the same picture and badge.
            if (gachaType == 6 && position == 2)
                showOn("ch_gacha_10_2_fadein");
            const std::string special = "set_lv_special_s_" + n;
            // Type 6 hides the special level even for a boosted character.
            const bool boosted = gachaType != 6 && entry.boostTargetFlag != 0;
            player->setPartVisible(special, boosted);
            if (boosted)
                GachaResultDialog::showSpecialLevel(player->getPartPlayer(special), entry.level);
            makeDetailButton(this, player, ("button_dummy_chara_" + n).c_str(), entry.quroId);
        }
    // With three results this hides places 4 and up, including their special levels.
    for (int rest = position + 1; rest <= kPositions; ++rest) {
        player->setPartVisible("ch_gacha_10_" + std::to_string(rest), false);
        player->setPartVisible("set_lv_special_s_" + std::to_string(rest), false);
    }
    // Type 6 also hides an eleventh level mark that the loops above do not reach, and shows the
    // outer close. Type 4 offers no further draw, so the outer close replaces the other two
    // buttons. The remaining types keep draw again and the inner close.
    if (gachaType == 6) {
        player->setPartVisible("set_lv_special_s_11", false);
        setupGachaPointLayout();
        player->setPartVisible("button_common_close2_2", true);
    } else if (gachaType == 4) {
        setupGachaPointLayout();
        player->setPartVisible("button_zqlist_gacha_again_1", false);
        player->setPartVisible("button_common_close2_1", false);
        player->setPartVisible("button_common_close2_2", true);
    } else {
        setupGachaPointLayout();
        player->setPartVisible("button_common_close2_2", false);
    }
    return true;
}

// Builds the notice about returned rubies and uses up the amount, so a second call gives an empty
// text. The count is the amount divided by the price of a single draw: 300 returned at a price of
// 100 makes 3.
std::string GachaSerialResultDialog::takeReturnedRubyMessage()
{
    PlayerData* data = playerRecord();
    if (data == nullptr || data->returnRuby <= 0)
        return {};
    const GachaInfo* info = GachaInfo::getInstance();
    const GachaMast* gacha = info != nullptr ? info->getGachaMast(data->lastGachaId) : nullptr;
    const CommodityInfo* commodities = CommodityInfo::getInstance();
    const CommodityMast* single
        = gacha != nullptr && commodities != nullptr ? commodities->getCommodityMast(gacha->normalCommodityId) : nullptr;
    // The discount price applies when the last draw was discounted. An unknown commodity gives a
    // price of 0, and the next lines then report a count of 0 instead of dividing by it.
    const int price = single == nullptr ? 0 : data->lastDiscountFlg != 0 ? single->discountPrice : single->price;
    const int returned = data->returnRuby;
    const int count = price > 0 ? returned / price : 0;
    // Cleared after the amount has been copied, so the notice appears once per return.
    data->returnRuby = 0;
    // A downloaded text whose conversions do not fit is shown as it is.
    return uitext::format(text("LS_MSG_NOT_GACHA_RETURN_RUBY"), { price, count, returned });
}

// Waits until this dialog is open, because the notice is placed on top of it. An empty message
// means nothing was returned.
void GachaSerialResultDialog::opened()
{
    GachaBaseDialog::opened();
    const std::string message = takeReturnedRubyMessage();
    if (message.empty())
        return;
    if (CommonDialog* dialog = CommonDialog::createWithText(message, text("LS_TEXT_MAINTENANCE"), 0))
        openDialogOnTop(dialog, [](EResultCode) { });
}
