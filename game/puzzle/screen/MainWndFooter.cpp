// The play window's footer: its section by the stage's turn mode, the turn flag, the skill
// gauge, the skill buttons of the deck and their no-skill badges.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/QuroInfo.h"
#include "game/master/QuroSkillMast.h"
#include "game/master/StageMast.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/QuroSkillManager.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayScreenShared.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/GaugeSprite.h"

#include <algorithm>
#include <cstdio>

namespace {

// Sets up the footer of the play window from the stage's turn mode and the player's deck, then
// keeps it current during play. initFooter has to run first: it hangs the players that later calls
// reach through members, and those calls test the members for null. The skill buttons follow a
// state number, where the start and end animations lead on through an end callback, and a change
// of state renews the art, the tap handlers and the no-skill badges. Two events drive the rest:
// one stops the turn flag, the other tests the badges again.
constexpr const char* kFooterPart = "layout_footer_layout_footer_1";
constexpr const char* kSkillButtonPart = "ch_set_skillbutton_active_3";

// Gives null both when the data is not loaded and when the player refuses it, so callers need a
// single test. The caller has to name the player and hang it on a node.
anim::Player* newPuzzlePlayer()
{
    if (!anim::ResourceManager::getInstance()->isDataKeyExists("ui_puzzle"))
        return nullptr;
    anim::Player* player = anim::Player::create();
    return player != nullptr && player->setData("ui_puzzle") ? player : nullptr;
}

using playscreen::numbered;

// The character art over a button face or dummy, no larger than the cell the animation gives the
// part (the part's scale then applies to both alike). NOTE: not the cell shown now: once the art
// has been hung there, that is the small blank cell put under it.
void fitToPart(const anim::Player* owner, const std::string& partName, engine::Sprite* art)
{
    const engine::Size cell = owner->getPartOwnCellSize(partName);
    const engine::Size own = art->getContentSize();
    // The smaller ratio keeps the whole picture inside the cell: a 100 by 80 cell with 200 by 200
    // art gives 0.5 and 0.4, so the art is drawn 80 by 80. Smaller art is enlarged by the same
    // rule. The size tests also prevent a division by zero.
    if (cell.width > 0 && cell.height > 0 && own.width > 0 && own.height > 0)
        art->setScale(std::min(cell.width / own.width, cell.height / own.height));
}

int turnModeOfStage()
{
    const GameData* g = GameData::getInstance();
    // Without game data the stage counts as mode 2, which leads to the normal section and no turn
    // flag.
    return g != nullptr ? g->getRule().getTurnMode() : 2;
}

} // namespace

anim::Player* MainWnd::getFooterPartPlayer() const
{
    return _layoutPlayer != nullptr ? _layoutPlayer->getPartPlayer(kFooterPart) : nullptr;
}

// Meant for one run per window: it hangs a new flag, arrow and gauge without looking for earlier
// ones, so a second run would double them.
void MainWnd::initFooter()
{
    anim::Player* footer = getFooterPartPlayer();
    if (footer == nullptr) {
        engine::log("MainWnd: the layout has no footer; no skill buttons or turn control");
        return;
    }
    // Hidden until the deck is known. The return for an empty deck further down relies on this to
    // leave the buttons out of sight.
    footer->setPartVisible(kSkillButtonPart, false);
    setSkillBarEffectVisible(false);

    const int turnMode = turnModeOfStage();
    const char* section = turnMode == 1 ? "layout_footer/layout_footer_auto"
        : turnMode == 0                 ? "layout_footer/layout_footer_switch"
                                        : "layout_footer/layout_footer_normal";
    // Modes 0 and 1 pass 0 as both start and end, so the section stands still while the flag
    // player does the moving; the normal section runs from 0 to 59.
    if (footer->hasAnime(section))
        _layoutPlayer->playPartSection(
            kFooterPart, section, 0, turnMode == 0 || turnMode == 1 ? 0 : 59, 1, false, false);
    else
        engine::log("MainWnd: no footer section \"%s\"", section);
    if (turnMode == 0 || turnMode == 1) {
        const char* holder = turnMode == 1 ? "set_turn_auto_auto_stop_l" : "set_turn_switch_switch_stop_l";
        // A holder that is a player itself already draws the turn button and its pictures. They
        // are hidden because the flag player hung on the same holder brings its own, and both
        // would show at once.
        if (anim::Player* shown = footer->getPartPlayer(holder)) {
            const char* const autoParts[] = { "ui_turn_auto", "ui_turn_img_a_1", "ui_turn_img_a_2" };
            const char* const switchParts[] = { "button_turn_button_turn_1", "ui_turn_img_b_1", "ui_turn_img_b_2",
                "ui_turn_img_b_3", "ui_turn_img_b_4" };
            if (turnMode == 1)
                for (const char* part : autoParts)
                    shown->setPartVisible(part, false);
            else
                for (const char* part : switchParts)
                    shown->setPartVisible(part, false);
        }
        // If this stays null, getTurnFlagPlayer falls back to the holder's own player.
        _turnFlagPlayer = newPuzzlePlayer();
        if (_turnFlagPlayer != nullptr) {
            _turnFlagPlayer->setName("turn_flag");
            footer->addChildToPart(holder, _turnFlagPlayer, 0);
        }
        playFooterTapiokaWait();
    }
    // Registered before the return for an empty deck, so a stage without skills still gets its
    // turn flag stopped and its arrow updated.
    eventManager.addListenerWithFlag(
        "event_FotterTapiokaStop", [this](engine::EventCustom*) { onFooterTapiokaStop(); }, false);

    // The arrow shows where the pieces face.
    if (anim::Player* arrow = newPuzzlePlayer()) {
        arrow->setName("arrow");
        _layoutPlayer->addChild(arrow, 1);
        updateTurnArrow();
    }

    const PlayerData* owner = PlayerInfo::getPlayerData();
    const std::vector<int32_t> deck = owner != nullptr ? owner->getMyQuroIdList() : std::vector<int32_t>();
    // The part gets a blank picture because the gauge sprite hung on it below supplies what is
    // seen.
    CommonUtil::setPartTexture(footer, "ui_puzzle_skillguage_1", "ui_dummy_common");
    if (deck.empty()) {
        // No team, no skills: the gauge and the word that names it go together.
        footer->setPartVisible("ui_puzzle_skillguage_base_1", false);
        footer->setPartVisible("skill_gauge_word", false);
        return;
    }
    footer->setPartVisible(kSkillButtonPart, true);
    // The buttons' own player, or one hung on the footer's part when the layout keeps a plain part.
    _skillButtonPlayer = footer->getPartPlayer(kSkillButtonPart);
    if (_skillButtonPlayer == nullptr && (_skillButtonPlayer = newPuzzlePlayer()) != nullptr) {
        _skillButtonPlayer->setName("skill_buttons");
        footer->addChildToPart(kSkillButtonPart, _skillButtonPlayer, 0);
    }
    // Has to follow the assignment of _skillButtonPlayer: with a null player the call would record
    // state 3 but place no art and set no badges.
    setSkillButtonState(3);
    _skillGauge = GaugeSprite::create("ui_puzzle", "ui_puzzle", "ui_puzzle_skillguage", "ui_puzzle_skillguage_mask");
    if (_skillGauge != nullptr) {
        _skillGauge->setRate(0.0f);
        footer->addChildToPart("ui_puzzle_skillguage_1", _skillGauge, 0);
    }
    // Placed after the return for an empty deck, since there are no badges to test without deck
    // members.
    eventManager.addListenerWithFlag(
        "event_TapEnd", [this](engine::EventCustom*) { refreshNoSkillBadges(); }, false);
}

void MainWnd::setSkillBarEffectVisible(bool visible)
{
    // The flag is stored even when there is no footer, so the wanted state is known whether or not
    // it can be drawn.
    _skillBarLit = visible;
    if (anim::Player* footer = getFooterPartPlayer())
        footer->setPartVisible("eff_skillbar", visible);
}

void MainWnd::setSkillGaugeRate(float rate)
{
    if (_skillGauge != nullptr)
        _skillGauge->setRate(rate);
}

float MainWnd::getSkillGaugeRate() const
{
    // Reads the target rate, not the one being drawn, so a caller that compares or adds to it
    // works from the last value asked for. No gauge reads as 0.
    return _skillGauge != nullptr ? _skillGauge->getTargetRate() : 0.0f;
}

// The state is an index into kStates: 0 active, 1 start, 2 end, 3 waiting. States 1 and 2 pass by
// themselves to 0 and 3.
void MainWnd::setSkillButtonState(int state)
{
    _skillButtonState = state;
    const PlayerData* owner = PlayerInfo::getPlayerData();
    const std::vector<int32_t> deck = owner != nullptr ? owner->getMyQuroIdList() : std::vector<int32_t>();
    // The start animation leads on to the active buttons, the end one back to waiting.
    const int next = state == 1 ? 0 : state == 2 ? 3 : -1;
    // Both lists hold the same pointers. They must leave the window's list while _skillButtons
    // still names them; clearing first would lose track of which entries to remove.
    for (anim::CustomSprite* button : _skillButtons)
        buttons.erase(std::remove(buttons.begin(), buttons.end(), button), buttons.end());
    _skillButtons.clear();
    static const char* const kStates[] = { "ch_set_skillbutton/active_%d", "ch_set_skillbutton/start_%d",
        "ch_set_skillbutton/end_%d", "ch_set_skillbutton/wait_%d" };
    // The deck size picks the variant: state 1 with five members gives
    // "ch_set_skillbutton/start_5".
    _skillButtonAnime = state >= 0 && state <= 3 ? numbered(kStates[state], static_cast<int>(deck.size())) : "";
    anim::Player* target = _skillButtonPlayer;
    if (target == nullptr || !target->hasAnime(_skillButtonAnime)) {
        if (target != nullptr)
            engine::log("MainWnd: no skill button animation \"%s\"; counted as played", _skillButtonAnime.c_str());
        // A missing animation must not stall the sequence, so state 1 goes straight to 0 and 2 to
        // 3. Those two have no follower, so the recursion ends after one step.
        if (next >= 0)
            setSkillButtonState(next);
        return;
    }
    // A callback left from an interrupted start or end would otherwise fire on the new animation
    // and switch to the wrong state.
    target->setPlayEndCallback(nullptr);
    if (next >= 0)
        target->setPlayEndCallback([this, next](anim::Player* ended) {
            // Unhooked before the next state starts another animation on this same player, so this
            // step cannot run twice.
            ended->setPlayEndCallback(nullptr);
            setSkillButtonState(next);
        });
    if (state == 0 || state == 3)
        target->play(_skillButtonAnime, 0, 0);
    else
        target->playSection(_skillButtonAnime, 0, 19, 1);
    // Waiting shows dummies and active shows buttons. The start and end animations pass between
    // the two and therefore get both.
    if (state != 0)
        setQuroToDummy(target, deck);
    if (state != 3)
        setQuroToButton(target, deck);
    updateNoSkillBadges(target, deck);
}

void MainWnd::setQuroButtonAnime(anim::Player* target, int quroId, const std::string& part)
{
    if (target == nullptr || target->getPart(part) == nullptr)
        return;
    CommonUtil::setPartTexture(target, part, "ui_dummy_common");
    // Old art goes first, because the same part is filled again on later state changes and the
    // pictures would pile up.
    target->removeAllPartChildren(part);
    if (engine::Sprite* art = Quro::createQuroAnime("ch_0000_button", quroId)) {
        // The anchor sits 0.3 up the art: of a drawn height of 100, 30 lies below the part's point
        // and 70 above.
        art->setAnchorPoint(engine::Vec2(0.5f, 0.3f));
        fitToPart(target, part, art);
        target->addChildToPart(part, art, 0);
    }
}

void MainWnd::setQuroToButton(anim::Player* target, const std::vector<int32_t>& deck)
{
    target->removeButtonsExceptTouched();
    for (anim::CustomSprite* button : _skillButtons)
        buttons.erase(std::remove(buttons.begin(), buttons.end(), button), buttons.end());
    _skillButtons.clear();
    for (std::size_t i = 0; i < deck.size(); ++i) {
        // Part names count from 1 and deck slots from 0: deck[0] goes on button_chara_chara_1, and
        // its tap reports slot 0.
        const std::string part = numbered("button_chara_chara_%d", static_cast<int>(i) + 1);
        // The art goes on all three faces, or the character would vanish while the button is
        // pressed or disabled.
        if (anim::Player* button = target->getPartPlayer(part))
            for (const char* face : { "normal", "tap", "disable" })
                setQuroButtonAnime(button, deck[i], face);
        const int slot = static_cast<int>(i);
        if (anim::CustomSprite* made
            = makeButton(target, part.c_str(), [this, slot](anim::CustomSprite*) { onTappedSkillButton(slot); }))
            _skillButtons.push_back(made);
    }
}

void MainWnd::setQuroToDummy(anim::Player* target, const std::vector<int32_t>& deck)
{
    const int n = static_cast<int>(deck.size());
    CommonUtil::setPartRangeTexture(target, "ch_dummy_%d", 1, n, "ui_dummy_common");
    for (int i = 0; i < n; ++i) {
        const std::string part = numbered("ch_dummy_%d", i + 1);
        // An animation may lack a dummy for some deck position; that one is skipped and the rest
        // are still filled.
        if (target->getPart(part) == nullptr)
            continue;
        target->removeAllPartChildren(part);
        if (engine::Sprite* art = Quro::createQuroAnime("ch_0000_l", deck[static_cast<std::size_t>(i)])) {
            art->setAnchorPoint(engine::Vec2(0.5f, 0.3f));
            fitToPart(target, part, art);
            target->addChildToPart(part, art, 0);
        }
    }
}

// Needs a skill, a stage that allows it and a board that accepts it. The optional reason is 1
// without a piece or skill, otherwise what the stage test left; a refusal by the board does not
// change it.
bool MainWnd::isSkillUsableNow(const PlayerQuroData* quro, int* reason) const
{
    int why = 0;
    if (quro == nullptr || quro->skill1 == nullptr) {
        if (reason != nullptr)
            *reason = 1;
        return false;
    }
    const GameData* g = GameData::getInstance();
    const QuroInfo* quros = QuroInfo::getInstance();
    const int kind = quros != nullptr ? quros->getSkillType(quro->skill1->skillId) : 0;
    const bool stageAllows = QuroSkillManager::getInstance()->canUseSkillInStage(
        g != nullptr ? g->getStageId() : 0, quro->skill1->skillId, g != nullptr && g->hasBossMission(), why);
    if (reason != nullptr)
        *reason = why;
    // The null test must stand before the board is dereferenced. Without a board the skill counts
    // as unusable.
    return stageAllows && _board != nullptr
        && QuroSkillManager::getInstance()->checkSkillUse(*_board, { quro->quroId, kind });
}

void MainWnd::updateNoSkillBadges(anim::Player* target, const std::vector<int32_t>& deck)
{
    if (target == nullptr)
        return;
    const PlayerData* owner = PlayerInfo::getPlayerData();
    // Kept parallel to the deck: index 2 here belongs to the part ui_badge_noskill_3. A null piece
    // counts as blocked.
    _noSkillBadges.assign(deck.size(), false);
    for (std::size_t i = 0; i < deck.size(); ++i) {
        const bool blocked = !isSkillUsableNow(owner != nullptr ? owner->getMyQuroByIndex(i) : nullptr, nullptr);
        _noSkillBadges[i] = blocked;
        target->setPartVisible(numbered("ui_badge_noskill_%d", static_cast<int>(i) + 1), blocked);
    }
}

void MainWnd::refreshNoSkillBadges()
{
    const PlayerData* owner = PlayerInfo::getPlayerData();
    if (owner != nullptr)
        updateNoSkillBadges(_skillButtonPlayer, owner->getMyQuroIdList());
}

// The hung player comes first, since initFooter hid the holder's own turn parts when preparing the
// place for it.
anim::Player* MainWnd::getTurnFlagPlayer() const
{
    if (_turnFlagPlayer != nullptr)
        return _turnFlagPlayer;
    // Without the hung player only a layout whose holder is an instance has one.
    const int turnMode = turnModeOfStage();
    anim::Player* footer = getFooterPartPlayer();
    if (footer == nullptr || (turnMode != 0 && turnMode != 1))
        return nullptr;
    return footer->getPartPlayer(turnMode == 1 ? "set_turn_auto_auto_stop_l" : "set_turn_switch_switch_stop_l");
}

void MainWnd::onFooterTapiokaStop()
{
    const int turnMode = turnModeOfStage();
    anim::Player* flag = getTurnFlagPlayer();
    // The side completes the animation name: mode 1 with _fallDirection 0 gives
    // "set_turn_auto/auto_stop_r".
    const char* side = _fallDirection != 0 ? "l" : "r";
    if (flag != nullptr && (turnMode == 0 || turnMode == 1)) {
        flag->setPlayEndCallback(nullptr);
        const std::string anime
            = std::string(turnMode == 1 ? "set_turn_auto/auto_stop_" : "set_turn_switch/switch_stop_") + side;
        // The old button leaves the window's list before its pointer is cleared, as the erase
        // finds the entry by that pointer.
        if (turnMode == 0) {
            flag->removeButtonsExceptTouched();
            buttons.erase(std::remove(buttons.begin(), buttons.end(), _turnButton), buttons.end());
            _turnButton = nullptr;
        }
        if (flag->hasAnime(anime))
            flag->play(anime, 1, 0);
        else
            engine::log("MainWnd: no turn flag animation \"%s\"", anime.c_str());
        // The button stays, inert, so taps on it after the end do nothing.
        if (turnMode == 0 && flag->getPart("button_turn_button_turn_1") != nullptr)
            flag->makeButton("button_turn_button_turn_1", nullptr);
    }
    // Outside the mode test, so the arrow is brought up to date in normal mode too.
    updateTurnArrow();
}
