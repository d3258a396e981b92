// Every number a new player reads on their first day is true: the real app on its own server and
// our sample content, moved by touches (the login bonus, the map's header and footer, the activity
// counter, the profile and its card, a stage's dialog, its play and result and the notices after
// it, the area's goals and a ticket reward, the gift box and a gift received), each screen read as
// drawn (tests/support/features/FillCheck.h) and each number on it matched with where it comes
// from: the player's record in the server's own database, the master data, or the play's state.
// A fault is "screen | part | drawn D, source S" (or a number missing, or one with no known
// source); faults still open are listed in truth_faults_known.txt beside this file, and one not
// listed fails. Pictures go to feature-walk/truthcheck/.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCRandom.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/app/GameManager.h"
#include "game/features/eventmodes/activity/QurokatuDialogs.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/features/missions/AreaMissionDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/master/LoginBonusRewardMast.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/ListLayer.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/BoardWalk.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FillCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Where a drawn number comes from, and what it is there now.
struct Source {
    std::string where;
    long long value = 0;
    // A source that is a code, not a count: compared as its text.
    std::string text;
    std::string shown() const { return text.empty() ? std::to_string(value) : text; }
};

// A part whose numbers come from one source: the part's path (a pattern over the reading's path)
// and the source, given the path's groups. `needed` parts must show a number.
struct Trace {
    std::string part;
    std::function<std::optional<Source>(const std::smatch&)> source;
    bool needed = false;
};

// The rows of a list on a screen: each row on show is read apart and its numbers matched with the
// sources of its own entry.
struct Rows {
    ListLayer* list = nullptr;
    std::size_t count = 0;
    std::function<std::vector<Trace>(std::size_t)> traces;
};

// A trace whose source is known before the screen is read.
Trace fixed(const std::string& part, Source source, bool needed = true)
{
    return { part, [source](const std::smatch&) { return std::optional(source); }, needed };
}

std::string digitsOf(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

class TruthCheckWalk : public featureroad::BoardWalkTest {
protected:
    TruthCheckWalk()
        : BoardWalkTest("truthcheck")
    {
    }

    void SetUp() override
    {
        BoardWalkTest::SetUp();
        engine::setRandomSeed(1);
    }

    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }
    ServerPlayerDatabase& records() { return server().getPlayerDatabase(); }
    const ServerMasterDataManager& master() { return server().getMasterData(); }
    static BaseDialog* top() { return walk::topDialog(); }
    static std::string screenOf(BaseDialog* dialog)
    {
        return dialog->getAnimePackName() + "/" + dialog->getAnimationName();
    }
    bool mapStands() { return currentMap() != nullptr && currentMap()->isActive() && top() == nullptr; }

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
    Source stagesWithFlags(int least)
    {
        long long n = 0;
        for (const auto& row : records().playerStageList)
            n += row->star >= least ? 1 : 0;
        return { "the player's stages with " + std::to_string(least) + " flags", n };
    }
    // The stage after the last the player has cleared.
    Source nextStage()
    {
        long long last = 0;
        for (const auto& row : records().playerStageList)
            if (row->star > 0)
                last = std::max<long long>(last, row->stageId);
        return { "the stage after the player's last cleared", last + 1 };
    }
    Source eventStagesWithFlags()
    {
        long long n = 0;
        for (const auto& row : records().playerEventStageList)
            n += row->star >= 3 ? 1 : 0;
        return { "the player's event stages with 3 flags", n };
    }
    Source dinnerStars()
    {
        long long n = 0;
        for (const auto& row : records().playerDinnerStageList)
            n += row->challengeStarCount;
        return { "the player's dinner stars", n };
    }
    Source dinnerStages()
    {
        long long n = 0;
        for (const auto& row : records().playerDinnerStageList)
            n += row->isClear != 0 ? 1 : 0;
        return { "the player's dinner stages cleared", n };
    }
    // What the player holds of a commodity the activity counter offers.
    std::optional<Source> held(int commodityId, int paramId)
    {
        long long inBox = 0;
        for (const auto& gift : records().playerGiftboxList)
            if (gift->commodityId == commodityId)
                inBox += gift->number;
        if (commodityId == 511)
            return coins();
        if (commodityId == 512)
            return rubies();
        if (commodityId == 801) {
            const bool owned = std::any_of(records().playerQuroList.begin(), records().playerQuroList.end(),
                [paramId](const auto& q) { return q->quroId == paramId; });
            return Source { "the player's character " + std::to_string(paramId), owned ? 1 : 0 };
        }
        long long items = 0;
        for (const auto& item : records().playerItemList)
            if (item->commodityId == commodityId)
                items += item->number;
        return Source { "the player's items " + std::to_string(commodityId) + " and gifts of them", items + inBox };
    }

    // Matches the numbers of a reading with their sources; those in `skip` were matched already.
    void match(const std::string& screen, const fillcheck::Reading& reading, const std::vector<Trace>& traces,
        const std::vector<fillcheck::Item>& skip = {})
    {
        const bool dump = std::getenv("ZQ2_TRUTH_DUMP") != nullptr;
        std::vector<bool> met(traces.size(), false);
        for (const fillcheck::Item& item : reading.items) {
            if (item.type != fillcheck::Item::Number
                || std::any_of(skip.begin(), skip.end(), [&item](const fillcheck::Item& r) {
                       return r.text == item.text && r.box.intersectsRect(item.box);
                   }))
                continue;
            if (dump)
                std::cout << "[ truth    ] " << screen << " | " << item.path << " | " << item.text << "\n";
            const std::string drawn = digitsOf(item.text);
            bool traced = false;
            for (std::size_t i = 0; i < traces.size() && !traced; ++i) {
                const std::regex pattern(traces[i].part);
                std::smatch groups;
                if (!std::regex_search(item.path, groups, pattern))
                    continue;
                traced = true;
                met[i] = true;
                const std::optional<Source> source = traces[i].source(groups);
                if (!source)
                    found.insert(screen + " | " + item.path + " | drawn " + drawn + ", no source holds it");
                else if (drawn != source->shown())
                    found.insert(screen + " | " + item.path + " | drawn " + drawn + ", " + source->where + " "
                        + source->shown());
            }
            if (!traced)
                found.insert(screen + " | " + item.path + " | drawn " + drawn + ", traced to no source");
        }
        for (std::size_t i = 0; i < traces.size(); ++i)
            if (traces[i].needed && !met[i]) {
                std::smatch none;
                const std::optional<Source> source = traces[i].source(none);
                found.insert(screen + " | " + traces[i].part + " | drawn nothing, "
                    + (source ? source->where + " " + source->shown() : std::string("a number")));
            }
    }

    // Reads what root draws as the screen of that name, with its picture, and matches each number
    // with its source: the rows of its list by their own entries, the rest by the screen's traces.
    void check(const std::string& screen, engine::Node* root, const std::vector<Trace>& traces, const Rows& rows = Rows())
    {
        std::string file = screen;
        for (char& c : file)
            if (c == '/' || c == ':' || c == ' ')
                c = '_';
        shot(file);
        std::vector<fillcheck::Item> inRows;
        for (std::size_t i = 0; rows.list != nullptr && i < rows.count; ++i) {
            engine::Node* cell = rows.list->cellAtIndex(static_cast<std::int64_t>(i));
            if (cell == nullptr || !walk::isShown(cell))
                continue;
            const fillcheck::Reading row = fillcheck::read(cell);
            for (const fillcheck::Item& item : row.items)
                if (item.type == fillcheck::Item::Number)
                    inRows.push_back(item);
            match(screen + " row " + std::to_string(i + 1), row, rows.traces(i));
        }
        match(screen, fillcheck::read(root), traces, inRows);
        looked.push_back(screen);
    }

    // Runs until a dialog other than those given takes taps and has filled; null when none does.
    BaseDialog* waitNewDialog(std::initializer_list<BaseDialog*> under, int budget = 900)
    {
        const std::vector<BaseDialog*> held(under);
        for (BaseDialog* d : held)
            if (d != nullptr)
                d->retain();
        BaseDialog* opened = nullptr;
        runUntilInRealTime(
            [&] {
                BaseDialog* now = top();
                opened = now != nullptr && now->isActive() && std::find(held.begin(), held.end(), now) == held.end()
                    ? now
                    : nullptr;
                return opened != nullptr;
            },
            budget);
        for (BaseDialog* d : held)
            if (d != nullptr)
                d->release();
        if (opened != nullptr)
            frames.steps(40);
        return opened;
    }

    // Closes by touch every dialog over `under`: its cancel or close, else its OK.
    bool closeDownTo(BaseDialog* under)
    {
        for (int tries = 0; tries < 12; ++tries) {
            BaseDialog* now = top();
            if (now == under || now == nullptr)
                return now == under;
            std::optional<engine::Vec2> at = walk::dismissPoint(now);
            for (const char* name : { "button_common_close2_1", "button_common_close2_1_1", "button_all_next_1",
                     "button_common_ok_1" })
                if (anim::CustomSprite* part = walk::findPart(now, name); !at && part != nullptr && walk::isShown(part))
                    at = walk::buttonPoint(part);
            if (!at)
                return false;
            tapAt(at->x, at->y);
            runUntil([now] { return top() != now; }, 300);
            frames.steps(30);
        }
        return top() == under;
    }

    // Touches the opener, checks the dialog it opens, runs `inside` and closes it again.
    void visit(const std::string& screen, const std::string& opener, const std::vector<Trace>& traces,
        const std::function<void(BaseDialog*)>& inside = {}, const std::function<Rows(BaseDialog*)>& rows = {})
    {
        BaseDialog* under = top();
        if (findPart(opener) == nullptr || !tapPart(opener, 10)) {
            unreached.push_back(screen + " (no " + opener + ")");
            return;
        }
        BaseDialog* opened = waitNewDialog({ under });
        if (opened == nullptr) {
            unreached.push_back(screen + " (" + opener + " opened nothing)");
            return;
        }
        check(screen, opened, traces, rows ? rows(opened) : Rows {});
        if (inside)
            inside(opened);
        EXPECT_TRUE(closeDownTo(under)) << "the " << screen << " closed by touch";
    }

    // The map's header and footer.
    std::vector<Trace> mapTraces()
    {
        return {
            { "num_header_coin", [this](const std::smatch&) { return std::optional(coins()); }, true },
            { "num_header_ruby", [this](const std::smatch&) { return std::optional(rubies()); }, true },
            { "badge_qurokatu_count", [this](const std::smatch&) { return std::optional(tickets()); }, true },
            { "button_stage_([0-9]+)",
                [](const std::smatch& m) { return std::optional(Source { "the stage's number", std::stoll(m[1]) }); } },
        };
    }
    void checkMap(const std::string& screen)
    {
        check(screen, director->getRunningScene(), mapTraces());
        // The clovers show no number: at their cap the header's "full" mark stands for them, and
        // while they are unlimited the endless mark, each drawn on the clover's plate, the full
        // mark's letters tall enough to read.
        const ServerPlayerEntity& p = *records().player;
        const bool endless = p.unlimitedCloverEndTime > static_cast<std::uint64_t>(server().getNow()) * 1000;
        if (!endless && p.clover <= 99998)
            return;
        const fillcheck::Reading reading = fillcheck::read(director->getRunningScene());
        auto drawn = [&reading](const std::string& name) -> const fillcheck::Item* {
            for (const fillcheck::Item& item : reading.items)
                if ((item.type == fillcheck::Item::Picture || item.type == fillcheck::Item::Word)
                    && item.path.size() > name.size()
                    && item.path.compare(item.path.size() - name.size(), name.size(), name) == 0)
                    return &item;
            return nullptr;
        };
        const std::string part = endless ? "ui_clover_endless" : "ui_txt_full";
        const fillcheck::Item* mark = drawn("/" + part);
        const fillcheck::Item* plate = drawn("/ui_map_header_base_4");
        std::string fault;
        if (mark == nullptr)
            fault = "nothing";
        else if (plate == nullptr
            || !plate->box.containsPoint(mark->box.origin)
            || !plate->box.containsPoint(engine::Vec2(mark->box.getMaxX(), mark->box.getMaxY())))
            fault = "off the clover's plate";
        else if (!endless && mark->capHeight < featureroad::kLeastLetterHeight)
            fault = "letters " + std::to_string(static_cast<int>(mark->capHeight / 2)) + " px tall";
        if (!fault.empty())
            found.insert(screen + " | menu_header/" + part + " | drawn " + fault + ", the player's clovers "
                + std::to_string(p.clover) + (endless ? " (unlimited)" : " (full)"));
    }

    std::vector<Trace> activityTraces()
    {
        return { { "set_qurokatu_own_ticket", [this](const std::smatch&) { return std::optional(tickets()); }, true } };
    }
    // Each good of the counter: its price, what is left of it and what the player holds of it.
    Rows activityRows(BaseDialog* dialog)
    {
        auto* counter = dynamic_cast<QurokatuListDialog*>(dialog);
        Rows rows;
        if (counter == nullptr)
            return rows;
        rows.list = counter->tableView;
        rows.count = qurokatu::shownLineUp().size();
        rows.traces = [this](std::size_t i) -> std::vector<Trace> {
            const QurokatuLineUpData good = qurokatu::shownLineUp()[i];
            const QuroActivityMast* row = lineUpRow(good.commodityId, good.paramId);
            std::vector<Trace> traces = {
                { "button_qurokatu_trade",
                    [row](const std::smatch&) {
                        return row ? std::optional(Source { "the lineup's ticket cost", row->ticketCost }) : std::nullopt;
                    },
                    true },
                { "ui_systemfont_3",
                    [this, good](const std::smatch&) { return held(good.commodityId, good.paramId); }, true },
                { "num_set_right_num_3digit_1",
                    [this, row](const std::smatch&) -> std::optional<Source> {
                        if (row == nullptr)
                            return std::nullopt;
                        long long exchanged = 0;
                        for (const auto& info : records().playerQuroActivityInfoList)
                            if (info->commodityId == row->commodityId && info->paramId == row->paramId)
                                exchanged = info->exchangeCount;
                        return Source { "the lineup's limit less the player's exchanges", row->limitCount - exchanged };
                    },
                    row != nullptr && row->limitCount != 0 },
            };
            return traces;
        };
        return rows;
    }
    const QuroActivityMast* lineUpRow(int commodityId, int paramId)
    {
        if (const auto* rows = master().getQuroActivityMast(ActivityLogic::kActivityId))
            for (const auto& r : *rows)
                if (r->commodityId == commodityId && r->paramId == paramId)
                    return r.get();
        return nullptr;
    }
    std::vector<Trace> profileTraces()
    {
        auto value = [](Source s) { return [s](const std::smatch&) { return std::optional(s); }; };
        const ServerPlayerEntity& p = *records().player;
        return {
            { "systemfont_login/", value({ "the player's login days", p.totalLoginDays }), true },
            { "systemfont_stage/", value(nextStage()), true },
            { "systemfont_flag/", value(stagesWithFlags(3)), true },
            { "systemfont_flag_high/", value(stagesWithFlags(4)), true },
            { "systemfont_stage_dinner/", value(dinnerStages()), true },
            { "systemfont_stage_star/", value(dinnerStars()), true },
            { "systemfont_flag_event/", value(eventStagesWithFlags()), true },
            { "systemfont_id/", value({ "the player's friend code", 0, records().commonPlayerAuth->friendCode }), true },
        };
    }

    // The login sheet as the options show it again: the days counted, each slot's amount by its
    // row, the next big gift's day, amount and the days left to it.
    std::vector<Trace> loginSheetTraces();
    // Each slot of the sheet names the day of the row it shows.
    void checkLoginDays(BaseDialog* sheet);
    long long loginDay(int loginBonusId);

    void walkTheFirstDay();
    // Plays a stage from its button on the map: its dialog, the play at its start and at its
    // end, its result and each notice after it, until the map stands again.
    void playStage(int stageId);
    struct Before {
        long long coins = 0;
        long long clovers = 0;
    };
    std::vector<Trace> stageDialogTraces(int stageId);
    std::vector<Trace> playTraces(int stageId);
    std::vector<Trace> resultTraces(const Before& before, int stageId);
    // The first area's goal that gives tickets, received from its list.
    void ticketGoal();
    // The gift box, and the first gift in it received.
    void giftBox();

    std::set<std::string> found;
    std::vector<std::string> looked;
    std::vector<std::string> unreached;
};

std::vector<Trace> TruthCheckWalk::stageDialogTraces(int stageId)
{
    std::vector<Trace> traces;
    if (const StageMast* stage = master().getStageMast(stageId))
        traces.push_back(fixed("num_set_l_num_prepare_stage", { "the stage's number", stage->stageNumber }));
    if (const auto* missions = master().getStageMissionMast(stageId)) {
        int n = 0;
        for (const auto& mission : *missions)
            if (mission->phase <= 1)
                traces.push_back(fixed("mission_sub_null_" + std::to_string(++n) + "_1/num_mission",
                    { "the stage's mission count", mission->count }));
    }
    // The items to take into the play, by their slot: each one's price.
    const int items[] = { 301, 302, 303, 304 };
    for (int i = 0; i < 4; ++i)
        if (const CommodityMast* item = master().getCommodityMast(items[i]))
            traces.push_back(fixed(std::string(i == 0 || i == 3 ? "coin" : "ruby") + "_num_set_" + std::to_string(i + 1)
                    + "/",
                { "the price of item " + std::to_string(items[i]), item->price }, false));
    return traces;
}

std::vector<Trace> TruthCheckWalk::playTraces(int stageId)
{
    const GameData* game = GameData::getInstance();
    std::vector<Trace> traces = {
        fixed("num_set_center_num_moves", { "the play's moves left", game->getMoveLimit() - game->getMovesUsed() }),
        fixed("num_score_header", { "the play's score", game->getScore() }),
    };
    if (const auto* missions = master().getStageMissionMast(stageId))
        for (const auto& mission : *missions)
            if (mission->phase <= 1)
                traces.push_back(fixed("layout_header/num/", { "the stage's mission count", mission->count }, false));
    return traces;
}

std::vector<Trace> TruthCheckWalk::resultTraces(const Before& before, int stageId)
{
    const GameData* game = GameData::getInstance();
    long long best = 0;
    for (const auto& row : records().playerStageList)
        if (row->stageId == stageId)
            best = row->score;
    return {
        fixed("dlg_clear/num_9digit/", { "the play's score", game->getScore() }),
        fixed("num_set_right_num_9digit_1", { "the player's best score of the stage", best }),
        fixed("dlg_clear/num_3digit/", { "the coins the play added to the player's", records().player->coin - before.coins }),
        fixed("dlg_clear/num_3digit_2/",
            { "the clovers the play added to the player's", records().player->clover - before.clovers }),
        // One player on this server: the only rank there is.
        fixed("num_set_right_num_7digit_[12]", { "the player's world rank among the server's one player", 1 }, false),
    };
}

void TruthCheckWalk::playStage(int stageId)
{
    const std::string stage = "stage " + std::to_string(stageId);
    const Before before { records().player->coin, records().player->clover };
    visit(stage + " dialog", "button_stage_" + std::to_string(stageId), stageDialogTraces(stageId),
        [this, &stage, &before, stageId](BaseDialog*) {
        if (!tapPart("button_all_play_1", 10) || !runUntilInRealTime([this] { return boardWaits(); }, 3000)) {
            unreached.push_back(stage + " play (the play button did not start it)");
            return;
        }
        frames.steps(30);
        check(stage + " play", director->getRunningScene(), playTraces(stageId));
        for (int turn = 0; turn < 120 && boardWaits(); ++turn)
            if (!clearLargestGroup())
                break;
        std::set<std::string> seen;
        const std::string stuck = answerUntilTheMap([&](BaseDialog* now, const std::string& name) {
            const std::string screen = stage + " then " + name;
            if (seen.insert(screen).second)
                check(screen, now, screen.find("dlg_result") != std::string::npos ? resultTraces(before, stageId)
                                                                                 : std::vector<Trace>());
        });
        if (!stuck.empty())
            unreached.push_back(stage + " then " + stuck + " (no button to go on)");
    });
}

void TruthCheckWalk::ticketGoal()
{
    if (!tapPart("button_mission_dummy", 10)) {
        unreached.push_back("area goals (no button)");
        return;
    }
    auto* goals = dynamic_cast<AreaMissionDialog*>(waitNewDialog({ nullptr }));
    if (goals == nullptr) {
        unreached.push_back("area goals (did not open)");
        closeDownTo(nullptr);
        return;
    }
    const auto& rows = goals->getRows().missions;
    Rows list { goals->tableView, rows.size(), [this, &rows](std::size_t i) -> std::vector<Trace> {
                   const AreaMissionMast* mission = rows[i] ? master().getAreaMissionMast(rows[i]->areaMissionId) : nullptr;
                   if (mission == nullptr)
                       return {};
                   return { fixed("num_gift", { "the goal's reward", mission->rewardAmount }) };
               } };
    long long area = 0;
    for (const auto& row : rows)
        if (const AreaMissionMast* mission = row ? master().getAreaMissionMast(row->areaMissionId) : nullptr)
            area = mission->areaMapId;
    check("area goals", goals, { fixed("dlg_map_1/num/", { "the goals' area", area }) }, list);
    std::optional<std::int64_t> ticketRow;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->rewardCommodityId == 920)
            ticketRow = static_cast<std::int64_t>(i);
    if (!ticketRow || !tapRowPart(goals->tableView, *ticketRow, "button_all_get_1")) {
        unreached.push_back("area goal reward (no ticket goal to take)");
    } else if (BaseDialog* reward = waitNewDialog({ goals })) {
        const AreaMissionMast* mission = master().getAreaMissionMast(rows[*ticketRow]->areaMissionId);
        check("area goal reward", reward,
            { fixed("num_set_right_num", { "the goal's reward", mission != nullptr ? mission->rewardAmount : 0 }) });
    }
    closeDownTo(nullptr);
    frames.steps(30);
}

void TruthCheckWalk::giftBox()
{
    if (!tapPart("button_all_foot_gift_1", 10)) {
        unreached.push_back("gift box (no button)");
        return;
    }
    auto* box = dynamic_cast<GiftListDialog*>(waitNewDialog({ nullptr }));
    if (box == nullptr) {
        unreached.push_back("gift box (did not open)");
        closeDownTo(nullptr);
        return;
    }
    // Each gift by its number in the server's box.
    auto inTheBox = [this](std::uint64_t seq) -> std::optional<Source> {
        for (const auto& gift : records().playerGiftboxList)
            if (static_cast<std::uint64_t>(gift->giftboxSeq) == seq)
                return Source { "the gift's number in the player's box", gift->number };
        return std::nullopt;
    };
    const std::vector<GiftboxData> gifts = box->getGifts();
    check("gift box", box, {},
        Rows { box->tableView, gifts.size(), [&gifts, inTheBox](std::size_t i) -> std::vector<Trace> {
                  return { { "systemfont_3", [&gifts, inTheBox, i](const std::smatch&) { return inTheBox(gifts[i].giftboxSeq); },
                      true } };
              } });
    // Its number is read before the gift leaves the box.
    const std::optional<Source> number = gifts.empty() ? std::nullopt : inTheBox(gifts[0].giftboxSeq);
    if (gifts.empty() || !tapRowPart(box->tableView, 0, "button_all_get_1")) {
        unreached.push_back("gift received (no gift to receive)");
    } else {
        if (BaseDialog* got = waitNewDialog({ box }))
            check("gift received", got, { fixed("num_set_right_num", number.value_or(Source { "the gift", -1 })) });
    }
    closeDownTo(nullptr);
    frames.steps(30);
}

long long TruthCheckWalk::loginDay(int loginBonusId)
{
    for (const auto& row : records().playerLoginBonusList)
        if (row->loginBonusId == loginBonusId)
            return row->day;
    return 0;
}

// The daily sheet is bonus 2's; its big gift is bonus 1's next, in the slot standing apart.
constexpr int kTotalBonus = 1;
constexpr int kDailyBonus = 2;
constexpr int kBigGiftSlot = 7;

std::vector<Trace> TruthCheckWalk::loginSheetTraces()
{
    const long long total = loginDay(kTotalBonus);
    std::optional<Source> bigDay, bigAmount, daysLeft;
    if (const auto* rows = master().getLoginBonusRewardMast(kTotalBonus)) {
        const LoginBonusRewardMast* next = nullptr;
        for (const auto& row : *rows)
            if (row->day > total && (next == nullptr || row->day < next->day))
                next = row.get();
        if (next != nullptr) {
            bigDay = Source { "the next big gift's day", next->day };
            bigAmount = Source { "the next big gift's amount", next->amount };
            daysLeft = Source { "the days to the next big gift", next->day - total };
        }
    }
    const auto* daily = master().getLoginBonusRewardMast(kDailyBonus);
    return {
        fixed("num_login_1(/|$)", { "the player's day of the daily bonus", loginDay(kDailyBonus) }),
        fixed("num_login_2(/|$)", { "the player's days of the total bonus", total }),
        { "num_login_gift(/|$)", [bigDay](const std::smatch&) { return bigDay; }, bigDay.has_value() },
        { "num_logoinbonus(/|$)", [daysLeft](const std::smatch&) { return daysLeft; }, daysLeft.has_value() },
        { "set_gift_([0-9]+)/num_gift",
            [daily, bigAmount](const std::smatch& m) -> std::optional<Source> {
                const std::size_t slot = m.empty() ? 0 : std::stoul(m[1]);
                if (slot == kBigGiftSlot)
                    return bigAmount;
                if (daily == nullptr || slot == 0 || slot > daily->size())
                    return std::nullopt;
                return Source { "the daily bonus's day " + std::to_string(slot) + " amount", (*daily)[slot - 1]->amount };
            } },
    };
}

void TruthCheckWalk::checkLoginDays(BaseDialog* sheet)
{
    const auto* daily = master().getLoginBonusRewardMast(kDailyBonus);
    if (daily == nullptr) {
        unreached.push_back("login sheet days (no daily bonus rows)");
        return;
    }
    for (std::size_t slot = 1; slot <= daily->size(); ++slot) {
        if (slot == kBigGiftSlot)
            continue;
        const std::string part = "ui_txt_login_day_" + std::to_string(slot);
        const long long day = (*daily)[slot - 1]->day;
        const anim::CellEntry* cell = featureroad::drawnCell(walk::findPart(sheet, part));
        const std::string words
            = cell != nullptr ? featureroad::wordOfPicture(*cell, std::string(ZQ2_CONTENT_DIR) + "/labels.json") : "";
        const std::string drawn = digitsOf(words);
        if (drawn != std::to_string(day))
            found.insert("login sheet | " + part + " | drawn " + (drawn.empty() ? std::string("nothing") : drawn)
                + ", the daily bonus's day " + std::to_string(day));
    }
}

void TruthCheckWalk::walkTheFirstDay()
{
    checkMap("map");
    visit("activity", "button_all_foot_qurokatu", activityTraces(), {}, [this](BaseDialog* d) { return activityRows(d); });
    visit("options", "button_all_foot_option", {}, [this](BaseDialog*) {
        visit("profile", "button_all_opt_profile_1", profileTraces());
        visit("login sheet", "button_all_opt_login_1", loginSheetTraces(), [this](BaseDialog* sheet) {
            checkLoginDays(sheet);
        });
    });
    playStage(1);
    checkMap("map after stage 1");
    ticketGoal();
    checkMap("map after the ticket goal");
    visit("activity after stage 1", "button_all_foot_qurokatu", activityTraces(), {},
        [this](BaseDialog* d) { return activityRows(d); });
    giftBox();
    checkMap("map after a gift");
}

TEST_F(TruthCheckWalk, EveryNumberOfTheFirstDayIsWhatItsSourceHolds)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    frames.steps(60);
    walkTheFirstDay();

    std::set<std::string> known;
    for (const std::string& line : fillcheck::readKnown(ZQ2_KNOWN_TRUTH_FAULTS))
        known.insert(line);
    std::string fresh, gone;
    for (const std::string& f : found)
        if (!known.count(f))
            fresh += "\n" + f;
    for (const std::string& k : known)
        if (!found.count(k))
            gone += "\n" + k;
    std::string screens, missed;
    for (const std::string& s : looked)
        screens += "\n  " + s;
    for (const std::string& s : unreached)
        missed += "\n  " + s;
    std::cout << "[ truth    ] " << looked.size() << " screens read, " << found.size() << " faults, " << known.size()
              << " known\n[ truth    ] screens:" << screens << "\n[ truth    ] not reached:" << missed << "\n";
    EXPECT_TRUE(unreached.empty()) << "screens not reached:" << missed;
    EXPECT_TRUE(fresh.empty()) << "numbers not as their sources hold them, not in " << ZQ2_KNOWN_TRUTH_FAULTS << ":"
                               << fresh;
    if (!gone.empty())
        std::cout << "[ truth    ] listed in " << ZQ2_KNOWN_TRUTH_FAULTS << " but no longer found; strike them:" << gone
                  << "\n";
}

} // namespace
