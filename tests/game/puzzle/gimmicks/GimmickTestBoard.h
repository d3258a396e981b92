// A stepped board with the gimmick factory installed, a services double for the mission test,
// the facing and the tutorial, and a record of the posted mission events.
#pragma once

#include "../SteppedBoard.h"

#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/TurnResultLog.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "game/puzzle/gimmicks/QuroGimmickKinds.h"
#include "game/ui/EventManager.h"

#include <set>
#include <utility>

// Sets up a real board with no scene or stage around it and drives it by stepping the scheduler.
// The services double registers itself for as long as it lives, and tests change its plain fields
// to steer what the gimmicks are told. The fixture resets the shared state that outlives a test,
// such as the random engine, the moving piece registry and the turn log, then builds the board and
// enters it. TearDown undoes this in an order that keeps the board valid until it has left.
class GimmickServices : public PuzzleServices {
public:
    GimmickServices() { setInstance(this); }
    ~GimmickServices() override { setInstance(nullptr); }
    int getTurnDirection() const override { return direction; }
    bool isTutorialPlaying() const override { return tutorial; }
    bool isMissionTarget(GimmickId id, int) const override { return targets.count(id) != 0; }

    int direction = 0;
    bool tutorial = false;
    std::set<GimmickId> targets;
};

// Base for tests that place single gimmicks and call them directly. The services member is
// declared first, so it is registered before SetUp runs and destroyed after the other members.
class GimmickBoardTest : public testing::Test {
protected:
    void SetUp() override
    {
        getMovingPieceRegistry().clear();
        // A fixed seed makes random choices repeat from run to run.
        engine::getRandomEngine().seed(7);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcherWasEnabled = dispatcher->isEnabled();
        dispatcher->setEnabled(true);
        QuroGimmick::installBoardFactory();
        // An existing client state is used as it is. Only one created here is held in ownState,
        // and TearDown clears the instance pointer in that case alone, before the object is
        // destroyed with the fixture.
        if (!ClientState::getInstance()) {
            ownState = std::make_unique<ClientState>();
            ClientState::setInstance(ownState.get());
        }
        if (TurnResultLog* log = ClientState::getInstance()->getTurnResultLog())
            log->clearRecords();
        if (GimmickInfo* info = GimmickInfo::getInstance()) {
            info->resetNumberCounters();
            info->clearNumberJellyAdvanced();
        }
        // Keeps just the id of each posted mission event, in order, so a test can compare the
        // whole sequence.
        events.addDeleteMissionEventListener([this](int id, int, int, engine::Vec2, bool) { posted.push_back(id); });
        matrix = QuroMatrix::create([](int) {});
        // The fixture holds its own reference, which TearDown releases after onExit.
        matrix->retain();
        ASSERT_TRUE(matrix->buildGrid(5));
        // The board has no parent to enter it, so this is called by hand and paired with onExit in
        // TearDown.
        matrix->onEnter();
    }
    void TearDown() override
    {
        matrix->onExit();
        matrix->release();
        events.removeAllListeners();
        QuroMatrix::setGimmickFactory(nullptr);
        if (ownState)
            ClientState::setInstance(nullptr);
        getMovingPieceRegistry().clear();
        engine::Director::getInstance()->getEventDispatcher()->setEnabled(dispatcherWasEnabled);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
    }
    // Steps until the flag is set; fails past the budget instead of hanging.
    int stepUntil(const int& calls, int budget)
    {
        int n = 0;
        // The counter is taken by reference, so a callback that fires during a frame ends the
        // loop. The result is the number of frames stepped, 0 if the counter was already set;
        // callers check the counter itself to learn whether the callback came.
        while (calls == 0 && n < budget) {
            frames(1);
            ++n;
        }
        return n;
    }
    QuroCell* at(int l, int r) { return matrix->findMatrix(l, r); }
    QuroGimmick* place(int l, int r, GimmickId id, int quroId = 0, int value = 0)
    {
        // Gives null when the piece made is not a QuroGimmick, so tests assert the result before
        // using it.
        return dynamic_cast<QuroGimmick*>(matrix->addGimmickPiece(at(l, r), id, quroId, value));
    }
    QuroBase* quro(int l, int r, int quroId = 3) { return matrix->addQuro(at(l, r), 1, quroId); }
    static int counted(GimmickId id)
    {
        TurnResultLog* log = ClientState::getInstance()->getTurnResultLog();
        // Returns -1 when there is no log, which keeps that case apart from a true count of zero.
        return log ? log->getDeletedGimmickCount(id, -1) : -1;
    }

    GimmickServices services;
    std::unique_ptr<ClientState> ownState;
    EventManager events;
    std::vector<int> posted;
    QuroMatrix* matrix = nullptr;
    bool dispatcherWasEnabled = false;
};
