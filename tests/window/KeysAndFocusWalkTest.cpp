// Typing and clicking in the game's own loop, by real X key and pointer events: a friend code typed
// into the search box (Backspace, Return, a click outside ending the edit) and a nickname typed
// into the name entry are what the boxes show after; and the click that gives the window its focus
// back acts on what it hits; and a wheel turned over a list scrolls that list alone, not a list
// under a dialog.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/extension/CCScrollView.h"
#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/ui/UIEditBox.h"
#include "engine/ui/UIEditBoxImpl.h"
#include "engine/ui/UIWidget.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerData.h"
#include "game/api/TutorialInfo.h"
#include "game/features/friends/FriendDialog.h"
#include "game/features/friends/FriendTabs.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/features/options/OptionDialog.h"
#include "game/features/options/OptionTutorialDialogs.h"
#include "game/features/profile/ProfileSetUserNameDialog.h"
#include "game/map/MapBaseWnd.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/ListLayer.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/LabelWords.h"
#include "tests/window/GameLoopWalk.h"

namespace {

class KeysAndFocusWalk : public gameloop::GameLoopWalk {
protected:
    // Keys as the keyboard sends them, through the X server's test extension (xdotool's words:
    // "type TEXT", "key BackSpace").
    static void xdotool(const std::string& words)
    {
        const std::string command = "xdotool " + words;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // The X input focus given to the game window, or to another window beside it.
    void focusGame(bool on)
    {
        if (!on && other == 0) {
            other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 40, 40, 0, 0, 0xffffff);
            XMapWindow(display, other);
            XSync(display, False);
        }
        XSetInputFocus(display, on ? gameWindow() : other, RevertToParent, CurrentTime);
        XSync(display, False);
    }
    bool gameHasFocus() const { return SDL_GetKeyboardFocus() == sdlWindow && appActive(); }
    static bool appActive()
    {
        return engine::DirectorCaller::hasInstance() && engine::DirectorCaller::getInstance()->isAppActive();
    }
    static engine::ui::EditBox* codeBox()
    {
        auto* tab = walk::findNode<FriendTabSearch>(walk::runningScene());
        return tab != nullptr ? tab->getEditBox() : nullptr;
    }
    static bool editing() { return codeBox() != nullptr && codeBox()->getImpl()->isEditing(); }
    // The middle of a node on the touch space.
    static engine::Vec2 middleOf(engine::Node* node)
    {
        const engine::Rect box = engine::ui::WidgetUtils::convertBoundingBoxToScreen(node);
        return engine::Vec2(box.getMidX(), box.getMidY());
    }
    // A step that holds once the code box shows these words and does not edit.
    static gameloop::Step boxShows(const std::string& name, const std::string& words, std::string& seen)
    {
        return settled(
            name,
            [words, &seen] {
                engine::ui::EditBox* box = codeBox();
                seen = box != nullptr ? featureroad::drawnWords(box) : "no box";
                return box != nullptr && seen == words && box->getText() == words;
            },
            10);
    }

    // What is typed once the box edits.
    std::string frameTyping;
    Window other = 0;
    std::thread hand;
    std::atomic<bool> lostFocus { false };
};

TEST_F(KeysAndFocusWalk, AFriendCodeTypedIntoTheSearchBoxIsWhatItShows)
{
    std::vector<gameloop::Step> steps = toTheMap();
    std::string seen;
    steps.push_back(act(
        "the friend screen opens on its search tab",
        [] {
            // NOTE: the sample world puts another button in the footer's friend slot; this is the
            // notice that button would send.
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_OpenFriendSearch");
        },
        [] {
            auto* dialog = walk::findNode<FriendDialog>(walk::runningScene());
            return dialog != nullptr && dialog->isActive() && codeBox() != nullptr;
        }));
    steps.push_back(act(
        "a click on the code box begins its edit",
        [this] {
            focusGame(true);
            clickScreen(middleOf(codeBox()));
        },
        [] { return editing(); }));
    steps.push_back(act(
        "a code is typed, a key rubbed out and Return pressed",
        [] {
            xdotool("type --delay 40 ab12");
            xdotool("key --delay 40 BackSpace");
            xdotool("type --delay 40 9");
            xdotool("key Return");
        },
        [] { return codeBox() != nullptr && !editing(); }));
    steps.push_back(boxShows("the box shows the code typed, in capitals", "AB19", seen));
    steps.push_back(act(
        "the box is clicked again and a letter added",
        [this] {
            clickScreen(middleOf(codeBox()));
            frameTyping = "z";
        },
        [this] {
            if (!editing())
                return false;
            if (!frameTyping.empty())
                xdotool("type " + frameTyping);
            frameTyping.clear();
            return featureroad::drawnWords(codeBox()).find("AB19Z") != std::string::npos;
        }));
    steps.push_back(act(
        "a click beside the box ends its edit",
        [this] {
            const engine::Rect box = engine::ui::WidgetUtils::convertBoundingBoxToScreen(codeBox());
            // Left of the box, on the page's plain ground.
            clickScreen(engine::Vec2(box.getMinX() - 50, box.getMidY()));
        },
        [] { return codeBox() != nullptr && !editing(); }));
    steps.push_back(boxShows("the box shows the longer code", "AB19Z", seen));

    EXPECT_EQ(walk(steps), "") << "the box shows \"" << seen << "\"";
    EXPECT_FALSE(stalled);
}

TEST_F(KeysAndFocusWalk, ANicknameTypedIntoTheNameEntryIsWhatItShows)
{
    const auto entryBox = [] {
        auto* entry = walk::findNode<ProfileSetUserNameDialog>(walk::runningScene());
        return entry != nullptr && entry->isActive() ? entry->getEditBox() : nullptr;
    };
    std::vector<gameloop::Step> steps = toTheMap();
    std::string seen;
    steps.push_back(act(
        "back on the map after the first clear, the name entry opens",
        [] {
            // As the return from the first stage's board leaves the map.
            ClientState::getInstance()->getPlayerData()->addStage(1, 1000, 1, 0);
            auto* scene = walk::findNode<MapScene>(walk::runningScene());
            dynamic_cast<MapWndNormal*>(scene->getWnd())->checkAndPlayTutorial([] {});
        },
        [entryBox] { return entryBox() != nullptr; }));
    steps.push_back(act(
        "a click on the name box begins its edit",
        [this, entryBox] {
            focusGame(true);
            clickScreen(middleOf(entryBox()));
        },
        [entryBox] { return entryBox() != nullptr && entryBox()->getImpl()->isEditing(); }));
    steps.push_back(act(
        "a name is typed, a key rubbed out and Return pressed",
        [] {
            xdotool("type --delay 40 Testerr");
            xdotool("key BackSpace");
            xdotool("key Return");
        },
        [entryBox] { return entryBox() != nullptr && !entryBox()->getImpl()->isEditing(); }));
    steps.push_back(settled("the box shows the name typed", [entryBox, &seen] {
        engine::ui::EditBox* box = entryBox();
        seen = box != nullptr ? featureroad::drawnWords(box) : "no box";
        return box != nullptr && seen == "Tester" && box->getText() == std::string("Tester");
    }));

    EXPECT_EQ(walk(steps), "") << "the box shows \"" << seen << "\"";
    EXPECT_FALSE(stalled);
}

TEST_F(KeysAndFocusWalk, TheClickThatGivesTheWindowItsFocusBackActsOnWhatItHits)
{
    std::vector<gameloop::Step> steps = toTheMap();
    steps.push_back(act(
        "the game window has the focus", [this] { focusGame(true); }, [this] { return gameHasFocus(); }));
    // An inactive game runs no frames, so the hand works beside the loop: the focus goes to
    // another window, and once the game has let it go, the focus and one click on Options reach
    // the game together, as a click on a window behind another does with a window manager that
    // gives the focus on click.
    steps.push_back(act(
        "the focus goes elsewhere, then one click on Options gives it back and opens the menu",
        [this] {
            focusGame(false);
            const Window game = gameWindow();
            const engine::Vec2 at
                = windowPoint(*walk::buttonPoint(walk::findPart(walk::runningScene(), "button_all_foot_option")));
            hand = std::thread([this, game, at] {
                for (int i = 0; i < 300 && appActive(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                lostFocus = !appActive();
                Display* own = XOpenDisplay(nullptr);
                XSetInputFocus(own, game, RevertToParent, CurrentTime);
                xscreen::click(own, game, static_cast<int>(at.x), static_cast<int>(at.y));
                XSync(own, False);
                XCloseDisplay(own);
            });
        },
        [this] {
            auto* menu = walk::findNode<OptionDialog>(walk::runningScene());
            return gameHasFocus() && menu != nullptr && menu->isActive();
        }));
    steps.back().patience = 20;

    EXPECT_EQ(walk(steps), "");
    EXPECT_FALSE(stalled);
    if (hand.joinable())
        hand.join();
    EXPECT_TRUE(lostFocus) << "the game never let the focus go";
}

TEST_F(KeysAndFocusWalk, AWheelTurnedOverTheHelpListScrollsThatListAlone)
{
    using engine::extension::ScrollView;
    const auto helpList = [] {
        auto* index = walk::findNode<OptionTutorialIndexDialog>(walk::runningScene());
        return index != nullptr && index->isActive() ? walk::findNode<ScrollView>(index) : nullptr;
    };
    ScrollView* map = nullptr;
    float mapBefore = 0;
    float listBefore = 0;
    std::vector<gameloop::Step> steps = toTheMap();
    steps.push_back(act(
        "Options opens",
        [this, &map, &mapBefore] {
            focusGame(true);
            auto* scene = walk::findNode<MapScene>(walk::runningScene());
            map = scene != nullptr ? walk::findNode<ScrollView>(scene->getWnd()) : nullptr;
            mapBefore = map != nullptr ? map->getContentOffset().y : 0;
            clickPart(walk::runningScene(), "button_all_foot_option");
        },
        [] {
            auto* menu = walk::findNode<OptionDialog>(walk::runningScene());
            return menu != nullptr && menu->isActive();
        }));
    steps.push_back(act(
        "the help list opens at its top",
        [this] { clickPart(walk::findNode<OptionDialog>(walk::runningScene()), "button_all_opt_tutorial_1"); },
        [helpList] { return helpList() != nullptr; }));
    steps.push_back(act(
        "the wheel is turned down once over the list",
        [this, helpList, &listBefore] {
            ScrollView* list = helpList();
            listBefore = list->getContentOffset().y;
            const engine::Rect view = list->getViewRect();
            const engine::Vec2 at = windowPoint(walk::toScreen(engine::Vec2(view.getMidX(), view.getMidY())));
            xscreen::movePointer(display, gameWindow(), static_cast<int>(at.x), static_cast<int>(at.y));
            xdotool("click 5");
        },
        [helpList, &listBefore] { return helpList() != nullptr && helpList()->getContentOffset().y > listBefore; }));
    steps.push_back(settled("the list rests within its ends, the map under it where it was",
        [helpList, &map, &mapBefore] {
            ScrollView* list = helpList();
            if (list == nullptr || list->isScrolling())
                return false;
            const float y = list->getContentOffset().y;
            return y <= list->maxContainerOffset().y && y >= list->minContainerOffset().y
                && (map == nullptr || map->getContentOffset().y == mapBefore);
        }));

    EXPECT_EQ(walk(steps), "");
    EXPECT_FALSE(stalled);
    EXPECT_NE(map, nullptr) << "no map found under the dialog";
}

// A dialog on the gift box is modal: the wheel turned over it where the box's list lies under it
// leaves the list where it was, and once the dialog is closed the same turn scrolls the list, also
// in a window of another shape.
TEST_F(KeysAndFocusWalk, AWheelTurnedOverADialogOnTheGiftBoxLeavesTheBoxsListWhereItWas)
{
    const auto box = [] {
        auto* dialog = walk::findNode<GiftListDialog>(walk::runningScene());
        return dialog != nullptr && dialog->tableView != nullptr ? dialog : nullptr;
    };
    const auto asking = [] {
        auto* ask = walk::findNode<GiftAskGetAllDialog>(walk::runningScene());
        return ask != nullptr && ask->isActive();
    };
    float listBefore = 0;
    // Low in the list's view, off the question in the middle of the screen; or in the view's far
    // corner, which a pointer placed at another scale than the touches' would miss.
    const auto turnOverTheList = [this, box, &listBefore](bool corner) {
        ListLayer* list = box()->tableView;
        listBefore = list->getContentOffset().y;
        const engine::Rect view = list->getViewRect();
        const engine::Vec2 world(corner ? view.getMaxX() - 20 : view.getMidX(), view.getMinY() + 20);
        // A window of another shape is letterboxed.
        const engine::Vec2 at = windowPoint(walk::toScreen(world));
        xscreen::movePointer(display, gameWindow(), static_cast<int>(at.x), static_cast<int>(at.y));
        xdotool("click 5");
    };
    std::vector<gameloop::Step> steps = toTheMap();
    // A new player's box holds more gifts than it shows at once; it opens after the first clear,
    // here at once.
    steps.push_back(act(
        "the gift box's footer button is on",
        [] {
            TutorialInfo::getInstance()->addCleared(kGiftboxTutorialId);
            auto* scene = walk::findNode<MapScene>(walk::runningScene());
            if (auto* map = scene != nullptr ? dynamic_cast<MapBaseWnd*>(scene->getWnd()) : nullptr)
                map->updateFooterButtons();
        },
        [] { return true; }));
    steps.push_back(act(
        "the gift box opens from the footer, its list longer than its view",
        [this] {
            focusGame(true);
            clickPart(walk::runningScene(), "button_all_foot_gift_1");
        },
        [box] {
            GiftListDialog* dialog = box();
            return dialog != nullptr && dialog->isActive()
                && dialog->tableView->minContainerOffset().y < dialog->tableView->maxContainerOffset().y;
        }));
    steps.push_back(act(
        "Receive all asks first", [this, box] { clickPart(box(), "button_all_get_all"); }, asking));
    steps.push_back(act(
        "the wheel is turned over the question, above the box's list", [turnOverTheList] { turnOverTheList(false); },
        asking));
    steps.push_back(settled("the box's list under the question stays where it was",
        [box, asking, &listBefore] { return asking() && box()->tableView->getContentOffset().y == listBefore; }));
    steps.push_back(act(
        "the question is closed",
        [this] {
            if (auto point = walk::dismissPoint(walk::topDialog()))
                clickScreen(*point);
        },
        [box, asking] { return !asking() && box()->isActive(); }));
    steps.push_back(act(
        "the same turn with nothing over the list scrolls it", [turnOverTheList] { turnOverTheList(false); },
        [box, &listBefore] { return box()->tableView->getContentOffset().y > listBefore; }));
    steps.push_back(act(
        "the window is made wider than the design's shape",
        [this] {
            XResizeWindow(display, gameWindow(), 600, 800);
            XFlush(display);
        },
        [this] {
            return static_cast<int>(window->getFrameSize().width) == 600
                && static_cast<int>(window->getFrameSize().height) == 800;
        }));
    steps.push_back(act(
        "in the resized window the wheel over the list's far corner scrolls it",
        [turnOverTheList] { turnOverTheList(true); },
        [box, &listBefore] { return box()->tableView->getContentOffset().y > listBefore; }));

    EXPECT_EQ(walk(steps), "");
    EXPECT_FALSE(stalled);
}

} // namespace
