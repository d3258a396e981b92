// Grids, grid actions and tiled effects: mesh tables (step, indices, texture coordinates, flip,
// reuse), size limits and accessors outside the grid, grid installation and reuse by actions, the
// effects' tile tables at chosen progress, and pixel checks of a grid node holding a red layer over
// a blue backdrop, drawn through the director's frame.
#include "engine/actions/CCActionGrid.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionTiledGrid.h"
#include "engine/scene/CCGrid.h"
#include "engine/scene/CCNodeGrid.h"
#include "tests/engine/scene/DirectorGLFixture.h"

#include <cmath>
#include <set>

namespace {

using engine::Grid3D;
using engine::NodeGrid;
using engine::Quad3;
using engine::Size;
using engine::TiledGrid3D;
using engine::Vec2;
using engine::Vec3;
using testsupport::pixelsMatch;

bool isZero(const Quad3& q)
{
    for (const Vec3& v : { q.bl, q.br, q.tl, q.tr })
        if (!(v == Vec3::ZERO))
            return false;
    return true;
}

class GridTest : public scenetest::DirectorGLTest {
protected:
    // A running scene of a blue backdrop and a grid node over it holding a full-window red layer.
    NodeGrid* redOverBlue()
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255)), -1);
        NodeGrid* node = NodeGrid::create();
        node->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255)));
        scene->addChild(node);
        start(scene);
        return node;
    }
    // Runs the action on the node: after this it has had its first step, at progress 0.
    void run(NodeGrid* node, engine::Action* action)
    {
        ASSERT_NE(action, nullptr);
        node->runAction(action);
        frames.step(0);
    }
    static TiledGrid3D* tiled(NodeGrid* node) { return dynamic_cast<TiledGrid3D*>(node->getGrid()); }
    // The centre of cell (x, y) of a grid of w x h cells over the window.
    static testsupport::Probe cell(int x, int y, int w, int h, testsupport::Rgba colour)
    {
        return { static_cast<int>((x + 0.5f) * W / w), static_cast<int>((y + 0.5f) * H / h), colour };
    }
};

TEST_F(GridTest, Grid3DMeshCoversTheWindowWithSharedPointsAndTwoTrianglesPerCell)
{
    Grid3D* grid = Grid3D::create(Size(2, 3));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getStep(), Vec2(W / 2.0f, H / 3.0f));
    EXPECT_EQ(grid->getVertices().size(), 3u * 4u * 3u);
    // Cell (1, 2) is cell number 2 x 2 + 1; its points are p0 = 1*4+2, p1 = 2*4+2, p2 = 11, p3 = 7.
    const std::vector<std::uint16_t> cellIndices(
        grid->getIndices().begin() + 5 * 6, grid->getIndices().begin() + 6 * 6);
    EXPECT_EQ(cellIndices, (std::vector<std::uint16_t> { 6, 10, 7, 10, 11, 7 }));
    EXPECT_EQ(grid->getVertex(Vec2(2, 3)), Vec3(W, H, 0));
    // Texture coordinates divide points by the power-of-two texture's pixels; flipped, rows run down
    // from the texture's top.
    const float texW = 1024, texH = 2048;
    const auto& uv = grid->getTexCoordinates();
    EXPECT_FLOAT_EQ(uv[11 * 2], W / texW);
    EXPECT_FLOAT_EQ(uv[11 * 2 + 1], H / texH);
    grid->setTextureFlipped(true);
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[11 * 2 + 1], (texH - H) / texH);
    EXPECT_FLOAT_EQ(grid->getTexCoordinates()[0 * 2 + 1], 1.0f);
}

TEST_F(GridTest, TiledGridGivesEachCellItsOwnFourCorners)
{
    TiledGrid3D* grid = TiledGrid3D::create(Size(3, 2), engine::Rect(10, 20, 300, 200));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getStep(), Vec2(100, 100));
    const Quad3 q = grid->getTile(Vec2(2, 1));
    EXPECT_EQ(q.bl, Vec3(210, 120, 0));
    EXPECT_EQ(q.tr, Vec3(310, 220, 0));
    // Tile number x * height + y = 5: indices 20, 21, 22, 21, 22, 23.
    const std::vector<std::uint16_t> six(grid->getIndices().begin() + 30, grid->getIndices().end());
    EXPECT_EQ(six, (std::vector<std::uint16_t> { 20, 21, 22, 21, 22, 23 }));
    grid->setGridRect(engine::Rect(0, 0, 1, 1));
    EXPECT_EQ(grid->getStep(), Vec2(100, 100)) << "the rect is only stored";
}

TEST_F(GridTest, OutsideTheGridReadsZeroAndWritesNothing)
{
    TiledGrid3D* tiles = TiledGrid3D::create(Size(2, 2));
    Grid3D* mesh = Grid3D::create(Size(2, 2));
    ASSERT_NE(tiles, nullptr);
    ASSERT_NE(mesh, nullptr);
    const auto before = tiles->getVertices();
    for (const Vec2& p : { Vec2(2, 0), Vec2(-1, 0), Vec2(0, 2), Vec2(NAN, 0) }) {
        EXPECT_TRUE(isZero(tiles->getTile(p)));
        tiles->setTile(p, Quad3 { Vec3(1, 1, 1), Vec3(1, 1, 1), Vec3(1, 1, 1), Vec3(1, 1, 1) });
    }
    EXPECT_EQ(tiles->getVertices(), before);
    EXPECT_EQ(mesh->getVertex(Vec2(3, 0)), Vec3::ZERO);
    mesh->setVertex(Vec2(0, 3), Vec3(5, 5, 5));
    EXPECT_EQ(mesh->getVertex(Vec2(2, 2)), Vec3(W, H, 0));
}

TEST_F(GridTest, SizesMustBeWholeAndWithinTheIndexLimit)
{
    // Columns: width, height, whether a mesh grid and a tiled grid may be made.
    const struct {
        float w, h;
        bool mesh, tiles;
    } cases[] = { { 1, 1, true, true }, { 0, 3, false, false }, { 2.5f, 2, false, false }, { -1, 2, false, false },
        { 255, 255, true, false }, { 128, 128, true, true }, { 255, 256, false, false }, { 16384, 1, true, true },
        { 16385, 1, true, false }, { NAN, 1, false, false } };
    for (const auto& c : cases) {
        EXPECT_EQ(Grid3D::create(Size(c.w, c.h)) != nullptr, c.mesh) << "mesh " << c.w << " x " << c.h;
        EXPECT_EQ(TiledGrid3D::create(Size(c.w, c.h)) != nullptr, c.tiles) << "tiles " << c.w << " x " << c.h;
    }
}

TEST_F(GridTest, ReuseCopiesTheCurrentShapeOncePerRequest)
{
    Grid3D* grid = Grid3D::create(Size(1, 1));
    grid->setVertex(Vec2(0, 0), Vec3(1, 2, 3));
    grid->reuse();
    EXPECT_EQ(grid->getOriginalVertex(Vec2(0, 0)), Vec3::ZERO) << "no request";
    grid->setReuseGrid(2);
    grid->reuse();
    EXPECT_EQ(grid->getOriginalVertex(Vec2(0, 0)), Vec3(1, 2, 3));
    grid->setVertex(Vec2(0, 0), Vec3(4, 5, 6));
    grid->reuse();
    grid->setVertex(Vec2(0, 0), Vec3(7, 8, 9));
    grid->reuse();
    EXPECT_EQ(grid->getOriginalVertex(Vec2(0, 0)), Vec3(4, 5, 6));
    EXPECT_EQ(grid->getReuseGrid(), 0);
}

TEST_F(GridTest, GridActionsInstallAFreshGridUnlessAReuseIsHonoured)
{
    NodeGrid* node = redOverBlue();
    run(node, engine::JumpTiles3D::create(0.1f, Size(4, 4), 1, 30));
    engine::GridBase* first = node->getGrid();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isActive());
    frames.steps(3, 0.05f);
    // The node holds the only reference to its grid and drops it for the next one: look at the
    // replaced grid through a reference of our own.
    first->retain();
    run(node, engine::WavesTiles3D::create(0.1f, Size(4, 4), 1, 30));
    EXPECT_NE(node->getGrid(), first) << "no reuse requested: a new grid";
    EXPECT_FALSE(first->isActive());
    EXPECT_EQ(first->getReferenceCount(), 1u) << "the node let go of the replaced grid";
    first->release();
    frames.steps(3, 0.05f);

    // A reuse on a grid of another size stays counted and is not honoured; the action only touches
    // cells inside the node's grid.
    engine::GridBase* second = node->getGrid();
    run(node, engine::ReuseGrid::create(1));
    run(node, engine::ShakyTiles3D::create(0.1f, Size(8, 8), 3, false));
    frames.steps(3, 0.05f);
    EXPECT_EQ(node->getGrid(), second);
    EXPECT_EQ(second->getReuseGrid(), 1);

    run(node, engine::WavesTiles3D::create(0.1f, Size(4, 4), 1, 30));
    EXPECT_EQ(node->getGrid(), second) << "same size: reused";
    EXPECT_EQ(second->getReuseGrid(), 0);

    run(node, engine::StopGrid::create());
    EXPECT_FALSE(second->isActive());
    EXPECT_EQ(node->getGrid(), second) << "stopped grids stay attached";
}

TEST_F(GridTest, GridActionsOnAPlainNodeOrWithBadArgumentsDoNothing)
{
    redOverBlue();
    engine::Node* plain = engine::Node::create();
    auto* effect = engine::FadeOutTRTiles::create(1, Size(2, 2));
    effect->startWithTarget(plain);
    effect->update(0.5f);
    engine::StopGrid::create()->startWithTarget(plain);
    EXPECT_EQ(engine::ShakyTiles3D::create(1, Size(2, 2), 0, false), nullptr);
    EXPECT_EQ(engine::ShatteredTiles3D::create(1, Size(2, 2), -2, false), nullptr);
    EXPECT_EQ(engine::SplitRows::create(1, 0), nullptr);
    EXPECT_EQ(engine::SplitCols::create(1, 0), nullptr);
    EXPECT_EQ(engine::AccelAmplitude::create(nullptr, 1), nullptr);
}

TEST_F(GridTest, FadeOutFrontsShrinkTilesBehindThemAndSwitchOffWhereTheValueIsZero)
{
    const Size size(6, 12);
    NodeGrid* node = redOverBlue();
    auto* effect = engine::FadeOutTRTiles::create(1.0f, size);
    run(node, effect);
    TiledGrid3D* grid = tiled(node);
    ASSERT_NE(grid, nullptr);
    effect->update(0.0f);
    EXPECT_FALSE(isZero(grid->getTile(Vec2(0, 0)))) << "t = 0: every tile whole";
    effect->update(1.0f);
    // The far corner has ((6 + 12 - 2) / 18)^6 = 0.49: only shrunk.
    const Quad3 corner = grid->getTile(Vec2(5, 11));
    const Quad3 original = grid->getOriginalTile(Vec2(5, 11));
    EXPECT_NEAR(corner.bl.x - original.bl.x, (W / 6.0f / 2) * (1 - std::pow(16.0f / 18, 6.0f)), 1e-2);

    auto* bl = engine::FadeOutBLTiles::create(1.0f, size);
    run(node, bl);
    bl->update(1.0f);
    EXPECT_FALSE(isZero(tiled(node)->getTile(Vec2(0, 0)))) << "the bottom-left tile stays whole";
    EXPECT_TRUE(isZero(tiled(node)->getTile(Vec2(1, 0))));

    auto* down = engine::FadeOutDownTiles::create(1.0f, size);
    run(node, down);
    down->update(1.0f - 0.1f / 12 + 1e-4f);
    const Quad3 bottom = tiled(node)->getTile(Vec2(0, 0));
    EXPECT_EQ(bottom.bl.x, 0.0f) << "up and down shrink only vertically";
    EXPECT_GT(bottom.bl.y, 0.0f);
}

TEST_F(GridTest, FadeOutTilesFrontIsSeenBetweenTheTiles)
{
    NodeGrid* node = redOverBlue();
    run(node, engine::FadeOutTRTiles::create(1.0f, Size(6, 12)));
    frames.step(0.5f);
    // s = 9: cells with x + y >= 9 whole; (0, 0) off; (4, 4) at (8 / 9)^6 = 0.49 of its size.
    const testsupport::Frame f = frame();
    EXPECT_TRUE(pixelsMatch(
        f, { cell(0, 0, 6, 12, BLUE), cell(5, 11, 6, 12, RED), cell(3, 6, 6, 12, RED), cell(4, 4, 6, 12, RED) }));
    // Tile (2, 2) has shrunk to a speck at its centre.
    EXPECT_TRUE(pixelsMatch(f, { { 2 * 125 + 20, 2 * H / 12 + 20, BLUE } }));
    // Near the corner of the half-size tile (4, 4) the backdrop shows.
    EXPECT_TRUE(pixelsMatch(f, { { 4 * 125 + 5, 4 * H / 12 + 5, BLUE } }));

    run(node, engine::FadeOutUpTiles::create(1.0f, Size(6, 12)));
    frames.step(0.5f);
    // s = 6: rows below 6 shrink, row 0 is off, rows from 6 whole.
    EXPECT_TRUE(pixelsMatch(frame(), { cell(3, 0, 6, 12, BLUE), cell(3, 7, 6, 12, RED), cell(0, 11, 6, 12, RED) }));
}

TEST_F(GridTest, TurnOffTilesVanishInTheSameOrderEveryRun)
{
    const Size size(6, 12);
    NodeGrid* node = redOverBlue();
    auto* first = engine::TurnOffTiles::create(1.0f, size);
    run(node, first);
    frames.step(0.5f);
    EXPECT_FLOAT_EQ(first->getElapsed(), 0.5f);
    int vanished = 0;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 12; ++y)
            vanished += isZero(tiled(node)->getTile(Vec2(x, y))) ? 1 : 0;
    EXPECT_EQ(vanished, 36);
    const testsupport::Frame f = frame();
    int blueCells = 0;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 12; ++y) {
            const testsupport::Probe p = cell(x, y, 6, 12, BLUE);
            blueCells += f.at(p.x, p.y) == BLUE ? 1 : 0;
        }
    EXPECT_EQ(blueCells, 36);
    const std::vector<unsigned int> order = first->getTilesOrder();
    EXPECT_EQ(std::set<unsigned int>(order.begin(), order.end()).size(), 72u) << "a permutation";

    auto* second = engine::TurnOffTiles::create(1.0f, size);
    run(node, second);
    EXPECT_EQ(second->getTilesOrder(), order);
    second->update(0.999f);
    vanished = 0;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 12; ++y)
            vanished += isZero(tiled(node)->getTile(Vec2(x, y))) ? 1 : 0;
    EXPECT_EQ(vanished, 71);
    second->update(1.0f);
    EXPECT_TRUE(isZero(tiled(node)->getTile(Vec2(0, 0))));
}

TEST_F(GridTest, ShuffleWithASeedRepeatsAndEndsOnAPermutationOfTheTiles)
{
    NodeGrid* node = redOverBlue();
    auto positions = [&](unsigned seed) {
        auto* shuffle = engine::ShuffleTiles::create(1.0f, Size(3, 3), seed);
        run(node, shuffle);
        shuffle->update(1.0f);
        std::vector<float> xs;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) {
                const Quad3 q = tiled(node)->getTile(Vec2(x, y));
                xs.push_back(q.bl.x);
                xs.push_back(q.bl.y);
            }
        return xs;
    };
    const std::vector<float> a = positions(7);
    EXPECT_EQ(positions(7), a);
    std::multiset<std::pair<float, float>> corners, cells;
    for (std::size_t i = 0; i < a.size(); i += 2)
        corners.insert({ a[i], a[i + 1] });
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            cells.insert({ std::floor(x * (W / 3.0f)), std::floor(y * (H / 3.0f)) });
    std::multiset<std::pair<float, float>> floored;
    for (const auto& c : corners)
        floored.insert({ std::floor(c.first), std::floor(c.second) });
    EXPECT_EQ(floored, cells);
}

TEST_F(GridTest, ShatterBreaksOnceWavesSetDepthAndJumpsAddIt)
{
    NodeGrid* node = redOverBlue();
    auto* shatter = engine::ShatteredTiles3D::create(1.0f, Size(2, 2), 5, false);
    run(node, shatter);
    const Quad3 broken = tiled(node)->getTile(Vec2(1, 1));
    shatter->update(0.7f);
    EXPECT_EQ(tiled(node)->getTile(Vec2(1, 1)).bl, broken.bl) << "once only";
    EXPECT_EQ(broken.bl.z, 0.0f) << "flat without the z flag";
    const Quad3 o = tiled(node)->getOriginalTile(Vec2(1, 1));
    EXPECT_LE(std::fabs(broken.bl.x - o.bl.x), 5.0f);

    auto* waves = engine::WavesTiles3D::create(1.0f, Size(2, 2), 1, 10);
    run(node, waves);
    waves->update(0.25f);
    const Quad3 w = tiled(node)->getTile(Vec2(0, 0));
    EXPECT_NEAR(w.bl.z, 10.0f, 1e-3) << "sin(pi / 2) x amplitude";
    EXPECT_EQ(w.tr.z, w.bl.z);

    auto* jumps = engine::JumpTiles3D::create(1.0f, Size(2, 2), 1, 10);
    auto* accel = engine::AccelDeccelAmplitude::create(jumps, 1.0f);
    run(node, accel);
    accel->update(0.25f);
    // f = 0.5: the rate reaches the jumps, which move neighbours in opposite phase.
    EXPECT_NEAR(tiled(node)->getTile(Vec2(0, 0)).bl.z, 5.0f, 1e-3);
    EXPECT_NEAR(tiled(node)->getTile(Vec2(1, 0)).bl.z, -5.0f, 1e-3);
}

TEST_F(GridTest, SplitRowsSendEvenRowsLeftAndOddRowsRight)
{
    NodeGrid* node = redOverBlue();
    auto* split = engine::SplitRows::create(1.0f, 3);
    run(node, split);
    split->update(0.5f);
    EXPECT_FLOAT_EQ(tiled(node)->getTile(Vec2(0, 0)).bl.x, -W / 2.0f);
    EXPECT_FLOAT_EQ(tiled(node)->getTile(Vec2(0, 1)).bl.x, W / 2.0f);
    EXPECT_FLOAT_EQ(tiled(node)->getTile(Vec2(0, 2)).bl.x, -W / 2.0f);
    engine::ActionInterval* back = split->reverse();
    ASSERT_NE(back, nullptr);
}

} // namespace
