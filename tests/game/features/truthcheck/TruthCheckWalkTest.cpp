// Every number a new player reads on their first day is true: the real app on its own server and
// our sample content, moved by touches (the login bonus, the map's header and footer, the activity
// counter and a trade there, the profile and its card, a stage's dialog, its play and result and
// the notices after it, the stage's dialog again with its record, a lost stage with its continue
// offer, the area's goals and a ticket reward, the gift box and a gift received, the shops; then
// past stage 9: a draw, the collection with a team, a character and its level-up), each screen
// read as drawn (tests/support/features/FillCheck.h), numbers written inside words too, and each
// number on it matched with where it comes from: the player's record in the server's own database,
// the master data, the play's state or the build. The flags a result raises are read from its
// picture once its character has come to rest and matched with the play's, the stage dialog's flag
// bar with the stage's record (tests/support/features/DrawnFlags.h). A fault is "screen | part |
// drawn D, source S" (or a number missing, or one with no known source); faults still open are
// listed in truth_faults_known.txt beside this file, and one not listed fails. Pictures go to
// feature-walk/truthcheck/.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/GameData.h"
#include "game/api/PlayerData.h"
#include "game/api/HttpInfo.h"
#include "game/app/GameManager.h"
#include "game/app/LocalizedManager.h"
#include "game/features/collection/QuroListWnd.h"
#include "game/features/collection/ZqlistBook.h"
#include "game/features/eventmodes/activity/QurokatuDialogs.h"
#include "game/features/gacha/GachaWnd.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/features/missions/AreaMissionDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/master/LoginBonusRewardMast.h"
#include "game/master/ServerMasterDataManager.h"
#include "game/puzzle/Quro.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/ResultDialog.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/ActivityLogic.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/server/records/ServerPlayerRecords.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/ListLayer.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/features/ActivityCounter.h"
#include "tests/support/features/BoardWalk.h"
#include "tests/support/features/DrawnFlags.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FillCheck.h"
#include "tests/game/features/truthcheck/TruthMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using truthcheck::digitsOf;
using truthcheck::fixed;
using truthcheck::numbersOf;
using truthcheck::Rows;
using truthcheck::Source;
using truthcheck::Trace;

class TruthCheckWalk : public featureroad::SeededBoardWalkTest {
protected:
    TruthCheckWalk()
        : SeededBoardWalkTest("truthcheck")
    {
    }

    ServerPlayerDatabase& records() { return server().getPlayerDatabase(); }
    const ServerMasterDataManager& master() { return server().getMasterData(); }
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
    // What the player holds of a commodity the activity counter offers: an item as the stage
    // dialog offers it, a character as the collection shows it; a gift of either still in the box
    // is not held until it is received. A skill power-up is kept in the box until it is used.
    std::optional<Source> held(int commodityId, int paramId)
    {
        if (commodityId == 511)
            return coins();
        if (commodityId == 512)
            return rubies();
        if (commodityId == 801) {
            const bool owned = std::any_of(records().playerQuroList.begin(), records().playerQuroList.end(),
                [paramId](const auto& q) { return q->quroId == paramId; });
            return Source { "the player's character " + std::to_string(paramId), owned ? 1 : 0 };
        }
        if (commodityId == 621) {
            long long inBox = 0;
            for (const auto& gift : records().playerGiftboxList)
                if (gift->commodityId == commodityId)
                    inBox += gift->number;
            return Source { "the player's skill power-ups in the gift box", inBox };
        }
        long long items = 0;
        for (const auto& item : records().playerItemList)
            if (item->commodityId == commodityId)
                items += item->number;
        return Source { "the player's items " + std::to_string(commodityId), items };
    }

    // Matches the numbers of a reading with their sources; those in `skip` were matched already.
    void match(const std::string& screen, const fillcheck::Reading& reading, const std::vector<Trace>& traces,
        const std::vector<fillcheck::Item>& skip = {})
    {
        truthcheck::matchNumbers(found, screen, reading, traces, skip);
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
            for (const fillcheck::Item& item : numbersOf(row))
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
            { "badge_new_gift/", [this](const std::smatch&) { return std::optional(newGifts()); } },
            { "ui_systemfont_acv_rate/.*#1$", [this](const std::smatch&) { return eventRate(); } },
            { "button_event_revival/ui_systemfont_comp_stat/.*#1$",
                [this](const std::smatch&) { return eventMapsDone(); } },
            { "button_event_revival/ui_systemfont_comp_stat/.*#2$",
                [this](const std::smatch&) { return std::optional(eventMapsOpen()); } },
            { "button_stage_([0-9]+)/", {}, false,
                [this](const std::smatch& m, const std::string& drawn, const fillcheck::Item*) {
                    return m.empty() ? std::nullopt : stageOfSlot(std::stoi(m[1]), drawn);
                } },
        };
    }
    // Gifts that came after the player last looked in the box.
    Source newGifts()
    {
        const std::uint64_t lastLook = records().playerBadgeCheckInfo ? records().playerBadgeCheckInfo->lastCheckGiftDate : 0;
        long long n = 0;
        for (const auto& gift : records().playerGiftboxList)
            n += gift->receiveDate > lastLook ? 1 : 0;
        return { "the gifts come since the player looked in the box", n };
    }
    // The event's share done: none while the player has had none of its rewards.
    std::optional<Source> eventRate()
    {
        const bool any = !records().playerEventGetRewardList.empty()
            || std::any_of(records().playerEventAreaMissionProgressList.begin(), records().playerEventAreaMissionProgressList.end(),
                [](const auto& row) { return row->isReceivedReward != 0; });
        if (any)
            return std::nullopt;
        return Source { "the event's share done, of its rewards none had", 0 };
    }
    // The event maps open now: the master data's events of the event-map kind within their dates.
    Source eventMapsOpen()
    {
        const long long nowMs = static_cast<long long>(server().getNow()) * 1000;
        long long n = 0;
        for (const auto& [id, event] : master().getTables().eventMasts) {
            const auto* details = master().getEventDetailMast(id);
            const bool map = details != nullptr
                && std::any_of(details->begin(), details->end(), [](const auto& d) { return d->type == 1; });
            n += map && event->startDate <= nowMs && nowMs < event->endDate ? 1 : 0;
        }
        return { "the event maps open", n };
    }
    // The event maps done: none while the player has had none of any event's rewards.
    std::optional<Source> eventMapsDone()
    {
        if (!eventRate())
            return std::nullopt;
        return Source { "the event maps done, of their rewards none had", 0 };
    }
    std::optional<Source> stageOfSlot(int slot, const std::string& drawn)
    {
        return truthcheck::stageOfSlot(master(), slot, drawn);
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
        std::vector<Trace> traces
            = { { "set_qurokatu_own_ticket", [this](const std::smatch&) { return std::optional(tickets()); }, true } };
        for (Trace& t : endDateTraces("ui_systemfont_date/"))
            traces.push_back(std::move(t));
        return traces;
    }
    // An end date as the game writes it ("Ends Dec 12, 2033 07:14"; the other languages
    // "2033/12/12(...) 07:14"): its day, year, hour and minute (the others: year, month, day, hour,
    // minute) on the game's calendar (Japan's time), of the activity's end the server answered last.
    std::vector<Trace> endDateTraces(const std::string& part)
    {
        const bool english = LocalizedManager::getInstance() == nullptr
            || LocalizedManager::getInstance()->getLanguage() == LocalizedManager::kEnglish;
        auto field = [](int which) {
            return [which](const std::smatch&) -> std::optional<Source> {
                constexpr std::time_t kJapan = 9 * 3600;
                const std::time_t end = static_cast<std::time_t>(
                    ClientState::getInstance()->getPlayerData()->getQuroActivityExpireDate() / 1000) + kJapan;
                std::tm t {};
                gmtime_r(&end, &t);
                const std::string where = "the activity's end the server answered: ";
                auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
                switch (which) {
                case 1:
                    return Source { where + "its day", t.tm_mday };
                case 2:
                    return Source { where + "its year", t.tm_year + 1900 };
                case 3:
                    return Source { where + "its hour", 0, two(t.tm_hour) };
                case 4:
                    return Source { where + "its minute", 0, two(t.tm_min) };
                default:
                    return Source { where + "its month", t.tm_mon + 1 };
                }
            };
        };
        std::vector<Trace> traces;
        const std::vector<int> order = english ? std::vector<int> { 1, 2, 3, 4 } : std::vector<int> { 2, 5, 1, 3, 4 };
        for (std::size_t at = 0; at < order.size(); ++at)
            traces.push_back({ part + ".*#" + std::to_string(at + 1) + "$", field(order[at]), true });
        return traces;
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
    // The app's version under Options ("Ver.1.1.1.1205"): the build's own.
    std::vector<Trace> versionTraces()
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
    long long loginBigGiftDaysLeft();

    void walkTheFirstDay();
    // Plays a stage from its button on the map: its dialog, the play at its start and at its
    // end, its result and each notice after it, until the map stands again.
    void playStage(int stageId, bool lose = false);
    struct Before {
        long long coins = 0;
        long long clovers = 0;
    };
    std::vector<Trace> stageDialogTraces(int stageId);
    // The flags drawn in the box of what the dialog's parts matching `parts` draw, against those a
    // count of flags fills: a fault, named for `part`, when they differ.
    void matchFlags(const std::string& screen, BaseDialog* dialog, const std::string& parts, const std::string& part,
        int flags, bool eventMode, const std::string& source);
    // The stage dialog's flag bar against the stage's record.
    void dialogFlags(const std::string& screen, BaseDialog* dialog, int stageId);
    // The flags the result's character raises, once it has come to rest, against the play's.
    void resultFlags(const std::string& screen, BaseDialog* dialog);
    std::vector<Trace> playTraces(int stageId);
    std::vector<Trace> resultTraces(const Before& before, int stageId);
    // The sources of the rest of the first day's screens.
    std::vector<Trace> loginTraces();
    std::vector<Trace> coinShopTraces();
    std::vector<Trace> cloverShopTraces();
    // A character's score as the player holds it: its base, its growth for each level past the
    // first and what was added to it; a character not owned scores the base of 50.
    Source scoreOf(int quroId, int levelsUp = 0);
    long long levelCap(int quroId);
    const ServerPlayerQuroEntity* owned(int quroId);
    std::vector<Trace> collectionTraces();
    std::vector<Trace> characterTraces(int quroId);
    std::vector<Trace> skillTraces(int quroId);
    const QuroSkillGrowthMast* growthFor(int growthId, int points);
    std::function<std::optional<Source>(const std::smatch&, const std::string&, const fillcheck::Item*)> growthValue(
        const QuroSkillGrowthMast* record, const std::string& name);
    std::vector<Trace> levelUpTraces(int quroId);
    std::vector<Trace> levelUpDoneTraces(int quroId);
    long long levelUpPrice(int quroId);
    std::vector<Trace> drawTraces();
    std::vector<Trace> drawnTraces();
    std::vector<Trace> drawConfirmTraces();
    std::vector<Trace> cardTraces();
    std::vector<Trace> tradeAskTraces(const QuroActivityMast* row, int count);
    std::vector<Trace> lostTraces(const Before& before, const std::string& screen);
    long long giftsOf(int commodityId)
    {
        long long n = 0;
        for (const auto& gift : records().playerGiftboxList)
            if (gift->commodityId == commodityId)
                n += gift->number;
        return n;
    }

    // The first area's goal that gives tickets, received from its list.
    void ticketGoal();
    // The gift box, and the first gift in it received.
    void giftBox();
    std::optional<Source> keptDays();
    static constexpr long long kGiftsAnswered = 999;

    // --- The rest of the first day: the login bonus, the shops, a trade and a lost stage.
    void restOfTheFirstDay();
    void loginBonusAgain();
    void shops();
    // A trade of rubies for tickets at the counter: its confirm, for one and for two, the notice
    // after it, the counter again, and the notice of a good the tickets do not reach.
    void tradeAtTheCounter();
    // A play's last move spent short of its goals: the stage's continue offer and what follows
    // a loss come after it.
    void playToALoss();
    // Past stage 9 with three characters, as the fill walk's later player: a draw, the
    // collection, a team, a character and its level-up, and the profile's card.
    void laterInTheDay();
    void aDraw();
    void collectionAndTeam();
    void characterAndLevelUp(int quroId);
    void profileCard();
    // Opens a window from the map's footer once the map takes taps; null when it does not open.
    template <class Window> Window* openFromFooter(const std::string& opener)
    {
        for (int tries = 0; tries < 3; ++tries) {
            runUntilInRealTime([this] { return mapStands(); }, 900);
            frames.steps(20);
            if (findPart(opener) == nullptr || !tapPart(opener, 10))
                return nullptr;
            if (runUntilInRealTime([this] { return findActive<Window>() != nullptr; }, 900)) {
                frames.steps(40);
                return findActive<Window>();
            }
        }
        return nullptr;
    }
    // Leaves a window for the map by its own close or back button; false when the map does not
    // stand again.
    bool backToTheMap();

    std::set<std::string> found;
    std::vector<std::string> looked;
    std::vector<std::string> unreached;
};

std::vector<Trace> TruthCheckWalk::stageDialogTraces(int stageId)
{
    return truthcheck::stageDialogTraces(master(), records(), stageId);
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
    std::vector<Trace> traces = {
        fixed("dlg_clear/num_9digit/", { "the play's score", game->getScore() }),
        fixed("num_set_right_num_9digit_1", { "the player's best score of the stage", best }),
        fixed("dlg_clear/num_3digit/", { "the coins the play added to the player's", records().player->coin - before.coins }),
        fixed("dlg_clear/num_3digit_2/",
            { "the clovers the play added to the player's", records().player->clover - before.clovers }),
        // One player on this server: the only rank there is.
        fixed("num_set_right_num_7digit_[12]", { "the player's world rank among the server's one player", 1 }, false),
    };
    // The clear's plate names the stage: its number stands beside it.
    if (const StageMast* stage = master().getStageMast(stageId))
        traces.push_back(fixed("dlg_clear/num_set_l_num_prepare_stage_1/", { "the stage's number", stage->stageNumber }));
    return traces;
}

void TruthCheckWalk::matchFlags(const std::string& screen, BaseDialog* dialog, const std::string& parts,
    const std::string& part, int flags, bool eventMode, const std::string& source)
{
    const engine::Rect box = featureroad::flagsBox(fillcheck::read(dialog), parts);
    const std::string drawn = featureroad::describeFlags(featureroad::flagsIn(frame(), box));
    const std::string held = featureroad::describeRank(featureroad::flagRankOf(flags, eventMode), 3);
    if (drawn != held)
        found.insert(screen + " | " + part + " | drawn " + drawn + ", " + source + " " + std::to_string(flags) + " ("
            + held + ")");
}

void TruthCheckWalk::dialogFlags(const std::string& screen, BaseDialog* dialog, int stageId)
{
    int flags = 0;
    for (const auto& row : records().playerStageList)
        if (row->stageId == stageId)
            flags = row->star;
    matchFlags(
        screen, dialog, "/ui_flag_(base|prepare)", "ui_flag_prepare", flags, false, "the stage's record's flags");
}

void TruthCheckWalk::resultFlags(const std::string& screen, BaseDialog* dialog)
{
    auto* result = dynamic_cast<ResultDialog*>(dialog);
    if (result == nullptr)
        return;
    const GameData* game = GameData::getInstance();
    const int flags = std::max(1, game->getStarCount());
    // The character raises the flags one by one; it comes to rest holding them all.
    if (!resultComesToRest(result)) {
        found.insert(screen + " | qurogami_clear | drawn flags that never come to rest, the play's flags "
            + std::to_string(flags));
        return;
    }
    std::string file = screen + " at rest";
    for (char& c : file)
        if (c == '/' || c == ':' || c == ' ')
            c = '_';
    shot(file);
    matchFlags(screen, dialog, "^qurogami_clear/(slot|flag)_", "qurogami_clear", flags, game->isEventMode(),
        "the play's flags");
}

void TruthCheckWalk::playStage(int stageId, bool lose)
{
    const std::string stage = (lose ? "lost stage " : "stage ") + std::to_string(stageId);
    const Before before { records().player->coin, records().player->clover };
    visit(stage + " dialog", "button_stage_" + std::to_string(stageId), stageDialogTraces(stageId),
        [this, &stage, &before, stageId, lose](BaseDialog* dialog) {
        dialogFlags(stage + " dialog", dialog, stageId);
        if (!tapPart("button_all_play_1", 10) || !runUntilInRealTime([this] { return boardWaits(); }, 3000)) {
            unreached.push_back(stage + " play (the play button did not start it)");
            return;
        }
        frames.steps(30);
        check(stage + " play", director->getRunningScene(), playTraces(stageId));
        if (lose)
            playToALoss();
        for (int turn = 0; turn < 120 && boardWaits(); ++turn)
            if (!clearLargestGroup())
                break;
        std::set<std::string> seen;
        const std::string stuck = answerUntilTheMap([&](BaseDialog* now, const std::string& name) {
            const std::string screen = stage + " then " + name;
            if (!seen.insert(screen).second)
                return;
            const bool result = screen.find("dlg_result") != std::string::npos;
            check(screen, now, lose ? lostTraces(before, name) : result ? resultTraces(before, stageId) : std::vector<Trace>());
            // A lost stage's result raises no flag.
            if (result && !lose)
                resultFlags(screen, now);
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
    Rows list { goals->tableView, rows.size(), [this, &rows, goals](std::size_t i) -> std::vector<Trace> {
                   const AreaMissionMast* mission = rows[i] ? master().getAreaMissionMast(rows[i]->areaMissionId) : nullptr;
                   if (mission == nullptr)
                       return {};
                   std::vector<Trace> traces = { fixed("num_gift", { "the goal's reward", mission->rewardAmount }) };
                   // The goal's words are the master's own, with its numbers in them, broken over the
                   // row's two lines: those past the first line's count stand on the second.
                   static const std::regex number("[0-9][0-9,]*");
                   auto countOf = [](const std::string& text) {
                       return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), number),
                           std::sregex_iterator()));
                   };
                   int firstLine = 0;
                   if (engine::Node* cell = goals->tableView->cellAtIndex(static_cast<std::int64_t>(i)))
                       for (const fillcheck::Item& item : fillcheck::read(cell).items)
                           if (item.type == fillcheck::Item::Word && item.path.find("ui_systemfont_1/") != std::string::npos)
                               firstLine += countOf(item.text);
                   int n = 0;
                   for (std::sregex_iterator it(mission->missionText.begin(), mission->missionText.end(), number), end;
                        it != end; ++it) {
                       ++n;
                       const std::string part = n <= firstLine ? "ui_systemfont_1/.*#" + std::to_string(n) + "$"
                                                               : "ui_systemfont_2/.*#" + std::to_string(n - firstLine) + "$";
                       traces.push_back(fixed(part,
                           { "number " + std::to_string(n) + " of the goal's words", std::stoll(digitsOf(it->str())) }));
                   }
                   // Its progress: how far the player is, up to the count, of the count.
                   long long progress = 0;
                   for (const auto& row : records().playerAreaMissionProgressList)
                       if (row->areaMissionId == mission->areaMissionId)
                           progress = row->currentCount;
                   traces.push_back(fixed("ui_systemfont_3/.*#1$",
                       { "the player's progress on the goal", std::min<long long>(progress, mission->count) }));
                   traces.push_back(fixed("ui_systemfont_3/.*#2$", { "the goal's count", mission->count }));
                   return traces;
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

std::optional<Source> TruthCheckWalk::keptDays()
{
    // How long the first gift stays in the box: from its arrival to its limit, in whole days.
    for (const auto& gift : records().playerGiftboxList)
        return Source { "the days the server keeps a gift",
            static_cast<long long>((gift->expirationDate - gift->receiveDate) / (24LL * 3600 * 1000)) };
    return std::nullopt;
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
    check("gift box", box,
        { fixed("systemfont_1/.*#1$", { "the gifts in the player's box", static_cast<long long>(records().playerGiftboxList.size()) }),
            fixed("systemfont_1/.*#2$", { "the most gifts the server's box answers", kGiftsAnswered }),
            { "systemfont_[23]/.*#1$", [this](const std::smatch&) { return keptDays(); } } },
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
        // The big gift takes its slot over, so a daily reward of that day would never be shown.
        if (slot == kBigGiftSlot) {
            found.insert("login sheet | set_gift_" + std::to_string(slot) + " | drawn the big gift, the daily bonus's day "
                + std::to_string((*daily)[slot - 1]->day) + " amount " + std::to_string((*daily)[slot - 1]->amount));
            continue;
        }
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
    // A stamp says its gift was given: none stands over a day still to come, nor over the big
    // gift still days away.
    const long long today = loginDay(kDailyBonus);
    for (int slot = 1; slot <= kBigGiftSlot; ++slot) {
        const std::string stamp = "get_gift" + std::to_string(slot);
        anim::CustomSprite* part = walk::findPart(sheet, stamp);
        if (part == nullptr || !walk::isShown(part))
            continue;
        if (slot == kBigGiftSlot)
            found.insert("login sheet | " + stamp + " | stamped over the big gift, "
                + std::to_string(loginBigGiftDaysLeft()) + " days away");
        else if (slot > today)
            found.insert("login sheet | " + stamp + " | stamped, the daily bonus is on day " + std::to_string(today));
    }
}

long long TruthCheckWalk::loginBigGiftDaysLeft()
{
    const long long total = loginDay(kTotalBonus);
    long long next = -1;
    if (const auto* rows = master().getLoginBonusRewardMast(kTotalBonus))
        for (const auto& row : *rows)
            if (row->day > total && (next < 0 || row->day < next))
                next = row->day;
    return next < 0 ? 0 : next - total;
}

void TruthCheckWalk::walkTheFirstDay()
{
    checkMap("map");
    visit("activity", "button_all_foot_qurokatu", activityTraces(), {}, [this](BaseDialog* d) { return activityRows(d); });
    visit("options", "button_all_foot_option", versionTraces(), [this](BaseDialog*) {
        visit("profile", "button_all_opt_profile_1", profileTraces());
        visit("login sheet", "button_all_opt_login_1", loginSheetTraces(), [this](BaseDialog* sheet) {
            checkLoginDays(sheet);
        });
    });
    playStage(1);
    checkMap("map after stage 1");
    visit("stage 1 dialog after its clear", "button_stage_1", stageDialogTraces(1),
        [this](BaseDialog* dialog) { dialogFlags("stage 1 dialog after its clear", dialog, 1); });
    ticketGoal();
    checkMap("map after the ticket goal");
    visit("activity after stage 1", "button_all_foot_qurokatu", activityTraces(), {},
        [this](BaseDialog* d) { return activityRows(d); });
    giftBox();
    checkMap("map after a gift");
    restOfTheFirstDay();
}

std::vector<Trace> TruthCheckWalk::loginTraces()
{
    auto days = [this](int bonusId) -> long long {
        for (const auto& row : records().playerLoginBonusList)
            if (row->loginBonusId == bonusId)
                return row->day;
        return 0;
    };
    constexpr int kTotal = 1, kDaily = 2;
    const long long total = days(kTotal);
    std::vector<Trace> traces = {
        fixed("num_login_1/", { "the player's days of the daily bonus", days(kDaily) }),
        fixed("num_login_2/", { "the player's days of the login bonus", total }),
    };
    // The sheet's first six slots are the daily bonus's days; the seventh is the next milestone.
    if (const auto* rows = master().getLoginBonusRewardMast(kDaily))
        for (const auto& row : *rows)
            if (row->day >= 1 && row->day <= 6)
                traces.push_back(fixed("set_gift_" + std::to_string(row->day) + "/num_gift/",
                    { "the daily bonus of day " + std::to_string(row->day), row->amount }));
    const LoginBonusRewardMast* next = nullptr;
    if (const auto* rows = master().getLoginBonusRewardMast(kTotal))
        for (const auto& row : *rows)
            if (row->day > total && (next == nullptr || row->day < next->day))
                next = row.get();
    if (next != nullptr) {
        traces.push_back(fixed("set_gift_7/num_gift/", { "the next login milestone's reward", next->amount }));
        traces.push_back(fixed("num_login_gift/", { "the next login milestone's day", next->day }));
        traces.push_back(fixed("num_logoinbonus/", { "the days to the next login milestone", next->day - total }));
    }
    return traces;
}

std::vector<Trace> TruthCheckWalk::coinShopTraces()
{
    std::vector<Trace> traces;
    int row = 0;
    for (const auto& [id, rate] : master().getTables().coinRateMasts) {
        const std::string set = "/set_" + std::to_string(++row) + "/";
        traces.push_back(fixed(set + "num_6digit/", { "the coins of rate " + std::to_string(id), rate->coin }));
        traces.push_back(fixed(set + "button_num_ruby_change_5/", { "the rubies of rate " + std::to_string(id), rate->ruby }));
        // What the rate gives over the base rate of 300 coins a ruby.
        const long long bonus = rate->coin - static_cast<long long>(rate->ruby) * 300;
        traces.push_back(fixed(set + "ui_systemfont_bonus.*#1$", { "the coins of rate " + std::to_string(id) + " over 300 a ruby", bonus },
            bonus > 0));
    }
    return traces;
}

std::vector<Trace> TruthCheckWalk::cloverShopTraces()
{
    auto price = [this](int commodityId) {
        const CommodityMast* c = master().getCommodityMast(commodityId);
        return Source { "the price of commodity " + std::to_string(commodityId), c != nullptr ? c->price : -1 };
    };
    return { fixed("button_num_ruby_change_2/", price(101)), fixed("button_num_ruby_change_3/", price(111)) };
}

std::vector<Trace> TruthCheckWalk::tradeAskTraces(const QuroActivityMast* row, int count)
{
    const long long cost = row != nullptr ? row->ticketCost : -1;
    return {
        fixed("num_set_right_num_[123]digit_[12]", { "the count chosen", count }),
        fixed("num_set_right_num_5digit_1", { "the lineup's ticket cost times the count", cost * count }),
    };
}
std::vector<Trace> TruthCheckWalk::lostTraces(const Before& before, const std::string& screen)
{
    if (screen.find("dlg_result") != std::string::npos) {
        // The result of a loss: its own layout, the play's score and what the play added.
        const GameData* game = GameData::getInstance();
        return {
            fixed("dlg_failed/num_9digit/", { "the play's score", game->getScore() }),
            fixed("dlg_failed/num_3digit/", { "the coins the play added to the player's", records().player->coin - before.coins }),
            fixed("dlg_failed/num_3digit_2/",
                { "the clovers the play added to the player's", records().player->clover - before.clovers }),
        };
    }
    if (screen.find("dlg_move") == std::string::npos)
        return {};
    // The first continue of a play: its price in rubies and the moves it gives.
    const CommodityMast* first = master().getCommodityMast(201);
    return {
        fixed("button_num_ruby_change_2_[12]/", { "the price of the first continue", first != nullptr ? first->price : -1 }),
        fixed("num_set_center_num_move", { "the moves a continue gives", first != nullptr ? first->number : -1 }),
    };
}

void TruthCheckWalk::restOfTheFirstDay()
{
    loginBonusAgain();
    shops();
    tradeAtTheCounter();
    playStage(2, true);
    checkMap("map after a lost stage");
    laterInTheDay();
}

void TruthCheckWalk::loginBonusAgain()
{
    visit("options for the login bonus", "button_all_foot_option", versionTraces(),
        [this](BaseDialog*) { visit("login bonus", "button_all_opt_login_1", loginTraces()); });
}

void TruthCheckWalk::shops()
{
    visit("coin shop", "button_common_plus_coin", coinShopTraces());
    // Nothing is for sale on this machine: the shop shows no price.
    visit("ruby shop", "button_common_plus_ruby", {});
    visit("clover shop", "button_common_plus_clover", cloverShopTraces());
}

void TruthCheckWalk::tradeAtTheCounter()
{
    constexpr int kRubies = 512;
    auto missed = [this](const std::string& why) {
        unreached.push_back("trade (" + why + ")");
        closeDownTo(nullptr);
    };
    if (!tapPart("button_all_foot_qurokatu", 10))
        return missed("no activity button");
    QurokatuListDialog* counter = nullptr;
    runUntil([&] { return (counter = featureroad::shownActivityCounter()) != nullptr; }, 900);
    if (counter == nullptr)
        return missed("the counter did not open");
    frames.steps(30);
    const std::vector<QurokatuLineUpData> goods = qurokatu::shownLineUp();
    const auto good = std::find_if(goods.begin(), goods.end(), [](const QurokatuLineUpData& g) { return g.commodityId == kRubies; });
    if (good == goods.end() || !tapRowPart(counter->tableView, good - goods.begin(), "button_qurokatu_trade_1"))
        return missed("no ruby trade the tickets reach");
    auto* ask = dynamic_cast<QurokatuTradeAskDialog*>(waitNewDialog({ counter }));
    if (ask == nullptr)
        return missed("the trade button opened no confirm");
    const QuroActivityMast* row = lineUpRow(good->commodityId, good->paramId);
    check("trade confirm", ask, tradeAskTraces(row, ask->getCount()));
    if (!tapPart("button_qurokatu_plus", 20))
        unreached.push_back("trade confirm for two (no plus)");
    else
        check("trade confirm for two", ask, tradeAskTraces(row, ask->getCount()));
    const int count = ask->getCount();
    const long long giftsBefore = giftsOf(kRubies);
    ask->retain();
    const bool asked = tapPart("button_common_ok_1", 10);
    BaseDialog* done = asked ? waitNewDialog({ counter, ask }) : nullptr;
    ask->release();
    if (done == nullptr)
        return missed("the confirm's OK brought no notice");
    check("trade done", done, { fixed("num_set_right_num_3digit_1", { "the count traded", count }) });
    // What the notice says was had is what went to the gift box.
    if (giftsOf(kRubies) - giftsBefore != count)
        found.insert("trade done | the gift box | drawn " + std::to_string(count) + ", the rubies the trade sent to the gift box "
            + std::to_string(giftsOf(kRubies) - giftsBefore));
    if (!closeDownTo(counter))
        return missed("the notice did not close");
    frames.steps(30);
    check("activity after a trade", counter, activityTraces(), activityRows(counter));
    // The character costs more tickets than are left.
    const std::vector<QurokatuLineUpData> now = qurokatu::shownLineUp();
    const auto dear = std::find_if(now.begin(), now.end(),
        [this](const QurokatuLineUpData& g) { return g.availableCount != 0 && g.ticketCost > tickets().value; });
    if (dear == now.end() || !tapRowPart(counter->tableView, dear - now.begin(), "button_qurokatu_trade_2")) {
        unreached.push_back("trade out of reach (no good dearer than the tickets)");
    } else if (BaseDialog* non = waitNewDialog({ counter })) {
        const QuroActivityMast* dearRow = lineUpRow(dear->commodityId, dear->paramId);
        check("trade out of reach", non,
            { fixed("num_set_right_num_5digit_2", tickets()),
                fixed("num_set_right_num_5digit_1",
                    { "the lineup's ticket cost", dearRow != nullptr ? dearRow->ticketCost : -1 }) });
    }
    closeDownTo(nullptr);
    frames.steps(30);
}

void TruthCheckWalk::playToALoss()
{
    // The play comes to its last move short of its goals, as a player who spent the rest
    // elsewhere: its smallest group is the last move.
    GameData* game = GameData::getInstance();
    game->setMovesUsed(game->getMoveLimit() - 1);
    const auto point = groupPoint(Group::Smallest, 2);
    if (!point)
        return;
    QuroMatrix* board = playWindow()->getBoard();
    tapAt(point->x, point->y);
    runUntil([board] { return !board->isWaitTap(); }, 60);
    runUntil([board] { return board->isWaitTap() || walk::topDialog() != nullptr; }, 1500);
}

const ServerPlayerQuroEntity* TruthCheckWalk::owned(int quroId)
{
    for (const auto& row : records().playerQuroList)
        if (row->quroId == quroId)
            return row.get();
    return nullptr;
}

Source TruthCheckWalk::scoreOf(int quroId, int levelsUp)
{
    const std::string where = "the score of character " + std::to_string(quroId);
    const ServerPlayerQuroEntity* row = owned(quroId);
    const QuroMast* quro = master().getQuroMast(quroId);
    if (row == nullptr || quro == nullptr)
        return { where + ", not owned", 50 };
    return { where + (levelsUp != 0 ? " at level " + std::to_string(row->level + levelsUp) : std::string()),
        quro->baseScore + static_cast<long long>(quro->growthScore) * (row->level + levelsUp - 1) + row->addScore };
}

long long TruthCheckWalk::levelCap(int quroId)
{
    const QuroMast* quro = master().getQuroMast(quroId);
    const ServerPlayerQuroEntity* row = owned(quroId);
    return (quro != nullptr ? quro->maxLv : 0) + (row != nullptr ? row->addLimitLevel : 0);
}

long long TruthCheckWalk::levelUpPrice(int quroId)
{
    // The first level-up of all is free.
    const bool first = std::none_of(records().playerQuroList.begin(), records().playerQuroList.end(),
        [](const auto& row) { return row->level > 1; });
    const QuroMast* quro = master().getQuroMast(quroId);
    const ServerPlayerQuroEntity* row = owned(quroId);
    if (first || quro == nullptr || row == nullptr)
        return 0;
    if (const auto* costs = master().getQuroLevelupCostMast(quro->quroGrade))
        for (const auto& cost : *costs)
            if (cost->level == row->level)
                return cost->levelupCoin;
    return 0;
}

std::vector<Trace> TruthCheckWalk::collectionTraces()
{
    // A book card's score is its character's, the character whose piece stands on that card.
    // A team seat's, that of the character seated there (the team is the server's once the
    // collection closes).
    auto cardScore = [this](const std::smatch&, const std::string&, const fillcheck::Item* item) -> std::optional<Source> {
        if (item == nullptr)
            return std::nullopt;
        std::vector<Quro*> pieces;
        walk::findNodes<Quro>(director->getRunningScene(), pieces);
        const Quro* nearest = nullptr;
        float best = 1e9f;
        for (Quro* piece : pieces) {
            if (!walk::isShown(piece))
                continue;
            const engine::Rect box = walk::drawnBox(piece);
            const float d = std::hypot(box.getMidX() - item->box.getMidX(), box.getMidY() - item->box.getMidY());
            if (d < best) {
                best = d;
                nearest = piece;
            }
        }
        return nearest != nullptr ? std::optional(scoreOf(nearest->getQuroId())) : std::nullopt;
    };
    // The book shows eight characters a page.
    const long long pages = std::max<long long>(1, (static_cast<long long>(master().getTables().quroMasts.size()) + 7) / 8);
    return {
        { "set_quro_set_quro_[0-9]+/num_quro_score/", {}, false, cardScore },
        { "set_status_[0-9]+/num_quro_score/", {}, false, cardScore },
        { "num_header_coin", [this](const std::smatch&) { return std::optional(coins()); }, true },
        { "num_header_ruby", [this](const std::smatch&) { return std::optional(rubies()); }, true },
        fixed("num_set_right_num_page_1/", { "the book's page shown", 1 }),
        fixed("num_set_right_num_page_2/", { "the book's pages of eight characters", pages }),
    };
}

const QuroSkillGrowthMast* TruthCheckWalk::growthFor(int growthId, int points)
{
    // The record a skill stands at: the last whose points it has.
    const QuroSkillGrowthMast* at = nullptr;
    if (const auto* growth = master().getQuroSkillGrowthMast(growthId))
        for (const auto& g : *growth)
            if (g->requiredLevel <= points && (at == nullptr || g->requiredLevel > at->requiredLevel))
                at = g.get();
    return at;
}

std::function<std::optional<Source>(const std::smatch&, const std::string&, const fillcheck::Item*)> TruthCheckWalk::growthValue(
    const QuroSkillGrowthMast* record, const std::string& name)
{
    // A skill's words carry its record's values: its effect, its chance, its second effect.
    return [record, name](const std::smatch&, const std::string& drawn, const fillcheck::Item*) -> std::optional<Source> {
        if (record == nullptr)
            return std::nullopt;
        for (const float value : { record->effectVal, static_cast<float>(record->probability), record->effectVal2 })
            if (std::to_string(std::lround(value)) == drawn)
                return Source { "a value of " + name + "'s record at its level", std::lround(value) };
        return Source { name + "'s effect at its level", std::lround(record->effectVal) };
    };
}

std::vector<Trace> TruthCheckWalk::skillTraces(int quroId)
{
    std::vector<Trace> traces;
    const QuroMast* quro = master().getQuroMast(quroId);
    const ServerPlayerQuroEntity* row = owned(quroId);
    if (quro == nullptr)
        return traces;
    // Each skill's level is its growth record's for the points the player's copies give; its top
    // is the record's for the most points; its words carry that record's values.
    const std::pair<int, const char*> skills[] = { { quro->activeSkillGrowthId, "1" }, { quro->mapSkillGrowthId, "2" } };
    for (const auto& [growthId, suffix] : skills) {
        const QuroSkillGrowthMast* now = row != nullptr ? growthFor(growthId, row->skillLevel) : nullptr;
        const QuroSkillGrowthMast* top = growthFor(growthId, quro->maxSkillLv);
        const std::string name = std::string("skill ") + suffix;
        traces.push_back(fixed(std::string("num_quro_level_now_") + suffix + "/", { name + "'s level", now != nullptr ? now->level : 0 }));
        traces.push_back(fixed(std::string("num_quro_level_max_") + suffix + "/", { name + "'s top level", top != nullptr ? top->level : 0 }));
        traces.push_back({ std::string("systemfont_") + suffix + "_[12]/.*#[0-9]+$", {}, false, growthValue(now, name) });
    }
    return traces;
}

std::vector<Trace> TruthCheckWalk::characterTraces(int quroId)
{
    const ServerPlayerQuroEntity* row = owned(quroId);
    std::vector<Trace> traces = {
        fixed("num_quro_level_now/", { "the player's level of the character", row != nullptr ? row->level : 0 }),
        fixed("num_quro_level_max/", { "the character's level cap", levelCap(quroId) }),
        fixed("/num_score/", scoreOf(quroId)),
        fixed("num_set_right_num_6digit_1/", { "the price of the next level", levelUpPrice(quroId) }, false),
    };
    for (Trace& t : skillTraces(quroId))
        traces.push_back(std::move(t));
    return traces;
}

std::vector<Trace> TruthCheckWalk::levelUpTraces(int quroId)
{
    const ServerPlayerQuroEntity* row = owned(quroId);
    const long long level = row != nullptr ? row->level : 0;
    return {
        fixed("/num_score/", scoreOf(quroId)),
        fixed("num_quro_level_now/", { "the player's level of the character", level }),
        fixed("num_quro_score_after/", scoreOf(quroId, 1)),
        fixed("num_quro_level_after/", { "the level after", level + 1 }),
        fixed("num_quro_level_max(_1)?/", { "the character's level cap", levelCap(quroId) }),
        fixed("num_set_right_num_6digit_1/", { "the price of the level-up", levelUpPrice(quroId) }),
    };
}

std::vector<Trace> TruthCheckWalk::levelUpDoneTraces(int quroId)
{
    const ServerPlayerQuroEntity* row = owned(quroId);
    const long long level = row != nullptr ? row->level : 0;
    return {
        fixed("num_score_old_1/", scoreOf(quroId, -1)),
        fixed("num_quro_level_1/", { "the level before", level - 1 }),
        fixed("num_quro_score_after/", scoreOf(quroId)),
        fixed("num_quro_level_after/", { "the player's level of the character", level }),
    };
}

std::vector<Trace> TruthCheckWalk::drawTraces()
{
    const CommodityMast* ten = master().getCommodityMast(901);
    const CommodityMast* points = master().getCommodityMast(11);
    const long long held = records().player->gachaPoint;
    return {
        { "num_header_coin", [this](const std::smatch&) { return std::optional(coins()); }, true },
        { "num_header_ruby", [this](const std::smatch&) { return std::optional(rubies()); }, true },
        fixed("button_gacha_qurogami_10/", { "the price of ten draws", ten != nullptr ? ten->price * 10LL : -1 }),
        fixed("layout_gachapoint/num_set_right_num_3digit_1/", { "the player's draw points", held }),
        fixed("layout_gachapoint/num_set_right_num_2digit_1/", { "the points of a draw", points != nullptr ? points->price : -1 }),
    };
}

std::vector<Trace> TruthCheckWalk::drawConfirmTraces()
{
    const CommodityMast* points = master().getCommodityMast(11);
    return { fixed("num_set_gachapo_num_set_1/", { "the points of a draw", points != nullptr ? points->price : -1 }) };
}

std::vector<Trace> TruthCheckWalk::cardTraces()
{
    return { fixed("systemfont_id/", { "the player's friend code", 0, records().commonPlayerAuth->friendCode }) };
}

void TruthCheckWalk::laterInTheDay()
{
    std::vector<int32_t> achieved;
    for (int id = 1; id <= 3; ++id)
        server().getPlayerLogic().grantQuro(id, achieved);
    records().player->coin += 20000;
    if (!server().debugClearStages(9, 3) || !reenterMap()) {
        unreached.push_back("the map past stage 9 (did not come back)");
        return;
    }
    closeDownTo(nullptr);
    runUntilInRealTime([this] { return mapStands(); }, 900);
    frames.steps(30);
    checkMap("map past stage 9");
    aDraw();
    collectionAndTeam();
    profileCard();
}

bool TruthCheckWalk::backToTheMap()
{
    closeDownTo(nullptr);
    for (const char* name : { "button_zqlist_close", "button_zqlist_close_s", "button_gacha_close", "button_normalmap",
             "button_return", "button_common_close2_1", "button_common_back_1" })
        if (!mapStands() && findPart(name) != nullptr && tapPart(name, 10))
            runUntilInRealTime([this] { return mapStands(); }, 1500);
    frames.steps(30);
    return mapStands();
}

void TruthCheckWalk::aDraw()
{
    if (openFromFooter<GachaWnd>("button_all_foot_gacha_1") == nullptr) {
        unreached.push_back("draw (did not open)");
        return;
    }
    check("draw", director->getRunningScene(), drawTraces());
    if (!tapPart("button_gacha_gachapo_act_1", 40)) {
        unreached.push_back("draw confirm (no draw by points)");
    } else if (BaseDialog* confirm = waitNewDialog({ nullptr })) {
        check("draw confirm", confirm, drawConfirmTraces());
        confirm->retain();
        if (tapPart("button_common_ok_1", 10)) {
            // What the draw brings, each screen after it read, until the draw's window stands.
            std::set<std::string> seen;
            auto* window = find<GachaWnd>();
            for (int step = 0; step < 8; ++step) {
                runUntilInRealTime(
                    [&] {
                        BaseDialog* now = top();
                        return (now != nullptr && now != confirm && now->isActive())
                            || (now == nullptr && window != nullptr && window->isActive());
                    },
                    1500);
                BaseDialog* now = top();
                if (now == nullptr || now == confirm)
                    break;
                frames.steps(40);
                const std::string screen = "draw then " + screenOf(now);
                if (seen.insert(screen).second)
                    check(screen, now, drawnTraces());
                if (!closeDownTo(nullptr))
                    break;
            }
        }
        confirm->release();
    }
    if (!backToTheMap())
        unreached.push_back("the way back to the map from the draw");
}

std::vector<Trace> TruthCheckWalk::drawnTraces()
{
    // The character drawn is the one whose copies rose: the one with the most.
    int drawn = 0, most = 0;
    for (const auto& row : records().playerQuroList)
        if (row->skillLevel > most) {
            most = row->skillLevel;
            drawn = row->quroId;
        }
    std::vector<Trace> traces;
    const QuroMast* quro = master().getQuroMast(drawn);
    if (quro == nullptr)
        return traces;
    const QuroSkillGrowthMast* now = growthFor(quro->mapSkillGrowthId, most);
    const QuroSkillGrowthMast* top = growthFor(quro->mapSkillGrowthId, quro->maxSkillLv);
    traces.push_back(fixed("num_quro_level_after/", { "the drawn character's map skill level", now != nullptr ? now->level : -1 }));
    traces.push_back(fixed("num_quro_level_max/", { "its map skill's top level", top != nullptr ? top->level : -1 }));
    traces.push_back({ "systemfont_[0-9_]+/.*#[0-9]+$", {}, false, growthValue(now, "the drawn character's map skill") });
    return traces;
}

void TruthCheckWalk::collectionAndTeam()
{
    if (openFromFooter<QuroListWnd>("button_all_foot_quro_1") == nullptr) {
        unreached.push_back("collection (did not open)");
        return;
    }
    check("collection", director->getRunningScene(), collectionTraces());
    characterAndLevelUp(1);
    // The collection is left only with a character in the team: the player sets one first.
    tapPart("button_zqlist_autoset", 30);
    frames.steps(40);
    check("collection with a team", director->getRunningScene(), collectionTraces());
    if (!backToTheMap())
        unreached.push_back("the way back to the map from the collection");
}

void TruthCheckWalk::characterAndLevelUp(int quroId)
{
    auto* list = find<QuroListWnd>();
    Quro* piece = nullptr;
    for (const auto& half : list->getQuroBook()->getHalves())
        for (Quro* each : half->getPieces())
            if (piece == nullptr && each->getQuroId() == quroId)
                piece = each;
    if (piece == nullptr) {
        unreached.push_back("character (not in the book)");
        return;
    }
    BaseDialog* under = top();
    const engine::Vec2 at = walk::toScreen(piece->convertToWorldSpace(engine::Vec2::ZERO));
    tapAt(at.x, at.y);
    BaseDialog* detail = waitNewDialog({ under });
    if (detail == nullptr) {
        unreached.push_back("character (a touch on it opened nothing)");
        return;
    }
    check("character", detail, characterTraces(quroId));
    visit("character level-up", "button_zqlist_levelup_1", levelUpTraces(quroId), [this, quroId](BaseDialog* confirm) {
        if (!tapPart("button_common_ok_1", 10))
            return;
        if (BaseDialog* done = waitNewDialog({ confirm }))
            check("character level-up done", done, levelUpDoneTraces(quroId));
    });
    if (top() == detail)
        check("character after its level-up", detail, characterTraces(quroId));
    closeDownTo(under);
}

void TruthCheckWalk::profileCard()
{
    visit("options for the card", "button_all_foot_option", versionTraces(), [this](BaseDialog*) {
        visit("profile past stage 9", "button_all_opt_profile_1", profileTraces(),
            [this](BaseDialog*) { visit("profile card", "button_profile-card", cardTraces()); });
    });
}

TEST_F(TruthCheckWalk, EveryNumberOfTheFirstDayIsWhatItsSourceHolds)
{
    if (!hasContent())
        GTEST_SKIP() << "no built content";
    launch();
    ASSERT_NE(walkToMap(12000), nullptr) << "the map after the title";
    frames.steps(60);
    walkTheFirstDay();
    truthcheck::expectOnlyKnownFaults("the first day", found, looked, unreached, ZQ2_KNOWN_TRUTH_FAULTS);
}

} // namespace
