// Every number a player reads past the first map is true: the fill walk's road past it
// (tests/game/features/fillcheck/PastTheFirstMapWalk.h: the second and third maps with their
// minimaps, area missions and companion missions, the barrier both ways, the event's map, its
// missions, its boost characters and a stage's dialog, the dojo's hall), on each map the profile
// and the event list, and at the road's end the free items, the day's mission, the lottery, the
// buddy mission's reward notices and a third-map stage played out of its moves during the continue
// campaign (each of the campaign's four offers, each bought), each number drawn matched with its
// source: the player's record in the server's own database, the master data, the play's state.
// Faults still open are listed in truth_faults_known.txt; pictures go to feature-walk/truthcheck/.
#include "tests/game/features/fillcheck/PastTheFirstMapWalk.h"
#include "tests/game/features/truthcheck/TruthMatch.h"

#include "engine/core/CCRandom.h"
#include "game/api/DojoInfo.h"
#include "game/api/QuroInfo.h"
#include "game/features/event/QurokorogashiResultDialog.h"
#include "game/features/eventmodes/events/EventListDialogs.h"
#include "game/master/AreaMissionMast.h"
#include "game/master/EventAreaMissionMast.h"
#include "game/master/EventAreaOpenMast.h"
#include "game/master/DailyMissionMast.h"
#include "game/master/EventAreaBoostQuroMast.h"
#include "game/master/EventDetailMast.h"
#include "game/master/EventDojoLevelMast.h"
#include "game/master/EventDojoLevelRewardMast.h"
#include "game/master/EventMast.h"
#include "game/master/EventRewardMast.h"
#include "game/master/EventStageMast.h"
#include "game/master/EventStageMissionMast.h"
#include "game/master/MapMast.h"
#include "game/features/missions/OtomoMissionDialogs.h"
#include "game/master/OtomoQuroMissionMast.h"
#include "game/master/PowerDailyMissionMast.h"
#include "game/master/PowerDailyMissionRewardMast.h"
#include "game/server/logic/PlayerMissionLogic.h"
#include "game/master/QuroMast.h"
#include "game/master/StageMast.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/api/GameData.h"
#include "game/master/CommodityMast.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/PuzzleHeaderUI.h"
#include "game/puzzle/screen/StageSmallDialogs.h"
#include "game/ui/ListLayer.h"
#include "game/ui/NumberSpriteCell.h"

#include <ctime>

namespace {

using truthcheck::fixed;
using truthcheck::Rows;
using truthcheck::Source;
using truthcheck::Trace;

class PastTheFirstMapTruth : public fillwalk::PastTheFirstMapWalk {
protected:
    PastTheFirstMapTruth()
        : PastTheFirstMapWalk("truthcheck")
    {
    }

    ServerPlayerDatabase& records() { return server().getPlayerDatabase(); }
    const ServerMasterDataManager& master() { return server().getMasterData(); }

    // Each screen of the road: its picture, its reading (the road finds its buttons there) and its
    // numbers matched with their sources.
    void read(const std::string& screen, engine::Node* root) override
    {
        std::string file = screen;
        for (char& c : file)
            if (c == '/' || c == ':' || c == ' ')
                c = '_';
        shot(file);
        readings[screen] = fillcheck::read(root);
        looked.push_back(screen);
        std::vector<fillcheck::Item> inRows;
        const Rows rows = rowsOf(screen, root);
        for (std::size_t i = 0; rows.list != nullptr && i < rows.count; ++i) {
            engine::Node* cell = rows.list->cellAtIndex(static_cast<std::int64_t>(i));
            if (cell == nullptr || !walk::isShown(cell))
                continue;
            const fillcheck::Reading row = fillcheck::read(cell);
            for (const fillcheck::Item& item : truthcheck::numbersOf(row))
                inRows.push_back(item);
            truthcheck::matchNumbers(found, screen + " row " + std::to_string(i + 1), row, rows.traces(i));
        }
        truthcheck::matchNumbers(found, screen, readings[screen], tracesOf(screen), inRows);
        if (screen.find(": minimap") != std::string::npos)
            minimapTicks(screen, root);
        if (screen.rfind("event map", 0) == 0 && screen.find(':') == std::string::npos)
            currentStageMarker(screen, currentEventMap());
        else if ((screen.rfind("second map", 0) == 0 || screen.rfind("third map", 0) == 0)
            && screen.find(':') == std::string::npos)
            currentStageMarker(screen, currentMap());
    }

    // Each area's row of the minimap is ticked exactly when the player has received every one of
    // the area's missions.
    void minimapTicks(const std::string& screen, engine::Node* root)
    {
        auto* minimap = dynamic_cast<MinimapDialog*>(root);
        if (minimap == nullptr || minimap->tableView == nullptr)
            return;
        const std::vector<int> maps = MinimapMapIdDataSource::rows();
        for (std::size_t i = 0; i < maps.size(); ++i) {
            engine::Node* cell = minimap->tableView->cellAtIndex(static_cast<std::int64_t>(i));
            const int mapId = maps[i];
            if (cell == nullptr || !walk::isShown(cell) || mapId <= 0 || master().getMapMast(mapId) == nullptr)
                continue;
            bool ticked = false;
            for (const fillcheck::Item& item : fillcheck::read(cell).items)
                ticked = ticked
                    || (item.type == fillcheck::Item::Picture && item.path.find("ui_badge_fin") != std::string::npos);
            long long missions = 0, received = 0;
            for (const auto& [id, mission] : master().getTables().areaMissionMasts) {
                if (mission->areaMapId != mapId)
                    continue;
                ++missions;
                for (const auto& row : records().playerAreaMissionProgressList)
                    received += row->areaMissionId == id && row->isReceivedReward != 0 ? 1 : 0;
            }
            const bool done = missions > 0 && received >= missions;
            if (ticked != done)
                found.insert(screen + " row " + std::to_string(i + 1) + " | ui_badge_fin | drawn "
                    + (ticked ? "ticked" : "no tick") + ", the player's missions of map " + std::to_string(mapId)
                    + " received " + std::to_string(received) + " of " + std::to_string(missions));
        }
    }

    // The player's marker stands on the map, in sight, at the stage the player plays next.
    void currentStageMarker(const std::string& screen, MapBaseWnd* map)
    {
        anim::Player* marker = map != nullptr ? map->getMyIconPlayer() : nullptr;
        const bool shown = marker != nullptr && walk::isShown(marker)
            && walk::isOnScreen(walk::toScreen(marker->convertToWorldSpace(engine::Vec2::ZERO)));
        if (!shown)
            found.insert(screen + " | the player's marker | drawn nothing, the stage the player plays next");
    }

    // On each map: the profile's counts and the event list's.
    void onMap(const std::string& name) override;

    std::vector<Trace> tracesOf(const std::string& screen);
    // Back on the map after the road: the areas' missions received, the event's mission met and
    // then received with its boxes, each state read on the maps, the minimap, the event list and
    // the event's missions; the event's stages cleared one by one; the second map's great flags.
    void areasAndTheEventDone();
    // Free items given by the server, one ending within the hour and one past a day: the map's
    // list of them, each row's time left.
    void freeItems();
    // The day's mission as the map's daily button opens it.
    void dailyMission();
    // The lottery once it is due: its button on the map, the roll, each lane's result, the map
    // after it.
    void lottery();
    // The notice of a companion mission's reward over the map, for each reward the missions give.
    void companionRewardNotices();
    // A stage past the first map played out of its moves while the continue campaign is held:
    // the offer of each of the campaign's continues, each bought in turn.
    void campaignOffers();
    // The dojo hall's stage dialog, its rewards and its ranking, each opened from the hall.
    void dojoDialogs();
    // A stage played from its dialog to its end, as a player plays it (the largest group each
    // turn): the board at its start and after its first move, its result and each notice after it, until
    // `stands` holds again. `name` opens each screen's name.
    void playOut(const std::string& name, const std::function<bool()>& stands);
    // The dojo's stage played from the hall, and back in the hall.
    void dojoPlay();
    // The event's first stage played from the event's map.
    void eventStagePlay();
    // What the player held before the play the walk reads now: coins, clovers, the event's points.
    struct Before {
        long long coins = 0, clovers = 0, eventPoints = 0;
    } startOfPlay;
    long long eventPoints(const std::string& eventId)
    {
        long long sum = 0;
        for (const auto& row : records().playerEventPointList)
            sum += row->eventId == eventId ? row->point : 0;
        return sum;
    }
    // The board under play: its moves left, its score, the counts its missions still ask.
    std::vector<Trace> boardTraces();
    // The result of the play just ended, each number to the play's state and the server's record
    // after it.
    std::vector<Trace> playResultTraces(const std::string& name);
    // The event's day missions just met, as the notice after a play lists them.
    std::vector<Trace> powerDailyAchievedTraces();
    // Bought: the play once the continue has been bought, before a move.
    std::vector<Trace> campaignOfferTraces(bool bought);
    // The server holds the continue campaign (an event of its kind open now) and the play is on a
    // stage past the first map.
    bool campaignHeld()
    {
        constexpr int kCampaignKind = 24;
        return !eventsHeld(kCampaignKind).empty() && mapOfStage(GameData::getInstance()->getStageId()) > 1;
    }
    // The continues bought so far in the play the offer stands over.
    int continuesUsed = 0;
    // The prizes the last roll put in the gift box: their counts.
    std::vector<long long> prizes;
    // The minutes the server's grant of the notice's reward lasts (none: it lasts no time).
    std::optional<long long> rewardMinutes;
    Rows rowsOf(const std::string& screen, engine::Node* root);

    // --- The player's record, as the server holds it ---
    Source coins() { return { "the player's coins", records().player->coin }; }
    Source rubies()
    {
        const ServerPlayerEntity& p = *records().player;
        return { "the player's rubies", static_cast<long long>(p.freeRuby) + p.androidRuby };
    }
    Source tickets()
    {
        long long sum = 0;
        for (const auto& row : records().playerQuroActivityTicketList)
            sum += row->ticketCount;
        return { "the player's activity tickets", sum };
    }
    int mapOfStage(int stageId)
    {
        const StageMast* stage = master().getTables().stageMasts.find(stageId);
        return stage != nullptr ? stage->mapId : 0;
    }
    // The player's stages with at least that many flags, on one map or (mapId 0) on every map.
    Source stagesWithFlags(int least, int mapId = 0)
    {
        long long n = 0;
        for (const auto& row : records().playerStageList)
            n += row->star >= least && (mapId == 0 || mapOfStage(row->stageId) == mapId) ? 1 : 0;
        return { "the player's stages" + (mapId != 0 ? " of map " + std::to_string(mapId) : std::string()) + " with "
                + std::to_string(least) + " flags",
            n };
    }
    // The stage the player plays next: the one after the last cleared, or the last of all once
    // every stage is cleared.
    Source nextStage()
    {
        long long last = 0, highest = 0;
        for (const auto& row : records().playerStageList)
            if (row->star > 0)
                last = std::max<long long>(last, row->stageId);
        for (const auto& [id, stage] : master().getTables().stageMasts)
            highest = std::max<long long>(highest, id);
        return last < highest ? Source { "the stage after the player's last cleared", last + 1 }
                              : Source { "the last stage, every stage cleared", highest };
    }
    Source newGifts()
    {
        const std::uint64_t lastLook
            = records().playerBadgeCheckInfo ? records().playerBadgeCheckInfo->lastCheckGiftDate : 0;
        long long n = 0;
        for (const auto& gift : records().playerGiftboxList)
            n += gift->receiveDate > lastLook ? 1 : 0;
        return { "the gifts come since the player looked in the box", n };
    }
    // A value drawn that is one of those a source holds (a list's rows read together): that one,
    // else the first of them.
    static std::function<std::optional<Source>(const std::smatch&, const std::string&, const fillcheck::Item*)> oneOf(
        const std::string& where, std::vector<long long> values)
    {
        return [where, values](
                   const std::smatch&, const std::string& drawn, const fillcheck::Item*) -> std::optional<Source> {
            if (values.empty())
                return std::nullopt;
            for (long long v : values)
                if (std::to_string(v) == drawn)
                    return Source { where, v };
            return Source { where, values.front() };
        };
    }
    // A time left drawn in days, hours and minutes (or hours, minutes and seconds under a day;
    // with `hoursClock`, always hours, minutes and seconds, hours past a day too): its n-th field,
    // from the end given less the game's clock now (the server's, advanced since its last answer),
    // or any whole second of the few before (the label was written a few frames earlier).
    std::function<std::optional<Source>(const std::smatch&, const std::string&, const fillcheck::Item*)> timeLeft(
        const std::string& where, long long endMs, int field, bool hoursClock = false)
    {
        return [this, where, endMs, field, hoursClock](
                   const std::smatch&, const std::string& drawn, const fillcheck::Item*) -> std::optional<Source> {
            std::optional<Source> now;
            for (long long before : { 0LL, 1000LL, 2000LL, 3000LL, 4000LL, 5000LL }) {
                const long long left = endMs - (uirole::serverClock().getServerTime() - before);
                if (left < 0)
                    return std::nullopt;
                const bool days = !hoursClock && left >= 86'400'000LL;
                const long long parts[3] = { days ? left / 86'400'000LL : left / 3'600'000LL,
                    days ? (left / 3'600'000LL) % 24 : (left / 60'000LL) % 60,
                    days ? (left / 60'000LL) % 60 : (left / 1000) % 60 };
                const long long v = parts[std::clamp(field, 1, 3) - 1];
                const std::string text = field == 1 || v >= 10 ? std::to_string(v) : "0" + std::to_string(v);
                const Source here { where + ", field " + std::to_string(field), 0, text };
                if (text == drawn)
                    return here;
                if (!now)
                    now = here;
            }
            return now;
        };
    }
    // The player's free items as the server holds them, soonest ending first: their ends (ms).
    std::vector<long long> freeItemEnds()
    {
        const long long nowMs = static_cast<long long>(server().getNow()) * 1000;
        std::vector<long long> ends;
        for (const auto& row : records().playerSpecialStatusInfoList)
            if (row->statusType == 1 && static_cast<long long>(row->expireDate) >= nowMs)
                ends.push_back(static_cast<long long>(row->expireDate));
        std::sort(ends.begin(), ends.end());
        return ends;
    }
    Source eventStagesWithFlags()
    {
        long long n = 0;
        for (const auto& row : records().playerEventStageList)
            n += row->star >= 3 ? 1 : 0;
        return { "the player's event stages with 3 flags", n };
    }
    // The events held now whose detail has a row of that kind (1: an event map).
    std::vector<std::string> eventsHeld(int kind)
    {
        const long long nowMs = static_cast<long long>(server().getNow()) * 1000;
        std::vector<std::string> ids;
        for (const auto& [id, event] : master().getTables().eventMasts) {
            const auto* details = master().getEventDetailMast(id);
            const bool ofKind = details != nullptr
                && std::any_of(details->begin(), details->end(), [kind](const auto& d) { return d->type == kind; });
            if (ofKind && event->startDate <= nowMs && nowMs < event->endDate)
                ids.push_back(id);
        }
        return ids;
    }
    // An event's share done as the player's record holds it: of its first area's missions and its
    // reward boxes, those received.
    std::pair<long long, long long> eventDoneOfTotal(const std::string& eventId)
    {
        long long total = 0, done = 0;
        int areaMap = -1;
        if (const auto* opens = master().getEventAreaOpenMast(eventId))
            for (const auto& open : *opens)
                if (open->eventSubId == 1)
                    areaMap = open->mapId;
        for (const auto& [id, mission] : master().getTables().eventAreaMissionMasts) {
            if (mission->areaMapId != areaMap)
                continue;
            ++total;
            done += std::any_of(records().playerEventAreaMissionProgressList.begin(),
                        records().playerEventAreaMissionProgressList.end(),
                        [&](const auto& p) { return p->eventAreaMissionId == id && p->isReceivedReward != 0; })
                ? 1
                : 0;
        }
        if (const auto* rewards = master().getEventRewardMast(eventId))
            for (const auto& reward : *rewards) {
                if (reward->rewardBoxId == 0)
                    continue;
                ++total;
                done
                    += std::any_of(records().playerEventGetRewardList.begin(), records().playerEventGetRewardList.end(),
                           [&](const auto& g) {
                               return g->eventId == eventId && g->eventSubId == reward->eventSubId
                                   && g->index == reward->index;
                           })
                    ? 1
                    : 0;
            }
        return { done, total };
    }
    std::optional<Source> eventRate(const std::string& eventId)
    {
        const auto [done, total] = eventDoneOfTotal(eventId);
        return Source { "the event " + eventId + "'s share received, of " + std::to_string(total),
            total == 0 ? 0 : done * 100 / total };
    }
    // The event maps done: those whose missions and rewards were all received.
    Source eventMapsDone()
    {
        long long n = 0;
        for (const std::string& id : eventsHeld(1)) {
            const auto [done, total] = eventDoneOfTotal(id);
            n += done >= total ? 1 : 0;
        }
        return { "the event maps whose missions and rewards were all received", n };
    }
    // The event's stage the player plays next: its first without a clear, or its last once every
    // one is cleared.
    std::optional<Source> nextEventStage()
    {
        const int area = eventAreaMap(eventOfKind(1));
        std::vector<const EventStageMast*> stages;
        for (const auto& [id, stage] : master().getTables().eventStageMasts)
            if (stage->mapId == area)
                stages.push_back(stage.get());
        if (stages.empty())
            return std::nullopt;
        std::sort(stages.begin(), stages.end(),
            [](const EventStageMast* a, const EventStageMast* b) { return a->stageNumber < b->stageNumber; });
        for (const EventStageMast* stage : stages) {
            const bool cleared = std::any_of(records().playerEventStageList.begin(),
                records().playerEventStageList.end(),
                [stage](const auto& row) { return row->eventStageId == stage->eventStageId && row->star > 0; });
            if (!cleared)
                return Source { "the number of the event's stage the player plays next", stage->stageNumber };
        }
        return Source { "the number of the event's last stage, every one cleared", stages.back()->stageNumber };
    }
    // The companion's mission now: its count so far and its target.
    std::optional<Source> companion(bool target)
    {
        const auto& progress = records().playerOtomoQuroMissionProgressList;
        if (progress.empty())
            return std::nullopt;
        const auto& last = *std::max_element(progress.begin(), progress.end(),
            [](const auto& a, const auto& b) { return a->otomoQuroMissionSeq < b->otomoQuroMissionSeq; });
        if (!target)
            return Source { "the companion mission's count", last->currentCount };
        const OtomoQuroMissionMast* mission = master().getOtomoQuroMissionMast(last->otomoQuroMissionId);
        return mission != nullptr ? std::optional(Source { "the companion mission's target", mission->targetCount })
                                  : std::nullopt;
    }
    // The companion's mission now, by its reward: the n-th number of the words that name it. The
    // boost names first how it counts the companion's pieces (twice), then every reward the
    // minutes the server's grant of the mission row's reward runs.
    std::optional<Source> companionReward(int n)
    {
        const auto& progress = records().playerOtomoQuroMissionProgressList;
        if (progress.empty())
            return std::nullopt;
        const auto& last = *std::max_element(progress.begin(), progress.end(), [](const auto& a, const auto& b) {
            return std::pair(a->otomoQuroMissionSeq, a->otomoQuroMissionId)
                < std::pair(b->otomoQuroMissionSeq, b->otomoQuroMissionId);
        });
        const OtomoQuroMissionMast* mission = master().getOtomoQuroMissionMast(last->otomoQuroMissionId);
        if (mission == nullptr)
            return std::nullopt;
        const int reward = mission->rewardCommodityId;
        const bool boost = reward == 8000;
        if (boost && n == 1)
            return Source { "the boost's count of the companion's pieces, twice", 2 };
        const std::optional<std::int32_t> minutes = PlayerMissionLogic::otomoRewardMinutes(reward);
        if (!minutes || n != (boost ? 2 : 1))
            return std::nullopt;
        return Source { "the minutes the server grants the companion mission's reward " + std::to_string(reward),
            *minutes };
    }
    std::optional<Source> stageOfSlot(int slot, const std::string& drawn)
    {
        return truthcheck::stageOfSlot(master(), slot, drawn);
    }

    std::vector<Trace> headerTraces()
    {
        return {
            { "num_header_coin", [this](const std::smatch&) { return std::optional(coins()); } },
            { "num_header_ruby", [this](const std::smatch&) { return std::optional(rubies()); } },
            { "badge_qurokatu_count", [this](const std::smatch&) { return std::optional(tickets()); } },
        };
    }
    std::vector<Trace> mapTraces(bool eventMap);
    std::vector<Trace> profileTraces();
    std::vector<Trace> optionsTraces();
    // On the event's map the gauge stands for the event's stages.
    // gauge: the map's companion gauge is on show, so its reward's words must be drawn.
    std::vector<Trace> companionTraces(bool onEventMap = false, bool gauge = false);
    std::vector<Trace> areaMissionTraces(int mapId);
    std::vector<Trace> barrierTraces(int mapId);
    std::vector<Trace> eventListTraces();
    std::vector<Trace> eventMissionTraces();
    std::vector<Trace> eventStageDialogTraces();
    std::vector<Trace> boostTraces();
    // The dialog of the stage the map's touch opened (its number drawn names it).
    std::vector<Trace> mapStageDialogTraces();
    std::vector<Trace> dojoTraces();
    Trace dojoSeason();
    // The dojo hall's dialogs: the stage's, the rewards', the ranking's.
    std::vector<Trace> dojoDialogTraces(const std::string& screen);
    std::vector<Trace> freeItemTraces();
    std::vector<Trace> dailyTraces();
    // The map whose stage the player plays next.
    int mapNow() { return mapOfStage(static_cast<int>(nextStage().value)); }
    // The event held of that kind, or none.
    std::string eventOfKind(int kind)
    {
        const std::vector<std::string> ids = eventsHeld(kind);
        return ids.empty() ? std::string() : ids.front();
    }
    // The event's first area: its map's id, or -1.
    int eventAreaMap(const std::string& eventId)
    {
        if (const auto* opens = master().getEventAreaOpenMast(eventId))
            for (const auto& open : *opens)
                if (open->eventSubId == 1)
                    return open->mapId;
        return -1;
    }
};

std::vector<Trace> PastTheFirstMapTruth::mapTraces(bool eventMap)
{
    std::vector<Trace> traces = headerTraces();
    traces.push_back({ "badge_new_gift/", [this](const std::smatch&) { return std::optional(newGifts()); } });
    const MapBaseWnd* map = currentMap();
    const bool gauge = map != nullptr && map->otomoGaugePlayer != nullptr && walk::isShown(map->otomoGaugePlayer);
    for (Trace& t : companionTraces(eventMap, gauge))
        traces.push_back(std::move(t));
    const std::vector<std::string> events = eventsHeld(1);
    const std::string event = events.empty() ? std::string() : events.front();
    traces.push_back(
        { "ui_systemfont_acv_rate/.*#1$", [this, event](const std::smatch&) { return eventRate(event); } });
    traces.push_back({ "button_event_revival/ui_systemfont_comp_stat/.*#1$",
        [this](const std::smatch&) { return std::optional(eventMapsDone()); } });
    traces.push_back(
        { "button_event_revival/ui_systemfont_comp_stat/.*#2$", [this](const std::smatch&) {
             return std::optional(Source { "the event maps open", static_cast<long long>(eventsHeld(1).size()) });
         } });
    traces.push_back({ "button_stage_([0-9]+)/", {}, false,
        [this](const std::smatch& m, const std::string& drawn, const fillcheck::Item*) {
            return m.empty() ? std::nullopt : stageOfSlot(std::stoi(m[1]), drawn);
        } });
    return traces;
}

std::vector<Trace> PastTheFirstMapTruth::profileTraces()
{
    auto value = [](Source s) { return [s](const std::smatch&) { return std::optional(s); }; };
    const ServerPlayerEntity& p = *records().player;
    return {
        { "systemfont_login/", value({ "the player's login days", p.totalLoginDays }), true },
        { "systemfont_stage/", value(nextStage()), true },
        { "systemfont_flag/", value(stagesWithFlags(3)), true },
        { "systemfont_flag_high/", value(stagesWithFlags(4)), true },
        { "systemfont_stage_dinner/", value({ "the player's dinner stages cleared", 0 }), true },
        { "systemfont_stage_star/", value({ "the player's dinner stars", 0 }), true },
        { "systemfont_flag_event/", value(eventStagesWithFlags()), true },
        { "systemfont_id/", value({ "the player's friend code", 0, records().commonPlayerAuth->friendCode }), true },
    };
}

std::vector<Trace> PastTheFirstMapTruth::companionTraces(bool onEventMap, bool gauge)
{
    // The companion's mission: its count of its target, the time left to it, the stage it is
    // played on next (a stage of the maps it runs over, the one the player plays next).
    const QuroInfo* quros = QuroInfo::getInstance();
    const long long end = quros != nullptr ? quros->getOtomoQuroMissionEndDate() : 0;
    std::vector<Trace> traces = {
        { "otomo_mission.*/ui_systemfont_count/.*#1$", [this](const std::smatch&) { return companion(false); } },
        { "otomo_mission.*/ui_systemfont_count/.*#2$", [this](const std::smatch&) { return companion(true); } },
        { "otomo_mission.*/num_set_l_num_prepare_stage_1/",
            [this, onEventMap](const std::smatch&) -> std::optional<Source> {
                // The event's stages count for the mission too: on its map the gauge names the
                // event's stage the player plays next.
                if (onEventMap)
                    return nextEventStage();
                const auto& progress = records().playerOtomoQuroMissionProgressList;
                const OtomoQuroMissionMast* mission = progress.empty()
                    ? nullptr
                    : master().getOtomoQuroMissionMast(progress.back()->otomoQuroMissionId);
                const int map = mapNow();
                const StageMast* stage = master().getStageMast(static_cast<int>(nextStage().value));
                if (mission == nullptr || stage == nullptr || map < mission->targetMapIdMin
                    || map > mission->targetMapIdMax)
                    return std::nullopt;
                return Source { "the number of the next stage of the companion's maps", stage->stageNumber };
            } },
    };
    for (int n = 1; n <= 2; ++n)
        traces.push_back({ "otomo_mission.*/ui_systemfont_reward_name/.*#" + std::to_string(n) + "$",
            [this, n](const std::smatch&) { return companionReward(n); }, gauge && n == 1 });
    for (int field = 1; field <= 3; ++field)
        traces.push_back({ "otomo_mission.*/ui_systemfont_count_down/.*#" + std::to_string(field) + "$", {}, false,
            timeLeft("the time left to the companion's mission the server answered", end, field) });
    // The rows of its rewards: their places on the sheet.
    traces.push_back({ "dlg_otomo_mission/anc_list_item/num_set_center_num_move_1/", {}, false,
        oneOf("the row's place among the companion's rewards", { 1, 2, 3 }) });
    return traces;
}

std::vector<Trace> PastTheFirstMapTruth::optionsTraces()
{
    std::vector<Trace> traces;
    const std::string version = GameManager::kAppVersion;
    int n = 0;
    for (std::size_t at = 0; at <= version.size(); ++n) {
        const std::size_t dot = std::min(version.find('.', at), version.size());
        traces.push_back(fixed("^/text#" + std::to_string(n + 1) + "$",
            { "the app's version, part " + std::to_string(n + 1), std::stoll(version.substr(at, dot - at)) }));
        at = dot + 1;
    }
    traces.push_back(fixed("^/text#" + std::to_string(n + 1) + "$", { "the app's build", GameManager::kBuildNumber }));
    return traces;
}

std::vector<Trace> PastTheFirstMapTruth::areaMissionTraces(int mapId)
{
    // The map's missions read together: each one's count in its words and beside its progress,
    // the player's progress, its reward; the area's number.
    const auto [counts, progress, rewards]
        = truthcheck::missionColumns(master().getTables().areaMissionMasts, mapId, [this](int id) {
              long long now = 0;
              for (const auto& row : records().playerAreaMissionProgressList)
                  if (row->areaMissionId == id)
                      now = row->currentCount;
              return now;
          });
    return {
        fixed("dlg_mission_map_dlg_map_1/num/", { "the area's map", mapId }),
        { "anc_list_item/ui_systemfont_1/.*#1$", {}, false, oneOf("an area mission's count", counts) },
        { "anc_list_item/ui_systemfont_3/.*#1$", {}, false,
            oneOf("the player's progress on an area mission", progress) },
        { "anc_list_item/ui_systemfont_3/.*#2$", {}, false, oneOf("an area mission's count", counts) },
        { "anc_list_item/layout_set_gift_set_gift_3/num_gift_1/", {}, false,
            oneOf("an area mission's reward", rewards) },
    };
}

std::vector<Trace> PastTheFirstMapTruth::barrierTraces(int mapId)
{
    // The flags: the map before's stages with three flags, over its stages, drawn as one count.
    long long stages = 0;
    for (const auto& [id, stage] : master().getTables().stageMasts)
        stages += stage->mapId == mapId - 1 ? 1 : 0;
    const Source flags = stagesWithFlags(3, mapId - 1);
    const CommodityMast* unlock = master().getCommodityMast(2000);
    const MapMast* map = master().getMapMast(mapNow());
    // The stage the flag question's OK goes to: the map before's first, by its number, that the
    // player's records do not show with three flags.
    long long lacking = -1;
    for (const auto& [id, stage] : master().getTables().stageMasts) {
        if (stage->mapId != mapId - 1 || (lacking != -1 && stage->stageNumber >= lacking))
            continue;
        int held = 0;
        for (const auto& row : records().playerStageList)
            held = row->stageId == id ? std::max(held, static_cast<int>(row->star)) : held;
        if (held < 3)
            lacking = stage->stageNumber;
    }
    return {
        fixed("num_flag_num_flag_1/",
            { flags.where + " (" + std::to_string(flags.value) + ") of its " + std::to_string(stages)
                    + ", one over the other",
                flags.value * 100 + stages },
            false),
        fixed("num_set_right_num_2digit_1/", { "the price of a map's unlock", unlock != nullptr ? unlock->price : -1 },
            false),
        // The flag question's line: the flags a stage needs, the stages before holding them, of all.
        fixed("ui_txt_maplock_flags/.*#1$", { "the flags a stage needs to count", 3 }, false),
        fixed("ui_txt_maplock_flags/.*#2$", flags, false),
        fixed("ui_txt_maplock_flags/.*#3$", { "the stages of the map before", stages }, false),
        // The flag question's way: the stage its OK goes to, and (in English) the flags it lacks.
        fixed("ui_txt_maplock_way/.*#1$", { "the map before's first stage short of three flags", lacking }, false),
        fixed("ui_txt_maplock_way/.*#2$", { "the flags a stage needs to count", 3 }, false),
        // The free bridge's line on the other way: the unlock's price in rubies.
        fixed("ui_txt_maplock_price/.*#1$", { "the price of a map's unlock", unlock != nullptr ? unlock->price : -1 },
            false),
        fixed("systemfont_num_friend_quroquro/.*#1$", { "the player's friends: the server holds no other player", 0 },
            false),
        fixed("systemfont_num_friend_quroquro/.*#2$",
            { "the most friends on the map now", map != nullptr ? map->maxGameFriendCount : -1 }, false),
    };
}

std::vector<Trace> PastTheFirstMapTruth::eventListTraces()
{
    const std::string event = eventOfKind(1);
    return {
        { "dlg_ev_list/ui_systemfont_date/.*#1$",
            [this](const std::smatch&) { return std::optional(eventMapsDone()); } },
        { "dlg_ev_list/ui_systemfont_date/.*#2$",
            [this](const std::smatch&) {
                return std::optional(Source { "the event maps open", static_cast<long long>(eventsHeld(1).size()) });
            } },
        { "button_event_list/ui_systemfont_level/.*#1$",
            [this, event](const std::smatch&) { return eventRate(event); } },
    };
}

std::vector<Trace> PastTheFirstMapTruth::eventMissionTraces()
{
    const std::string event = eventOfKind(1);
    const int area = eventAreaMap(event);
    const auto [counts, progress, rewards]
        = truthcheck::missionColumns(master().getTables().eventAreaMissionMasts, area, [this](int id) {
              long long now = 0;
              for (const auto& row : records().playerEventAreaMissionProgressList)
                  if (row->eventAreaMissionId == id)
                      now = row->currentCount;
              return now;
          });
    return {
        { "ui_systemfont_date/.*#1$", [this, event](const std::smatch&) { return eventRate(event); } },
        { "anc_list_item/ui_systemfont_[12]/.*#1$", {}, false, oneOf("an event mission's count", counts) },
        { "anc_list_item/ui_systemfont_3/.*#1$", {}, false,
            oneOf("the player's progress on an event mission", progress) },
        { "anc_list_item/ui_systemfont_3/.*#2$", {}, false, oneOf("an event mission's count", counts) },
        { "anc_list_item/layout_set_gift_set_gift_3/num_gift_1/", {}, false,
            oneOf("an event mission's reward", rewards) },
    };
}

std::vector<Trace> PastTheFirstMapTruth::eventStageDialogTraces()
{
    // The event's first stage: its number, its missions' counts, the items' prices.
    const int area = eventAreaMap(eventOfKind(1));
    const EventStageMast* first = nullptr;
    for (const auto& [id, stage] : master().getTables().eventStageMasts)
        if (stage->mapId == area && (first == nullptr || stage->stageNumber < first->stageNumber))
            first = stage.get();
    std::vector<Trace> traces;
    if (first == nullptr)
        return traces;
    traces.push_back(fixed("num_set_l_num_prepare_stage", { "the event stage's number", first->stageNumber }));
    std::vector<long long> counts;
    if (const auto* missions = master().getEventStageMissionMast(first->eventStageId))
        for (const auto& mission : *missions)
            counts.push_back(mission->count);
    traces.push_back(
        { "mission_sub_null_[0-9]_1/num_mission", {}, false, oneOf("the event stage's mission count", counts) });
    const int items[] = { 301, 302, 303, 304 };
    for (int i = 0; i < 4; ++i)
        if (const CommodityMast* item = master().getCommodityMast(items[i]))
            traces.push_back(
                fixed(std::string(i == 0 || i == 3 ? "coin" : "ruby") + "_num_set_" + std::to_string(i + 1) + "/",
                    { "the price of item " + std::to_string(items[i]), item->price }, false));
    for (Trace& trace : truthcheck::skillGaugeTraces(records()))
        traces.push_back(std::move(trace));
    return traces;
}

std::vector<Trace> PastTheFirstMapTruth::boostTraces()
{
    // Each slot stands for the event's boost row of its place (the three main places, then the
    // limited ones); a row marked for the latter half counts once the event's first area has
    // opened its last stage. Its score: the character's as the player's record and the master
    // data hold it (50 when not owned; at its highest level when the row's kind asks it), the
    // row's rate applied, (score x rate + 90) / 100.
    const std::string event = eventOfKind(1);
    const long long nowMs = static_cast<long long>(server().getNow()) * 1000;
    bool latterHalf = false;
    if (const EventMast* held = master().getEventMast(event)) {
        const int area = eventAreaMap(event);
        const EventStageMast* last = nullptr;
        for (const auto& [id, stage] : master().getTables().eventStageMasts)
            if (stage->mapId == area && (last == nullptr || stage->eventStageId > last->eventStageId))
                last = stage.get();
        latterHalf = last != nullptr
            && held->startDate + last->openDelayDay * 86'400'000LL + last->openDelayHour * 3'600'000LL <= nowMs;
    }
    const auto* rows = master().getEventAreaBoostQuroMast(event);
    auto source = [this, rows, latterHalf](const std::smatch& m) -> std::optional<Source> {
        if (m.empty() || rows == nullptr)
            return std::nullopt;
        const int place = (m[1] == "main" ? 0 : 3) + std::stoi(m[3]);
        const EventAreaBoostQuroMast* row = nullptr;
        for (const auto& candidate : *rows)
            if (candidate->dispOrder == place)
                row = candidate.get();
        if (row == nullptr)
            return std::nullopt;
        const std::string slot = "the boost row at place " + std::to_string(place);
        if (row->nextBoostFlg != 0 && !latterHalf)
            return Source { slot + " counts only in the event's latter half; its slot shows", 0, "nothing" };
        const ServerPlayerQuroEntity* owned = nullptr;
        for (const auto& quro : records().playerQuroList)
            if (quro->quroId == row->quroId)
                owned = quro.get();
        if ((m[2] == "gained") != (owned != nullptr))
            return Source { slot + ": character " + std::to_string(row->quroId) + " is drawn in the look of", 0,
                owned != nullptr ? "owned" : "not owned" };
        long long score = 50;
        if (owned != nullptr) {
            const QuroMast* quro = master().getQuroMast(row->quroId);
            const bool topLevel = row->boostAgainFlg >= 1 && row->boostAgainFlg <= 3;
            const long long levels = quro == nullptr ? 0
                : topLevel                           ? quro->maxLv - 1 + owned->addLimitLevel
                                                     : owned->level - 1;
            score = (quro != nullptr ? quro->baseScore + quro->growthScore * levels : 0) + owned->addScore;
        }
        return Source { slot + ": character " + std::to_string(row->quroId) + "'s score " + std::to_string(score)
                + " at its rate " + std::to_string(row->boostRate),
            (score * row->boostRate + 90) / 100 };
    };
    std::vector<Trace> traces = headerTraces();
    traces.push_back({ "quro_(main|limited)_(gained|ungained)_([0-9]+)/num_quro_score", source, true });
    return traces;
}

std::vector<Trace> PastTheFirstMapTruth::mapStageDialogTraces()
{
    // The stage is the one of the number its dialog draws, on the maps past the first.
    int stageId = 0;
    for (const fillcheck::Item& item : readings["third map: stage dialog"].items)
        if (item.type == fillcheck::Item::Number && item.path.find("num_set_l_num_prepare_stage") != std::string::npos)
            for (const auto& [id, stage] : master().getTables().stageMasts)
                if (stage->mapId > 1 && std::to_string(stage->stageNumber) == truthcheck::digitsOf(item.text))
                    stageId = id;
    std::vector<Trace> traces = truthcheck::stageDialogTraces(master(), records(), stageId);
    if (stageId == 0)
        traces.push_back(fixed("num_set_l_num_prepare_stage", { "a stage past the first map", 0, "none" }));
    // A free Score Up the server gave (its status names the item): its time left.
    constexpr int kFreeScoreUp = 301;
    long long end = 0;
    for (const auto& row : records().playerSpecialStatusInfoList)
        if (row->statusType == 1 && row->extraId == kFreeScoreUp)
            end = std::max(end, static_cast<long long>(row->expireDate));
    for (int field = 1; field <= 3; ++field)
        traces.push_back({ "num_set_item_free_1/ui_systemfont_count/.*#" + std::to_string(field) + "$", {}, end > 0,
            timeLeft("the time left to the free Score Up the server gave", end, field, true) });
    return traces;
}

std::vector<Trace> PastTheFirstMapTruth::campaignOfferTraces(bool bought)
{
    // While the server holds the continue campaign (an event of its kind open now), a stage past
    // the first map offers the campaign's continues, each its own commodity in turn (the fourth
    // also for any later); else the plain first and second. The price and the moves are that
    // commodity's, with no bonus moves during the campaign; bought, the play has those moves.
    const GameData* play = GameData::getInstance();
    const bool held = campaignHeld();
    const int id = held ? 211 + std::min(continuesUsed, 3) : (continuesUsed == 0 ? 201 : 202);
    const CommodityMast* row = master().getCommodityMast(id);
    const std::string what = std::string(held ? "the campaign's continue " : "the continue ")
        + std::to_string(continuesUsed + 1) + " (commodity " + std::to_string(id) + ")";
    // Under it the play's header: its moves left, score and missions' counts still to go.
    std::vector<long long> remains;
    for (int i = 0; i < 8; ++i)
        remains.push_back(play->getMissionRemainCountAt(i));
    std::vector<Trace> traces = headerTraces();
    traces.push_back(fixed("layout_header/.*num_set_center_num_moves_1/",
        bought
            ? Source { "the moves " + what + " gives", row != nullptr ? row->number : -1 }
            : Source { "the play's moves left", static_cast<long long>(play->getMoveLimit()) - play->getMovesUsed() }));
    traces.push_back(fixed("layout_header/num_score_header/", { "the play's score", play->getScore() }));
    traces.push_back({ "layout_header/num/", {}, true, oneOf("a count the play's missions still ask", remains) });
    if (bought)
        return traces;
    traces.push_back(fixed("button_num_ruby_change_2_[12]/num_set_right_num_[0-9]digit_1/",
        { "the price of " + what, row != nullptr ? row->price : -1 }));
    traces.push_back(
        fixed("num_set_center_num_move_[123]/", { "the moves of " + what, row != nullptr ? row->number : -1 }));
    return traces;
}

Trace PastTheFirstMapTruth::dojoSeason()
{
    // The season's plate names the season its event's extraId holds.
    const EventMast* held = master().getEventMast(eventOfKind(DojoInfo::kDojoEventType));
    long long season = -1;
    if (held != nullptr && !held->extraId.empty() && held->extraId.find_first_not_of("0123456789") == std::string::npos
        && held->extraId.size() < 10)
        season = std::stoll(held->extraId);
    return fixed("systemfont_season/", { "the dojo's season, its event's extraId", season });
}

std::vector<Trace> PastTheFirstMapTruth::dojoDialogTraces(const std::string& screen)
{
    if (screen == "dojo hall: stage dialog")
        return truthcheck::stageDialogTraces(master(), records(), 0);
    std::vector<Trace> traces = { dojoSeason() };
    if (screen == "dojo hall: ranking") {
        traces.push_back(fixed("dlg_dojo_ranking/num_set_right_num_3digit_1/", { "the places the ranking lists", 10 }));
        return traces;
    }
    // The rewards: each level's row, its level and what it gives.
    std::vector<long long> levels, amounts;
    for (int level = 1; const EventDojoLevelRewardMast* reward = master().getEventDojoLevelRewardMast(level); ++level) {
        levels.push_back(level);
        amounts.push_back(reward->amount);
    }
    traces.push_back(
        { "anc_list_item/systemfont_dojo-rank/.*#1$", {}, true, oneOf("a dojo level of the rewards", levels) });
    traces.push_back(
        { "anc_list_item/num_set_right_num_5digit_1/", {}, true, oneOf("a dojo level's reward", amounts) });
    return traces;
}

std::vector<Trace> PastTheFirstMapTruth::dojoTraces()
{
    // The level the player stands at (none yet: the first is next), the reward of the next and
    // the clears it still asks; the dojo's end as the game's calendar (Japan's time) writes it.
    const std::string event = eventOfKind(DojoInfo::kDojoEventType);
    long long level = 0, steps = 0;
    for (const auto& row : records().playerEventDojoInfoList)
        if (row->eventId == event) {
            level = std::max(0, row->dojoLevel);
            steps = row->dojoLevelStepCount;
        }
    const int next = static_cast<int>(level) + 1;
    const EventDojoLevelRewardMast* reward = master().getEventDojoLevelRewardMast(next);
    const EventDojoLevelMast* row = master().getEventDojoLevelMast(next);
    std::vector<Trace> traces = {
        fixed("num_set_dojo-reward/num_set_right_num_5digit_1/",
            { "the reward of dojo level " + std::to_string(next), reward != nullptr ? reward->amount : -1 }),
        fixed("num_set_dojo_play/",
            { "the clears dojo level " + std::to_string(next) + " asks, less those made",
                row != nullptr ? std::max<long long>(0, row->clearCount - steps) : -1 }),
    };
    const EventMast* held = master().getEventMast(event);
    traces.push_back(dojoSeason());
    constexpr std::time_t kJapan = 9 * 3600;
    const std::time_t end = static_cast<std::time_t>(held != nullptr ? held->endDate / 1000 : 0) + kJapan;
    const std::time_t today = static_cast<std::time_t>(server().getNow()) + kJapan;
    std::tm t {}, now {};
    gmtime_r(&end, &t);
    gmtime_r(&today, &now);
    // An end in another year than today's is written with its year: after the day in English,
    // first in the other languages.
    const bool withYear = t.tm_year != now.tm_year;
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    // English names the month in words; the other languages write it as the first number.
    const bool english = LocalizedManager::getInstance() == nullptr
        || LocalizedManager::getInstance()->getLanguage() == LocalizedManager::kEnglish;
    int n = 0;
    const auto year = [&] {
        traces.push_back(
            fixed("systemfont_time/.*#" + std::to_string(++n) + "$", { "the dojo's end: its year", t.tm_year + 1900 }));
    };
    if (withYear && !english)
        year();
    if (!english)
        traces.push_back(
            fixed("systemfont_time/.*#" + std::to_string(++n) + "$", { "the dojo's end: its month", t.tm_mon + 1 }));
    traces.push_back(
        fixed("systemfont_time/.*#" + std::to_string(++n) + "$", { "the dojo's end: its day", t.tm_mday }));
    if (withYear && english)
        year();
    traces.push_back(
        fixed("systemfont_time/.*#" + std::to_string(++n) + "$", { "the dojo's end: its hour", 0, two(t.tm_hour) }));
    traces.push_back(
        fixed("systemfont_time/.*#" + std::to_string(++n) + "$", { "the dojo's end: its minute", 0, two(t.tm_min) }));
    return traces;
}

std::vector<Trace> PastTheFirstMapTruth::freeItemTraces()
{
    // Each row's time left: the row of that place stands for the server's free item of that
    // place, soonest ending first. Every row must show its time.
    std::vector<Trace> traces = headerTraces();
    const std::vector<long long> ends = freeItemEnds();
    for (std::size_t i = 0; i < ends.size(); ++i)
        for (int field = 1; field <= 3; ++field) {
            const std::string where = "the time left to free item " + std::to_string(i + 1) + " the server gave";
            traces.push_back(
                { "set_item_" + std::to_string(i + 1) + "/.*ui_systemfont_count/.*#" + std::to_string(field) + "$", {},
                    true, timeLeft(where, ends[i], field, true) });
        }
    return traces;
}

std::vector<Trace> PastTheFirstMapTruth::dailyTraces()
{
    // The day's mission the server drew last: its count in its words and under its progress, the
    // player's progress, its reward; the time to the day's change (midnight in Japan) as a clock
    // of six digits.
    std::vector<Trace> traces = headerTraces();
    const ServerPlayerDailyMissionProgressEntity* today = nullptr;
    for (const auto& row : records().playerDailyMissionProgressList)
        if (today == nullptr || row->dailyMissionLotSeq >= today->dailyMissionLotSeq)
            today = row.get();
    if (today == nullptr)
        return traces;
    const DailyMissionMast* mission = master().getDailyMissionMast(today->dailyMissionId);
    const long long count = today->count;
    traces.push_back(fixed("ui_systemfont_[12]/.*#1$", { "the day's mission's count", count }, false));
    traces.push_back(fixed("ui_systemfont_3/.*#1$",
        { "the player's progress on the day's mission", std::min<long long>(today->currentCount, count) }));
    traces.push_back(fixed("ui_systemfont_3/.*#2$", { "the day's mission's count", count }));
    traces.push_back(fixed("layout_set_gift_set_gift_2/.*num_gift",
        { "the day's mission's reward", mission != nullptr ? mission->rewardAmount : -1 }, false));
    traces.push_back({ "num_time_num_time_daily_1/", {}, true,
        [](const std::smatch&, const std::string& drawn, const fillcheck::Item*) -> std::optional<Source> {
            constexpr long long kJapan = 9 * 3600, kDay = 86400;
            std::optional<Source> first;
            for (long long before : { 0LL, 1LL, 2LL, 3LL, 4LL, 5LL }) {
                const long long now = uirole::serverClock().getServerTime() / 1000 - before;
                const long long left = kDay - (now + kJapan) % kDay;
                char text[16];
                std::snprintf(text, sizeof text, "%02lld%02lld%02lld", left / 3600, (left / 60) % 60, left % 60);
                const Source here { "the time to the day's change, midnight in Japan", 0, text };
                if (here.shown() == drawn)
                    return here;
                if (!first)
                    first = here;
            }
            return first;
        } });
    return traces;
}

std::vector<Trace> PastTheFirstMapTruth::tracesOf(const std::string& screen)
{
    if ((screen.rfind("second map", 0) == 0 || screen.rfind("third map", 0) == 0 || screen.rfind("event map", 0) == 0)
        && screen.find(':') == std::string::npos)
        return mapTraces(screen.rfind("event map", 0) == 0);
    if (screen.find("profile") != std::string::npos)
        return profileTraces();
    if (screen.find(": options") != std::string::npos)
        return optionsTraces();
    if (screen.find("companion missions") != std::string::npos)
        return companionTraces();
    if (screen.find("area missions") != std::string::npos)
        return areaMissionTraces(screen.rfind("second map", 0) == 0 ? 2 : 3);
    if (screen.rfind("barrier", 0) == 0)
        return barrierTraces(3);
    if (screen.find("event list") != std::string::npos)
        return eventListTraces();
    if (screen.rfind("event map", 0) == 0 && screen.find(": missions") != std::string::npos)
        return eventMissionTraces();
    if (screen == "event stage dialog")
        return eventStageDialogTraces();
    if (screen == "event map: boost")
        return boostTraces();
    if (screen == "third map: stage dialog")
        return mapStageDialogTraces();
    if (screen.find(": continue offer") != std::string::npos)
        return campaignOfferTraces(false);
    if (screen.find(": continue bought") != std::string::npos)
        return campaignOfferTraces(true);
    if (screen == "dojo hall" || screen == "dojo hall after its play")
        return dojoTraces();
    if (screen.size() > 5 && screen.find(" play") != std::string::npos && screen.find(" then ") == std::string::npos
        && (screen.rfind("dojo", 0) == 0 || screen.rfind("event stage", 0) == 0))
        return boardTraces();
    if (screen.find(" then ") != std::string::npos && screen.find("anm_dlg_result") != std::string::npos)
        return playResultTraces(screen);
    if (screen.find(" then anm_dlg_mission_daily_new_achievement") != std::string::npos)
        return powerDailyAchievedTraces();
    if (screen.rfind("dojo hall: ", 0) == 0)
        return dojoDialogTraces(screen);
    if (screen.find(": free items") != std::string::npos)
        return freeItemTraces();
    if (screen.find(": the day's mission") != std::string::npos)
        return dailyTraces();
    if (screen.find(": companion reward notice") != std::string::npos) {
        // The minutes the notice's words give its reward: those the server's grant lasts.
        // The buddy boost names first how it counts the companion's pieces: twice.
        std::vector<Trace> traces = headerTraces();
        const std::optional<long long> minutes = rewardMinutes;
        const bool boost = screen.find("notice 8000") != std::string::npos;
        if (boost)
            traces.push_back(fixed("#1$", { "the boost's count of the companion's pieces, twice", 2 }));
        traces.push_back({ boost ? "#2$" : ".", [minutes](const std::smatch&) -> std::optional<Source> {
                              if (!minutes)
                                  return std::nullopt;
                              return Source { "the minutes the server's grant of the reward lasts", *minutes };
                          } });
        return traces;
    }
    if (screen.find(": lottery result") != std::string::npos) {
        // The prize's count, in the words that name it and where it went.
        std::vector<Trace> traces = headerTraces();
        traces.push_back({ ".", {}, true, oneOf("the count of a prize the roll put in the gift box", prizes) });
        return traces;
    }
    return headerTraces();
}

Rows PastTheFirstMapTruth::rowsOf(const std::string& screen, engine::Node* root)
{
    Rows rows;
    if (screen.find(": minimap") != std::string::npos) {
        // Each area's row: its stages with three flags, and once all have them, with four and five.
        auto* minimap = dynamic_cast<MinimapDialog*>(root);
        if (minimap == nullptr)
            return rows;
        rows.list = minimap->tableView;
        rows.count = MinimapMapIdDataSource::rows().size();
        const std::vector<int> maps = MinimapMapIdDataSource::rows();
        rows.traces = [this, maps](std::size_t i) -> std::vector<Trace> {
            const int mapId = i < maps.size() ? maps[i] : 0;
            if (mapId <= 0)
                return {};
            return {
                fixed("num_set_right_num_2digit_1/", stagesWithFlags(3, mapId), false),
                fixed("num_set_right_num_2digit_2/", stagesWithFlags(4, mapId), false),
                fixed("num_set_right_num_2digit_3/", stagesWithFlags(5, mapId), false),
            };
        };
    }
    if (auto* sheet = dynamic_cast<OtomoMissionListDialog*>(root); sheet != nullptr
        && screen.find("companion missions") != std::string::npos) {
        // Each mission's row: its reward's words, the boost's twice and the minutes the server
        // grants that row's reward.
        rows.list = sheet->tableView;
        rows.count = sheet->getRows().size();
        // Its number: the mission's place by id among the master data's missions of its maps.
        std::vector<int> rewards;
        std::vector<long long> places;
        // Its goal: the master row's target; on the running mission's row, first the count the
        // server's progress record holds for it.
        std::vector<long long> targets;
        std::vector<std::optional<long long>> counts;
        const auto& progress = records().playerOtomoQuroMissionProgressList;
        long long seq = -1;
        for (const auto& record : progress)
            seq = std::max(seq, static_cast<long long>(record->otomoQuroMissionSeq));
        for (const otomomission::Row& row : sheet->getRows()) {
            targets.push_back(row.mission != nullptr ? row.mission->targetCount : -1);
            std::optional<long long> count;
            if (row.mission != nullptr && row.mission->otomoQuroMissionId == sheet->getCurrentId())
                for (const auto& record : progress)
                    if (record->otomoQuroMissionSeq == seq && record->otomoQuroMissionId == row.mission->otomoQuroMissionId)
                        count = record->currentCount;
            counts.push_back(count);
            rewards.push_back(row.mission != nullptr ? row.mission->rewardCommodityId : 0);
            long long place = 0;
            if (row.mission != nullptr)
                for (const auto& [id, mission] : master().getTables().otomoQuroMissionMasts)
                    place += mission->targetMapIdMin == row.mission->targetMapIdMin
                        && mission->targetMapIdMax == row.mission->targetMapIdMax && id <= row.mission->otomoQuroMissionId;
            places.push_back(place);
        }
        rows.traces = [rewards, places, targets, counts](std::size_t i) -> std::vector<Trace> {
            const int reward = i < rewards.size() ? rewards[i] : 0;
            const std::optional<std::int32_t> minutes = PlayerMissionLogic::otomoRewardMinutes(reward);
            std::vector<Trace> traces;
            if (i < targets.size()) {
                const bool running = counts[i].has_value();
                if (running)
                    traces.push_back(fixed("ui_systemfont_goal/.*#1$",
                        { "the server's count of the running companion mission", *counts[i] }));
                traces.push_back(fixed("ui_systemfont_goal/.*#" + std::string(running ? "2" : "1") + "$",
                    { "the companion mission's target in the master data", targets[i] }));
            }
            if (i < places.size())
                traces.push_back(fixed("num_set_center_num_move_1/",
                    { "the mission's place by id among the companion's missions of its maps", places[i] }));
            if (reward == 8000)
                traces.push_back(fixed("ui_systemfont_reward_name/.*#1$",
                    { "the boost's count of the companion's pieces, twice", 2 }));
            if (minutes)
                traces.push_back(fixed("ui_systemfont_reward_name/.*#" + std::string(reward == 8000 ? "2" : "1") + "$",
                    { "the minutes the server grants the row's reward " + std::to_string(reward), *minutes }));
            return traces;
        };
    }
    return rows;
}

void PastTheFirstMapTruth::onMap(const std::string& name)
{
    // The profile, from the options in the footer.
    if (BaseDialog* options = openAndRead(name + ": options", "button_all_foot_option")) {
        if (openAndRead(name + ": profile", "button_all_opt_profile_1") != nullptr) {
            EXPECT_TRUE(closeDownTo(options)) << "the profile closed by touch";
        }
        EXPECT_TRUE(closeDownTo(nullptr)) << "the options closed by touch";
    }
    // The event list, where the map shows its button.
    if (findPart("button_event_revival") != nullptr
        && openAndRead(name + ": event list", "button_event_revival") != nullptr) {
        EXPECT_TRUE(closeDownTo(nullptr)) << "the event list closed by touch";
    }
}

void PastTheFirstMapTruth::areasAndTheEventDone()
{
    leaveForMap("dojo hall");
    // Every mission of the second and third maps received, as a player who received each.
    for (const auto& [id, mission] : master().getTables().areaMissionMasts) {
        if (mission->areaMapId != 2 && mission->areaMapId != 3)
            continue;
        auto row = std::make_unique<ServerPlayerAreaMissionProgressEntity>();
        row->playerId = records().player->playerId;
        row->areaMissionId = id;
        row->currentCount = mission->count;
        row->isReceivedReward = 1;
        records().playerAreaMissionProgressList.push_back(std::move(row));
    }
    // The event's missions met, their rewards waiting.
    const std::string event = eventOfKind(1);
    const int area = eventAreaMap(event);
    for (const auto& [id, mission] : master().getTables().eventAreaMissionMasts) {
        if (mission->areaMapId != area)
            continue;
        // (The event stage played on the road has counted for some already: their rows are met.)
        ServerPlayerEventAreaMissionProgressEntity* held = nullptr;
        for (const auto& row : records().playerEventAreaMissionProgressList)
            if (row->eventAreaMissionId == id)
                held = row.get();
        if (held == nullptr) {
            auto row = std::make_unique<ServerPlayerEventAreaMissionProgressEntity>();
            row->playerId = records().player->playerId;
            row->mapId = area;
            row->eventAreaMissionId = id;
            held = row.get();
            records().playerEventAreaMissionProgressList.push_back(std::move(row));
        }
        held->currentCount = mission->count;
    }
    EXPECT_TRUE(server().debugSetCoin(records().player->coin)) << "the records saved";
    reenterMap();
    if (HasFatalFailure())
        return;
    read("third map, areas done", director->getRunningScene());
    onMap("third map, areas done");
    if (openAndRead("third map, areas done: minimap", "button_minimap_minimap_1") != nullptr) {
        EXPECT_TRUE(closeDownTo(nullptr)) << "the minimap closed by touch";
    }
    const auto eventMap = [this](const std::string& name, bool receiveAll) {
        if (findPart("button_event_event_dummy_1") == nullptr || !tapPart("button_event_event_dummy_1", 10)
            || !runUntilInRealTime(
                [this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 1500)) {
            unreached.push_back(name + " (did not open)");
            return;
        }
        closeDownTo(nullptr);
        frames.steps(60);
        read(name, director->getRunningScene());
        bool received = false;
        if (BaseDialog* missions = openAndRead(name + ": missions", "button_mission_event_2")) {
            // What waits there received as a player receives it: all at once, asked and answered.
            if (receiveAll && findPart("button_all_get_all") != nullptr && tapPart("button_all_get_all", 10)) {
                if (BaseDialog* ask = waitNewDialog(missions); ask != nullptr && tapPart("button_common_ok_1", 10)) {
                    waitNewDialog({ missions, ask }, 900, true);
                    received = closeDownTo(missions);
                    read(name + ": missions received", missions);
                }
                if (!received)
                    unreached.push_back(name + ": missions received (the receive did not answer)");
            }
            EXPECT_TRUE(closeDownTo(nullptr)) << "the event's missions closed by touch";
        }
        if (received) {
            // Past the map's next once-a-second look at its buttons.
            frames.steps(90);
            read(name + " after the receive", director->getRunningScene());
        }
        if (findPart("button_event_revival") != nullptr
            && openAndRead(name + (received ? " after the receive" : "") + ": event list", "button_event_revival")
                != nullptr) {
            EXPECT_TRUE(closeDownTo(nullptr)) << "the event list closed by touch";
        }
        if (findPart("button_normalmap_normalmap_1") != nullptr && tapPart("button_normalmap_normalmap_1", 10))
            runUntilInRealTime([this] { return mapStands(); }, 1500);
        leaveForMap(name);
    };
    eventMap("event map, missions met", true);
    // Every mission and box of the event received.
    for (const auto& row : records().playerEventAreaMissionProgressList)
        row->isReceivedReward = 1;
    if (const auto* rewards = master().getEventRewardMast(event))
        for (const auto& reward : *rewards) {
            if (reward->rewardBoxId == 0)
                continue;
            auto got = std::make_unique<ServerPlayerEventGetRewardEntity>();
            got->playerId = records().player->playerId;
            got->eventId = event;
            got->eventSubId = reward->eventSubId;
            got->index = reward->index;
            records().playerEventGetRewardList.push_back(std::move(got));
        }
    EXPECT_TRUE(server().debugSetCoin(records().player->coin)) << "the records saved";
    reenterMap();
    if (HasFatalFailure())
        return;
    read("third map, event done", director->getRunningScene());
    onMap("third map, event done");
    eventMap("event map, event done", false);

    // The event's stages cleared one by one, each with three flags, as a player clears them: the
    // event's map each time, with its marker on the stage to play next.
    std::vector<const EventStageMast*> stages;
    for (const auto& [id, stage] : master().getTables().eventStageMasts)
        if (stage->mapId == area)
            stages.push_back(stage.get());
    std::sort(stages.begin(), stages.end(),
        [](const EventStageMast* a, const EventStageMast* b) { return a->stageNumber < b->stageNumber; });
    for (std::size_t n = 0; n < stages.size(); ++n) {
        // (A stage played on the road already has its record: it is raised to three flags.)
        ServerPlayerEventStageEntity* held = nullptr;
        for (const auto& row : records().playerEventStageList)
            if (row->eventStageId == stages[n]->eventStageId)
                held = row.get();
        if (held == nullptr) {
            auto row = std::make_unique<ServerPlayerEventStageEntity>();
            row->playerId = records().player->playerId;
            row->eventStageId = stages[n]->eventStageId;
            row->mapId = area;
            held = row.get();
            records().playerEventStageList.push_back(std::move(row));
        }
        held->score = std::max(held->score, stages[n]->starScore3);
        held->star = std::max(held->star, 3);
        EXPECT_TRUE(server().debugSetCoin(records().player->coin)) << "the records saved";
        reenterMap();
        if (HasFatalFailure())
            return;
        eventMap("event map, " + std::to_string(n + 1) + " of its stages cleared", false);
    }

    // The second map's stages each with its great flag (a fourth): the profile's great flags and
    // the minimap's count for that area.
    for (const auto& row : records().playerStageList)
        if (mapOfStage(row->stageId) == 2)
            row->star = 4;
    EXPECT_TRUE(server().debugSetCoin(records().player->coin)) << "the records saved";
    reenterMap();
    if (HasFatalFailure())
        return;
    read("third map, great flags", director->getRunningScene());
    onMap("third map, great flags");
    if (openAndRead("third map, great flags: minimap", "button_minimap_minimap_1") != nullptr) {
        EXPECT_TRUE(closeDownTo(nullptr)) << "the minimap closed by touch";
    }
}

void PastTheFirstMapTruth::freeItems()
{
    const long long nowMs = static_cast<long long>(server().getNow()) * 1000;
    // (Two of the items a free-items event gives.)
    for (const auto& [commodity, lasts] : { std::pair<int, long long> { 311, 40LL * 60'000 }, { 314, 26LL * 3'600'000 } }) {
        auto row = std::make_unique<ServerPlayerSpecialStatusInfoEntity>();
        row->playerId = records().player->playerId;
        row->statusType = 1;
        row->extraId = commodity;
        row->expireDate = static_cast<std::uint64_t>(nowMs + lasts);
        records().playerSpecialStatusInfoList.push_back(std::move(row));
    }
    EXPECT_TRUE(server().debugSetCoin(records().player->coin)) << "the records saved";
    reenterMap();
    if (HasFatalFailure())
        return;
    if (!runUntil([this] { return onScreen(findPart("button_item_free_item_free_1")); }, 120)) {
        unreached.push_back("third map: free items (no free items button)");
        return;
    }
    if (BaseDialog* list = openAndRead("third map: free items", "button_item_free_item_free_1")) {
        if (auto* rows = dynamic_cast<ItemFreeListDialog*>(list)) {
            EXPECT_EQ(rows->getRows().size(), freeItemEnds().size()) << "a row for each free item the server gave";
        }
        EXPECT_TRUE(closeDownTo(nullptr)) << "the free items closed by touch";
    }
}

void PastTheFirstMapTruth::dailyMission()
{
    // The map shows its daily button only in the daily missions' guide; past it the day's
    // mission comes up as the map's notice of the day: opened here as that notice opens it.
    MapBaseWnd* map = currentMap();
    BaseDialog* daily = map != nullptr ? maprole::mapDialogs().createDailyMissionDialog(map->getMapType()) : nullptr;
    if (daily == nullptr) {
        unreached.push_back("third map: the day's mission (no dialog)");
        return;
    }
    map->openDialogOnTop(daily, nullptr);
    if (!runUntil([daily] { return daily->isActive(); }, 300)) {
        unreached.push_back("third map: the day's mission (did not open)");
        return;
    }
    frames.steps(10);
    read("third map: the day's mission", daily);
    EXPECT_TRUE(closeDownTo(nullptr)) << "the day's mission closed by touch";
}

void PastTheFirstMapTruth::lottery()
{
    // The lottery rolls the team's characters: one in the team, as a player sets it.
    bool seated = false;
    for (auto& quro : records().playerQuroList)
        seated = seated || quro->myQuroIndex >= 0;
    if (!seated && !records().playerQuroList.empty())
        records().playerQuroList.front()->myQuroIndex = 0;
    EXPECT_TRUE(server().debugResetRollingRecovery()) << "the lottery due";
    const std::size_t giftsBefore = records().playerGiftboxList.size();
    reenterMap();
    if (HasFatalFailure())
        return;
    std::string button;
    runUntil([this, &button] {
        for (const char* name : { "button_rolling_1", "button_rolling_2", "button_rolling_3" })
            if (onScreen(findPart(name)))
                button = name;
        return !button.empty();
    }, 300);
    if (button.empty() || !tapPart(button, 1)) {
        unreached.push_back("third map: lottery result (no lottery button)");
        return;
    }
    // The roll plays out (a touch hurries it); each lane's result read as it stands, then closed
    // by a touch, until the map stands again.
    int lane = 0;
    const bool rested = runUntilInRealTime([&] {
        auto* shown = findActive<QurokorogashiResultDialog>();
        if (shown == nullptr) {
            if (currentMap() != nullptr && currentMap()->isActive() && lane > 0)
                return true;
            tapAt(375, 300);
            return false;
        }
        prizes.clear();
        for (std::size_t i = giftsBefore; i < records().playerGiftboxList.size(); ++i)
            prizes.push_back(records().playerGiftboxList[i]->number);
        frames.steps(40);
        read("third map: lottery result " + std::to_string(++lane), shown);
        tapAt(375, 667);
        runUntil([shown, this] { return findActive<QurokorogashiResultDialog>() != shown; }, 300);
        return false;
    }, 3000);
    if (lane == 0)
        unreached.push_back("third map: lottery result (the roll showed no result)");
    EXPECT_TRUE(rested) << "the map stands again after the lottery";
    frames.steps(30);
    read("third map after the lottery", director->getRunningScene());
}

void PastTheFirstMapTruth::companionRewardNotices()
{
    std::set<int> rewards;
    for (const auto& [id, mission] : master().getTables().otomoQuroMissionMasts)
        rewards.insert(mission->rewardCommodityId);
    for (int reward : rewards) {
        const std::string screen = "third map: companion reward notice " + std::to_string(reward);
        MapBaseWnd* map = currentMap();
        BaseDialog* notice = map != nullptr
            ? maprole::mapDialogs().createFeatureDialog("OtomoMissionRewardGetDialog", std::to_string(reward))
            : nullptr;
        if (notice == nullptr) {
            unreached.push_back(screen + " (no notice)");
            continue;
        }
        // The server grants the reward as a mission met would: what it grants, for how long.
        const long long nowMs = static_cast<long long>(server().getNow()) * 1000;
        const std::size_t before = records().playerSpecialStatusInfoList.size();
        const long long cloversBefore = static_cast<long long>(records().player->unlimitedCloverEndTime);
        server().getPlayerMissionLogic().grantOtomoMissionReward(reward);
        rewardMinutes.reset();
        if (const long long clovers = static_cast<long long>(records().player->unlimitedCloverEndTime);
            clovers != cloversBefore)
            rewardMinutes = (clovers - nowMs + 30'000) / 60'000;
        for (std::size_t i = before; i < records().playerSpecialStatusInfoList.size(); ++i)
            rewardMinutes
                = (static_cast<long long>(records().playerSpecialStatusInfoList[i]->expireDate) - nowMs + 30'000) / 60'000;
        map->openDialogOnTop(notice, nullptr);
        if (!runUntil([notice] { return notice->isActive(); }, 300)) {
            unreached.push_back(screen + " (did not open)");
            continue;
        }
        frames.steps(20);
        read(screen, notice);
        tapAt(375, 667);
        EXPECT_TRUE(runUntil([this] { return currentMap() != nullptr && currentMap()->isActive(); }, 300))
            << "the " << screen << " closed by a touch";
    }
}

void PastTheFirstMapTruth::campaignOffers()
{
    reenterMap();
    if (HasFatalFailure())
        return;
    closeDownTo(nullptr);
    frames.steps(60);
    std::string failed;
    BaseDialog* dialog = touchStageInSight(fillcheck::read(director->getRunningScene()), true, failed);
    if (dialog == nullptr) {
        unreached.push_back("third map: continue offer (" + failed + ")");
        return;
    }
    frames.steps(30);
    read("third map: stage dialog", dialog);
    if (shownPlayButton().empty() || !tapPart(shownPlayButton(), 10)
        || !runUntilInRealTime([this] { return boardWaits(); }, 3000)) {
        unreached.push_back("third map: continue offer (no play from " + screenOf(dialog) + ")");
        return;
    }
    const int stage = GameData::getInstance()->getStageId();
    if (mapOfStage(stage) < 2) {
        unreached.push_back("third map: continue offer (stage " + std::to_string(stage) + " is on the first map)");
        return;
    }
    // Rubies for every continue, on the server and the client alike.
    int rubies = 0;
    for (int id : { 211, 212, 213, 214 })
        if (const CommodityMast* row = master().getCommodityMast(id))
            rubies += row->price;
    EXPECT_TRUE(server().debugSetFreeRuby(rubies));
    player().setRuby(rubies, rubies);
    const std::string name = "stage " + std::to_string(stage);
    for (continuesUsed = 0; continuesUsed < 4; ++continuesUsed) {
        // One move left: the next group taken ends the moves.
        GameData::getInstance()->setMoveLimit(GameData::getInstance()->getMovesUsed() + 1);
        const auto point = groupPoint(Group::Smallest, 2);
        if (!point) {
            unreached.push_back(name + ": continue offer " + std::to_string(continuesUsed + 1) + " (no group left)");
            return;
        }
        tapAt(point->x, point->y);
        ContinueDialog* offer = nullptr;
        if (!runUntilInRealTime(
                [&] {
                    offer = findActive<ContinueDialog>();
                    return offer != nullptr;
                },
                3000)) {
            unreached.push_back(name + ": continue offer " + std::to_string(continuesUsed + 1) + " (none came)");
            return;
        }
        frames.steps(30);
        const std::string screen = name + ": continue offer " + std::to_string(continuesUsed + 1);
        // The offer over the play: the play's header and the player's rubies read with it.
        read(screen, director->getRunningScene());
        // The badge names which of the campaign's continues this is (none without the campaign).
        const bool held = campaignHeld();
        if (anim::Player* panel = offer->player->getPartPlayer(offer->getButtonParentPart()))
            for (int n = 1; n <= 4; ++n) {
                anim::CustomSprite* badge = panel->getPart("ui_dialog_continue_cp_continue_" + std::to_string(n));
                const bool shown = badge != nullptr && walk::isShown(badge) && badge->getState().visible;
                if (shown != (held && n == continuesUsed + 1))
                    found.insert(screen + " | ui_dialog_continue_cp_continue_" + std::to_string(n) + " | drawn "
                        + (shown ? "shown" : "hidden") + ", the continues bought in the play "
                        + std::to_string(continuesUsed));
            }
        if (continuesUsed == 3)
            break;
        // Bought as a player buys it: the play goes on with the moves it gave.
        if (!tapPart(offer->getBuyButtonParts().first, 10)
            || !runUntilInRealTime([this] { return boardWaits(); }, 3000)) {
            unreached.push_back(screen + " (the buy did not take the play back to the board)");
            return;
        }
        frames.steps(30);
        read(name + ": continue bought " + std::to_string(continuesUsed + 1), director->getRunningScene());
    }
}

void PastTheFirstMapTruth::dojoDialogs()
{
    if (findActive<DojoWnd>() == nullptr)
        return;
    for (const auto& [screen, opener] :
        { std::pair<const char*, const char*> { "dojo hall: stage dialog", "button_dojo_stage" },
            { "dojo hall: rewards", "button_dojo_reward" }, { "dojo hall: ranking", "button_footer_dojorank" } }) {
        if (openAndRead(screen, opener) != nullptr) {
            EXPECT_TRUE(closeDownTo(nullptr)) << "the " << screen << " closed by touch";
            frames.steps(20);
        }
    }
}

void PastTheFirstMapTruth::playOut(const std::string& name, const std::function<bool()>& stands)
{
    // Each play's board fills the same on every run, whatever the road drew before it.
    engine::setRandomSeed(1);
    const std::string play = shownPlayButton();
    if (play.empty() || !tapPart(play, 10) || !runUntilInRealTime([this] { return boardWaits(); }, 3000)) {
        unreached.push_back(name + " play (no play from its dialog)");
        return;
    }
    startOfPlay = { records().player->coin, records().player->clover, eventPoints(eventOfKind(1)) };
    frames.steps(30);
    read(name + " play", director->getRunningScene());
    // The board after its first move: its score, moves and missions' counts as they stand then.
    // (The move's points fly to the header, whose score rolls up to the play's: read once it
    // shows the move's points, or after its budget.)
    if (clearLargestGroup()) {
        runUntil([this] {
            const PuzzleHeaderUI* header = playWindow() != nullptr ? playWindow()->getHeader() : nullptr;
            const int score = GameData::getInstance()->getScore();
            const NumberSpriteCell* drawn = header != nullptr ? header->getScoreNumberCell() : nullptr;
            return drawn != nullptr && score > 0 && drawn->getShownValue() == score;
        }, 600);
        frames.steps(5);
        read(name + " play, a move made", director->getRunningScene());
    }
    for (int turn = 0; turn < 200 && boardWaits(); ++turn)
        if (!clearLargestGroup())
            break;
    std::set<std::string> seen;
    const std::string stuck = answerUntil(stands, [&](BaseDialog* now, const std::string& dialog) {
        const std::string screen = name + " then " + dialog;
        if (seen.insert(screen).second)
            read(screen, now);
    });
    if (!stuck.empty())
        unreached.push_back(name + " then " + stuck + " (no button to go on)");
}

void PastTheFirstMapTruth::dojoPlay()
{
    if (findActive<DojoWnd>() == nullptr) {
        unreached.push_back("dojo play (not in the dojo hall)");
        return;
    }
    if (findPart("button_dojo_stage") == nullptr || !tapPart("button_dojo_stage", 10) || waitNewDialog({}) == nullptr) {
        unreached.push_back("dojo play (no stage dialog)");
        return;
    }
    frames.steps(20);
    playOut("dojo", [this] { return findActive<DojoWnd>() != nullptr; });
    if (findActive<DojoWnd>() != nullptr) {
        frames.steps(40);
        read("dojo hall after its play", director->getRunningScene());
    }
}

void PastTheFirstMapTruth::eventStagePlay()
{
    leaveForMap("dojo hall after its play");
    if (findPart("button_event_event_dummy_1") == nullptr || !tapPart("button_event_event_dummy_1", 10)
        || !runUntilInRealTime([this] { return currentEventMap() != nullptr && currentEventMap()->isActive(); }, 1500)) {
        unreached.push_back("event stage play (no event map)");
        return;
    }
    closeDownTo(nullptr);
    frames.steps(60);
    std::string failed;
    if (touchStageInSight(fillcheck::read(director->getRunningScene()), false, failed) == nullptr) {
        unreached.push_back("event stage play (" + failed + ")");
        return;
    }
    frames.steps(20);
    playOut("event stage", [this] {
        return (currentEventMap() != nullptr && currentEventMap()->isActive())
            || (currentMap() != nullptr && currentMap()->isActive());
    });
    // Back to the maps, as a player goes.
    if (currentEventMap() != nullptr && findPart("button_normalmap_normalmap_1") != nullptr
        && tapPart("button_normalmap_normalmap_1", 10))
        runUntilInRealTime([this] { return mapStands(); }, 1500);
}

std::vector<Trace> PastTheFirstMapTruth::boardTraces()
{
    const GameData* play = GameData::getInstance();
    std::vector<long long> remains;
    for (int i = 0; i < 8; ++i)
        remains.push_back(play->getMissionRemainCountAt(i));
    return {
        fixed("layout_header/.*num_set_center_num_moves_1/",
            { "the play's moves left", static_cast<long long>(play->getMoveLimit()) - play->getMovesUsed() }),
        fixed("layout_header/num_score_header/", { "the play's score", play->getScore() }),
        { "layout_header/num/", {}, false, oneOf("a count the play's missions still ask", remains) },
    };
}

std::vector<Trace> PastTheFirstMapTruth::powerDailyAchievedTraces()
{
    // Today's rows as the server holds them: each mission's count in its words and beside the
    // player's count, the rewards it gives; the time to the day's change (midnight in Japan).
    std::vector<long long> targets, counts, rewards;
    long long today = 0;
    for (const auto& row : records().playerPowerDailyMissionProgressList)
        today = std::max<long long>(today, row->yyyymmdd);
    for (const auto& row : records().playerPowerDailyMissionProgressList) {
        if (row->yyyymmdd != today)
            continue;
        const PowerDailyMissionMast* mission = master().getPowerDailyMissionMast(row->missionId);
        if (mission == nullptr)
            continue;
        targets.push_back(mission->targetCount);
        counts.push_back(std::min<long long>(row->currentCount, mission->targetCount));
        if (const auto* gifts = master().getPowerDailyMissionRewardMast(row->missionId))
            for (const auto& gift : *gifts)
                rewards.push_back(gift->amount);
    }
    constexpr long long kJapan = 9 * 3600, kDay = 86400;
    const long long now = uirole::serverClock().getServerTime() / 1000;
    const long long endMs = (now + kDay - (now + kJapan) % kDay) * 1000;
    std::vector<Trace> traces = {
        { "anc_list_item/ui_systemfont_1/.*#1$", {}, false, oneOf("a day mission's count", targets) },
        { "anc_list_item/ui_systemfont_2/.*#1$", {}, true, oneOf("the player's count on a day mission", counts) },
        { "anc_list_item/ui_systemfont_2/.*#2$", {}, true, oneOf("a day mission's count", targets) },
        { "anc_list_item/ui_gift_clear_[123]/.*num_gift", {}, false, oneOf("a day mission's reward", rewards) },
    };
    for (int field = 1; field <= 3; ++field)
        traces.push_back({ "ui_systemfont_4/.*#" + std::to_string(field) + "$", {}, true,
            timeLeft("the time to the day's change, midnight in Japan", endMs, field, true) });
    return traces;
}

std::vector<Trace> PastTheFirstMapTruth::playResultTraces(const std::string& name)
{
    const GameData* play = GameData::getInstance();
    std::vector<Trace> traces = {
        fixed("dlg_clear/num_9digit/", { "the play's score", play->getScore() }),
        fixed("dlg_clear/num_3digit/",
            { "the coins the play added to the player's", records().player->coin - startOfPlay.coins }),
        fixed("dlg_clear/num_3digit_2/",
            { "the clovers the play added to the player's", records().player->clover - startOfPlay.clovers }),
        fixed("num_set_right_num_7digit_[12]", { "the player's world rank among the server's one player", 1 }, false),
    };
    if (name.rfind("event stage", 0) == 0) {
        // The event's stage: its number on the clear's plate, the best score its record holds
        // after the play, the event points the play added (drawn where the event counts them).
        const int stageId = play->getStageId();
        const EventStageMast* stage = master().getTables().eventStageMasts.find(stageId);
        long long best = -1;
        for (const auto& row : records().playerEventStageList)
            if (row->eventStageId == stageId)
                best = row->score;
        traces.push_back(fixed("dlg_clear/num_set_l_num_prepare_stage_1/",
            { "the event stage's number", stage != nullptr ? stage->stageNumber : -1 }));
        traces.push_back(
            fixed("num_set_right_num_9digit_1", { "the event stage's best score, the server's record", best }));
        const long long gained = eventPoints(eventOfKind(1)) - startOfPlay.eventPoints;
        traces.push_back(fixed("point", { "the event points the play added", gained }, gained != 0));
    }
    return traces;
}

TEST_F(PastTheFirstMapTruth, EveryNumberPastTheFirstMapIsWhatItsSourceHolds)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    if (!walkPastTheFirstMap())
        return;
    dojoDialogs();
    dojoPlay();
    eventStagePlay();
    if (HasFatalFailure())
        return;
    areasAndTheEventDone();
    if (HasFatalFailure())
        return;
    freeItems();
    if (HasFatalFailure())
        return;
    dailyMission();
    lottery();
    companionRewardNotices();
    campaignOffers();

    truthcheck::expectOnlyKnownFaults("past the first map", found, looked, unreached, ZQ2_KNOWN_TRUTH_FAULTS);
}

} // namespace
