// MapBaseWnd: the rolling draw. A tap on the rolling button asks the server for a draw; its answer
// plays a chain of sections (the characters roll away, a cut-in, the pick-up of the objects, a
// cut-out, the return) and then opens one result dialog per character.
//
//   start sections (per character count) -> cut in -> cut middle -> pick-up -> cut out
//   -> return -> end sections -> result dialogs -> endRollingDraw
#include "game/map/MapBaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/core/CCLog.h"
#include "game/map/MapChainRoles.h"
#include "game/map/RollingInfo.h"
#include "game/puzzle/Quro.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <array>

namespace {

// Lane part numbers by character index.
constexpr std::array<int, 3> kLanePart = { 2, 3, 1 };

// Hit delays in frames by character count (row) and lane part 1..3 (column); 0: no lane.
constexpr std::array<std::array<int, 3>, 3> kHitDelay = { {
    { 0, 140, 0 },
    { 0, 130, 164 },
    { 41, 124, 163 },
} };

// A range of frames played as one step. Both ends are included: within a list each section starts
// one frame after the last frame of the one before it.
struct Section {
    int first;
    int last;
    // Characters numbered from 1 use the "ch_0000_l" cell while their number is below this value
    // and "ch_0000_r" from it upwards. With up to three characters, 4 gives everyone the first
    // cell and 1 gives everyone the second.
    int turn;
};

// The start sections per character count (the first played from the answer).
const std::vector<Section>& startSections(size_t count)
{
    static const std::vector<Section> one = { { 0, 42, 4 }, { 43, 109, 1 } };
    static const std::vector<Section> two = { { 0, 39, 4 }, { 40, 47, 2 }, { 48, 119, 1 } };
    // The turn falls by one per section, so the last character changes cell first: number 3 at
    // frame 35, number 2 at frame 45 and number 1 at frame 56. The end sections run the other way,
    // starting with number 1.
    static const std::vector<Section> three = { { 0, 34, 4 }, { 35, 44, 3 }, { 45, 55, 2 }, { 56, 129, 1 } };
    return count == 1 ? one : count == 2 ? two : three;
}

// The end sections per character count, after the return (frames 0-41).
const std::vector<Section>& endSections(size_t count)
{
    static const std::vector<Section> one = { { 0, 41, 1 }, { 42, 59, 4 } };
    static const std::vector<Section> two = { { 0, 41, 1 }, { 42, 49, 2 }, { 50, 69, 4 } };
    static const std::vector<Section> three = { { 0, 41, 1 }, { 42, 49, 2 }, { 50, 57, 3 }, { 58, 79, 4 } };
    return count == 1 ? one : count == 2 ? two : three;
}

} // namespace

std::string MapBaseWnd::getRollingRewardImage(int commodityId, int countOrId)
{
    return RollingInfo::getInstance()->getObjectName({ 0, commodityId, countOrId, 0 }).value_or("");
}

std::string MapBaseWnd::getRollingButtonName() const
{
    // The name depends on how many characters are selected now; two give "button_rolling_2".
    return uitext::format("button_rolling_%d", { static_cast<int>(maprole::mapRolling().getSelectedQuroIds().size()) });
}

// Returns the existing button when there is one, and null when no button can be offered. It does
// not store the result in rollingButton itself. The score-up character is cleared even when null
// is returned.
anim::CustomSprite* MapBaseWnd::createRollingButton()
{
    maprole::MapRolling& rolling = maprole::mapRolling();
    rolling.clearScoreUpQuro();
    if (!uirole::serverClock().hasServerTime())
        return nullptr;
    if (rollingButton != nullptr)
        return rollingButton;
    if (rolling.getSelectedQuroIds().empty() || menuPlayer == nullptr)
        return nullptr;
    const std::string name = getRollingButtonName();
    menuPlayer->setPartVisible(name, true);
    menuPlayer->setButtonEnabled(name, true);
    makeButton(menuPlayer, name.c_str(), [this](anim::CustomSprite*) { onTapRollingButton(); });
    return menuPlayer->getPart(name);
}

void MapBaseWnd::onTapRollingButton()
{
    // rollingAnimation makes the map inactive, so this test also keeps a second tap from starting
    // another draw while one is running.
    if (!uirole::serverClock().hasServerTime() || !footerEnabled || !isActive())
        return;
    rollingAnimation();
    fastForward = false;
    // Touches pass through the scroll view for the length of the draw; endRollingDraw turns
    // swallowing back on.
    if (scrollView != nullptr)
        scrollView->setSwallowTouches(false);
}

void MapBaseWnd::rollingAnimation()
{
    setActive(false);
    shopDialogEnabled = false;
    maprole::MapRolling& rolling = maprole::mapRolling();
    if (uirole::tutorials().isPlaying())
        rolling.sendTutorialLog(90301);
    // Stays locked for the whole draw. Both ways out, the refused answer and the end of the
    // results, unlock it and then call updateGiftBadge.
    giftBadgeLocked = true;
    rolling.requestDrawLots(guarded([this] { onRollingAnswer(); }));
}

void MapBaseWnd::onRollingAnswer()
{
    setFooterQurosVisible(false);
    if (rollingButton != nullptr && menuPlayer != nullptr) {
        menuPlayer->setPartVisible(getRollingButtonName(), false);
        // Forgotten as well as hidden, because createRollingButton would otherwise hand back this
        // hidden button instead of setting one up.
        rollingButton = nullptr;
    }
    playSe(58);
    // The selection is copied once so that the sections and result dialogs work with the same
    // characters, whatever happens to the selection later.
    rollingQuros = maprole::mapRolling().getSelectedQuroIds();
    const size_t count = rollingQuros.size();
    // playRollingStep relies on this test: it indexes kHitDelay by count - 1 and reads one result
    // per character without checking again.
    if (count < 1 || count > 3 || maprole::mapRolling().getResults().size() < count) {
        // The draw is built for one to three characters with a result each; anything else ends it.
        engine::log("MapBaseWnd: a draw of %zu characters with %zu results; ended", count,
            maprole::mapRolling().getResults().size());
        endRollingDraw();
        giftBadgeLocked = false;
        updateGiftBadge();
        return;
    }
    playRollingStep(0);
}

anim::Player* MapBaseWnd::makeRollingPlayer()
{
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    if (!registry->isDataKeyExists("ui_rolling"))
        registry->addData("ui/ui_rolling.abp");
    anim::Player* made = anim::Player::create();
    if (!made->setData("ui_rolling"))
        engine::log("MapBaseWnd: no rolling project ui_rolling");
    addChild(made, 100);
    // Overwrites the field, so a caller that still needs the former player has to save it first,
    // as playRollingStep does.
    rollingAnimePlayer = made;
    return made;
}

// Arranges for `next` to run once after the section, and never inside this call. Callers go on
// setting up the player and removing the previous one after it returns.
void MapBaseWnd::whenRollingSectionEnds(
    anim::Player* target, const std::string& name, const std::function<void()>& next)
{
    // Set anew for every section because each one has a fresh player; fast forward plays at five
    // times the step.
    target->setStep(fastForward ? 5.0f : 1.0f);
    if (!target->hasAnime(name)) {
        engine::log("MapBaseWnd: no rolling animation %s; the section ends at once", name.c_str());
        target->setPlayEndCallback(nullptr);
        CommonUtil::delayCallFrames(this, guarded(next), 1);
        return;
    }
    // Shared by the copies of the callback, so a repeated end signal cannot start the following
    // step twice.
    auto fired = std::make_shared<bool>(false);
    target->setPlayEndCallback([this, fired, next](anim::Player*) {
        if (*fired)
            return;
        *fired = true;
        // Not from inside the player's own update: the next step removes it.
        CommonUtil::delayCallFrames(this, guarded(next), 0);
    });
}

void MapBaseWnd::playRollingSection(anim::Player* target, const std::string& name, int turn, int first, int last)
{
    target->playSection(name, first, last, 1, false, false);
    // Counted from 1 to match the part names and the turn value, hence the i - 1 for the
    // character. With turn 3, characters 1 and 2 get the left cell and character 3 the right one.
    for (size_t i = 1; i <= rollingQuros.size(); ++i) {
        const char* cell = static_cast<int>(i) < turn ? "ch_0000_l" : "ch_0000_r";
        if (engine::Node* quro = maprole::mapRolling().createQuroAnime(cell, rollingQuros[i - 1]))
            CommonUtil::attachNodeToPart(target, uitext::format("ch_dummy_%d", { static_cast<int>(i) }), quro);
    }
    target->resumeFromFrame(first);
}

void MapBaseWnd::setUpRollingCut(anim::Player* target, const std::string& name)
{
    target->play(name, 1, 0);
    for (size_t i = 0; i < kLanePart.size(); ++i) {
        // Lanes are not in character order: the first character takes part 2, the second part 3
        // and the third part 1, so a single character stands in part 2.
        anim::Player* lane = target->getPartPlayer(uitext::format("anm_rolling_ch_rolling_ch_%d", { kLanePart[i] }));
        if (lane == nullptr)
            continue;
        if (i < rollingQuros.size()) {
            if (engine::Node* quro = maprole::mapRolling().createQuroAnime("ch_0000_l", rollingQuros[i]))
                CommonUtil::attachNodeToPart(lane, "ch_dummy_l", quro);
        } else {
            // A lane without a character has its figure and its shadow replaced by the blank
            // picture, or the placeholders would show.
            CommonUtil::setPartTexture(lane, "ch_dummy_l", "ui_dummy_common");
            CommonUtil::setPartTexture(lane, "ch_shadow", "ui_dummy_common");
        }
    }
    target->resumeFromFrame(0);
}

// Runs one step of the draw and hands the next one to the end of its animation. With three
// characters, steps 0-3 are the start, 4 the cut-in, 5 the middle, 6 the pick-up, 7 the cut-out
// and 8-11 the return and end. With one character the pick-up is step 4 and the last step 7.
void MapBaseWnd::playRollingStep(int step)
{
    const size_t count = rollingQuros.size();
    const std::vector<Section>& starts = startSections(count);
    const std::vector<Section>& ends = endSections(count);
    const int startCount = static_cast<int>(starts.size());
    const int cutIn = startCount;
    const int pickUp = cutIn + 2;
    const int returnStep = pickUp + 2;
    const int lastStep = returnStep + static_cast<int>(ends.size()) - 1;

    // Saved before makeRollingPlayer replaces the field, so that it can be taken away at the end
    // of this step.
    anim::Player* previous = rollingAnimePlayer;
    if (step > lastStep) {
        rollingAnimePlayer = nullptr;
        // The last player is not removed here: it stays on screen behind the result dialogs, and
        // openRollingResult takes it off after the last one.
        openRollingResult(0, previous);
        return;
    }
    anim::Player* next = makeRollingPlayer();
    const auto following = [this, step] { playRollingStep(step + 1); };
    if (step < startCount) {
        const Section& s = starts[static_cast<size_t>(step)];
        const std::string name = uitext::format("ch_rolling_map/rolling_start_%d", { static_cast<int>(count) });
        playRollingSection(next, name, s.turn, s.first, s.last);
        whenRollingSectionEnds(next, name, following);
    } else if (step == cutIn || step == cutIn + 1 || step == pickUp + 1) {
        const char* name = step == cutIn ? "anm_rolling_cut/rolling_cut_in"
            : step == cutIn + 1          ? "anm_rolling_cut/rolling_cut_middle"
                                         : "anm_rolling_cut/rolling_cut_out";
        if (step == cutIn)
            playSe(60);
        setUpRollingCut(next, name);
        whenRollingSectionEnds(next, name, following);
    } else if (step == pickUp) {
        const std::string name = uitext::format("anm_rolling_get/rolling_get_%d", { static_cast<int>(count) });
        next->play(name, 1, 0);
        whenRollingSectionEnds(next, name, following);
        const std::vector<maprole::MapRolling::Result> results = maprole::mapRolling().getResults();
        const int lane = maprole::mapRolling().getSkillLane();
        for (size_t i = 0; i < kLanePart.size(); ++i) {
            const int part = kLanePart[i];
            // The skill lane is compared with the character index, not the part number, and it may
            // be a lane that has no character.
            const bool lucky = static_cast<int>(i) == lane;
            const bool hasQuro = i < count;
            if (hasQuro) {
                if (anim::Player* lanePlayer
                    = next->getPartPlayer(uitext::format("anm_rolling_ch_rolling_ch_%d", { part }))) {
                    if (engine::Node* quro = maprole::mapRolling().createQuroAnime("ch_0000_l", rollingQuros[i]))
                        CommonUtil::attachNodeToPart(lanePlayer, "ch_dummy_l", quro);
                }
                // The row is the character count and the column the part number, both less one.
                // The second of two characters stands in part 3, so its delay is kHitDelay[1][2],
                // 164 frames.
                const int delay = kHitDelay[count - 1][static_cast<size_t>(part - 1)];
                CommonUtil::delayCallFrames(
                    this, [lucky] { playSe(lucky ? 62 : 61); }, delay);
            }
            // The lucky lane shows the rare object, unless its own result has commodity 911, whose
            // picture is then used. Its size test matters because a lucky lane without a character
            // may have no result. Other lanes show their character's reward, and empty ones a
            // random object.
            std::string image;
            if (lucky)
                image = i < results.size() && results[i].commodityId == 911
                    ? getRollingRewardImage(911, results[i].countOrId)
                    : "ui_rolling_object_rare";
            else if (hasQuro)
                image = getRollingRewardImage(results[i].commodityId, results[i].countOrId);
            else
                image = RollingInfo::getInstance()->getRandomObjectName();
            next->setPartCell(uitext::format("ui_rolling_object_dummy_%d", { part }), "ui_rolling", image);
            if (anim::Player* object = next->getPartPlayer(uitext::format("object_get_dummy_%d", { part }))) {
                object->play(
                    lucky ? "anm_rolling_object/object_get_rare" : "anm_rolling_object/object_get_normal", 1, 0);
                // In the lucky lane this inner object is always the rare one, even when the outer
                // part shows the 911 picture.
                object->setPartCell("ui_rolling_object_dummy", "ui_rolling", lucky ? "ui_rolling_object_rare" : image);
            }
        }
        next->resumeFromFrame(0);
    } else {
        // The end list holds several sections, but the sound belongs to the first of them only.
        if (step == returnStep)
            playSe(59);
        const Section& s = ends[static_cast<size_t>(step - returnStep)];
        const std::string name = uitext::format("ch_rolling_map/rolling_end_%d", { static_cast<int>(count) });
        playRollingSection(next, name, s.turn, s.first, s.last);
        whenRollingSectionEnds(next, name, following);
    }
    // The old player goes only after the new one has been set up, so no frame is left without a
    // picture between two steps.
    if (previous != nullptr && previous != next)
        previous->removeFromParent();
}

// Walks through the results one dialog at a time. An index outside the characters is the way out:
// it ends the draw, removes the last player and unlocks the gift badge.
void MapBaseWnd::openRollingResult(int index, anim::Player* lastPlayer)
{
    if (index < 0 || static_cast<size_t>(index) >= rollingQuros.size()) {
        endRollingDraw();
        if (lastPlayer != nullptr)
            lastPlayer->removeFromParent();
        giftBadgeLocked = false;
        updateGiftBadge();
        return;
    }
    BaseDialog* dialog = maprole::mapRolling().createResultDialog(index);
    if (dialog == nullptr) {
        // The walk would stop with the map inactive; the rest of the results are skipped.
        engine::log("MapBaseWnd: the rolling result dialog %d cannot be made; the draw ends", index);
        // Passing the character count as the index leads straight to the closing branch above, so
        // the clean-up stays in one place.
        openRollingResult(static_cast<int>(rollingQuros.size()), lastPlayer);
        return;
    }
    // Each open dialog holds its own reference to the player. The release comes after the next
    // call, which either takes a new reference or removes the player, so the pointer stays valid
    // throughout.
    if (lastPlayer != nullptr)
        lastPlayer->retain();
    openDialogOnTop(dialog, [this, index, lastPlayer](EResultCode) {
        openRollingResult(index + 1, lastPlayer);
        if (lastPlayer != nullptr)
            lastPlayer->release();
    });
}

void MapBaseWnd::setFooterQurosVisible(bool visible)
{
    // The characters only: the stand's own parts take their visibility from its key frames every
    // frame, so hiding them here would not hold.
    for (Quro* quro : footerQuros)
        quro->setVisible(visible);
}

// Undoes what the tap and rollingAnimation switched off. The gift badge is left out: callers
// unlock it themselves afterwards.
void MapBaseWnd::endRollingDraw()
{
    setFooterQurosVisible(true);
    setActive(true);
    shopDialogEnabled = true;
    if (scrollView != nullptr)
        scrollView->setSwallowTouches(true);
    fastForward = false;
}
