// A headless picture of bodies dropped into a jar and left to settle, drawn by the world's debug
// drawing and checked with pixel probes (a failing probe leaves the frame as a PNG).
#include "engine/physics/CCPhysicsBody.h"
#include "engine/physics/CCPhysicsWorld.h"
#include "engine/scene/CCDrawNode.h"
#include "engine/scene/CCScene.h"
#include "tests/engine/scene/SceneGLFixture.h"

using namespace engine;

namespace {

class JarScreenshotTest : public scenetest::SceneGLTest { };

} // namespace

TEST_F(JarScreenshotTest, BodiesSettleAtTheBottomOfTheJar)
{
    Scene* scene = Scene::createWithPhysics();
    scene->retain();
    scene->onEnter();
    PhysicsWorld* world = scene->getPhysicsWorld();
    ASSERT_NE(world, nullptr);

    // The jar: an open chain, walls at x = 100 and x = 300, floor at y = 100.
    const Vec2 jar[] = { Vec2(100, 500), Vec2(100, 100), Vec2(300, 100), Vec2(300, 500) };
    Node* jarNode = Node::create();
    jarNode->addComponent(PhysicsBody::createEdgeChain(jar, 4, PhysicsMaterial(0.1f, 1, 0), 1));
    scene->addChild(jarNode);

    const Vec2 hexagon[] = { Vec2(20, 0), Vec2(10, 17), Vec2(-10, 17), Vec2(-20, 0), Vec2(-10, -17), Vec2(10, -17) };
    for (int i = 0; i < 6; ++i) {
        PhysicsBody* body = PhysicsBody::createPolygon(hexagon, 6, PhysicsMaterial(1, 0.5f, 1));
        body->setDynamic(true);
        body->setRotationEnable(true);
        Node* piece = Node::create();
        piece->setContentSize(Size(40, 34));
        piece->setPosition(Vec2(140 + 25.0f * i, 300 + 45.0f * i));
        piece->addComponent(body);
        scene->addChild(piece);
    }
    for (int frame = 0; frame < 600; ++frame)
        world->update(1.0f / 60.0f);
    for (PhysicsBody* body : world->getAllBodies()) {
        if (!body->isDynamic())
            continue;
        EXPECT_GT(body->getPosition().x, 100);
        EXPECT_LT(body->getPosition().x, 300);
        EXPECT_GT(body->getPosition().y, 100);
        EXPECT_LT(body->getPosition().y, 240) << "settled in the lower part of the jar";
    }

    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_SHAPE);
    world->update(1.0f / 60.0f);
    ASSERT_NE(world->getDebugDrawNode(), nullptr);
    drawNode(world->getDebugDrawNode());
    const testsupport::Frame frame = testsupport::Frame::read(0, 0, 400, 600);
    const testsupport::Rgba clear { 0, 0, 0, 0 };
    EXPECT_TRUE(testsupport::pixelsMatch(frame,
        {
            { 50, 50, clear }, // outside the jar
            { 200, 450, clear }, // nothing left up high
            { 100, 300, testsupport::Rgba { 255, 0, 0, 255 }, 40 },
            { 200, 100, testsupport::Rgba { 255, 0, 0, 255 }, 40 },
        }));
    int filled = 0;
    for (int x = 105; x < 300; x += 5)
        if (frame.at(x, 112).a > 0)
            ++filled;
    EXPECT_GT(filled, 10) << "pieces lie along the floor";

    world->setDebugDrawMask(PhysicsWorld::DEBUGDRAW_NONE);
    EXPECT_EQ(world->getDebugDrawNode(), nullptr);
    scene->onExit();
    scene->release();
}
