// Commodity icons on a reused list cell: known and unknown kinds, timed free items, characters
// that a later icon clears away, and titles.
#include "game/ui/CommonUtil.h"

#include "UiDoubles.h"
#include "anim/CustomSprite.h"
#include "engine/text/CCLabel.h"
#include "tests/anim/AnimTestSupport.h"

namespace {

// Cells in order: 0 ui_gifticon_item_b-1, 1 ui_gifticon_coin, 2 ui_gifticon_l_item_a-1_1h,
// 3 ui_gifticon_item_a-1_1h, 4 m/c.
const char* kCell = R"({"cellMaps": [
    {"name": "ui_gifticon", "image": "g.png", "shape": {"width": 16, "height": 8, "color": [5, 5, 5, 255]},
     "cells": [{"name": "ui_gifticon_item_b-1", "w": 8, "h": 8}, {"name": "ui_gifticon_coin", "x": 8, "w": 8, "h": 8}]},
    {"name": "ui_item_free_gifticon_l", "image": "g.png", "cells": [{"name": "ui_gifticon_l_item_a-1_1h", "w": 8, "h": 8}]},
    {"name": "ui_item_free_gifticon", "image": "g.png", "cells": [{"name": "ui_gifticon_item_a-1_1h", "w": 8, "h": 8}]},
    {"name": "m", "image": "g.png", "cells": [{"name": "c", "w": 8, "h": 8}]}],
  "packs": [{"name": "cell", "parts": [{"name": "root"}, {"name": "icon"}, {"name": "systemfont_titlename"},
      {"name": "set_usericon_usericon_2"}, {"name": "user_icon"}],
    "animations": [{"name": "a", "frames": 1, "initial": {"icon": {"cell": "m/c"}, "systemfont_titlename": {"cell": "m/c"}}}]}]})";

// Test double that answers with fixed data. Constructing it installs it as the global icon
// services and destroying it sets them back to null, so only one should be alive at a time.
class Icons : public uirole::IconServices {
public:
    Icons() { uirole::setIconServices(this); }
    ~Icons() override { uirole::setIconServices(nullptr); }
    engine::Node* createQuroAnimeFacing(int quroId, bool) override
    {
        engine::Node* node = engine::Node::create();
        // The facing argument is ignored; the id is kept as the node's tag.
        node->setTag(quroId);
        return node;
    }
    bool setGachaItemIcon(anim::Player*, const std::string&, int id) override { return id == 1; }
    // The outputs are written only on a match. For other ids, source and url keep what the caller
    // put there, so the return value must be checked first.
    bool findFriendPicture(const std::string& playerId, int& source, std::string& url) const override
    {
        if (playerId != "friend")
            return false;
        source = 1;
        url = "https://pics.example/friend.png";
        return true;
    }
    bool findTitleName(int titleId, std::string& name) const override
    {
        if (titleId != 3)
            return false;
        name = "Champion";
        return true;
    }
};

class IconTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("cell", kCell)), "cell");
        p = player("cell");
        p->play("cell/a", 0, 0);
        p->pause();
    }
    // The icon's cell index, or -1 when hidden.
    int shown()
    {
        // Goes back to frame 0 before reading, so every check looks at the same frame whatever was
        // done to the part in between.
        p->pauseAtFrame(0);
        anim::PartStateInfo info;
        EXPECT_TRUE(p->getPartState(info, "icon"));
        return info.visible ? info.cellIndex : -1;
    }
    anim::Player* p = nullptr;
    // Lives as a member so that the services are in place before SetUp runs and stay until after
    // TearDown. Each test gets a new fixture and so a fresh registration.
    Icons icons;
};

TEST_F(IconTest, KindsAndTimedItems)
{
    struct Case {
        int kind;
        bool large;
        bool result;
        int cell;
    };
    // The rows share one player, so their order matters: each must override what the row before
    // left. The part starts on m/c, which 404 has to hide; 411 must then show it again, and 30120
    // must hide the cell 3 that 30160 set. The two 30160 rows differ only in the large flag, which
    // picks cell 2 or 3.
    const Case cases[] = {
        { 404, false, false, -1 },
        { 411, false, true, 0 },
        { 511, false, true, 1 },
        { 30160, true, true, 2 },
        { 30160, false, true, 3 },
        { 30120, false, false, -1 },
        { 12345, false, false, -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommonUtil::setRewardIcon(p, "icon", c.kind, 0, false, false, c.large), c.result) << c.kind;
        EXPECT_EQ(shown(), c.cell) << c.kind;
    }
    // The double accepts id 1 and refuses id 2. It draws nothing itself, so only the result is
    // checked for id 1, while the refusal must also leave the part hidden.
    EXPECT_TRUE(CommonUtil::setRewardIcon(p, "icon", 1101, 1, false, false, false));
    EXPECT_FALSE(CommonUtil::setRewardIcon(p, "icon", 1101, 2, false, false, false));
    EXPECT_EQ(shown(), -1);
}

TEST_F(IconTest, ACharacterIsClearedByTheNextIcon)
{
    p->resetPartCell();
    EXPECT_TRUE(CommonUtil::setRewardIcon(p, "icon", 801, 0, false, false, false));
    EXPECT_EQ(shown(), 4); // its own cell, nothing hung
    EXPECT_EQ(p->getPart("icon")->getChildByName("quro"), nullptr);

    EXPECT_TRUE(CommonUtil::setRewardIcon(p, "icon", 801, 5, false, true, false));
    engine::Node* quro = p->getPart("icon")->getChildByName("quro");
    ASSERT_NE(quro, nullptr);
    EXPECT_FLOAT_EQ(quro->getScale(), 0.6f);
    // Another kind on the same part has to remove the hung node. The child is looked up by name
    // again afterwards, because the quro pointer may no longer be valid.
    EXPECT_TRUE(CommonUtil::setRewardIcon(p, "icon", 501, 0, false, false, false));
    EXPECT_EQ(p->getPart("icon")->getChildByName("quro"), nullptr);
}

TEST_F(IconTest, Titles)
{
    if (!engine::Label::createWithTTF("a", "fonts/TT_SPSeurat-EB.ttf", 20))
        GTEST_SKIP() << "no game font";
    CommonUtil::setTitleName(p, 3);
    // The cast gives null both for a missing child and for one that is not a label, so the
    // assertion below covers the two cases.
    auto* label = dynamic_cast<engine::Label*>(p->getPart("systemfont_titlename")->getChildByName("titlename"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Champion");
    // An id the services don't know still gets a label, with a dash at size 18, whereas id 0
    // further down leaves no label at all.
    CommonUtil::setTitleName(p, 99);
    label = dynamic_cast<engine::Label*>(p->getPart("systemfont_titlename")->getChildByName("titlename"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "-");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 18.0f);
    CommonUtil::setTitleName(p, 0);
    EXPECT_EQ(p->getPart("systemfont_titlename")->getChildByName("titlename"), nullptr);
}

// Follows both ways to the built-in icon. The double knows "friend" and returns a URL, so a
// download is tried, fails and reports false; "someone" is unknown, so no download starts and
// nothing is reported.
TEST_F(IconTest, FriendPicturesFallBackToTheBuiltInIcon)
{
    std::vector<bool> done;
    anim::Player* child = p->getPartPlayer("set_usericon_usericon_2");
    ASSERT_NE(child, nullptr);
    child->play("cell/a", 0, 0); // the cell's user icon animation
    CommonUtil::PlayerPicture who { "friend", 7, 1, 0 };
    // The stand-in fetcher answers from the texture cache: not there, so the download "failed".
    CommonUtil::setPicture(
        p, who, "set_usericon_usericon_2", [&](bool ok) { done.push_back(ok); }, -1, false);
    // Checked straight after the call, so the callback must already have run by the time
    // setPicture returns.
    EXPECT_EQ(done, std::vector<bool> { false });
    ASSERT_NE(child->getPart("user_icon"), nullptr);
    EXPECT_EQ(child->getPart("user_icon")->getChildren().size(), 1u);

    // A stranger gets the built-in icon at once, without a callback.
    CommonUtil::PlayerPicture stranger { "someone", 3, 0, 0 };
    CommonUtil::setPicture(
        p, stranger, "set_usericon_usericon_2", [&](bool ok) { done.push_back(ok); }, -1, false);
    // Still the single entry from the friend's failed download.
    EXPECT_EQ(done.size(), 1u);
    // One child after two calls: the second icon replaces the first instead of being stacked on
    // it.
    EXPECT_EQ(child->getPart("user_icon")->getChildren().size(), 1u);
}

} // namespace
