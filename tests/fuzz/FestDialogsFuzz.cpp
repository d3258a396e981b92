// Fuzz target: any text as the fest ranking answer before a built rank-up dialog, or as the
// answer to a get of the built ranking missions dialog, headless over the built content. The
// first byte picks the dialog, how the player closes what opens over it and (missions) a row's
// get or get-all; the next four the rank-up's previous and new rank (signed); the rest is the
// answer. However it reads, the dialog must end active, unless the API client's error dialog or
// the ban's way back to the map took over.
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/GameData.h"
#include "game/api/HttpInfo.h"
#include "game/features/event/EventFeature.h"
#include "game/features/event/fest/FestRankUpDialog.h"
#include "game/features/event/fest/FestRankingMissionDialog.h"
#include "game/master/EventFesDetailMast.h"
#include "game/puzzle/screen/StageDialogRoles.h"
#include "game/ui/BaseWnd.h"
#include "tests/fuzz/FuzzDialogHost.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using fuzzdialogs::check;

constexpr char kFestId[] = "fe1";
constexpr int64_t kHourMs = 3'600'000;
constexpr int kFrameBudget = 3000;

std::string missionTables()
{
    std::string rows;
    const int rewards[][4] = { { 1, 1, 100, 101 }, { 1, 2, 200, 511 }, { 1, 3, 300, 920 }, { 1, 4, 400, 1502 },
        { 2, 1, 50, 101 }, { 2, 2, 60, 1501 } };
    for (const auto& r : rewards)
        rows += std::string(rows.empty() ? "" : ",") + "{\"eventId\":\"fe1\",\"eventSubId\":" + std::to_string(r[0])
            + ",\"rewardBoxId\":1,\"index\":" + std::to_string(r[1]) + ",\"eventText\":\"\",\"needPoint\":"
            + std::to_string(r[2]) + ",\"commodityId\":" + std::to_string(r[3]) + ",\"paramId\":1,\"amount\":2}";
    return "{\"MastEventReward\":[" + rows + "]}";
}

class MapWay final : public stagerole::NeutralStagePlayRequests {
public:
    void goToMap() override { ++taken; }
    int taken = 0;
};

struct Target : fuzzdialogs::Host {
    MapWay mapWay;

    Target()
        : Host("zq2-fuzz-fest-dialogs", "ui/ui_menu_fes.abp", missionTables())
    {
        registerEventFeature(features);
        stagerole::setStagePlayRequests(&mapWay);
    }

    // The fest (three terms, the second running) and its two point entries, held again for each
    // input as a server holding the fest would answer them.
    void holdFest()
    {
        GameData::getInstance()->setEventId(kFestId);
        EventInfo& events = *EventInfo::getInstance();
        const int64_t now = nowMs();
        events.eventFesDetailMastMap.clear();
        for (int term = 1; term <= 3; ++term) {
            auto* row = new EventFesDetailMast();
            row->setData(kFestId, term, "", now - kHourMs + (term - 2) * 24 * kHourMs, 900 + term, "");
            events.eventFesDetailMastMap.add(row);
        }
        const auto entry = [&events, now](int sub, int type, int point) {
            auto data = std::make_unique<EventData>(kFestId, sub, type, now - 30 * kHourMs, now + 40 * kHourMs);
            data->setPoint(point);
            events.addEventData(std::move(data));
        };
        entry(9, 11, 0);
        entry(1, 13, 250);
        entry(2, 12, 60);
    }
};

int16_t int16At(const uint8_t* data)
{
    return static_cast<int16_t>(data[0] | (data[1] << 8));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Target t;
    if (size < 5)
        return 0;
    const uint8_t choice = data[0];
    const int preRank = int16At(data + 1);
    const int nowRank = int16At(data + 3);
    const std::string answer(reinterpret_cast<const char*>(data + 5), size - 5);
    const bool missions = (choice & 1) != 0;
    const EResultCode closeCode = (choice & 2) != 0 ? RESULT_CANCEL : RESULT_OK;
    t.reset();
    t.holdFest();
    EventInfo::getInstance()->clearFestData();

    fuzzdialogs::HeldScene scene;
    BaseWnd* root = BaseWnd::create();
    check(root != nullptr);
    scene.get()->addChild(root);
    scene.get()->onEnter();
    root->open(nullptr);
    t.current.window = root;
    const int errorsBefore = t.presenter.opened;
    const int mapWaysBefore = t.mapWay.taken;

    BaseDialog* dialog = nullptr;
    if (!missions) {
        t.http->reqFestRanking([](HttpData*) {}, kFestId);
        (void)t.answerFront(answer);
        t.drainServer();
        dialog = FestRankUpDialog::create(preRank, nowRank);
    } else {
        dialog = FestRankingMissionDialog::create(kFestId);
    }
    if (dialog == nullptr) {
        t.current.window = nullptr;
        return 0;
    }
    dialog->retain();
    root->openDialogOnTop(dialog, nullptr);
    for (int i = 0; i < kFrameBudget && !dialog->isActive(); ++i)
        t.step();

    bool answered = !missions;
    if (missions && dialog->isActive()) {
        auto* board = static_cast<FestRankingMissionDialog*>(dialog);
        const int list = (choice >> 2) & 1;
        const std::size_t index = (choice >> 3) & 3;
        if ((choice & 32) != 0)
            board->reqGetAllReward();
        else if (index < board->getBoard().rows(list).size())
            board->reqGetReward({ board->getBoard().rows(list)[index].target }, nullptr);
    }

    bool ended = false;
    for (int i = 0; i < kFrameBudget && !ended; ++i) {
        if (!answered && t.answerFront(answer))
            answered = true;
        t.serverAnswers = answered;
        t.step();
        if (t.presenter.opened > errorsBefore || t.mapWay.taken > mapWaysBefore) {
            ended = true;
        } else if (BaseDialog* over = featureroad::topDialogBelow(root); over != nullptr && over != dialog) {
            if (over->isActive())
                over->close(closeCode);
        } else if (dialog->isActive() && (missions || static_cast<FestRankUpDialog*>(dialog)->isMotionDone())) {
            ended = i > 5;
        }
    }
    check(ended);
    t.serverAnswers = true;
    dialog->release();
    t.current.window = nullptr;
    return 0;
}
