// What the garden added to a character's score, where a player reads it: on the character's page
// and on the garden's result; each word of the score's parts drawn tall enough to read at the
// default window.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/features/collection/ZqlistDialogs.h"
#include "game/features/garden/GardeningResultDialogs.h"
#include "game/map/MapWndNormal.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/garden/GardenedCharacter.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FeatureWalk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One id serves the helper that adds the character and the create calls of both dialogs, so the
// page and the result speak of the same character.
constexpr int kQuro = 9001;

class GardenBonusWordsWalk : public featureroad::FeatureWalkTest {
protected:
    GardenBonusWordsWalk()
        : FeatureWalkTest("garden")
    {
    }
    // Each word part, drawn, with letters of at least the least height.
    void expectReadable(anim::Player* owner, const std::vector<std::string>& words)
    {
        // The surface is read once and each word's box is measured against that one frame, so the
        // caller has to let the dialog draw before it calls.
        const testsupport::Frame frame = testsupport::Frame::readSurface();
        for (const std::string& name : words) {
            SCOPED_TRACE(name);
            anim::CustomSprite* word = owner != nullptr ? owner->getPart(name) : nullptr;
            // A fatal assertion here leaves this helper and skips the words after it, but the test
            // that called it goes on. A null owner gives a null word, so it ends here too, under
            // the name of the word.
            ASSERT_NE(word, nullptr);
            ASSERT_TRUE(featureroad::drawsWord(word)) << "the word is drawn";
            EXPECT_GE(featureroad::letterHeight(frame, walk::drawnBox(word)), featureroad::kLeastLetterHeight);
        }
    }
};

TEST_F(GardenBonusWordsWalk, TheScoresPartsReadOnTheCharactersPageAndTheGardensResult)
{
    launch();
    MapWndNormal* host = walkToMap();
    ASSERT_NE(host, nullptr);
    gardentest::addGardenedCharacter(kQuro);

    ZqlistDetailDialog* page = ZqlistDetailDialog::create(kQuro, 0);
    ASSERT_NE(page, nullptr);
    host->openDialogOnTop(page, nullptr);
    ASSERT_TRUE(runUntil([page] { return page->isActive(); }));
    // Sixty more frames run after the dialog turns active, because the letters are measured from
    // the drawn surface and not from the dialog's state.
    frames.steps(60);
    shot("character_page_garden_bonus");
    anim::Player* content = page->getContentPlayer();
    ASSERT_NE(content, nullptr);
    anim::Player* plate = content->getPartPlayer("ui_zqlist_score_parentheses_1");
    ASSERT_NE(plate, nullptr) << "the score's parts show";
    expectReadable(plate, { "ui_txt_detail_score_level", "ui_txt_detail_score_garden" });
    // The second name is tried only when the first cannot be tapped. The wait below keeps the page
    // from standing on the surface when the result's words are measured.
    ASSERT_TRUE(tapPart("button_common_close2_1_1", 30) || tapPart("button_common_close2_1", 30));
    ASSERT_TRUE(waitGone<ZqlistDetailDialog>());

    GardeningResultScoreUpDialog* result = GardeningResultScoreUpDialog::create(kQuro, 20);
    ASSERT_NE(result, nullptr);
    host->openDialogOnTop(result, nullptr);
    ASSERT_TRUE(runUntil([result] { return result->isActive(); }));
    frames.steps(60);
    shot("garden_result_garden_bonus");
    expectReadable(result->getResultPlayer(), { "ui_txt_detail_score_level_1", "ui_txt_detail_score_level_2",
                                                  "ui_txt_detail_score_garden_1", "ui_txt_detail_score_garden_2" });
}

} // namespace
