// One frame of the board map mid-walk: the own icon moving between squares, five friends' icons
// and the treasure chest, with the window's clocks and the board scroll; updated, visited and
// rendered on the built resources. The anchor is the board animation player alone, updated,
// visited and rendered in the same run; "ratio" is the window's frame time over the board's.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "bench/support/BenchGL.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCRenderer.h"
#include "game/api/ClientState.h"
#include "game/api/FriendInfo.h"
#include "game/api/GameData.h"
#include "game/api/SugorokuInfo.h"
#include "game/features/boardgame/SugorokuIndoorMapWnd.h"
#include "game/master/EventSugorokuBoardBlockMast.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

// Silences the board: playBoardSe is overridden to do nothing, so sounds requested through it cost
// nothing in the measured frames.
class BenchBoard : public SugorokuIndoorMapWnd {
public:
    // Two-step creation: a board whose init fails is deleted and null returned, while a good one
    // is handed out autoreleased, so the caller must retain it to keep it past the next pool
    // clear.
    static BenchBoard* make()
    {
        auto* board = new BenchBoard();
        if (!board->initWithCode(static_cast<ECreateCode>(7))) {
            delete board;
            return nullptr;
        }
        board->autorelease();
        return board;
    }

protected:
    void playBoardSe(int) override { }
};

// Gives the client everything the board is built from, so it runs after the client becomes the
// current instance and before BenchBoard::make.
void fillBoard(ClientState& client)
{
    GameData* game = client.getGameData();
    game->setPlayMode(GameData::kSugorokuMode);
    game->setEventId("sg001");
    SugorokuInfo* info = client.getSugorokuInfo();
    // The values cycle so that the squares differ. Block 12, for example, gets 12 % 11 = 1, then
    // 101 because it is even, and 1 + 12 % 6 = 1 at the end; blocks 11 and 22 get 0 from the first
    // remainder.
    for (int block = 1; block <= 25; ++block) {
        auto* row = new EventSugorokuBoardBlockMast();
        row->setData(1, block, block % 11, block % 2 == 0 ? 101 : 0, 0, "", 1 + block % 6);
        info->eventSugorokuBoardBlockMastMap.add(row);
    }
    SugorokuData& data = info->getData();
    data.boardMapId = 1;
    // The walk started later goes from square 3 to square 23, which stays inside the 25 rows added
    // above.
    data.blockId = 3;
    data.sugorokuLap = 2;
    data.addItemData(7000, 10);
    FriendInfo* friends = client.getFriendInfo();
    // Each friend needs both a player record and a board entry under the same id. The last
    // argument runs 5, 8, 11, 14, 17, so the five stand on different squares, all within the 25.
    for (int i = 0; i < 5; ++i) {
        FriendData record;
        record.setPlayerId("f" + std::to_string(i));
        friends->setFriendData(record);
        data.addFriendData("f" + std::to_string(i), 1, 1, 5 + i * 3);
    }
}

void BM_BoardFrameOverBoardPlayer(benchmark::State& state)
{
    std::string skip;
    if (benchsupport::drawingResources(750, 1334, "ma/ma_sg001.abp", skip).empty()) {
        state.SkipWithError(skip.c_str());
        return;
    }
    for (const char* project : { "ui/ui_menu_sugoroku.abp", "ui/ui_map_user.abp" })
        anim::ResourceManager::getInstance()->addData(project);
    ClientState client;
    // The client lives on this function's stack, so each way out from here on has to put the
    // previous instance back, or the global would point to a dead object.
    ClientState* previous = ClientState::setInstance(&client);
    fillBoard(client);

    BenchBoard* board = BenchBoard::make();
    if (board == nullptr) {
        state.SkipWithError("the board was not built");
        ClientState::setInstance(previous);
        return;
    }
    board->retain();
    board->onEnter();
    // A walk of twenty squares keeps the icon moving through the measured frames.
    board->playMyIconMove(23, [] {});

    anim::Player* anchor = anim::Player::create();
    anchor->setData("ma_sg001");
    anchor->play("layout_map_all_sg001/map_all", 0, 0);
    anchor->retain();

    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    const float dt = 1.0f / 60;
    using Steady = std::chrono::steady_clock;
    Steady::duration boardTime {}, anchorTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        // The scheduler's tick counts towards the board's time only; the anchor is driven by its
        // own update alone.
        director->getScheduler()->update(dt);
        board->update(dt);
        board->visit(renderer, engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        // Rendering inside each span draws what that side has just queued, so neither side pays
        // for the other's commands. Both visits also pass the same dirty flag and identity matrix,
        // which keeps the two comparable.
        renderer->render();
        const auto t1 = Steady::now();
        anchor->update(dt);
        anchor->visit(renderer, engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        renderer->render();
        const auto t2 = Steady::now();
        boardTime += t1 - t0;
        anchorTime += t2 - t1;
    }
    if (anchorTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(boardTime.count()) / static_cast<double>(anchorTime.count());
    state.counters["friend_icons"] = static_cast<double>(board->getFriendIcons().size());
    // Tells the reader of the results how far the walk had come when the last frame was measured.
    state.counters["icon_square"] = board->getMyIconBlockId();

    anchor->release();
    // The board leaves and is released while its client is still the current instance; only then
    // is the previous one restored.
    board->onExit();
    board->release();
    ClientState::setInstance(previous);
}

} // namespace

// A fixed count makes the run independent of the machine's speed: 600 frames of 1/60 s are ten
// seconds of board time, so the same stretch of the walk is measured every time.
BENCHMARK(BM_BoardFrameOverBoardPlayer)->Iterations(600);
