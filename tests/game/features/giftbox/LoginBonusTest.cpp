// The login bonus walker over pending lists: which sheets it shows and in which layout, that it
// ends once with the flag cleared, and that it walks its own copy of the list; and the sheets'
// slots, which draw any amount a reward row may give whole.
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/NoticeInfo.h"
#include "game/app/GameManager.h"
#include "game/features/giftbox/LoginBonusDialog.h"
#include "game/map/MapChainRoles.h"
#include "game/map/MapRoles.h"
#include "game/master/LoginBonusRewardMast.h"
#include "game/ui/FeatureDirectory.h"
#include "tests/game/features/giftbox/GiftboxFixture.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/GiftSlots.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace {

using giftboxtest::GiftboxTest;

LoginBonusData bonus(int id, int type, int count, long long endDate = 0)
{
    LoginBonusData data;
    data.loginBonusId = id;
    data.loginBonusType = type;
    data.loginCount = count;
    data.endDate = endDate;
    return data;
}

class LoginBonusTest : public GiftboxTest {
protected:
    NoticeInfo& notices() { return *GameManager::getInstance()->getClientState()->getNoticeInfo(); }
    // The daily sheet, else an event sheet; null when neither is open.
    BaseDialog* openSheet()
    {
        if (BaseDialog* daily = find<LoginBonusDialog>())
            return daily;
        return find<EventLoginBonusDialog>();
    }
    // Runs the walker, closing each sheet by its back key; the layouts shown, in order.
    std::vector<std::string> walk(bool viewOnly, int& finished)
    {
        std::vector<std::string> layouts;
        LoginBonusDialog::dispLoginBonusDialogs(
            window, [&finished] { ++finished; }, viewOnly, false);
        for (int guard = 0; guard < 10 && finished == 0; ++guard) {
            BaseDialog* sheet = openSheet();
            if (sheet == nullptr)
                break;
            layouts.push_back(sheet->player->getPlayAnimeName());
            EXPECT_TRUE(runUntil([sheet] { return sheet->isActive(); }, 300));
            sheet->close(RESULT_OK);
            EXPECT_TRUE(runUntil(
                [this, sheet] { return openSheet() != sheet; },
                300));
        }
        return layouts;
    }
};

TEST_F(LoginBonusTest, TheWalkerShowsTheSheetsOfTheListInOrderAndEndsOnceWithTheFlagCleared)
{
    struct Case {
        std::vector<LoginBonusData> pending;
        bool viewOnly;
        std::vector<std::string> layouts;
    };
    const Case cases[] = {
        { {}, false, {} },
        { { bonus(2, 2, 3) }, false, {} },
        { { bonus(1, 1, 2), bonus(2, 2, 2), bonus(7, 5, 1, 100), bonus(9, 3, 1) }, false,
            { "dlg_loginbonus_2", "dlg_ev_loginbonus_2", "dlg_comeback_loginbonus" } },
        { { bonus(1, 1, 2), bonus(7, 5, 1, 100) }, false, { "dlg_loginbonus_2", "dlg_ev_loginbonus_1" } },
        { { bonus(1, 1, 2), bonus(7, 5, 1, 100), bonus(9, 3, 1) }, true, { "dlg_loginbonus_normal" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layouts.size());
        notices().loginBonuses = c.pending;
        notices().loginBonusGetFlag = true;
        int finished = 0;
        EXPECT_EQ(walk(c.viewOnly, finished), c.layouts);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(notices().loginBonusGetFlag);
    }
}

TEST_F(LoginBonusTest, ANewLoginAnswerDuringTheChainDoesNotChangeTheSheetsItShows)
{
    notices().loginBonuses = { bonus(7, 5, 1, 100), bonus(8, 6, 1, 200) };
    notices().loginBonusGetFlag = true;
    int finished = 0;
    LoginBonusDialog::dispLoginBonusDialogs(
        window, [&finished] { ++finished; }, false, false);
    EventLoginBonusDialog* first = find<EventLoginBonusDialog>();
    ASSERT_NE(first, nullptr);
    // The list is replaced while the first sheet shows.
    notices().loginBonuses = { bonus(1, 1, 1) };
    ASSERT_TRUE(runUntil([first] { return first->isActive(); }, 300));
    first->close(RESULT_OK);
    ASSERT_TRUE(runUntil(
        [this, first] {
            EventLoginBonusDialog* now = find<EventLoginBonusDialog>();
            return now != nullptr && now != first;
        },
        300))
        << "the chain goes on with its own second record";
    find<EventLoginBonusDialog>()->close(RESULT_OK);
    ASSERT_TRUE(runUntil([&finished] { return finished == 1; }, 300));
    EXPECT_EQ(find<LoginBonusDialog>(), nullptr);
}

TEST_F(LoginBonusTest, TheEventSheetsBackKeyClosesItWith103)
{
    notices().loginBonuses = { bonus(7, 5, 1, 100) };
    EventLoginBonusDialog* sheet = EventLoginBonusDialog::create(7);
    ASSERT_NE(sheet, nullptr);
    std::vector<int> results;
    ASSERT_TRUE(openAndSettle(sheet, [&](EResultCode r) { results.push_back(r); }));
    sheet->onAndroidBackKeyReleased();
    ASSERT_TRUE(runUntil([&] { return !results.empty(); }, 300));
    EXPECT_EQ(results, std::vector<int>({ 103 }));
}

// Each sheet's slots with amounts of one to four digits: every amount drawn whole (a counter of
// too few places drops the leading digit) and as the header writes a count ("9,999"), inside its
// slot's frame, its digits 9 px tall.
TEST_F(LoginBonusTest, EverySheetsSlotsDrawFourDigitAmountsWhole)
{
    const std::vector<int> given = { 9999, 1000, 7, 300 };
    // As drawn: a comma between the thousands.
    const std::vector<std::string> amounts = { "9,999", "1,000", "7", "300" };
    // columns: bonus id, its type, how many days its rows give. The total and daily bonuses share
    // one sheet (the daily's days in its slots); the event's has a sheet of its own.
    const std::vector<std::array<int, 3>> bonuses = { { 1, 1, 7 }, { 2, 2, 7 }, { 65, 5, 15 } };
    for (const auto& [id, type, days] : bonuses) {
        MastList<LoginBonusRewardMast> rows;
        for (int day = 1; day <= days; ++day) {
            rows.push_back(std::make_unique<LoginBonusRewardMast>());
            rows.back()->setData(id, day, 511, 0, given[static_cast<std::size_t>(day - 1) % given.size()]);
        }
        notices().loginBonusRewardMastMap.replace(id, std::move(rows));
    }
    notices().loginBonuses = { bonus(1, 1, 2), bonus(2, 2, 2), bonus(65, 5, 1, 100) };
    notices().loginBonusGetFlag = true;
    // The host window stands at the screen's left edge; a game window's dialogs open at its centre.
    window->setPositionX(window->getPositionX() + engine::Director::getInstance()->getVisibleSize().width / 2);
    int finished = 0;
    LoginBonusDialog::dispLoginBonusDialogs(
        window, [&finished] { ++finished; }, false, false);
    std::set<std::string> read;
    for (int guard = 0; guard < 10 && finished == 0; ++guard) {
        BaseDialog* sheet = openSheet();
        if (sheet == nullptr)
            break;
        const std::string layout = sheet->player->getPlayAnimeName();
        ASSERT_TRUE(runUntil([sheet] { return sheet->isActive(); }, 300)) << layout;
        // The stamp of the day lands and the title scene behind stops moving.
        settle(60);
        EXPECT_FALSE(shot("login_amounts_" + layout).empty());
        const fillcheck::Reading reading = fillcheck::read(sheet);
        std::set<std::string> drawn;
        for (const fillcheck::Item& item : reading.items) {
            if (item.type != fillcheck::Item::Number || item.path.find("/num_gift/") == std::string::npos)
                continue;
            drawn.insert(item.text);
            EXPECT_TRUE(std::find(amounts.begin(), amounts.end(), item.text) != amounts.end())
                << layout << ": " << item.path << " draws " << item.text;
        }
        EXPECT_TRUE(drawn.count("9,999") && drawn.count("1,000"))
            << layout << ": the four-digit amounts drawn whole, not " << testing::PrintToString(drawn);
        for (const std::string& f : fillcheck::faultsOfGiftSlots(reading, layout))
            ADD_FAILURE() << f;
        for (const std::string& f : fillcheck::faultsOfDigits(reading, layout))
            if (f.find("/num_gift/") != std::string::npos)
                ADD_FAILURE() << f;
        read.insert(layout);
        sheet->close(RESULT_OK);
        ASSERT_TRUE(runUntil(
            [this, sheet] { return openSheet() != sheet; },
            300));
    }
    EXPECT_EQ(read, (std::set<std::string> { "dlg_loginbonus_2", "dlg_ev_loginbonus_1" })) << "both sheets read";
}

TEST_F(LoginBonusTest, TheMapReachesTheSheetsThroughTheAppsRouting)
{
    notices().loginBonuses = { bonus(1, 1, 2), bonus(7, 5, 1, 100), bonus(9, 3, 1) };
    notices().loginBonuses[1].resourceId = 4;
    notices().loginBonusGetFlag = true;
    EXPECT_TRUE(maprole::mapNotices().isLoginBonusPending());
    const std::vector<maprole::HappyLogin> happy = maprole::mapFeatureState().getHappyLogins();
    ASSERT_EQ(happy.size(), 1u) << "one button per pending event bonus";
    EXPECT_EQ(happy[0].loginBonusId, 7);
    EXPECT_EQ(happy[0].resourceId, 4);

    // The happy button names its bonus by text; unreadable text names none.
    for (const auto& [argument, type] : { std::pair<const char*, int> { "7", 5 }, { "7x", 0 } }) {
        auto* sheet = dynamic_cast<EventLoginBonusDialog*>(
            createFeatureDialog("LoginBonusDialog", { { "eventId", engine::Value(argument) } }));
        ASSERT_NE(sheet, nullptr) << argument;
        EXPECT_EQ(sheet->getType(), type) << argument;
        EXPECT_EQ(sheet->player->getPlayAnimeName(), "dlg_ev_loginbonus_normal");
    }

    int done = 0;
    maprole::mapNotices().showLoginBonusDialogs(window, [&done] { ++done; });
    EXPECT_NE(find<LoginBonusDialog>(), nullptr) << "the walker's first sheet";
}

} // namespace
