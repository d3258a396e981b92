// Fest rank badges and stage frames, dojo bands, event end-date texts and extraId numbers.
#include "game/ui/CommonUtil.h"

#include "UiDoubles.h"
#include "tests/anim/AnimTestSupport.h"

#include <string>

namespace {

// Drives the CommonUtil helpers for fest badges, stage frames, dojo bands, end dates and extra
// ids, and checks the result from outside. The JSON project built here names the parts under test
// and gives each a starting cell. The fixture loads it into the registry and plays it, so a test
// calls a helper on that one player and then reads back part visibility or cell index. The date
// and id checks work without an animation: they swap in local doubles for texts, clock and event
// lookup, which must stay alive during the calls.
std::string badgeProject()
{
    const char* names[] = { "ui_badge_rank_fes_1", "ui_badge_rank_fes_2", "ui_badge_rank_fes_3", "ui_badge_rank_fes_10",
        "ui_badge_rank_fes_25", "ui_badge_rank_fes_50", "ui_badge_rank_fes_99", "num_rank", "ui_dialog_stage_fes-a",
        "ui_fes_txt_stage_a", "ui_dialog_stage_fes-b", "ui_fes_txt_stage_b", "ui_dialog_stage_fes-c",
        "ui_fes_txt_stage_c", "ui_dojo_belt", "certificate_1", "dojo_certificate_stamp_1" };
    std::string parts = R"({"name": "root"})", initial;
    for (const char* n : names) {
        parts += R"(, {"name": ")" + std::string(n) + R"("})";
        initial += std::string(initial.empty() ? "" : ",") + "\"" + n + R"(": {"cell": "m/c"})";
    }
    std::string cells = R"({"name": "c", "w": 2, "h": 2})";
    std::string maps;
    for (const char* map : { "ui_dojo_belt", "ui_dojo_certificate", "ui_dojo_certificate_stamp" }) {
        std::string mapCells;
        for (int i = 1; i <= 10; ++i) {
            char cell[64];
            if (std::string(map) == "ui_dojo_belt")
                std::snprintf(cell, sizeof(cell), "ui_dojo_belt_%02d", i);
            else if (std::string(map) == "ui_dojo_certificate")
                std::snprintf(cell, sizeof(cell), "certificate_%02d", i);
            else
                std::snprintf(cell, sizeof(cell), "dojo_certificate_stamp_%02d", i);
            mapCells += std::string(mapCells.empty() ? "" : ",") + R"({"name": ")" + cell + R"(", "w": 2, "h": 2})";
        }
        maps += R"(, {"name": ")" + std::string(map) + R"(", "image": "m.png", "cells": [)" + mapCells + "]}";
    }
    // Map "m" must come first with its single cell: it takes index 0, so the belts are 1 to 10,
    // the certificates 11 to 20 and the stamps 21 to 30, which cellOf() counts on.
    return R"({"cellMaps": [{"name": "m", "image": "m.png", "shape": {"width": 8, "height": 8, "color": [1, 2, 3, 255]},
      "cells": [)"
        + cells + "]}" + maps + R"(],
      "packs": [{"name": "b", "parts": [)"
        + parts + R"(], "animations": [{"name": "a", "frames": 1, "initial": {)" + initial + "}}]}]}";
}

class EventBadgeTest : public animtest::AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        // A skip or fatal failure in the base SetUp() only leaves that function, so it is checked
        // here before the registry is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(registry()->addData(project("badges", badgeProject())), "badges");
        p = player("badges");
        p->play("b/a", 0, 0);
    }
    // Lists the shown parts in the array's order, by the text after the last underscore: badge 10
    // with the number gives "10 rank".
    std::string visible()
    {
        p->pauseAtFrame(0);
        std::string out;
        for (const char* n :
            { "ui_badge_rank_fes_1", "ui_badge_rank_fes_2", "ui_badge_rank_fes_3", "ui_badge_rank_fes_10",
                "ui_badge_rank_fes_25", "ui_badge_rank_fes_50", "ui_badge_rank_fes_99", "num_rank" }) {
            anim::PartStateInfo info;
            if (p->getPartState(info, n) && info.visible)
                out += std::string(out.empty() ? "" : " ") + std::string(n).substr(std::string(n).rfind('_') + 1);
        }
        return out;
    }
    // The cell index within its map (each dojo map holds ten cells after the one of "m").
    int cellOf(const char* part)
    {
        p->pauseAtFrame(0);
        anim::PartStateInfo info;
        EXPECT_TRUE(p->getPartState(info, part));
        // Index 13 is the third certificate: (13 - 1) % 10 + 1 = 3.
        return (info.cellIndex - 1) % 10 + 1;
    }
    anim::Player* p = nullptr;
};

TEST_F(EventBadgeTest, RankBadgesByRange)
{
    // Ranks 1 and 3 show a badge of their own without the number. Others take the next limit up
    // with it: 4 gives 10, 26 gives 50. 0 lands on the 99 badge, while 150 and -2 show the number
    // alone. One player serves all cases, so each call must also undo the one before.
    const std::pair<int, const char*> cases[] = { { 3, "3" }, { 1, "1" }, { 10, "10 rank" }, { 4, "10 rank" },
        { 25, "25 rank" }, { 26, "50 rank" }, { 0, "99 rank" }, { 99, "99 rank" }, { 150, "rank" }, { -2, "rank" } };
    for (const auto& [rank, shown] : cases) {
        CommonUtil::setFestRankBadge(p, rank);
        EXPECT_EQ(visible(), shown) << rank;
    }
    CommonUtil::setFestRankBadge(nullptr, 3);
}

TEST_F(EventBadgeTest, StageFramesAndDojoBands)
{
    CommonUtil::setFestStageFrame(p, 2);
    p->pauseAtFrame(0);
    anim::PartStateInfo a, b;
    ASSERT_TRUE(p->getPartState(a, "ui_dialog_stage_fes-a"));
    ASSERT_TRUE(p->getPartState(b, "ui_fes_txt_stage_b"));
    EXPECT_FALSE(a.visible);
    EXPECT_TRUE(b.visible);

    // The samples from 30 on equal level / 10, so 59 gives 5; below that, 0 has the first belt and
    // 1 and 29 share the second.
    const std::pair<int, int> belts[] = { { 0, 1 }, { 1, 2 }, { 29, 2 }, { 30, 3 }, { 59, 5 }, { 95, 9 } };
    for (const auto& [level, belt] : belts) {
        CommonUtil::setDojoBelt(p, level);
        EXPECT_EQ(cellOf("ui_dojo_belt"), belt) << level;
    }
    // The samples follow level / 10 + 1, held at 10: 29 gives 3, 90 gives 10, and 200 gives 10
    // instead of 21. Stamps share these bands.
    const std::pair<int, int> certificates[] = { { 0, 1 }, { 9, 1 }, { 10, 2 }, { 29, 3 }, { 90, 10 }, { 200, 10 } };
    for (const auto& [level, band] : certificates) {
        CommonUtil::setDojoCertificate(p, level);
        EXPECT_EQ(cellOf("certificate_1"), band) << level;
        CommonUtil::setDojoCertificateStamp(p, level);
        EXPECT_EQ(cellOf("dojo_certificate_stamp_1"), band) << level;
    }
}

class ExtraIds : public uitest::Player {
public:
    // Covers a number, a text that only starts like one, and an unknown event, where "out" is left
    // alone.
    bool getEventExtraId(const std::string& eventId, std::string& out) const override
    {
        if (eventId == "dojo3")
            out = "3";
        else if (eventId == "odd")
            out = "3a";
        else
            return false;
        return true;
    }
};

TEST(EventTexts, EndDatesOnTheGameCalendarAndExtraIds)
{
    uitest::Texts texts(11);
    texts.texts["LS_TEXT_FORMAT_END_DATE_DOJO"] = "%d/%d %02d:%02d";
    texts.texts["LS_TEXT_FORMAT_END_DATE_CRAFT"] = "%d/%d %d:%02d";
    texts.texts["LS_TEXT_FORMAT_END_DATE"] = "%d/%d/%d(%s) %02d:%02d";
    texts.texts["LS_TEXT_MONDAY"] = "Mon";
    const long long march31At15Utc = 1711897200000LL; // 2024-03-31 15:00 UTC: 2024-04-01 00:00 on the game clock
    const long long januaryFirst2024 = 1704067200000LL; // 2024-01-01 00:00 UTC
    const long long december31Of2023 = 1703980800000LL; // 2023-12-31 00:00 UTC
    uitest::FixedClock clock(januaryFirst2024);
    // The two short formats differ in the hour, so "00:00" against "0:00" tells which key was
    // used.
    EXPECT_EQ(CommonUtil::getDojoEndDateText(march31At15Utc), "4/1 00:00");
    EXPECT_EQ(CommonUtil::getCraftEndDateText(march31At15Utc), "4/1 0:00");
    // Seen from the year before, the month and day alone would read as an end already past.
    clock.now = december31Of2023;
    EXPECT_EQ(CommonUtil::getDojoEndDateText(march31At15Utc), "2024/4/1(Mon) 00:00");
    EXPECT_EQ(CommonUtil::getCraftEndDateText(march31At15Utc), "2024/4/1(Mon) 00:00");
    clock.now = januaryFirst2024;
    // In this language the arguments begin with the month's name, so both formats open with %s;
    // the long one goes on with day and year and has no weekday.
    texts.language = 0;
    texts.texts["LS_TEXT_FORMAT_END_DATE_DOJO"] = "%s %d %02d:%02d";
    EXPECT_EQ(CommonUtil::getDojoEndDateText(march31At15Utc), "Apr. 1 00:00");
    texts.texts["LS_TEXT_FORMAT_END_DATE"] = "Ends %s %d, %d %02d:%02d";
    clock.now = december31Of2023;
    EXPECT_EQ(CommonUtil::getDojoEndDateText(march31At15Utc), "Ends Apr. 1, 2024 00:00");

    // Nothing hands this object over: declaring it is enough for CommonUtil's lookups to be
    // answered by it.
    ExtraIds events;
    EXPECT_EQ(CommonUtil::getEventExtraId("none"), "1");
    EXPECT_EQ(CommonUtil::getEventExtraIdNumber("none"), 1);
    EXPECT_EQ(CommonUtil::getEventExtraIdNumber("dojo3"), 3);
    EXPECT_EQ(CommonUtil::getEventExtraIdNumber("odd"), 1); // not a number: the default
}

} // namespace
