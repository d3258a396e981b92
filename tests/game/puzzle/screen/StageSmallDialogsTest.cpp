// The stage dialogs' small dialogs: the free-item list (eight that end first, earliest first),
// the free-item end dialog, the skip confirmation, the rainbow date forms and the campaign
// dialogs' buttons.
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCClock.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"
#include "game/api/FreeItemInfo.h"
#include "tests/game/puzzle/screen/OnlineSession.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using stagetest::OnlineSession;

// Runs each test against its own ClientState, installed as the global instance for the length of
// the test and linked to an online session, so the dialogs read the data the test puts in.
class StageSmallDialogsTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be checked here. State then stays null, which TearDown relies on.
        if (IsSkipped() || HasFatalFailure())
            return;
        state = std::make_unique<ClientState>();
        // The instance that was active before is kept so that TearDown can put it back.
        previous = ClientState::setInstance(state.get());
        state->setSessionHost(&session);
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        // A null state means SetUp stopped early and replaced nothing. Without the check, the null
        // in previous would be installed over the real instance.
        if (state != nullptr)
            ClientState::setInstance(previous);
    }

    std::unique_ptr<ClientState> state;
    ClientState* previous = nullptr;
    OnlineSession session;
};

TEST_F(StageSmallDialogsTest, FreeItemListShowsTheEightThatEndFirst)
{
    // The end dates are built from the live clock at whole minutes ahead, so none of the running
    // items expires during the test.
    const int64_t now = engine::Clock::getInstance()->systemMilliseconds();
    FreeItemInfo* items = state->getFreeItemInfo();
    // Ten running items ending in reverse id order, and one that has ended.
    for (int32_t i = 0; i < 10; ++i)
        items->set(301 + i, now + (10 - i) * 60'000LL);
    // Ended 1 ms ago, this item would sort to the very front if the list did not drop it.
    items->set(400, now - 1);
    ItemFreeListDialog* list = ItemFreeListDialog::create();
    ASSERT_NE(list, nullptr);
    const auto& rows = list->getRows();
    // Must be an ASSERT, because front() and back() below need a filled list.
    ASSERT_EQ(rows.size(), ItemFreeListDialog::kMaxRows);
    // Id 301 + i ends in 10 - i minutes: 310 after one minute, 303 after eight. Ids 302 and 301,
    // with nine and ten minutes, fall off the end.
    EXPECT_EQ(rows.front().commodityId, 310);
    EXPECT_EQ(rows.back().commodityId, 303);
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].expireDate, rows[i].expireDate);

    // With no items left the dialog is still created, only with no rows.
    items->clear();
    ItemFreeListDialog* empty = ItemFreeListDialog::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getRows().empty());
}

TEST_F(StageSmallDialogsTest, ButtonsAndLayoutsOfTheSmallDialogs)
{
    using Buttons = std::vector<BaseDialog::DialogButton>;
    // Writes each button as parent/button=result; a null parent leaves the part before the slash
    // empty instead of building a string from null.
    const auto names = [](const Buttons& buttons) {
        std::vector<std::string> out;
        for (const BaseDialog::DialogButton& b : buttons)
            out.push_back(std::string(b.parentPart != nullptr ? b.parentPart : "") + "/" + b.buttonPart + "="
                + std::to_string(static_cast<int>(b.result)));
        return out;
    };
    // One vector serves all dialogs and is cleared before each later query, so buttons of an
    // earlier dialog cannot mix into the comparison.
    Buttons buttons;
    SkipConfirmDialog* skip = SkipConfirmDialog::create();
    ASSERT_NE(skip, nullptr);
    skip->getDialogButtons(buttons);
    EXPECT_EQ(names(buttons),
        (std::vector<std::string> {
            "dlg_skip_confirm/button_common_ok_1=0", "dlg_skip_confirm/button_common_cancel_1=1" }));

    // Id 0 must still give a usable dialog with its single button.
    ItemFreeEndDialog* none = ItemFreeEndDialog::create(0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getCommodityId(), 0);
    buttons.clear();
    none->getDialogButtons(buttons);
    EXPECT_EQ(names(buttons), (std::vector<std::string> { "dlg_item_free_end/button_common_ok_2=0" }));

    struct Rainbow {
        RainbowBaseDialog* dialog;
        const char* layout;
        const char* parent;
    };
    // All four dialogs are created up front because the check inside the loop needs the holder
    // names of the other three as well.
    const Rainbow rainbows[] = {
        { RainbowDateChangedDialog::create(), "dlg_event_end_1", "dlg_rainbow_end_dlg_rainbow_end_1" },
        { RainbowEndDialog::create(), "dlg_event_end_2", "dlg_rainbow_end_dlg_rainbow_end_2" },
        { RainbowDateChangedWithHighFlagDialog::create(), "dlg_event_end_3", "dlg_rainbow_end_dlg_rainbow_end_3" },
        { RainbowDateChangedWithNextAreaDialog::create(), "dlg_event_end_4", "dlg_rainbow_end_dlg_rainbow_end_4" },
    };
    for (const Rainbow& r : rainbows) {
        ASSERT_NE(r.dialog, nullptr) << r.layout;
        EXPECT_EQ(std::string(r.dialog->getLayoutName()), r.layout);
        buttons.clear();
        r.dialog->getDialogButtons(buttons);
        EXPECT_EQ(names(buttons), (std::vector<std::string> { std::string(r.parent) + "/button_common_ok_1=0" }));
        EXPECT_EQ(r.dialog->getAnimationName(), "anm_dlg_rainbow_end");
        // The forms share the animation: each shows its own holder and none of the others.
        anim::Player* shown = r.dialog->player;
        ASSERT_NE(shown, nullptr) << r.layout;
        // A step of 0 leaves the animation where it is, so visibility is checked without time
        // passing.
        shown->update(0);
        for (const Rainbow& other : rainbows) {
            anim::CustomSprite* holder = shown->getPart(other.parent);
            ASSERT_NE(holder, nullptr) << other.parent;
            // Both loops walk the same array by reference, so equal addresses mean the same row.
            // Each dialog is thus checked against four holders and only its own may be visible;
            // iterating by value would break this.
            EXPECT_EQ(holder->isVisible(), &other == &r) << r.layout << " shows " << other.parent;
        }
    }

    ClearCpEventContinueDialog* offer = ClearCpEventContinueDialog::create(25);
    ASSERT_NE(offer, nullptr);
    buttons.clear();
    offer->getDialogButtons(buttons);
    EXPECT_EQ(names(buttons),
        (std::vector<std::string> {
            "dlg_clearcp_con/button_num_ruby_change_2_1=0", "dlg_clearcp_con/button_common_cancel_1=1" }));
    EXPECT_FALSE(offer->isAcceptingTaps()) << "taps wait for the delayed opened step";

    ClearcpRewardDialog* reward = ClearcpRewardDialog::create(502, 0, 3);
    ASSERT_NE(reward, nullptr);
    buttons.clear();
    reward->getDialogButtons(buttons);
    EXPECT_EQ(names(buttons), (std::vector<std::string> { "dlg_clearcp_reward_dlg_clearcp_1/button_common_ok_1=0" }));
}

} // namespace
