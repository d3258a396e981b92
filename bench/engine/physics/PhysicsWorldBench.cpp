// 300 bodies in a box stepped 600 frames through PhysicsWorld (node sync included) against the
// same Chipmunk space set-up stepped raw. The "ratio" counter is the world's time over the raw
// space's.
#include <chipmunk/chipmunk.h>

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/physics/CCPhysicsBody.h"
#include "engine/physics/CCPhysicsWorld.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCScene.h"

extern "C" {
#include <chipmunk/cpHastySpace.h>
}

using namespace engine;

namespace {

// Each benchmark iteration builds, steps and tears down the same scene twice, first through the
// engine's scene and world and then with bare Chipmunk calls. Both sides take their circle
// positions from one helper and use matching walls, friction and elasticity, so these values must
// be changed in both functions together. Set-up and teardown lie inside the timed spans, so the
// ratio covers them as well as the stepping.
constexpr int kBodies = 300;
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60.0f;

// Lays the circles out 20 to a row, 22 units apart, so circles of radius 10 start with a gap of 2.
// Body 45 is column 5, row 2, at (170, 124); the last one, 299, is at (478, 388), still inside the
// walls.
Vec2 start(int i)
{
    return Vec2(60.0f + static_cast<float>(i % 20) * 22.0f, 80.0f + static_cast<float>(i / 20) * 22.0f);
}

void throughWorld()
{
    // Declared first so that it is destroyed last, after onExit(), yet still within the caller's
    // timed span.
    AutoreleasePool pool;
    Scene* scene = Scene::createWithPhysics();
    scene->onEnter();
    PhysicsWorld* world = scene->getPhysicsWorld();
    Node* walls = Node::create();
    walls->addComponent(
        PhysicsBody::createEdgeBox(Size(500, 800), PhysicsMaterial(0.1f, 0.5f, 0.5f), 1, Vec2(270, 400)));
    scene->addChild(walls);
    for (int i = 0; i < kBodies; ++i) {
        Node* node = Node::create();
        node->setContentSize(Size(20, 20));
        node->setPosition(start(i));
        node->addComponent(PhysicsBody::createCircle(10, PhysicsMaterial(1, 0.5f, 0.5f)));
        scene->addChild(node);
    }
    for (int f = 0; f < kFrames; ++f)
        world->update(kFrame);
    scene->onExit();
}

void rawSpace()
{
    cpSpace* space = cpHastySpaceNew();
    cpHastySpaceSetThreads(space, 1);
    cpSpaceSetGravity(space, cpv(0, -98));
    cpBody* staticBody = cpSpaceGetStaticBody(space);
    // The same rectangle as the edge box: 270 ± 250 by 400 ± 400.
    const cpVect corners[4] = { cpv(20, 0), cpv(520, 0), cpv(520, 800), cpv(20, 800) };
    cpShape* walls[4];
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the loop, joining corner 3 back to corner 0.
        walls[i] = cpSpaceAddShape(space, cpSegmentShapeNew(staticBody, corners[i], corners[(i + 1) % 4], 1));
        cpShapeSetElasticity(walls[i], 0.5);
        cpShapeSetFriction(walls[i], 0.5);
    }
    cpBody* bodies[kBodies];
    cpShape* shapes[kBodies];
    // Density 1 times the area of a circle of radius 10, about 314.16.
    const cpFloat mass = 3.14159265 * 100;
    for (int i = 0; i < kBodies; ++i) {
        bodies[i] = cpSpaceAddBody(space, cpBodyNew(mass, cpMomentForCircle(mass, 0, 10, cpvzero)));
        const Vec2 p = start(i);
        cpBodySetPosition(bodies[i], cpv(p.x, p.y));
        shapes[i] = cpSpaceAddShape(space, cpCircleShapeNew(bodies[i], 10, cpvzero));
        cpShapeSetElasticity(shapes[i], 0.5);
        cpShapeSetFriction(shapes[i], 0.5);
    }
    for (int f = 0; f < kFrames; ++f)
        cpHastySpaceStep(space, kFrame);
    // Freeing a space does not free what was added to it. Each shape leaves the space and is freed
    // before the body it refers to; the static body belongs to the space and is not freed here.
    for (int i = 0; i < kBodies; ++i) {
        cpSpaceRemoveShape(space, shapes[i]);
        cpSpaceRemoveBody(space, bodies[i]);
        cpShapeFree(shapes[i]);
        cpBodyFree(bodies[i]);
    }
    for (cpShape* wall : walls) {
        cpSpaceRemoveShape(space, wall);
        cpShapeFree(wall);
    }
    cpHastySpaceFree(space);
}

void BM_PhysicsWorldOverRawSpaceRatio(benchmark::State& state)
{
    using Steady = std::chrono::steady_clock;
    Steady::duration worldTime {}, rawTime {};
    for (auto _ : state) {
        const auto t0 = Steady::now();
        throughWorld();
        const auto t1 = Steady::now();
        rawSpace();
        const auto t2 = Steady::now();
        worldTime += t1 - t0;
        rawTime += t2 - t1;
    }
    if (rawTime.count() > 0)
        state.counters["ratio"] = static_cast<double>(worldTime.count()) / static_cast<double>(rawTime.count());
    state.SetItemsProcessed(state.iterations() * kBodies * kFrames);
}

} // namespace

BENCHMARK(BM_PhysicsWorldOverRawSpaceRatio)->Unit(benchmark::kMillisecond)->Iterations(2);
