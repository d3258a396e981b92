// The tutorial's visuals on a window: the focus veil with its hole and hand, and the guide
// character that places and poses itself for each balloon of a talk.
#include "game/ui/BaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "engine/scene/CCClippingNode.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ScreenUtil.h"
#include "game/ui/TutorialLayers.h"

#include <cstdio>

namespace {

// Shows a tutorial talk on the current window as two nodes, a veil with a hole and a posing
// character, which are found by name instead of being kept in members. playQurogamiTutorial
// compares the balloon's row with currentTutorialText, works out a position, lays or removes the
// focus, then places or moves the character. Pose changes run as chains in which each animation's
// end starts the next. stopQurogamiTutorial clears the remembered row, so the next talk places its
// character directly instead of moving it.
constexpr const char* kFocusName = "nameFocusPlayer";
constexpr const char* kGuideName = "nameQurogamiPlayer";
// The one pose with its own animations (scale up, scale down, big fade); the others build their
// animation names from the pose number.
constexpr int kLargePose = 11;

std::string key(const char* format, int value)
{
    // The format must take exactly one int; a result over 95 characters would be cut off.
    char text[96];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// The project data is registered on first use and found by its key afterwards. Returns null when
// the player or its data is unavailable, which callers must test.
anim::Player* makeInfoPlayer()
{
    anim::ResourceManager* registry = anim::ResourceManager::getInstance();
    if (!registry->isDataKeyExists("ui_info"))
        registry->addData("ui/ui_info.abp");
    anim::Player* player = anim::Player::create();
    if (player != nullptr && !player->setData("ui_info")) {
        engine::log("BaseWnd: no project \"ui_info\" for the tutorial");
        return nullptr;
    }
    return player;
}

// Plays the animations once each, in turn, then loops the last; the end callback is cleared
// when the loop starts.
void playPoseChain(anim::Player* guide, std::vector<std::string> once, const std::string& loop)
{
    if (once.empty()) {
        guide->setPlayEndCallback(nullptr);
        guide->play(loop, 0, 0);
        return;
    }
    // For {A, B} and loop L: A plays with {B} captured, its end plays B with an empty list, and
    // B's end clears the callback and loops L. Each callback owns its copy of the remaining names.
    const std::string first = once.front();
    once.erase(once.begin());
    guide->setPlayEndCallback([once, loop](anim::Player* ended) { playPoseChain(ended, once, loop); });
    guide->play(first, 1, 0);
}

} // namespace

engine::Vec2 BaseWnd::toTutorialSpace(engine::Vec2 world)
{
    const engine::Vec2 centre = getScreenCenterPoint();
    world.x -= centre.x;
    // With the centre at (320, 480), world (420, 700) becomes (100, 220) on a centred window and
    // (100, 700) on any other.
    if (CommonUtil::isCenteredOnScreen(this))
        world.y -= centre.y;
    return world;
}

BaseWnd* BaseWnd::tutorialHost()
{
    // Asked afresh on each call, so a focus or guide is found again only while the same window is
    // current.
    BaseWnd* current = uirole::currentWindow().getCurrentWnd();
    return current != nullptr ? current : this;
}

void BaseWnd::showFocus(const engine::Vec2& position, int guide, float scaleX, float scaleY)
{
    // Clearing first keeps a single node under the focus name, the one all the lookups here rely
    // on.
    removeFocus();
    anim::Player* focus = makeInfoPlayer();
    if (focus == nullptr)
        return;
    // Shared by all windows and counted up before use, so the first focus gets 1 and 0 stays free
    // to mean that none is shown.
    static int laid = 0;
    focus->setTag(++laid);
    focus->setPosition(position);
    // Must precede playFocusGuide, which finds the focus by this name.
    tutorialHost()->addChild(focus, tutoriallayers::kFocusZOrder, kFocusName);
    focus->play("anm_info_focus/info_focus", 1, 0);
    if (guide != 0)
        playFocusGuide(guide, 30);
    if (anim::CustomSprite* part = focus->hidePartImageAndGetPart("ui_info_focus")) {
        engine::Node* veil = anim::Player::createSpriteFromCell("ui_info", "ui_common_black", "ui_common_black", false);
        engine::Node* hole = anim::Player::createSpriteFromCell("ui_info", "ui_info_img", "ui_info_focus_mask", false);
        engine::ClippingNode* clip = hole != nullptr ? engine::ClippingNode::create(hole) : nullptr;
        if (clip != nullptr && veil != nullptr) {
            veil->setScale(44, 80);
            hole->setScale(scaleX, scaleY);
            // Inverted, the stencil cuts the veil away where the mask is, and the threshold makes
            // only mask pixels above half opacity count. Only the hole takes the caller's scale;
            // the veil keeps its size.
            clip->setInverted(true);
            clip->setAlphaThreshold(0.5f);
            clip->addChild(veil);
            // Opacity has to cascade through both the part and the clip for a fade of the part to
            // reach the veil.
            clip->setCascadeOpacityEnabled(true);
            part->setCascadeOpacityEnabled(true);
            part->addChild(clip);
        }
    }
    focus->resumeFromFrame(0);
}

void BaseWnd::removeFocus()
{
    if (engine::Node* focus = tutorialHost()->getChildByName(kFocusName))
        focus->removeFromParentAndCleanup(true);
}

bool BaseWnd::isFocusShown()
{
    return tutorialHost()->getChildByName(kFocusName) != nullptr;
}

int BaseWnd::shownFocusSerial()
{
    engine::Node* focus = tutorialHost()->getChildByName(kFocusName);
    return focus != nullptr ? focus->getTag() : 0;
}

void BaseWnd::playFocusGuide(int guide, int delayFrames)
{
    engine::Node* focus = tutorialHost()->getChildByName(kFocusName);
    if (focus == nullptr)
        return;
    anim::Player* hand = makeInfoPlayer();
    if (hand == nullptr)
        return;
    hand->setStartDelay(static_cast<float>(delayFrames));
    focus->addChild(hand, 1);
    static const char* const kAppear[]
        = { "anm_info_tap/info_tap_appear", "anm_info_tap/info_tap_appear_r", "anm_info_tap/info_hold_appear" };
    static const char* const kWait[]
        = { "anm_info_tap/info_tap_wait", "anm_info_tap/info_tap_wait_r", "anm_info_tap/info_hold_wait" };
    if (guide < 1 || guide > 3)
        return;
    // Guide numbers start at 1 and the tables at 0: guide 3 plays "info_hold_appear" once, then
    // loops "info_hold_wait".
    const std::string wait = kWait[guide - 1];
    hand->setPlayEndCallback([wait](anim::Player* ended) {
        // Cleared before the loop starts, so that the waiting animation does not call back into
        // this.
        ended->setPlayEndCallback(nullptr);
        ended->play(wait, 0, 0);
    });
    hand->play(kAppear[guide - 1], 1, 0);
}

float BaseWnd::changeQurogamiPose(anim::Player* guide, int from, int to)
{
    const std::string waitSmall = key("anm_qurogami_info/wait_mini_%d", to);
    // Small poses change by way of pose 0: 2 to 5 plays change_2to0, change_0to5, then loops
    // wait_mini_5. From the large pose, change_scaledown takes the place of the first step.
    if (from == kLargePose) {
        playPoseChain(
            guide, { "anm_qurogami_info/change_scaledown", key("anm_qurogami_info/change_0to%d", to) }, waitSmall);
        return 0;
    }
    const std::string shrink = key("anm_qurogami_info/change_%dto0", from);
    if (to == kLargePose) {
        playPoseChain(guide, { shrink, "anm_qurogami_info/change_scaleup" }, "anm_qurogami_info/wait_normal");
        // The guide moves once it has shrunk.
        return CommonUtil::framesToSeconds(guide->getAnimeMaxFrame(shrink));
    }
    playPoseChain(guide, { shrink, key("anm_qurogami_info/change_0to%d", to) }, waitSmall);
    return 0;
}

void BaseWnd::playQurogamiTutorial(int tutorialId, int seq)
{
    const uirole::AppFlow& flow = uirole::appFlow();
    // Each mode lets a single tutorial through: 601 in dojo mode, 701 in craft mode.
    if ((flow.isDojoMode() && tutorialId != 601) || (flow.isCraftMode() && tutorialId != 701))
        return;
    uirole::TutorialText row;
    if (!uirole::tutorials().findTutorialText(tutorialId, seq, row)) {
        engine::log("BaseWnd: tutorial %d has no balloon %d", tutorialId, seq);
        return;
    }
    const bool samePlacement = currentTutorialText && currentTutorialText->type == row.type
        && currentTutorialText->qurogamiPositionX == row.qurogamiPositionX
        && currentTutorialText->qurogamiPositionY == row.qurogamiPositionY;
    const bool samePose = currentTutorialText && currentTutorialText->qurogamiType == row.qurogamiType;
    // Nothing visible differs, so the focus and the character stay as they are and only the
    // remembered row is replaced.
    if (samePlacement && samePose) {
        currentTutorialText = row;
        return;
    }

    BaseWnd* host = tutorialHost();
    auto* guide = dynamic_cast<anim::Player*>(host->getChildByName(kGuideName));
    // Balloon 0 begins with a new character; the callback is cleared so that the old pose chain
    // cannot go on.
    if (seq == 0 && guide != nullptr) {
        guide->stop();
        guide->setPlayEndCallback(nullptr);
        guide->removeFromParentAndCleanup(true);
        guide = nullptr;
    }
    if (guide == nullptr) {
        guide = makeInfoPlayer();
        if (guide == nullptr)
            return;
        host->addChild(guide, tutoriallayers::kGuideZOrder, kGuideName);
    }

    const engine::Vec2 offset(static_cast<float>(row.qurogamiPositionX), static_cast<float>(row.qurogamiPositionY));
    // Starting from the present position keeps the character where it is when a row of type 2 or
    // more has the same placement as the last.
    engine::Vec2 position = guide->getPosition();
    engine::Vec2 scale;
    if (row.type == 0) {
        removeFocus();
        position = engine::Vec2(0, getOffscreenBottomY() + 850);
    } else if (row.type == 1) {
        removeFocus();
        uirole::TutorialStep step;
        // The board point asked for is that of the step after this talk; the id is 0 when the
        // tutorial is not found.
        const int nextId = uirole::tutorials().findTutorial(tutorialId, step) ? step.nextId : 0;
        position = engine::Vec2::ZERO;
        setUpMatrixGuide(nextId, position, scale, 1);
        position += offset;
    } else if (row.type >= 2 && !samePlacement) {
        // Types 2 to 10000 select a part through getTutorialFocusPart; larger ones go to
        // setUpMatrixGuide, which supplies the focus scale too.
        if (row.type <= 10000) {
            int sizeIndex = 2;
            anim::CustomSprite* part = getTutorialFocusPart(row.type, sizeIndex);
            position
                = toTutorialSpace(part != nullptr ? part->convertToWorldSpace(engine::Vec2::ZERO) : engine::Vec2::ZERO);
            // Moves from the part's corner to its centre: a part of 100 by 60 adds (50, 30).
            if (part != nullptr)
                position += engine::Vec2(part->getContentSize().width / 2, part->getContentSize().height / 2);
            showFocus(position, 0, row.focusScaleX, row.focusScaleY);
        } else {
            position = engine::Vec2::ZERO;
            setUpMatrixGuide(tutorialId, position, scale, row.type);
            showFocus(position, 0, scale.x, scale.y);
        }
        // Added after showFocus, so the hole stays on the target while the character stands beside
        // it.
        position += offset;
    }

    // The first balloon has no earlier pose or place to change from, so the character appears
    // directly at its position.
    if (!currentTutorialText) {
        guide->setPosition(position);
        if (row.qurogamiType == kLargePose)
            guide->playSectionByLabel("anm_qurogami_fade/qurogami_fade_big", "open", "opened", 1);
        else
            guide->play(key("anm_qurogami_info/wait_mini_%d", row.qurogamiType), 0, 0);
    } else {
        float wait = 0;
        if (!samePose)
            wait = changeQurogamiPose(guide, currentTutorialText->qurogamiType, row.qurogamiType);
        engine::FiniteTimeAction* move = engine::MoveTo::create(CommonUtil::framesToSeconds(10), position);
        // Only a change from a small pose to the large one gives a wait, holding the move back
        // until the shrinking is over.
        guide->runAction(wait > 0 ? engine::Sequence::create(engine::DelayTime::create(wait), move, nullptr) : move);
    }
    // Stored last, because the pose change above still needs the previous row.
    currentTutorialText = row;
}

void BaseWnd::stopQurogamiTutorial()
{
    if (playTutorialListener != nullptr) {
        eventManager.removeListener(playTutorialListener);
        playTutorialListener = nullptr;
    }
    if (auto* guide = dynamic_cast<anim::Player*>(tutorialHost()->getChildByName(kGuideName))) {
        // The large pose leaves through its close section and is removed when that ends; the
        // others go at once. This reads the remembered row, so the reset has to come afterwards.
        if (currentTutorialText && currentTutorialText->qurogamiType == kLargePose) {
            guide->setPlayEndCallback([](anim::Player* ended) {
                ended->setPlayEndCallback(nullptr);
                ended->removeFromParentAndCleanup(true);
            });
            guide->playSectionByLabel("anm_qurogami_fade/qurogami_fade_big", "close", "closed", 1);
        } else {
            guide->removeFromParentAndCleanup(true);
        }
    }
    currentTutorialText.reset();
    removeFocus();
}
