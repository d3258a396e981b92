// The picture and title picker on the features' road: its lists from the player data, a choice
// shown at once, closing sends only what changed (to the embedded server), the initial picker's
// default start, and the scroll buttons' bounds.
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/profile/ProfileIconDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/UiFrameRoles.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/ScriptedAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// Opens the picture and title picker, touches cells and buttons, and compares the shared selection
// with the player's data and the requests sent. openPicker stores the closing code in closedWith,
// and closeByOk waits for it, so each close needs an openPicker before it. The selection changes
// at the touch, while the player's data follows when the picker closes.
class PickerWalk : public featureroad::FeatureWalkTest {
protected:
    PickerWalk()
        : FeatureWalkTest("profile")
    {
    }

    // Returns null when the dialog made is no picker or when there is no current map. The wait's
    // result is not checked here, so the picker is returned even if it never became active.
    ProfileIconDialog* openPicker(BaseDialog* made)
    {
        auto* picker = dynamic_cast<ProfileIconDialog*>(made);
        MapWndNormal* map = currentMap();
        if (picker == nullptr || map == nullptr)
            return nullptr;
        // Without this reset a second closeByOk in the same test would find the first picker's
        // code and return before the new one has closed.
        closedWith.reset();
        map->openDialogOnTop(picker, [this](EResultCode code) { closedWith = code; });
        runUntil([picker] { return picker->isActive(); });
        return picker;
    }

    // Touches the select button of a cell of the list, dragging the strip to it first.
    void choose(ListLayer* list, std::int64_t index)
    {
        EXPECT_TRUE(tapRowPart(list, index, "button_base_select", 10)) << "cell " << index;
    }

    // A failed tap returns false at once, without waiting for a close that cannot come.
    bool closeByOk()
    {
        return tapPart("button_common_ok_1") && runUntil([this] { return closedWith.has_value(); });
    }

    // Empty while the picker is open.
    std::optional<EResultCode> closedWith;
};

TEST_F(PickerWalk, AChoiceIsShownAtOnceAndClosingSendsOnlyWhatChanged)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    PlayerData* me = ClientState::getInstance()->getPlayerData();
    // Emptied first so that 7 is the one owned picture: ten defaults and this one make the 11
    // expected below.
    me->clearProfilePictureList();
    me->addProfilePicture(7);
    me->addTitle(1);
    me->addTitle(2);
    featureroad::ScriptedAnswers answers(*HttpInfo::getInstance());
    // Compares whole paths, so a longer path with the same beginning is not counted.
    const auto sentCount
        = [&answers](const char* path) { return std::count(answers.asked().begin(), answers.asked().end(), path); };

    ProfileIconDialog* picker = openPicker(createFeatureDialog("ProfileIconNormalDialog"));
    ASSERT_NE(picker, nullptr);
    // A reference to the shared object: after the second openPicker it shows that picker's choice
    // without being fetched again.
    const ProfileIconSelection& chosen = ProfileIconSelection::shared();
    ASSERT_EQ(chosen.pictures.size(), 11u) << "ten default pictures and the owned one";
    EXPECT_EQ(chosen.pictures.back(), ProfileIconSelection::Picture(7, 1));
    EXPECT_EQ(chosen.titles, (std::vector<int32_t> { 0, 1, 2 }));
    ASSERT_NE(picker->titleView, nullptr) << "the normal layout has a title list";
    EXPECT_FALSE(shot("picker").empty());

    // Nothing changed: closing sends nothing.
    ASSERT_TRUE(closeByOk());
    // Gives a wrongly sent request time to show up before the count.
    frames.steps(90);
    EXPECT_EQ(sentCount("/player/setPictureId") + sentCount("/player/setTitleId"), 0);

    // A title must be set, or choosing the no-title cell would change nothing and send nothing.
    me->setTitleId(2);
    picker = openPicker(createFeatureDialog("ProfileIconNormalDialog"));
    ASSERT_NE(picker, nullptr);
    // Cells 0 to 9 hold the defaults, so 10 is the owned picture. Its pair is (7, 1); the 1 tells
    // it from a default picture, whose second value is 0.
    choose(picker->tableView, 10);
    EXPECT_EQ(chosen.chosenPicture, ProfileIconSelection::Picture(7, 1));
    choose(picker->titleView, 0);
    EXPECT_EQ(chosen.chosenTitle, 0) << "the no-title cell";
    EXPECT_EQ(me->getTitleId(), 2) << "kept only when the picker closes";
    EXPECT_FALSE(shot("picker_chosen").empty());
    ASSERT_TRUE(closeByOk());
    // The local data is checked without waiting for the server; only the request counts below are
    // given time.
    EXPECT_EQ(me->getPictureId(), 7);
    EXPECT_EQ(me->getPictureIdFlg(), 1);
    EXPECT_EQ(me->getTitleId(), 0);
    // The player's own entry in FriendInfo is a second record that must follow the same choice.
    const FriendData* mine = FriendInfo::getInstance()->getMyPlayerData();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->getPictureId(), 7);
    EXPECT_EQ(mine->getTitleId(), 0);
    // Waits for the title's request; the picture's must have gone out by then, exactly once.
    ASSERT_TRUE(runUntil([&] { return sentCount("/player/setTitleId") == 1; }, 300));
    EXPECT_EQ(sentCount("/player/setPictureId"), 1);
}

TEST_F(PickerWalk, TheInitialPickerStartsOnADefaultPictureAndItsListsStopAtTheirEnds)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    ProfileIconDialog* picker = openPicker(uirole::tutorials().createIconInitialDialog());
    ASSERT_NE(picker, nullptr) << "the tutorial's first picker comes from the profile feature";
    const ProfileIconSelection& chosen = ProfileIconSelection::shared();
    EXPECT_EQ(chosen.chosenPicture.second, 0);
    EXPECT_GE(chosen.chosenPicture.first, 1);
    EXPECT_LE(chosen.chosenPicture.first, 10);
    ASSERT_NE(picker->tableView, nullptr);
    // Picture numbers start at 1 and cells at 0, so picture 4 is in cell 3.
    const float start = picker->tableView->cellAtIndexOffset(chosen.chosenPicture.first - 1).x;
    // The offset is zero or negative. If the view were 300 wide and cells 100, picture 5 would
    // start at 400 and give 300 - 500 = -200, its right edge on the view's edge; picture 2 would
    // give 300 - 200 = 100, cut to 0.
    EXPECT_EQ(picker->tableView->getContentOffset().x,
        std::min(picker->tableView->getViewSize().width - (start + ProfileIconDialog::kCellWidth), 0.0f))
        << "the chosen picture in view";
    // The start may be anywhere among the ten pictures, so the list is put at its beginning,
    // unanimated, before the buttons are tried.
    picker->tableView->setContentOffset(engine::Vec2(0, 0), false);
    ASSERT_TRUE(tapPart("button_xscroll_xscroll_l_1"));
    EXPECT_EQ(picker->tableView->getContentOffset().x, 0.0f) << "the left button at the start";
    ASSERT_TRUE(tapPart("button_xscroll_xscroll_r_1"));
    EXPECT_EQ(picker->tableView->getContentOffset().x, -ProfileIconDialog::kCellWidth);
    // More taps than there are default pictures, so that the list is pushed against its end.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(tapPart("button_xscroll_xscroll_r_1"));
    // A view of 300 over a content of 1000 ends at -700. A content narrower than the view would
    // give a positive number, which the min below turns into 0.
    const float end
        = picker->tableView->getViewSize().width - picker->tableView->getContainer()->getContentSize().width;
    EXPECT_FLOAT_EQ(picker->tableView->getContentOffset().x, std::min(end, 0.0f)) << "the right button at the end";
    EXPECT_FALSE(shot("picker_initial").empty());
}

} // namespace
