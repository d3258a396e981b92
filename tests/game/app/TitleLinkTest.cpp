// A pending account link or unlink, left by the link screens as a marker file, is finished when the
// title enters: the marker goes, the master check and login run again, and a link whose user key
// is gone is told to the player; the title stays usable in every case.
#include "game/api/PlayerData.h"
#include "game/app/LocalizedManager.h"
#include "game/ui/CommonDialog.h"
#include "tests/game/app/AppSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct LinkCase {
    const char* name;
    bool linking;
    bool unlinking;
    bool userKey;
    bool logsIn;
    bool unusualMessage;
};

void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.name;
}

class TitleLinkTest : public apptest::AppSceneTest, public ::testing::WithParamInterface<LinkCase> { };

CommonDialog* findMessage(engine::Node* node)
{
    if (auto* dialog = dynamic_cast<CommonDialog*>(node))
        return dialog;
    for (engine::Node* child : node->getChildren())
        if (CommonDialog* found = findMessage(child))
            return found;
    return nullptr;
}

TEST_P(TitleLinkTest, MarkersAreFinishedOnEntering)
{
    const LinkCase& c = GetParam();
    GameManager* manager = GameManager::getInstance();
    installAnswers(false);
    if (c.userKey)
        manager->storeUserKey("K1");
    if (c.linking) {
        ASSERT_TRUE(PlayerData::createLinkingFile());
    }
    if (c.unlinking) {
        ASSERT_TRUE(PlayerData::createUnlinkingFile());
    }

    director->runWithScene(TitleScene::createScene());
    frames.steps(240);
    EXPECT_FALSE(PlayerData::existsLinkingFile());
    EXPECT_FALSE(PlayerData::existsUnlinkingFile());
    const std::vector<std::string> p = paths();
    const bool loggedIn = std::find(p.begin(), p.end(), "/master/getMasterVersion") != p.end();
    EXPECT_EQ(loggedIn, c.logsIn);
    CommonDialog* message = findMessage(director->getRunningScene());
    EXPECT_EQ(message != nullptr, c.unusualMessage);
    if (message) {
        EXPECT_EQ(message->message, LocalizedManager::getText("LS_MSG_DATA_LINK_UNUSUAL"));
    }
    TitleWnd* title = apptest::findTitleWindow(director->getRunningScene());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getState(), TitleWnd::STATE_READY);
}

INSTANTIATE_TEST_SUITE_P(Markers, TitleLinkTest,
    ::testing::Values(LinkCase { "None", false, false, true, false, false },
        LinkCase { "LinkWithKey", true, false, true, true, false },
        LinkCase { "LinkWithoutKey", true, false, false, false, true },
        LinkCase { "Unlink", false, true, false, true, false }),
    [](const ::testing::TestParamInfo<LinkCase>& param) { return std::string(param.param.name); });

} // namespace
