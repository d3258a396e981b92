/*
 * Runs the puzzle board without a player: the harness installs itself as the services and board
 * host the game code asks, together with its own client state, session and clock. Master data has
 * to be loaded before start, which picks the stage tables, seeds the random numbers, builds the
 * board and runs it until it waits for a tap. Tap, useSkill and useItem then each act on a waiting
 * board and step frames until it is idle again. Time passes only through step, so the same seed
 * and the same actions repeat the same play. The query methods at the end read the results back
 * from the shared client state and the board.
 */
#include "tools/boardreplay/PlayHarness.h"

#include "game/puzzle/gimmicks/QuroGimmick.h"

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCClock.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCRandom.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCLayer.h"
#include "game/api/ApiSessionHost.h"
#include "game/api/ClientMasterIngest.h"
#include "game/api/ClientState.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/master/StageMast.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroGroup.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/ui/EventManager.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The limits counted in frames below follow from this step: 120 frames are 2 seconds of play time,
// 20000 are about 333 seconds.
constexpr float kFrame = 1.0f / 60.0f;

} // namespace

namespace {

// The play's server time is the harness's own and always known: held events count on it.
class HarnessSession final : public ApiSessionHost {
public:
    // The harness passes itself in while it is still being constructed, so the reference is only
    // stored here and not called.
    explicit HarnessSession(const PlayModeServices& services)
        : _services(services)
    {
    }
    void goToTitle() override { }
    void reloadPlayerDataWithLogin() override { }
    int64_t getServerTime() const override { return _services.getServerTime(); }
    bool hasServerTime() const override { return true; }
    // No key is ever found or kept, so a play neither reads nor leaves a stored user.
    std::optional<std::string> loadUserKey() override { return std::nullopt; }
    bool saveUserKey(const std::string&) override { return false; }
    void deleteUserKey() override { }
    void setUpStoreProducts(const std::vector<std::string>&) override { }
    int32_t getLangId() const override { return 2; }

private:
    const PlayModeServices& _services;
};

} // namespace

PlayHarness::PlayHarness()
    : _session(std::make_unique<HarnessSession>(*this))
    , _state(std::make_unique<ClientState>())
    , _clock(std::make_unique<engine::ManualClock>())
{
    // The play's time moves with its frames only: the time-seeded shuffles of the skills and
    // gimmicks give the same play every run.
    _previousClock = engine::Clock::setInstance(_clock.get());
    // The former state and clock are remembered, because the destructor hands them back to
    // whatever ran before the harness.
    _previousState = ClientState::setInstance(_state.get());
    _state->setServices(this);
    _state->setSessionHost(_session.get());
    PuzzleServices::setInstance(this);
    PuzzleBoardHost::setInstance(this);
    QuroGimmick::installBoardFactory();
    // Without a GL view the director leaves its dispatcher off; the play's events need it.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The former setting is kept for the destructor, as the director and its dispatcher outlive
    // the harness.
    _dispatcherWasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(true);
}

PlayHarness::~PlayHarness()
{
    // The board goes first, so that it leaves the scene while the clock, state and services it was
    // built on are still installed. The global pointers are taken back here in the body because
    // the objects they point to are members, destroyed right after it.
    releaseBoard();
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(_dispatcherWasEnabled);
    // The host and the services are cleared, not put back as the state and clock are, so harnesses
    // do not nest: ending an inner one would leave an outer one without them.
    PuzzleBoardHost::setInstance(nullptr);
    PuzzleServices::setInstance(nullptr);
    ClientState::setInstance(_previousState);
    engine::Clock::setInstance(_previousClock);
}

bool PlayHarness::loadMasterFile(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return loadMasterText(text.str(), error);
}

bool PlayHarness::loadMasterText(const std::string& json, std::string& error)
{
    // The document lives only for this call; the group lists filled below copy plain integers out
    // of it.
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError() || !document.IsObject()) {
        error = "the master data is not a JSON object";
        return false;
    }
    std::string version;
    // This check has to pass before "masterData" is indexed below, since rapidjson's operator[]
    // requires the member to exist. A failure here returns before the group lists are cleared, so
    // those of an earlier load stay.
    if (!ingestClientMasterData(*_state, document, version)) {
        error = "the master data has no masterVersion or masterData";
        return false;
    }
    // The stage's character groups, for a play without a lotted list (the server lots them).
    _quroGroups.clear();
    // Rows without both integer ids are skipped, and the others keep their order and their
    // duplicates: rows (5, 101), (5, 102), (5, 101) give group 5 the list 101, 102, 101.
    const rapidjson::Value& data = document["masterData"];
    if (data.HasMember("MastQuroGroup") && data["MastQuroGroup"].IsArray())
        for (const rapidjson::Value& row : data["MastQuroGroup"].GetArray())
            if (row.IsObject() && row.HasMember("quroGroupId") && row["quroGroupId"].IsInt() && row.HasMember("quroId")
                && row["quroId"].IsInt())
                _quroGroups[row["quroGroupId"].GetInt()].push_back(row["quroId"].GetInt());
    return true;
}

const StageMast* PlayHarness::findStageMast(int32_t stageId)
{
    if (_eventPlay) {
        EventStageInfo* events = _state->getEventStageInfo();
        // An event stage is opened on demand, so a play does not depend on it being open already.
        // The result is looked up again afterwards and can still be null.
        if (events->findOpenStage(stageId) == nullptr)
            events->addOpenStage(stageId);
        return events->findOpenStage(stageId);
    }
    StageInfo* stages = _state->getStageInfo();
    return stages ? stages->findStageMast(stageId) : nullptr;
}

const MastList<StageSetMast>* PlayHarness::getStageSetMastList(int32_t stageId)
{
    // This and the following stage queries take their rows from the event tables in an event play
    // and from the base class otherwise. The choice rests on the mode the last start set, not on
    // the stage id.
    return _eventPlay ? _state->getEventStageInfo()->findById(stageId) : PlayModeServices::getStageSetMastList(stageId);
}

const MastList<StageAddGimmickMast>* PlayHarness::getStageAddGimmickMast(int32_t stageId)
{
    return _eventPlay ? _state->getEventStageInfo()->findAddGimmickList(stageId)
                      : PlayModeServices::getStageAddGimmickMast(stageId);
}

std::vector<const StageSetMast*> PlayHarness::getStageInitMast(int32_t stageId)
{
    return _eventPlay ? _state->getEventStageInfo()->getStageInitMast(stageId)
                      : PlayModeServices::getStageInitMast(stageId);
}

std::vector<const StageSetMast*> PlayHarness::getStageQuroMast(int32_t stageId, int32_t phase)
{
    return _eventPlay ? _state->getEventStageInfo()->getStageQuroMast(stageId, phase)
                      : PlayModeServices::getStageQuroMast(stageId, phase);
}

std::vector<const StageSetMast*> PlayHarness::getStageSetMastForStart(int32_t stageId)
{
    return _eventPlay ? _state->getEventStageInfo()->getStageSetMastForStart(stageId)
                      : PlayModeServices::getStageSetMastForStart(stageId);
}

std::vector<const StageSetMast*> PlayHarness::getStageSetMast(int32_t stageId, int32_t phase)
{
    return _eventPlay ? _state->getEventStageInfo()->getStageSetMast(stageId, phase)
                      : PlayModeServices::getStageSetMast(stageId, phase);
}

std::vector<const StageSetMast*> PlayHarness::getStageSetEmptyMast(int32_t stageId)
{
    return _eventPlay ? _state->getEventStageInfo()->getStageSetEmptyMast(stageId)
                      : PlayModeServices::getStageSetEmptyMast(stageId);
}

std::vector<const StageSetWallMast*> PlayHarness::getStageSetWallMastForStart(int32_t stageId)
{
    return _eventPlay ? _state->getEventStageInfo()->getStageSetWallMast(stageId)
                      : PlayModeServices::getStageSetWallMastForStart(stageId);
}

const StageMast* PlayHarness::getNextStageMast(int32_t stageId)
{
    // The next stage is simply the following id: after 12 comes 13, or null if the tables have
    // none. In an event play the lookup also opens that stage.
    return findStageMast(stageId + 1);
}

std::vector<const StageMast*> PlayHarness::getStageListByMapId(int32_t mapId)
{
    StageInfo* stages = _state->getStageInfo();
    return stages ? stages->getStageListByMapId(mapId) : std::vector<const StageMast*> {};
}

const StageAdjustMast* PlayHarness::getStageAdjustMast(int32_t)
{
    // No adjustment: one seed gives one play.
    return nullptr;
}

const MastList<StageMissionMast>* PlayHarness::getStageMissionMast(int32_t stageId)
{
    if (_eventPlay)
        return _state->getEventStageInfo()->findMissionList(stageId);
    StageInfo* stages = _state->getStageInfo();
    return stages ? stages->stageMissionMastMap.find(stageId) : nullptr;
}

std::optional<int32_t> PlayHarness::findPlayerStageStar(int32_t)
{
    // Zero stars is a known result, which callers can tell apart from an empty optional.
    return 0;
}

bool PlayHarness::start(const Setup& setup, std::string& error)
{
    StageInfo* stages = _state->getStageInfo();
    // The mode is set before the lookup below, which chooses its tables by it.
    _eventPlay = setup.eventPlay;
    const StageMast* stage = findStageMast(setup.stageId);
    // A missing stage returns before the old board is released, so the previous board is still
    // there after this failure.
    if (!stage) {
        error = "no stage " + std::to_string(setup.stageId);
        return false;
    }
    // Seeded before the stage and board are set up, so that random draws made during the setup
    // repeat as well.
    engine::setRandomSeed(setup.seed);
    _stageId = setup.stageId;
    _direction = 0;
    _endCode = 0;
    _endCalls = 0;
    _phaseOkPosted = 0;
    // A list given in the setup wins; otherwise the stage's own group is used, and the list stays
    // empty if that group is unknown.
    std::vector<int> lotted = setup.lotted;
    if (lotted.empty())
        if (auto it = _quroGroups.find(stage->quroGroupId); it != _quroGroups.end())
            lotted = it->second;
    PlayerData* player = PlayerInfo::getPlayerData();
    if (player) {
        // The old slots are emptied first, so no deck carries over between plays. The first three
        // pieces take slots 0 to 2 and the rest get -1: a deck of five is given 0, 1, 2, -1, -1.
        player->resetMyQuroSlots();
        for (std::size_t i = 0; i < setup.deck.size(); ++i)
            player->setPlayerQuro(setup.deck[i], 1, 1, i < 3 ? static_cast<int32_t>(i) : -1, false, 0, 0);
    }
    stages->resetForStage(setup.stageId);
    stages->setLottedList(lotted);
    GameData* game = _state->getGameData();
    // Mode and stage id go in before initStage, which takes no arguments and so has to find them
    // in the game data.
    game->setPlayMode(_eventPlay ? GameData::kEventMode : GameData::kNormalMode);
    game->setStageId(setup.stageId);
    game->initStage();
    stages->updateAppearQuroList(0);
    stages->setUseCommodityIdList(std::vector<int32_t>(setup.items.begin(), setup.items.end()));
    if (TurnResultLog* log = _state->getTurnResultLog())
        log->reset();

    // Only one board is held at a time, so the old one leaves the scene before its successor is
    // made.
    releaseBoard();
    // The callback holds a bare pointer to the harness, which is why the destructor releases the
    // board. Calls are counted as well as the code, so that a game end reported twice can be
    // noticed.
    _board = QuroMatrix::create([this](int code) {
        _endCode = code;
        ++_endCalls;
    });
    if (!_board) {
        error = "the board could not be made";
        return false;
    }
    // The harness keeps its own reference, because step clears the autorelease pool after each
    // frame.
    _board->retain();
    if (_framed) {
        _frame = engine::Node::create();
        _frame->retain();
        _frame->setContentSize(engine::Size(750, 1334));
        _frame->addChild(engine::LayerColor::create(engine::Color4B(40, 50, 80, 255), 750, 1334), -1);
        // Where the play window's layout puts the board: centred, its top rows below the header.
        _board->setPosition(375, 420);
        _frame->addChild(_board);
        // Entering the frame enters the board with it as its child; the unframed board has no
        // parent and is entered directly.
        _frame->onEnter();
    } else {
        _board->onEnter();
    }
    _board->initStageSet(nullptr);
    if (_framed)
        for (QuroCell* cell : _board->getCellList())
            cell->createFloorTiles();
    _board->setMainReady();
    // Runs the opening until the board takes a tap, the game ends or the frame limit is reached,
    // so a true result alone does not prove that the board is waiting.
    runUntilIdle();
    return true;
}

namespace {

engine::Texture2D* loadPicture(const std::string& name)
{
    // An empty path means the file was not found, and callers then get null instead of a texture.
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(name);
    return path.empty() ? nullptr : engine::Director::getInstance()->getTextureCache()->addImage(path);
}

} // namespace

engine::Texture2D* PlayHarness::getQuroTexture(int quroId, bool big)
{
    // An unframed play is not drawn, so no picture is loaded for it. In a framed one, piece 12 in
    // its big form reads "ch/texture/ch_0012_b.png".
    if (!_framed)
        return nullptr;
    char name[64];
    std::snprintf(name, sizeof name, "ch/texture/ch_%04d%s.png", quroId, big ? "_b" : "");
    return loadPicture(name);
}

engine::Texture2D* PlayHarness::getBossTexture(int bossId)
{
    if (!_framed)
        return nullptr;
    char name[64];
    std::snprintf(name, sizeof name, "boss/gi_99999_%03d.png", bossId);
    engine::Texture2D* texture = loadPicture(name);
    // A boss without a picture of its own falls back to number 000.
    return texture ? texture : loadPicture("boss/gi_99999_000.png");
}

void PlayHarness::step()
{
    ++_frames;
    // The clock moves before the scheduler runs, so that updates reading the time see this frame's
    // and not the last one's.
    _clock->advanceSeconds(kFrame);
    engine::Director::getInstance()->getScheduler()->update(kFrame);
    // As the main loop does after every frame.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    if (_frameHook)
        _frameHook();
    // The header posts its phase presentation's end once the phase's missions are complete.
    const GameData* game = _state->getGameData();
    if (game && game->isPhaseMissionComplete() && game->getPhase() != _phaseOkPosted) {
        // Remembering the phase makes the event go out once: the missions of phase 1 stay complete
        // over many frames, but only the first posts it, and the next post waits for another phase
        // number.
        _phaseOkPosted = game->getPhase();
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_PuzzleHeaderMissionPhaseOK");
    }
}

void PlayHarness::releaseBoard()
{
    // With a frame, its exit takes the board along and removing the children drops the frame's
    // reference to it; the harness's own reference is released further down. Without a board
    // nothing happens, so start and the destructor can both call this at any time.
    if (_frame) {
        _frame->onExit();
        _frame->removeAllChildren();
        _frame->release();
        _frame = nullptr;
    } else if (_board) {
        _board->onExit();
    }
    if (_board)
        _board->release();
    _board = nullptr;
}

void PlayHarness::stepFrames(int count)
{
    for (int i = 0; i < count; ++i)
        step();
}

void PlayHarness::runUntilIdle(int maxFrames)
{
    // The limit keeps a board that never settles from hanging the caller. Running into it is not
    // reported; isWaitingForTap and hasEnded tell how the run stopped.
    for (int i = 0; i < maxFrames && !hasEnded() && !isWaitingForTap(); ++i)
        step();
    // A game end reported mid-turn still lets the turn's delayed work run out.
    for (int i = 0; i < 120 && hasEnded(); ++i)
        step();
}

bool PlayHarness::isWaitingForTap() const
{
    return _board && _board->getMatrixState() == QuroMatrix::WaitTap;
}

bool PlayHarness::tap(int left, int right)
{
    if (!isWaitingForTap() || hasEnded())
        return false;
    QuroCell* cell = _board->findMatrix(left, right);
    QuroBase* piece = cell ? cell->getQuro() : nullptr;
    if (!piece)
        return false;
    _board->quroOnTapped(piece);
    // A board still waiting right after the tap did not take it as a move, so the tap counts as
    // refused and no frame is run.
    if (_board->getMatrixState() == QuroMatrix::WaitTap)
        return false;
    runUntilIdle();
    return true;
}

bool PlayHarness::useSkill(int kind, int quroId, int left, int right, int count, bool success,
    const std::vector<std::array<int, 3>>& steps, int* completions)
{
    if (!isWaitingForTap() || hasEnded())
        return false;
    QuroCell* cell = _board->findMatrix(left, right);
    // The counter is shared with the callback because the board may hold that callback longer than
    // this call lasts; a plain local would then be written after its end.
    auto calls = std::make_shared<int>(0);
    QuroMatrix::Callback done = [calls] { ++*calls; };
    QuroMatrix* b = _board;
    // The state is set before the skill is applied and put back if the skill is refused, so a
    // false result leaves the board ready for the next tap.
    b->setMatrixState(QuroMatrix::SkillTarget);
    if (!b->applySkillOfKind(kind, quroId, cell, done, count, success)) {
        b->setMatrixState(QuroMatrix::WaitTap);
        return false;
    }
    // Each step is sent as one effect event, with two frames run after it before the next is sent.
    for (const auto& step : steps) {
        EventManager::dispatchPlaySkillEffectEvent(step[0], step[1], step[2]);
        stepFrames(2);
    }
    // The screen puts the board back once the skill has ended and its turn has run.
    for (int i = 0; i < 20000 && *calls == 0 && !hasEnded(); ++i)
        stepFrames(1);
    // Only the two skill states are put back by hand. Any other state belongs to a turn still
    // under way, which runUntilIdle carries on to its end.
    if (!hasEnded() && (b->getMatrixState() == QuroMatrix::SkillTarget || b->getMatrixState() == QuroMatrix::SkillTurn))
        b->setMatrixState(QuroMatrix::WaitTap);
    runUntilIdle();
    // One completion is the normal count: 0 means that the game ended or the wait ran out first,
    // and more than 1 that the skill reported its end repeatedly. The caller's value is left
    // untouched when the call returns false.
    if (completions)
        *completions = *calls;
    return true;
}

bool PlayHarness::useItem(int itemId, int left, int right, int* completions)
{
    if (!isWaitingForTap() || hasEnded())
        return false;
    QuroCell* cell = _board->findMatrix(left, right);
    QuroBase* target = cell ? cell->getQuro() : nullptr;
    // The piece on the cell comes first, and a gimmick is the target only where there is no piece.
    if (!target)
        target = cell ? cell->getGimmick() : nullptr;
    if (!target)
        return false;
    auto calls = std::make_shared<int>(0);
    QuroMatrix::Callback done = [calls] { ++*calls; };
    _board->setMatrixState(QuroMatrix::ItemTarget);
    // The ids come in pairs ten apart that act alike: 401 and 411 both ring the handbell. An
    // unknown id gives the waiting state back and uses nothing.
    switch (itemId) {
    case 401:
    case 411:
        _board->applyItemHandbell(target, done);
        break;
    case 402:
    case 412:
        _board->applyItemSnowtamb(target, done);
        break;
    case 403:
    case 413:
        _board->applyItemRainbowDrum(target, done);
        break;
    default:
        _board->setMatrixState(QuroMatrix::WaitTap);
        return false;
    }
    for (int i = 0; i < 20000 && *calls == 0 && !hasEnded(); ++i)
        stepFrames(1);
    // Needed only if the board is still in the state set above; a turn started by the item has
    // already moved it on.
    if (!hasEnded() && _board->getMatrixState() == QuroMatrix::ItemTarget)
        _board->restoreReadyState();
    runUntilIdle();
    if (completions)
        *completions = *calls;
    return true;
}

QuroCell* PlayHarness::findLargestGroupCell() const
{
    if (!_board)
        return nullptr;
    QuroCell* best = nullptr;
    std::size_t bestSize = 0;
    for (QuroCell* cell : _board->getCellList()) {
        QuroGroup* group = _board->findQuroGroup(cell);
        // Strictly larger, so the first cell in list order wins a tie: among groups of 3, 5 and 5
        // cells, the result is the first listed cell of the earlier 5. Without any group the
        // result is null.
        if (group && group->getMemberCells().size() > bestSize) {
            best = cell;
            bestSize = group->getMemberCells().size();
        }
    }
    return best;
}

int PlayHarness::getMovesUsed() const
{
    const GameData* game = _state->getGameData();
    return game ? game->getMovesUsed() : 0;
}

int PlayHarness::getMovesLeft() const
{
    const GameData* game = _state->getGameData();
    // The remainder is not clamped: a limit of 20 with 3 moves used gives 17.
    return game ? game->getMoveLimit() - game->getMovesUsed() : 0;
}

int PlayHarness::getScore() const
{
    const TurnResultLog* log = _state->getTurnResultLog();
    // The last turn's record already holds the total so far, so nothing is summed; before the
    // first turn the score is 0.
    return log && !log->getTurnRecords().empty() ? log->getTurnRecords().back()->runningTotal : 0;
}

std::string PlayHarness::dump() const
{
    std::ostringstream out;
    if (!_board)
        return {};
    // No cell row matches -1, so the first cell opens a row without a line break before it. The
    // cells have to come grouped by right index, since every change of index starts a new line.
    int row = -1;
    for (QuroCell* cell : _board->getCellList()) {
        if (cell->getRightIndex() != row) {
            if (row >= 0)
                out << "\n";
            row = cell->getRightIndex();
            out << "r" << row << ":";
        }
        out << " ";
        // Closed is tested first, so a closed cell shows x whatever lies on it. An open row with
        // an object of gimmick id 0 and piece id 3, a closed cell and an empty one reads "r0: 0:3
        // x .".
        if (cell->isClosed())
            out << "x";
        else if (const QuroBase* top = cell->getTopObject())
            out << top->getGimmickId() << ":" << top->getQuroId();
        else
            out << ".";
    }
    out << "\n";
    return out.str();
}
