// Fuzz target: (flow, variant, answer text) into the play window's answer handling, with the
// window of a sample boss stage attached and stepped frame by frame, headless. The flows are the
// window's requests: the stage result after a clear or a failure, the continue purchase, and a
// puzzle item's purchase and use. Empty text is a request never answered. However an answer
// reads, the play must go somewhere: the window closed once, the event-end notice, a dialog the
// player can answer, or the board waiting for a tap; a request the answer led to is answered
// well, and the play must then end or go on in the same way. One result and one close per play.
#include "engine/core/CCAutoreleasePool.h"
#include "engine/scene/CCNode.h"
#include "game/api/GameData.h"
#include "game/api/HttpData.h"
#include "game/api/PlayerData.h"
#include "game/api/PlayerInfo.h"
#include "game/puzzle/QuroBase.h"
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/screen/MainScene.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/puzzle/screen/PlayDialogs.h"
#include "game/puzzle/screen/PlayScreenServices.h"
#include "game/puzzle/screen/PuzzleItemDialogs.h"
#include "game/ui/BaseDialog.h"
#include "tools/boardreplay/PlayHarness.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// The app shell: requests wait in one queue until the target answers them.
class Shell final : public PlayScreenServices {
public:
    struct Pending {
        char kind; // 'r' result, 'b' buy, 'u' use
        AnswerCallback answer;
    };
    void reqStageResultForMode(int, const AnswerCallback& callback) override
    {
        ++results;
        pending.push_back({ 'r', callback });
    }
    void reqBuyCommodityForMode(int, bool, const AnswerCallback& callback) override
    {
        pending.push_back({ 'b', callback });
    }
    void reqUseCommodityForMode(int, bool, const AnswerCallback& callback) override
    {
        pending.push_back({ 'u', callback });
    }
    int updateStageClearRecord() override { return 42; }
    void onPlayClosed(int, int) override { ++closes; }

    std::deque<Pending> pending;
    int results = 0;
    int closes = 0;
};

enum Flow { ClearResult, FailureResult, ContinueBuy, ItemBuy, ItemUse, FlowCount };

struct Target {
    PlayHarness harness;
    Shell shell;

    Target()
    {
        const std::filesystem::path home = std::filesystem::temp_directory_path() / "zq2-fuzz-play-window";
        std::filesystem::create_directories(home);
        setenv("ZQ2_HOME", home.c_str(), 1);
        std::string error;
        if (!harness.loadMasterFile(ZQ2_SAMPLE_MASTER, error))
            std::abort();
        PlayScreenServices::setInstance(&shell);
    }
    void settle(int frames)
    {
        harness.stepFrames(frames);
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }
};

Target& target()
{
    static Target instance;
    return instance;
}

bool hasOpenDialog(MainWnd* wnd)
{
    for (engine::Node* child : wnd->getChildren())
        if (auto* dialog = dynamic_cast<BaseDialog*>(child); dialog != nullptr && !dialog->isClosing())
            return true;
    return false;
}

QuroBase* ordinaryQuro(MainWnd* wnd)
{
    for (QuroCell* cell : wnd->getBoard()->getCellList())
        if (QuroBase* quro = cell->getQuro(); quro != nullptr && quro->getGimmickId() == 1 && quro->canMove())
            return quro;
    return nullptr;
}

template <class T> T* topDialog(MainWnd* wnd)
{
    T* found = nullptr;
    for (engine::Node* child : wnd->getChildren())
        if (auto* dialog = dynamic_cast<T*>(child); dialog != nullptr && !dialog->isClosing())
            found = dialog;
    return found;
}

// Brings the window to the request of the flow; false when the play did not get there.
bool reachRequest(Target& t, MainWnd* wnd, Flow flow, int variant)
{
    switch (flow) {
    case ClearResult:
    case FailureResult:
        wnd->onGameEnd(flow == ClearResult ? (variant & 1 ? 111 : 110) : 113);
        t.settle(20);
        break;
    case ContinueBuy: {
        wnd->onGameEnd(112);
        t.settle(20);
        ContinueDialog* offer = topDialog<ContinueDialog>(wnd);
        if (offer == nullptr)
            return false;
        offer->close(RESULT_OK);
        t.settle(20);
        break;
    }
    case ItemBuy:
    case ItemUse: {
        const int slot = variant % 3 + 1;
        const int commodityId = 400 + slot;
        PlayerInfo::getPlayerData()->setItemCount(commodityId, flow == ItemUse ? 2 : 0);
        wnd->updatePuzzleItemButton();
        wnd->useItem(slot);
        QuroBase* quro = ordinaryQuro(wnd);
        if (wnd->getItemPhase() != MainWnd::ItemSelecting || quro == nullptr)
            return false;
        wnd->onItemTargetTapped(quro);
        if (flow == ItemBuy) {
            PuzzleItemAskDialog* ask = topDialog<PuzzleItemAskDialog>(wnd);
            if (ask == nullptr || !ask->offersBuy())
                return false;
            ask->onBuyTapped();
            t.settle(20);
        }
        break;
    }
    default:
        return false;
    }
    return !t.shell.pending.empty();
}

// Where the play stands once its answers are in: somewhere the player or the app can go on from.
bool playGoesOn(Target& t, MainWnd* wnd)
{
    if (t.shell.closes > 0)
        return true;
    if (hasOpenDialog(wnd))
        return true;
    const QuroMatrix* board = wnd->getBoard();
    return wnd->isActive() && board != nullptr && board->getMatrixState() == QuroMatrix::WaitTap
        && wnd->getItemPhase() == MainWnd::ItemNone;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size < 2)
        return 0;
    const auto flow = static_cast<Flow>(bytes[0] % FlowCount);
    const int variant = bytes[1];
    const std::string text(reinterpret_cast<const char*>(bytes + 2), size - 2);
    rapidjson::Document document;
    if (!text.empty()) {
        document.Parse(text.c_str(), text.size());
        if (document.HasParseError())
            return 0;
    }

    Target& t = target();
    t.shell.pending.clear();
    t.shell.results = 0;
    t.shell.closes = 0;
    std::string error;
    if (!t.harness.start({ 9, 7, {}, { 1, 2 }, {} }, error))
        std::abort();
    PlayerInfo::getPlayerData()->setRuby(100, 0);
    MainScene* scene = MainScene::create();
    check(scene != nullptr);
    scene->retain();
    scene->onEnter();
    MainWnd* wnd = scene->getWindow();
    check(wnd != nullptr);
    // The checks read the window after it has closed.
    wnd->retain();
    t.settle(120);

    if (reachRequest(t, wnd, flow, variant)) {
        HttpData answer;
        if (!text.empty())
            answer.setResponse(document);
        const bool eventEnded = !text.empty() && answer.getSystemResultCode() == 10902;
        Shell::Pending first = t.shell.pending.front();
        t.shell.pending.pop_front();
        first.answer(text.empty() ? nullptr : &answer);
        // Items run their board operation to its end; everything else settles within seconds.
        for (int i = 0; i < 60 && !playGoesOn(t, wnd); ++i)
            t.settle(10);
        // The requests the answer led to (the use after a purchase, the result after a declined
        // continue) are answered well, so the play must reach its end or go on.
        rapidjson::Document good;
        good.Parse(R"({"systemResultCode":0,"continueAddMove":5})");
        HttpData ok;
        ok.setResponse(good);
        for (int round = 0; round < 4 && !t.shell.pending.empty(); ++round) {
            Shell::Pending next = t.shell.pending.front();
            t.shell.pending.pop_front();
            next.answer(&ok);
            for (int i = 0; i < 60 && !playGoesOn(t, wnd); ++i)
                t.settle(10);
        }
        check(eventEnded || playGoesOn(t, wnd));
        check(t.shell.results <= 1 && wnd->getResultSendCount() <= 1);
        check(t.shell.closes <= 1);
    }

    t.shell.pending.clear();
    scene->onExit();
    scene->release();
    wnd->release();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
