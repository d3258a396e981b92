// The game's own window on the test's X display, for the window walks: a fresh home, the view at
// half the design size made as main makes it, and the X side to click on it and read it.
// Header-only.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/CCFileUtils.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/linux/CCGLViewImpl.h"
#include "game/app/AppDelegate.h"
#include "tests/support/TempDir.h"
#include "tests/window/XScreen.h"

namespace xscreen {

class GameWindowTest : public ::testing::Test {
protected:
    // The director's view, made for the app (with its context's attributes) in a fresh home;
    // skips the test without built content, fails it without an X display.
    void openGameWindow(AppDelegate& app)
    {
        setenv("ZQ2_HOME", home.path().c_str(), 1);
        setenv("TMPDIR", home.path().c_str(), 1);
        if (!engine::FileUtils::getInstance()->isFileExist("ma/ma_001.abp"))
            GTEST_SKIP() << "no built content";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display";
        app.initGLContextAttrs();
        window = engine::GLViewImpl::createWithRect(
            "zq2", engine::Rect(0, 0, AppDelegate::DESIGN_WIDTH / 2, AppDelegate::DESIGN_HEIGHT / 2));
        ASSERT_NE(window, nullptr) << "no X display";
        engine::Director::getInstance()->setOpenGLView(window);
    }
    void TearDown() override
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }

    Window gameWindow() const { return windowOf(window); }
    // A real click of the pointer's first button at a point of the game window.
    void click(const engine::Vec2& at)
    {
        xscreen::click(display, gameWindow(), static_cast<int>(at.x), static_cast<int>(at.y));
    }
    void pressEscape() { xscreen::pressEscape(display); }
    std::optional<Rgb> colourAt(const engine::Vec2& at) const
    {
        return xscreen::colourAt(display, gameWindow(), static_cast<int>(at.x), static_cast<int>(at.y));
    }
    bool shows(const engine::Vec2& at, Rgb want) const { return near(colourAt(at), want, 8); }

    testsupport::TempDir home;
    engine::GLViewImpl* window = nullptr;
    Display* display = nullptr;
};

} // namespace xscreen
