// The pack news held back by its do-not-show-again mark: until 00:00 Japan time (UTC+9) three
// days after the day it was closed on, whatever the hour of closing.
#include "game/features/shop/PackNewsDialog.h"

#include <gtest/gtest.h>

namespace {

TEST(PackNewsSuppression, LastsUntilTheJapanDayStartThreeDaysLater)
{
    // 2026-12-15 00:00 in Japan is 2026-12-14 15:00 UTC.
    const int64_t dayStart = 1797260400;
    const int64_t end = dayStart + 3 * 86400;
    // Columns: closed at (seconds from the Japan day start), expected end.
    const struct {
        int64_t at;
        int64_t end;
    } cases[] = {
        { 0, end },
        { 9 * 3600, end },
        { 86399, end },
        { 86400, end + 86400 },
        { -1, end - 86400 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PackNewsDialog::suppressionEnd((dayStart + c.at) * 1000), c.end) << c.at;
}

TEST(PackNewsSuppression, PicturesByPackKind)
{
    EXPECT_EQ(PackNewsDialog::pictureOfKind(3, 0), "ui/texture/ui_otokunews_001.png");
    EXPECT_EQ(PackNewsDialog::pictureOfKind(9, 0), "ui/texture/ui_otokunews_010.png");
    EXPECT_EQ(PackNewsDialog::pictureOfKind(5, 0), "");
    EXPECT_EQ(PackNewsDialog::pictureOfKind(15, 0), "");
}

} // namespace
