// Helpers of the font tests: installed system fonts, small files written into a temporary folder,
// and a GL fixture with the director's texture cache at content scale 1.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCConfiguration.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCImage.h"
#include "engine/renderer/CCRenderState.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

namespace fonttest {

// The first of the paths that exists, or "" (the test then skips).
inline std::string firstExisting(std::initializer_list<const char*> paths)
{
    for (const char* p : paths)
        if (std::filesystem::exists(p))
            return p;
    return {};
}

inline std::string latinFont()
{
    return firstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
}

inline std::string cjkFont()
{
    return firstExisting({"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                          "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"});
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An opaque white RGBA PNG of the given size.
inline void writePng(const std::filesystem::path& path, int width, int height)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 255);
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), static_cast<int64_t>(rgba.size()), width, height, 8));
    ASSERT_TRUE(image.saveToFile(path.string(), false));
}

// Pool drained after each test so that autoreleased fonts go as they would at a frame's end.
class FontGLTest : public testsupport::HeadlessGLTest {
protected:
    void SetUp() override
    {
        HeadlessGLTest::SetUp();
        if (HasFatalFailure())
            return;
        engine::Configuration::getInstance()->gatherGPUInfo();
        director = engine::Director::getInstance();
        director->setContentScaleFactor(1.0f);
    }

    void TearDown() override
    {
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        director->setContentScaleFactor(1.0f);
    }

    engine::Director* director = nullptr;
    testsupport::TempDir dir;
};

} // namespace fonttest
