// Typing and clicking in the game's own loop, by real X key and pointer events: a friend code typed
// into the search box (Backspace, Return, a click outside ending the edit) is what the box shows
// after; and the click that gives the window its focus back acts on what it hits.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/platform/linux/CCDirectorCaller.h"
#include "engine/ui/UIEditBox.h"
#include "engine/ui/UIEditBoxImpl.h"
#include "engine/ui/UIWidget.h"
#include "game/features/friends/FriendDialog.h"
#include "game/features/friends/FriendTabs.h"
#include "game/features/options/OptionDialog.h"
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
    // The X input focus given to the game window, or taken from it.
    void focusGame(bool on)
    {
        XSetInputFocus(display, on ? gameWindow() : DefaultRootWindow(display), RevertToParent, CurrentTime);
        XSync(display, False);
    }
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
        return settled(name,
            [words, &seen] {
                engine::ui::EditBox* box = codeBox();
                seen = box != nullptr ? featureroad::drawnWords(box) : "no box";
                return box != nullptr && seen == words && box->getText() == words;
            },
            10);
    }

    // What is typed once the box edits.
    std::string frameTyping;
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
            clickScreen(engine::Vec2(box.getMidX(), box.getMinY() - 3 * box.size.height));
        },
        [] { return codeBox() != nullptr && !editing(); }));
    steps.push_back(boxShows("the box shows the longer code", "AB19Z", seen));

    EXPECT_EQ(walk(steps), "") << "the box shows \"" << seen << "\"";
    EXPECT_FALSE(stalled);
}

TEST_F(KeysAndFocusWalk, TheClickThatGivesTheWindowItsFocusBackActsOnWhatItHits)
{
    std::vector<gameloop::Step> steps = toTheMap();
    steps.push_back(act("the game window has the focus", [this] { focusGame(true); }, [] { return appActive(); }));
    steps.push_back(act("the focus goes elsewhere", [this] { focusGame(false); }, [] { return !appActive(); }));
    // The focus and the click reach the game together, as a click on a window behind another does
    // with a window manager that gives the focus on click.
    steps.push_back(act(
        "one click on Options gives the focus back and opens the menu",
        [this] {
            XSetInputFocus(display, gameWindow(), RevertToParent, CurrentTime);
            clickPart(walk::runningScene(), "button_all_foot_option");
            XSync(display, False);
        },
        [] {
            auto* menu = walk::findNode<OptionDialog>(walk::runningScene());
            return appActive() && menu != nullptr && menu->isActive();
        }));
    steps.back().patience = 20;

    EXPECT_EQ(walk(steps), "");
    EXPECT_FALSE(stalled);
}

} // namespace
