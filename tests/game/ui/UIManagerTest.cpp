// Shared builders: set animation types by layout row, gacha-item icon kinds, companion-set parts.
#include "game/ui/UIManager.h"

#include "game/ui/UiFrameRoles.h"
#include "tests/game/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct SetTypesCase {
    int table;
    int row;
    std::array<int, 3> expected;
};

class SetAnimeTypesTest : public ::testing::TestWithParam<SetTypesCase> { };

TEST_P(SetAnimeTypesTest, EachMemberTakesTheEntryItsRowNames)
{
    const SetTypesCase& c = GetParam();
    UIManager* ui = UIManager::getInstance();
    int a = -1, b = -1, d = -1;
    switch (c.table) {
    case 1:
        ui->getSetAnimeTypes1(c.row, a, b, d);
        break;
    case 2:
        ui->getSetAnimeTypes2(c.row, a, b, d);
        break;
    case 3:
        ui->getSetAnimeTypes3(c.row, a, b, d);
        break;
    case 4:
        ui->getSetAnimeTypes4(c.row, a, b, d);
        break;
    default:
        ui->getSetAnimeTypes5(c.row, a, b, d);
        break;
    }
    EXPECT_EQ((std::array<int, 3> { a, b, d }), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, SetAnimeTypesTest,
    ::testing::Values(
        // table, layout row, the three members
        SetTypesCase { 2, 0, { 40, 41, 41 } }, SetTypesCase { 2, 7, { 40, 41, 41 } },
        SetTypesCase { 2, -1, { 40, 41, 41 } }, SetTypesCase { 1, 1, { 37, 37, 36 } },
        SetTypesCase { 3, 2, { 34, 34, 34 } }, SetTypesCase { 4, 3, { 30, 30, 30 } },
        SetTypesCase { 5, 0, { 43, 44, 44 } }));

TEST(UIManagerIcons, KnownKindsAnswerTrueEvenWithoutAPlayer)
{
    UIManager* ui = UIManager::getInstance();
    for (int kind : { 11, 12, 13, 21, 22, 23, 31, 32, 33, 101, 102 })
        EXPECT_TRUE(ui->setGachaItemIcon(nullptr, "icon", kind)) << kind;
    for (int kind : { 0, 14, 34, 100, 103 })
        EXPECT_FALSE(ui->setGachaItemIcon(nullptr, "icon", kind)) << kind;
    EXPECT_EQ(ui->setOtomoSetIcons(nullptr, 5), nullptr);
}

class CompanionBook final : public uirole::CharacterBook {
public:
    int getCompanionSetNumber(int quroId) const override { return quroId == 7 ? 3 : 0; }
};

class CompanionSetTest : public uitest::WindowTest { };

TEST_F(CompanionSetTest, ShowsTheCharactersSetPartOrTheFirst)
{
    const char* json = R"({"packs": [
      {"name": "mark", "parts": [{"name": "root"}], "animations": [{"name": "m", "frames": 1}]},
      {"name": "p", "parts": [{"name": "root"},
        {"name": "otomoset_ro_1", "type": 3, "instance": "mark/m"}, {"name": "otomoset_ro_2", "type": 3, "instance": "mark/m"},
        {"name": "otomoset_ro_3", "type": 3, "instance": "mark/m"}, {"name": "otomoset_ro_4", "type": 3, "instance": "mark/m"}],
       "animations": [{"name": "a", "frames": 2}]}]})";
    ASSERT_EQ(registry()->addData(project("ui_otomo", json)), "ui_otomo");
    CompanionBook book;
    uirole::setCharacterBook(&book);
    anim::Player* p = player("ui_otomo");
    p->play("p/a", 0, 0);
    auto shown = [&] {
        p->update(1.0f / 30);
        std::string names;
        for (int i = 1; i <= 4; ++i) {
            anim::PartStateInfo state;
            const std::string name = "otomoset_ro_" + std::to_string(i);
            if (p->getPartState(state, name) && state.visible)
                names += std::to_string(i);
        }
        return names;
    };
    EXPECT_NE(UIManager::getInstance()->setOtomoSetIcons(p, 7), nullptr);
    EXPECT_EQ(shown(), "3");
    UIManager::getInstance()->setOtomoSetIcons(p, 8);
    EXPECT_EQ(shown(), "1");
    uirole::setCharacterBook(nullptr);
}

} // namespace
