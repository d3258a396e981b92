/*
 * Shows a character's name, score and action buttons on an animated box. The outer object
 * remembers the current piece and passes it to a node living as a child of the box, which fills,
 * shows and hides the box's parts. A status mode read from the collection services decides whether
 * the contents appear, and an event about that mode triggers a refresh. The piece may be set
 * before the box: it is only stored then, and drawn once the box arrives.
 */
#include "game/features/collection/QuroStatusBox.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/ConfigInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/features/collection/CollectionLookups.h"
#include "game/features/collection/CollectionServices.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonUtil.h"

#include <new>

namespace {

using collection::kTextColor;
using collection::playerData;
// Indexes match _numbers: setQuro uses 0 for a plain score, 1 for a boosted one up to 999 and 2
// for a boosted one from 1000.
const char* const kNumberParts[5] = { "num_quro_score", "num_quro_score_double", "num_quro_score_double_4digit",
    "num_quro_score_150", "num_quro_score_150_4digit" };
const char* const kButtonParts[3] = { "button_score_up", "button_garden_s", "button_garden_s_check" };
// The plates a character's name and score stand on: an empty seat shows its own plate in their place.
const char* const kPlateParts[3] = { "ui_dialog_namebase_2", "ui_txt_oto_score", "ui_txt_score" };

} // namespace

// Returns null when allocation or initialisation fails. The node is autoreleased, so the caller
// must add it to a parent to keep it.
QuroStatusBox::StatusLvScore* QuroStatusBox::StatusLvScore::create(anim::Player* box)
{
    auto* node = new (std::nothrow) StatusLvScore();
    if (node == nullptr)
        return nullptr;
    if (!node->initWithPlayer(box)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool QuroStatusBox::StatusLvScore::initWithPlayer(anim::Player* box)
{
    if (!engine::Node::init() || box == nullptr)
        return false;
    _box = box;
    for (std::size_t i = 0; i < _numbers.size(); ++i)
        _numbers[i] = CommonUtil::addNumberSpriteTo(box->getPartPlayer(kNumberParts[i]), 0, 6);
    // The piece is looked up at press time, not captured, so the button follows the current
    // character and does nothing after clear().
    _buttons[0] = box->makeButton(kButtonParts[0], [this](anim::CustomSprite*) {
        if (_quro != nullptr)
            EventManager::dispatchQuroLevelUpButtonPushedEvent(_quro->getQuroId());
    });
    // Both garden buttons do the same thing; setQuro shows one of them at most, depending on
    // whether a garden step is ready.
    for (int i = 1; i <= 2; ++i) {
        _buttons[static_cast<std::size_t>(i)] = box->makeButton(kButtonParts[i], [this](anim::CustomSprite*) {
            if (_quro != nullptr)
                EventManager::dispatchOpenGardenMainEvent(_quro->getQuroId(), 0, 0);
        });
        if (_buttons[static_cast<std::size_t>(i)] != nullptr)
            _buttons[static_cast<std::size_t>(i)]->setButtonEnabled(true);
    }
    _name = CommonUtil::createLabel("", engine::Vec2(0.5f, 0.5f), kTextColor, 18);
    if (_name != nullptr)
        CommonUtil::attachNodeToPart(box, "systemfont", _name);
    clear();
    return true;
}

const std::string& QuroStatusBox::StatusLvScore::getNameText() const
{
    static const std::string empty;
    return _name != nullptr ? _name->getString() : empty;
}

void QuroStatusBox::StatusLvScore::setQuro(Quro* piece)
{
    if (piece == nullptr) {
        clear();
        return;
    }
    _quro = piece;
    if (_box != nullptr)
        for (const char* part : kPlateParts)
            _box->setPartVisible(part, true);
    PlayerData* player = playerData();
    if (player != nullptr)
        player->updateEventBoostQuroList();
    const int quroId = piece != nullptr ? piece->getQuroId() : 0;
    const QuroInfo* quros = QuroInfo::getInstance();
    const QuroMast* quro = quros != nullptr ? quros->getQuroMast(quroId) : nullptr;
    const std::string name = quro != nullptr ? quro->quroName : std::string();
    // The font size is fitted to each name, so the label is rebuilt instead of given new text.
    // Removal may free the old label, hence the pointer is reset at once.
    if (_name != nullptr) {
        _name->removeFromParent();
        _name = nullptr;
    }
    const int size = CommonUtil::getFitFontSizeForPart(_box, name, 18, "ui_dummy_systemfont");
    _name = CommonUtil::createLabel(name, engine::Vec2(0.5f, 0.5f), kTextColor, static_cast<float>(size));
    if (_name != nullptr)
        CommonUtil::attachNodeToPart(_box, "systemfont", _name);
    // The box is reused between characters: without hiding every variant first, a boosted score
    // and its badge would remain beside the next character's plain score.
    for (const char* part : { "num_quro_score", "num_quro_score_double", "num_quro_score_double_4digit",
             "badge_score_double", "num_quro_score_150", "num_quro_score_150_4digit", "badge_score_150" })
        _box->setPartVisible(part, false);
    const int score = player != nullptr ? player->getQuroScoreInStage(quroId, false) : PlayerData::kBaseQuroScore;
    const bool boosted = player != nullptr
        && (player->isScoreUpQuro(quroId) || player->isFestBoostQuro(quroId) || player->isBoardGameBoostQuro(quroId));
    if (boosted) {
        // A boosted 999 goes to the narrow part and 1000 to the wide one; an unboosted score uses
        // part 0 whatever its length.
        const bool wide = score > 999;
        _numbers[wide ? 2 : 1] = CommonUtil::addNumberSpriteTo(_box->getPartPlayer(kNumberParts[wide ? 2 : 1]), score, 6);
        _box->setPartVisible(kNumberParts[wide ? 2 : 1], true);
        _box->setPartVisible("badge_score_double", true);
    } else {
        _numbers[0] = CommonUtil::addNumberSpriteTo(_box->getPartPlayer(kNumberParts[0]), score, 6);
        _box->setPartVisible(kNumberParts[0], true);
    }
    _box->setPartVisible("button_score_up", player != nullptr && player->canAffordLevelUp(quroId));
    const TutorialInfo* tutorials = TutorialInfo::getInstance();
    const ConfigInfo* config = ConfigInfo::getInstance();
    // The garden needs tutorial 401 cleared and the GARDEN setting on. If either fails, the step
    // test is skipped and both buttons stay hidden.
    const bool garden = tutorials != nullptr && tutorials->isCleared(401) && config != nullptr && config->isOn("GARDEN");
    const bool ready = garden && collection::services().isGardenStepReady(quroId);
    _box->setPartVisible("button_garden_s_check", garden && ready);
    _box->setPartVisible("button_garden_s", garden && !ready);
    // In mode 1 everything drawn above is taken away again, so setting a character cannot reveal
    // the contents while they are switched off. This also drops the node's own piece.
    if (collection::services().getQuroListStatusMode() == 1)
        clear();
}

// Forgets the piece before testing the box, so the button callbacks go quiet even when there are
// no parts to hide.
void QuroStatusBox::StatusLvScore::clear()
{
    _quro = nullptr;
    if (_name != nullptr)
        _name->setString("");
    if (_box == nullptr)
        return;
    for (const char* part : { "num_quro_score", "num_quro_score_double", "num_quro_score_double_4digit",
             "badge_score_double", "button_score_up", "num_quro_score_150", "num_quro_score_150_4digit",
             "badge_score_150", "button_garden_s", "button_garden_s_check" })
        _box->setPartVisible(part, false);
    for (const char* part : kPlateParts)
        _box->setPartVisible(part, false);
}

void QuroStatusBox::StatusLvScore::setButtonsEnabled(bool enabled)
{
    for (anim::CustomSprite* button : _buttons)
        if (button != nullptr)
            button->setButtonEnabled(enabled);
}

// Hiding goes through clear() and loses the piece, so showing again draws a character only if
// setQuro supplied one in between; with none, it just clears.
void QuroStatusBox::StatusLvScore::setVisible(bool visible)
{
    if (visible)
        setQuro(_quro);
    else
        clear();
    engine::Node::setVisible(visible);
}

void QuroStatusBox::setBox(anim::Player* box)
{
    _box = box;
    if (box == nullptr)
        return;
    _node = StatusLvScore::create(box);
    if (_node == nullptr)
        return;
    // The box now keeps the node alive; until here only the autorelease pool held it.
    box->addChild(_node);
    _events.addListenerWithFlag("event_ChangeZqlstStsMode", [this](engine::EventCustom*) { refresh(); }, false);
    refresh();
}

void QuroStatusBox::refresh()
{
    if (_node == nullptr)
        return;
    // Hands the piece over again because the node forgets its own when hidden. Going from mode 1
    // back to 0 would otherwise leave the box empty.
    if (_quro != nullptr)
        setQuro(_quro);
    const int mode = collection::services().getQuroListStatusMode();
    // Any mode other than 0 or 1 leaves the node's visibility as it was.
    if (mode == 0)
        _node->setVisible(true);
    else if (mode == 1)
        _node->setVisible(false);
}

void QuroStatusBox::setQuro(Quro* piece)
{
    _quro = piece;
    if (_node != nullptr)
        _node->setQuro(piece);
}

// Both pointers must go: if this one stayed, the next refresh would bring the character back.
void QuroStatusBox::clearQuro()
{
    _quro = nullptr;
    if (_node != nullptr)
        _node->clear();
}
