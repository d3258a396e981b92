/*
 * Builds one animation player and dresses its parts for a super piece kind and the current turn
 * direction. create() allocates the node and leaves the setup to initWithKind(). A failure on the
 * way gives null, and success gives an autoreleased node.
 */
#include "game/puzzle/QuroNotice.h"

#include "anim/Player.h"
#include "game/puzzle/PiecePlayer.h"
#include "game/puzzle/PuzzleServices.h"

#include <new>

QuroNotice* QuroNotice::create(int kind, int quroId)
{
    auto* notice = new (std::nothrow) QuroNotice();
    if (!notice)
        return nullptr;
    if (!notice->initWithKind(kind, quroId)) {
        notice->release();
        return nullptr;
    }
    // The caller gets no reference of its own, so it must add the node to a parent or retain it.
    notice->autorelease();
    return notice;
}

const char* QuroNotice::getItemCell(int kind, bool turned)
{
    switch (kind) {
    case 10002:
        return turned ? "ch_item_line_turn" : "ch_item_line";
    // The two line kinds mirror each other: 10003 when turned shows the same cell as 10002 when
    // not turned.
    case 10003:
        return turned ? "ch_item_line" : "ch_item_line_turn";
    case 20000:
        return turned ? "ch_item_rainbow_l" : "ch_item_rainbow_r";
    default:
        return "";
    }
}

bool QuroNotice::initWithKind(int kind, int)
{
    if (!init())
        return false;
    anim::Player* player = createPiecePlayer();
    if (!player || !player->setData("ch_puzzle"))
        return false;
    player->play("ch_tap_item_notice/ch_tap_item_notice", 1, 0);
    player->setPartVisible("ch_item_rainbow_dummy", kind == 20000);
    player->setPartVisible("ch_dummy", false);
    player->setPartVisible("ch_glow_dummy", false);
    const bool turned = PuzzleServices::turnDirection() != 0;
    const char* cell = getItemCell(kind, turned);
    if (*cell)
        player->setPartCell("ch_item_circle", "ch_common", cell);
    if (kind == 20000)
        player->setPartCell(
            "ch_item_rainbow_dummy", "ch_dummy", turned ? "ch_item_rainbow_0000_l" : "ch_item_rainbow_0000_r");
    addChild(player);
    _player = player;
    return true;
}
