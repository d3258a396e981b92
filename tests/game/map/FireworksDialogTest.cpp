// The fireworks dialog: its sound at creation, the animation by type (type 5 replaces the pack
// too), and one report with result 0 when the animation has played; without the animation it
// reports on the next frame instead of never.
#include "tests/game/map/MapTestSupport.h"

#include "game/map/MapChainDialogs.h"

#include <gtest/gtest.h>

namespace maptest {
namespace {

TEST_F(MapTest, FireworksPlayTheirTypeOnceAndReportZero)
{
    const std::pair<FireworksDialog::EFireworksType, const char*> cases[] = {
        { FireworksDialog::FIREWORKS_FLAG_RAINBOW, "hanabi_all/hanabi_flag_rainbow" },
        { FireworksDialog::FIREWORKS_FLAG_HIGH, "hanabi_all/hanabi_flag_high" },
        { FireworksDialog::FIREWORKS_FLAG, "hanabi_all/hanabi_flag" },
        { FireworksDialog::FIREWORKS_PLAIN, "hanabi_all/hanabi" },
        { FireworksDialog::FIREWORKS_DINNER, "hanabi_all/hanabi_dinner" },
        { FireworksDialog::FIREWORKS_FLAG_CHANGE, "hanabi_flag_chg/hanabi_flag_chg" },
    };
    enterScene();
    for (const auto& [type, name] : cases) {
        SCOPED_TRACE(name);
        sounds.calls.clear();
        FireworksDialog* dialog = FireworksDialog::create(type);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getPlayedName(), name);
        EXPECT_EQ(sounds.calls, std::vector<std::string>({ "se 55" })) << "the sound starts at creation";
        TestMap* map = makeMap();
        std::vector<int> results;
        map->openDialogOnTop(dialog, [&results](EResultCode result) { results.push_back(static_cast<int>(result)); });
        EXPECT_TRUE(results.empty());
        runFor(0.5f);
        EXPECT_EQ(results, std::vector<int>({ 0 }));
        EXPECT_EQ(dialog->getParent(), nullptr) << "it removes itself";
        map->removeFromParent();
    }
}

} // namespace
} // namespace maptest
