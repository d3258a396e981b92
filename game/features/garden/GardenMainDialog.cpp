/*
 * Draws one character's garden and carries a bed from the tap to its reward. The scroll layer
 * builds roads and beds from the gardening state; a tap on a bed goes out as an event, which the
 * dialog hears and answers with confirmGarden. From there callbacks chain the steps: confirm
 * dialog, request, effect on the bed, afterEffect, result dialog, and last setFlowerbed, which
 * builds the beds anew. The dialog is set inactive when the answer comes and active again once the
 * result has closed. The callbacks of the request and the effect first check that the dialog still
 * lives.
 */
#include "game/features/garden/GardenMainDialog.h"

#include "anim/CustomSprite.h"
#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTextureCache.h"
#include "game/api/ClientState.h"
#include "game/api/GardeningInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/features/garden/GardenConfirmDialog.h"
#include "game/features/garden/GardenLookups.h"
#include "game/features/garden/GardeningResultDialogs.h"
#include "game/map/MapBaseWnd.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/TextFormat.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"

#include <memory>
#include <new>

namespace {

constexpr char kData[] = "ui_garden";
constexpr int kGardenTutorial = 401;
constexpr int kRoomTutorial = 501;
constexpr int kOpenSe = 150;
constexpr int kGardeningSe = 151;
using garden::kHelpPage;
// A part that showReward can turn on must be listed here, or hideOverlays leaves it as the layout
// has it.
const char* const kOverlays[] = { "set_ga_obtain_gift_item", "set_ga_obtain_gift_room", "set_ga_obtain_limit-break",
    "set_ga_obtain_scoreup", "set_ga_reward_gift_item", "set_ga_reward_gift_room", "set_ga_reward_limit-break",
    "set_ga_reward_scoreup" };

GardeningInfo* gardeningInfo()
{
    return GardeningInfo::getInstance();
}

using garden::quroMast;

// hasPlayerData is asked before the data is used; without player data the character counts as not
// owned.
bool owns(int quroId)
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() && state->getPlayerData()->getPlayerQuro(quroId) != nullptr;
}

using garden::tutorialCleared;

anim::Player* makePlayer(const std::string& anime, int loop)
{
    anim::Player* made = anim::Player::create();
    made->setData(kData);
    made->play(anime, loop, 0);
    return made;
}

// Clears the marks of both states and the ready badge, so that showReward only has to turn on the
// one that applies. gardeningEffect uses it too, to bare the bed under the effect.
void hideOverlays(anim::Player* bed)
{
    for (const char* part : kOverlays)
        bed->setPartVisible(part, false);
    bed->setPartVisible("ui_ga_badge_ok", false);
}

// The bed's reward mark: "set_ga_obtain_" once gardened, "set_ga_reward_" before.
void showReward(anim::Player* bed, const GardeningTreeMast& row, bool gardened, int quroId)
{
    // With a score-up row this gives "set_ga_reward_scoreup" before gardening and
    // "set_ga_obtain_scoreup" after; the names must match those in kOverlays.
    const std::string prefix = gardened ? "set_ga_obtain_" : "set_ga_reward_";
    switch (row.commodityId) {
    case GardeningInfo::kLimitBreakCommodity:
        bed->setPartVisible(prefix + "limit-break", true);
        break;
    case GardeningInfo::kScoreUpCommodity: {
        bed->setPartVisible(prefix + "scoreup", true);
        anim::Player* mark = bed->getPartPlayer(prefix + "scoreup");
        if (mark == nullptr)
            break;
        // The two marks are built differently. The obtained one has a single part whose cell is
        // swapped, and an amount other than 10 takes the 20 cell; the reward one has a part for
        // each amount, so an amount that is neither 10 nor 20 shows neither.
        if (gardened) {
            const char* cell = row.amount == 10 ? "ui_ga_reward_score_10" : "ui_ga_reward_score_20";
            mark->setPartCell("ui_ga_reward_score_10", kData, cell);
        } else {
            mark->setPartVisible("ui_ga_reward_score_10", row.amount == 10);
            mark->setPartVisible("ui_ga_reward_score_20", row.amount == 20);
        }
        break;
    }
    case GardeningInfo::kBackgroundCommodity:
        bed->setPartVisible(prefix + "gift_room", true);
        // If the room picture cannot be loaded, the mark keeps the placeholder of its layout.
        if (anim::Player* mark = bed->getPartPlayer(prefix + "gift_room"))
            if (engine::Texture2D* room = GardenScrollLayer::roomTexture(quroId))
                mark->replaceCellMapTexture("ui_dummy_ro", room);
        break;
    // Commodities without a mark of their own share the gift icon, whose inner player has a
    // different name in the obtained and the reward mark.
    default:
        bed->setPartVisible(prefix + "gift_item", true);
        if (anim::Player* mark = bed->getPartPlayer(prefix + "gift_item"))
            CommonUtil::setGiftIconWithAmount(
                mark->getPartPlayer(gardened ? "layout_set_gift" : "layout_set_gift_set_gift_3"), row.commodityId,
                row.amount, row.paramId);
        break;
    }
}

} // namespace

// --- GardenScrollLayer --------------------------------------------------------------------------

GardenScrollLayer* GardenScrollLayer::create(int quroId)
{
    // Until autorelease is called the layer belongs to this method, so a failed init has to delete
    // it by hand. Afterwards the caller must give it a parent to keep it alive.
    auto* layer = new (std::nothrow) GardenScrollLayer();
    if (layer == nullptr)
        return nullptr;
    if (!layer->initWithQuroId(quroId)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Texture2D* GardenScrollLayer::roomTexture(int quroId)
{
    // The id is padded to four digits: 12 gives "room/ro_0012.png".
    const std::string path = uitext::format("room/ro_%04d.png", { quroId });
    return engine::Director::getInstance()->getTextureCache()->addImage(path);
}

engine::Vec2 GardenScrollLayer::bedPosition(int lineNo, int stepNo)
{
    return engine::Vec2(kStepX * static_cast<float>(stepNo) - kStepX, kLineY - kLineY * static_cast<float>(lineNo));
}

std::string GardenScrollLayer::bedLook(bool gardened, bool open, const std::string& suffix)
{
    // Gardened is tested first, so a gardened bed is "clear_" whatever open says. An open one with
    // suffix "a" gives "layout_set_ga_frower/act_a".
    return std::string("layout_set_ga_frower/") + (gardened ? "clear_" : open ? "act_" : "off_") + suffix;
}

bool GardenScrollLayer::initWithQuroId(int quroId_)
{
    quroId = quroId_;
    if (!engine::Layer::init())
        return false;
    engine::Node* container = engine::Node::create();
    container->setContentSize(engine::Size(kContentWidth, kContentHeight));
    container->setPosition(engine::Vec2(0, -834));
    scrollView = engine::extension::ScrollView::create(engine::Size(kViewWidth, kViewHeight), container);
    scrollView->setDirection(engine::extension::ScrollView::Direction::BOTH);
    scrollView->setBounceable(false);
    scrollView->setDelegate(this);
    // The offset is the view height less the content height, 836 - 1670 = -834, so the view starts
    // at the top left of the content, where the first bed stands.
    scrollView->setContentOffset(engine::Vec2(0, -834));
    addChild(scrollView);
    anim::Player* background = makePlayer("ga_bg/bg", 0);
    background->setPosition(engine::Vec2(kContentWidth / 2, kContentHeight / 2));
    container->addChild(background);
    // Roads, start mark and beds share this origin, which lets bedPosition count from the first
    // bed. They are added in drawing order, so the beds lie over the roads.
    engine::Node* origin = engine::Node::create();
    origin->setPosition(engine::Vec2(150, 1450));
    container->addChild(origin);
    roadNode = engine::Node::create();
    origin->addChild(roadNode);
    anim::Player* start = makePlayer("ga_start/start", 0);
    start->setPosition(engine::Vec2(0, 150));
    origin->addChild(start);
    bedNode = engine::Node::create();
    origin->addChild(bedNode);
    // Comes last because it fills roadNode and bedNode, which must exist by then.
    setFlowerbed();
    return true;
}

void GardenScrollLayer::setFlowerbed()
{
    // Emptying both nodes first makes the call repeatable; it also takes away an effect still
    // hanging in bedNode. When the state, the master row or the tree is missing, the garden stays
    // empty.
    roadNode->removeAllChildren();
    bedNode->removeAllChildren();
    const GardeningInfo* state = gardeningInfo();
    const QuroMast* quro = quroMast(quroId);
    if (state == nullptr || quro == nullptr || state->getTreeRows(quro->gardeningTreeId) == nullptr)
        return;
    const bool owned = owns(quroId);
    for (int line = 1; line <= GardeningInfo::GARDEN_LINE_COUNT; ++line)
        for (int step = 1; step <= GardeningInfo::GARDEN_STEP_COUNT; ++step) {
            // A place without a row gets neither road nor bed, and the others keep their
            // positions.
            const GardeningTreeMast* row = state->getTreeRow(quro->gardeningTreeId, line, step);
            if (row == nullptr)
                continue;
            const bool gardened = state->isGardened(quroId, line, step);
            const bool open = state->isBedOpen(quroId, line, step, owned);
            const std::string suffix = state->getColorSuffix(state->getMaterialGroupMast(row->materialGroupId));
            // A road is lit by the bed it leads to, not by the one it comes from.
            const std::string on = gardened || open ? "on" : "off";
            anim::Player* road = nullptr;
            // Each bed brings the one road that leads into it: the start piece for the first bed,
            // a vertical piece from the line above for step 1 of later lines, and a horizontal
            // piece from the step before for the rest.
            if (line == 1 && step == 1) {
                road = makePlayer("ga_road/road_start", 0);
                road->setPosition(engine::Vec2::ZERO);
            } else if (step == 1) {
                road = makePlayer("ga_road/road_" + on + "_y", 0);
                road->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
                road->setPosition(engine::Vec2(0, 2 * kLineY - kLineY * static_cast<float>(line)));
            } else {
                road = makePlayer("ga_road/road_" + on + "_x", 0);
                road->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
                // The left edge is anchored at the bed before: for step 3, x is 738 - 492 = 246,
                // which is where step 2 stands.
                road->setPosition(
                    engine::Vec2(kStepX * static_cast<float>(step) - 2 * kStepX, kLineY - kLineY * static_cast<float>(line)));
            }
            roadNode->addChild(road);
            anim::Player* bed = makePlayer(bedLook(gardened, open, suffix), 1);
            bed->setPosition(bedPosition(line, step));
            bedNode->addChild(bed, 0, step + 5 * line);
            hideOverlays(bed);
            // A bed that is not yet open gets its button as well; saying why it cannot be gardened
            // is left to the confirm dialog. A gardened bed takes no tap and shows no badge.
            if (!gardened) {
                const int q = quroId;
                bed->makeButton("button_ga-tree", [this, q, line, step](anim::CustomSprite*) {
                    // A drag of the tree is no tap on a bed.
                    if (scrollView != nullptr && scrollView->isDragging())
                        return;
                    EventManager::dispatchConfirmGardenEvent(q, line, step);
                });
                bed->setPartVisible("ui_ga_badge_ok", state->canAffordBed(quroId, line, step));
            }
            showReward(bed, *row, gardened, quroId);
        }
}

anim::Player* GardenScrollLayer::findBed(int lineNo, int stepNo) const
{
    // Null when the place had no row, when the beds are not built, or when the child is no player.
    return bedNode != nullptr ? dynamic_cast<anim::Player*>(bedNode->getChildByTag(stepNo + 5 * lineNo)) : nullptr;
}

void GardenScrollLayer::gardeningEffect(int quroId_, int lineNo, int stepNo, const std::function<void()>& done)
{
    anim::Player* bed = findBed(lineNo, stepNo);
    // The marks come back only with the next setFlowerbed, so done has to lead there.
    if (bed != nullptr)
        hideOverlays(bed);
    const GardeningInfo* state = gardeningInfo();
    const QuroMast* quro = quroMast(quroId_);
    const GardeningTreeMast* row
        = state != nullptr && quro != nullptr ? state->getTreeRow(quro->gardeningTreeId, lineNo, stepNo) : nullptr;
    // Without a row the suffix falls back to "a", so an effect can still be tried.
    const std::string suffix
        = row != nullptr ? state->getColorSuffix(state->getMaterialGroupMast(row->materialGroupId)) : "a";
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(kGardeningSe);
    anim::Player* effect = anim::Player::create();
    effect->setData(kData);
    const std::string anime = "eff_gardening/gardening_" + suffix;
    if (bed == nullptr || !effect->hasAnime(anime)) {
        // Without the effect nothing would ever end the sequence.
        engine::log("GardenScrollLayer: no gardening effect for bed (%d, %d); going on", lineNo, stepNo);
        // In this case done runs before gardeningEffect returns, so the caller must not count on
        // it coming later.
        if (done)
            done();
        return;
    }
    effect->play(anime, 1, 0);
    effect->setPosition(bedPosition(lineNo, stepNo));
    bedNode->addChild(effect);
    // The effect is handed to removeNextFrame together with done, rather than removed here while
    // its own callback is still running.
    effect->setPlayEndCallback([this, effect, done](anim::Player*) {
        CommonUtil::removeNextFrame(bedNode, effect, done);
    });
}

// --- GardenMainDialog ---------------------------------------------------------------------------

GardenMainDialog* GardenMainDialog::create(int quroId, int lineNo, int stepNo)
{
    return makeDialogWith<GardenMainDialog>(
        [=](GardenMainDialog* dialog) { return dialog->initWithQuroId(quroId, lineNo, stepNo); });
}

GardenMainDialog* GardenMainDialog::createWithAnimMode(int quroId, int mode)
{
    // The mode is set before the init, so that the labels asked for from then on are those of the
    // paging animation. Line and step 0 mean that no bed is confirmed on opening and that the
    // arrows stay.
    return makeDialogWith<GardenMainDialog>([=](GardenMainDialog* dialog) {
        dialog->animMode = mode;
        return dialog->initWithQuroId(quroId, 0, 0);
    });
}

void GardenMainDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

const char* GardenMainDialog::getOpenLabel() const
{
    // All four label getters read animMode at the moment they are asked. A dialog made with mode 1
    // opens with "return_in"; opened() then resets the mode, so the close button plays "close",
    // while an arrow sets the mode again just before closing.
    return animMode == ANIM_RETURN ? "return_in" : animMode == ANIM_FORWARD ? "forward_in" : "open";
}

const char* GardenMainDialog::getOpenedLabel() const
{
    // Must test the same modes as getOpenLabel, since it names the end of the animation started
    // there.
    return animMode == ANIM_RETURN ? "return_in_end" : animMode == ANIM_FORWARD ? "forward_in_end" : "opened";
}

const char* GardenMainDialog::getCloseLabel() const
{
    return animMode == ANIM_RETURN ? "return_out" : animMode == ANIM_FORWARD ? "forward_out" : "close";
}

const char* GardenMainDialog::getClosedLabel() const
{
    return animMode == ANIM_RETURN ? "return_out_end" : animMode == ANIM_FORWARD ? "forward_out_end" : "closed";
}

void GardenMainDialog::playOpenCloseSe(bool isOpen)
{
    // Opening plays the garden's own sound in place of the base's; closing keeps the base's.
    if (!isOpen) {
        BaseDialog::playOpenCloseSe(false);
        return;
    }
    if (anim::HostServices* host = anim::hostServices())
        host->playSe(kOpenSe);
}

bool GardenMainDialog::initWithQuroId(int quroId_, int lineNo_, int stepNo_)
{
    quroId = quroId_;
    lineNo = lineNo_;
    stepNo = stepNo_;
    // Everything below works on player, so an init that leaves it null counts as failed.
    if (!BaseDialog::init() || player == nullptr)
        return false;
    makeButton(player, "button_common_info", [this](anim::CustomSprite*) {
        // The buttons answer only while the dialog is active, which keeps them still during the
        // effect.
        if (!isActive())
            return;
        BaseDialog* help = createFeatureDialog("OptionTutorialIndexDialog", { { "page", engine::Value(kHelpPage) } });
        if (help == nullptr) {
            engine::log("GardenMainDialog: no help index; the garden stays as it is");
            return;
        }
        openDialogOnTop(help, nullptr);
    });
    // A garden opened for one bed cannot be paged. Both numbers must be nonzero; with only one of
    // them set this is a plain opening, and opened() applies the same test.
    if (lineNo != 0 && stepNo != 0) {
        player->setPartVisible("button_common_return", false);
        player->setPartVisible("button_common_forward", false);
    } else {
        makeButton(player, "button_common_return", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            // Set before close, because getCloseLabel chooses the closing animation from it.
            animMode = ANIM_RETURN;
            close(static_cast<EResultCode>(103));
        });
        makeButton(player, "button_common_forward", [this](anim::CustomSprite*) {
            if (!isActive())
                return;
            animMode = ANIM_FORWARD;
            close(static_cast<EResultCode>(104));
        });
    }
    // Both the services and the picture may be null; the layout's placeholder then stays.
    engine::Texture2D* picture = uirole::iconServices() != nullptr ? uirole::iconServices()->getQuroTexture(quroId) : nullptr;
    // An owned character is drawn inside the waiting animation. One not owned is drawn in the
    // dialog's own layout, with that animation hidden and the ungained part shown instead.
    if (owns(quroId)) {
        if (anim::Player* chara = player->getPartPlayer("ch_anm_garden_wait_1"); chara != nullptr && picture != nullptr)
            chara->replaceCellMapTexture("ch_dummy", picture);
    } else {
        if (picture != nullptr)
            player->replaceCellMapTexture("ch_dummy", picture);
        player->setPartVisible("ch_anm_garden_wait_1", false);
        player->setPartVisible("ch_0000_ungained", true);
    }
    const QuroMast* quro = quroMast(quroId);
    // Without a master row the text is still formatted, with an empty name.
    const std::string name = uitext::format(
        uirole::textSource().getText("LS_TEXT_FORMAT_GARDEN_NAME"), { quro != nullptr ? quro->quroName : std::string() });
    CommonUtil::setNameTextOnPart(player, "systemfont_reward", name, engine::Vec2(0.5f, 0.5f), 27);
    // If the frame, its anchor part or the layer is missing, the dialog opens all the same with
    // scrollLayer null. Later steps therefore test scrollLayer before using it.
    if (anim::Player* frame = player->getPartPlayer("ga_tree_frame"); frame != nullptr && frame->getPart("anc_list_item")) {
        scrollLayer = GardenScrollLayer::create(quroId);
        if (scrollLayer != nullptr) {
            // One view height below the anchor, so that the top edge of the view meets it.
            scrollLayer->setPosition(engine::Vec2(0, -GardenScrollLayer::kViewHeight));
            frame->addChildToPart("anc_list_item", scrollLayer, 0);
        }
    }
    // Receives the event sent by a bed's button and passes on the character named in it.
    eventManager.addConfirmGardenEventListener(
        [this](int quroOfBed, int line, int step) { confirmGarden(quroOfBed, line, step); });
    return true;
}

void GardenMainDialog::opened()
{
    // The paging animation is over by now; left set, the mode would give the close button a paging
    // animation.
    animMode = ANIM_NORMAL;
    BaseDialog::opened();
    // Waits until the base has finished opening, because confirmGarden does nothing while the
    // dialog is inactive.
    if (lineNo != 0 && stepNo != 0)
        confirmGarden(quroId, lineNo, stepNo);
}

anim::CustomSprite* GardenMainDialog::getTutorialFocusPart(int type, int& sizeIndex)
{
    // Only type 1001 is answered; otherwise sizeIndex is left as the caller set it.
    if (type != 1001 || player == nullptr)
        return nullptr;
    sizeIndex = 2;
    return player->getPart("button_common_close2_1");
}

void GardenMainDialog::confirmGarden(int quro, int line, int step)
{
    if (!isActive())
        return;
    // Once the garden tutorial is cleared, a tutorial that is playing must be another one, and
    // beds do not answer during it. Before that, taps pass even while a tutorial plays.
    if (tutorialCleared(kGardenTutorial) && uirole::tutorials().isPlaying())
        return;
    GardenConfirmDialog* confirm = GardenConfirmDialog::create(quro, line, step);
    if (confirm == nullptr)
        return;
    openDialogOnTop(confirm, [this, quro, line, step](EResultCode result) {
        if (result != RESULT_OK)
            return;
        HttpInfo* http = HttpInfo::getInstance();
        if (http == nullptr)
            return;
        // The dialog may have gone by the time the answer or the effect comes.
        std::weak_ptr<BaseWnd*> alive = _alive;
        // The weak pointer keeps nothing alive. The dialog is there only if the lock succeeds and
        // the pointer it holds is not null.
        const auto still = [alive] {
            const std::shared_ptr<BaseWnd*> held = alive.lock();
            return held && *held != nullptr;
        };
        // Nothing of this dialog may be touched before still() has been asked, scrollLayer
        // included.
        const auto go = [this, still, quro, line, step] {
            if (!still())
                return;
            // Keeps further taps away until the reward has been shown. Every way through
            // afterEffect must therefore run the closed handler, which makes the dialog active
            // again.
            setActive(false);
            if (scrollLayer == nullptr) {
                afterEffect(quro, line, step);
                return;
            }
            scrollLayer->gardeningEffect(quro, line, step, [this, still, quro, line, step] {
                if (still())
                    afterEffect(quro, line, step);
            });
        };
        // The garden does not change until the answer comes. The answer's data is not read here;
        // the rebuild takes the new look from GardeningInfo.
        http->reqGardeningResult([go](HttpData*) { go(); }, quro, line, step);
    });
}

void GardenMainDialog::afterEffect(int quro, int line, int step)
{
    const GardeningInfo* state = gardeningInfo();
    const QuroMast* mast = quroMast(quro);
    const GardeningTreeMast* row
        = state != nullptr && mast != nullptr ? state->getTreeRow(mast->gardeningTreeId, line, step) : nullptr;
    // Makes the handler that runs when the result dialog closes. The two early exits below call it
    // directly, so the beds are rebuilt and the dialog is active again even when no result is
    // shown.
    const auto closed = [this](int32_t commodityId) {
        return [this, commodityId](EResultCode) {
            if (scrollLayer != nullptr)
                scrollLayer->setFlowerbed();
            setActive(true);
            // Undoes the setActive(true) above when a room reward makes the room tutorial due, so
            // that no bed can be tapped as it starts.
            if (commodityId == GardeningInfo::kBackgroundCommodity && !tutorialCleared(kRoomTutorial)
                && MapBaseWnd::isTutorialDue(kRoomTutorial)) {
                setActive(false);
                startTutorial(kRoomTutorial);
            }
            // After a score-up reward, a tutorial already playing is taken up again;
            // running.tutorialId is read only when getCurrentStep has succeeded.
            uirole::TutorialStep running;
            if (commodityId == GardeningInfo::kScoreUpCommodity && uirole::tutorials().isPlaying()
                && uirole::tutorials().getCurrentStep(running))
                playTutorial(running.tutorialId);
        };
    };
    if (row == nullptr) {
        // The bed has no row to reward: the garden goes on, rebuilt.
        engine::log("GardenMainDialog: no row for bed (%d, %d); the beds are rebuilt", line, step);
        closed(0)(RESULT_OK);
        return;
    }
    BaseDialog* result = nullptr;
    // Used only in the log line for a missing dialog, so each case sets it along with result; the
    // default case keeps this value.
    const char* name = "RewardBagGetListDialog";
    switch (row->commodityId) {
    case GardeningInfo::kLimitBreakCommodity:
        name = "GardeningResultScoreLevelLimitBreakDialog";
        result = GardeningResultScoreLevelLimitBreakDialog::create(quro, row->amount);
        break;
    case GardeningInfo::kScoreUpCommodity:
        name = "GardeningResultScoreUpDialog";
        result = GardeningResultScoreUpDialog::create(quro, row->amount);
        break;
    case GardeningInfo::kBackgroundCommodity:
        name = "GardeningResultGetRoomBgDialog";
        result = GardeningResultGetRoomBgDialog::create(quro, quro);
        break;
    default:
        result = RewardBagGetListDialog::create({ RewardValue { row->commodityId, row->paramId, row->amount } });
        break;
    }
    if (result == nullptr) {
        // A result that cannot be shown must not leave the garden untouchable.
        engine::log("GardenMainDialog: no %s; the beds are rebuilt", name);
        closed(row->commodityId)(RESULT_OK);
        return;
    }
    openDialogOnTop(result, closed(row->commodityId));
}
