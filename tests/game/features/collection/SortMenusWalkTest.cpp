// The sort menus of the character list, the room list and the gacha lineup, opened on the map:
// each order's word drawn whole on its row and tall enough to read at the default window, and a
// touch beside the rows leaves the menu without a choice.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/features/collection/QuroListSortDialog.h"
#include "game/features/gacha/GachaInfoDialog.h"
#include "game/map/MapWndNormal.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/collection/CollectionMapWalk.h"
#include "tests/game/features/gacha/GachaPixels.h"
#include "tests/support/features/DrawnWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Columns: the menu, how it is made, the part player its rows stand in (empty: the dialog's own),
// its rows, its sort button, and the result a touch beside them leaves (the character list's menu applies what was
// chosen so far, so it closes with 0).
struct SortMenu {
    const char* name;
    std::function<BaseDialog*()> make;
    const char* rowsIn;
    int rows;
    const char* button;
    EResultCode leftWith;
};

// 12 window pixels, in design points.
constexpr int kDenseLetterHeight = 24;

class SortMenusWalk : public CollectionMapWalk, public ::testing::WithParamInterface<SortMenu> { };

engine::Label* sortWordOn(anim::CustomSprite* part)
{
    if (part != nullptr)
        for (engine::Node* child : part->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                return label;
    return nullptr;
}

TEST_P(SortMenusWalk, EachOrderReadsWholeAndATouchBesideTheRowsLeavesTheMenu)
{
    const SortMenu& menu = GetParam();
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    BaseDialog* dialog = menu.make();
    ASSERT_NE(dialog, nullptr);
    EResultCode result = static_cast<EResultCode>(-1);
    map->openDialogOnTop(dialog, [&result](EResultCode code) { result = code; });
    ASSERT_TRUE(runUntil([dialog] { return dialog->isActive(); }));
    frames.steps(20);
    shot(std::string("sort_menu_") + menu.name);
    anim::Player* rows = *menu.rowsIn != '\0' ? dialog->player->getPartPlayer(menu.rowsIn) : dialog->player;
    ASSERT_NE(rows, nullptr);
    const testsupport::Frame frame = testsupport::Frame::readSurface();
    for (int n = 1; n <= menu.rows; ++n) {
        const std::string name = "button_sort_list_" + std::to_string(n);
        SCOPED_TRACE(name);
        anim::Player* row = rows->getPartPlayer(name);
        ASSERT_NE(row, nullptr);
        engine::Label* word = sortWordOn(row->getPart("ui_systemfont_sort"));
        ASSERT_NE(word, nullptr) << "the row names its order";
        const engine::Rect wordBox = walk::drawnBox(word);
        const engine::Rect face = walk::drawnBox(row->getPart("normal") != nullptr ? row->getPart("normal")
                                                                                   : rows->getPart(name));
        EXPECT_GE(wordBox.getMinX(), face.getMinX()) << word->getString() << ": its first letter on the row";
        EXPECT_LE(wordBox.getMaxX(), face.getMaxX()) << word->getString() << ": its last letter on the row";
        // The words are drawn in brown ink, the chosen order's in a lighter red.
        const int tall = std::max(gachapixels::inkRows(frame, wordBox, { 124, 97, 74, 255 }),
            gachapixels::inkRows(frame, wordBox, { 210, 120, 92, 255 }));
        // Dense Japanese and Chinese letters (目 of 注目順) keep their strokes from about 12
        // window pixels; Latin ones read from 9.
        const std::string text = word->getString();
        const bool dense = std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
        EXPECT_GE(tall, dense ? kDenseLetterHeight : featureroad::kLeastLetterHeight) << text;
    }
    // The sort button names the order on its plate, whole.
    anim::Player* button = dialog->player->getPartPlayer(menu.button);
    ASSERT_NE(button, nullptr);
    engine::Label* order = sortWordOn(button->getPart("ui_systemfont_sort"));
    ASSERT_NE(order, nullptr);
    const engine::Rect plate = walk::drawnBox(button->getPart("ui_sort_plate"));
    const engine::Rect orderBox = walk::drawnBox(order);
    EXPECT_GE(orderBox.getMinX(), plate.getMinX()) << order->getString() << ": its first letter on the plate";
    EXPECT_LE(orderBox.getMaxX(), plate.getMaxX()) << order->getString() << ": its last letter on the plate";
    // Beside the rows, below the last one, inside the menu's frame.
    const engine::Rect last = walk::drawnBox(rows->getPart("button_sort_list_" + std::to_string(menu.rows)));
    const engine::Vec2 beside = walk::toScreen(engine::Vec2(last.getMidX(), last.getMinY() - 40));
    tapAt(beside.x, beside.y);
    EXPECT_TRUE(runUntil([&result] { return result != static_cast<EResultCode>(-1); }, 300)) << "the menu closed";
    EXPECT_EQ(result, menu.leftWith);
}

const SortMenu kMenus[] = {
    { "characters", [] { return static_cast<BaseDialog*>(QuroListSortDialog::create(0, false)); }, "dlg_sort_ch", 4,
        "button_sort", RESULT_OK },
    { "rooms", [] { return static_cast<BaseDialog*>(BgListSortDialog::create(0)); }, "dlg_sort_bg", 2,
        "button_sort", RESULT_CANCEL },
    { "lineup", [] { return static_cast<BaseDialog*>(GachaQuroSortDialog::create(0)); }, "", 3,
        "button_sort_l", RESULT_CANCEL },
};

INSTANTIATE_TEST_SUITE_P(Menus, SortMenusWalk, ::testing::ValuesIn(kMenus),
    [](const ::testing::TestParamInfo<SortMenu>& shown) { return std::string(shown.param.name); });

} // namespace
