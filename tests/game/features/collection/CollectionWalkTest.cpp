// The character detail, origin and level-up dialogs over the real app: the booted game's map
// hosts them, touches drive them, the embedded server answers the level-up; a picture per screen.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"
#include "game/api/PlayerData.h"
#include "game/api/QuroInfo.h"
#include "game/api/ConfigInfo.h"
#include "game/api/PlayerInfo.h"
#include "game/features/collection/ItemUseDialogs.h"
#include "game/features/collection/CollectionServices.h"
#include "game/features/collection/QuroListSortDialog.h"
#include "game/features/collection/MyQuroManager.h"
#include "game/features/collection/QuroStatusBox.h"
#include "engine/core/CCEventListener.h"
#include "game/api/TutorialInfo.h"
#include "game/puzzle/Quro.h"
#include "engine/director/CCDirector.h"
#include "engine/text/CCLabel.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/features/collection/ZqlistDialogs.h"
#include "game/ui/ListLayer.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/ServerRequest.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/GaugeSprite.h"
#include "game/ui/NumberSpriteCell.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/game/features/collection/CollectionMapWalk.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/FillCheck.h"
#include "tests/support/features/LabelWords.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Shorthand for the shared master data. It hands out a reference on purpose: the tests put edited
// records in through quroMastMap.replace, and every dialog built afterwards reads those.
QuroInfo& quros()
{
    return *QuroInfo::getInstance();
}

// The walk the tests below build on. Its state is two optionals: levelUpCode steers what the
// client gets back for a level-up, and closedWith holds how the dialog last opened through
// openOnMap ended. Touches move the dialogs on, and the waits watch these values or look the
// dialogs up by type.
class CollectionWalk : public CollectionMapWalk {
protected:
    // A test may set the level-up's answer code.
    void editAnswer(const std::string& path, ServerResponse& response) override
    {
        // The hook of the base class calls this for each request after its path is recorded. Any
        // path but the level-up's, and a level-up without a code set, keeps the server's answer
        // untouched.
        if (path != "/quro/levelUpQuro" || !levelUpCode)
            return;
        rapidjson::Document answer;
        answer.Parse(response.data.c_str());
        // RapidJSON's AddMember appends without looking for an equal name. With the old member
        // left in, the answer would hold the code twice and a lookup could still find the server's
        // value.
        answer.RemoveMember("systemResultCode");
        // Just the code changes. The rest of the body stays what the server wrote, so with code
        // 10016 the client gets a refusal around a level-up the server has worked out.
        answer.AddMember("systemResultCode", *levelUpCode, answer.GetAllocator());
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        answer.Accept(writer);
        response.data = buffer.GetString();
    }

    // Gives the player character 1 on both sides (a new player owns none) and coins enough.
    int firstOwned()
    {
        // The embedded server is reached through HttpInfo and changed directly. No request goes
        // out for this, so the recorded paths and count() know nothing of the grant.
        InsideServer& server = GameManager::getInstance()->getHttpInfo()->getServer();
        std::vector<int32_t> achieved;
        server.getPlayerLogic().grantQuro(1, achieved);
        // The database may hold no player record, in which case the server's coins stay as they
        // are. The client's copy below is set either way.
        if (ServerPlayerEntity* entity = server.getPlayerDatabase().player.get())
            entity->freeCoin = 100000;
        // Level 1, skill points 1 and deck position -1, which means not in the deck: the power-up
        // test passes 0 there for the character it puts in the first seat.
        player().setPlayerQuro(1, 1, 1, -1, false, 0, 0);
        player().setCoin(100000);
        return 1;
    }

    // Whether a part shows once the frame that applies visibility has run.
    bool shows(anim::Player* owner, const char* part)
    {
        // A null owner and a part the player lacks both read as not shown, so a test for a hidden
        // part also holds where the part is absent altogether.
        frames.steps(2);
        anim::CustomSprite* sprite = owner != nullptr ? owner->getPart(part) : nullptr;
        return sprite != nullptr && sprite->isVisible();
    }
    void closeAndWait(BaseWnd* dialog)
    {
        // Works for a dialog opened through openOnMap, whose callback fills closedWith. A dialog
        // opened by a touch never writes it, and the wait would go by that other dialog's result.
        dialog->close(RESULT_OK);
        runUntil([this] { return closedWith.has_value(); });
    }

    // Puts the dialog over the map and waits until it takes touches. The old result is cleared
    // first, or the next wait on closedWith would end at once with the previous dialog's result.
    // The dialog is returned even when the wait runs out, so a test that depends on it being
    // active asserts that itself.
    template <class T> T* openOnMap(MapWndNormal* map, T* dialog)
    {
        closedWith.reset();
        map->openDialogOnTop(dialog, [this](EResultCode result) { closedWith = result; });
        runUntil([dialog] { return dialog->isActive(); });
        return dialog;
    }

    // Empty leaves the server's answer alone. Zero is a value like any other here: the answer is
    // rewritten with code 0, the plain success.
    std::optional<int> levelUpCode;
    // Empty as long as the dialog given to openOnMap stands. Confirmations that open over it by
    // touch leave it empty when cancelled, which is how a test tells that the dialog beneath is
    // still open.
    std::optional<EResultCode> closedWith;
};

// One chain through the dialogs: detail, origin, back to detail, confirmation, result, and the
// confirmation again. Each touch needs the dialog the step before brought up, so the steps cannot
// be reordered, and the waits between them keep a touch from reaching a dialog that is not active
// yet.
TEST_F(CollectionWalk, DetailOriginAndLevelUpByTouches)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    const int quroId = firstOwned();
    ASSERT_NE(quroId, 0) << "a new player owns a character";
    PlayerQuroData* owned = player().getPlayerQuro(quroId);
    // Level and coins are copied out before the request. After the answer the record is looked up
    // again, so the comparison does not rest on this pointer still showing the current one.
    const int level = owned->level;
    const int coins = player().getCoin();

    auto* detail = openOnMap(map, ZqlistDetailDialog::create(quroId, 0));
    ASSERT_TRUE(detail->isActive());
    EXPECT_FALSE(shot("detail").empty());

    ASSERT_TRUE(tapPart("button_common_info_1"));
    auto* origin = find<ZqlistOriginDetailDialog>();
    ASSERT_NE(origin, nullptr) << "the origin story over the page";
    ASSERT_TRUE(runUntil([origin] { return origin->isActive(); }));
    EXPECT_GE(origin->getProfileFontSize(), 16);
    EXPECT_FALSE(shot("origin").empty());
    {
        // The page tells the character's story under its name, not the name again, and its
        // picture shows the character, not a blank disc over a number.
        anim::Player* page = origin->player->getPartPlayer("dlg_zqlist_2_dlg_zqlist_2_1");
        ASSERT_NE(page, nullptr);
        std::string name, story;
        featureroad::collectDrawnWords(page->getPart("gacha_name_gacha_name_1"), name);
        // The story is spread over nine text parts, gathered here into one string. The name
        // gathered above is the measure for it below: with a name of size 2 the story needs at
        // least 7, so the name repeated on a line or two does not pass for a story.
        for (int line = 1; line <= 9; ++line)
            featureroad::collectDrawnWords(page->getPart("systemfont_" + std::to_string(line)), story);
        EXPECT_FALSE(name.empty()) << "the name";
        EXPECT_GT(featureroad::wordsOf(story).size(), 3 * featureroad::wordsOf(name).size()) << "the story: " << story;
        EXPECT_EQ(story.find("0004"), std::string::npos);
        anim::CustomSprite* picture = page->getPart("ui_org_img");
        ASSERT_NE(picture, nullptr);
        const engine::Rect box = walk::drawnBox(picture);
        // No frame runs between measuring the box and reading the surface, so the pixel looked at
        // belongs to the place just measured.
        const testsupport::Frame frame = testsupport::Frame::readSurface();
        // The disc's middle: the character is drawn there.
        const auto middle = frame.at(static_cast<int>(box.getMidX()), static_cast<int>(box.getMidY()));
        // Blank means all three channels above 240. A light but coloured pixel such as 250, 250,
        // 200 still counts as the character.
        EXPECT_FALSE(middle.r > 240 && middle.g > 240 && middle.b > 240) << "a blank disc where the character stands";
        // Nothing of it drawn over anything else (the title over the name).
        for (const std::string& fault : fillcheck::faultsOf(fillcheck::read(origin), "origin", frame))
            ADD_FAILURE() << fault;
    }
    ASSERT_TRUE(tapPart("button_common_close2_1"));
    // Waits for both, the origin gone and the page beneath active again, because the next touch
    // goes to a button of that page.
    ASSERT_TRUE(runUntil([this] { return find<ZqlistOriginDetailDialog>() == nullptr && find<ZqlistDetailDialog>()->isActive(); }));

    ASSERT_TRUE(tapPart("button_zqlist_levelup_1"));
    auto* confirm = find<ZqlistLevelUpConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(runUntil([confirm] { return confirm->isActive(); }));
    EXPECT_FALSE(shot("levelup_confirm").empty());
    // Every owned character stands at level 1: the first level-up is free.
    const int price = ZqlistLevelUpConfirmDialog::getPrice(quroId, false);
    EXPECT_EQ(price, level > 1 ? price : 0);

    ASSERT_TRUE(tapPart("button_common_ok_1", 2));
    // A second touch while the request is out sends nothing.
    tapPart("button_common_ok_1", 2);
    // The request, its answer and the opening of the result all lie within this wait. The second
    // touch above may land or not; what matters is the count below, which stays at one.
    ASSERT_TRUE(runUntil([this] { return find<ZqlistLevelUpDialog>() != nullptr && find<ZqlistLevelUpDialog>()->isActive(); }, 900));
    EXPECT_EQ(count("/quro/levelUpQuro"), 1);
    EXPECT_EQ(player().getPlayerQuro(quroId)->level, level + 1);
    EXPECT_EQ(player().getCoin(), coins - price);
    EXPECT_FALSE(shot("levelup_result").empty());

    // Closing the result reopens the confirmation for the next level while one is possible.
    ASSERT_TRUE(tapPart("button_common_close2_"));
    // At the character's limit no confirmation comes back and there is nothing to cancel. The wait
    // after this block then ends at once, as no confirmation is found.
    if (player().canLevelUpQuro(quroId)) {
        ASSERT_TRUE(runUntil([this] {
            auto* again = find<ZqlistLevelUpConfirmDialog>();
            return again != nullptr && again->isActive();
        }));
        ASSERT_TRUE(tapPart("button_common_cancel_1"));
    }
    ASSERT_TRUE(runUntil([this] { return find<ZqlistLevelUpConfirmDialog>() == nullptr; }));
    EXPECT_EQ(count("/quro/levelUpQuro"), 1) << "a cancelled confirmation sends nothing";
}

// A level-up as the detail page leads to it, at a level with a price: the confirmation's coin
// stands right after its price, and the result's title stands clear of the character's name.
TEST_F(CollectionWalk, LevelUpPriceBesideItsCoinAndTitleClearOfTheName)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    const int quroId = firstOwned();
    // Past the first level-up, which is free: level 3 costs 300 coins.
    player().setPlayerQuro(quroId, 3, 1, -1, false, 0, 0);
    const int price = ZqlistLevelUpConfirmDialog::getPrice(quroId, false);
    // Asserted rather than expected: the digits compared below are the text \"300\", and the gap
    // to the coin is measured from the end of that number.
    ASSERT_EQ(price, 300);

    openOnMap(map, ZqlistDetailDialog::create(quroId, 0));
    ASSERT_TRUE(tapPart("button_zqlist_levelup_1"));
    auto* confirm = find<ZqlistLevelUpConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(runUntil([confirm] { return confirm->isActive(); }));
    frames.steps(5);
    shot("levelup_price");
    anim::Player* content = confirm->player->getPartPlayer("dlg_zqlist_levelup_dlg_zqli_1");
    ASSERT_NE(content, nullptr);
    NumberSpriteCell* shown = walk::counterUnder(content->getPart("num_set_right_num_6digit_1"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(walk::drawnDigits(shown), "300");
    const engine::Rect coin = walk::drawnBox(content->getPart("num_coin"));
    const engine::Rect digits = walk::digitsBox(shown);
    EXPECT_FALSE(coin.intersectsRect(digits)) << "the coin over the price";
    EXPECT_GE(coin.getMinX(), digits.getMaxX()) << "the coin after the price";
    // The coin must start where the digits end or up to 20 units further right. With digits ending
    // at x 400 it may start anywhere from 400 to 420.
    EXPECT_LE(coin.getMinX() - digits.getMaxX(), 20.0f) << "the coin beside the price";

    ASSERT_TRUE(tapPart("button_common_ok_1", 2));
    ASSERT_TRUE(runUntil(
        [this] { return find<ZqlistLevelUpDialog>() != nullptr && find<ZqlistLevelUpDialog>()->isActive(); }, 900));
    frames.steps(5);
    shot("levelup_named");
    auto* result = find<ZqlistLevelUpDialog>();
    anim::Player* body = result->player->getPartPlayer("dlg_levelup_levelup_1");
    ASSERT_NE(body, nullptr);
    anim::CustomSprite* title = body->getPart("word_label");
    ASSERT_TRUE(title != nullptr && walk::isShown(title)) << "the result's title";
    const engine::Rect titleBox = walk::drawnBox(title);
    anim::Player* plate = body->getPartPlayer("gacha_name_gacha_name_1");
    ASSERT_NE(plate, nullptr);
    // Counts the visible labels that were compared. Children that are no labels, and hidden
    // labels, are passed over.
    int names = 0;
    for (const char* line : { "systemfont_name_1", "systemfont_name_2" })
        for (engine::Node* child : plate->getPart(line)->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label != nullptr && walk::isShown(label)) {
                ++names;
                EXPECT_FALSE(titleBox.intersectsRect(walk::drawnBox(label))) << label->getString() << " under the title";
            }
    // Without this count, a plate with no visible label would pass, since the loop would have had
    // nothing to compare with the title.
    EXPECT_EQ(names, 2) << "the name and the production";
}

// The detail page's name and production, each production of the master data in turn, stand left
// of its Info button: the longest ("ヘックスガーデン物語", "Hex Garden Tales") ran under it.
TEST_F(CollectionWalk, TheNameAndProductionStandClearOfTheInfoButton)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    const int quroId = firstOwned();
    ASSERT_NE(quroId, 0);
    // Each production name once, in the order in which the map yields it first. Many characters
    // share a production, and one page per distinct name is enough to measure its width.
    std::vector<std::string> productions;
    for (const auto& [id, row] : quros().quroMastMap)
        if (std::find(productions.begin(), productions.end(), row->productionName) == productions.end())
            productions.push_back(row->productionName);
    ASSERT_FALSE(productions.empty());
    for (const std::string& production : productions) {
        // A copy of the character's record with another production. The id is kept, so replace
        // puts it in the place of the character's own entry, and the next round copies from this
        // one.
        auto* edited = new QuroMast(*quros().getQuroMast(quroId));
        edited->productionName = production;
        quros().quroMastMap.replace(edited);
        // Opened after the replacement and closed at the end of the round. Each production
        // therefore gets a page built from its own record, and touch order or leftovers of an
        // earlier page play no part.
        auto* detail = openOnMap(map, ZqlistDetailDialog::create(quroId, 0));
        anim::Player* content = detail->getContentPlayer();
        ASSERT_NE(content, nullptr);
        anim::Player* info = content->getPartPlayer("button_common_info_1");
        // The button's normal face is measured rather than the whole button player, so the box is
        // that of the picture the player sees.
        anim::CustomSprite* face = info != nullptr ? info->getPart("normal") : nullptr;
        ASSERT_TRUE(face != nullptr && walk::isShown(face)) << "the Info button's face";
        const engine::Rect button = walk::drawnBox(face);
        anim::Player* plate = content->getPartPlayer("gacha_name_gacha_name_1");
        ASSERT_NE(plate, nullptr);
        int lines = 0;
        for (const char* line : { "systemfont_name_1", "systemfont_name_2" })
            for (engine::Node* child : plate->getPart(line)->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child); label != nullptr && walk::isShown(label)) {
                    ++lines;
                    EXPECT_FALSE(walk::drawnBox(label).intersectsRect(button))
                        << "\"" << label->getString() << "\" under the Info button";
                }
        // Both lines must have been measured. A production that drew no label would otherwise slip
        // through without a single comparison.
        EXPECT_EQ(lines, 2) << production;
        closeAndWait(detail);
    }
}

// Sends the level-up once per answer code and compares result, level and coins with what stood
// before. The embedded server grants the level on its side in any case; the rewritten code decides
// what the client makes of the answer.
TEST_F(CollectionWalk, OnlyAPlainSuccessGrantsTheLevel)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    const int quroId = firstOwned();
    ASSERT_NE(quroId, 0);
    struct Case {
        int code;
        EResultCode closed;
        bool levelled;
    };
    // 10017: the sale ended; 10015, 10016 and 10027 reach the requester too but grant nothing.
    const Case cases[] = { { 10016, RESULT_CANCEL, false }, { 10027, RESULT_CANCEL, false },
        { 10017, ZqlistLevelUpConfirmDialog::RESULT_SALE_ENDED, false }, { 0, RESULT_OK, true } };
    for (const Case& c : cases) {
        // Set before the request goes out, because editAnswer reads it when the answer comes in.
        // The three values below are read afresh in each round, so a case placed after a
        // successful one would compare with the raised level.
        levelUpCode = c.code;
        const int level = player().getPlayerQuro(quroId)->level;
        const int coins = player().getCoin();
        const int price = ZqlistLevelUpConfirmDialog::getPrice(quroId, false);
        auto* confirm = openOnMap(map, ZqlistLevelUpConfirmDialog::create(quroId));
        ASSERT_TRUE(confirm->isActive()) << c.code;
        // Starts the check the way the dialog does it, but without a touch. With coins enough it
        // sends the request, and the dialog goes inactive within this very call.
        confirm->doCoinCheck(quroId);
        EXPECT_FALSE(confirm->isActive()) << "inactive while the request is out";
        ASSERT_TRUE(runUntil([this] {
            // The condition does work as well: a message put up over the confirmation is closed as
            // soon as it takes touches, so that the confirmation can go on to its own result.
            // Cases without a message just wait.
            if (auto* message = find<CommonDialog>(); message != nullptr && message->isActive())
                message->close(RESULT_OK);
            return closedWith.has_value();
        }, 900)) << c.code;
        EXPECT_EQ(*closedWith, c.closed) << c.code;
        EXPECT_EQ(player().getPlayerQuro(quroId)->level, c.levelled ? level + 1 : level) << c.code;
        EXPECT_EQ(player().getCoin(), coins - (c.levelled ? price : 0)) << c.code;
        frames.steps(30);
    }
}

// Walks the edge of the coin check from both sides, one coin short and then exactly enough, on the
// same open confirmation. The second half shows that a refused check leaves the dialog fit for
// another try.
TEST_F(CollectionWalk, TooFewCoinsKeepTheConfirmationOpenAndSendNothing)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    const int quroId = firstOwned();
    ASSERT_NE(quroId, 0);
    PlayerQuroData* owned = player().getPlayerQuro(quroId);
    // Changed in the client's record itself, which the price is worked out from. At level 1 the
    // price would be 0 and no amount of coins could fall short.
    owned->level = 2;
    const int price = ZqlistLevelUpConfirmDialog::getPrice(quroId, false);
    ASSERT_GT(price, 0) << "a character above level 1 ends the free level-up";
    // Coins reserved for pre-game items do not count.
    player().setCoin(price + 10);
    // Of price + 10 coins 11 are reserved, which leaves price - 1, one too few. With 10 reserved
    // further down exactly the price is left, and that is enough.
    player().setPendingItemCoin(11);
    auto* confirm = openOnMap(map, ZqlistLevelUpConfirmDialog::create(quroId));
    confirm->doCoinCheck(quroId);
    // Time for a request to go out if one had been made. Without these frames the zero count below
    // would say little.
    frames.steps(120);
    // The shortage opens the coin shop over the confirmation; closed by touch, the confirmation
    // takes touches again.
    if (BaseDialog* shop = walk::topDialog(); shop != nullptr && shop != confirm) {
        // Reached when another dialog stands on top of the confirmation. With no shop opened the
        // block is skipped, and the confirmation has to be active by itself.
        const auto close = walk::dismissPoint(shop);
        ASSERT_TRUE(close.has_value()) << "the coin shop's close";
        tapAt(close->x, close->y);
        frames.steps(120);
    }
    EXPECT_TRUE(confirm->isActive());
    EXPECT_FALSE(confirm->isRequestSent());
    EXPECT_EQ(count("/quro/levelUpQuro"), 0);
    player().setPendingItemCoin(10);
    confirm->doCoinCheck(quroId);
    // Looked at right after the call, with no frame between: the flag is raised by doCoinCheck
    // itself, not by the answer.
    EXPECT_TRUE(confirm->isRequestSent());
}

// What the detail page shows for a character, from the player's copy and the master record.
TEST_F(CollectionWalk, DetailShowsLevelLimitScoresAndSkillBlocks)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    const int quroId = firstOwned();
    ASSERT_NE(quroId, 0);
    const QuroMast* quro = quros().getQuroMast(quroId);
    ASSERT_NE(quro, nullptr);
    PlayerQuroData* owned = player().getPlayerQuro(quroId);

    struct Case {
        int addLimit;
        bool doubled;
        int baseScore; // with growth 0 and level 1, the plain score
        const char* shown;
        const char* hidden;
    };
    // The rows go in pairs, one on either side of a switch: added limit 2 against 0, score 999
    // against 1000, doubled score 998 against 1000. What one row shows, its partner hides, so a
    // cell left visible after the switch is caught.
    const Case cases[] = {
        { 2, false, 999, "num_quro_level_limit-break", "num_quro_level_max" },
        { 0, false, 999, "num_quro_level_max", "num_quro_level_limit-break" },
        { 0, false, 999, "num_score", "num_quro_score_4digit" },
        { 0, false, 1000, "num_quro_score_4digit", "num_score" },
        // The score-up character's score is doubled: 998 and 1000.
        { 0, true, 499, "num_quro_score_double", "num_quro_score_double_4digit" },
        { 0, true, 500, "num_quro_score_double_4digit", "num_quro_score_double" },
    };
    for (const Case& c : cases) {
        // From the second round on this copies the record of the round before. Both score fields
        // are set each time, so nothing of the earlier case carries over.
        auto* edited = new QuroMast(*quro);
        edited->baseScore = c.baseScore;
        edited->growthScore = 0;
        quros().quroMastMap.replace(edited);
        // After the replacement the map holds the new record, so the pointer is fetched again
        // before anything is read or copied through it.
        quro = quros().getQuroMast(quroId);
        owned->addLimitLevel = c.addLimit;
        owned->addScore = 0;
        owned->level = 1;
        player().setScoreUpQuroId(c.doubled ? quroId : 0);
        // Worked out by the game for the failure text. What the test checks is which parts show,
        // not this number.
        const int score = player().getQuroScoreInStage(quroId, true);
        auto* detail = openOnMap(map, ZqlistDetailDialog::create(quroId, 0));
        anim::Player* content = detail->getContentPlayer();
        ASSERT_NE(content, nullptr);
        const std::string what = std::string(c.shown) + " at " + std::to_string(score);
        EXPECT_TRUE(shows(content, c.shown)) << what;
        EXPECT_FALSE(shows(content, c.hidden)) << what;
        EXPECT_EQ(shows(content, "badge_score_double"), c.doubled) << what;
        closeAndWait(detail);
    }
    // The choice lives in the shared player data. Cleared here, it does not double the score on
    // the page opened next.
    player().setScoreUpQuroId(0);

    // A character without a map skill (its map skill taken off here): that block stays empty, no
    // gauge; the active skill's gauge stands between its two steps (points 7 between required
    // levels 5 and 10).
    auto* bare = new QuroMast(*quro);
    bare->mapSkillId = 0;
    bare->mapSkillGrowthId = 0;
    quros().quroMastMap.replace(bare);
    quro = quros().getQuroMast(quroId);
    // Despite its name the field holds the points gathered, not the step reached: 7 points lie on
    // the step that needs 5, on the way to the one that needs 10.
    owned->skillLevel = 7;
    auto* detail = openOnMap(map, ZqlistDetailDialog::create(quroId, 0));
    anim::Player* content = detail->getContentPlayer();
    EXPECT_FALSE(shows(content, "ui_txt_guage_num_dummy_2"));
    EXPECT_EQ(content->getPart("ui_zqlist_guage_2")->getChildByName("gauge"), nullptr);
    auto* gauge = dynamic_cast<GaugeSprite*>(content->getPart("ui_zqlist_guage_1")->getChildByName("gauge"));
    // The expected rate is derived from the master data instead of written down. With steps at 5
    // and 10 it comes to (7 - 5) / (10 - 5) = 0.4, and it follows along if the sample's steps
    // change.
    const QuroSkillGrowthMast* step = quros().getSkillGrowthMast(quro->activeSkillGrowthId, 7);
    const QuroSkillGrowthMast* next = quros().getNextSkillGrowthMast(step);
    // A gauge is due when there is a next step and the current one lies below the step reached at
    // maxSkillLv. Otherwise the page makes no gauge child at all, and the lookup by name gives
    // null.
    if (step != nullptr && next != nullptr && step->level < quros().getSkillGrowthMast(quro->activeSkillGrowthId, quro->maxSkillLv)->level) {
        ASSERT_NE(gauge, nullptr);
        EXPECT_FLOAT_EQ(gauge->getTargetRate(),
            static_cast<float>(7 - step->requiredLevel) / static_cast<float>(next->requiredLevel - step->requiredLevel));
    } else {
        EXPECT_EQ(gauge, nullptr) << "at the top level the gauge gives way to the max cell";
    }
}

TEST_F(CollectionWalk, TheGachaOpensItsDetailPagesByName)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    const int quroId = firstOwned();
    // The gacha knows these pages by name and a map of values. The cast proves two things at once,
    // that the name is registered and that it gives the class expected.
    auto* after = dynamic_cast<ZqlistGachaAfterDetailDialog*>(
        createFeatureDialog("ZqlistGachaAfterDetailDialog", { { "quroId", engine::Value(quroId) } }));
    ASSERT_NE(after, nullptr);
    openOnMap(map, after);
    EXPECT_FALSE(after->getContentPlayer() == nullptr);
    EXPECT_FALSE(after->isShowingMax());
    ASSERT_TRUE(tapPart("button_zqlist_lv_lv1"));
    EXPECT_TRUE(after->isShowingMax()) << "the toggle shows the maximum";
    EXPECT_FALSE(shot("gacha_after_max").empty());
    ASSERT_TRUE(tapPart("button_common_close2_1_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));

    // The character after the granted one, which the player does not own. Opening it clears the
    // result of the first page, so the two do not mix.
    auto* ungained = dynamic_cast<ZqlistGachaUnGainedDetailDialog*>(
        createFeatureDialog("ZqlistGachaUnGainedDetailDialog", { { "quroId", engine::Value(quroId + 1) } }));
    ASSERT_NE(ungained, nullptr);
    openOnMap(map, ungained);
    EXPECT_FALSE(shows(ungained->player, "button_common_forward")) << "no paging from the gacha";
    EXPECT_FALSE(shot("gacha_ungained").empty());
    // The factory answers null where the dialog cannot stand for lack of an owned character, so
    // whoever calls it by name has to be ready for that.
    EXPECT_EQ(createFeatureDialog("ZqlistLevelUpDialog", { { "quroId", engine::Value(999) } }), nullptr)
        << "no result dialog for a character not owned";
}

} // namespace

namespace {

TEST_F(CollectionWalk, PowerUpListsTheDeckFirstAndKeepsTheChoiceAsTheGiftParameter)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    // Characters 1-3 owned, 3 in the deck; skill points 7 between required levels 5 and 10, and no
    // map skill (taken off here).
    for (int id = 1; id <= 3; ++id) {
        // Third value the skill points, fourth the deck position: 0 puts character 3 in the first
        // seat, -1 leaves 1 and 2 out of the deck.
        player().setPlayerQuro(id, 1, 7, id == 3 ? 0 : -1, false, 0, 0);
        auto* edited = new QuroMast(*quros().getQuroMast(id));
        // Well above the 7 points, so the gauge is not given up for the max cell and has a rate to
        // compare.
        edited->maxSkillLv = 20;
        edited->mapSkillId = 0;
        edited->mapSkillGrowthId = 0;
        quros().quroMastMap.replace(edited);
    }
    const std::vector<int> rows = PowerUpDialog::makeRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.front(), 3) << "the deck's character first";

    auto* list = dynamic_cast<PowerUpDialog*>(createFeatureDialog("PowerUpDialog"));
    ASSERT_NE(list, nullptr);
    openOnMap(map, list);
    EXPECT_FALSE(shot("powerup_list").empty());
    // A skill without growth steps shows no line at all: its words with no levels after them
    // would read as a skill at an unknown level.
    // Columns: a part of the map skill's line, the same part of the puzzle skill's.
    const std::pair<const char*, const char*> lines[] = { { "ui_txt_skill_map_2", "ui_txt_skill_puzzle_1" },
        { "ui_txt_detail_level_max_2", "ui_txt_detail_level_max_1" },
        { "ui_zqlist_guage_track_2", "ui_zqlist_guage_track_1" } };
    // The puzzle column is the counterproof. A row that was not drawn, or a part that was not
    // found, reads as hidden and would satisfy the first check, but it fails the second.
    for (const auto& [onMap, puzzle] : lines) {
        EXPECT_FALSE(shows(list->getCellPlayer(0), onMap)) << onMap;
        EXPECT_TRUE(shows(list->getCellPlayer(0), puzzle)) << puzzle;
    }
    // A value that no step here writes, so the 0 found after the use button was pressed must have
    // been put there by that press. The id follows once the confirmation is accepted.
    PlayerInfo::getInstance()->setGiftParamId(99);

    // A touch elsewhere in the row does nothing; the use button opens the confirmation.
    ASSERT_TRUE(tapRowPart(list->tableView, 0, "ch_dummy")) << "ch_dummy";
    EXPECT_EQ(find<PowerUpConfirmDialog>(), nullptr);
    ASSERT_TRUE(tapRowPart(list->tableView, 0, "button_powerup_use_1")) << "button_powerup_use_1";
    EXPECT_EQ(PlayerInfo::getInstance()->getGiftParamId(), 0);
    auto* confirm = find<PowerUpConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(runUntil([confirm] { return confirm->isActive(); }));
    // Now: (7 - 5) / (10 - 5) with 3 points missing; one level later (8 points): 0.6 and 2.
    anim::Player* content = confirm->getContentPlayer();
    // A missing gauge gives -1, which no real rate can be, so it is told apart from a gauge
    // standing empty at 0.
    auto rate = [content](const char* part) {
        auto* gauge = dynamic_cast<GaugeSprite*>(content->getPart(part)->getChildByName("gauge"));
        return gauge != nullptr ? gauge->getTargetRate() : -1.0f;
    };
    EXPECT_FLOAT_EQ(rate("ui_zqlist_guage_1"), 0.4f);
    EXPECT_FLOAT_EQ(rate("ui_zqlist_guage_3"), 0.6f);
    EXPECT_EQ(rate("ui_zqlist_guage_2"), -1.0f) << "the map skill has no growth steps";
    EXPECT_FALSE(shot("powerup_confirm").empty());

    ASSERT_TRUE(tapPart("button_common_cancel_1"));
    ASSERT_TRUE(runUntil([this] { return find<PowerUpConfirmDialog>() == nullptr; }));
    EXPECT_FALSE(closedWith.has_value()) << "cancelling leaves the list open";
    EXPECT_EQ(PlayerInfo::getInstance()->getGiftParamId(), 0);

    ASSERT_TRUE(tapRowPart(list->tableView, 0, "button_powerup_use_1")) << "button_powerup_use_1";
    ASSERT_TRUE(runUntil([this] { return find<PowerUpConfirmDialog>() != nullptr && find<PowerUpConfirmDialog>()->isActive(); }));
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    // closedWith belongs to the list, not to the confirmation. Accepting therefore closes both,
    // where cancelling above closed the confirmation alone.
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    EXPECT_EQ(*closedWith, RESULT_OK);
    EXPECT_EQ(PlayerInfo::getInstance()->getGiftParamId(), 3);
}

TEST_F(CollectionWalk, ScoreUpListsCharactersInTheItemsRangeAndBelowTheirLimit)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    // id: level, added limit (maxLv 30 in the sample; character 4 is capped at 18)
    player().setPlayerQuro(1, 8, 1, -1, false, 0, 0);
    player().setPlayerQuro(2, 9, 1, -1, false, 0, 0);
    player().setPlayerQuro(3, 15, 1, -1, false, 0, 0);
    player().setPlayerQuro(4, 18, 1, -1, false, 0, 0);
    auto* capped = new QuroMast(*quros().getQuroMast(4));
    // The cap equals the character's level, so it has nothing left to gain. Its level is high
    // enough for item 633, which makes the limit the reason it is missing there.
    capped->maxLv = 18;
    quros().quroMastMap.replace(capped);
    // Reduces the rows to their ids and keeps their order, so the comparison covers the order as
    // well as the choice.
    auto ids = [](int commodity) {
        std::vector<int> out;
        for (const PlayerQuroData* row : ScoreUpListDialog::makeRows(commodity))
            out.push_back(row->quroId);
        return out;
    };
    struct Case {
        const char* flag;
        int commodity;
        std::vector<int> listed;
    };
    // Characters 1 to 3 stand at levels 8, 9 and 15. Item 632 with the flag ON lists level 9 but
    // not 8; OFF lifts the lower bound and 8 joins in. Level 15 stays out both times, so the upper
    // bound does not depend on the flag. An unknown item lists nobody.
    const Case cases[] = {
        { "ON", 631, { 1 } },
        { "ON", 632, { 2 } },
        { "OFF", 632, { 1, 2 } },
        { "ON", 633, { 3 } }, // 4 stands at its limit
        { "ON", 999, {} },
    };
    for (const Case& c : cases) {
        ConfigInfo::getInstance()->set("SCORE_UP_ITEM_MIN_LIMIT", c.flag);
        EXPECT_EQ(ids(c.commodity), c.listed) << c.commodity << " " << c.flag;
    }

    // Set again so that the dialogs below do not depend on which row happens to stand last in the
    // table.
    ConfigInfo::getInstance()->set("SCORE_UP_ITEM_MIN_LIMIT", "ON");
    auto* empty = ScoreUpListDialog::create(999);
    openOnMap(map, empty);
    EXPECT_TRUE(shows(empty->player->getPartPlayer("dlg_powerup_list"), "ui_scoreup_txt_notarget"));
    closeAndWait(empty);

    auto* list = dynamic_cast<ScoreUpListDialog*>(
        createFeatureDialog("ScoreUpListDialog", { { "commodityId", engine::Value(632) } }));
    ASSERT_NE(list, nullptr);
    openOnMap(map, list);
    EXPECT_TRUE(list->isActive());
    EXPECT_FALSE(shows(list->player->getPartPlayer("dlg_powerup_list"), "ui_scoreup_txt_notarget"));
    EXPECT_TRUE(shows(list->player->getPartPlayer("dlg_powerup_list"), "ui_txt_powerup_2"));
    EXPECT_FALSE(shot("scoreup_list").empty());
    const float offset = list->getScrollOffsetY();
    // The value is compared with the offset read before, not with a fixed number, since where the
    // list rests depends on its height.
    list->setScrollOffsetY(5.0f);
    EXPECT_FLOAT_EQ(list->getScrollOffsetY(), offset) << "a positive offset is ignored";

    ASSERT_TRUE(tapRowPart(list->tableView, 0, "button_powerup_use_1")) << "button_powerup_use_1";
    // Item 632 with the flag ON lists character 2 alone, so the first row is that one. The id is
    // kept by the list, and reaches the gift parameter when the confirmation is accepted.
    EXPECT_EQ(list->getSelectedQuroId(), 2);
    auto* confirm = find<ScoreUpConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(runUntil([confirm] { return confirm->isActive(); }));
    EXPECT_TRUE(shows(confirm->getContentPlayer(), "ui_txt_scoreup_2_2"));
    EXPECT_FALSE(shows(confirm->getContentPlayer(), "ui_txt_scoreup_1_2"));
    EXPECT_FALSE(shot("scoreup_confirm").empty());
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    EXPECT_EQ(*closedWith, RESULT_OK);
    EXPECT_EQ(PlayerInfo::getInstance()->getGiftParamId(), 2);
}

TEST_F(CollectionWalk, TheSortChooserKeepsOpenWhilePickingAndClosesOnATouchElsewhere)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    auto* sort = openOnMap(map, QuroListSortDialog::create(0, false));
    ASSERT_TRUE(sort->isActive());
    // Held past its close: the choices are read from it after it has left the screen.
    sort->retain();
    struct Release {
        // The destructor gives the reference back on every way out, also when a failed ASSERT
        // returns from the middle of the test.
        engine::Ref* held;
        ~Release() { held->release(); }
    } release { sort };
    ASSERT_TRUE(tapPart("button_sort_list_3"));
    // The buttons count from 1 and the sort ids from 0, so the third button gives 2.
    EXPECT_EQ(sort->getSortId(), 2);
    EXPECT_FALSE(closedWith.has_value());
    anim::Player* list = sort->player->getPartPlayer("dlg_sort_ch");
    EXPECT_TRUE(shows(list->getPartPlayer("button_sort_list_3"), "ui_sortlist_point"));
    // The chooser was opened on sort 0, the first button. Its mark has to go when another is
    // picked, as one choice holds at a time.
    EXPECT_FALSE(shows(list->getPartPlayer("button_sort_list_1"), "ui_sortlist_point"));
    ASSERT_TRUE(tapPart("button_filter_list_1"));
    EXPECT_TRUE(sort->isOwnedOnly());
    EXPECT_FALSE(shot("sort").empty());
    ASSERT_TRUE(tapPart("button_filter_list_1"));
    EXPECT_FALSE(sort->isOwnedOnly()) << "two taps leave the filter as it was";
    EXPECT_FALSE(closedWith.has_value());
    // A corner away from the list. Such a touch closes with RESULT_OK, so leaving the chooser this
    // way keeps the choices instead of dropping them.
    tapAt(20, 20);
    ASSERT_TRUE(runUntil([this] { return closedWith.has_value(); }));
    EXPECT_EQ(*closedWith, RESULT_OK);
    EXPECT_EQ(sort->getSortId(), 2) << "the choices made so far apply";
}

} // namespace

namespace {

// Services for the status box whose answers are plain fields. They are read at each call, so the
// test can change them between two refreshes without installing anything anew.
class ModeServices : public collection::CollectionServices {
public:
    int getQuroListStatusMode() const override { return mode; }
    engine::Texture2D* getOriginImage(int) override { return nullptr; }
    void releaseOriginImage() override { }
    bool isGardenStepReady(int) const override { return ready; }
    int mode = 0;
    bool ready = false;
};

TEST_F(CollectionWalk, StatusBoxShowsScoresButtonsAndFollowsTheViewMode)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    ModeServices services;
    collection::setServices(&services);
    // The box is put up by hand on the map. QuroStatusBox fills a player it is given, so it can be
    // tried without the page around it.
    anim::Player* box = anim::Player::create();
    ASSERT_TRUE(box->setData("ui_zqlist"));
    box->play("set_zqlist_status", "set_zqlist_status", 0, 0);
    box->setPosition(375, 600);
    map->addChild(box, 500);
    QuroStatusBox status;
    status.setBox(box);
    Quro* piece = Quro::create(1);
    box->addChild(piece);

    struct Case {
        int baseScore;
        bool boosted;
        int coins;
        bool tutorialCleared;
        const char* garden;
        bool ready;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    // The doubled scores 998 and 1000 pick the three or four digit cell. The first two rows have
    // no coins and no cleared tutorial, hence neither level-up nor garden button. They must stay
    // first: the clearing is added once and not taken back, so an uncleared row further down would
    // not be one.
    const Case cases[] = {
        { 499, true, 0, false, "ON", false, { "num_quro_score_double", "badge_score_double" },
            { "num_quro_score_double_4digit", "num_quro_score", "button_score_up", "button_garden_s" } },
        { 500, true, 0, false, "ON", false, { "num_quro_score_double_4digit", "badge_score_double" },
            { "num_quro_score_double" } },
        { 300, false, 100000, true, "ON", false, { "num_quro_score", "button_score_up", "button_garden_s" },
            { "badge_score_double", "button_garden_s_check" } },
        { 300, false, 100000, true, "ON", true, { "button_garden_s_check" }, { "button_garden_s" } },
        { 300, false, 100000, true, "OFF", true, {}, { "button_garden_s", "button_garden_s_check" } },
    };
    for (const Case& c : cases) {
        auto* edited = new QuroMast(*quros().getQuroMast(1));
        edited->baseScore = c.baseScore;
        edited->growthScore = 0;
        quros().quroMastMap.replace(edited);
        player().setPlayerQuro(1, 2, 1, 0, false, 0, 0);
        player().setScoreUpQuroId(c.boosted ? 1 : 0);
        player().setCoin(c.coins);
        if (c.tutorialCleared)
            TutorialInfo::getInstance()->addCleared(401);
        ConfigInfo::getInstance()->set("GARDEN", c.garden);
        services.ready = c.ready;
        // The refresh comes last. The box takes over score, coins, flags and services at this
        // call, so anything changed after it would not show. The same piece is given each time,
        // and it still counts as a new look.
        status.setQuro(piece);
        for (const char* part : c.shown)
            EXPECT_TRUE(shows(box, part)) << part << " with score " << c.baseScore;
        for (const char* part : c.hidden)
            EXPECT_FALSE(shows(box, part)) << part << " with score " << c.baseScore;
    }
    EXPECT_FALSE(status.getNode()->getNameText().empty());
    EXPECT_FALSE(shot("status_box").empty());

    // A character at its limit has no level-up button.
    auto* top = new QuroMast(*quros().getQuroMast(1));
    // Equal to the level 2 set in the loop. The coins are still there, so the limit alone takes
    // the button away.
    top->maxLv = 2;
    quros().quroMastMap.replace(top);
    status.setQuro(piece);
    EXPECT_FALSE(shows(box, "button_score_up"));

    // Mode 1 empties the box and hides its texts; back to 0 the character shows again.
    services.mode = 1;
    // The event carries no mode; the box asks the services for it. The mode must therefore be
    // changed before the event is sent.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_ChangeZqlstStsMode");
    EXPECT_FALSE(shows(box, "ui_txt_score"));
    EXPECT_FALSE(shows(box, "num_quro_score"));
    EXPECT_TRUE(status.getNode()->getNameText().empty());
    services.mode = 0;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_ChangeZqlstStsMode");
    EXPECT_TRUE(shows(box, "ui_txt_score"));
    EXPECT_TRUE(shows(box, "num_quro_score"));
    EXPECT_FALSE(status.getNode()->getNameText().empty());
    player().setScoreUpQuroId(0);
    // The services object is a local of this test, so the pointer to it is withdrawn before it
    // goes out of scope.
    collection::setServices(nullptr);
}

} // namespace

namespace {

// Three deck slots in a row at y 900 (world), the deck area around them.
class DeckWalk : public CollectionWalk {
protected:
    // Lays out what the deck page would hand to the manager: for each slot a seat, a status box
    // 120 below it, a piece and a node for the empty state. Needs a booted map and comes before
    // any use of the deck, as the manager has no slots until then.
    void build(MapWndNormal* map)
    {
        // Matches the three slots made below. Four characters are owned, one more than there are
        // seats, so there is always one to drag in from the list.
        player().setMyQuroCount(3);
        for (int id = 1; id <= 4; ++id)
            player().setPlayerQuro(id, id, 1, -1, false, 0, 0);
        root = engine::Node::create();
        map->addChild(root, 600);
        for (int i = 0; i < 3; ++i) {
            anim::Player* seat = anim::Player::create();
            seat->setData("ui_zqlist");
            seat->play("ch_anm_zqlist", "wait_gacha", 0, 0);
            seat->setPosition(slotX[i], 900);
            root->addChild(seat);
            anim::Player* box = anim::Player::create();
            box->setData("ui_zqlist");
            box->play("set_zqlist_status", "set_zqlist_status", 0, 0);
            box->setPosition(slotX[i], 780);
            root->addChild(box);
            // Id 0 is a piece without a character. The same value marks a slot that has been
            // emptied, and the tests check for it.
            Quro* piece = Quro::create(0);
            seat->addChild(piece);
            seats[i] = seat;
            engine::Node* empty = engine::Node::create();
            root->addChild(empty);
            deck.addSlot(piece, seat, box, empty);
        }
        // Counts the manager's notices of a changed deck. The tests use it to tell a drop that
        // changed something from one that merely ended where it began.
        listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "event_EditZqlstMyQuro", [this](engine::EventCustom*) { ++edits; });
    }
    void TearDown() override
    {
        // The callback holds a pointer to this fixture, so it is taken out before the fixture
        // goes. It is null when the boot failed and build never ran.
        if (listener != nullptr)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        CollectionWalk::TearDown();
    }
    // In slot order and without the empty ones: a single character in three slots gives a list of
    // one.
    std::vector<int> ids() const { return deck.getMyQuroIdList(); }
    // Where a finger over slot i touches, in world coordinates.
    engine::Vec2 slot(int i) const { return seats[i]->convertToWorldSpace(engine::Vec2::ZERO); }
    // Stands for the piece a finger pulls out of the character list. The root node holds it, so it
    // lives through the drag and needs no release.
    Quro* listPiece(int id)
    {
        Quro* piece = Quro::create(id);
        root->addChild(piece);
        return piece;
    }

    const float slotX[3] = { 200, 375, 550 };
    // Inside the deck area but 200 above the seats, so over none of them. The other point lies in
    // the corner, outside the area altogether.
    const engine::Vec2 freeArea { 375, 1100 };
    const engine::Vec2 outside { 20, 20 };
    engine::Node* root = nullptr;
    anim::Player* seats[3] = { nullptr, nullptr, nullptr };
    MyQuroManager deck;
    engine::EventListenerCustom* listener = nullptr;
    int edits = 0;
};

TEST_F(DeckWalk, DropsFillSwapRemoveAndRestore)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    build(map);
    deck.addQuro(1);
    ASSERT_EQ(ids(), (std::vector<int> { 1 }));

    // A list character dropped in the free area takes the next slot.
    deck.beginListDrag();
    // A drag always runs begin, move, drop. The drop is told the character but no place: it goes
    // by where the last move left the finger, so it cannot do without that move.
    deck.moveDrag(freeArea, listPiece(2));
    deck.dropListQuro(2);
    EXPECT_EQ(ids(), (std::vector<int> { 1, 2 }));
    EXPECT_EQ(edits, 1);

    // A character already in the deck only lands on a filled slot: elsewhere nothing changes.
    deck.beginListDrag();
    deck.moveDrag(freeArea, listPiece(1));
    deck.dropListQuro(1);
    EXPECT_EQ(ids(), (std::vector<int> { 1, 2 }));
    EXPECT_EQ(edits, 1);

    // Onto a filled slot it replaces that slot's character.
    deck.beginListDrag();
    deck.moveDrag(slot(1), listPiece(3));
    // Character 2 leaves the deck for 3. The slot itself stays where it is, and the one before it
    // is not touched.
    deck.dropListQuro(3);
    EXPECT_EQ(ids(), (std::vector<int> { 1, 3 }));
    deck.addQuro(4);
    ASSERT_EQ(ids(), (std::vector<int> { 1, 3, 4 }));
    const int before = edits;

    // A slot dropped on itself: set pose, no edit.
    deck.beginDeckDrag(deck.getSlotPiece(0));
    // A drag from the deck names no character either, as the piece given at the start already
    // tells the slot.
    deck.moveDeckDrag(slot(0));
    deck.dropDeckQuro();
    EXPECT_EQ(edits, before);
    // On another slot: swapped.
    deck.beginDeckDrag(deck.getSlotPiece(0));
    deck.moveDeckDrag(slot(2));
    // Slots 0 and 2 change places, so 1, 3, 4 becomes 4, 3, 1 and the middle one stays.
    deck.dropDeckQuro();
    EXPECT_EQ(ids(), (std::vector<int> { 4, 3, 1 }));
    // Out of the area: removed, the others move forward and the last slot empties.
    deck.beginDeckDrag(deck.getSlotPiece(0));
    deck.moveDeckDrag(outside);
    deck.dropDeckQuro();
    EXPECT_EQ(ids(), (std::vector<int> { 3, 1 }));
    EXPECT_EQ(deck.getSlotPiece(2)->getQuroId(), 0);
    // One notice for the swap and one for the removal. The drop onto its own slot added none.
    EXPECT_EQ(edits, before + 2);

    // A drag the window cannot finish leaves no previewed character behind.
    deck.beginListDrag();
    deck.moveDrag(freeArea, listPiece(2));
    ASSERT_NE(deck.getHoverPiece(), nullptr);
    // The preview is written into the slot's real piece, while the deck's list of ids must not
    // take it over. Cancelling has to clear both the slot and the hover piece.
    EXPECT_EQ(deck.getSlotPiece(2)->getQuroId(), 2) << "the empty slot previews the character";
    deck.cancelDrag();
    EXPECT_EQ(deck.getSlotPiece(2)->getQuroId(), 0);
    EXPECT_EQ(deck.getHoverPiece(), nullptr);
    EXPECT_EQ(ids(), (std::vector<int> { 3, 1 }));
    EXPECT_FALSE(shot("deck").empty());
}

// A seat is drawn as its face over its status box: a character dropped anywhere on it, face, name,
// score or level-up button, takes the seat. Columns: where the finger lifts, as a height above the
// status box's origin (the seat's face stands 120 above it here), and what it is over.
TEST_F(DeckWalk, ADropAnywhereOnAFilledSeatTakesIt)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    build(map);
    const struct {
        float aboveBox;
        const char* over;
    } drops[] = { { 120, "the face" }, { 45, "the name" }, { 4, "the score" }, { -44, "the level-up button" } };
    deck.addQuro(1);
    deck.addQuro(2);
    for (const auto& drop : drops) {
        ASSERT_EQ(ids(), (std::vector<int> { 1, 2 }));
        // Back from the seat's face to the origin of its box, 120 lower. With the face at 900 the
        // box lies at 780, so the name is touched at 825 and the level-up button at 736.
        const engine::Vec2 box = seats[1]->convertToWorldSpace(engine::Vec2::ZERO) - engine::Vec2(0, 120);
        const engine::Vec2 at = box + engine::Vec2(0, drop.aboveBox);
        deck.beginListDrag();
        deck.moveDrag(at, listPiece(3));
        deck.dropListQuro(3);
        EXPECT_EQ(ids(), (std::vector<int> { 1, 3 })) << "dropped on " << drop.over;
        // Character 2 back on the seat, by its face.
        deck.beginListDrag();
        // Restores the deck to 1, 2 for the next round, which asserts that state before it starts.
        // A drop that failed thus ends the test instead of blurring the cases after it.
        deck.moveDrag(slot(1), listPiece(2));
        deck.dropListQuro(2);
    }
}

TEST_F(DeckWalk, AutoSetTakesTheStrongestOnceAndBadgesGoWithTheirPage)
{
    MapWndNormal* map = boot();
    ASSERT_NE(map, nullptr);
    build(map);
    // Levels 1-4 give scores in that order: the strongest are 4, 3, 2.
    deck.autoSet();
    EXPECT_EQ(ids(), (std::vector<int> { 4, 3, 2 }));
    // Three seats filled, one notice: the deck is announced as a whole, not seat by seat.
    EXPECT_EQ(edits, 1);
    deck.autoSet();
    EXPECT_EQ(edits, 1) << "a deck that already holds them is left alone";

    // Badges of the book's page: shown for a deck member, dropped when the page is rebuilt.
    anim::Player* half = anim::Player::create();
    half->setData("ui_zqlist");
    half->play("set_zqlist_status", "set_zqlist_status", 0, 0);
    root->addChild(half);
    Quro* onPage = listPiece(4);
    // Registers the badge without showing it. isSet follows the badge being shown, so it stays
    // false until then even though character 4 is in the deck.
    deck.addBookBadge(onPage, half);
    EXPECT_FALSE(deck.isSet(4));
    deck.showBookBadge(4);
    EXPECT_TRUE(deck.isSet(4));
    root->removeChild(half);
    // The page's node is gone from the tree by now. The manager must forget the badges hung on it
    // before any call that walks over them.
    deck.dropBookBadges();
    EXPECT_EQ(deck.getBookBadgeCount(), 0u);
    // Later badge calls reach nothing freed.
    deck.hideAllBadges();
    // Character 4, whose badge was dropped, is the one taken out here, so the removal passes
    // through the badge handling for exactly that id. The list 4, 3, 2 becomes 3, 2.
    deck.beginDeckDrag(deck.getSlotPiece(0));
    deck.moveDeckDrag(outside);
    deck.dropDeckQuro();
    EXPECT_EQ(ids(), (std::vector<int> { 3, 2 }));

    // Kinds and rows do not run in step: 0, 1 and 5 share row 0, while 2 gives row 1 and 4 gives
    // row 3.
    for (const auto& [kind, row] : std::vector<std::pair<int, int>> { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 4, 3 }, { 5, 0 } }) {
        deck.setDisplayType(kind);
        EXPECT_EQ(deck.getDisplayRow(), row) << kind;
    }
}

} // namespace
