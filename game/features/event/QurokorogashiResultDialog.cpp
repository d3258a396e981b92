/*
 * Builds the dialog from one lane of the last draw, or from a letter's text. Both ways end in
 * initQurokorogashi: the lane way first copies the lane's values out of the player state and picks
 * a kind from them, the letter way fixes the kind and zeroes the rest. The kind has to be set by
 * then, because it names the layout, picks the title and body, and decides which icons are drawn
 * and whether a sound follows. Two flags, hasOpened and touchDown, carry the touch handling from
 * the opening to the release that closes the dialog.
 */
#include "game/features/event/QurokorogashiResultDialog.h"

#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCSprite.h"
#include "engine/text/CCLabel.h"
#include "game/api/CommodityInfo.h"
#include "game/api/GardeningInfo.h"
#include "game/api/PlayerInfo.h"
#include "game/api/QuroInfo.h"
#include "game/map/RollingInfo.h"
#include "game/master/CommodityMast.h"
#include "game/master/GardeningMaterialMast.h"
#include "game/master/QuroMast.h"
#include "game/master/QurogamiLetterTextMast.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiRoles.h"

namespace {

const engine::Color3B kTextColor(124, 97, 74);
constexpr int kMaxLines = 5;
constexpr int kSoundDelayFrames = 32;
constexpr int kResultSe = 53;

std::string text(const char* key)
{
    return uirole::textSource().getText(key);
}

std::string commodityName(int commodityId)
{
    const CommodityInfo* commodities = CommodityInfo::getInstance();
    const CommodityMast* row = commodities != nullptr ? commodities->getCommodityMast(commodityId) : nullptr;
    return row != nullptr ? row->name : std::string();
}

// Null when there is no QuroInfo or the id is unknown, so callers test the row and put an empty
// string in its place.
const QuroMast* quroMast(int quroId)
{
    const QuroInfo* quros = QuroInfo::getInstance();
    return quros != nullptr ? quros->quroMastMap.find(quroId) : nullptr;
}

} // namespace

QurokorogashiResultDialog* QurokorogashiResultDialog::create(int resultIndex)
{
    return makeDialogWith<QurokorogashiResultDialog>(
        [resultIndex](QurokorogashiResultDialog* dialog) { return dialog->initWithResultIndex(resultIndex); });
}

QurokorogashiResultDialog* QurokorogashiResultDialog::createWithLetter(const std::string& letter)
{
    return makeDialogWith<QurokorogashiResultDialog>(
        [&letter](QurokorogashiResultDialog* dialog) { return dialog->initWithLetter(letter); });
}

// The order of the tests decides: 911 is KIND_EVENT even in the skill lane, while 901 there is
// KIND_RARE and becomes KIND_LETTER elsewhere. hasLetterText counts for 1001 alone.
int QurokorogashiResultDialog::chooseKind(int commodity, bool skillLane, bool hasLetterText)
{
    if (commodity == 911)
        return KIND_EVENT;
    if (skillLane)
        return KIND_RARE;
    switch (commodity) {
    case 901:
        return KIND_LETTER;
    case 1101:
        return KIND_GARDEN;
    case 1001:
        return hasLetterText ? KIND_LETTER_2 : KIND_NORMAL;
    default:
        return KIND_OTHER;
    }
}

std::string QurokorogashiResultDialog::layoutNameOf(int kind)
{
    // Indexed by Kind, so the names must stay in the order of the enum's values; a kind added
    // after KIND_SUGOROKU_LETTER needs a name here and a new upper bound below.
    static const char* const names[] = { "dlg_rolling_rare", "dlg_rolling_letter", "dlg_rolling_normal",
        "dlg_rolling_letter_2", "dlg_rolling_other", "dlg_rolling_event", "dlg_rolling_garden",
        "dlg_rolling_letter_sugoroku" };
    return kind >= 0 && kind <= KIND_SUGOROKU_LETTER ? names[kind] : std::string();
}

// What countOrId means depends on the commodity: a letter id for 901, a quro id for 1001, and an
// amount for 511, 1101 and the default. param is read for 1101 alone, as the material id. A row
// that isn't found leaves its place in the text empty instead of failing.
std::string QurokorogashiResultDialog::makeResultMessage(int commodity, int countOrId, int param)
{
    const std::string name = commodityName(commodity);
    switch (commodity) {
    case 511:
        return uitext::format(text("LS_MSG_FORMAT_QURO_GOD_LETTER_RESULT_COIN"), { name, countOrId });
    case 901: {
        const QuroInfo* quros = QuroInfo::getInstance();
        const QurogamiLetterTextMast* letter
            = quros != nullptr ? quros->qurogamiLetterTextMastMap.find(countOrId) : nullptr;
        return uitext::format(
            text("LS_MSG_FORMAT_QURO_GOD_LETTER_RESULT"), { name, letter != nullptr ? letter->text : std::string() });
    }
    case 911:
        return text("LS_MSG_FORMAT_QURO_GOD_LETTER_RESULT_EVENT");
    case 1001: {
        const QuroMast* quro = quroMast(countOrId);
        return uitext::format(text("LS_MSG_FORMAT_QURO_GOD_LETTER_RESULT"),
            { quro != nullptr ? quro->scoreupItemName : std::string(),
                quro != nullptr ? quro->scoreupText : std::string() });
    }
    case 1101: {
        const GardeningInfo* garden = GardeningInfo::getInstance();
        const GardeningMaterialMast* material
            = garden != nullptr ? garden->gardeningMaterialMastMap.find(param) : nullptr;
        return uitext::format(text("LS_MSG_FORMAT_QURO_GOD_LETTER_RESULT_ITEM"),
            { material != nullptr ? material->materialName : std::string(), countOrId });
    }
    default:
        return uitext::format(text("LS_MSG_FORMAT_QURO_GOD_LETTER_RESULT_ITEM"), { name, countOrId });
    }
}

bool QurokorogashiResultDialog::initWithResultIndex(int resultIndex)
{
    const PlayerInfo* info = PlayerInfo::getInstance();
    const std::vector<RollingResult> results = info != nullptr ? info->getRollingResults() : std::vector<RollingResult>();
    // With no PlayerInfo the list is empty and any index fails here, so info is not null below.
    if (resultIndex < 0 || static_cast<std::size_t>(resultIndex) >= results.size()) {
        engine::log("QurokorogashiResultDialog: no lane %d in the last draw (%zu lanes)", resultIndex, results.size());
        return false;
    }
    const RollingResult& row = results[static_cast<std::size_t>(resultIndex)];
    quroId = row.quroId;
    commodityId = row.commodityId;
    countOrId = row.countOrId;
    paramId = row.paramId;
    isSkillLane = info->getSkillLane() == resultIndex ? 1 : 0;
    const RollingInfo* rolling = RollingInfo::getInstance();
    const bool letter = commodityId == 1001 && rolling != nullptr && rolling->isQuroGodLetter(row);
    kind = chooseKind(commodityId, isSkillLane != 0, letter);
    return initQurokorogashi("");
}

bool QurokorogashiResultDialog::initWithLetter(const std::string& letter)
{
    kind = KIND_SUGOROKU_LETTER;
    // No lane stands behind a letter, so the lane values are cleared; the build does not read them
    // for this kind.
    commodityId = quroId = isSkillLane = countOrId = paramId = 0;
    return initQurokorogashi(letter);
}

void QurokorogashiResultDialog::showCommodityIcon(anim::Player* target, const char* part) const
{
    if (target == nullptr)
        return;
    if (commodityId == 911)
        target->setPartCell(part, "ui_gifticon", "ui_gifticon_ruby");
    else if (commodityId == 901)
        target->setPartCell(part, "ui_rolling", "ui_rolling_item_letter");
    else
        CommonUtil::setRewardIcon(target, part, commodityId, 0, true, false, false);
}

// Takes the finished letter text, or an empty string for a lane, whose body is then made here from
// the stored values. Parts the project lacks are passed over: the call still succeeds once the
// base init has.
bool QurokorogashiResultDialog::initQurokorogashi(const std::string& letter)
{
    if (!BaseDialog::init())
        return false;
    anim::Player* layout = player != nullptr ? player->getPartPlayer(getAnimationName()) : nullptr;
    std::string body = letter;
    anim::Player* root = nullptr;
    if (kind == KIND_SUGOROKU_LETTER) {
        root = player != nullptr ? player->getPartPlayer("dlg_rolling_sugoroku") : nullptr;
        titleText = text("LS_TEXT_QURO_GOD_LETTER");
    } else {
        root = player != nullptr ? player->getPartPlayer("dlg_rolling_rolling_result_1") : nullptr;
        if (anim::Player* holder = root != nullptr ? root : layout)
            if (engine::Node* quro = Quro::createQuroAnime("ch_0000_r", quroId))
                CommonUtil::attachNodeToPart(holder, "ch_dummy_r_1", quro);
        body = makeResultMessage(commodityId, countOrId, paramId);
        const QuroMast* quro = quroMast(quroId);
        titleText = uitext::format(
            text("LS_TEXT_FORMAT_QUROKOROGASHI"), { quro != nullptr ? quro->quroName : std::string() });
    }
    // Layouts without a result block of their own carry its parts themselves.
    if (root == nullptr)
        root = layout;
    if (root != nullptr) {
        const int size = CommonUtil::getFitFontSizeForPart(root, titleText, 24, "ui_dummy_systemfont_name");
        if (engine::Label* title = CommonUtil::createLabel(titleText, engine::Vec2(0.5f, 0.5f), kTextColor, size))
            CommonUtil::attachNodeToPart(root, "systemfont_name", title);
    }

    lines = CommonUtil::split(body, true);
    // Lines past the fifth are dropped, so a body of seven lines shows its first five, and
    // getLines gives the same five.
    if (lines.size() > kMaxLines)
        lines.resize(kMaxLines);
    // Part names count from 1: lines[0] goes to systemfont_1 and lines[4] to systemfont_5. Without
    // a layout nothing is drawn, though lines stays filled.
    for (std::size_t i = 0; i < lines.size() && layout != nullptr; ++i)
        if (engine::Label* label = CommonUtil::createLabel(lines[i], engine::Vec2(0.5f, 0.5f), kTextColor, 24))
            CommonUtil::attachNodeToPart(layout, "systemfont_" + std::to_string(i + 1), label);

    // The opening animations have an item part of their own, so a rare or garden item is set there
    // as well as in the layout.
    anim::Player* opening = player != nullptr ? player->getPartPlayer("anm_rolling_open_open_rare_1") : nullptr;
    anim::Player* openingNormal = player != nullptr ? player->getPartPlayer("anm_rolling_open_open_normal_1") : nullptr;
    switch (kind) {
    case KIND_RARE:
        showCommodityIcon(opening, "ui_item_dummy");
        showCommodityIcon(layout, "ui_item_dummy");
        break;
    // This kind comes from commodity 1001, so countOrId is a quro id and not an amount.
    case KIND_NORMAL:
        if (layout != nullptr)
            CommonUtil::setQuroPicture(layout, countOrId);
        break;
    case KIND_LETTER_2:
        if (layout != nullptr)
            CommonUtil::setQuroPicture(layout, countOrId);
        break;
    case KIND_GARDEN:
        if (uirole::IconServices* icons = uirole::iconServices()) {
            if (openingNormal != nullptr)
                icons->setGachaItemIcon(openingNormal, "ui_item_dummy", paramId);
            if (layout != nullptr)
                icons->setGachaItemIcon(layout, "ui_item_dummy", paramId);
        }
        if (layout != nullptr)
            CommonUtil::setQuroPicture(layout, countOrId);
        break;
    default:
        break;
    }
    // Every kind but KIND_OTHER is followed by the sound, 32 frames later. The callback captures
    // nothing and asks for the host services when it runs, so it is silent if there are none by
    // then.
    if (playsSound())
        CommonUtil::delayCallFrames(
            this,
            [] {
                if (anim::HostServices* sound = anim::hostServices())
                    sound->playSe(kResultSe);
            },
            kSoundDelayFrames);
    return true;
}

void QurokorogashiResultDialog::opened()
{
    NoTutorialBaseDialog::opened();
    hasOpened = true;
}

// NOTE: the dialog has no button of its own; without this the map's result walk would wait on
// it for ever.
bool QurokorogashiResultDialog::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // Remembers whether the press began on an open, active dialog. A press made during the opening
    // leaves this false, so letting go after the opening has finished does not close the dialog.
    touchDown = hasOpened && isActive();
    return NoTutorialBaseDialog::onTouchBegan(touch, event);
}

void QurokorogashiResultDialog::onTouchEnded(engine::Touch*, engine::Event*)
{
    // The dialog may have become inactive between press and release, so it is tested again; the
    // flag is then cleared so that one press closes at most once.
    if (touchDown && isActive())
        close(RESULT_OK);
    touchDown = false;
}

void QurokorogashiResultDialog::closed()
{
    NoTutorialBaseDialog::closed();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_CloseDialogQuroRoll");
}
