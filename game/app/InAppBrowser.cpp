// The in-app browser: a full-window web view under a close bar.
#include "game/app/InAppBrowser.h"

#include "engine/core/CCEventListener.h"
#include "engine/core/CCScheduler.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "engine/platform/linux/CCGLViewImpl.h"
#include "engine/scene/CCDrawNode.h"
#include "engine/scene/CCLayer.h"
#include "engine/scene/CCScene.h"
#include "engine/text/CCLabel.h"
#include "engine/ui/UIWebView.h"
#include "game/app/LocalizedManager.h"
#include "game/ui/CommonUtil.h"

#include <new>

namespace {

InAppBrowser* presentedBrowser = nullptr;
bool dismissListenerAdded = false;
// Above every dialog of the scene.
constexpr int kBrowserZOrder = 100000;
constexpr float kBarHeight = 96.0f;
constexpr float kCloseRadius = 32.0f;

} // namespace

bool InAppBrowser::present(const std::string& url)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr || dynamic_cast<engine::GLViewImpl*>(director->getOpenGLView()) == nullptr)
        return false;
    if (!dismissListenerAdded) {
        // Registered once for the process, as every later browser is closed the same way.
        dismissListenerAdded = true;
        director->getEventDispatcher()->addCustomEventListener(
            "event_OpenedFromUrl", [](engine::EventCustom*) { dismissPresented(); });
    }
    dismissPresented();
    auto* browser = new (std::nothrow) InAppBrowser();
    if (browser == nullptr || !browser->initWithUrl(url)) {
        delete browser;
        return false;
    }
    browser->autorelease();
    scene->addChild(browser, kBrowserZOrder);
    presentedBrowser = browser;
    return true;
}

void InAppBrowser::dismissPresented()
{
    if (presentedBrowser == nullptr)
        return;
    InAppBrowser* browser = presentedBrowser;
    presentedBrowser = nullptr;
    browser->removeFromParent();
}

InAppBrowser* InAppBrowser::getPresented()
{
    return presentedBrowser;
}

InAppBrowser::~InAppBrowser()
{
    if (presentedBrowser == this)
        presentedBrowser = nullptr;
}

bool InAppBrowser::initWithUrl(const std::string& url)
{
    if (!Node::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    setContentSize(visible);
    setPosition(origin);

    // The game below is covered and takes no touches while the page is shown.
    auto* cover = engine::LayerColor::create(engine::Color4B(24, 24, 32, 255), visible.width, visible.height);
    addChild(cover);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (touch->getLocation().distance(getCloseButtonPosition()) <= kCloseRadius * 1.5f)
            closeLater();
        return true;
    };
    listener->claimsTouchAt = [](const engine::Vec2&) { return true; };
    getEventDispatcher()->addListenerForNode(listener, this);
    // Escape closes the page as the close button does.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key == engine::EventKeyboard::KeyCode::KEY_ESCAPE)
            closeLater();
    };
    getEventDispatcher()->addListenerForNode(keys, this);

    // A round button with a cross: no words to translate.
    auto* close = engine::DrawNode::create();
    const float arm = kCloseRadius * 0.45f;
    close->drawSolidCircle(engine::Vec2::ZERO, kCloseRadius, 0.0f, 32, engine::Color4F(0.9f, 0.9f, 0.92f, 1.0f));
    const engine::Color4F ink(0.15f, 0.15f, 0.2f, 1.0f);
    close->drawSegment(engine::Vec2(-arm, -arm), engine::Vec2(arm, arm), 4.0f, ink);
    close->drawSegment(engine::Vec2(-arm, arm), engine::Vec2(arm, -arm), 4.0f, ink);
    close->setPosition(engine::Vec2(visible.width - kBarHeight / 2.0f, visible.height - kBarHeight / 2.0f));
    addChild(close);
    _closeButton = close;

    _webView = engine::ui::WebView::create();
    if (_webView == nullptr)
        return false;
    _webView->setAnchorPoint(engine::Vec2::ZERO);
    _webView->setPosition(engine::Vec2::ZERO);
    _webView->setContentSize(engine::Size(visible.width, visible.height - kBarHeight));
    addChild(_webView);
    // A page that cannot be had (no network, an unknown host) says so on the cover, under the
    // close button, in place of a blank page.
    _webView->setOnDidFailLoading([this](engine::ui::WebView*, const std::string&) { showFailure(); });
    _webView->loadURL(url);
    return true;
}

void InAppBrowser::showFailure()
{
    if (_webView != nullptr)
        _webView->setVisible(false);
    if (_failureLabel != nullptr)
        return;
    const engine::Size size = getContentSize();
    _failureLabel = CommonUtil::createLabel(LocalizedManager::getText("LS_MSG_PAGE_NOT_OPENED"),
        engine::Vec2(0.5f, 0.5f), engine::Color3B::WHITE, 32.0f);
    if (_failureLabel == nullptr)
        return;
    _failureLabel->setDimensions(size.width - 120.0f, 0.0f);
    _failureLabel->setAlignment(engine::TextHAlignment::CENTER);
    _failureLabel->setPosition(engine::Vec2(size.width / 2.0f, (size.height - kBarHeight) / 2.0f));
    addChild(_failureLabel);
}

void InAppBrowser::closeLater()
{
    // Closed after the touch or key that asked is handled, not in the middle of its dispatch.
    retain();
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([this] {
        if (presentedBrowser == this)
            dismissPresented();
        release();
    });
}

engine::Vec2 InAppBrowser::getCloseButtonPosition() const
{
    return _closeButton != nullptr ? _closeButton->convertToWorldSpace(engine::Vec2::ZERO) : engine::Vec2::ZERO;
}
