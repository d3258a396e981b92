// The announcement ticker: banners start one at a time once the newest has played 50 frames,
// stack 60 points apart, never more than four, fade the fourth, and leave oldest first; texts of
// things that end within about 1, 2 or 3 hours are queued; the lineup filter.
#include "game/ui/BaseWnd.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/ui/UiFrameRoles.h"
#include "game/ui/UiRoles.h"
#include "tests/game/ui/UiDoubles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Each type's strip carries the text part; the banner plays 300 frames.
const char* kAnnounce = R"({"packs": [
  {"name": "strip", "parts": [{"name": "root"}, {"name": "systemfont_announce"}], "animations": [{"name": "s", "frames": 2}]},
  {"name": "anm_announce", "parts": [{"name": "root"},
     {"name": "anm_announce_mission", "type": 3, "instance": "strip/s"},
     {"name": "anm_announce_sale", "type": 3, "instance": "strip/s"},
     {"name": "anm_announce_news", "type": 3, "instance": "strip/s"}],
   "animations": [{"name": "anm_announce_mission", "frames": 300}, {"name": "anm_announce_sale", "frames": 300},
     {"name": "anm_announce_news", "frames": 300}]}]})";

// One object plays both roles, so the test fills sales, packs and lineups and reads the resulting
// texts back from the same place. The maintenance and tutorial answers are fixed and play no part
// in these tests.
class Queue final : public uirole::NoticeBoard, public uirole::SaleEvents {
public:
    long long getMaintenanceTime() const override { return 0; }
    void setMaintenanceTime(long long) override { }
    int getMaintenanceLastMinutes() const override { return -1; }
    void setMaintenanceLastMinutes(int) override { }
    void pushAnnounce(int type, const std::string& text) override { queue.push_back({ type, text }); }
    // Looks at the oldest text without taking it out; out stays untouched when the queue is empty.
    // Taking is a separate step, so a text that cannot be shown yet keeps its place.
    bool frontAnnounce(uirole::Announcement& out) const override
    {
        if (queue.empty())
            return false;
        out = queue.front();
        return true;
    }
    // Calling pop_front on an empty deque is undefined, so a caller must have had true from
    // frontAnnounce first.
    void popAnnounce() override { queue.pop_front(); }
    std::string makeSaleEndText(int target, int campaign, int hours) const override
    {
        return "sale " + std::to_string(target) + "/" + std::to_string(campaign) + " " + std::to_string(hours) + "h";
    }
    std::string makePackEndText(const std::string& product, int hours) const override
    {
        return "pack " + product + " " + std::to_string(hours) + "h";
    }
    std::string makeGachaLimitText(int hours) const override { return "quro " + std::to_string(hours) + "h"; }

    long long getActiveSaleEventId(int) const override { return 0; }
    bool hasActiveSaleEventForParam(int, int) const override { return false; }
    bool isTutorialCleared(int) const override { return true; }
    int getGachaCount(int) const override { return 0; }
    bool isOfferWallEventHeld() const override { return false; }
    // The first sale with the wanted target wins, so a second entry for the same target in sales
    // would never be seen.
    bool getActiveSale(int target, uirole::ActiveSale& out) const override
    {
        for (const uirole::ActiveSale& sale : sales)
            if (sale.saleTarget == target) {
                out = sale;
                return true;
            }
        return false;
    }
    std::vector<std::pair<std::string, long long>> getPackProductEnds() const override { return packs; }
    // Hands out a reference, so pointers taken from it stay valid just as long as the test leaves
    // lineups unchanged.
    const std::vector<uirole::GachaLineupEntry>& getGachaLineupEntries() const override { return lineups; }

    std::deque<uirole::Announcement> queue;
    std::vector<uirole::ActiveSale> sales;
    std::vector<std::pair<std::string, long long>> packs;
    std::vector<uirole::GachaLineupEntry> lineups;
};

class AnnounceTest : public uitest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked again here before registry and root are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("ui_announce", kAnnounce)), "ui_announce");
        uirole::setNoticeBoard(&notices);
        uirole::setSaleEvents(&notices);
        wnd = BaseWnd::create();
        wnd->initPlayerWithLayout(addProject("ui_map", {}), "anm_window", "window");
        root->addChild(wnd);
        // The ticker starts nothing on an inactive window, so the opening animation has to finish
        // before a test begins.
        stepFrames(6);
        ASSERT_TRUE(wnd->isActive());
    }
    void TearDown() override
    {
        // The roles hold plain pointers to notices, a member of this fixture, so they are cleared
        // before it is destroyed.
        uirole::setNoticeBoard(nullptr);
        uirole::setSaleEvents(nullptr);
        WindowTest::TearDown();
    }
    // One ticker step per frame, as the map window runs it.
    void tick(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            wnd->updateAnnounce();
            stepFrames(1);
        }
    }
    // Reads the sale part, so it fits banners of type 1. The zero-length update brings the part's
    // position up to date without moving playback on.
    float offsetOf(size_t index)
    {
        anim::Player* banner = wnd->getPlayingAnnounce(index);
        banner->update(0);
        return banner->getPart("anm_announce_sale")->getPositionY();
    }
    Queue notices;
    BaseWnd* wnd = nullptr;
};

TEST_F(AnnounceTest, BannersStackUpToFourAndLeaveOldestFirst)
{
    for (int i = 0; i < 6; ++i)
        notices.queue.push_back({ 1, "sale " + std::to_string(i) });
    tick(1);
    ASSERT_EQ(wnd->getPlayingAnnounceCount(), 1u);
    anim::Player* first = wnd->getPlayingAnnounce(0);
    EXPECT_EQ(first->getPlayAnimeKey(), "anm_announce/anm_announce_sale");
    anim::Player* strip = first->getPartPlayer("anm_announce_sale");
    EXPECT_EQ(strip->getPosition(), engine::Vec2(0, 637));
    // The text is not in the strip itself: a label is hung under its text part as the first child.
    auto* label = dynamic_cast<engine::Label*>(strip->getPart("systemfont_announce")->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "sale 0");
    EXPECT_EQ(notices.queue.size(), 5u);

    // Together with tick(1) this makes 49 frames, one short of the limit. The next three rounds
    // cross it, which starts the second banner near round 51.
    tick(48); // the newest has not reached frame 50 yet
    EXPECT_EQ(wnd->getPlayingAnnounceCount(), 1u);
    tick(3);
    ASSERT_EQ(wnd->getPlayingAnnounceCount(), 2u);
    // Index 0 is the oldest banner, and each newer start moves it on by 60 points: 0, -60, -120,
    // then -180 once four are playing.
    EXPECT_FLOAT_EQ(offsetOf(0), -60);
    EXPECT_FLOAT_EQ(offsetOf(1), 0);

    // About 162 rounds have run by now. With starts near rounds 1, 51, 101 and 151, the fourth
    // banner is already up.
    tick(110); // two more start; four play, the oldest faded
    ASSERT_EQ(wnd->getPlayingAnnounceCount(), 4u);
    EXPECT_EQ(wnd->getPlayingAnnounce(0), first);
    EXPECT_FLOAT_EQ(offsetOf(0), -180);
    EXPECT_EQ(first->getBaseOpacity(), 150);
    // The newest passes frame 50 in this stretch, so the limit of four is now all that holds the
    // fifth back. Six texts less four started leaves two waiting.
    tick(60); // no fifth while four play
    EXPECT_EQ(wnd->getPlayingAnnounceCount(), 4u);
    EXPECT_EQ(notices.queue.size(), 2u);

    // The window lets go of a finished banner, so the test keeps its own reference to be able to
    // ask for the parent afterwards.
    first->retain();
    // Round 312 lies past the first banner's 300 frames but before the second one's end near round
    // 351, so one leaves, one starts and the count is four again.
    tick(90); // the first ends: out of the list and off the window; the fifth takes its place
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_EQ(wnd->getPlayingAnnounceCount(), 4u);
    EXPECT_NE(wnd->getPlayingAnnounce(0), first);
    EXPECT_EQ(notices.queue.size(), 1u);
    first->release();
}

TEST_F(AnnounceTest, InactiveWindowsLetTheQueueWait)
{
    notices.queue.push_back({ 0, "mission" });
    wnd->setActive(false);
    tick(2);
    EXPECT_EQ(wnd->getPlayingAnnounceCount(), 0u);
    // A direct call is refused as well, with a null result, so callers have to check what they get
    // back.
    EXPECT_EQ(wnd->playAnnounce({ 0, "x" }), nullptr);
    // The text must still be here: taking it before the window is known to be active would lose
    // it.
    EXPECT_EQ(notices.queue.size(), 1u);
    wnd->setActive(true);
    tick(1);
    EXPECT_EQ(wnd->getPlayingAnnounceCount(), 1u);
    EXPECT_TRUE(notices.queue.empty());
}

TEST_F(AnnounceTest, EndsWithinAboutOneTwoOrThreeHoursAreQueued)
{
    // Each hour mark has a margin of five minutes on both sides, with the limits themselves
    // outside. For one hour that is 3,300,001 to 3,899,999 ms; 3,300,000 and 3,900,000 both give
    // 0, as does a time already past.
    const std::vector<std::pair<long long, int>> windows = { { 3'300'000, 0 }, { 3'300'001, 1 }, { 3'600'000, 1 },
        { 3'899'999, 1 }, { 3'900'000, 0 }, { 7'200'000, 2 }, { 10'800'000, 3 }, { 11'100'000, 0 }, { -5, 0 } };
    for (const auto& [left, hours] : windows)
        EXPECT_EQ(BaseWnd::getEndAnnounceHours(left), hours) << left;

    uitest::FixedClock clock(1'700'000'000'000LL);
    // Target 3 ends in exactly one hour and is announced. Target 4 has 65 minutes left, which is
    // the excluded limit, so it adds no text.
    notices.sales = { { 3, 2, clock.now + 3'600'000 }, { 4, 1, clock.now + 3'900'000 } };
    // The second pack's end is the lowest possible value. Subtracting the current time from it
    // would overflow, so it must be sorted out before any such sum.
    notices.packs = { { "jp.zq2.StagePack77", clock.now + 7'200'000 },
        { "jp.zq2.StagePack78", std::numeric_limits<long long>::min() } };
    // The third field is the end time; the entry with 0 there yields no text, while the other ends
    // in three hours.
    notices.lineups = { { 1, 10, 0, 1, 0 }, { 1, 11, clock.now + 10'800'000, 1, 0 } };
    wnd->checkAndPushEndAnnounce();
    std::vector<std::string> texts;
    for (const uirole::Announcement& a : notices.queue) {
        EXPECT_EQ(a.type, 1);
        texts.push_back(a.text);
    }
    // The order is part of the check: sales first, then packs, then lineups.
    EXPECT_EQ(texts, (std::vector<std::string> { "sale 3/2 1h", "pack jp.zq2.StagePack77 2h", "quro 3h" }));
}

TEST_F(AnnounceTest, LineupFilterKeepsOrderAndAppends)
{
    notices.lineups = { { 1, 10, 0, 1, 1 }, { 1, 11, 0, 1, 0 }, { 2, 12, 0, 1, 1 } };
    // The null entry shows that getGachaListIf empties the list first; if it stayed, the size
    // would be 3.
    std::vector<const uirole::GachaLineupEntry*> out = { nullptr };
    auto badged = [](const uirole::GachaLineupEntry* entry) { return entry->badgeFlg != 0; };
    wnd->getGachaListIf(out, badged);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->quroId, 10);
    EXPECT_EQ(out[1]->quroId, 12);
    // Appending keeps what is there and does not look for duplicates: entry 10 passes both filters
    // and is listed twice, so 2 + 2 gives 4.
    wnd->appendGachaListIf(out, [](const uirole::GachaLineupEntry* entry) { return entry->gachaId == 1; });
    EXPECT_EQ(out.size(), 4u);
}

} // namespace
