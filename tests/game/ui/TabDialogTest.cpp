// Tab dialogs: selecting a tab marks its button and shows its page part, and only its page.
#include "game/ui/BaseTabDialog.h"

#include "anim/CustomSprite.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Both tab parts are instances of the same button animation, whose labels put the states on frames
// 0, 2, 4 and 6. The page parts are plain parts, there to be shown or hidden.
const char* kTabs = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "dlg", "parts": [{"name": "root"}, {"name": "tab_a", "type": 3, "instance": "btn/b"},
     {"name": "tab_b", "type": 3, "instance": "btn/b"}, {"name": "page_a"}, {"name": "page_b"}],
   "animations": [{"name": "d", "frames": 2}]}]})";

class Page : public TabSubLayer {
public:
    // A new object starts with one reference. On failure release() destroys it; on success
    // autorelease() gives that reference to the pool, so the page lives on only if the dialog
    // retains it.
    static Page* create()
    {
        auto* p = new Page();
        if (!p->initWithPlayer(nullptr)) {
            p->release();
            return nullptr;
        }
        p->autorelease();
        return p;
    }
    void onTabSelected() override { ++selections; }
    int selections = 0;
};

class TabsDialog : public BaseTabDialog {
public:
    static TabsDialog* create()
    {
        auto* d = new TabsDialog();
        if (!d->init()) {
            d->release();
            return nullptr;
        }
        d->autorelease();
        return d;
    }
    std::string getDataKey() const override { return "ui_tabs"; }
    std::string getAnimePackName() const override { return "dlg"; }
    std::string getAnimationName() const override { return "d"; }
    // The raw pointers a and b own nothing. They stay usable because makeTab ties the pages to the
    // dialog, which the test confirms through getParent().
    void initTabs() override
    {
        a = Page::create();
        b = Page::create();
        makeTab("tab_a", "page_a", a);
        makeTab("tab_b", "page_b", b);
    }
    Page* a = nullptr;
    Page* b = nullptr;
};

class TabDialogTest : public uitest::WindowTest { };

TEST_F(TabDialogTest, SelectingATabMarksItsButtonAndShowsOnlyItsPage)
{
    // The data must be registered under the name getDataKey() returns before the dialog is
    // created.
    ASSERT_EQ(registry()->addData(project("ui_tabs", kTabs)), "ui_tabs");
    TabsDialog* dialog = TabsDialog::create();
    ASSERT_NE(dialog, nullptr);
    root->addChild(dialog);
    dialog->initTabs();
    anim::Player* p = dialog->player;
    p->play("dlg/d", 0, 0); // keep applying frames so that part states follow the overrides
    // Advances one frame first, because overrides reach the part states only when a frame is
    // applied. A "+" is a button that can be pressed and "-" the selected one, which is disabled.
    auto state = [&] {
        p->update(1.0f / 30);
        std::string s;
        for (const char* tab : { "a", "b" }) {
            anim::PartStateInfo page;
            const bool shown = p->getPartState(page, std::string("page_") + tab) && page.visible;
            s += std::string(tab) + (p->getPart(std::string("tab_") + tab)->isButtonEnabled() ? "+" : "-")
                + (shown ? "shown " : "hidden ");
        }
        return s;
    };
    dialog->selectTab("tab_a");
    EXPECT_EQ(state(), "a-shown b+hidden ");
    // Selecting the current tab again changes nothing on screen but still calls onTabSelected,
    // hence two selections.
    dialog->selectTab("tab_a");
    EXPECT_EQ(state(), "a-shown b+hidden ");
    EXPECT_EQ(dialog->a->selections, 2);
    dialog->selectTab("tab_b");
    EXPECT_EQ(state(), "a+hidden b-shown ");
    // An unknown name leaves no tab selected: both buttons are enabled again and both pages
    // hidden.
    dialog->selectTab("none");
    EXPECT_EQ(state(), "a+hidden b+hidden ");
    EXPECT_EQ(dialog->a->getParent(), dialog);
    // A hidden page stays a child of the dialog, so it has to refuse touches itself.
    EXPECT_FALSE(dialog->a->onTouchBegan(nullptr, nullptr));
}

} // namespace
