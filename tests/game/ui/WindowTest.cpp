// Window and dialog lifecycle: labels, activity, close once, dialogs over windows and their
// results, z-orders, and windows whose animation lacks a label.
#include "tests/game/ui/UiTestSupport.h"

#include "anim/CustomSprite.h"
#include "engine/text/CCLabel.h"

#include <gtest/gtest.h>

namespace {

using uitest::TestDialog;

class WindowLifecycleTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the project and root are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        key = addProject("ui_test_window", {});
        ASSERT_EQ(key, "ui_test_window");
        wnd = BaseWnd::create();
        wnd->initPlayerWithLayout(key, "anm_window", "window");
        root->addChild(wnd);
    }

    std::string key;
    // Held by root once added, not by the fixture. A test that looks at the window after it has
    // left the tree has to retain it first.
    BaseWnd* wnd = nullptr;
};

TEST_F(WindowLifecycleTest, ActiveOnlyBetweenOpenedAndCloseAndTheCallbackRunsOnce)
{
    std::vector<int> results;
    wnd->open([&](EResultCode r) { results.push_back(r); });
    EXPECT_FALSE(wnd->isActive());
    // Opening takes more than four frames and at most six: the window is still inactive after 4
    // and active after 4 + 2. The other tests step 6 frames to get an active window.
    stepFrames(4);
    EXPECT_FALSE(wnd->isActive());
    stepFrames(2);
    EXPECT_TRUE(wnd->isActive());

    // Closing takes the window out of its parent, which could drop the last reference while the
    // checks below still use it.
    wnd->retain();
    wnd->close(RESULT_CANCEL);
    // The first close decides the result. This one comes while the closing is under way and must
    // neither replace RESULT_CANCEL nor run the callback again; closeIfActive below finds the
    // window inactive.
    wnd->close(RESULT_OK);
    EXPECT_FALSE(wnd->isActive());
    wnd->closeIfActive(RESULT_OK);
    stepFrames(10);
    EXPECT_EQ(results, (std::vector<int> { RESULT_CANCEL }));
    EXPECT_EQ(wnd->getParent(), nullptr);
    // A close after the window has left the tree must not bring the callback back either.
    wnd->close(RESULT_OK);
    stepFrames(10);
    EXPECT_EQ(results.size(), 1u);
    wnd->release();
}

TEST_F(WindowLifecycleTest, DialogResultReachesTheOpenerBeforeTheDialogLeaves)
{
    // No open() is needed for this: the window in the tree becomes active by stepping frames
    // alone.
    stepFrames(6);
    ASSERT_TRUE(wnd->isActive());
    TestDialog* first = TestDialog::create(key);
    TestDialog* second = TestDialog::create(key);
    ASSERT_NE(first, nullptr);
    bool sawChild = false;
    std::vector<int> results;
    wnd->openDialogOnTop(first, [&](EResultCode r) {
        results.push_back(r);
        // Asked inside the callback, because this is the moment that counts: the dialog must still
        // be a child of the window while its result is delivered.
        sawChild = wnd->hasChildWnd();
    });
    // Opened before the first dialog has finished opening, so both are counted at once. The player
    // is at z 0, hence the first dialog gets 1 and the second 2. A null callback is allowed.
    wnd->openDialogOnTop(second, nullptr);
    EXPECT_FALSE(wnd->isActive());
    EXPECT_EQ(wnd->getOpenDialogCount(), 2);
    EXPECT_EQ(first->getLocalZOrder(), 1);
    EXPECT_EQ(second->getLocalZOrder(), 2);
    stepFrames(6);
    EXPECT_TRUE(first->isActive());

    // Keeps the dialog alive past its removal, so that closedCount and the parent can still be
    // read.
    first->retain();
    first->closeIfActive(RESULT_CANCEL);
    stepFrames(6);
    EXPECT_EQ(results, (std::vector<int> { RESULT_CANCEL }));
    EXPECT_TRUE(sawChild);
    EXPECT_EQ(first->closedCount, 1);
    EXPECT_EQ(first->getParent(), nullptr);
    // Active again although the second dialog is still open.
    EXPECT_TRUE(wnd->isActive());
    EXPECT_EQ(wnd->getOpenDialogCount(), 1);
    first->release();
}

TEST_F(WindowLifecycleTest, DialogZOrderStaysBelowHeadersAndIgnoresNegativeChildren)
{
    struct Case {
        std::vector<int> children;
        int expected;
    };
    // the window's player sits at z 0
    const Case cases[] = { { {}, 1 }, { { 5, 1001 }, 6 }, { { -3 }, 1 }, { { 999, 1000 }, 1000 } };
    // The expected value is one above the highest child below 1000, counting the player's 0.
    // Children 5 and 1001 give 5 + 1 = 6, since 1001 is left out; -3 loses to the player and gives
    // 1; 999 and 1000 give 999 + 1 = 1000.
    for (const Case& c : cases) {
        BaseWnd* w = BaseWnd::create();
        for (int z : c.children)
            w->addChild(engine::Node::create(), z);
        EXPECT_EQ(w->getTopDialogZOrder(), c.expected);
    }
}

TEST_F(WindowLifecycleTest, NullAndInactiveOpeningsChangeNothing)
{
    wnd->openDialog(nullptr, nullptr, 2, nullptr);
    EXPECT_EQ(wnd->getOpenDialogCount(), 0);
    int made = 0;
    // The window is still opening here, so the factory must not even be called; made would show a
    // dialog that was built and then dropped.
    wnd->openDialogFromFactory(
        [&] {
            ++made;
            return TestDialog::create(key);
        },
        nullptr);
    // Here the dialog exists before the call, so the refusal shows only in the window having no
    // child.
    wnd->openDialogIfActive(TestDialog::create(key), nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(wnd->hasChildWnd());
    // Once the window is active, the same kind of factory call goes through, which shows that the
    // refusals above came from the inactive state.
    stepFrames(6);
    wnd->openDialogFromFactory([&] { return TestDialog::create(key); }, nullptr);
    EXPECT_TRUE(wnd->hasChildWnd());
}

TEST_F(WindowLifecycleTest, AWindowWithoutItsLabelsStillOpensAndCloses)
{
    testsupport::UiWindowLayout entry;
    // Only the "open" label exists, at frame 0, so no later label can signal the end of opening or
    // closing.
    entry.labels = { { "open", 0 } };
    const std::string bare = addProject("ui_test_bare", entry);
    BaseWnd* w = BaseWnd::create();
    w->initPlayerWithLayout(bare, "anm_window", "window");
    root->addChild(w);
    // With nothing to wait for, the window is active as soon as it is in the tree, before any
    // frame is stepped.
    EXPECT_TRUE(w->isActive());
    int calls = 0;
    w->open([&](EResultCode) { ++calls; });
    // The close also finishes within the call: the callback has run and the parent is gone with no
    // frame in between.
    w->close(RESULT_OK);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w->getParent(), nullptr);

    // A missing animation behaves the same.
    BaseWnd* missing = BaseWnd::create();
    missing->initPlayerWithLayout(bare, "anm_window", "nothing");
    EXPECT_TRUE(missing->isActive());
}

TEST_F(WindowLifecycleTest, ADialogOutlivingItsOpenerTouchesNothing)
{
    stepFrames(6);
    TestDialog* dialog = TestDialog::create(key);
    // This reference alone has to carry the dialog through the removal and the clearing of the
    // pool.
    dialog->retain();
    int calls = 0;
    wnd->openDialogOnTop(dialog, [&](EResultCode) { ++calls; });
    // The opener goes by another path and is destroyed; the dialog survives it.
    dialog->removeFromParent();
    root->removeChild(wnd);
    // Drops the references the pool still holds, so that none of them keeps the opener alive. From
    // here on wnd must not be used.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    // The dialog still runs its close callback, but with the opener gone the result must reach
    // nobody.
    dialog->callCloseCallback();
    EXPECT_EQ(calls, 0);
    dialog->release();
}

} // namespace

namespace {

class LabelledDialog : public NoTutorialBaseDialog {
public:
    static LabelledDialog* create(const std::string& key)
    {
        auto* d = new LabelledDialog();
        // The key has to be set before init(), which builds the player from the names returned by
        // the getters below.
        d->_key = key;
        if (!d->init()) {
            d->release();
            return nullptr;
        }
        d->autorelease();
        return d;
    }
    std::string getDataKey() const override { return _key; }
    std::string getAnimePackName() const override { return "anm_window"; }
    std::string getAnimationName() const override { return "window"; }
    // One entry names a part the animation has and the other a part it lacks, so the test also
    // covers a text with nowhere to go.
    void getDialogLabels(std::vector<DialogLabel>& entries) const override
    {
        entries.push_back({ nullptr, "body", "shown unchanged" });
        entries.push_back({ nullptr, "missing_part", "nowhere" });
    }

private:
    std::string _key;
};

TEST_F(WindowLifecycleTest, DescribedTextsGoOnTheirParts)
{
    LabelledDialog* dialog = LabelledDialog::create(key);
    ASSERT_NE(dialog, nullptr);
    anim::CustomSprite* body = dialog->player->getPart("body");
    ASSERT_NE(body, nullptr);
    // Exactly one child means that the text for the missing part did not land on this one instead.
    ASSERT_EQ(body->getChildrenCount(), 1u);
    auto* label = dynamic_cast<engine::Label*>(body->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "shown unchanged");
}

} // namespace
