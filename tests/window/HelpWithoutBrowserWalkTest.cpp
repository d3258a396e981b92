// The help pages open in the desktop's browser; on a desktop where no browser can be started (no
// xdg-open on the PATH) the player reads so, and where the page is, in each language, from the
// title's Help › Help and from the map's Options › Help, and the window under the message answers
// again once it is closed.
#include <string>
#include <vector>

#include "game/app/LocalizedManager.h"
#include "game/app/TitleDialogs.h"
#include "game/features/options/OptionDialog.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/TextFormat.h"
#include "tests/support/features/LabelWords.h"
#include "tests/window/GameWindowWalk.h"

namespace {

// The languages the player can choose, each with what the message must say.
const std::vector<int> kHelpLanguages
    = { LocalizedManager::kJapanese, LocalizedManager::kEnglish, LocalizedManager::kTraditionalChinese };

class HelpWithoutBrowserWalk : public windowwalk::GameWindowWalk {
protected:
    void SetUp() override
    {
        windowwalk::GameWindowWalk::SetUp();
        if (const char* path = std::getenv("PATH"))
            savedPath = path;
        // An empty folder for the PATH: the desktop's opener is nowhere to be found.
        setenv("PATH", noTools.path().c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", savedPath.c_str(), 1);
        windowwalk::GameWindowWalk::TearDown();
    }

    // The message on top saying that no browser could be started, null when none comes; where
    // it is not, what is drawn instead goes to seen.
    CommonDialog* noBrowserMessage(std::string& seen)
    {
        // The message names where the page is: its address, up to the player's details.
        const std::string text = featureroad::wordsOf(
            uitext::format(LocalizedManager::getText("LS_MSG_NO_BROWSER"), { std::string(TitleHelpDialog::kInquiryUrl) }));
        EXPECT_NE(text.find("zq2.example/inquiry_arcade/index.php"), std::string::npos) << text;
        const std::string title = featureroad::wordsOf(LocalizedManager::getText("LS_TEXT_NO_BROWSER"));
        CommonDialog* found = nullptr;
        frameUntil(
            [&] {
                auto* top = dynamic_cast<CommonDialog*>(walk::topDialog());
                seen = top != nullptr ? featureroad::drawnWords(top) : std::string("no message");
                if (top != nullptr && top->isActive() && seen.find(text) != std::string::npos
                    && seen.find(title) != std::string::npos)
                    found = top;
                return found != nullptr;
            },
            10);
        return found;
    }
    void closeTopDialog()
    {
        BaseDialog* top = walk::topDialog();
        ASSERT_NE(top, nullptr);
        tap(walk::dismissPoint(top));
        frameUntil([top] { return walk::topDialog() != top; }, 10);
    }

    testsupport::TempDir noTools;
    std::string savedPath;
};

TEST_F(HelpWithoutBrowserWalk, TheTitlesHelpAndTheMenusHelpSayNoBrowserCanBeStarted)
{
    ASSERT_NE(walkToTitle(), nullptr) << "the title did not come";
    for (int language : kHelpLanguages) {
        SCOPED_TRACE(language);
        LocalizedManager::getInstance()->setLanguage(language);
        tapPart("button_title_help_1");
        ASSERT_TRUE(frameUntil([] {
            BaseDialog* top = walk::topDialog();
            return top != nullptr && top->isActive() && walk::findPart(top, "button_all_help_2") != nullptr;
        })) << "the title's help did not open";
        BaseDialog* help = walk::topDialog();
        tap(walk::buttonPoint(walk::findPart(help, "button_all_help_2")));
        std::string seen;
        ASSERT_NE(noBrowserMessage(seen), nullptr) << "the title's Help › Help; drawn on top: " << seen;
        closeTopDialog();
        EXPECT_TRUE(frameUntil([help] { return walk::topDialog() == help && help->isActive(); }))
            << "the help answers again";
        closeTopDialog();
    }

    LocalizedManager::getInstance()->setLanguage(LocalizedManager::kEnglish);
    ASSERT_NE(walkToMap(), nullptr) << "the map did not come";
    tapPart("button_all_foot_option");
    ASSERT_TRUE(frameUntil([] {
        auto* menu = walk::findNode<OptionDialog>(walk::runningScene());
        return menu != nullptr && menu->isActive();
    })) << "the options did not open";
    for (int language : kHelpLanguages) {
        SCOPED_TRACE(language);
        LocalizedManager::getInstance()->setLanguage(language);
        frames(20);
        tapPart("button_all_opt_help_1");
        std::string seen;
        ASSERT_NE(noBrowserMessage(seen), nullptr) << "Options › Help; drawn on top: " << seen;
        closeTopDialog();
        EXPECT_TRUE(frameUntil([] {
            auto* menu = walk::findNode<OptionDialog>(walk::runningScene());
            return menu != nullptr && menu->isActive() && walk::topDialog() == menu;
        })) << "the menu answers again";
    }
}

} // namespace
