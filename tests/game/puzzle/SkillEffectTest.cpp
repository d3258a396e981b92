// Skill and item presentations that reach beyond the board: the delete-random skill's flying
// effects on the play window's layer, the handbell's score list, and the item cases of rocket
// candies and dango parts (test gimmicks standing in for the real kinds).
#include "BoardPlayFixture.h"
#include "PuzzleTestPieces.h"

#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/api/TurnResultLog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/EventManager.h"
#include "tests/support/TempDir.h"
#include "tools/abp/AbpTool.h"

#include <cmath>
#include <optional>

namespace {

// Sends by hand the step events that drive a skill: 1 starts its work, 999 ends it, and 41 to 43
// are stop steps. For the base score skill, sub type 0 starts every piece at once and 3 staggers
// them.
void skillStep(int type, int subType = 0, int frames = 0)
{
    EventManager::dispatchPlaySkillEffectEvent(type, subType, frames);
}

// A skill project whose effect animation lasts the given frames.
bool registerSkillProject(const testsupport::TempDir& temp, int quroId, int frames, std::string& error)
{
    char key[16];
    // Pads to at least four digits, so character 5 becomes sk_0005. The key names both the pack
    // and the file, and useSkillProject builds the same one for the later removal.
    std::snprintf(key, sizeof key, "sk_%04d", quroId);
    // For key sk_0005 the pack is sk_0005_effect with one animation named effect. The literal is
    // cut in two places to put in the key and the frame count.
    const std::string json = R"({"cellMaps": [{"name": "m", "image": "sk.png", "wrap": 0, "filter": 1,
      "shape": {"width": 4, "height": 4, "color": [250, 220, 40, 255]}, "cells": [{"name": "c", "w": 4, "h": 4}]}],
      "packs": [{"name": ")"
        + std::string(key) + R"(_effect", "parts": [{"name": "root"}, {"name": "a"}],
      "animations": [{"name": "effect", "frames": )"
        + std::to_string(frames) + R"(, "initial": {"a": {"cell": "m/c"}}}]}]})";
    abptool::WriteOptions options;
    options.baseDir = temp.path().string();
    std::vector<std::uint8_t> bytes;
    if (!abptool::writeProject(json, options, bytes, error))
        return false;
    const auto path = temp.path() / (std::string(key) + ".abp");
    testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
    anim::ResourceManager::getInstance()->addData(path.string());
    return true;
}

float distance(const engine::Vec2& a, const engine::Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

// Adds a play window layer and a skill project to the board fixture. Both are optional: a test
// asks for them with makeLayer and useSkillProject, and TearDown undoes just what was made.
class SkillEffectTest : public BoardPlayTest {
protected:
    void TearDown() override
    {
        harness.setScreenLayout(nullptr);
        if (layer) {
            layer->onExit();
            layer->release();
        }
        if (!skillKey.empty())
            anim::ResourceManager::getInstance()->removeData(skillKey);
    }
    // The play window's layer, shifted so that board and layer spaces differ.
    void makeLayer()
    {
        // The retain keeps the parentless layer alive for the whole test; TearDown pairs it with
        // release, and the manual onEnter with onExit.
        layer = engine::Node::create();
        layer->retain();
        layer->setPosition(engine::Vec2(-40.0f, 25.0f));
        layer->onEnter();
        harness.setScreenLayout(layer);
    }

    void useSkillProject(int quroId, int frames)
    {
        std::string error;
        // A failed ASSERT leaves only this helper, not the calling test. The key is stored after
        // it, so TearDown removes a project only if one was registered.
        ASSERT_TRUE(registerSkillProject(temp, quroId, frames, error)) << error;
        char key[16];
        std::snprintf(key, sizeof key, "sk_%04d", quroId);
        skillKey = key;
    }

    engine::Node* layer = nullptr;
    testsupport::TempDir temp;
    std::string skillKey;
};

TEST_F(SkillEffectTest, DeleteRandomFliesOneEffectPerTargetThenDeletesTheGroup)
{
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    useSkillProject(quroId, 20);
    makeLayer();

    QuroBase* tapped = at(2, 2)->getQuro();
    // Goes through world space because the layer is shifted by (-40, 25); a position in board
    // space could not be compared with that of an effect on the layer.
    const engine::Vec2 start
        = layer->convertToNodeSpace(tapped->getBodyPlayer()->convertToWorldSpace(engine::Vec2::ZERO));
    int done = 0;
    board->applySkillDeleteRandom(
        quroId, at(2, 2), [&] { ++done; }, 3);
    // Taken after the skill has begun but before its first step, so the comparison below shows
    // that neither the flight nor the early end step changes the board.
    const std::string before = harness.dump();
    skillStep(1);
    skillStep(1); // repeated: no second flight
    ASSERT_EQ(layer->getChildrenCount(), 3u);
    for (engine::Node* effect : layer->getChildren())
        EXPECT_LT(distance(effect->getPosition(), start), 0.01f) << "every effect leaves from the tapped piece";

    // Half the effect's 20 frames to reach the targets; the targets stay until the last ends.
    harness.stepFrames(5);
    for (engine::Node* effect : layer->getChildren())
        EXPECT_GT(distance(effect->getPosition(), start), 0.01f);
    // 5 + 7 = 12 frames: past the 10-frame flight but short of the 20 at which the effects end, so
    // they are at rest and still on the layer.
    harness.stepFrames(7);
    std::vector<engine::Vec2> landed;
    for (engine::Node* effect : layer->getChildren())
        landed.push_back(effect->getPosition());
    int onTarget = 0;
    // Compares each resting place with the origin of every piece in layer space, as the test is
    // not told which targets were drawn. Pieces without a body player are passed over, since they
    // have no origin to convert.
    for (QuroCell* c : board->getCellList())
        if (QuroBase* p = c->getQuro(); p && p->getBodyPlayer()) {
            const engine::Vec2 origin
                = layer->convertToNodeSpace(p->getBodyPlayer()->convertToWorldSpace(engine::Vec2::ZERO));
            for (const engine::Vec2& l : landed)
                onTarget += distance(origin, l) < 0.01f ? 1 : 0;
        }
    EXPECT_EQ(onTarget, 3) << "each effect rests on its target";
    skillStep(999); // the end step waits for the deletion
    // Step 999 alone must not finish the skill; the callback is expected only once the deletion
    // has run, which runUntilIdle below allows for.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(harness.dump(), before);

    harness.runUntilIdle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "every effect removes itself";
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::WaitTap);
}

TEST_F(SkillEffectTest, DeleteRandomEffectsOutliveTheBoardHarmlessly)
{
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    useSkillProject(quroId, 20);
    makeLayer();
    int done = 0;
    board->applySkillDeleteRandom(
        quroId, at(2, 2), [&] { ++done; }, 2);
    skillStep(1);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    // The play ends while the effects fly (a new play replaces the board).
    play(1, 4);
    // 60 frames are three times the effect's length, so each effect reaches its end with its own
    // board already replaced. It must still leave the layer, and the callback of the abandoned
    // skill must stay silent.
    harness.stepFrames(60);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(done, 0);
}

TEST_F(SkillEffectTest, DeleteRandomWithoutItsEffectDeletesAtOnce)
{
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    makeLayer(); // a layer, but no skill project: nothing could ever end a flight
    int done = 0;
    board->applySkillDeleteRandom(
        quroId, at(2, 2), [&] { ++done; }, 2);
    skillStep(1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // No end step is sent here: step 1 goes straight to the deletion, and this alone must bring
    // the callback and WaitTap.
    harness.runUntilIdle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(board->getMatrixState(), QuroMatrix::WaitTap);
}

namespace {

// Stands in for a rocket candy: each hit counts down; a hit on a spent rocket removes it as a
// plain gimmick would.
class RocketStandIn : public TestPiece {
public:
    // The object is autoreleased, so a test that reads it after the board has dropped it must
    // retain it first. Returns null when the allocation fails.
    static RocketStandIn* make(int launchCount)
    {
        auto* r = new (std::nothrow) RocketStandIn();
        if (!r)
            return nullptr;
        r->setQuroAndGimmickId(0, 2701);
        r->launchCount = launchCount;
        r->autorelease();
        return r;
    }
    int getLaunchCount() const override { return launchCount; }
    void setLaunchReady(bool ready) override { launchReady = ready; }
    bool isLaunchReady() const override { return launchReady; }
    // The hit that brings the count to 0 still leaves the rocket in place; the next one reaches
    // the base class and deletes it. A count of 1 therefore takes two hits to remove.
    void deleteGimmick(Callback callback, int delay) override
    {
        ++hits;
        if (launchCount > 0) {
            // The count-down animation: its end comes later, as the real one's.
            --launchCount;
            // The callback is handed to the timer and comes 10 frames later, so tests have to step
            // further than that before they look at the result.
            CommonUtil::delayCallFrames(this, std::move(callback), 10);
            return;
        }
        QuroBase::deleteGimmick(std::move(callback), delay);
    }
    int launchCount = 5;
    bool launchReady = false;
    int hits = 0;
};

// Stands in for a dango part: a count and a manager cell as the real kind reports them.
class DangoStandIn : public TestPiece {
public:
    static DangoStandIn* make(GimmickId id, int count, QuroCell* manager)
    {
        auto* d = new (std::nothrow) DangoStandIn();
        if (!d)
            return nullptr;
        d->setQuroAndGimmickId(0, id);
        d->count = count;
        d->manager = manager;
        d->autorelease();
        return d;
    }
    int getDangoCount() const override { return count; }
    QuroCell* getDangoManagerCell() const override { return manager; }
    // Only counts the hit and answers at once. The part is not removed, so the tests can read hits
    // afterwards without a retain.
    void deleteGimmick(Callback callback, int) override
    {
        ++hits;
        callNow(callback);
    }
    int count = 1;
    // Not owned here, and null for the head itself; a ball points to the cell in which its head
    // stands.
    QuroCell* manager = nullptr;
    int hits = 0;
};

} // namespace

class ItemCaseTest : public BoardPlayTest {
protected:
    // The piece already in the cell is taken off first, so the object does not share the cell with
    // it. Handing back T and not the base type lets tests read fields such as hits.
    template <class T> T* put(int l, int r, T* object)
    {
        QuroCell* cell = at(l, r);
        if (QuroBase* p = cell->getQuro())
            p->removeFromBoard();
        board->setGimmickToCell(cell, object);
        object->addToBoard(board);
        return object;
    }
    const TurnScoreData* newestRecord() const
    {
        TurnResultLog* log = TurnResultLog::getInstance();
        return log && !log->getTurnRecords().empty() ? log->getTurnRecords().back().get() : nullptr;
    }
};

TEST_F(ItemCaseTest, HandbellOnARocketFiresItOnlyWhenItsCountRunsOut)
{
    struct Case {
        int count;
        bool fired;
    };
    // With a count of 1 the hit takes it to 0, and the rocket must be marked ready and leave its
    // cell; with 3 it drops to 2 and the rocket stays, unmarked.
    for (const Case c : { Case { 1, true }, Case { 3, false } }) {
        play(1, 3);
        RocketStandIn* rocket = put(2, 2, RocketStandIn::make(c.count));
        // A fired rocket is removed from the board, yet its fields are read after that, so the
        // test keeps a reference of its own.
        rocket->retain();
        board->setMatrixState(QuroMatrix::ItemTarget);
        int done = 0;
        board->applyItemHandbell(rocket, [&] { ++done; });
        harness.runUntilIdle();
        EXPECT_EQ(done, 1) << c.count;
        EXPECT_EQ(rocket->launchReady, c.fired) << c.count;
        EXPECT_EQ(rocket->getCell() != nullptr, !c.fired) << c.count << ": a fired rocket is deleted";
        if (!c.fired) {
            EXPECT_EQ(rocket->launchCount, c.count - 1);
        }
        rocket->release();
    }
}

TEST_F(ItemCaseTest, HandbellOnTheLastDangoBallTakesItsHead)
{
    for (int count : { 1, 2 }) {
        play(1, 3);
        DangoStandIn* head = put(2, 3, DangoStandIn::make(4802, count, nullptr));
        // The ball names (2, 3) as its manager cell, where the head stands. At a count of 1 the
        // handbell takes the last ball and the head is hit too; at 2 only the ball is hit.
        DangoStandIn* ball = put(2, 2, DangoStandIn::make(4806, count, at(2, 3)));
        board->setMatrixState(QuroMatrix::ItemTarget);
        int done = 0;
        board->applyItemHandbell(ball, [&] { ++done; });
        harness.runUntilIdle();
        EXPECT_EQ(done, 1) << count;
        EXPECT_EQ(ball->hits, 1) << count;
        EXPECT_EQ(head->hits, count == 1 ? 1 : 0) << count;
    }
}

TEST_F(ItemCaseTest, DeleteNeighbourOneLetsARocketTakeItsOwnHit)
{
    struct Case {
        const char* name;
        int count;
        bool stepOne;
        bool stays;
    };
    // In the first case 2 goes to 1 and the rocket is left alone afterwards, so it takes one hit.
    // In the second 1 goes to 0, and the end step's deletion is the second hit, which removes it.
    // Without step 1 the deletion is the only hit and takes 2 to 1.
    const Case cases[] = {
        { "count left after the hit", 2, true, true },
        { "the hit spends the count", 1, true, false },
        // The group deletion is one more hit for the rocket: it stays with a count left.
        { "end step first hands it to the deletion", 2, false, true },
    };
    for (const Case& c : cases) {
        play(1, 3);
        RocketStandIn* rocket = put(2, 3, RocketStandIn::make(c.count));
        rocket->retain();
        int done = 0;
        ASSERT_EQ(board->applySkillDeleteNeighborOne(at(2, 2), [&] { ++done; }), at(2, 3)) << c.name;
        if (c.stepOne) {
            skillStep(1);
            harness.stepFrames(20);
        }
        skillStep(999);
        // The board keeps WaitTap through this skill: frames, not idleness, let it run out.
        harness.stepFrames(400);
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_EQ(rocket->getCell() != nullptr, c.stays) << c.name;
        EXPECT_EQ(rocket->hits, c.stays ? 1 : 2) << c.name;
        rocket->release();
    }
}

TEST_F(ItemCaseTest, HandbellWritesItsTurnToTheScoreList)
{
    struct Case {
        const char* name;
        bool floor;
        bool boss;
        bool superPiece;
    };
    const Case cases[] = {
        { "ordinary piece", false, false, false },
        { "ordinary piece on a floor", true, false, false },
        { "with a boss on the board", false, true, false },
        { "a super piece goes like a tap", false, false, true },
    };
    for (const Case& c : cases) {
        play(1, 3);
        QuroCell* cell = at(2, 2);
        QuroBase* target = cell->getQuro();
        if (c.superPiece) {
            target->removeFromBoard();
            target = board->addQuro(cell, 10001, 1);
        }
        ASSERT_TRUE(target) << c.name;
        const int quroId = target->getQuroId();
        const int base = target->getScore();
        if (c.floor) {
            TestPiece* floor = TestPiece::create(301);
            cell->setFloorGimmick(floor);
            floor->addToBoard(board);
        }
        if (c.boss)
            board->setBossCell(at(0, 0));
        // Both lists may already hold items at this point, so the checks below compare growth and
        // not absolute sizes.
        const std::size_t records = TurnResultLog::getInstance()->getTurnRecords().size();
        const std::size_t shown = harness.getAllsScores().size();
        board->setMatrixState(QuroMatrix::ItemTarget);
        const engine::Vec2 place = target->getBodyPosition();
        int done = 0;
        board->applyItemHandbell(target, [&] { ++done; });
        ASSERT_TRUE(newestRecord()) << c.name;
        // Taken now: the refill and turn cycle may add records of their own.
        const TurnScoreData& record = *newestRecord();
        EXPECT_EQ(TurnResultLog::getInstance()->getTurnRecords().size(), records + 1) << c.name;
        EXPECT_EQ(record.kind, 40001) << c.name;
        if (!c.superPiece) {
            ASSERT_EQ(record.entries.size(), c.floor ? 2u : 1u) << c.name;
            EXPECT_EQ(record.entries[0]->kind, 1) << c.name;
            EXPECT_EQ(record.entries[0]->id, quroId) << c.name;
            // With a boss on the board the piece scores 0 and no pop-up is shown, but the turn is
            // still recorded with its entry.
            EXPECT_EQ(record.entries[0]->totalScore, c.boss ? 0 : base) << c.name;
            if (c.floor) {
                EXPECT_EQ(record.entries[1]->kind, 301) << c.name;
            }
            ASSERT_EQ(harness.getAllsScores().size(), shown + (c.boss ? 0 : 1)) << c.name;
            if (!c.boss) {
                EXPECT_GE(harness.getAllsScores().back(), base) << c.name;
                // Where the piece stood, not the screen's fixed place for a score.
                EXPECT_EQ(harness.getAllsPlaces().back(), std::optional<engine::Vec2>(place)) << c.name;
            }
        } else {
            EXPECT_EQ(harness.getAllsScores().size(), shown) << c.name << ": no pop-up of the item's own";
        }
        if (c.boss)
            board->setBossCell(nullptr);
        harness.runUntilIdle();
        EXPECT_EQ(done, 1) << c.name;
    }
}

TEST_F(SkillEffectTest, SkillsWithNothingToActOnChangeNothingAndEndOnce)
{
    struct Case {
        const char* name;
        int skill; // 0 change most, 1 change chain from a random start, 2 gather round a random centre
        bool stepOne;
    };
    const Case cases[] = {
        { "change most with no other character", 0, false },
        { "change most, step 1 first", 0, true },
        { "change chain without a start piece", 1, true },
        { "gather without a centre", 2, true },
    };
    for (const Case& c : cases) {
        play(1, 3);
        // One character everywhere: nothing of another character to change, no start of 99.
        for (QuroCell* cell : board->getCellList()) {
            if (QuroBase* p = cell->getQuro())
                p->removeFromBoard();
            board->addQuro(cell, 1, 1);
        }
        const std::string before = harness.dump();
        int done = 0;
        // Change most is given 1, the only character on the board, so it finds nothing to change.
        // The other two look for 99 and report its absence as an empty list or a null cell.
        if (c.skill == 0)
            board->applySkillChangeMostQuro(
                1, [&] { ++done; }, 5);
        else if (c.skill == 1)
            EXPECT_TRUE(board
                            ->applySkillChangeChainRandom(
                                99, [&] { ++done; }, 5)
                            .empty())
                << c.name;
        else
            EXPECT_EQ(board->applySkillGatherQuroRandom(
                          99, [&] { ++done; }, 5),
                nullptr)
                << c.name;
        if (c.stepOne)
            skillStep(1);
        harness.stepFrames(60);
        EXPECT_EQ(done, 0) << c.name << ": the skill waits for its end step";
        skillStep(999);
        harness.stepFrames(300);
        // A second end step after the skill is over must not call the callback again, so done
        // stays at 1.
        skillStep(999);
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_EQ(harness.dump(), before) << c.name;
        EXPECT_EQ(board->getSkillStep(), 3) << c.name;
    }
}

TEST_F(SkillEffectTest, StopStepsSentWhileThePiecesPlayLeaveTheirCompletion)
{
    play(1, 3);
    const int quroId = at(0, 0)->getQuro()->getQuroId();
    int done = 0;
    board->applySkillBaseScoreUp(quroId, [&] { ++done; });
    skillStep(1, 0, 0); // every piece starts at once
    harness.stepFrames(3);
    // The stop steps arrive 3 frames in, while the pieces still play. If one of them swallowed a
    // pending completion, done would still be 0 after the end step.
    for (int type : { 41, 42, 43 })
        skillStep(type);
    harness.stepFrames(300);
    skillStep(999);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(board->getSkillStep(), 3);
}

TEST_F(SkillEffectTest, RainbowDrumBeatsDownTheBoardOneFrameApart)
{
    // The beat effect of a test-written item project: 16 frames.
    const std::string json = R"({"cellMaps": [{"name": "m", "image": "item.png", "wrap": 0, "filter": 1,
      "shape": {"width": 4, "height": 4, "color": [250, 250, 250, 255]}, "cells": [{"name": "c", "w": 4, "h": 4}]}],
      "packs": [{"name": "ef_item_b3", "parts": [{"name": "root"}, {"name": "a"}],
      "animations": [{"name": "item_b3", "frames": 16, "initial": {"a": {"cell": "m/c"}}}]}]})";
    abptool::WriteOptions options;
    options.baseDir = temp.path().string();
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(abptool::writeProject(json, options, bytes, error)) << error;
    const auto path = temp.path() / "ef_puzzle_item.abp";
    testsupport::writeFile(path, std::string(bytes.begin(), bytes.end()));
    anim::ResourceManager::getInstance()->addData(path.string());
    // Reuses the fixture's key so that TearDown removes this project too, although it belongs to
    // an item and not to a skill.
    skillKey = "ef_puzzle_item";

    play(1, 3);
    QuroBase* target = at(2, 2)->getQuro();
    const int quroId = target->getQuroId();
    std::vector<QuroBase*> same;
    for (QuroCell* c : board->getCellList())
        if (QuroBase* p = c->getQuro(); p && p->isNormalQuro(quroId))
            same.push_back(p);
    board->setMatrixState(QuroMatrix::ItemTarget);
    int done = 0;
    board->applyItemRainbowDrum(target, [&] { ++done; });

    // Each piece of the character carries one beat; the delays count up from the top row.
    std::vector<std::pair<float, int>> beats; // (start delay, leftIndex + rightIndex)
    // A beat is recognised by its animation name among the piece's children; the cast gives null
    // for children that are not players, and those are skipped.
    for (QuroBase* p : same)
        for (engine::Node* child : p->getChildren())
            if (auto* player = dynamic_cast<anim::Player*>(child);
                player && player->getPlayAnimeKey() == "ef_item_b3/item_b3")
                beats.emplace_back(
                    player->getStartDelay(), p->getCell()->getLeftIndex() + p->getCell()->getRightIndex());
    ASSERT_EQ(beats.size(), same.size());
    std::sort(beats.begin(), beats.end());
    // After the sort, index and delay must match: 0, 1, 2 and so on, with no gap or repeat. The
    // index sum grows down the board and is equal within a row, hence less or equal: sums of 1, 2,
    // 2 pass.
    for (std::size_t i = 0; i < beats.size(); ++i) {
        EXPECT_EQ(beats[i].first, static_cast<float>(i)) << "one frame apart";
        if (i > 0) {
            EXPECT_LE(beats[i - 1].second, beats[i].second) << "top of the board first";
        }
    }
    harness.runUntilIdle();
    EXPECT_EQ(done, 1);
}

TEST_F(SkillEffectTest, ASkillEndedByTheNextOneNeverEndsItsSuccessor)
{
    struct Case {
        const char* name;
        int first; // 0 base score (staggered glows), 1 chocolate wait, 2 delete random flight
    };
    const Case cases[]
        = { { "glows still running", 0 }, { "deletion still waiting", 1 }, { "effects still flying", 2 } };
    for (const Case& c : cases) {
        play(1, 3);
        const int quroId = at(0, 0)->getQuro()->getQuroId();
        if (c.first == 2) {
            useSkillProject(quroId, 40);
            makeLayer();
        }
        int firstDone = 0;
        int secondDone = 0;
        if (c.first == 0)
            board->applySkillBaseScoreUp(quroId, [&] { ++firstDone; });
        else if (c.first == 1)
            board->applySkillDeleteNeighborGimmickChocolate(at(2, 2), [&] { ++firstDone; });
        else
            board->applySkillDeleteRandom(
                quroId, at(2, 2), [&] { ++firstDone; }, 2);
        // Sub type 3 staggers the base score glows, so they are still running after the 2 frames
        // below. The flight takes half of its 40 frames, so its effects are still on their way
        // too.
        skillStep(1, 3, 0);
        harness.stepFrames(2);
        const std::string before = harness.dump();
        // The second skill ends the first at once; what the first still had running comes back
        // later and must neither end the second nor change the board.
        board->applySkillBaseScoreUp(quroId + 100, [&] { ++secondDone; });
        // No frame has run since the second skill was applied, so the first callback must have
        // come from within that call.
        EXPECT_EQ(firstDone, 1) << c.name;
        // 120 frames outlast the 40-frame effects, which gives late completions of the first skill
        // time to arrive.
        harness.stepFrames(120);
        EXPECT_EQ(secondDone, 0) << c.name;
        EXPECT_EQ(firstDone, 1) << c.name;
        if (c.first != 0) {
            EXPECT_EQ(harness.dump(), before) << c.name;
        }
        skillStep(999);
        EXPECT_EQ(secondDone, 1) << c.name;
        // Only the flight case makes a layer and a project. Both are undone inside the loop, and
        // the pointer and the key are cleared so that TearDown does not release or remove them a
        // second time.
        if (layer) {
            harness.setScreenLayout(nullptr);
            layer->onExit();
            layer->release();
            layer = nullptr;
        }
        if (!skillKey.empty()) {
            anim::ResourceManager::getInstance()->removeData(skillKey);
            skillKey.clear();
        }
    }
}
