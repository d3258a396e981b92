// The reward bags of the dinner map: a bag on each stage whose pouch is valid while a dinner pouch
// event runs, its countdown, its list on a tap, and the opening of the bag won on the stage just
// played.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "game/api/DinnerInfo.h"
#include "game/api/GameData.h"
#include "game/map/MapBagButton.h"
#include "game/map/MapWndDinner.h"
#include "game/master/DinnerStageMast.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/NumberSpriteCell.h"
#include "game/ui/RewardDialogs.h"
#include "game/ui/UiRoles.h"

namespace {

// Bag deadlines are compared with the server's clock, so a wrong device clock does not change
// which bags appear.
int64_t serverNow()
{
    return uirole::serverClock().getServerTime();
}

// The pointer leads into DinnerInfo's own table; fetch it again after anything that may change the
// table instead of keeping it.
const MapPouchStageEntry* findPouch(int stageId)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    if (dinner == nullptr)
        return nullptr;
    const auto found = dinner->mapPouchStages.find(stageId);
    return found != dinner->mapPouchStages.end() ? &found->second : nullptr;
}

} // namespace

// The event's type is passed on unchanged. The callers in this class that pick an animation test
// only for 2, so any other type looks like the normal bag.
int MapWndDinner::bagKind(int64_t pouchEventSeq)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    if (dinner == nullptr)
        return 1;
    const auto& events = dinner->getMapDinnerPouchEvents();
    const auto found = events.find(pouchEventSeq);
    return found != events.end() ? found->second.eventType : 1;
}

// Works in two passes. The first makes the missing bags for unreceived pouches of all areas; the
// second puts only this area's bags on the map. The others wait in the table until their page is
// built.
void MapWndDinner::placeMapBags(int area)
{
    const DinnerInfo* dinner = DinnerInfo::getInstance();
    if (dinner == nullptr || dinner->getOpenMapPouchEvent() == nullptr || mapLayer == nullptr)
        return;
    for (const auto& [stageId, pouch] : dinner->mapPouchStages)
        if (!pouch.received && bags.count(stageId) == 0)
            makeMapBag(stageId);
    // The index counts every stage, with or without a bag, so the drawing order depends only on
    // the stage's place: the first gets 120, the third 118. Both stay below the clouds at 200.
    int index = 0;
    for (const DinnerStageMast* stage : stagesOfArea(area)) {
        const MapPouchStageEntry* pouch = findPouch(stage->stageId);
        const auto bag = bags.find(stage->stageId);
        if (pouch != nullptr && !pouch->received && bag != bags.end() && bag->second->getPlayer() != nullptr) {
            anim::Player* bagPlayer = bag->second->getPlayer();
            if (bagPlayer->getParent() != nullptr)
                bagPlayer->removeFromParent();
            // The bag hangs on the map layer, not on the button, so the button's place is
            // converted to map coordinates. makeArea therefore has to create the buttons before it
            // calls placeMapBags.
            const auto button = stageButtonPlayers.find(stage->stageId);
            if (button != stageButtonPlayers.end())
                bagPlayer->setPosition(getMapPosition(button->second));
            // Earlier stages' bags lie over later ones.
            mapLayer->addChild(bagPlayer, 120 - index);
        }
        ++index;
    }
}

anim::Player* MapWndDinner::makeMapBag(int stageId)
{
    const MapPouchStageEntry* pouch = findPouch(stageId);
    // A pouch whose limit equals the current server time already counts as over and gets no bag.
    if (pouch == nullptr || pouch->limitDate <= serverNow())
        return nullptr;
    auto bag = std::make_unique<MapBagButton>();
    anim::Player* bagPlayer = anim::Player::create();
    bagPlayer->setData(getMenuDataName());
    bagPlayer->removeAllPartChildren("ch");
    const int kind = bagKind(pouch->mapPouchEventSeq);
    bagPlayer->play(kind == 2 ? "ma_rewardbag_be/wait_stage_be" : "ma_rewardbag/wait_stage", 0, 0);
    bagPlayer->setPartVisible("ch_0000_r", false);
    // The bag shows only the first reward as its icon; a tap lists them all.
    if (!pouch->rewards.empty()) {
        const RewardData& first = pouch->rewards.front();
        CommonUtil::setGiftIconWithAmount(bagPlayer, first.commodityId, first.amount, first.paramId);
    }
    // Either counter stays null when its part is missing from the animation, and is handed to the
    // bag like that.
    NumberSpriteCell* time = nullptr;
    NumberSpriteCell* days = nullptr;
    if (anim::Player* holder = bagPlayer->getPartPlayer("num_time_num_time_mission_1")) {
        time = CommonUtil::makeNumberSpriteOfType(holder, 5, 0, 6);
        if (time != nullptr)
            time->setVisible(false);
    }
    if (anim::Player* holder = bagPlayer->getPartPlayer("num_time_num_time_event_1")) {
        days = CommonUtil::makeNumberSpriteOfType(holder, 7, 0, 2);
        if (days != nullptr)
            days->setVisible(false);
    }
    bag->setCounters(time, days);
    bagPlayer->resumeFromFrame(0);
    // The tap handler keeps the stage id and looks the pouch up again, since the entry found now
    // may be gone by then; in that case the list opens empty. The kind is fixed when the bag is
    // made.
    makeButtonScroll(bagPlayer, "button_hit_area", [this, stageId, kind] {
        if (!isActive())
            return;
        const DinnerInfo* dinner = DinnerInfo::getInstance();
        const DinnerStageMast* row = dinner != nullptr ? dinner->dinnerStageMastMap.find(stageId) : nullptr;
        if (row == nullptr)
            return;
        std::vector<RewardValue> rewards;
        if (const MapPouchStageEntry* held = dinner->findMapPouchStageData(stageId))
            for (const RewardData& reward : held->rewards)
                rewards.push_back({ reward.commodityId, reward.paramId, reward.amount });
        openDialogOnTop(RewardBagListDialog::create(kind, stageId, rewards), nullptr);
        // The stage dialog follows only when the stage's area is open: a bag in 100003 with 100002
        // as the last unlocked area shows just its list.
        if (dinner->getLastUnlockedMapId() >= row->mapId)
            dispStageDialog(stageId);
    });
    bag->setPlayer(bagPlayer);
    bag->setEndTime(pouch->limitDate);
    // Updated once here, after the player, counters and end time are set, because the next update
    // comes only with the one-second event.
    bag->update();
    bag->setBlink(true);
    bags[stageId] = std::move(bag);
    return bagPlayer;
}

// The star flags finish first, then the won bag opens. onDone is handed on to dispOpenMapBag,
// which runs it on its early exit, when no list can be made, or when the list closes.
void MapWndDinner::playFlagOnStageBtn(const Continuation& onDone)
{
    MapBaseWnd::playFlagOnStageBtn(guarded([this, onDone] { dispOpenMapBag(onDone); }));
}

void MapWndDinner::dispOpenMapBag(const Continuation& done)
{
    DinnerInfo* dinner = DinnerInfo::getInstance();
    const GameData* game = GameData::getInstance();
    const int stageId = game != nullptr ? game->getDinnerStageId() : 0;
    // Both entries are needed: the record holds the rewards won, the stage entry the pouch whose
    // event decides the bag's look.
    if (dinner == nullptr || dinner->mapPouchRecords.count(stageId) == 0
        || dinner->mapPouchStages.count(stageId) == 0) {
        if (done)
            done();
        return;
    }
    const auto pouch = dinner->mapPouchStages.find(stageId);
    // Marked before the animation starts, so placeMapBags does not put the bag back if the page is
    // rebuilt meanwhile.
    pouch->second.received = true;
    if (const auto bag = bags.find(stageId); bag != bags.end() && bag->second->getPlayer() != nullptr)
        bag->second->getPlayer()->removeFromParent();
    const int kind = bagKind(pouch->second.mapPouchEventSeq);
    const std::string anime = kind == 2 ? "anm_rewardbag_be/open_beginner" : "anm_rewardbag/open_normal";
    // The rewards are copied now because the list opens only after the animation, when the record
    // may have changed.
    std::vector<RewardValue> rewards;
    for (const RewardData& reward : dinner->mapPouchRecords.at(stageId).rewards)
        rewards.push_back({ reward.commodityId, reward.paramId, reward.amount });
    const auto showList = guarded([this, done, rewards] {
        BaseDialog* list = RewardBagGetListDialog::create(rewards);
        if (list == nullptr) {
            if (done)
                done();
            return;
        }
        openDialogOnTop(list, [done](EResultCode) {
            if (done)
                done();
        });
    });
    anim::Player* opening = anim::Player::create();
    if (!opening->setData(getMenuDataName()) || !opening->hasAnime(anime)) {
        engine::log("MapWndDinner: no animation %s; the list follows at once", anime.c_str());
        showList();
        return;
    }
    addChild(opening);
    opening->setPlayEndCallback([showList](anim::Player* ended) {
        ended->setPlayEndCallback(nullptr);
        showList();
    });
    opening->play(anime, 1, 0);
}
