// Board tests stepped frame by frame on the scheduler without a GL context: a board of size
// kind 5 that runs, a board object with players answering a name for every type, and a
// recording of the sounds played. No animation data is loaded, so every animation takes the
// missing-animation road (its end comes 30 frames later).
#pragma once

#include "PuzzleTestPieces.h"

#include "anim/HostServices.h"
#include "anim/Player.h"
#include "engine/core/CCRandom.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/puzzle/MovingPieceRegistry.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroMatrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A board object with players, and a shadow when asked.
class AnimatedPiece : public TestPiece {
public:
    // Gives back an autoreleased piece, or null when allocation or initWithIds fails, so a caller
    // that keeps it must retain it or hand it to an owner. The flag is stored before initWithIds,
    // so needsShadow already answers rightly during initialisation.
    static AnimatedPiece* create(GimmickId id, bool shadow = false)
    {
        auto* piece = new (std::nothrow) AnimatedPiece();
        if (!piece)
            return nullptr;
        piece->shadow = shadow;
        if (!piece->initWithIds(id, 0)) {
            delete piece;
            return nullptr;
        }
        piece->autorelease();
        return piece;
    }
    bool needsShadow() const override { return shadow; }
    // Logs each request and answers a name that has no data behind it: type 4 gives "none/type_4".
    // The reference is to _animeName, so the next call overwrites it, and the loop argument is
    // left as the caller set it.
    const std::string& getAnimeName(EAnimeType type, int&) override
    {
        names.push_back(type);
        return _animeName = "none/type_" + std::to_string(type);
    }
    void changePartCell(EAnimeType type) override { partCells.push_back(type); }
    void setDangoManagerCell(QuroCell* cell) override
    {
        if (onDangoManager)
            onDangoManager(cell);
    }

    bool shadow = false;
    std::vector<int> names;
    std::vector<int> partCells;
    std::function<void(QuroCell*)> onDangoManager;
};

// Installs itself as the host services for its lifetime and puts the previous ones back on
// destruction, so nested recorders must go in reverse order of creation.
class RecordingSounds : public anim::HostServices {
public:
    RecordingSounds() { previous = anim::setHostServices(this); }
    ~RecordingSounds() override { anim::setHostServices(previous); }
    int playSe(int seId) override
    {
        plain.push_back(seId);
        return 1;
    }
    int playSeOnChannel(int seId, int channel, bool replace, bool) override
    {
        channelled.push_back({ seId, channel, replace });
        return 1;
    }
    // Jingles and skill sounds answer -1 and leave no record, so the lists below can't show them.
    int playJingleOnChannel(int, int, bool, bool) override { return -1; }
    int playSkillSound(int, int, bool) override { return -1; }
    int playGimmickSe(int gimmickId, int, bool) override
    {
        gimmick.push_back(gimmickId);
        return 1;
    }
    int getLangId() const override { return 1; }

    struct Channelled {
        int seId, channel;
        bool replace;
    };
    std::vector<int> plain;
    std::vector<Channelled> channelled;
    std::vector<int> gimmick;
    anim::HostServices* previous = nullptr;
};

class SteppedBoardTest : public testing::Test {
protected:
    void SetUp() override
    {
        getMovingPieceRegistry().clear();
        // Both random sources start from fixed seeds, so draws repeat from run to run.
        engine::getRandomEngine().seed(7);
        QuroBase::seedPresentationDraws(0x7a71u);
        // The director outlives the test, so the flag is remembered here and restored in TearDown.
        dispatcherWasEnabled = engine::Director::getInstance()->getEventDispatcher()->isEnabled();
        engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
        matrix = QuroMatrix::create([](int) {});
        // Keeps the board alive until the matching release in TearDown.
        matrix->retain();
        ASSERT_TRUE(matrix->buildGrid(5));
        matrix->onEnter(); // running, as on the puzzle scene
    }
    void TearDown() override
    {
        matrix->onExit();
        matrix->release();
        getMovingPieceRegistry().clear();
        engine::Director::getInstance()->getEventDispatcher()->setEnabled(dispatcherWasEnabled);
    }
    void frames(int count)
    {
        // Steps of a 60th of a second, not one long update, so per-frame work runs count times:
        // frames(30) is half a second.
        for (int i = 0; i < count; ++i)
            engine::Director::getInstance()->getScheduler()->update(1.0f / 60.0f);
    }
    QuroCell* at(int l, int r) { return matrix->findMatrix(l, r); }
    // The cast is unchecked and relies on gimmick id 1 making a Quro; the character is 3.
    Quro* quroAt(QuroCell* cell) { return static_cast<Quro*>(matrix->addQuro(cell, 1, 3)); }

    TestDirection direction { 0 };
    QuroMatrix* matrix = nullptr;
    bool dispatcherWasEnabled = false;
};
