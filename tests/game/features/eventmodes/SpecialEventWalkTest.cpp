// The special event's dialogs from their shipped project, opened by name over the map: the
// banner address by language, no download for an outside code that would leave its folder or an
// empty base, the character of the first reward row only, and the close with 0.
#include "game/features/eventmodes/events/SpecialEventDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/LoginState.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/game/features/eventmodes/EventModesWalk.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how the special event's banner address is built, then opens the get and end dialogs over
// the map with hand-set login data. The address cases need no running game. The walks write the
// banner base, event code and reward rows into the LoginState that the dialogs read, so they do
// this before a dialog is created. A refused address is an empty string, and the walks expect no
// download to be running in that case.
TEST(SpecialEventBanner, TheAddressFollowsTheLanguageAndRefusesOutsideText)
{
    struct Case {
        const char* name;
        const char* base;
        int language;
        const char* code;
        const char* url;
    };
    const Case cases[] = {
        { "Japanese", "https://cdn.example/", 11, "ev-01_a", "https://cdn.example/etc/spget/jp/ev-01_a.png" },
        { "traditional Chinese", "https://cdn.example/", 1, "X9", "https://cdn.example/etc/spget/zhtw/X9.png" },
        { "English", "https://cdn.example/", 0, "X9", "https://cdn.example/etc/spget/en/X9.png" },
        { "any other language", "https://cdn.example/", 2, "X9", "https://cdn.example/etc/spget/en/X9.png" },
        { "an empty base would be a relative address", "", 11, "X9", "" },
        { "a base without a scheme is relative too", "cdn.example/", 11, "X9", "" },
        { "a scheme without a host", "https:///", 11, "X9", "" },
        { "a scheme alone", "http://", 11, "X9", "" },
        { "a plain http base", "http://cdn.example/b/", 0, "X9", "http://cdn.example/b/etc/spget/en/X9.png" },
        { "a code leaving its folder", "https://cdn.example/", 11, "../../x", "" },
        { "a code with a query", "https://cdn.example/", 11, "a?b=c", "" },
        { "a code with a slash", "https://cdn.example/", 11, "a/b", "" },
        { "an empty code", "https://cdn.example/", 11, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(specialEventBannerUrl(c.base, c.language, c.code), c.url);
    }
}

class SpecialEventWalk : public eventmodestest::EventModesWalk {
protected:
    // Whether the get dialog wrote a character name.
    static bool showsName(BaseDialog* dialog)
    {
        // The name sits three levels deep, and a missing level counts as no name. The text itself
        // is a child added to the line, so an empty line means that nothing was written.
        anim::Player* part = dialog->player->getPartPlayer("qr_scan_complete");
        anim::Player* name = part != nullptr ? part->getPartPlayer("qr_quro_name") : nullptr;
        anim::CustomSprite* line = name != nullptr ? name->getPart("systemfont_name_1") : nullptr;
        return line != nullptr && line->getChildrenCount() > 0;
    }
    // Returns a reference to the live state, so a test's changes are what the next dialog sees.
    LoginState& login()
    {
        LoginState* state = ClientState::getInstance()->getLoginState();
        EXPECT_NE(state, nullptr);
        return *state;
    }
};

TEST_F(SpecialEventWalk, BothDialogsOpenByNameAndCloseWithoutABannerFromAnEmptyBase)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // The embedded server's login leaves the base empty: nothing is fetched.
    login().bannerUrl.clear();
    // The code is well formed here, so the empty base is the one thing that holds the download
    // back.
    login().eventCode = "ev01";
    login().eventRewards = { { 801, 1, 1 } };
    auto* got = openOnMap<SpecialEventGetDialog>(createFeatureDialog("SpecialEventGetDialog"));
    ASSERT_NE(got, nullptr);
    EXPECT_FALSE(CommonUtil::isDownloadRunning());
    EXPECT_TRUE(showsName(got));
    shot("special_event_get");
    EXPECT_EQ(closeBy("button_common_close2_1"), RESULT_OK);

    // The end dialog opens after the first has closed and runs on the same login data.
    auto* end = openOnMap<SpecialEventEndDialog>(createFeatureDialog("SpecialEventEndDialog"));
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(CommonUtil::isDownloadRunning());
    shot("special_event_end");
    EXPECT_EQ(closeBy("button_common_close2_1"), RESULT_OK);
}

TEST_F(SpecialEventWalk, AnOutsideCodeFetchesNothingAndAFirstRowNotACharacterShowsNone)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // The reverse of the test above: this base has a scheme and a host, so the refusal must come
    // from the code. The address is the local machine.
    login().bannerUrl = "http://127.0.0.1:9/";
    login().eventCode = "../../secret";
    // The second row is the character row that showed a name in the other test. It must not be
    // searched for: the first row decides, and it is no character.
    login().eventRewards = { { 101, 0, 5 }, { 801, 1, 1 } };
    auto* got = openOnMap<SpecialEventGetDialog>(createFeatureDialog("SpecialEventGetDialog"));
    ASSERT_NE(got, nullptr);
    EXPECT_FALSE(CommonUtil::isDownloadRunning());
    EXPECT_FALSE(showsName(got));
    EXPECT_EQ(closeBy("button_common_close2_1"), RESULT_OK);
}

} // namespace
