// The once-a-second maintenance check and the notice it shows: thresholds, true minutes first,
// then only smaller counts, clearing long after the start, and the step with long frames.
#include "game/ui/BaseWnd.h"

#include "anim/CustomSprite.h"
#include "engine/text/CCLabel.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One object serves as both the stored announcement and the clock, so a test can set the start
// relative to the time the window reads. The time stands still unless a test changes it.
class Notices final : public uirole::NoticeBoard, public uirole::ServerClock {
public:
    long long getMaintenanceTime() const override { return start; }
    void setMaintenanceTime(long long ms) override { start = ms; }
    int getMaintenanceLastMinutes() const override { return last; }
    void setMaintenanceLastMinutes(int minutes) override { last = minutes; }
    bool hasServerTime() const override { return true; }
    long long getServerTime() const override { return now; }
    long long start = 0;
    // -1 means that no notice has been shown yet; the clearing test expects the same value back.
    int last = -1;
    long long now = 1'000'000'000;
};

// Records the notices instead of building banners.
class NoticeWnd : public BaseWnd {
public:
    static NoticeWnd* create()
    {
        auto* w = new NoticeWnd();
        if (!w->init()) {
            w->release();
            return nullptr;
        }
        w->autorelease();
        return w;
    }
    // Replaces the display step, so these windows show only what the check chose. The rule about
    // smaller counts lives in the base version and does not apply to them.
    void playMaintenanceNotice(int minutes, long long remainingMs) override
    {
        shown.push_back({ minutes, remainingMs });
    }
    std::vector<std::pair<int, long long>> shown;
};

struct ThresholdCase {
    long long ahead;
    int minutes; // -1: nothing shown
    long long remaining;
};

void PrintTo(const ThresholdCase& c, std::ostream* out)
{
    *out << "start " << c.ahead << " ms ahead";
}

// The fixture serves parameterised and plain tests alike. GetParam may be called only in the
// parameterised ones; googletest aborts the check in the others.
class MaintenanceTest : public uitest::WindowTest, public ::testing::WithParamInterface<ThresholdCase> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        uirole::setNoticeBoard(&notices);
        uirole::setServerClock(&notices);
    }
    void TearDown() override
    {
        uirole::setNoticeBoard(nullptr);
        uirole::setServerClock(nullptr);
        WindowTest::TearDown();
    }
    Notices notices;
};

TEST_P(MaintenanceTest, ThresholdsChooseTheNotice)
{
    const ThresholdCase& c = GetParam();
    NoticeWnd* wnd = NoticeWnd::create();
    // A negative ahead puts the start in the past.
    notices.start = notices.now + c.ahead;
    wnd->checkMaintenanceTimeAt(notices.now);
    if (c.minutes < 0)
        EXPECT_TRUE(wnd->shown.empty());
    else
        EXPECT_EQ(wnd->shown, (std::vector<std::pair<int, long long>> { { c.minutes, c.remaining } }));
}

// A start 90 seconds away gives the 3-minute notice and one 45 minutes away the 60-minute notice.
// Only the 30 and 60 notices pass the remaining time on; the shorter ones pass 0. Two hours ahead,
// the very moment of the start and five minutes past it show nothing.
INSTANTIATE_TEST_SUITE_P(Thresholds, MaintenanceTest,
    ::testing::Values(
        // ms until the start, minutes shown, remaining passed on
        ThresholdCase { 30'000, 1, 0 }, ThresholdCase { 90'000, 3, 0 }, ThresholdCase { 300'000, 5, 0 },
        ThresholdCase { 1'800'000, 30, 1'800'000 }, ThresholdCase { 2'700'000, 60, 2'700'000 },
        ThresholdCase { 7'200'000, -1, 0 }, ThresholdCase { 0, -1, 0 }, ThresholdCase { -300'000, -1, 0 }));

TEST_F(MaintenanceTest, LongPastStartClearsTheAnnouncement)
{
    NoticeWnd* wnd = NoticeWnd::create();
    // Eleven minutes past the start. Both the start and the last count are reset, so a later
    // announcement begins afresh.
    notices.start = notices.now - 660'000;
    notices.last = 5;
    wnd->checkMaintenanceTimeAt(notices.now);
    EXPECT_EQ(notices.start, 0);
    EXPECT_EQ(notices.last, -1);
    EXPECT_TRUE(wnd->shown.empty());
}

TEST_F(MaintenanceTest, FirstNoticeTellsTrueMinutesThenOnlySmallerCounts)
{
    // A plain BaseWnd is needed, because the recording window would skip the rules tested here.
    BaseWnd* wnd = BaseWnd::create();
    root->addChild(wnd);
    wnd->playMaintenanceNotice(60, 1'830'000); // inactive: nothing
    EXPECT_EQ(notices.last, -1);
    wnd->setActive(true);
    wnd->playMaintenanceNotice(60, 1'830'000);
    // 1830000 ms is 30.5 minutes, so the first notice stores 30 whole minutes rather than the 60
    // it was given.
    EXPECT_EQ(notices.last, 30);
    ASSERT_NE(wnd->maintenanceNoticePlayer, nullptr);
    // Ends the banner by hand; the window drops its pointer then, which lets the next check tell a
    // new banner from the old one.
    wnd->maintenanceNoticePlayer->callPlayEndCallback();
    EXPECT_EQ(wnd->maintenanceNoticePlayer, nullptr);
    // The given count of 30 is compared with the stored 30 and is not smaller, so nothing shows,
    // even though 1700000 ms is only about 28 minutes.
    wnd->playMaintenanceNotice(30, 1'700'000);
    EXPECT_EQ(wnd->maintenanceNoticePlayer, nullptr);
    wnd->playMaintenanceNotice(5, 0);
    EXPECT_EQ(notices.last, 5);
    EXPECT_NE(wnd->maintenanceNoticePlayer, nullptr);
}

TEST_F(MaintenanceTest, CheckRunsOncePerSecondDroppingTheRemainder)
{
    NoticeWnd* wnd = NoticeWnd::create();
    notices.start = notices.now + 30'000;
    std::vector<size_t> counts;
    for (int frame = 0; frame < 6; ++frame) {
        wnd->update(0.7f);
        counts.push_back(wnd->shown.size());
    }
    // The sums run 0.7, 1.4 (check, back to 0), 0.7, 1.4 and so on, giving a check every second
    // frame. If the remainder of 0.4 were carried over, the third frame would reach 1.1 and check
    // as well.
    EXPECT_EQ(counts, (std::vector<size_t> { 0, 1, 1, 2, 2, 3 }));
}

} // namespace

namespace {

// The text part sits in a player nested inside the announcement. Its name must keep this exact
// spelling, since the label is looked up by it.
const char* kMaintenanceAnnounce = R"({"packs": [
  {"name": "notice", "parts": [{"name": "root"}, {"name": "systemfont_maintennance"}],
   "animations": [{"name": "n", "frames": 2}]},
  {"name": "anm_maintenance", "parts": [{"name": "root"}, {"name": "notice_maintenance", "type": 3, "instance": "notice/n"}],
   "animations": [{"name": "maintenance", "frames": 30}]}]})";

// The two templates nest: the minutes fill "%d min", and that result fills the "%s" of the
// sentence. An unknown key comes back as its own text.
class Texts final : public uirole::TextSource {
public:
    int getLanguage() const override { return 0; }
    int getLangId() const override { return 2; }
    std::string getText(const std::string& key) const override
    {
        if (key == "LS_TEXT_NOTICE_MAINTENANCE_MIN")
            return "%d min";
        if (key == "LS_TEXT_NOTICE_MAINTENANCE")
            return "Maintenance in %s";
        return key;
    }
};

TEST_F(MaintenanceTest, BannerTextNamesTheMinutesInTheirOwnColour)
{
    // Registered before the notice is played, so that the banner can be built from it.
    ASSERT_EQ(registry()->addData(project("ui_announce", kMaintenanceAnnounce)), "ui_announce");
    Texts texts;
    uirole::setTextSource(&texts);
    BaseWnd* wnd = BaseWnd::create();
    root->addChild(wnd);
    wnd->setActive(true);
    wnd->playMaintenanceNotice(5, 0);
    ASSERT_NE(wnd->maintenanceNoticePlayer, nullptr);
    anim::Player* notice = wnd->maintenanceNoticePlayer->getPartPlayer("notice_maintenance");
    ASSERT_NE(notice, nullptr);
    engine::Node* part = notice->getPart("systemfont_maintennance");
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->getChildrenCount(), 1u);
    auto* label = dynamic_cast<engine::Label*>(part->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Maintenance in 5 min");
    // "Maintenance in " has 15 characters, so the letter at index 15 is the 5. Letter 0 is checked
    // as well, to catch a colour spread over the whole sentence.
    engine::Sprite* five = label->getLetter(15);
    engine::Sprite* first = label->getLetter(0);
    ASSERT_NE(five, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(five->getColor(), engine::Color3B(255, 81, 142));
    EXPECT_NE(first->getColor(), engine::Color3B(255, 81, 142));
    uirole::setTextSource(nullptr);
}

} // namespace
