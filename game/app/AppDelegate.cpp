// Launch: design resolution, statistics off, the first scene; background and foreground.
#include "game/app/AppDelegate.h"

#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/platform/CCGLView.h"
#include "game/app/PlaceholderScene.h"

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    if (engine::GLView* view = director->getOpenGLView())
        view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, engine::ResolutionPolicy::FIT_EXPAND);
    // Until the game's screens exist, frames show the placeholder (or the clear colour alone
    // when it cannot be made).
    if (PlaceholderScene* scene = PlaceholderScene::create())
        director->runWithScene(scene);
    director->startAnimation();
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director* director = engine::Director::getInstance();
    director->getEventDispatcher()->dispatchCustomEvent("event_EnterBackground");
    director->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    director->getEventDispatcher()->dispatchCustomEvent("event_EnterForeground");
}

void AppDelegate::initGLContextAttrs()
{
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs { 8, 8, 8, 8, 24, 8, 0 });
}

const char* AppDelegate::getCurrentLanguageCode()
{
    return Application::getCurrentLanguageCode();
}
