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

} // namespace
