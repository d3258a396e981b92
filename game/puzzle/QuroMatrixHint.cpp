// The board's tutorial boards and its idle hint: after more than 6 s without a tap one group is
// chosen as the hint, and every further 2 s another one (the blink itself is the group's).
#include "engine/core/CCRandom.h"
#include "game/api/StageShuffle.h"
#include "game/api/TutorialTables.h"
#include "game/master/StageSetMast.h"
#include "game/master/TutorialStageSetMast.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"

namespace {

constexpr float kFirstHintAfter = 6.0f;
constexpr float kNextHintAfter = 2.0f;

} // namespace

void QuroMatrix::stopIdleHint()
{
    if (_hintGroup)
        _hintGroup->stopQuroGuide();
    _hintGroup = nullptr;
    _idleTime = 0.0f;
    _lastHintTime = 0.0f;
}

void QuroMatrix::update(float dt)
{
    bool previewing = false;
    _previewGroupInfo.forEachPair([&previewing](QuroGroup*, QuroCell*) { previewing = true; });
    if (_matrixState != WaitTap || previewing) {
        stopIdleHint();
        return;
    }
    _idleTime += dt;
    if (_groupList.empty() || _idleTime <= kFirstHintAfter)
        return;
    // Drawn every frame from here on, before the 2 s test, as the hint always did: from the shared
    // engine, as a count of frames must not move the play's own stream.
    const std::size_t index = stageshuffle::drawBelow(engine::getRandomEngine(), _groupList.size());
    if (_hintGroup && _idleTime - _lastHintTime <= kNextHintAfter)
        return;
    if (_hintGroup)
        _hintGroup->stopQuroGuide();
    _hintGroup = _groupList[index];
    _lastHintTime = _idleTime;
    _hintGroup->playQuroGuide();
}

void QuroMatrix::setTutorialStage(int tutorialId, Callback callback)
{
    _tutorialRows.clear();
    _tutorialTapList.clear();
    std::vector<const StageSetMast*> all;
    std::vector<const StageSetMast*> quro;
    std::vector<const StageSetMast*> gimmicks;
    if (const auto* rows = tutorialtables::getStageSets(tutorialId))
        for (const auto& row : *rows) {
            auto copy = std::make_unique<StageSetMast>();
            copy->gimmickId = row->gimmickId;
            copy->quroIndex = row->quroIndex;
            copy->bossId = row->bossId;
            copy->value = row->value;
            copy->initialLeftIndex = row->leftIndex;
            copy->initialRightIndex = row->rightIndex;
            _tutorialTapList.push_back({ row->leftIndex, row->rightIndex, row->type });
            const int g = copy->gimmickId;
            all.push_back(copy.get());
            if (g == 1 || (g >= 10001 && g <= 10003) || g == 20000)
                quro.push_back(copy.get());
            else if (g != 0 && g != 101 && g != 99999)
                gimmicks.push_back(copy.get());
            _tutorialRows.push_back(std::move(copy));
        }
    initStageSet(
        all, quro, gimmicks, false,
        [this, callback = std::move(callback)] {
            _tutorialRows.clear();
            if (callback)
                callback();
        },
        false);
}
