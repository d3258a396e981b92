// The pages the game's page settings name, in a real game window with no network: Options' News
// and the nickname entry's Terms each load in the in-app browser, for the game ships them. (The
// browser's own closing is the browser walks' to prove.)
#include <string>

#include "engine/text/CCLabel.h"
#include "engine/ui/UIWebView.h"
#include "game/app/InAppBrowser.h"
#include "game/features/profile/ProfileSetUserNameDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/window/GameWindowWalk.h"

namespace {

using xscreen::Rgb;

// The ground of our pages (content/pages).
constexpr Rgb kPageGround { 0xfb, 0xf3, 0xe4 };

class ShippedPagesWalk : public windowwalk::GameWindowWalk {
protected:
    // The page now over the window loads: its ground is seen where the page stands, and the
    // browser never says it failed. Then it is put away.
    void pageLoads(const std::string& what)
    {
        SCOPED_TRACE(what);
        InAppBrowser* browser = nullptr;
        ASSERT_TRUE(frameUntil([&browser] { return (browser = InAppBrowser::getPresented()) != nullptr; }))
            << "no browser came";
        engine::ui::WebView* view = browser->getWebView();
        ASSERT_NE(view, nullptr);
        const engine::Size size = view->getContentSize();
        const engine::Vec2 inside
            = walk::toScreen(view->convertToWorldSpace(engine::Vec2(size.width * 0.9f, size.height * 0.1f)));
        EXPECT_TRUE(frameUntil([&] { return browser->getFailureLabel() == nullptr && shows(inside, kPageGround); }))
            << "the page did not load: "
            << (browser->getFailureLabel() != nullptr ? browser->getFailureLabel()->getString() : std::string("not seen"));
        InAppBrowser::dismissPresented();
        ASSERT_TRUE(frameUntil([] { return InAppBrowser::getPresented() == nullptr; })) << "the browser stayed";
    }
};

TEST_F(ShippedPagesWalk, OptionsNewsAndTheNicknameEntrysTermsLoadWithoutANetwork)
{
    MapWndNormal* map = walkToMap();
    ASSERT_NE(map, nullptr) << "the map did not come";

    tapPart("button_all_foot_option");
    ASSERT_TRUE(frameUntil([] { return walk::findPart(walk::runningScene(), "button_all_opt_news_1") != nullptr; }));
    frames(20);
    tapPart("button_all_opt_news_1");
    pageLoads("Options' News");
    tapPart("button_common_close2_1");
    frames(20);

    // The nickname entry, as a new player's first clear brings it, over the map.
    map->openDialogOnTop(feature::featureHost().createDialog("ProfileSetUserNameDialog", {}), nullptr);
    ASSERT_TRUE(frameUntil([] {
        auto* entry = walk::findNode<ProfileSetUserNameDialog>(walk::runningScene());
        return entry != nullptr && entry->isActive();
    }));
    frames(10);
    tapPart("button_Terms_terms_1");
    pageLoads("the nickname entry's Terms");
}

} // namespace
