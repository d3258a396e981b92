// Every kind of gift the sample data sends a new player, received by its own row on the real app
// and server: a gift that can be taken shows what came, a refused one says why in words drawn on
// its notice and stays. The character gifts wait until the player is far enough on the map, then
// come with the new-character presentation; receive all leaves them and says why beforehand.
#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/PlayerInfo.h"
#include "game/api/TutorialInfo.h"
#include "game/api/QuroInfo.h"
#include "game/app/GameManager.h"
#include "game/features/gacha/GachaResultDialogs.h"
#include "game/features/giftbox/GiftListDialog.h"
#include "game/map/MapWndNormal.h"
#include "game/server/InsideServer.h"
#include "game/server/logic/PlayerLogic.h"
#include "game/server/records/ServerPlayerDatabase.h"
#include "game/ui/GiftDialogs.h"
#include "game/ui/UiRoles.h"
#include "tests/game/app/PlayerFinger.h"
#include "tests/support/GLFixture.h"
#include "tests/support/features/DrawnWords.h"
#include "tests/support/features/FeatureWalk.h"
#include "tests/support/features/LabelWords.h"
#include "tests/support/features/TopDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// What a row's receive button leads to.
enum class Outcome { Received, CharacterNotYet, CloversFull };

// Columns: commodity, gift type, what its row does.
struct SentKind {
    int commodityId;
    int type;
    Outcome outcome;
};

// The gifts of a new player: the start gifts (special, type 10) and the first login bonuses
// (type 1), then the clovers of the second day's stamp. New players hold the most clovers there
// are, so a clover gift waits.
const SentKind kSentKinds[] = {
    { 511, 10, Outcome::Received },
    { 512, 10, Outcome::Received },
    { 301, 10, Outcome::Received },
    { 801, 10, Outcome::CharacterNotYet },
    { 511, 1, Outcome::Received },
    { 920, 1, Outcome::Received },
    { 101, 1, Outcome::CloversFull },
};

class GiftKindsWalk : public featureroad::FeatureWalkTest {
protected:
    GiftKindsWalk()
        : FeatureWalkTest("giftbox")
    {
    }
    InsideServer& server() { return GameManager::getInstance()->getHttpInfo()->getServer(); }
    GiftListDialog* activeBox()
    {
        GiftListDialog* box = find<GiftListDialog>();
        return box != nullptr && box->isActive() ? box : nullptr;
    }
    bool openBox()
    {
        TutorialInfo::getInstance()->addCleared(kGiftboxTutorialId);
        currentMap()->updateFooterButtons();
        frames.steps(60);
        return tapPart("button_all_foot_gift_1") && runUntil([this] { return activeBox() != nullptr; }, 900);
    }
    // The row of the first gift of that commodity and type; none when the box holds none.
    std::optional<std::int64_t> rowOf(int commodityId, int type)
    {
        const std::vector<GiftboxData>& gifts = activeBox()->getGifts();
        for (size_t i = 0; i < gifts.size(); ++i)
            if (gifts[i].commodityId == commodityId && gifts[i].type == type)
                return static_cast<std::int64_t>(i);
        return std::nullopt;
    }
    size_t countOf(int commodityId)
    {
        const std::vector<GiftboxData>& gifts = activeBox()->getGifts();
        return static_cast<size_t>(std::count_if(
            gifts.begin(), gifts.end(), [commodityId](const GiftboxData& g) { return g.commodityId == commodityId; }));
    }
    template <class T> T* shownDialog()
    {
        T* found = nullptr;
        runUntil([&] {
            found = dynamic_cast<T*>(featureroad::topDialogBelow(director->getRunningScene()));
            return found != nullptr && found->isActive();
        });
        return found != nullptr && found->isActive() ? found : nullptr;
    }
    bool tapAndBackToBox(const char* part)
    {
        return tapPart(part) && runUntil([this] { return activeBox() != nullptr; }, 900);
    }
};

TEST_F(GiftKindsWalk, EachKindIsReceivedByItsRowOrSaysWhyItWaits)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    // What the second day's login would add: the daily stamp's clovers.
    server().getPlayerLogic().addGiftbox(101, 3, 1, 0, 0);
    ASSERT_TRUE(openBox()) << "the gift box from the footer";
    for (const SentKind& kind : kSentKinds) {
        SCOPED_TRACE(std::to_string(kind.commodityId) + "/" + std::to_string(kind.type));
        const std::optional<std::int64_t> row = rowOf(kind.commodityId, kind.type);
        ASSERT_TRUE(row.has_value()) << "the sample data sends this kind";
        const size_t before = activeBox()->getGifts().size();
        ASSERT_TRUE(tapRowPart(activeBox()->tableView, *row, "button_all_get_1"));
        const std::string name = "kind_" + std::to_string(kind.commodityId) + "_" + std::to_string(kind.type);
        switch (kind.outcome) {
        case Outcome::Received: {
            GiftGetDialog* got = shownDialog<GiftGetDialog>();
            ASSERT_NE(got, nullptr) << "what came";
            shot(name);
            // What came, by its name over its icon and count.
            if (uirole::IconServices* icons = uirole::iconServices()) {
                const std::string named = icons->getRewardName(kind.commodityId, 0);
                EXPECT_FALSE(named.empty()) << "the master data names it";
                EXPECT_NE(featureroad::drawnWords(got).find(featureroad::wordsOf(named)), std::string::npos)
                    << featureroad::drawnWords(got) << " names " << named;
            }
            ASSERT_TRUE(tapAndBackToBox("button_common_ok_1"));
            ASSERT_TRUE(runUntil([&] { return activeBox() != nullptr && activeBox()->getGifts().size() + 1 == before; }))
                << "the received gift leaves the box";
            break;
        }
        case Outcome::CharacterNotYet: {
            AfterReleasingQuroBookDialog* wait = shownDialog<AfterReleasingQuroBookDialog>();
            ASSERT_NE(wait, nullptr) << "the character's waiting notice";
            EXPECT_TRUE(findPart("ui_txt_qr_locked") != nullptr) << "the notice says why";
            shot(name);
            ASSERT_TRUE(tapAndBackToBox("button_common_ok_1"));
            EXPECT_EQ(activeBox()->getGifts().size(), before) << "the character gift stays";
            break;
        }
        case Outcome::CloversFull: {
            GiftFailGetCloverDialog* full = shownDialog<GiftFailGetCloverDialog>();
            ASSERT_NE(full, nullptr) << "the clover refusal";
            EXPECT_TRUE(findPart("ui_txt_giftfail_clover") != nullptr) << "the refusal says why";
            shot(name);
            ASSERT_TRUE(tapAndBackToBox("button_common_ok_1"));
            EXPECT_EQ(activeBox()->getGifts().size(), before) << "the clover gift stays";
            break;
        }
        }
    }
}

TEST_F(GiftKindsWalk, ReceiveAllSaysWhatWaitsAndACharacterComesOnceThePlayerIsFarEnough)
{
    launch();
    ASSERT_NE(walkToMap(), nullptr);
    ASSERT_TRUE(openBox());
    const size_t characters = countOf(801);
    ASSERT_GT(characters, 0u) << "the start gifts hold characters";

    ASSERT_TRUE(tapPart("button_all_get_all"));
    GiftAskGetAllDialog* ask = shownDialog<GiftAskGetAllDialog>();
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(findPart("ui_txt_giftall_note") != nullptr) << "the question says which gifts wait for their row";
    shot("receive_all_ask");
    ASSERT_TRUE(tapPart("button_common_ok_1"));
    ASSERT_NE(shownDialog<GiftGetAllDialog>(), nullptr) << "the summary";
    tapPart("button_common_close2_1");
    ASSERT_TRUE(runUntil([this] { return activeBox() != nullptr && find<GiftGetAllDialog>() == nullptr; }, 900));
    EXPECT_EQ(countOf(801), characters) << "receive all leaves the character gifts";

    // Nothing left that receive all takes: its refusal says why.
    frames.steps(60);
    ASSERT_NE(activeBox(), nullptr);
    EXPECT_FALSE(GameManager::getInstance()->getClientState()->getPlayerInfo()->hasReceivableGifts());
    ASSERT_TRUE(tapPart("button_all_get_all"));
    GiftFailGetAllDialog* none = shownDialog<GiftFailGetAllDialog>();
    std::string left;
    for (const GiftboxData& gift : find<GiftListDialog>()->getGifts())
        left += std::to_string(gift.commodityId) + "/" + std::to_string(gift.type) + " ";
    BaseDialog* shown = featureroad::topDialogBelow(director->getRunningScene());
    ASSERT_NE(none, nullptr) << "left: " << left << " top: " << (shown ? typeid(*shown).name() : "none");
    EXPECT_TRUE(findPart("ui_txt_giftfail_all") != nullptr);
    frames.steps(10);
    shot("receive_all_nothing");
    // Why nothing came, in words large enough to read in the default window.
    EXPECT_GE(featureroad::letterHeight(testsupport::Frame::readSurface(), walk::drawnBox(findPart("ui_txt_giftfail_all"))),
        featureroad::kLeastLetterHeight);
    ASSERT_TRUE(tapAndBackToBox("button_common_ok_1"));

    // Far enough on the map: the character gift comes, with its presentation.
    server().getPlayerDatabase().player->progressStageId = 8;
    const std::optional<std::int64_t> row = rowOf(801, 10);
    ASSERT_TRUE(row.has_value());
    const int quroId = activeBox()->getGifts()[static_cast<size_t>(*row)].quroId;
    ASSERT_TRUE(tapRowPart(activeBox()->tableView, *row, "button_all_get_1"));
    ASSERT_TRUE(runUntil([this] {
        BaseDialog* top = featureroad::topDialogBelow(director->getRunningScene());
        return top != nullptr && top != find<GiftListDialog>() && top->isActive();
    })) << "the new character's presentation";
    shot("character_received");
    {
        // The presentation says what it is and whose it is: its title and the character's name,
        // at a size a person reads.
        auto* got = dynamic_cast<GachaResultNewDialog*>(featureroad::topDialogBelow(director->getRunningScene()));
        ASSERT_NE(got, nullptr) << "the new-character dialog";
        anim::CustomSprite* title = got->player->getPart("ui_txt_gacha_result_new");
        ASSERT_NE(title, nullptr) << "its title";
        EXPECT_TRUE(walk::isShown(title));
        anim::Player* plate = got->player->getPartPlayer("gacha_name");
        ASSERT_NE(plate, nullptr);
        const QuroMast* master = QuroInfo::getInstance()->quroMastMap.find(quroId);
        ASSERT_NE(master, nullptr);
        for (const auto& [part, text] :
            { std::pair<const char*, std::string> { "systemfont_name_1", master->quroName },
                std::pair<const char*, std::string> { "systemfont_name_2", master->productionName } }) {
            SCOPED_TRACE(part);
            anim::CustomSprite* slot = plate->getPart(part);
            ASSERT_NE(slot, nullptr);
            engine::Label* label = nullptr;
            for (engine::Node* child : slot->getChildren())
                label = label != nullptr ? label : dynamic_cast<engine::Label*>(child);
            ASSERT_NE(label, nullptr) << "a line is written there";
            EXPECT_EQ(label->getString(), text);
            EXPECT_GE(label->getRenderingFontSize(), 16.0f) << "drawn at a size a person reads";
            EXPECT_TRUE(walk::isShown(label));
        }
    }
    const auto& owned = server().getPlayerDatabase().playerQuroList;
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [quroId](const auto& q) { return q->quroId == quroId; }))
        << "the server holds character " << quroId;
    for (int i = 0; i < 10 && activeBox() == nullptr; ++i) {
        if (BaseDialog* top = featureroad::topDialogBelow(director->getRunningScene());
            top != nullptr && top != find<GiftListDialog>() && top->isActive())
            top->close(RESULT_OK);
        frames.steps(60);
    }
    ASSERT_TRUE(runUntil([this] { return activeBox() != nullptr; }, 900));
    EXPECT_EQ(countOf(801), characters - 1) << "the received character gift leaves the box";
}

} // namespace
