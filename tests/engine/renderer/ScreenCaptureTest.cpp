// Screen capture: the frame is read upright, saved under the writable folder, and reported on
// the main thread after the frame.
#include <gtest/gtest.h>

#include "RendererFixture.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScheduler.h"
#include "engine/scene/CCUtils.h"
#include "engine/renderer/CCImage.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace rendertest;

using ScreenCaptureGLTest = WindowGLTest;

// onCaptureScreen is called directly here, so no after-draw event is needed. Delivery is still a
// separate step: the callback runs only once the scheduler is updated.
TEST_F(ScreenCaptureGLTest, CaptureIsSavedUprightUnderTheWritableFolder)
{
    testsupport::TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.str());
    // bottom 50 rows red, the rest blue (GL rows count from the bottom)
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // The scissor box limits glClear as well as drawing, so the second clear paints only GL rows 0
    // to 49 and rows 50 to 99 stay blue.
    glScissor(0, 0, 200, 50);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    bool called = false, succeeded = false;
    std::string path;
    utils::onCaptureScreen(
        [&](bool ok, const std::string& p) {
            called = true;
            succeeded = ok;
            path = p;
        },
        "capture.png");
    EXPECT_FALSE(called) << "reported before the frame ended";
    // Runs the work queued for the main thread, the callback included. It writes to the locals by
    // reference, so it has to run before the test returns.
    director->getScheduler()->update(0);
    ASSERT_TRUE(called);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(path, dir.str() + "capture.png");

    auto* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(path));
    ASSERT_EQ(image->getWidth(), 200);
    ASSERT_EQ(image->getHeight(), 100);
    // The decoded file may hold 3 or 4 bytes per pixel, and the offset of the last row depends on
    // it: 99 * 200 * 3 = 59400, or 79200 with alpha.
    const int bpp = image->getRenderFormat() == PixelFormat::RGB888 ? 3 : 4;
    const unsigned char* top = image->getData();
    const unsigned char* bottom = image->getData() + static_cast<size_t>(99) * 200 * bpp;
    // Byte 2 is the blue channel and byte 0 the red. An upside-down image would have 0 in both
    // places.
    EXPECT_EQ(top[2], 255);    // blue at the top
    EXPECT_EQ(bottom[0], 255); // red at the bottom
    image->release();
}

TEST_F(ScreenCaptureGLTest, SaveThatCannotWriteReportsFailure)
{
    testsupport::TempDir dir;
    // succeeded starts as true, so the final check passes only if the callback really reported
    // false.
    bool called = false, succeeded = true;
    utils::onCaptureScreen(
        [&](bool ok, const std::string&) {
            called = true;
            succeeded = ok;
        },
        (dir.path() / "missing" / "capture.png").string());
    // The "missing" folder is never created, so the file cannot be opened for writing. The
    // callback must still arrive.
    director->getScheduler()->update(0);
    EXPECT_TRUE(called);
    EXPECT_FALSE(succeeded);
}

TEST_F(ScreenCaptureGLTest, SecondRequestOfAFrameIsDropped)
{
    testsupport::TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.str());
    int calls = 0;
    std::string path;
    utils::captureScreen(
        [&](bool ok, const std::string& p) {
            ++calls;
            EXPECT_TRUE(ok);
            path = p;
        },
        "first.png");
    // Both callbacks count into the same variable, so a second request that was kept would raise
    // calls to 2.
    utils::captureScreen([&](bool, const std::string&) { ++calls; }, "second.png");
    EXPECT_EQ(calls, 0);
    // captureScreen only registers the request. This event triggers the capture and the update
    // after it delivers the result, so the order matters.
    director->getEventDispatcher()->dispatchCustomEvent(Director::EVENT_AFTER_DRAW);
    director->getScheduler()->update(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(path, dir.str() + "first.png");
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(dir.str() + "first.png"));
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(dir.str() + "second.png"));
    // The capture was one-shot: a later frame takes none.
    director->getEventDispatcher()->dispatchCustomEvent(Director::EVENT_AFTER_DRAW);
    director->getScheduler()->update(0);
    EXPECT_EQ(calls, 1);
}
