#include "game/puzzle/screen/MainScene.h"

#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/api/EventStageInfo.h"
#include "game/api/GameData.h"
#include "game/api/GimmickInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/api/StageInfo.h"
#include "game/api/SugorokuInfo.h"
#include "game/api/TurnResultLog.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/StageRuleChangeTracker.h"

#include <cstdio>
#include <new>
#include <set>

namespace {

// The gimmick ids the current stage places: the event tables in event play and on a board-game
// stop stage, the normal tables otherwise. The stage is the one about to be played: the play data
// still names the previous stage until the new play starts.
std::set<GimmickId> placedGimmickIds(const GameData& game)
{
    const StageInfo* current = StageInfo::getInstance();
    const int32_t stageId = current != nullptr ? current->getStageId() : game.getStageId();
    const SugorokuInfo* board = SugorokuInfo::getInstance();
    const bool eventTables = game.isEventMode()
        || (game.getPlayMode() == GameData::kSugorokuMode && board != nullptr && board->isStopStage());
    if (eventTables) {
        const EventStageInfo* stages = EventStageInfo::getInstance();
        return stages != nullptr ? stages->getStageGimmickIdSet(stageId) : std::set<GimmickId> {};
    }
    return current != nullptr ? current->getStageGimmickIdSet(stageId) : std::set<GimmickId> {};
}

std::string gimmickFile(GimmickId id, const char* suffix)
{
    char path[96];
    std::snprintf(path, sizeof path, "gi/gi_%05d%s.abp", id, suffix);
    return path;
}

} // namespace

MainScene::NextScene MainScene::nextSceneFor(int closeCode, int returnCode)
{
    switch (closeCode) {
    case 105:
        return { kSceneMap, 107 };
    case 106:
        return { kSceneMap, 112 };
    case 107:
        return { kSceneMap, 113 };
    case 108:
        return { kSceneCode, 0 };
    case 110:
    case 111:
        return { kSceneMap, returnCode };
    case 112:
        return { kSceneMap, returnCode == 109 || returnCode == 111 ? returnCode : 103 };
    case 253:
        return { kSceneMap, 104 };
    case 601:
        return { kSceneMap, 0 };
    default:
        return { kSceneTitle, 0 };
    }
}

bool MainScene::getPreloadFiles(std::vector<std::string>& files)
{
    for (const char* fixed : { "ui/ui_map_user.abp", "ui/ui_puzzle.abp", "ch/ef_puzzle_item.abp",
             "ch/ef_puzzle_num.abp", "ch/sk_common.abp" })
        files.emplace_back(fixed);
    if (const PlayerData* player = PlayerInfo::getPlayerData())
        for (int32_t quroId : player->getMyQuroIdList()) {
            char path[32];
            std::snprintf(path, sizeof path, "ch/sk_%04d.abp", quroId);
            files.emplace_back(path);
        }
    std::set<GimmickId> ids = { 1, 101 };
    const GameData* game = GameData::getInstance();
    if (game != nullptr) {
        if (game->isFestMode())
            for (GimmickId id : GimmickInfo::getRelatedGimmickIds(900))
                ids.insert(id);
        for (GimmickId placed : placedGimmickIds(*game))
            for (GimmickId id : GimmickInfo::getRelatedGimmickIds(placed))
                ids.insert(id);
    }
    for (GimmickId id : ids)
        files.push_back(gimmickFile(id, ""));
    if (game != nullptr && game->isEventMode()) {
        const std::string suffix = "_" + game->getEventId();
        for (GimmickId id : ids)
            files.push_back(gimmickFile(id, suffix.c_str()));
    } else if (game != nullptr && game->isDinnerMode()) {
        for (GimmickId id : ids)
            files.push_back(gimmickFile(id, "_di"));
    }
    return true;
}

engine::Scene* MainScene::createScene()
{
    return wrap("MainScene", create());
}

MainScene* MainScene::create()
{
    auto* scene = new (std::nothrow) MainScene();
    if (scene == nullptr)
        return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool MainScene::init()
{
    if (!BaseScene::init())
        return false;
    // The map's music does not run on under the play; the stage music starts with the missions.
    if (PlayScreenServices* services = PlayScreenServices::getInstance())
        services->stopBgm();
    // Every play starts from fresh counters, and with the stage and play number of the
    // stage-play answer that led here: the stage result sends that number back.
    if (GameData* game = GameData::getInstance()) {
        game->initStage();
        // The stage's rule changes are watched from the first deletion of the play.
        getStageMissionTracker()->start(game->getStageId());
    }
    if (TurnResultLog* log = TurnResultLog::getInstance())
        log->reset();
    _window = MainWnd::create([this](EResultCode code) {
        const int returnCode = _window != nullptr ? _window->getReturnCode() : 0;
        _window = nullptr;
        if (PlayScreenServices* services = PlayScreenServices::getInstance())
            services->onPlayClosed(code, returnCode);
        else
            engine::log("MainScene: play closed with %d (return %d); no app shell to switch", code, returnCode);
    });
    if (_window == nullptr)
        return false;
    // The window lays out around the middle of the screen, as every scene's window does.
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    _window->setPosition(engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2));
    addChild(_window);
    CommonUtil::addScreenCovers(this);
    return true;
}

void MainScene::onEnter()
{
    BaseScene::onEnter();
    if (_window != nullptr && !_opened) {
        _opened = true;
        _window->playOpenAnime();
    }
}
