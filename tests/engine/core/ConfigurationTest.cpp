// Engine configuration: defaults before any GL context, values, and the probe of a real context.
#include "engine/core/CCConfiguration.h"

#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Configuration;
using engine::Value;

class ConfigurationTest : public ::testing::Test {
protected:
    void TearDown() override { Configuration::destroyInstance(); }
};

TEST_F(ConfigurationTest, BeforeAnyProbeEverythingIsOffAndVersionKeysAreSet)
{
    Configuration* config = Configuration::getInstance();
    EXPECT_EQ(config, Configuration::getInstance());
    EXPECT_EQ(config->getMaxTextureSize(), 0);
    EXPECT_EQ(config->getMaxTextureUnits(), 0);
    EXPECT_FALSE(config->supportsNPOT());
    EXPECT_FALSE(config->supportsPVRTC());
    EXPECT_FALSE(config->supportsVertexArrayObject());
    EXPECT_FALSE(config->checkForGLExtension("GL_"));
    EXPECT_TRUE(config->supportsMapBuffer());
    EXPECT_EQ(config->getMaxSupportDirLightInShader(), 1);
    EXPECT_EQ(config->getValue("engine.version").asString(), "engine-3.13.1");
    EXPECT_EQ(config->getValue("engine.build_type").asString(), "RELEASE");
    EXPECT_TRUE(config->getValue("engine.compiled_with_gl_state_cache").asBool());
    EXPECT_EQ(std::string(engine::engineVersion()), "engine-3.13.1");
}

TEST_F(ConfigurationTest, ProbeWithoutAContextChangesNothing)
{
    Configuration* config = Configuration::getInstance();
    config->gatherGPUInfo();
    EXPECT_EQ(config->getMaxTextureSize(), 0);
    EXPECT_FALSE(config->supportsNPOT());
    EXPECT_TRUE(config->getValue("gl.version").isNull());
}

TEST_F(ConfigurationTest, AbsentKeyAnswersTheDefaultWithoutStoringIt)
{
    Configuration* config = Configuration::getInstance();
    const Value fallback(60);
    EXPECT_EQ(config->getValue("engine.fps", fallback).asInt(), 60);
    EXPECT_TRUE(config->getValue("engine.fps").isNull());
    config->setValue("engine.fps", Value(30));
    config->setValue("engine.fps", Value(20));
    EXPECT_EQ(config->getValue("engine.fps", fallback).asInt(), 20);
    EXPECT_NE(config->getInfo().find("\tengine.fps: 20\n"), std::string::npos);
}

class ConfigurationGLTest : public testsupport::HeadlessGLTest {
protected:
    void TearDown() override { Configuration::destroyInstance(); }
};

TEST_F(ConfigurationGLTest, ProbeRecordsTheDriverAndItsExtensions)
{
    Configuration* config = Configuration::getInstance();
    config->gatherGPUInfo();
    EXPECT_GT(config->getMaxTextureSize(), 0);
    EXPECT_GT(config->getMaxTextureUnits(), 0);
    EXPECT_TRUE(config->supportsNPOT());
    EXPECT_FALSE(config->getValue("gl.renderer").asString().empty());
    EXPECT_EQ(config->getValue("gl.max_texture_size").asInt(), config->getMaxTextureSize());
    // Every flag follows a substring search of the extension text.
    EXPECT_EQ(config->supportsVertexArrayObject(), config->checkForGLExtension("vertex_array_object"));
    EXPECT_EQ(config->getValue("gl.supports_vertex_array_object").asBool(), config->supportsVertexArrayObject());
    EXPECT_EQ(config->getValue("gl.supports_OES_depth24").asBool(), config->checkForGLExtension("GL_OES_depth24"));
    EXPECT_EQ(config->getValue("gl.supports_S3TC").asBool(), config->checkForGLExtension("GL_EXT_texture_compression_s3tc"));
    // Software decoding whatever the driver says.
    EXPECT_FALSE(config->supportsS3TC());
    EXPECT_FALSE(config->supportsETC());
}

} // namespace
