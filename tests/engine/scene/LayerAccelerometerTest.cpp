// A layer's accelerometer switch reaches the device.
#include "engine/platform/CCDevice.h"
#include "engine/scene/CCLayer.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

class LayerAccelerometerTest : public scenetest::SceneGraphTest { };

TEST_F(LayerAccelerometerTest, SwitchingTheLayerSwitchesTheDevice)
{
    engine::Layer* layer = engine::Layer::create();
    engine::Device::setAccelerometerEnabled(false);
    layer->setAccelerometerEnabled(true);
    EXPECT_TRUE(engine::Device::isAccelerometerEnabled());
    layer->setAccelerometerEnabled(false);
    EXPECT_FALSE(engine::Device::isAccelerometerEnabled());
}

TEST_F(LayerAccelerometerTest, IntervalReachesTheDeviceOnlyWhileRunning)
{
    engine::Layer* layer = engine::Layer::create();
    engine::Device::setAccelerometerInterval(0.5f);
    layer->setAccelerometerEnabled(true);
    layer->setAccelerometerInterval(0.1);
    EXPECT_FLOAT_EQ(engine::Device::getAccelerometerInterval(), 0.5f) << "not running";
    layer->onEnter();
    layer->setAccelerometerInterval(0.1);
    EXPECT_FLOAT_EQ(engine::Device::getAccelerometerInterval(), 0.1f);
    layer->onExit();
    layer->setAccelerometerEnabled(false);
}

} // namespace
