// The map's free-item list as a player reads it, over the real map: its rows' icons stand in
// their rows inside the dialog's frame, their times read on a plate of their own, and a list
// with no free item running says so in words rather than standing empty.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/FreeItemInfo.h"
#include "game/map/MapRoles.h"
#include "game/map/MapWndNormal.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/UiRoles.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct FreeListCase {
    const char* what;
    std::vector<std::int32_t> running; // commodities free for the next hours
};

void PrintTo(const FreeListCase& c, std::ostream* out)
{
    *out << c.what;
}

// Columns: what the case shows, the free items running.
const FreeListCase kFreeLists[] = {
    { "none", {} },
    { "two", { 311, 314 } },
    { "eight", { 311, 312, 313, 314, 411, 412, 413, 801 } },
};

class FreeItemListWalk : public featureroad::FeatureWalkTest, public ::testing::WithParamInterface<FreeListCase> {
protected:
    FreeItemListWalk()
        : FeatureWalkTest("fillcheck_free_items")
    {
    }
};

TEST_P(FreeItemListWalk, RowsStandInTheFrameTheirTimesReadAndAnEmptyListSaysSo)
{
    const FreeListCase& c = GetParam();
    launch();
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr);
    FreeItemInfo* items = ClientState::getInstance()->getFreeItemInfo();
    items->clear();
    const std::int64_t now = uirole::serverClock().getServerTime();
    for (std::size_t i = 0; i < c.running.size(); ++i)
        items->set(c.running[i], now + (static_cast<std::int64_t>(i) + 1) * 3'600'000LL);
    auto* dialog = dynamic_cast<ItemFreeListDialog*>(maprole::mapDialogs().createItemFreeListDialog());
    ASSERT_NE(dialog, nullptr);
    map->openDialogOnTop(dialog, nullptr);
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); })) << "opened";
    frames.steps(10);
    shot(std::string("free_items_") + c.what);

    const fillcheck::Reading reading = fillcheck::read(dialog);
    const testsupport::Frame frame = testsupport::Frame::readSurface();
    std::vector<std::string> faults = fillcheck::faultsOf(reading, "free items", frame);
    for (const std::string& fault : fillcheck::faultsOfInk(reading, "free items", frame))
        faults.push_back(fault);
    std::string list;
    for (const std::string& fault : faults)
        list += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << list;

    EXPECT_EQ(dialog->getRows().size(), c.running.size());
    // The line is a picture of our words: read by its part, not as a label.
    anim::Player* holder = dialog->player != nullptr ? dialog->player->getPartPlayer("dlg_item_free_list") : nullptr;
    ASSERT_NE(holder, nullptr);
    anim::CustomSprite* line = holder->getPart("ui_txt_item_free_none");
    ASSERT_NE(line, nullptr) << "a line for the list with no free item";
    EXPECT_EQ(line->isVisible(), c.running.empty()) << "the line says the list is empty exactly when it is";
}

INSTANTIATE_TEST_SUITE_P(Lists, FreeItemListWalk, ::testing::ValuesIn(kFreeLists),
    [](const ::testing::TestParamInfo<FreeListCase>& param) { return std::string(param.param.what); });

} // namespace
