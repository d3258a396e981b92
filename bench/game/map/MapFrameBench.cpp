// One frame of a map window: 20 stage buttons with their numbers drawn, the one- and
// five-second clocks and the event-button column with its timers running; updated, visited and
// rendered. The anchor draws the same number of sprites from one batch node in the same run;
// "ratio" is the map frame's time over the batch node's.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "anim/ResourceManager.h"
#include "bench/support/BenchGL.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCRenderer.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "engine/scene/CCSpriteBatchNode.h"
#include "game/api/ClientState.h"
#include "game/map/EventButtonInfo.h"
#include "game/map/MapBaseWnd.h"
#include "game/map/MapRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/game/map/MapProjects.h"
#include "tools/abp/AbpTool.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kStageButtons = 20;
constexpr int kEventButtons = 6;

class BenchClock : public uirole::ServerClock {
public:
    // The time stands still, so every pass sees the same server time however long the run lasts.
    bool hasServerTime() const override { return true; }
    long long getServerTime() const override { return 1797260398000LL; }
};

// Rows for the stage numbers.
class BenchSession : public maprole::MapSession {
public:
    bool isStageSevenCleared() const override { return true; }
    bool isNoticeDue() const override { return false; }
    // The setters drop what they are given, so nothing the map stores here can change what a later
    // frame reads.
    void setNoticeDue(bool) override { }
    bool isStageDialogDeferred() const override { return false; }
    void setStageDialogDeferred(bool) override { }
    engine::Vec2 getMapScrollPosition(maprole::ScrollKind) const override { return engine::Vec2::ZERO; }
    void setMapScrollPosition(maprole::ScrollKind, const engine::Vec2&) override { }
    bool findStageRow(int stageId, maprole::StageRow& out) const override
    {
        // Every id is found and serves as its own number, so the buttons made below carry 101 to
        // 120, three digits each.
        out.stageNumber = stageId;
        out.areaNo = 1;
        return true;
    }
    bool isDinnerOpen() const override { return false; }
    bool isInviteEnabled() const override { return false; }
    void resetFriendDailySendData() override { }
};

class BenchMap : public MapBaseWnd {
public:
    static BenchMap* create()
    {
        auto* map = new BenchMap();
        // Initialisation can fail after construction; the object is then deleted directly, as no
        // pool holds it yet. On success the pool owns the first reference, so a caller that keeps
        // the map must retain it.
        if (!map->initWithCode(CREATE_DEFAULT)) {
            delete map;
            return nullptr;
        }
        map->autorelease();
        return map;
    }
    std::string getMenuDataName() const override { return "bench_menu"; }
    std::string getMenuAnimeName() const override { return "map/map"; }
    std::string getFooterPartName() const override { return "menu_footer_menu_footer_1"; }
    bool isAreaFullyCleared(int) override { return false; }
    int getStageButtonKind(int) override { return 1; }
    // Areas stack one 1334-high screen apart: area 1 sits at 400, area 2 at 1734.
    float getAreaPositionY(int area) override { return area * 1334.0f - 934.0f; }
    engine::Size getAreaSize(int) override { return engine::Size(750, 1334); }
    void showAreaFriendIcons(int) override { }
    void makeFriendIconData(engine::EventCustom*) override { }
    int getMapType() const override { return 0; }
    // Cycles through 0 to 3 so the buttons differ: stage 103 gets 3, stage 104 gets 0.
    int getStageFlagCount(int stageId) override { return stageId % 4; }
};

bool writeProject(const std::filesystem::path& folder, const std::string& name, const std::string& json)
{
    abptool::WriteOptions options;
    options.baseDir = folder.string();
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!abptool::writeProject(json, options, bytes, error))
        return false;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before addData opens it by path.
    std::ofstream(folder / (name + ".abp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return !anim::ResourceManager::getInstance()->addData((folder / (name + ".abp")).string()).empty();
}

bool loadProjects()
{
    // A benchmark function may be entered several times while the iteration count is settled. The
    // static keeps the projects to one write and one load per process, and a failure is remembered
    // as well.
    static const bool loaded = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zq2_bench_map";
        std::filesystem::create_directories(folder);
        return writeProject(folder, "ma_common", maptest::stageButtonProject())
            && writeProject(folder, "bench_menu", maptest::menuProject());
    }();
    return loaded;
}

void collect(engine::Node* node, std::vector<anim::Player*>& players, int& sprites)
{
    if (auto* p = dynamic_cast<anim::Player*>(node))
        players.push_back(p);
    // Only the node's own visible flag is tested; the walk below goes into the children of hidden
    // nodes too.
    if (dynamic_cast<anim::CustomSprite*>(node) != nullptr && node->isVisible())
        ++sprites;
    for (engine::Node* child : node->getChildren())
        collect(child, players, sprites);
}

engine::Texture2D* makeTexture()
{
    // 16 x 16 pixels of four bytes, 1024 in all, every byte 200. The caller owns the returned
    // texture and has to release it.
    std::vector<unsigned char> rgba(16 * 16 * 4, 200);
    auto* t = new engine::Texture2D();
    if (!t->initWithData(rgba.data(), static_cast<int64_t>(rgba.size()), engine::PixelFormat::RGBA8888, 16, 16,
            engine::Size(16, 16))) {
        t->release();
        return nullptr;
    }
    return t;
}

void BM_MapFrameOverBatchNode(benchmark::State& state)
{
    // The GL context comes first, since the textures made further on need one.
    if (benchsupport::headlessContext(750, 1334) == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    if (!loadProjects()) {
        state.SkipWithError("bench projects not written");
        return;
    }
    BenchClock clock;
    BenchSession session;
    uirole::setServerClock(&clock);
    maprole::setMapSession(&session);
    ClientState clientState;
    ClientState* previous = ClientState::setInstance(&clientState);

    BenchMap* map = BenchMap::create();
    map->retain();
    for (int i = 1; i <= kStageButtons; ++i) {
        anim::Player* button = map->makeStageButton(100 + i, false);
        // Five columns, 140 apart, in rows 240 apart: button 1 lands at (140, 0), button 5 at (0,
        // 240), button 20 at (0, 960).
        button->setPosition(static_cast<float>(i % 5) * 140.0f, static_cast<float>(i / 5) * 240.0f);
        map->addChild(button);
    }
    for (int i = 0; i < kEventButtons; ++i) {
        map->addEventButtonInfo(EventButtonInfo::KIND_EVENT, "ev" + std::to_string(i), 10 + i, 1,
            EventButtonInfo::kNoEnd, anim::Player::create(), nullptr, 0);
    }
    map->opened();

    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    const float dt = 1.0f / 60;
    std::vector<anim::Player*> players;
    int sprites = 0;
    // Has to follow opened() and the adding of buttons, or their players and sprites would be
    // missed. The pointers are not retained; they rely on the map keeping these nodes through the
    // loop.
    collect(map, players, sprites);

    engine::Texture2D* texture = makeTexture();
    auto* batch = engine::SpriteBatchNode::createWithTexture(texture, sprites);
    batch->retain();
    for (int i = 0; i < sprites; ++i) {
        engine::Sprite* s = engine::Sprite::createWithTexture(texture);
        // Forty sprites to a row, 18 apart, so sprite 45 sits at (90, 18) and the widest row ends
        // at x = 702.
        s->setPosition(static_cast<float>(i % 40) * 18.0f, static_cast<float>(i / 40) * 18.0f);
        batch->addChild(s);
    }

    using Steady = std::chrono::steady_clock;
    Steady::duration mapTime {}, batchTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        map->update(dt);
        // No scheduler runs in this loop, so the players are stepped by hand. With dt at 1/60, a
        // one-second clock comes due about every 60 passes and a five-second one about every 300,
        // which spreads their cost over the frames.
        for (anim::Player* p : players)
            p->update(dt);
        map->visit(renderer, engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        // Visiting only queues commands. Rendering before t1 is read charges the map's drawing to
        // the map and leaves the queue empty for the batch.
        renderer->render();
        const auto t1 = Steady::now();
        batch->visit(renderer, engine::Mat4::IDENTITY, engine::Node::FLAGS_TRANSFORM_DIRTY);
        renderer->render();
        const auto t2 = Steady::now();
        mapTime += t1 - t0;
        batchTime += t2 - t1;
    }
    // Guards the division when no batch time was measured. The ratio is taken from the summed
    // times, so a single odd frame weighs little in a long run.
    if (batchTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(mapTime.count()) / static_cast<double>(batchTime.count());
    state.counters["sprites"] = sprites;

    batch->release();
    texture->release();
    map->release();
    // The clock, session and client state are locals of this function, so the global pointers to
    // them must be put back before it returns.
    ClientState::setInstance(previous);
    maprole::setMapSession(nullptr);
    uirole::setServerClock(nullptr);
}

} // namespace

BENCHMARK(BM_MapFrameOverBatchNode);
