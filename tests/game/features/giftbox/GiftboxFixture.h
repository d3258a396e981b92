// The gift box's tests: the app launched on the built content (its feature host, API client and
// client state in place), a window to open dialogs on, and a recorder of posted events.
#pragma once

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/scene/CCScene.h"
#include "game/ui/BaseWnd.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace giftboxtest {

// The custom events of the given names posted while it lives, in order.
class PostedEvents {
public:
    explicit PostedEvents(std::vector<std::string> names)
    {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const std::string& name : names)
            _listeners.push_back(dispatcher->addCustomEventListener(
                name, [this, name](engine::EventCustom*) { posted.push_back(name); }));
    }
    ~PostedEvents()
    {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (engine::EventListenerCustom* listener : _listeners)
            dispatcher->removeEventListener(listener);
    }
    int count(const std::string& name) const
    {
        return static_cast<int>(std::count(posted.begin(), posted.end(), name));
    }
    std::vector<std::string> posted;

private:
    std::vector<engine::EventListenerCustom*> _listeners;
};

// Every event a gift or reward dialog may post.
inline std::vector<std::string> giftEvents()
{
    return { "event_PlayGetClover", "event_PlayGetClover2", "event_PlayGetCoin", "event_PlayGetRuby",
        "event_PlayGetDinnerTicket", "event_UpdateSugorokuItem", "event_UpdateClover", "event_UpdateCoin",
        "event_UpdateRuby", "event_UpdateDinnerTicket", "event_CloseDialogGiftGet", "event_UpdateGiftBox" };
}

class GiftboxTest : public featureroad::FeatureWalkTest {
protected:
    GiftboxTest()
        : FeatureWalkTest("giftbox")
    {
    }
    void SetUp() override
    {
        FeatureWalkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Over the title, which stands until it is tapped: a steady scene to open dialogs over.
        window = launchToHostWindow();
        ASSERT_NE(window, nullptr) << "the title";
    }

    static bool shown(anim::Player* player, const std::string& part)
    {
        const anim::CustomSprite* sprite = player != nullptr ? player->getPart(part) : nullptr;
        return sprite != nullptr && sprite->isVisible();
    }
    static int shownNumber(anim::Player* host)
    {
        auto* cell = host != nullptr ? dynamic_cast<NumberSpriteCell*>(host->getChildByName("NumberSprite")) : nullptr;
        return cell != nullptr ? cell->getTargetValue() : -1;
    }
    // Steps the window's players (and everything under it) a few frames so part states apply.
    void settle(int count = 2)
    {
        for (int i = 0; i < count; ++i)
            frames.step(1.0f / 30);
    }

    // Opens the dialog on the window and plays until it takes touches.
    bool openAndSettle(BaseDialog* dialog, const BaseWnd::CloseCallback& onClose = nullptr)
    {
        window->openDialogOnTop(dialog, onClose);
        return runUntil([dialog] { return dialog->isActive(); }, 300);
    }

    BaseWnd* window = nullptr;
};

} // namespace giftboxtest
