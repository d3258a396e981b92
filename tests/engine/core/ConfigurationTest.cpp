// Engine configuration: defaults before any GL context, values, and the probe of a real context.
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"

#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::Configuration;
using engine::Value;

// Checks the engine's configuration singleton in three states: untouched, after loading a plist
// file, and after probing a live GL context. The first fixture installs an event dispatcher on the
// Director and counts "config_file_loaded" events, so a test can tell a merged file from a refused
// one. The second fixture runs the probe on a headless GL context. Both destroy the singleton in
// TearDown, because values set or probed by one test would otherwise be seen by the next.
class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dispatcher = new engine::EventDispatcher();
        dispatcher->setEnabled(true);
        engine::Director::getInstance()->setEventDispatcher(dispatcher);
        // The lambda writes to a member of the fixture, so the Director must lose this dispatcher
        // before the fixture dies; TearDown sees to that.
        dispatcher->addCustomEventListener("config_file_loaded", [this](engine::EventCustom*) { ++loadedEvents; });
    }
    void TearDown() override
    {
        Configuration::destroyInstance();
        // Cleared before the release below, so the Director is not left pointing at a dispatcher
        // the fixture has given up.
        engine::Director::getInstance()->setEventDispatcher(nullptr);
        dispatcher->release();
    }

    engine::EventDispatcher* dispatcher = nullptr;
    // Stays 0 when a load is refused.
    int loadedEvents = 0;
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
    // The check is a substring search, and "GL_" would match practically any extension list, so
    // false means that the list is still empty.
    EXPECT_FALSE(config->checkForGLExtension("GL_"));
    // Unlike the three flags above, this one is true without a probe.
    EXPECT_TRUE(config->supportsMapBuffer());
    EXPECT_EQ(config->getMaxSupportDirLightInShader(), 1);
    EXPECT_EQ(config->getValue("engine.version").asString(), "engine-3.13.1");
    EXPECT_EQ(config->getValue("engine.build_type").asString(), "RELEASE");
    EXPECT_TRUE(config->getValue("engine.compiled_with_gl_state_cache").asBool());
    EXPECT_EQ(std::string(engine::engineVersion()), "engine-3.13.1");
}

// With no GL context the probe must return without writing. The null "gl.version" shows that not
// even an empty entry was stored.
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
    // Asking again without a fallback gives null, which proves that the first lookup did not
    // insert the 60.
    EXPECT_TRUE(config->getValue("engine.fps").isNull());
    // setValue overwrites: 30 and then 20 leaves 20. Loading a file does the opposite and keeps a
    // value that is already there.
    config->setValue("engine.fps", Value(30));
    config->setValue("engine.fps", Value(20));
    EXPECT_EQ(config->getValue("engine.fps", fallback).asInt(), 20);
    EXPECT_NE(config->getInfo().find("\tengine.fps: 20\n"), std::string::npos);
}

// Builds the same document for any format number, so the two file tests differ in that number
// alone. The data holds one key unknown to a new configuration, one it already has, and one shader
// limit.
std::string configFile(int format)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\"><dict>"
           "<key>metadata</key><dict><key>format</key><integer>"
        + std::to_string(format)
        + "</integer></dict>"
          "<key>data</key><dict>"
          "<key>engine.fps</key><integer>30</integer>"
          "<key>engine.version</key><string>other</string>"
          "<key>engine.3d.max_point_light_in_shader</key><integer>4</integer>"
          "</dict></dict></plist>";
}

TEST_F(ConfigurationTest, ConfigFileMergesNewKeysAndSetsShaderLimits)
{
    testsupport::TempDir dir;
    const auto path = dir.path() / "config.plist";
    testsupport::writeFile(path, configFile(1));
    Configuration* config = Configuration::getInstance();
    config->loadConfigFile(path.string());
    EXPECT_EQ(config->getValue("engine.fps").asInt(), 30);
    EXPECT_EQ(config->getValue("engine.version").asString(), "engine-3.13.1"); // present keys win
    // The limit starts at 1 and the file's 4 replaces it, although other keys already present are
    // kept.
    EXPECT_EQ(config->getMaxSupportPointLightInShader(), 4);
    EXPECT_EQ(config->getValue("engine.3d.max_dir_light_in_shader").asInt(), 1); // absent: the field is stored
    EXPECT_EQ(config->getValue("engine.3d.animate_quality").asInt(), 1);
    EXPECT_EQ(loadedEvents, 1);
}

// Format 2 and a missing file must both be refused without a trace. Comparing the whole getInfo()
// text catches an added key as well as a changed one.
TEST_F(ConfigurationTest, ConfigFileOfAnotherFormatChangesNothing)
{
    testsupport::TempDir dir;
    const auto path = dir.path() / "config.plist";
    testsupport::writeFile(path, configFile(2));
    Configuration* config = Configuration::getInstance();
    const std::string before = config->getInfo();
    config->loadConfigFile(path.string());
    config->loadConfigFile((dir.path() / "missing.plist").string());
    EXPECT_EQ(config->getInfo(), before);
    EXPECT_EQ(config->getMaxSupportPointLightInShader(), 1);
    EXPECT_EQ(loadedEvents, 0);
}

// Driver values must not leak into tests that expect the unprobed state, hence the destroyed
// singleton.
class ConfigurationGLTest : public testsupport::HeadlessGLTest {
protected:
    void TearDown() override { Configuration::destroyInstance(); }
};

// Driver answers differ between machines, so most checks compare two views of the same fact
// instead of naming a fixed value.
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
    // The stored value tells what the driver offers, so it can be true while supportsS3TC() below
    // is false.
    EXPECT_EQ(config->getValue("gl.supports_S3TC").asBool(), config->checkForGLExtension("GL_EXT_texture_compression_s3tc"));
    // Software decoding whatever the driver says.
    EXPECT_FALSE(config->supportsS3TC());
    EXPECT_FALSE(config->supportsETC());
}

} // namespace
