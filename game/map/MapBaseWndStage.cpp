// MapBaseWnd: stage buttons (their looks, numbers and taps) and the map's scrolling.
#include "game/map/MapBaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInstant.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionProperty.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "game/api/ClientState.h"
#include "game/api/DinnerInfo.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayModeServices.h"
#include "game/master/StageMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/TextFormat.h"

#include <algorithm>
#include <memory>

namespace {

// A continuation that runs at most once, however often the player reports an end.
MapBaseWnd::Continuation once(const MapBaseWnd::Continuation& continuation)
{
    // An empty continuation stays empty, so playStageButton can still test whether anything waits
    // for the step.
    if (!continuation)
        return nullptr;
    auto pending = std::make_shared<MapBaseWnd::Continuation>(continuation);
    return [pending] {
        if (!*pending)
            return;
        // Copies of the returned function share this slot. It is emptied before the call, so an
        // end reported while the continuation runs finds nothing left. A moved-from std::function
        // is in an unspecified state, hence the explicit null below.
        const MapBaseWnd::Continuation run = std::move(*pending);
        *pending = nullptr;
        run();
    };
}

} // namespace

// The player must be in stageButtonPlayers before playStageButton is called, which finds its
// target there by stage id. forceHighKind keeps kind 2 by skipping getStageButtonKind, but has no
// say in dinner mode or once kind 3 is settled.
anim::Player* MapBaseWnd::makeStageButton(int stageId, bool forceHighKind)
{
    anim::Player* button = anim::Player::create();
    if (!button->setData("ma_common"))
        engine::log("MapBaseWnd: no stage-button project ma_common");
    // The map keeps its stage buttons alive as long as it is; the scene graph may let one go
    // first (an area rebuilt).
    if (stageButtonPlayers.emplace(stageId, button).second)
        button->retain();

    int kind = 2;
    const GameData* game = GameData::getInstance();
    if (game != nullptr && game->isDinnerMode()) {
        // A dinner area opens all its stages together.
        const DinnerInfo* dinner = DinnerInfo::getInstance();
        maprole::StageRow row;
        // With 3 as the last unlocked map id, a stage whose row has areaNo 3 gets kind 1 and one
        // with areaNo 4 gets kind 0. Missing dinner data or a missing row counts as closed.
        const bool open = dinner != nullptr && maprole::mapSession().findStageRow(stageId, row)
            && dinner->getLastUnlockedMapId() >= row.areaNo;
        kind = open ? 1 : 0;
    } else {
        bool fixed = false;
        const EventInfo* events = EventInfo::getInstance();
        if ((game == nullptr || !game->isEventMode()) && events != nullptr && events->isRainbowChallengeStage(stageId)
            && maprole::mapFeatureState().getRainbowChallengeState() == 0) {
            kind = 3;
            fixed = true;
        }
        if (!fixed && !forceHighKind)
            kind = getStageButtonKind(stageId);
    }
    playStageButton(stageId, STAGE_ANIME_REST_BEFORE, kind, nullptr);
    return button;
}

// The continuation runs at the animation's end, or at once when the stage has no button or no such
// animation, so a missing asset does not hold up a chain of steps.
void MapBaseWnd::playStageButton(int stageId, int type, int kind, const Continuation& continuation)
{
    const auto found = stageButtonPlayers.find(stageId);
    if (found == stageButtonPlayers.end()) {
        if (continuation)
            continuation();
        return;
    }
    anim::Player* button = found->second;
    const int flagsNow = getStageFlagCount(stageId);
    // Only the current stage can show a count other than its present one: it starts from the best
    // count in GameData, and the change animation leads on from there.
    int flagsShown = flagsNow;
    const GameData* game = GameData::getInstance();
    if (game != nullptr && stageId == game->getCurrentStageId())
        flagsShown = game->getBestStar();
    const maprole::MapFeatureState& state = maprole::mapFeatureState();
    const bool gogoStage = getMapType() == 0 && state.isGogoActive() && state.isGogoTargetStage(stageId);

    std::map<std::string, int> parts;
    const std::string name = getStageButtonAnime(type, kind, parts, flagsShown, flagsNow, gogoStage);
    const Continuation done = once(continuation);
    if (name.empty() || !button->hasAnime(name)) {
        // Nothing would ever end; the step completes now.
        engine::log("MapBaseWnd: stage %d has no animation '%s'", stageId, name.c_str());
        button->setPlayEndCallback(nullptr);
        if (done)
            done();
        return;
    }
    if (done)
        button->setPlayEndCallback([done](anim::Player*) { done(); });
    else
        button->setPlayEndCallback(nullptr);
    button->play(name, 1, 0);

    // Taps act only in the two resting looks; in the change animations the tap stays empty.
    // Whether the map is active is asked when the tap comes, because setActive may be called in
    // between.
    TapAction tap;
    if (type == STAGE_ANIME_REST_BEFORE || type == STAGE_ANIME_REST_NOW) {
        tap = [this, stageId] {
            if (isActive())
                dispStageDialog(stageId);
        };
        if (kind == 3)
            rainbowStageId = stageId;
    }
    maprole::StageRow row;
    // Numbers go on after play(), since a change of animation remakes the parts and what was set
    // on the old ones would be lost.
    if (!parts.empty() && maprole::mapSession().findStageRow(stageId, row)) {
        for (const auto& [part, numberState] : parts)
            setStageButtonNumber(button, part, numberState, row.stageNumber, tap);
    }
}

// Returns the animation's name and fills parts with the parts that carry the stage number. Each
// state there chooses the digit style in setStageButtonNumber, and 0 also disables the button. For
// example, REST_BEFORE with kind 1 and two flags, on a map neither event nor gogo, gives
// "button_stage/button_stage_2" and the part button_stage_2 with state 1.
std::string MapBaseWnd::getStageButtonAnime(
    int type, int kind, std::map<std::string, int>& parts, int flagsShown, int flagsNow, bool gogoStage)
{
    // The first state given for a part wins.
    const auto add = [&parts](const std::string& part, int state) { parts.emplace(part, state); };
    const bool eventMap = getMapType() == 1;
    // REST_NOW is the same look drawn with the present flags: with 1 shown and 3 now, REST_BEFORE
    // picks the look for 1, REST_NOW that for 3.
    if (type == STAGE_ANIME_REST_NOW) {
        type = STAGE_ANIME_REST_BEFORE;
        flagsShown = flagsNow;
    }
    switch (type) {
    case STAGE_ANIME_REST_BEFORE:
        // Four and five flags are tested before the event map, so event stages share those two
        // looks and have their own only for other counts.
        if (kind == 2) {
            if (flagsShown == 4) {
                add("button_stage_h_4_high", 2);
                return "button_stage_2/button_stage_h_4_high";
            }
            if (flagsShown == 5) {
                add("button_stage_h_4_rainbow", 2);
                return "button_stage_2/button_stage_h_4_rainbow";
            }
            if (eventMap) {
                add("button_stage_h_4_high_ev", 2);
                return "button_stage_2/button_stage_h_4_high_ev";
            }
            add("button_stage", 2);
            return "button_stage_2/button_stage_h_3";
        }
        if (kind == 3) {
            if (flagsShown == 5) {
                add("button_stage_r_4_rainbow", 3);
                return "button_stage_2/button_stage_r_4_rainbow";
            }
            add("button_stage_r_4_high", 3);
            return "button_stage_2/button_stage_r_4_high";
        }
        {
            // Kinds 0 and 1 come here and serve as the part's state, so kind 0 gets the off digits
            // and a disabled button. The count is capped: 5 flags on a map that is not an event
            // give button_stage_3.
            const std::string look = flagsShown >= 3 && eventMap
                ? std::string("button_stage_3ev")
                : uitext::format("button_stage_%d", { std::min(flagsShown, 3) });
            add(look, kind);
            return (gogoStage ? "button_gogo_quroquro_stage/" : "button_stage/") + look;
        }
    case STAGE_ANIME_OPEN:
        if (gogoStage) {
            // The opening animation holds the button twice, once enabled and once disabled, and
            // both need the number.
            add("button_stage_2_gogo_normal", 1);
            add("button_stage_2_gogo_normal_1", 0);
            return "ma_stage_open/ma_stage_open_gogo";
        }
        add("button_stage_2_normal", 1);
        add("button_stage_2_disable", 0);
        return "ma_stage_open/ma_stage_open";
    case STAGE_ANIME_FLAG_CHANGE:
        // At four and five flags the animation ignores flagsShown: outside events, a jump from 1
        // to 4 plays the same 3_4 change as a step from 3.
        if (flagsNow == 4) {
            add("set_button_stage_h_0", 2);
            add(eventMap ? "set_button_stage_h_3ev" : "set_button_stage_h_3", 2);
            add("set_button_stage_h_4_high", 2);
            return eventMap ? "ma_stage_change_2/3ev_4" : "ma_stage_change_2/3_4";
        }
        if (flagsNow == 5) {
            add("set_button_stage_r_0", 3);
            add("set_button_stage_r_4_high", 3);
            add("set_button_stage_r_4_rainbow", 3);
            return "ma_stage_change_2/4_4";
        }
        if (flagsNow == 3 && eventMap) {
            add("set_button_stage_3ev", 1);
            add(uitext::format("set_button_stage_%d", { flagsShown }), 1);
            if (flagsShown > 0)
                add("set_button_stage_0", 1);
            return uitext::format("ma_stage_change/%d_%dev", { flagsShown, 3 });
        }
        // From 1 to 2 this gives the parts set_button_stage_2, _1 and _0 and the name
        // "ma_stage_change/1_2". From 0, the second add already covers set_button_stage_0.
        add(uitext::format("set_button_stage_%d", { flagsNow }), 1);
        add(uitext::format("set_button_stage_%d", { flagsShown }), 1);
        if (flagsShown > 0)
            add("set_button_stage_0", 1);
        return uitext::format(
            gogoStage ? "ma_stage_gogo_quroquro_change/%d_%d" : "ma_stage_change/%d_%d", { flagsShown, flagsNow });
    case STAGE_ANIME_TO_HIGH:
        add("set_button_stage_0", 1);
        if (eventMap) {
            add("set_button_stage_3ev", 1);
            add("set_button_stage_h_3ev", 2);
            return "ma_stage_change_2/change_ev";
        }
        add("set_button_stage_3", 1);
        add("set_button_stage_h_3", 2);
        return "ma_stage_change_2/change_h";
    case STAGE_ANIME_TO_RAINBOW:
        add("set_button_stage_h_0", 2);
        add("set_button_stage_h_4_high", 2);
        add("set_button_stage_r_4_high", 3);
        return "ma_stage_change_2/change_r";
    default:
        // playStageButton treats the empty name as a missing animation and completes the step at
        // once.
        return {};
    }
}

void MapBaseWnd::setStageButtonNumber(
    anim::Player* target, const std::string& partName, int state, int stageNumber, const TapAction& tap)
{
    anim::Player* digits = target != nullptr ? target->getPartPlayer(partName) : nullptr;
    if (digits == nullptr)
        return;
    // Each digit count has its own set of parts, 1 + 2 + 3 + 4 = 10 together. They are hidden
    // first, or digits of an earlier number could stay visible beside the new ones.
    digits->resetPartCell();
    for (int count = 1; count <= 4; ++count)
        for (int i = 1; i <= count; ++i)
            digits->setPartVisible(uitext::format("num_%ddigit_%d", { count, i }), false);
    int count = 0;
    for (int n = stageNumber; n > 0; n /= 10)
        ++count;
    const char* cellFormat
        = state == 2 ? "ma_button_num_on_h_%d" : (state != 0 ? "ma_button_num_on_%d" : "ma_button_num_off_%d");
    int rest = stageNumber;
    // Digit 1 is the units place: 27 puts 7 into num_2digit_1, then rest becomes 2 and goes into
    // num_2digit_2. Zero has a count of 0 and shows no digit.
    for (int i = 1; i <= count; ++i, rest /= 10) {
        const std::string part = uitext::format("num_%ddigit_%d", { count, i });
        digits->setPartVisible(part, true);
        digits->setPartCell(part, "ma_num_map", uitext::format(cellFormat, { rest % 10 }));
    }
    makeButtonScroll(target, partName, tap);
    target->setButtonEnabledAndShow(partName, state != 0);
}

// The tap is dropped when the touch has moved the scroll view, so dragging the map with a finger
// on a stage does not open that stage. Without a scroll view each tap counts.
anim::CustomSprite* MapBaseWnd::makeButtonScroll(
    anim::Player* target, const std::string& partName, const TapAction& tap)
{
    if (target == nullptr)
        return nullptr;
    anim::Player::ButtonCallback onTap;
    if (tap) {
        onTap = [this, tap](anim::CustomSprite*) {
            if (scrollView == nullptr || !scrollView->isTouchMoved())
                tap();
        };
    }
    // NOTE: not kept in the window's button list: a stage button's parts are remade whenever it
    // changes animation, and setStageButtonsEnabled reaches them through their player.
    return target->makeButton(partName, onTap, false);
}

void MapBaseWnd::setStageButtonsEnabled(bool enabled)
{
    for (auto& [stageId, button] : stageButtonPlayers) {
        // The part is looked up by the name of the animation now playing; a button without a part
        // of that name is left as it is.
        const std::string part = button->getPlayAnimeName();
        if (button->getPart(part) != nullptr)
            button->setButtonEnabled(part, enabled);
    }
}

void MapBaseWnd::playStageButtonUnlock(int stageId, const Continuation& continuation)
{
    // The kind passed here does not affect the OPEN animation; the lasting look comes from
    // showStageButton, which runs after the continuation.
    playStageButton(stageId, STAGE_ANIME_OPEN, 1, [this, stageId, continuation] {
        if (continuation)
            continuation();
        showStageButton(stageId, 1);
    });
    playSe(4);
}

void MapBaseWnd::playStageButtonStarGet(int stageId, const Continuation& continuation)
{
    const GameData* game = GameData::getInstance();
    const int flagsBefore = game != nullptr ? game->getBestStar() : 0;
    const int flagsNow = getStageFlagCount(stageId);
    // Without a gain there is nothing to animate, so the chain goes on at once and no sound plays.
    if (flagsBefore >= flagsNow) {
        if (continuation)
            continuation();
        return;
    }
    // The resting kind follows the new count: from 2 to 4 flags gives kind 2 and sound 51, from 1
    // to 3 gives kind 1 and sound 50.
    const int kindAfter = flagsNow == 5 ? 3 : (flagsNow == 4 ? 2 : 1);
    playStageButton(stageId, STAGE_ANIME_FLAG_CHANGE, 1, [this, stageId, kindAfter, continuation] {
        if (continuation)
            continuation();
        showStageButton(stageId, kindAfter);
    });
    playSe(flagsNow < 4 ? 50 : 51);
}

void MapBaseWnd::hideAreaVideoNotice(int area)
{
    const auto found = areaRecords.find(area);
    if (found == areaRecords.end() || found->second.player == nullptr)
        return;
    found->second.player->setPartVisible("dummy_video_notice", false);
    found->second.player->setPartVisible("dummy_video_notice_1", false);
}

// --- scrolling ----------------------------------------------------------------------------------

void MapBaseWnd::scrollMap(int area, const Continuation& continuation, float pageFraction)
{
    if (scrollView == nullptr) {
        // The chain goes on; with nothing to scroll it would otherwise stop here.
        engine::log("MapBaseWnd: scrollMap without a scroll view");
        if (continuation)
            continuation();
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Vec2 offset = scrollView->getContentOffset();
    float y = 0;
    if (area == -1) {
        y = static_cast<float>(areaCount) * -kAreaPageHeight - 400.0f;
    } else {
        // Brings a point of the area to mid-screen. pageFraction counts half pages: 0 is the
        // area's position, 1 lies half its height above, 2 its full height. With the centre at
        // 640, the area at 2000, a height of 1000 and pageFraction 1, y is 640 - 2000 - 500 =
        // -1860.
        const float centreY = origin.y + visible.height * 0.5f;
        y = centreY - getAreaPositionY(area) - 0.5f * pageFraction * getAreaSize(area).height;
    }
    // Keeps the view inside the content: with 1280 visible and a content height of 5000, y stays
    // between -3720 and 0. The lower limit comes last, so it wins when the content is shorter than
    // the screen.
    y = std::min(y, 0.0f);
    y = std::max(y, visible.height - contentSize.height);

    // Stage taps are ignored while the map moves. The former state is put back afterwards, not
    // simply true, so a chain holding the map inactive still does so after the scroll.
    const bool wasActive = isActive();
    setActive(false);
    scrollView->resume(scrollView);
    scrollView->scrollDistance = engine::Vec2::ZERO;

    auto* move = engine::EaseInOut::create(
        engine::MoveTo::create(CommonUtil::framesToSeconds(20), engine::Vec2(offset.x, y)), 5.0f);
    auto* finish = engine::CallFunc::create(guarded([this, wasActive, continuation] {
        setActive(wasActive);
        if (continuation)
            continuation();
    }));
    scrollView->runScrollAction(engine::Sequence::create(move, engine::DelayTime::create(0.5f), finish, nullptr));
}

engine::extension::ScrollView* MapBaseWnd::createMapScrollView()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    auto* view = engine::extension::ScrollView::create(visible, nullptr);
    if (view == nullptr)
        return nullptr;
    view->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    view->setContentSize(visible);
    view->setDelegate(this);
    view->setTouchEnabled(true);
    view->setBounceable(false);
    // Minus the centre of the visible area, which cancels out a parent placed there: 720 by 1280
    // with origin 0 gives (-360, -640).
    view->setPosition(engine::Vec2(-(origin.x + visible.width * 0.5f), -(origin.y + visible.height * 0.5f)));
    view->setTouchEnabled(false);
    // A map moves farther per wheel notch than a list: its stages stand far apart.
    view->setWheelStep(kWheelStep);
    // The view starts paused; scrollMap resumes it before running its move.
    view->pause(view);
    return view;
}

// Gives the offset that puts the current stage at mid-screen, adding up the y of its area and of
// its button's parent; a missing one adds 0. With 1280 visible, the area at 2000 and the parent at
// 300, y is 640 - 2300 = -1660. No limits are applied here.
engine::Vec2 MapBaseWnd::getStageScrollOffset()
{
    const GameData* game = GameData::getInstance();
    const int stageId = game != nullptr ? game->getCurrentStageId() : 0;
    float y = 0;
    maprole::StageRow row;
    const int area = maprole::mapSession().findStageRow(stageId, row) ? row.areaNo : 0;
    const auto record = areaRecords.find(area);
    if (record != areaRecords.end() && record->second.player != nullptr)
        y += record->second.player->getPositionY();
    const auto button = stageButtonPlayers.find(stageId);
    if (button != stageButtonPlayers.end() && button->second->getParent() != nullptr)
        y += button->second->getParent()->getPositionY();
    return engine::Vec2(0, engine::Director::getInstance()->getVisibleSize().height * 0.5f - y);
}

// Turns a stage's place in its map's list into the pageFraction of scrollMap. With 20 rows, the
// fifth (index 4) gives 10 / 20 = 0.5 and the last 40 / 20 = 2, the page's full height. Stage -1
// gives 0, the area's own position.
float MapBaseWnd::stageScrollFactor(int mapId, int stageId)
{
    if (stageId == -1)
        return 0.0f;
    const std::vector<const StageMast*> rows = ClientState::services()->getStageListByMapId(mapId);
    // A map without rows would divide by zero; it scrolls to the page's origin.
    if (rows.empty())
        return 0.0f;
    size_t index = 0;
    while (index < rows.size() && (rows[index] == nullptr || rows[index]->stageId != stageId))
        ++index;
    return static_cast<float>(2 * index + 2) / static_cast<float>(rows.size());
}

void MapBaseWnd::scrollToStage(int mapId, int stageId, const Continuation& continuation)
{
    scrollMap(mapId, continuation, stageScrollFactor(mapId, stageId));
}

// Picks the slot under which the session saves the scroll position, so the modes do not overwrite
// each other's. Event is asked first and wins over dinner.
maprole::ScrollKind MapBaseWnd::getScrollKind() const
{
    const GameData* game = GameData::getInstance();
    if (game != nullptr && game->isEventMode())
        return maprole::ScrollKind::Event;
    if (game != nullptr && game->isDinnerMode())
        return maprole::ScrollKind::Dinner;
    return maprole::ScrollKind::Other;
}

void MapBaseWnd::initMapScrollPosition()
{
    maprole::MapSession& session = maprole::mapSession();
    const maprole::ScrollKind kind = getScrollKind();
    // A saved position is reused only on a default creation. Zero stands for nothing saved and is
    // replaced by the current stage's offset.
    if (getCreateCode() != CREATE_DEFAULT || session.getMapScrollPosition(kind) == engine::Vec2::ZERO)
        session.setMapScrollPosition(kind, getStageScrollOffset());
    if (scrollView == nullptr)
        return;
    scrollView->setContentOffset(session.getMapScrollPosition(kind), false);
    // Read back from the view, so the session holds the offset it really took.
    session.setMapScrollPosition(kind, scrollView->getContentOffset());
}
