// An event's detail page: the animation of its project, scrolling; the first medal of the fest
// ranking's and of the event's rewards whose picture is loaded, the rest of a medal's parts
// hidden when none is; the fest's boost characters with their names, a slot without one hidden.
#include "game/ui/BannerDialogs.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/renderer/CCTexture2D.h"
#include "engine/scene/CCSpriteFrame.h"
#include "engine/scene/CCSpriteFrameCache.h"
#include "game/ui/UiRoles.h"
#include "tests/game/ui/UiDoubles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the event detail dialog on small JSON projects and checks which medals, boost characters
// and scroll view come out. The first project supplies the dialog's frame and button, the second
// the event's page. The fixture loads both into the registry and adds a picture for one medal,
// while two of its members answer questions about rewards and character names. A test sets up its
// data, opens the dialog, steps some frames and then reads the dialog's public fields and the
// visibility of its parts.
const char* kDetailMenuMain = R"({"packs": [
  {"name": "btn", "parts": [{"name": "root"}, {"name": "_hit_area"}],
   "animations": [{"name": "b", "frames": 8, "labels": [["normal", 0], ["tap", 2], ["disable", 4], ["active", 6]],
     "initial": {"_hit_area": {"sizeX": 80, "sizeY": 40}}}]},
  {"name": "page_holder", "parts": [{"name": "root"}, {"name": "scroll_area"}, {"name": "anc_list_item"}],
   "animations": [{"name": "h", "frames": 2, "initial": {
     "scroll_area": {"sizeX": 600, "sizeY": 300}, "anc_list_item": {"x": -300, "y": 150}}}]},
  {"name": "anm_dlg_eventnews", "parts": [{"name": "root"}, {"name": "button_common_close", "type": 3, "instance": "btn/b"},
     {"name": "dlg_eventnews_dlg_eventnews_tu_1", "type": 3, "instance": "page_holder/h"}],
   "animations": [{"name": "dlg_eventnews_tuto", "frames": 10, "labels": [["open", 0], ["opened", 2], ["close", 3], ["closed", 5]]}]}]})";

// The page is 900 high and the scroll area above only 300, so it gets a scroll view. Both
// character slots play the same "slot/s" animation; only their part names tell them apart.
const char* kDetail = R"({"packs": [
  {"name": "slot", "parts": [{"name": "root"}, {"name": "ch_dummy"}, {"name": "ui_systemfont_name"},
     {"name": "ui_dummy_systemfont_2"}],
   "animations": [{"name": "s", "frames": 1, "initial": {"ui_dummy_systemfont_2": {"sizeX": 200, "sizeY": 30}}}]},
  {"name": "set_detail", "parts": [{"name": "root"},
     {"name": "ui_fes_medal_base_1"}, {"name": "ui_medal_0000_1"}, {"name": "ui_fes_txt_medal_r_1"},
     {"name": "ui_fes_medal_base_2"}, {"name": "ui_medal_0000_2"}, {"name": "ui_fes_txt_medal_r_2"},
     {"name": "set_sugoroku_tuto_ch_1", "type": 3, "instance": "slot/s"},
     {"name": "set_sugoroku_tuto_ch_2", "type": 3, "instance": "slot/s"}],
   "animations": [{"name": "set_detail", "frames": 1, "canvas": [580, 900], "pivot": [0, 0]}]}]})";

// Registers itself as the reward source while it lives and clears the role when destroyed, so two
// must not overlap: the first to go would leave the other unregistered. Tests fill "fest" and
// "event" directly. The fest ranking answer ignores the type, term and tier asked for; "asked"
// records them instead.
class DetailRewards final : public uirole::EventRewards {
public:
    DetailRewards() { uirole::setEventRewards(this); }
    ~DetailRewards() override { uirole::setEventRewards(nullptr); }
    bool hasFesRankingRewards(const std::string&) const override { return true; }
    std::vector<RankingReward> getFesRankingRewardList(
        const std::string& eventId, int type, int term, int tier) const override
    {
        asked.push_back(eventId + " " + std::to_string(type) + " " + std::to_string(term) + " " + std::to_string(tier));
        return fest;
    }
    std::vector<RankingReward> getFesLuckyRewardList(const std::string&, int) const override { return {}; }
    int getCurrentFestTermId() const override { return 1; }
    bool getEventRewardList(const std::string&, std::vector<Reward>& out) const override
    {
        // Reports success even when the list is empty, which is a different case from having no
        // rewards to ask for.
        out = event;
        return true;
    }
    bool hasCraftEvent(const std::string&) const override { return false; }
    std::vector<RankingReward> getCraftRankingRewardList(const std::string&, int, int) const override { return {}; }

    std::vector<RankingReward> fest;
    std::vector<Reward> event;
    mutable std::vector<std::string> asked;
};

class DetailNames final : public uitest::Player {
public:
    // Only character 5 has a record; another id answers false and leaves both strings as they
    // were.
    bool getQuroNames(int quroId, std::string& name, std::string& production) const override
    {
        if (quroId != 5)
            return false;
        name = "Round Five";
        production = "";
        return true;
    }
};

class EventDetailDialogTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("ui_menu_main", kDetailMenuMain)), "ui_menu_main");
        ASSERT_EQ(registry()->addData(project("detail_test", kDetail)), "detail_test");
        // "new" gives one reference and the sprite frame takes its own, so after the release()
        // below the cached frame keeps the texture alive. The pixel data is 4 x 4 pixels of 4
        // bytes, the 64 passed as its length.
        engine::Texture2D* texture = new engine::Texture2D();
        const std::vector<unsigned char> pixels(4 * 4 * 4, 80);
        ASSERT_TRUE(texture->initWithData(pixels.data(), 64, engine::PixelFormat::RGBA8888, 4, 4, engine::Size(4, 4)));
        // The name holds the medal id padded to four digits, so this gives medal 3 a picture and
        // leaves 2 and 9 without.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 4, 4)), "ui_medal_0003.png");
        texture->release();
    }
    void TearDown() override
    {
        // The cache is a singleton that outlives the test; a frame left there would give medal 3 a
        // picture in later tests too.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("ui_medal_0003.png");
        WindowTest::TearDown();
    }
    EventDetailDialog* open(int boost1, int boost2)
    {
        EventDetailDialog* dialog = EventDetailDialog::create("detail_test", "set_detail/set_detail");
        if (dialog == nullptr)
            return nullptr;
        // The ids are set before the dialog joins the scene and opens, so they are in place
        // whenever the page is built. A boost id of 0 leaves its slot without a character.
        dialog->eventId = "fes";
        dialog->boostQuroIds[0] = boost1;
        dialog->boostQuroIds[1] = boost2;
        root->addChild(dialog);
        dialog->open(nullptr);
        stepFrames(6);
        return dialog;
    }
    // The caller must have checked detailPlayer for null. A part the project lacks counts as
    // hidden, so a misspelt name would pass an EXPECT_FALSE.
    static bool shown(EventDetailDialog* dialog, const char* part)
    {
        anim::CustomSprite* sprite = dialog->detailPlayer->getPart(part);
        return sprite != nullptr && sprite->isVisible();
    }

    // Both are built with the fixture, before SetUp(), and anew for each test, so the reward lists
    // and "asked" start empty.
    DetailRewards rewards;
    DetailNames names;
};

TEST_F(EventDetailDialogTest, TheFirstMedalWithItsPictureShowsAndAMissingOneHidesItsParts)
{
    enterScene();
    // The fest's first medal has no picture, its second has; the event's rewards hold none.
    rewards.fest
        = { { 1, 1, 1, 1, 1501, 2, 1, 1, 1 }, { 1, 1, 2, 1, 301, 3, 1, 1, 1 }, { 1, 1, 3, 1, 1501, 3, 1, 1, 1 } };
    // {301, 3} has the id of the medal with a picture but another kind, and must not fill the
    // slot. Of these two only the 1501 entry is a medal, and number 9 has no picture, so the
    // second medal's parts are hidden.
    rewards.event = { { 301, 3 }, { 1501, 9 } };
    EventDetailDialog* dialog = open(5, 0);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->detailPlayer, nullptr);
    EXPECT_NE(dialog->scrollView, nullptr) << "tall details scroll";
    EXPECT_EQ(rewards.asked, (std::vector<std::string> { "fes 1 1 1" }));

    anim::CustomSprite* medal = dialog->detailPlayer->getPart("ui_medal_0000_1");
    ASSERT_NE(medal, nullptr);
    EXPECT_NE(medal->getChildByName("medal"), nullptr) << "medal 3, the first with a picture";
    for (const char* part : { "ui_fes_medal_base_1", "ui_medal_0000_1", "ui_fes_txt_medal_r_1" })
        EXPECT_TRUE(shown(dialog, part)) << part;
    for (const char* part : { "ui_fes_medal_base_2", "ui_medal_0000_2", "ui_fes_txt_medal_r_2" })
        EXPECT_FALSE(shown(dialog, part)) << part << ": medal 9 has no picture";

    EXPECT_TRUE(shown(dialog, "set_sugoroku_tuto_ch_1"));
    EXPECT_FALSE(shown(dialog, "set_sugoroku_tuto_ch_2")) << "no boost character in slot 2";
}

TEST_F(EventDetailDialogTest, ACharacterWithoutItsRecordAndAnEmptyRewardListShowNothing)
{
    enterScene();
    // Neither 7 nor 8 has a record, and both reward lists are empty although
    // hasFesRankingRewards() still answers true.
    EventDetailDialog* dialog = open(7, 8);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->detailPlayer, nullptr);
    for (const char* part :
        { "ui_medal_0000_1", "ui_medal_0000_2", "set_sugoroku_tuto_ch_1", "set_sugoroku_tuto_ch_2" })
        EXPECT_FALSE(shown(dialog, part)) << part;
}

TEST_F(EventDetailDialogTest, AnUnknownProjectLeavesAnEmptyPageThatStillOpens)
{
    enterScene();
    // create() succeeds even without the project; only the page is absent, so both pointers stay
    // null after opening.
    EventDetailDialog* dialog = EventDetailDialog::create("no_such_project", "x/y");
    ASSERT_NE(dialog, nullptr);
    root->addChild(dialog);
    dialog->open(nullptr);
    stepFrames(6);
    EXPECT_EQ(dialog->detailPlayer, nullptr);
    EXPECT_EQ(dialog->scrollView, nullptr);
    // This dialog is neither added nor opened: the fallback name is already in place after
    // create().
    EventDetailDialog* own = EventDetailDialog::create("", "set_detail/set_detail");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->resourceName, "ui_menu_main") << "no project named: the dialog's own pack";
}

// A page whose dialog layout names a part the project lacks has nowhere to hang.
class UnhungDetailDialog : public EventDetailDialog {
public:
    // The dialog's project has no part of this name, so the search for the page's holder comes
    // back empty.
    std::string getLayoutPartName() const override { return "no_such_layout_part"; }
};

TEST_F(EventDetailDialogTest, APageWithNoScrollAreaIsNeitherShownNorKept)
{
    enterScene();
    // EventDetailDialog::create() would build the base class, so the subclass goes through the
    // helper and is initialized with its own override in effect.
    auto* dialog = makeDialogWith<UnhungDetailDialog>(
        [](UnhungDetailDialog* d) { return d->initWithResource("detail_test", "set_detail/set_detail"); });
    ASSERT_NE(dialog, nullptr);
    rewards.event = { { 301, 3 } };
    root->addChild(dialog);
    dialog->open(nullptr);
    stepFrames(6);
    // The page player was made and let go: the dialog holds no pointer to it.
    EXPECT_EQ(dialog->scrollView, nullptr);
    EXPECT_EQ(dialog->detailPlayer, nullptr);
    // More frames run after the page player is gone, so the dialog must get through them without
    // it.
    stepFrames(3);
}

} // namespace
