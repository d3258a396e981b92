// What the gacha list and the lineup information list show, before any table draws it: which
// banners are listed in what order, which rows a lineup becomes in each order, which layout a
// gacha's type and style pick.
#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/GachaInfo.h"
#include "game/api/PlayerData.h"
#include "game/features/gacha/GachaInfoDialog.h"
#include "game/features/gacha/GachaListDialog.h"
#include "game/master/GachaMast.h"

#include <gtest/gtest.h>

namespace {

// Checks the pure row-building functions of the two gacha dialogs against a private client state,
// with no window or server. The fixture installs its own ClientState for the length of a test, and
// the tests fill that state through its helpers before calling the static functions that read it.
// Results are reduced to plain lists of ids or row kinds, so one comparison covers both the order
// and what was left out.
class GachaRowsTest : public testing::Test {
protected:
    // The default initializer of previous has already run when this body starts, so the saved
    // pointer is not reset to null.
    GachaRowsTest() { previous = ClientState::setInstance(&state); }
    // The body runs before the members are destroyed, so the old instance is back in place before
    // state goes away.
    ~GachaRowsTest() override { ClientState::setInstance(previous); }

    GachaInfo& gacha() { return *state.getGachaInfo(); }
    static int64_t now() { return engine::Clock::getInstance()->systemMilliseconds(); }

    // An open lineup entry whose master row has the same type, with characters (quroId, badge, rate).
    void put(int gachaId, int type, const std::vector<std::tuple<int, int, std::string>>& characters = {})
    {
        auto* row = new GachaMast();
        row->gachaId = gachaId;
        row->gachaType = type;
        // The map is given the raw pointer, and the fixture does not delete the row itself.
        gacha().gachaMastMap.add(row);
        auto data = std::make_unique<GachaLineupData>();
        data->gachaId = gachaId;
        data->gachaType = type;
        // A minute on either side of now keeps the entry open for as long as a test runs.
        data->beginDate = static_cast<uint64_t>(now() - 60000);
        data->endDate = static_cast<uint64_t>(now() + 60000);
        for (const auto& [quroId, badge, rate] : characters) {
            auto entry = std::make_unique<GachaLineupMast>();
            entry->gachaId = gachaId;
            entry->quroId = quroId;
            entry->badgeFlg = badge;
            entry->rate = rate;
            data->entries.push_back(std::move(entry));
        }
        gacha().addAnyLineupData(std::move(data));
    }
    // The offsets are milliseconds from now: the defaults give a banner running at present, while
    // 10 and 20 give one that has yet to start.
    static GachaBannerData banner(int gachaId, int type, int64_t start = -1000, int64_t end = 1000)
    {
        GachaBannerData b;
        b.gachaId = gachaId;
        b.gachaType = type;
        b.startDate = now() + start;
        b.endDate = now() + end;
        return b;
    }
    static std::vector<int> ids(const std::vector<GachaBannerData>& rows)
    {
        std::vector<int> out;
        for (const GachaBannerData& row : rows)
            out.push_back(row.gachaId);
        return out;
    }
    static std::vector<int> kinds(const GachaInfoDialog::Rows& rows)
    {
        std::vector<int> out;
        for (const GachaInfoDialog::Row& row : rows)
            out.push_back(row.kind);
        return out;
    }

    ClientState state;
    ClientState* previous = nullptr;
};

TEST_F(GachaRowsTest, TheListOrdersBannersByTypeThenDescendingIdAndDropsWhatCannotBeDrawn)
{
    // The last argument decides here: 50 gets 1 and is dropped from the list, 51 gets 0 and stays.
    gacha().setSpotlightGachaPlayerData(50, 7, 1, 1); // every character of 50 drawn
    gacha().setSpotlightGachaPlayerData(51, 7, 1, 0);
    const std::vector<GachaBannerData> banners
        = { banner(1, 1), banner(5, 3), banner(7, 7), banner(2, 2), banner(8, 3), banner(6, 6), banner(40, 4),
              banner(50, 5), banner(51, 5), banner(9, 1, 10, 20), banner(11, 11), banner(3, 1, -20, -10) };
    // No beginner gacha is open: its banner is left out, and so are the banners not running now.
    EXPECT_EQ(ids(GachaListDialog::buildRows(banners, now())), (std::vector<int> { 6, 51, 8, 5, 1, 11, 2, 7 }));
    // The same banners are built again with a type 4 gacha in the lineup, so 40 now appears,
    // between types 6 and 5.
    put(40, 4);
    EXPECT_EQ(ids(GachaListDialog::buildRows(banners, now())), (std::vector<int> { 6, 40, 51, 8, 5, 1, 11, 2, 7 }));
}

TEST_F(GachaRowsTest, ALineupBecomesPairsBetweenItsExplanations)
{
    // Neither sorted by id nor led by the badge, so a builder that kept the input order would fail
    // below.
    const std::vector<std::tuple<int, int, std::string>> five
        = { { 3, 0, "" }, { 1, 0, "" }, { 5, 1, "" }, { 2, 0, "" }, { 4, 0, "" } };
    put(1, 1, five);
    put(4, 4, five);
    put(5, 5, five);
    put(6, 6, five);
    struct Case {
        int type, gachaId, featured;
        std::vector<int> kinds;
    };
    // Five characters make two full pairs (kind 5) and a half-filled one (kind 4). Types 4, 5 and
    // 6 put their own row in front (7, 9, 10), and types 5 and 6 have no closing 6. With featured
    // 2, a kind 8 row leads and only two full pairs follow.
    const Case cases[] = {
        { 1, 1, 0, { 5, 5, 4, 6 } }, { 4, 4, 0, { 7, 5, 5, 4, 6 } }, { 5, 5, 0, { 9, 5, 5, 4 } },
        { 6, 6, 0, { 10, 5, 5, 4 } }, { 1, 1, 2, { 8, 5, 5, 6 } }, { 1, 9, 0, { 6 } }, // not in the lineup
        { 3, 1, 0, { 6 } }, // the type does not match the gacha
    };
    for (const Case& c : cases)
        EXPECT_EQ(kinds(GachaInfoDialog::makeRows(c.type, c.gachaId, c.featured, 0, {})), c.kinds)
            << c.type << "/" << c.gachaId << "/" << c.featured;

    // Must come before makeRows, whose rows carry the owned flags. The sorted order 5, 1, 2, 3, 4
    // splits into (5, 1), (2, 3) and (4, none), so the owned character 2 is the first half of the
    // second pair.
    state.getPlayerData()->setPlayerQuro(2, 1, 1, 0, false, 0, 0);
    const GachaInfoDialog::Rows rows = GachaInfoDialog::makeRows(1, 1, 0, 0, {});
    // Badge first, then ids; the owned flag travels with its half.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].first->quroId, 5);
    EXPECT_EQ(rows[0].second->quroId, 1);
    EXPECT_EQ(rows[1].first->quroId, 2);
    EXPECT_TRUE(rows[1].firstOwned);
    EXPECT_FALSE(rows[1].secondOwned);
    EXPECT_EQ(rows[2].first->quroId, 4);
    EXPECT_FALSE(rows[2].second);
}

TEST_F(GachaRowsTest, TheThreeOrders)
{
    std::vector<GachaLineupMast> rows(4);
    // As text "9.00" would beat "12.00", and 2 and 4 share a rate so that only the badge separates
    // them.
    const std::tuple<int, int, const char*> data[]
        = { { 1, 0, "1.50" }, { 2, 1, "12.00" }, { 3, 0, "9.00" }, { 4, 0, "12.00" } };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].quroId = std::get<0>(data[i]);
        rows[i].badgeFlg = std::get<1>(data[i]);
        rows[i].rate = std::get<2>(data[i]);
    }
    // Sorts a fresh copy on each call, so no order inherits the result of the one before. The
    // score function gives character 3 the value 500 and the others 100.
    const auto order = [&](int sortId) {
        std::vector<GachaLineupMast> copy = rows;
        GachaInfoDialog::sortLineup(copy, sortId, [](int quroId) { return quroId == 3 ? 500 : 100; });
        std::vector<int> out;
        for (const GachaLineupMast& row : copy)
            out.push_back(row.quroId);
        return out;
    };
    EXPECT_EQ(order(0), (std::vector<int> { 2, 1, 3, 4 }));
    // Score leads, so 3 passes the badged 2; the three left at 100 fall back to badge, then id.
    EXPECT_EQ(order(1), (std::vector<int> { 3, 2, 1, 4 }));
    // Rates by value, not as text: 12.00 before 9.00 before 1.50; equal rates by badge.
    EXPECT_EQ(order(2), (std::vector<int> { 2, 4, 3, 1 }));
    // An order number outside 0 to 2 leaves the rows as they came.
    EXPECT_EQ(order(7), (std::vector<int> { 1, 2, 3, 4 }));
}

TEST_F(GachaRowsTest, TheInformationLayoutFollowsTypeAndStyle)
{
    put(20, 3);
    put(10, 3);
    put(40, 5);
    // Added before 35 although its id is lower: the letters follow descending id, not the order of
    // adding, so 35 gets b and 30 is left with the blank.
    put(30, 5);
    put(35, 5);
    struct Case {
        int type, gachaId;
        const char* layout;
    };
    // Only types 3 and 5 take a letter from the gacha's place among the open ones of its type.
    // Gacha 99 is not open and gets a blank letter, as does the third of type 5. The other types
    // name their layout without the gacha being in the lineup.
    const Case cases[] = { { 2, 1, "dlg_zqlist_info_tapi" }, { 3, 20, "dlg_zqlist_info_event_a" },
        { 3, 10, "dlg_zqlist_info_event_b" }, { 3, 99, "dlg_zqlist_info_event_ " },
        { 4, 1, "dlg_zqlist_info_beginner" }, { 6, 1, "dlg_zqlist_info_beginner" },
        { 5, 40, "dlg_zqlist_info_spotlight_a" }, { 5, 35, "dlg_zqlist_info_spotlight_b" },
        { 5, 30, "dlg_zqlist_info_spotlight_ " }, { 1, 1, "dlg_zqlist_info_quro" }, { 11, 1, "dlg_zqlist_info_quro" } };
    for (const Case& c : cases)
        EXPECT_EQ(GachaInfoDialog::layoutName(c.type, c.gachaId), c.layout) << c.type << "/" << c.gachaId;
}

} // namespace
