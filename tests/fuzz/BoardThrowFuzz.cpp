// Fuzz target: any text as the answer to a throw of the die on a built board window, headless
// over the built content. The first byte picks the square and lap the board stands on, the die,
// and how the player closes the dialogs the throw opens; the rest is the answer. The board has
// two board maps with squares of every kind. However the answer reads, the throw must end: the
// window active and not rolling, or closed with 409, or the API client's error dialog up (from
// which the app leaves for the title).
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/features/boardgame/BoardGameFeature.h"
#include "game/features/boardgame/SugorokuIndoorMapWnd.h"
#include "game/features/event/EventFeature.h"
#include "tests/fuzz/FuzzDialogHost.h"
#include "tests/game/features/boardgame/BoardGameFixture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using fuzzdialogs::check;

// Frames a throw may take: the longest walk with every dialog closed at once is far shorter.
constexpr int kFrameBudget = 6000;

struct Target : fuzzdialogs::Host {
    Target()
        : Host("zq2-fuzz-board-throw", "ui/ui_menu_sugoroku.abp", boardtest::boardTables())
    {
        registerBoardGameFeature(features);
        // The letter square's dialog is the event framework's.
        registerEventFeature(features);
        boardtest::addDicePrices();
    }

    // The board's entries by the plain insert (the event-list reader keeps none of them).
    void holdEvent()
    {
        GameData::getInstance()->setPlayMode(GameData::kSugorokuMode);
        GameData::getInstance()->setEventId(boardtest::kEventId);
        if (EventInfo::getInstance()->getEventDataByType(boardtest::kEventId, 25) == nullptr)
            boardtest::insertBoardEntries();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Target t;
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    const std::string answer(reinterpret_cast<const char*>(data + 1), size - 1);
    t.reset();
    t.holdEvent();

    // The board as an open answer left it.
    t.http->reqGetSugorokuInfo([](HttpData*) {}, 1, 0);
    check(t.answerFront("{\"systemResultCode\":0," + boardtest::openAnswer(1 + choice % 25, 1 + (choice >> 5)).substr(1)));
    t.drainServer();
    t.http->clearRequests();
    t.http->setBlocked(false);

    fuzzdialogs::HeldScene scene;
    std::optional<EResultCode> closedWith;
    SugorokuIndoorMapWnd* board = SugorokuIndoorMapWnd::create(static_cast<ECreateCode>(0));
    check(board != nullptr);
    scene.get()->addChild(board);
    t.current.window = board;
    scene.get()->onEnter();
    board->open([&closedWith](EResultCode result) { closedWith = result; });
    for (int i = 0; i < 120 && !board->isActive(); ++i)
        t.step();

    const int errorsBefore = t.presenter.opened;
    board->rollDice((choice & 16) != 0 ? 7003 : SugorokuIndoorMapWnd::kNormalDice);
    (void)t.answerFront(answer);

    // The player closes whatever the throw opens, with OK or a cancel as the first byte says.
    const EResultCode closeCode = (choice & 8) != 0 ? RESULT_CANCEL : RESULT_OK;
    bool ended = false;
    for (int i = 0; i < kFrameBudget && !ended; ++i) {
        t.step();
        if (board->isClosing() || closedWith.has_value()) {
            check(board->getCloseResult() == static_cast<EResultCode>(409));
            ended = true;
        } else if (BaseDialog* dialog = featureroad::topDialogBelow(board)) {
            if (dialog->isActive())
                dialog->close(closeCode);
        } else if (t.presenter.opened > errorsBefore || (board->isActive() && !board->isRolling() && i > 5)) {
            ended = true;
        }
    }
    check(ended);
    t.current.window = nullptr;
    return 0;
}
