// The rolling draw's object pictures: by commodity, the letter character by its localized name,
// and the random picture drawn from the seeded engine.
#include "game/map/RollingInfo.h"
#include "engine/core/CCRandom.h"
#include "game/api/ClientState.h"
#include "game/api/QuroInfo.h"
#include "tests/game/ui/UiDoubles.h"

#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Checks which picture name RollingInfo gives for a draw result and for a random pick. The fixture
// swaps in its own ClientState, sets the localized letter name and adds two characters to the
// master table, which the lookups by character id then rely on. The random test replays one seed
// to compare two runs of names.
class RollingInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The replaced instance is kept so that TearDown can put it back before state is
        // destroyed.
        previous = ClientState::setInstance(&state);
        texts.texts["LS_TEXT_QURO_GOD_LETTER"] = "Letter God";
        addQuro(70, "Letter God");
        // One letter longer than the localized name, so a prefix match would wrongly take 71 for
        // the letter character.
        addQuro(71, "Letter Godd");
    }
    void TearDown() override { ClientState::setInstance(previous); }
    void addQuro(int id, const std::string& name)
    {
        auto* quro = new QuroMast();
        quro->quroId = id;
        quro->quroName = name;
        QuroInfo::getInstance()->quroMastMap.add(quro);
    }

    ClientState state;
    ClientState* previous = nullptr;
    uitest::Texts texts;
};

TEST_F(RollingInfoTest, PictureByCommodityAndLetterCharacter)
{
    struct Case {
        int commodityId;
        // An amount for a commodity such as 511, but a character id for 1001, where 70 gives the
        // letter and 71 the plain item.
        int countOrId;
        const char* picture;
    };
    const Case cases[] = {
        { 511, 100, "ui_rolling_object_coin" },
        { 901, 1, "ui_rolling_object_letter" },
        { 911, 3, "ui_rolling_object_event" },
        { 1001, 70, "ui_rolling_object_letter" },
        { 1001, 71, "ui_rolling_object_item" },
        // A character the table lacks is no letter.
        { 1001, 99, "ui_rolling_object_item" },
        { 1101, 5, "ui_rolling_object_item" },
        { 0, 0, "" },
        { 1002, 70, "" },
    };
    for (const Case& c : cases) {
        const std::optional<std::string> name
            = RollingInfo::getInstance()->getObjectName({ 1, c.commodityId, c.countOrId, 0 });
        EXPECT_EQ(name.value_or(""), c.picture) << c.commodityId << " " << c.countOrId;
    }
}

TEST_F(RollingInfoTest, RandomPictureFollowsTheSeedAndCoversTheThree)
{
    std::map<std::string, int> seen;
    engine::setRandomSeed(7);
    std::vector<std::string> first;
    for (int i = 0; i < 300; ++i) {
        first.push_back(RollingInfo::getInstance()->getRandomObjectName());
        ++seen[first.back()];
    }
    // Seeding again restarts the sequence, so all 300 names must repeat in the same order.
    engine::setRandomSeed(7);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(RollingInfo::getInstance()->getRandomObjectName(), first[static_cast<size_t>(i)]);
    // Three distinct names, each checked below to be one of the three allowed, together prove that
    // none is left out.
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [name, count] : seen) {
        EXPECT_TRUE(
            name == "ui_rolling_object_coin" || name == "ui_rolling_object_letter" || name == "ui_rolling_object_item")
            << name;
        // An even split would be 100 each; 60 leaves wide room for chance, and the fixed seed
        // keeps the counts repeatable.
        EXPECT_GT(count, 60) << name << ": roughly a third each";
    }
}

} // namespace
