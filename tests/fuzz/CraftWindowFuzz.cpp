// Fuzz target: any text as an answer to the built craft map, headless over the built content.
// The first byte picks the request it answers: the window's first state request, or, after a
// state the window was built on, the join, a craft, the cheer list, the photo, or a cheer or a
// friend offer sent from the cheer list; and how the player closes what opens over the window. However the answer reads, nothing is left waiting:
// the window ends active with nothing over it, or closed (back to the normal map, 406, 407), or
// the API client's error dialog is up (from which the app leaves for the title).
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "game/api/CraftInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/features/craft/CraftFeature.h"
#include "game/features/craft/CraftTeamDialogs.h"
#include "game/features/craft/CraftWnd.h"
#include "tests/fuzz/FuzzDialogHost.h"
#include "tests/game/features/craft/CraftEventTables.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using fuzzdialogs::check;

constexpr char kEventId[] = "cr001";
constexpr int64_t kDayMs = 86'400'000;
// One step is a quarter of a second for the animations and the clocks alike: an input costs a few
// dozen steps. Steps one answer may take: a craft's two effects and a rank-up with every dialog
// closed at once are far shorter.
constexpr float kStep = 0.25f;
constexpr int kFrameBudget = 240;

enum class Action { State, Join, Craft, Cheer, Photo, CheerSend, Offer };

struct Step {
    Action action;
    // The state the window is built on before the action (none for the state request itself).
    const char* state;
    // Where the held event stands: running, or ended an hour ago.
    bool ended;
    const char* button;
};

const char* const kNotJoined = R"({"systemResultCode":0,"dispStatus":0,"teamId":0})";
const char* const kTeam = R"({"systemResultCode":0,"dispStatus":1,"teamId":7,"deliverablesLevel":1,
    "teamCraftCount":4,"playerCraftItemList":[{"craftItemId":1,"amount":5},{"craftItemId":2,"amount":9},
    {"craftItemId":3,"amount":4}],"craftMessagePlayerList":[]})";

// The team's cheer list as the list opens on it, for a cheer or a friend offer sent from it.
const char* const kCheerList = R"({"systemResultCode":0,"craftTeamPlayerList":[
    {"playerId":"p1","userName":"a","pictureId":1,"friendStatus":2,"nextHelpRecoveryTime":0,"lastHelpReceiveTime":0,
     "titleId":0,"totalLoginDays":1,"stageId":1,"stageFlagCount":0,"stageGreatFlagCount":0,"stageRainbowFlagCount":0},
    {"playerId":"p2","userName":"b","pictureId":1,"friendStatus":0,"nextHelpRecoveryTime":0,"lastHelpReceiveTime":0,
     "titleId":0,"totalLoginDays":1,"stageId":1,"stageFlagCount":0,"stageGreatFlagCount":0,"stageRainbowFlagCount":0}]})";

const Step kSteps[] = {
    { Action::State, nullptr, false, nullptr },
    { Action::Join, kNotJoined, false, "button_craft_join" },
    { Action::Craft, kTeam, false, nullptr },
    { Action::Cheer, kTeam, false, "button_craft_cheer" },
    { Action::Photo, kTeam, true, "button_craft_photo" },
    { Action::State, nullptr, true, nullptr },
    { Action::CheerSend, kTeam, false, "button_craft_cheer" },
    { Action::Offer, kTeam, false, "button_craft_cheer" },
};

// The button part of that name anywhere in the window's players.
anim::CustomSprite* findButton(engine::Node* node, const std::string& name)
{
    if (auto* player = dynamic_cast<anim::Player*>(node))
        if (anim::CustomSprite* part = player->getPart(name))
            return part;
    for (engine::Node* child : node->getChildren())
        if (anim::CustomSprite* found = findButton(child, name))
            return found;
    return nullptr;
}

struct Target : fuzzdialogs::Host {
    Target()
        : Host("zq2-fuzz-craft-window", "ui/ui_menu_craft.abp", crafttest::craftEventTables())
    {
        registerCraftFeature(features);
        engine::Director::getInstance()->setAnimationInterval(kStep);
    }

    void coarseStep()
    {
        clock.advanceSeconds(kStep);
        engine::Director::getInstance()->getScheduler()->update(kStep);
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        http->update(kStep);
        if (serverAnswers)
            drainServer();
    }

    // The held craft event, running for a week or ended an hour ago.
    void holdCraftEvent(bool ended)
    {
        GameData::getInstance()->setEventId(kEventId);
        CraftInfo* craft = CraftInfo::getInstance();
        craft->heldCraftEventOverride = CraftInfo::HeldCraftEvent { kEventId, nowMs() + (ended ? -kDayMs / 24 : 7 * kDayMs), 0 };
    }

    // Steps until the window has been built and takes touches with nothing over it; what opens
    // on its own (rewards of an ended event) is closed as a player would.
    bool settle(CraftWnd* window, int budget)
    {
        for (int i = 0; i < budget; ++i) {
            BaseDialog* over = featureroad::topDialogBelow(window);
            if (window->isBuilt() && window->isActive() && over == nullptr && http->getFrontRequest() == nullptr)
                return true;
            if (over != nullptr && over->isActive())
                over->close(RESULT_OK);
            coarseStep();
        }
        return false;
    }
};

} // namespace

// fontconfig keeps its configuration for the process (the labels' font fallback).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Target t;
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    const Step& step = kSteps[choice % (sizeof(kSteps) / sizeof(kSteps[0]))];
    const EResultCode closeCode = (choice & 0x80) != 0 ? RESULT_CANCEL : RESULT_OK;
    const std::string answer(reinterpret_cast<const char*>(data + 1), size - 1);
    t.reset();
    t.holdCraftEvent(step.ended);

    fuzzdialogs::HeldScene scene;
    std::optional<EResultCode> closedWith;
    CraftWnd* window = CraftWnd::create(static_cast<ECreateCode>(5));
    check(window != nullptr);
    scene.get()->addChild(window);
    t.current.window = window;
    scene.get()->onEnter();
    window->open([&closedWith](EResultCode result) { closedWith = result; });
    const int errorsBefore = t.presenter.opened;

    // Nothing answers but the target until its own answer has been given.
    t.serverAnswers = false;
    if (step.state != nullptr) {
        check(t.answerFront(step.state));
        if (!t.settle(window, kFrameBudget)) {
            // A state that leaves the window waiting is itself a finding.
            check(closedWith.has_value() || window->isClosing() || t.presenter.opened > errorsBefore);
            t.serverAnswers = true;
            t.current.window = nullptr;
            return 0;
        }
        if (step.action == Action::Craft) {
            window->craft();
        } else {
            anim::CustomSprite* button = findButton(window, step.button);
            check(button != nullptr);
            button->tapButton();
        }
        if (step.action == Action::CheerSend || step.action == Action::Offer) {
            // The list opens on its answer; the target's answer goes to what is sent from it.
            check(t.answerFront(kCheerList));
            CraftCheerListDialog* list = nullptr;
            for (int i = 0; i < kFrameBudget && list == nullptr; ++i) {
                t.coarseStep();
                list = dynamic_cast<CraftCheerListDialog*>(featureroad::topDialogBelow(window));
                if (list != nullptr && !list->isActive())
                    list = nullptr;
            }
            check(list != nullptr);
            if (step.action == Action::CheerSend)
                list->memberCheer("p2", 1);
            else
                list->friendOffer("p2", 1);
        }
    }

    bool answered = false;
    bool ended = false;
    for (int i = 0; i < kFrameBudget && !ended; ++i) {
        if (!answered && t.answerFront(answer))
            answered = true;
        t.serverAnswers = answered;
        t.coarseStep();
        if (closedWith.has_value() || window->isClosing() || t.presenter.opened > errorsBefore) {
            ended = true;
        } else if (BaseDialog* over = featureroad::topDialogBelow(window)) {
            if (over->isActive())
                over->close(closeCode);
        } else if (answered && window->isActive() && t.http->getFrontRequest() == nullptr) {
            ended = i > 2;
        }
    }
    check(ended);
    t.serverAnswers = true;
    t.current.window = nullptr;
    return 0;
}
